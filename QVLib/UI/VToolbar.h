// The library's tool bar window, from which the main frame builds its view tool bars and its
// status tool bar.
#pragma once

#include <wx/aui/auibar.h>

class VToolbar : public wxAuiToolBar
{
public:
    // `name` is accepted for the callers' symmetry with other windows and not used.
    VToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE,
             const wxString& name = wxEmptyString);
};
