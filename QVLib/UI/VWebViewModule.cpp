// The web engine module (QVWebView.so): the one place that calls the toolkit's web view library,
// so that the program links it only through this module, loaded with the first web view.
#include "VWebView.h"

#include <wx/webview.h>

namespace
{
wxWebView* MakeWebView(wxWindow* parent, int id, const wxString& address, const wxPoint& position,
                       const wxSize& size)
{
    return wxWebView::New(parent, id, address, position, size);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) const VWebViewLinks* QVWebViewLinks()
{
    static const VWebViewLinks links = {MakeWebView, wxEVT_WEBVIEW_LOADED, wxEVT_WEBVIEW_NAVIGATING,
                                        wxWebViewDefaultURLStr};
    return &links;
}
