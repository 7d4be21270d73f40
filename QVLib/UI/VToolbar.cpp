// The library's tool bar window: the toolkit's tool bar under the library's name, and its
// narrowing behind an overflow button.
#include "VToolbar.h"

VToolbar::VToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString&)
    : wxAuiToolBar(parent, id, pos, size, style)
{
}

void VToolbar::NarrowWithOverflow(int minWidth)
{
    // The toolkit lays the overflow button out only as it realises the bar: shown after that,
    // the button was never drawn and the tools past the bar's end were out of reach.
    SetOverflowVisible(true);
    Realize();
    // The height the tools need, taken before the narrowing: a bar given a least size of its own
    // reports that as its best and would flatten to nothing.
    const int height = GetBestSize().y;
    SetMinSize(wxSize(minWidth, height));
}
