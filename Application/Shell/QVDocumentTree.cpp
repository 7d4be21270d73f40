// The recipe folders in the main frame's folder tree: a local and a cloud branch, each folder
// labelled with the count of its sub-folders and recipes, rebuilt after every change to folders
// with the expanded folders kept, and the current recipe list's folder kept selected.
#include "Shell/QVDocument.h"

#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VTreeView.h"

namespace
{
// Fields of the folder records (declared by the folder module): the parent folder id, then the
// name. Folders of one level are shown in the order of their names.
const int FOLDER_NAME_FIELD = F_F_NAME;

// The climb starts at the item itself, so the branch counts as below itself. It ends with false
// once the root's parent comes back as an invalid item.
bool IsBelow(VTreeView* tree, wxTreeItemId item, const wxTreeItemId& branch)
{
    for (; item.IsOk(); item = tree->GetItemParent(item))
        if (item == branch)
            return true;
    return false;
}
}  // namespace

VTreeView* QVDocument::FolderTree()
{
    QVFrame* frame = GetQVFrame();
    return frame ? frame->GetFolderTree() : nullptr;
}

// Local folders are keyed by their id and cloud folders by its negative, so both branches share
// one map. An unknown key gives an invalid item, which callers must test with IsOk.
wxTreeItemId QVDocument::FindFolderItem(int key) const
{
    auto it = m_folderIds.find(key);
    return it != m_folderIds.end() ? it->second : wxTreeItemId();
}

// With create the branch item is made and opened; without it the existing item is emptied and
// refilled, keeping its expanded folders. Refreshing a branch that was never created does nothing.
void QVDocument::UpdateTreeFolders(bool cloud, bool create)
{
    VTreeView* tree = FolderTree();
    if (!tree)
        return;
    // 2-3. The branch's recipes item, new or emptied.
    wxTreeItemId& branch = cloud ? m_cloudItem : m_localItem;
    if (!create && !branch.IsOk())
        return;
    if (create)
        branch = tree->AddChildItem(tree->GetRoot(), cloud ? T_CLOUD_RECIPES : RT_RECIPE);
    else
    {
        // The state must be read before DeleteChildren, while the items still exist.
        SaveTreeFolderState(tree, cloud ? m_cloudExpanded : m_localExpanded, branch, cloud,
                            /*clear=*/true);
        // Only this branch's entries go, as the map also holds the other branch's folders. IsBelow
        // climbs through the tree's parents, so this too has to come before the items are deleted.
        for (auto it = m_folderIds.begin(); it != m_folderIds.end();)
            it = IsBelow(tree, it->second, branch) ? m_folderIds.erase(it) : std::next(it);
        tree->SetRefreshing(true);
        tree->DeleteChildren(branch);
        tree->SetRefreshing(false);
    }
    // 4-5. Its folders, then the expanded state.
    QData folders(GetDb(), GetDb()->GetTopTable(cloud ? RT_CLOUD_FOLDER : RT_FOLDER));
    if (folders.IsValid())
        AddTreeFolders(tree, branch, folders, 0, cloud);
    if (create)
    {
        tree->Expand(branch);
        tree->Expand(tree->GetRoot());
    }
    else
        RestoreTreeFolderState(tree, cloud ? m_cloudExpanded : m_localExpanded, branch);
}

// Adds the folders whose parent is parentId, then calls itself for each one's children; 0 starts
// at the top level. The result counts this level only, not the folders further down.
int QVDocument::AddTreeFolders(VTreeView* tree, const wxTreeItemId& parent, QData& folders,
                               int parentId, bool cloud)
{
    // 1-3. This level's folders, in the order of their names.
    QDb* db = GetDb();
    // A scratch list that does not own its records: they belong to the folder table, and the list
    // is freed at the end of the call.
    QData level(db, db->NewTable(RT_FOLDER, RT_FOLDER, L"TreeFolders", /*ownData=*/false, 32));
    for (int i = 0; i < folders.TGetSize(); ++i)
    {
        QData folder(db, folders.TGetItem(i));
        if (folder.IsValid() && folder.GetParentFolderId() == parentId)
            level.TAdd(folder.GetId());
    }
    wxArrayInt sort;
    // The parent is the same throughout one level, so the name decides the order.
    sort.Add(QData::FOLDER_PARENT_FIELD);
    sort.Add(FOLDER_NAME_FIELD);
    level.TSort(sort);
    // 4. Each with its counts, then its own sub-folders.
    QData recipes(db, db->GetTopTable(cloud ? T_CLOUD_RECIPES : RT_RECIPE));
    int added = level.TGetSize();
    for (int i = 0; i < added; ++i)
    {
        QData folder(db, level.TGetItem(i));
        int id = folder.GetFolderId(), subFolders = 0;
        int count =
            recipes.IsValid() ? CountRecipesInFolder(recipes, folders, id, subFolders, true) : 0;
        wxString label = folder.GetName();
        // A folder holding 2 recipes and one sub-folder with 3, which itself holds a sub-folder
        // with 1, is labelled " (2/6)": two folders at any depth, six recipes in all. Without
        // sub-folders only the recipe count is shown, and an empty folder shows its bare name.
        if (subFolders > 0)
            label += wxString::Format(wxT(" (%d/%d)"), subFolders, count);
        else if (count > 0)
            label += wxString::Format(wxT(" (%d)"), count);
        int key = folder.IsCloud() ? -id : id;
        wxTreeItemId item = tree->AddFolder(parent, label, RT_FOLDER, key);
        m_folderIds[key] = item;
        AddTreeFolders(tree, item, folders, id, cloud);
    }
    level.Free();
    return added;
}

