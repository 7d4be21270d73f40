// Loading the web engine module and making web views through it.
#include "VWebView.h"

#include "VGlobals.h"

#include <wx/dynlib.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <dlfcn.h>

namespace
{
const VWebViewLinks* g_links = nullptr;
bool g_tried = false;
}  // namespace

const VWebViewLinks* VWebViewModule()
{
    if (g_tried)
        return g_links;
    g_tried = true;
    wxString path;
    QGetResourceDir(path);
    path += wxT(VWEBVIEW_MODULE_FILE);
    wxDynamicLibrary module;
    // Loaded for the rest of the run: its web views and their event types live in it.
    if (!module.Load(path, wxDL_NOW | wxDL_QUIET))
    {
        const char* why = dlerror();  // the loader's reason, which a quiet load leaves unread
        DLog(wxT("VWebViewModule: cannot load %s: %s"), path, wxString::FromUTF8(why ? why : ""));
        return nullptr;
    }
    auto links =
        reinterpret_cast<VWebViewLinksFunc>(module.GetSymbol(wxT(VWEBVIEW_LINKS_FUNCTION)));
    g_links = links ? links() : nullptr;
    module.Detach();
    if (!g_links)
        DLog(wxT("VWebViewModule: %s has no %s"), path, wxT(VWEBVIEW_LINKS_FUNCTION));
    return g_links;
}

wxWebView* VNewWebView(wxWindow* parent, int id, const wxString& address, const wxPoint& position,
                       const wxSize& size)
{
    const VWebViewLinks* links = VWebViewModule();
    return links ? links->make(parent, id, address, position, size) : nullptr;
}
