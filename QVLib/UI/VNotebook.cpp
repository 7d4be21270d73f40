// The notebook's pages by tab id: adding and inserting with resource captions and icons, hiding
// and showing again, and the callbacks of page changes.
#include "VNotebook.h"

#include "VGlobals.h"
#include "VModalLoops.h"
#include "VPanel.h"
#include "VResImages.h"

#include <wx/aui/tabart.h>

namespace
{
// The menu of the tabs' window list runs a loop of its own inside the main one, as the program's
// own pop-up menus do, and counts among them.
class CountedTabArt : public wxAuiGenericTabArt
{
public:
    // wxAuiNotebook gives each of its tab strips a clone of the art provider; a clone of the base
    // class would show the list uncounted.
    wxAuiTabArt* Clone() override { return new CountedTabArt(*this); }
    int ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages,
                     int activeIndex) override
    {
        VModalLoops::Scope loop;
        return wxAuiGenericTabArt::ShowDropDown(window, pages, activeIndex);
    }
};
}  // namespace

VNotebook::VNotebook(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
    // The notebook takes ownership of the art provider and deletes it.
    SetArtProvider(new CountedTabArt);
}

void VNotebook::SetTabChangedFunc(VTabChangedFunc func)
{
    if (!m_tabChanged)
        Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &VNotebook::OnChangeTab, this);
    m_tabChanged = func;
}

// The steps adding and inserting share: fills `caption` and `image` for the page, and returns
// false only for a null panel.
bool VNotebook::PreparePage(VPanel* panel, int tabId, wxString& caption, int& image)
{
    QV_ASSERT(panel != nullptr, wxT("VNotebook"));
    if (!panel)
        return false;
    panel->Reparent(this);
    // The icon index found below points into these bundles, so they are set before the first page
    // goes in.
    if (GetPageCount() == 0 && VResImages::HasIcons())
        SetImages(VResImages::GetIconBundles());
    QGetResShortMenuName(tabId, caption);
    image = VResImages::GetIconIndex(tabId);
    return true;
}

void VNotebook::AddPanel(VPanel* panel, int tabId)
{
    wxString caption;
    int image = -1;
    if (!PreparePage(panel, tabId, caption, image))
        return;
    AddPage(panel, caption, /*select=*/GetPageCount() == 0, image);
    m_tabs[tabId] = panel;
}

void VNotebook::InsertPanel(int position, VPanel* panel, int tabId)
{
    wxString caption;
    int image = -1;
    if (!PreparePage(panel, tabId, caption, image))
        return;
    // A position out of range is clamped: with three pages, -1 inserts at 0 and 7 at 3, the end.
    size_t at = position < 0 ? 0 : size_t(position);
    InsertPage(at < GetPageCount() ? at : GetPageCount(), panel, caption, /*select=*/false, image);
    if (!FindTab(tabId))
        m_tabs[tabId] = panel;
}

VPanel* VNotebook::FindTab(int tabId) const
{
    auto found = m_tabs.find(tabId);
    return found == m_tabs.end() ? nullptr : static_cast<VPanel*>(found->second.get());
}

// Returns false only when no panel is known for the id; `position` counts only when showing.
bool VNotebook::HideTab(int tabId, bool hide, int position)
{
    VPanel* panel = FindTab(tabId);
    if (!panel)
        return false;
    int index = GetPageIndex(panel);
    bool shown = index != wxNOT_FOUND;
    // Already as asked: for a hidden tab `shown` is false, so hide == true returns here.
    if (hide == !shown)
        return true;
    // RemovePage leaves the panel's window alive, unlike DeletePage, so FindTab still finds it
    // when it is shown again.
    if (hide)
        RemovePage(size_t(index));
    else
        InsertPanel(position, panel, tabId);
    return true;
}

void VNotebook::OnChangeTab(wxAuiNotebookEvent& event)
{
    if (!m_tabChanged)
        return;
    int count = int(GetPageCount());
    int old = event.GetOldSelection();
    // The page left is told first (false), then the one entered (true); an index of -1 or past the
    // last page is passed over.
    if (old >= 0 && old < count)
        m_tabChanged(this, GetPage(size_t(old)), old, false);
    int now = event.GetSelection();
    if (now >= 0 && now < count)
        m_tabChanged(this, GetPage(size_t(now)), now, true);
}
