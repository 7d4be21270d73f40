// The drop target of recipe drags and the drag record it writes into.
#include "Files/MyDropTarget.h"

#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVRecipeDrag.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VTreeView.h"

#include <cstdlib>

// Carries a recipe drag through one process-wide record. Begin fills in the source side; while the
// pointer moves, OnDragOver only answers whether a drop is allowed and moves the highlight. On a
// drop, OnData fetches the data, TakeData checks it and SetDestination writes the receiving
// database, tables and folder key. Where a target has both a tree and a list, the tree is asked
// first and the list only when no tree item is under the point.
MyDropData g_DropData;

namespace
{
// The tree item under a point (on its button, icon, label or the space right of it), or an
// invalid one.
wxTreeItemId TreeItemAt(VTreeView* tree, wxCoord x, wxCoord y)
{
    // HitTest can return an item for a point in its indent too, so the flags decide whether the
    // pointer really is on it.
    int flags = 0;
    wxTreeItemId item = tree->HitTest(wxPoint(x, y), flags);
    const int on = wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON |
                   wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMRIGHT;
    return item.IsOk() && (flags & on) ? item : wxTreeItemId();
}

// A tree item's folder key (0 for a branch or the root) and whether it is a cloud item.
int TreeFolderKey(VTreeView* tree, const wxTreeItemId& item, bool& cloud)
{
    VTreeItemData* data = static_cast<VTreeItemData*>(tree->GetItemData(item));
    int extra = data ? data->GetExtra() : 0;
    // The sign of the extra value carries the cloud mark: -7 gives key 7 with cloud true, 7 gives
    // key 7 with cloud false. The cloud branch itself has no negative value, so it is known by its
    // table key.
    cloud = extra < 0 || (data && data->GetKey() == T_CLOUD_RECIPES);
    return std::abs(extra);
}

// The folder of the table whose folder key is `key`; 0 when none.
int FolderWithKey(QData& folders, int key)
{
    // Folder keys and record ids are different numbers: the tree keeps the key, while CanDropOnto
    // compares record ids, hence this search. An invalid table ends the loop at once and gives 0.
    for (int i = 0; folders.IsValid() && i < folders.TGetSize(); ++i)
    {
        QData folder(folders.GetDb(), folders.TGetItem(i));
        if (folder.IsValid() && folder.GetFolderId() == key)
            return folder.GetId();
    }
    return 0;
}

// The row of the list under a point, on an item only; -1 when none.
int ListRowAt(VListCtrl* list, wxCoord x, wxCoord y)
{
    int flags = 0;
    long row = list->HitTest(wxPoint(x, y), flags);
    return row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEM) ? int(row) : -1;
}
}  // namespace

bool MyDropData::Begin(QVDocument& document, VView* view)
{
    // Cleared before the checks, so a refused start leaves nothing of the previous drag. This also
    // resets m_dragging, so the flag has to be set after Begin, not before.
    Clear();
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetNSelected() < 1 ||
        (view->GetId() != RT_RECIPE && view->GetId() != T_CLOUD_RECIPES))
        return false;
    int count = QVItemCommands(document).GetSelectedItems(view, list, m_items, m_folders,
                                                          /*foldersAfterChildren=*/false);
    DLog(wxT("OnBeginDrag count=%d"), count);
    m_srcDb = view->GetDb();
    m_srcTable = list->GetSrcTableId();
    m_srcFolderTable = list->GetFolderTableId();
    m_srcFolder = view->GetCurFolder();
    return true;
}

void MyDropData::Clear()
{
    m_srcTable = m_srcFolderTable = m_srcFolder = 0;
    m_srcDb = nullptr;
    m_items.Clear();
    m_folders.Clear();
    ClearDestination();
    m_highlighted = nullptr;
    m_highlightedRow = -1;
    m_dragging = false;
}

void MyDropData::ClearDestination()
{
    m_destDb = nullptr;
    m_destTable = m_destFolderTable = m_destFolder = 0;
}

bool MyDropData::CanDropOnto(int table, QData& folder) const
{
    // Compares record ids, not folder keys. With folder 12 dragged and 15 below it, both are in
    // m_folders, so neither can receive the drop.
    return m_folders.Index(folder.GetId()) == wxNOT_FOUND;
}

MyDropTarget::MyDropTarget(QVRecipeDragData* data) : m_data(data)
{
    // The base class takes ownership here; m_data stays as a typed pointer to the same object, for
    // the token check in TakeData.
    SetDataObject(data);
}

QDb* MyDropTarget::ListDb()
{
    VView* view = m_document && m_list ? m_document->FindViewOfWindow(m_list) : nullptr;
    return view ? view->GetDb() : nullptr;
}

// Takes the highlight off unless it is on keepRow already; -1 removes it from whichever row has
// it. The row is checked against the present item count because the list may have shrunk since.
void MyDropTarget::Unhighlight(int keepRow)
{
    VListCtrl* list = g_DropData.m_highlighted;
    int row = g_DropData.m_highlightedRow;
    if (list && row >= 0 && row != keepRow && row < list->GetItemCount())
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (row != keepRow)
        g_DropData.m_highlightedRow = -1;
}

