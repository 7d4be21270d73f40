// The library's frame.
#include "VFrame.h"

// Passes construction straight to the toolkit's frame and answers a request for a title bar with
// null, which callers must expect unless a derived frame overrides it.
VFrame::VFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name)
{
}

VPanel* VFrame::CreateTitleWindow(wxWindow* parent, const wxString& title, int toolbarViewId,
                                  VView* view, bool withButtons, bool withActivity, int iconId)
{
    return nullptr;
}
