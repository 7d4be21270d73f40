// The library's frame: a toolkit frame that can build the title bar above a view. The library
// itself builds no title bars; the application's frame does, and the report preview and the
// view launchers ask it for one through this class.
#pragma once

#include <wx/frame.h>

class VPanel;
class VView;

class VFrame : public wxFrame
{
public:
    VFrame() = default;
    VFrame(wxWindow* parent, wxWindowID id, const wxString& title,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // The title bar of a view as a new child panel of `parent`: an icon, path buttons, the title,
    // an activity indicator and the tool bars of `toolbarViewId`, as the flags ask. The library's
    // frame has none and returns null.
    virtual VPanel* CreateTitleWindow(wxWindow* parent, const wxString& title, int toolbarViewId,
                                      VView* view, bool withButtons, bool withActivity, int iconId);
};