wxDragResult MyDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested)
{
    if (suggested == wxDragCancel)
        return suggested;
    if (!g_DropData.m_dragging)
        return wxDragNone;  // another program's drag: never ours to take
    if (m_tree)
    {
        bool onItem = false;
        wxDragResult result = DragOverTree(x, y, suggested, onItem);
        if (onItem || !m_list)
            return result;
    }
    return m_list ? DragOverList(x, y, suggested) : wxDragNone;
}

wxDragResult MyDropTarget::DragOverTree(wxCoord x, wxCoord y, wxDragResult suggested, bool& onItem)
{
    Unhighlight(-1);
    wxTreeItemId item = TreeItemAt(m_tree, x, y);
    onItem = item.IsOk();
    // Off the items the answer stands only for a target without a list; otherwise OnDragOver goes
    // on to the list.
    if (!onItem)
        return suggested;
    // The tree's selection shows the highlight; its changes must not open the folder.
    m_tree->SetRefreshing(true);
    // Drops the highlight of the item the pointer has left, so a refused folder or a branch does
    // not leave the earlier folder selected. No return may come between the two SetRefreshing
    // calls, or the tree would stay in that state.
    if (m_tree->GetSelection() != item)
        m_tree->UnselectAll();
    bool cloud = false;
    int key = TreeFolderKey(m_tree, item, cloud);
    wxDragResult result = suggested;
    // Key 0 is a branch or the root: the drop is allowed, but nothing is selected.
    if (key != 0)
    {
        QDb* db = m_document ? m_document->GetDb() : nullptr;
        QData folders;
        if (db)
            folders.Attach(db, db->GetTopTable(cloud ? RT_CLOUD_FOLDER : RT_FOLDER));
        int id = FolderWithKey(folders, key);
        QData folder;
        if (id)
            folder.Attach(db, id);
        // The id is tested first, so CanDropOnto never gets a folder that was not attached to a
        // record.
        if (!id || !g_DropData.CanDropOnto(folders.GetId(), folder))
            result = wxDragNone;
        else
            m_tree->SelectItem(item);
    }
    m_tree->SetRefreshing(false);
    return result;
}

wxDragResult MyDropTarget::DragOverList(wxCoord x, wxCoord y, wxDragResult suggested)
{
    int row = ListRowAt(m_list, x, y);
    // Row numbers mean something only within one list. With row 4 lit in another list and the
    // pointer on row 4 here, the next call alone would take it for the same row and leave the
    // other list's row lit.
    if (g_DropData.m_highlighted != m_list)
        Unhighlight(-1);
    Unhighlight(row);
    g_DropData.m_highlighted = m_list;
    int key = m_list->GetRowKey(row);
    QDb* db = ListDb();
    if (!db || row < 0 || key <= 0 || !db->IsValidKey(key))
        return wxDragNone;
    QData folder(db, key);
    if (!folder.IsFolder() || !g_DropData.CanDropOnto(m_list->GetSrcTableId(), folder))
        return wxDragNone;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    g_DropData.m_highlightedRow = row;
    return suggested;
}

wxDragResult MyDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult suggested)
{
    // GetData fills m_data from the drag, so it has to run before TakeData asks whether the token
    // is ours.
    if (!GetData())
        return wxDragCancel;
    return TakeData(x, y, suggested);
}

wxDragResult MyDropTarget::TakeData(wxCoord x, wxCoord y, wxDragResult suggested)
{
    if (!g_DropData.m_dragging || !m_data->IsOurs())
    {
        DLog(wxT("MyDropTarget::OnData: refused data that is not this program's own drag"));
        return wxDragCancel;
    }
    SetDestination(x, y);
    return suggested;
}

void MyDropTarget::SetDestination(wxCoord x, wxCoord y)
{
    MyDropData& drop = g_DropData;
    if (m_tree)
    {
        wxTreeItemId item = TreeItemAt(m_tree, x, y);
        QDb* db = m_document ? m_document->GetDb() : nullptr;
        if (item.IsOk() && db)
        {
            bool cloud = false;
            // A branch gives key 0, the top level; the cloud flag then picks which pair of tables
            // receives the drop.
            drop.m_destFolder = TreeFolderKey(m_tree, item, cloud);
            drop.m_destDb = db;
            drop.m_destFolderTable = db->GetTopTable(cloud ? RT_CLOUD_FOLDER : RT_FOLDER);
            drop.m_destTable = db->GetTopTable(cloud ? T_CLOUD_RECIPES : RT_RECIPE);
            return;
        }
        if (!m_list)
        {
            // Without a destination table HasDestination answers false, so a drop on the tree's
            // empty space goes nowhere.
            drop.ClearDestination();
            return;
        }
    }
    QDb* db = ListDb();
    if (!m_list || !db)
        return;
    int key = m_list->GetRowKey(ListRowAt(m_list, x, y));
    drop.m_destDb = db;
    drop.m_destTable = m_list->GetSrcTableId();
    drop.m_destFolderTable = m_list->GetFolderTableId();
    // Only a folder row names its own folder. On a recipe row or blank space the drop goes to the
    // folder the current view shows: with folder key 5 open, m_destFolder becomes 5.
    if (key > 0 && db->IsValidKey(key) && QData(db, key).IsFolder())
        drop.m_destFolder = QData(db, key).GetFolderId();
    else
    {
        VView* view = m_document ? m_document->GetCurView(nullptr) : nullptr;
        drop.m_destFolder = view ? view->GetCurFolder() : 0;
    }
}
