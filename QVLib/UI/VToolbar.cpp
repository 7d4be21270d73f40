// The library's tool bar window: the toolkit's tool bar under the library's name, and its
// narrowing behind an overflow button.
#include "VToolbar.h"

#include "VModalLoops.h"

namespace
{
// The menu of the overflow button (and of a drop-down tool) runs a loop of its own inside the main
// one, as the program's own pop-up menus do, and counts among them. A bar with room for every tool
// hands the button nothing to list: it then drops no menu, where the toolkit's art would drop an
// empty one.
class CountedToolbarArt : public wxAuiGenericToolBarArt
{
public:
    wxAuiToolBarArt* Clone() override { return new CountedToolbarArt; }
    int ShowDropDown(wxWindow* window, const wxAuiToolBarItemArray& items) override
    {
        if (!HasMenuEntry(items))
            return -1;  // nothing chosen
        VModalLoops::Scope loop;
        return wxAuiGenericToolBarArt::ShowDropDown(window, items);
    }

private:
    // Whether the toolkit's art makes an entry of any of the items: it lists plain tools only,
    // never a separator, label, spacer or control.
    static bool HasMenuEntry(const wxAuiToolBarItemArray& items)
    {
        for (size_t i = 0; i < items.GetCount(); ++i)
            if (items.Item(i).GetKind() == wxITEM_NORMAL)
                return true;
        return false;
    }
};
}  // namespace

VToolbar::VToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString&)
    : wxAuiToolBar(parent, id, pos, size, style)
{
    SetArtProvider(new CountedToolbarArt);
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
