// The title bar's busy spinner in a native window of its own. The toolkit draws every window of a
// frame in one pass over the frame: a frame of the spinner's animation, 60 a second, repainted
// every window that contains it (the notebook, the splitters and their sashes, the panels), and
// the region it redrew was joined with whatever else changed meanwhile (a page's scroll bar
// fading) into one rectangle spanning both. A native window is redrawn on its own.
#include "VBusySpinner.h"

#include "VGlobals.h"

#include <wx/activityindicator.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <dlfcn.h>

namespace
{
// GDK's function, reached through the process's own symbols as the toolkit loaded it: the
// program is built without the toolkit's development headers of GTK.
typedef int (*GdkEnsureNative)(GdkWindow* window);

GdkEnsureNative EnsureNativeFunction()
{
    static const GdkEnsureNative function =
        reinterpret_cast<GdkEnsureNative>(dlsym(RTLD_DEFAULT, "gdk_window_ensure_native"));
    return function;
}
}  // namespace

VBusySpinner::VBusySpinner(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxT("busySpinner"))
{
    m_indicator = new wxActivityIndicator(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                          wxT("activityindicator"));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_indicator, 1, wxEXPAND);
    SetSizer(sizer);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &VBusySpinner::OnPaint, this);
    Hide();
    // Made inside a window already on the display, it is realised by now.
    MakeNative();
}

void VBusySpinner::Start()
{
    m_indicator->Start();
}

void VBusySpinner::Stop()
{
    m_indicator->Stop();
}

bool VBusySpinner::IsRunning() const
{
    return m_indicator->IsRunning();
}

void VBusySpinner::GTKHandleRealized()
{
    wxPanel::GTKHandleRealized();
    MakeNative();
}

void VBusySpinner::MakeNative()
{
    GdkWindow* window = GTKGetDrawingWindow();
    const GdkEnsureNative ensureNative = EnsureNativeFunction();
    if (m_native || !window || !ensureNative)
        return;
    m_native = ensureNative(window) != 0;
    if (!m_native)
        DLog(wxT("VBusySpinner: no native window; the spinner repaints the windows around it"));
}

void VBusySpinner::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(BehindColour()));
    dc.Clear();
}

wxColour VBusySpinner::BehindColour() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
    {
        if (window->UseBgCol() || window->IsTopLevel())
            return window->GetBackgroundColour();
        // A notebook's pages lie on the background its manager paints. (Tested before the cast:
        // wxDynamicCast's own static cast trips the sanitizer.)
        if (window->IsKindOf(wxCLASSINFO(wxAuiNotebook)))
            return static_cast<wxAuiNotebook*>(window)->GetAuiManager().GetArtProvider()->GetColour(
                wxAUI_DOCKART_BACKGROUND_COLOUR);
    }
    return GetBackgroundColour();
}
