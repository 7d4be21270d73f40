// The navigation tree: items from command ids with their resource names and icons, and the
// selection and click handling that turns a chosen item into a command for the frame.
#include "VTreeView.h"

#include "VGlobals.h"
#include "VResImages.h"

#include <wx/image.h>

#include <cstdlib>
#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(VTreeView, wxTreeCtrl);

// Sets the refreshing flag for an adding operation and clears it at the end, as the callers of a
// series rely on (they set it again around the series).
class VTreeRefreshing
{
public:
    explicit VTreeRefreshing(VTreeView& tree) : m_tree(tree) { m_tree.SetRefreshing(true); }
    ~VTreeRefreshing() { m_tree.SetRefreshing(false); }

private:
    VTreeView& m_tree;
};

VTreeView::VTreeView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style, const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name)
{
    Bind(wxEVT_MENU, &VTreeView::OnCommand, this, id);
    Bind(wxEVT_LEFT_DOWN, &VTreeView::OnLeftMouse, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &VTreeView::OnSelChanged, this, id);
}

wxString VTreeView::ItemText(int id)
{
    wxString text;
    QGetResShortMenuName(id, text);
    return text;
}

VTreeItemData* VTreeView::ItemData(const wxTreeItemId& item) const
{
    return item.IsOk() ? static_cast<VTreeItemData*>(GetItemData(item)) : nullptr;
}

// The toolkit's tree reads every image it is given, at once: given all the store's pictures, it
// would read each icon's file though it shows a handful. It is given the pictures its items show
// and, everywhere else, one shared empty picture of the icons' size.
void VTreeView::UseImages(int id, const int* ids)
{
    const wxVector<wxBitmapBundle>& all = VResImages::GetIconBundles();
    if (all.empty())
        return;
    if (m_images.size() != all.size())
    {
        m_images.assign(all.size(), wxBitmapBundle::FromImage(EmptyIcon()));
        m_shown.assign(all.size(), false);
    }
    bool added = false;
    for (int i = -1; i < 0 || (ids && ids[i] > 0); ++i)
    {
        const int index = VResImages::GetIconIndex(i < 0 ? id : ids[i]);
        if (index < 0 || size_t(index) >= all.size() || m_shown[index])
            continue;
        m_images[index] = all[index];
        m_shown[index] = true;
        added = true;
    }
    if (added)
        SetImages(m_images);
}

wxImage VTreeView::EmptyIcon()
{
    wxImage image(16, 16);
    image.InitAlpha();
    memset(image.GetAlpha(), 0, 16 * 16);
    return image;
}

wxTreeItemId VTreeView::DoAddRoot(int id)
{
    VTreeRefreshing refreshing(*this);
    UseImages(id);
    m_root = AddRoot(ItemText(id), VResImages::GetIconIndex(id), -1, new VTreeItemData(0, false));
    Expand(m_root);
    SetItemBold(m_root, true);
    return m_root;
}

wxTreeItemId VTreeView::AddGroup(int id, const int* ids, bool expand)
{
    VTreeRefreshing refreshing(*this);
    wxTreeItemId group = AddSubgroup(wxTreeCtrl::GetRootItem(), id, ids);
    if (expand && group.IsOk())
        Expand(group);
    return group;
}

wxTreeItemId VTreeView::AddSubgroup(const wxTreeItemId& parent, int id, const int* ids)
{
    if (!parent.IsOk())
    {
        DLog(wxT("VTreeView: AddSubgroup trying to add item without parent item established!"));
        return parent;
    }
    VTreeRefreshing refreshing(*this);
    UseImages(id, ids);
    wxTreeItemId group = AppendItem(parent, ItemText(id), VResImages::GetIconIndex(id), -1,
                                    new VTreeItemData(0, false));
    AppendItemsToGroup(group, ids);
    return group;
}

void VTreeView::AppendItemsToGroup(const wxTreeItemId& group, const int* ids)
{
    VTreeRefreshing refreshing(*this);
    UseImages(0, ids);
    for (int i = 0; ids && ids[i] > 0; i++)
        AddChildItem(group, ids[i]);
}

wxTreeItemId VTreeView::AddChildItem(const wxTreeItemId& parent, int id)
{
    if (!parent.IsOk())
        return parent;
    VTreeRefreshing refreshing(*this);
    UseImages(id);
    return AppendItem(parent, ItemText(id), VResImages::GetIconIndex(id), -1,
                      new VTreeItemData(id, false));
}

wxTreeItemId VTreeView::AddFolder(const wxTreeItemId& parent, const wxString& text, int key,
                                  int extra)
{
    VTreeRefreshing refreshing(*this);
    VTreeItemData* data = new VTreeItemData(key, true);
    data->SetExtra(extra);
    UseImages(FOLDER_ICON_ID);
    return AppendItem(parent, text, VResImages::GetIconIndex(FOLDER_ICON_ID), -1, data);
}

bool VTreeView::ExpandIfParent(const wxTreeItemId& item)
{
    if (!item.IsOk() || !ItemHasChildren(item))
        return false;
    Expand(item);
    return true;
}

bool VTreeView::SelectMatch(const wxTreeItemId& item, bool expand)
{
    SelectItem(item);
    if (expand)
        ExpandIfParent(item);
    return true;
}

bool VTreeView::SelectItemWithDataId(const wxTreeItemId& start, int id, bool expand)
{
    VTreeItemData* data = ItemData(start);
    if (!data)
        return false;
    if (data->GetExtra() == id)
        return SelectMatch(start, expand);
    return SearchChildren(start, id, expand);
}

bool VTreeView::SearchChildren(const wxTreeItemId& parent, int id, bool expand)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie))
    {
        VTreeItemData* data = ItemData(child);
        if (data && std::abs(data->GetExtra()) == id)
            return SelectMatch(child, expand);
        if (ItemHasChildren(child) && SearchChildren(child, id, expand))
            return true;
    }
    return false;
}

void VTreeView::ToggleExpansion(const wxTreeItemId& item)
{
    if (IsExpanded(item))
        Collapse(item);
    else
        Expand(item);
}

void VTreeView::OnSelChanged(wxTreeEvent& event)
{
    wxTreeItemId item = event.GetItem();
    VTreeItemData* data = ItemData(item);
    if (m_refreshing || !data)
        return;
    if (data->GetKey() == 0)
    {
        if (item != m_root)
            ToggleExpansion(item);
        return;
    }
    // A click on the selected item arrives with itself as the previous item (OnLeftMouse).
    if (event.GetOldItem() == item)
        ToggleExpansion(item);
    else
        Expand(item);
    wxCommandEvent command(wxEVT_MENU, data->GetKey());
    command.SetExtraLong(data->GetExtra());
    SendToFrame(command);
}

void VTreeView::OnLeftMouse(wxMouseEvent& event)
{
    if (m_refreshing)
        return;
    int flags = 0;
    wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    wxTreeItemId selection = GetSelection();
    if (!selection.IsOk() || !hit.IsOk() || hit != selection)
    {
        event.Skip();
        return;
    }
    // Clicking the selected item again repeats its command, which the toolkit would not report.
    wxTreeEvent again(wxEVT_TREE_SEL_CHANGED, this, hit);
    again.SetOldItem(hit);
    OnSelChanged(again);
}

void VTreeView::OnCommand(wxCommandEvent& event)
{
    if (m_refreshing || event.GetId() == 0)
        return;
    SendToFrame(event);
}

void VTreeView::SendToFrame(wxCommandEvent& event)
{
    wxWindow* frame = GetParentFrame(this);
    if (!frame || frame == this)
        return;
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}
