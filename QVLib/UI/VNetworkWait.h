// How the GUI thread waits for a network request it needs answered before it goes on: the
// windows keep painting and timers keep running while the request is performed on a thread of its
// own, the windows take none of the brewer's input meanwhile, and after a moment a window names
// the server and offers Cancel.
#pragma once

struct VCurlWait;

class VNetworkWait
{
public:
    // The HTTP client's waiter (VCurl::Waiter): returns once `wait.done`. Until then the toolkit
    // paints, fires timers and reads the display, but the windows that were there when the wait
    // began take no input (keys, accelerators, clicks, scrolling, drops, the window manager's
    // close): it is dropped, never kept for later. Deferred calls (CallAfter, posted events) and
    // idle handlers run only once the last wait has ended. From SHOW_AFTER_MS on, a window names
    // the server; its Cancel (or Escape, or closing it) sets `cancelled` on every wait under way,
    // a wait begun inside another included, and the window goes at once. GUI thread only.
    static void Wait(VCurlWait& wait);

    static constexpr int SHOW_AFTER_MS = 500;  // a quick answer shows no window
    static constexpr int STEP_MS = 15;         // how often the wait looks for the answer
    static const wchar_t* const WINDOW_NAME;   // the window's name
    static const wchar_t* const MESSAGE_NAME;  // the name of its text naming the server
};