// Returns the recipes in the folder and sets subFolders to the folders under it. With recursive
// both include every deeper level; without it, only direct children count.
int QVDocument::CountRecipesInFolder(QData& recipes, QData& folders, int folderId, int& subFolders,
                                     bool recursive)
{
    QDb* db = folders.GetDb();
    subFolders = 0;
    int count = 0;
    for (int i = 0; i < folders.TGetSize(); ++i)
    {
        QData folder(db, folders.TGetItem(i));
        // An invalid record takes folderId as its id, so the next test skips it before its parent
        // is read. That test also keeps a folder listed as its own parent from recursing into
        // itself.
        int id = folder.IsValid() ? folder.GetFolderId() : folderId;
        if (id == folderId || folder.GetParentFolderId() != folderId)
            continue;
        ++subFolders;
        if (recursive)
        {
            int below = 0;
            count += CountRecipesInFolder(recipes, folders, id, below, true);
            subFolders += below;
        }
    }
    for (int i = 0; i < recipes.TGetSize(); ++i)
    {
        QData recipe(recipes.GetDb(), recipes.TGetItem(i));
        if (recipe.IsValid() && recipe.GetParentFolderId() == folderId)
            ++count;
    }
    return count;
}

// Records 1 for expanded and 0 for collapsed, for items with children only. The map passed in must
// be the one that cloud selects, since clearing goes by cloud and filling by map.
void QVDocument::SaveTreeFolderState(VTreeView* tree, VFolderExpandedMap& map,
                                     const wxTreeItemId& item, bool cloud, bool clear)
{
    if (clear)
        ClearTreeFolderState(cloud);
    if (!item.IsOk() || !tree->ItemHasChildren(item))
        return;
    if (VTreeItemData* data = static_cast<VTreeItemData*>(tree->GetItemData(item)))
        map[data->GetExtra()] = tree->IsExpanded(item) ? 1 : 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
        SaveTreeFolderState(tree, map, child, cloud, /*clear=*/false);
}

void QVDocument::RestoreTreeFolderState(VTreeView* tree, VFolderExpandedMap& map,
                                        const wxTreeItemId& item)
{
    for (const auto& entry : map)
    {
        // A folder deleted since the state was saved has no item any more and is passed over.
        wxTreeItemId folder = FindFolderItem(entry.first);
        if (!folder.IsOk())
            continue;
        if (entry.second && !tree->IsExpanded(folder))
            tree->Expand(folder);
        else if (!entry.second && tree->IsExpanded(folder))
            tree->Collapse(folder);
    }
    // The rebuild replaced the items, so the current list's folder has to be selected anew.
    UpdateCurFolder();
}

void QVDocument::ClearTreeFolderState(bool cloud)
{
    (cloud ? m_cloudExpanded : m_localExpanded).clear();
}

void QVDocument::UpdateCurFolder()
{
    VView* view = GetCurView(nullptr);
    VTreeView* tree = FolderTree();
    // Views other than the two recipe lists leave the tree's selection alone.
    if (!view || !tree || (view->GetId() != RT_RECIPE && view->GetId() != T_CLOUD_RECIPES))
        return;
    wxTreeItemId branch = view->GetId() == T_CLOUD_RECIPES ? m_cloudItem : m_localItem;
    tree->SetRefreshing(true);
    // Folder 0 means the list is at the top level, so the branch item itself is selected.
    if (view->GetCurFolder() != 0)
        tree->SelectItemWithDataId(branch, view->GetCurFolder(), /*expand=*/false);
    else if (branch.IsOk())
        tree->SelectItem(branch);
    tree->SetRefreshing(false);
}

// Looks through the step's operations for one whose record or target is a folder and stops at the
// first, since both branches are then rebuilt whole. A null step, or one touching only other
// records, leaves the tree as it is.
void QVDocument::UpdateTreeFolderFromOp(QUndoOp* step)
{
    DLog(wxT("UpdateTreeFoldersFromOp called"));
    bool found = false;
    for (size_t t = 0; step && !found && t < step->GetTxCount(); ++t)
    {
        DbTx* tx = step->GetTx(t);
        for (size_t o = 0; !found && o < tx->GetCount(); ++o)
        {
            DbOp* op = tx->GetOp(o);
            // Either key may be 0 or name no valid record, so both are checked before the record
            // is opened.
            for (int record : {op->GetRecord(), op->GetTarget()})
                if (record && op->GetDb() && op->GetDb()->IsValidKey(record) &&
                    QData(op->GetDb(), record).IsFolder())
                    found = true;
        }
    }
    if (!found)
        return;
    UpdateTreeFolders(/*cloud=*/false, /*create=*/false);
    UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
}

void QVDocument::FolderPath(int folderKey, bool cloud, wxString& path)
{
    path.clear();
    Hooks().folderPath(*this, folderKey, cloud, path);
}
