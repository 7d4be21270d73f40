// How the GUI thread waits for a network request it needs answered before it goes on: the
// windows keep painting and timers keep running while the request is performed on a thread of its
// own, and after a moment a progress window names the server and offers Cancel.
#pragma once

struct VCurlWait;

class VNetworkWait
{
public:
    // The HTTP client's waiter (VCurl::Waiter): returns once `wait.done`. Until then the event
    // loop runs every kind of event but the brewer's keys and clicks, which wait for the loop's
    // next turn; from SHOW_AFTER_MS on, the progress window (application-modal) takes them, and
    // its Cancel sets `wait.cancelled` and closes it at once. GUI thread only.
    static void Wait(VCurlWait& wait);

    static constexpr int SHOW_AFTER_MS = 500;  // a quick answer shows no window
    static constexpr int STEP_MS = 15;         // how often the wait looks for the answer
    static const wchar_t* const WINDOW_NAME;   // the progress window's name
};
