// Loading the web engine module and making web views through it.
#include "VWebView.h"

#include "VGlobals.h"

#include <wx/dynlib.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <dirent.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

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

namespace
{
// Whether `folder` holds a render node (renderD128 and the like); false when it cannot be read.
bool HasRenderNode(const char* folder)
{
    DIR* dir = opendir(folder);
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
        if (strncmp(entry->d_name, "renderD", 7) == 0)
        {
            found = true;
            break;
        }
    closedir(dir);
    return found;
}
}  // namespace

void VKeepWebEngineOffSoftwareGl(const char* renderFolder)
{
    if (HasRenderNode(renderFolder))
        return;
    // A device that is no GPU, and buffers kept in memory: the engine paints as it would with the
    // software driver, without loading it. setenv keeps a value already set.
    setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", /*overwrite=*/0);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", /*overwrite=*/0);
}
