// Web views through the web engine module: the toolkit's web view and the web engine's hundred
// libraries live in a module of the installation folder (QVWebView.so), loaded when the first web
// view is made, so that a start which shows no page neither links nor loads them.
#pragma once

class wxPoint;
class wxSize;
class wxString;
class wxWebView;
class wxWindow;

// What the module hands over, through its one exported function (VWEBVIEW_LINKS_FUNCTION).
struct VWebViewLinks
{
    // A web view child of `parent` showing `address` (empty: nothing); owned by `parent`.
    wxWebView* (*make)(wxWindow* parent, int id, const wxString& address, const wxPoint& position,
                       const wxSize& size);
    int loadedEvent;           // the event type a web view sends when a page has loaded
    int navigatingEvent;       // ... and before it follows a link (vetoable)
    const char* blankAddress;  // the address of the empty page
};
typedef const VWebViewLinks* (*VWebViewLinksFunc)();
#define VWEBVIEW_LINKS_FUNCTION "QVWebViewLinks"
#define VWEBVIEW_MODULE_FILE "QVWebView.so"

// A web view child of `parent` (owned by it) showing `address`; the module is loaded on the
// first call. Null, logged once, when the module is missing or does not load. Main thread only.
wxWebView* VNewWebView(wxWindow* parent, int id, const wxString& address, const wxPoint& position,
                       const wxSize& size);
// The module's links, loading it when it is not yet: null when it cannot be loaded.
const VWebViewLinks* VWebViewModule();
// Tells the web engine there is no GPU when `renderFolder` (normally "/dev/dri") holds no render
// node: no render device (WEBKIT_WEB_RENDER_DEVICE_FILE) and no sharing of GPU buffers
// (WEBKIT_DISABLE_DMABUF_RENDERER). Looking for a GPU that is not there, the engine would start a
// software OpenGL driver in this process (some 50 MiB) only to paint its pages without it. A value
// the environment already sets is kept. Call before any thread starts.
void VKeepWebEngineOffSoftwareGl(const char* renderFolder);
