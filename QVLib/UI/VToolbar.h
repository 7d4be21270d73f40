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

    // Lets a realised bar narrow down to `minWidth` pixels: the tools that do not fit then go
    // into the menu of an overflow button at its end. The bar keeps the height of its tools.
    void NarrowWithOverflow(int minWidth);
    // Whether the bar has its overflow button, through which the tools it hides are reached.
    bool HasOverflowButton() const { return m_overflowSizerItem && GetOverflowVisible(); }
};
