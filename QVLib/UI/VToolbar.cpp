// The library's tool bar window: the toolkit's tool bar under the library's name.
#include "VToolbar.h"

VToolbar::VToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString&)
    : wxAuiToolBar(parent, id, pos, size, style)
{
}
