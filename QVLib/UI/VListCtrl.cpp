// The virtual list over a table: rebuilding the key table through the filter chain and the column
// set's sort, cells made on demand, selection by key, header clicks, menus, tooltips, the wheel
// inside scrolled panels, and dropped files.
#include "VListCtrl.h"

#include "QChangeCount.h"
#include "QDb.h"
#include "QDocument.h"
#include "QFilter.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VLocale.h"
#include "VModalLoops.h"
#include "VResImages.h"

#include <wx/menu.h>

#include <algorithm>
#include <unordered_set>

bool VListCtrl::_pop_list = true;
wxMenu* VListCtrl::s_itemMenu = nullptr;
wxMenu* VListCtrl::s_colMenu = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(VListCtrl, wxListCtrl)
    EVT_MOTION(VListCtrl::OnMouseMove)
    EVT_RIGHT_DOWN(VListCtrl::OnRightClick)
    EVT_MOUSEWHEEL(VListCtrl::OnMouseWheel)
    EVT_SET_FOCUS(VListCtrl::OnFocus)
    EVT_DROP_FILES(VListCtrl::OnDropFiles)
    EVT_IDLE(VListCtrl::OnIdle)
wxEND_EVENT_TABLE();
// clang-format on

// ---------------------------------------------------------------------------------------------
// Construction

// Growth step of the key tables: rows are added one by one on every rebuild.
static constexpr int VLIST_KEY_GROWTH = 32;

// A table record listing the keys of `like`'s items without owning them. A table without a table
// id of its own (a sub-table) takes its item type as id, since the database makes no table of id 0.
static int VListNewKeyTable(QData& like)
{
    QDb* db = like.GetDb();
    if (!db)
        return 0;
    int tableId = like.GetInt(F_TID);
    int itemType = like.TGetType();
    if (tableId == 0)
        tableId = itemType != 0 ? itemType : RT_TABLE;
    return db->NewTable(tableId, itemType, like.TGetName().wc_str(), /*ownData=*/false,
                        VLIST_KEY_GROWTH);
}

wxDEFINE_EVENT(VEVT_LIST_DRAWN, wxCommandEvent);

VListCtrl::VListCtrl(QData& table, VListColumns& columns, wxWindow* parent, int id,
                     const wxPoint& pos, const wxSize& size, long style, QFilter* filter,
                     const wxValidator& validator, const wxString& name, int folderTableId)
    : wxListCtrl(parent, id, pos, wxSize(size.x > 0 ? size.x : 50, size.y > 0 ? size.y : 50),
                 style | wxLC_REPORT | wxLC_VIRTUAL, validator, name),
      m_folderTableId(folderTableId), m_columns(&columns)
{
    QV_ASSERT(table.IsTable(), wxT("VListCtrl"));
    m_orderTable.Attach(table.GetDb(), VListNewKeyTable(table));
    m_srcTableId = table.GetId();
    if (VResImages::HasIcons())
    {
        SetNormalImages(VResImages::GetIconBundles());
        SetSmallImages(VResImages::GetIconBundles());
    }
    m_columns->SetColumns(this);
    SetSortArrow();
    SetItemCount(0);
    m_filter = filter;
    DragAcceptFiles(true);
    Bind(wxEVT_LIST_COL_END_DRAG, &VListCtrl::OnColEndDrag, this);
    Bind(wxEVT_LIST_COL_CLICK, &VListCtrl::OnColClick, this);
    Bind(wxEVT_LIST_COL_RIGHT_CLICK, &VListCtrl::OnColRightClick, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &VListCtrl::OnItemRightClick, this);
    // The toolkit's list draws in windows of its own, its header and its rows.
    for (wxWindow* part : GetChildren())
        part->Bind(wxEVT_PAINT, &VListCtrl::OnFirstPaint, this);
    UpdateList();
}

void VListCtrl::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    for (wxWindow* part : GetChildren())
        part->Unbind(wxEVT_PAINT, &VListCtrl::OnFirstPaint, this);
    wxCommandEvent drawn(VEVT_LIST_DRAWN, GetId());
    drawn.SetEventObject(this);
    ProcessWindowEvent(drawn);
}

VListCtrl::~VListCtrl()
{
    SetItemCount(0);
    m_orderTable.Free();
    while (m_filter)
    {
        QFilter* next = m_filter->GetNext();
        delete m_filter;
        m_filter = next;
    }
    delete m_itemMenu;
}

// ---------------------------------------------------------------------------------------------
// Filling

void VListCtrl::UpdateList()
{
    m_orderValid = false;  // values may have changed: sort and read the texts again
    m_orderTableItems.clear();
    UpdateFilteredList();
}

bool VListCtrl::UpdateFilteredList()
{
    return FilterRows(/*narrow=*/false);
}

bool VListCtrl::NarrowFilteredList()
{
    return FilterRows(/*narrow=*/true);
}

bool VListCtrl::FilterRows(bool narrow)
{
    if (!m_orderTable.IsValid() || !IsLiveKey(m_srcTableId))
        return false;
    // 1. The order made anew when its records or its sort changed; then every record is looked
    //    at and the list redrawn whatever the rows, since values may have changed.
    const bool remade = !IsOrderCurrent();
    if (remade)
        MakeOrder();
    AttachOrderRecords();
    // 2. The candidates through the chain. The head filter gets its own data, or the table the
    //    record comes from when it has none.
    QDb* db = m_orderTable.GetDb();
    QData source(db, m_srcTableId), folders(db, m_folderTableId);
    void* headData = m_filter ? m_filter->GetData() : nullptr;
    std::vector<int> rows;
    rows.reserve(narrow && !remade ? m_rowOrder.size() : m_order.size());
    auto consider = [&](int index)
    {
        QData& record = m_orderRecords[size_t(index)];
        void* data = headData ? headData : (m_order[size_t(index)].inFolders ? &folders : &source);
        if (record.IsValid() && (!m_filter || m_filter->IsOk(record, data)))
            rows.push_back(index);
    };
    if (narrow && !remade)
        for (int index : m_rowOrder)
            consider(index);
    else
        for (size_t index = 0; index < m_order.size(); ++index)
            consider(int(index));
    // 3. The same rows of the same order: nothing to draw again.
    if (!remade && rows == m_rowOrder)
        return false;
    m_rowOrder.swap(rows);
    m_rowKeys.resize(m_rowOrder.size());
    for (size_t row = 0; row < m_rowOrder.size(); ++row)
        m_rowKeys[row] = m_order[size_t(m_rowOrder[row])].key;
    Refresh();
    return true;
}

void VListCtrl::Refresh()
{
    int size = GetRowCount();
    SetItemCount(size);
    long first = GetTopItem() > 0 ? GetTopItem() : 0;
    long last = first + GetCountPerPage();
    if (last > size - 1)
        last = size - 1;
    if (last >= first)
        RefreshItems(first, last);
    wxListCtrl::Refresh(/*eraseBackground=*/true);
}

void VListCtrl::UpdateListWithSelections()
{
    KeepingSelections([this] { UpdateList(); });
}

void VListCtrl::UpdateListAfterRemovals()
{
    KeepingSelections(
        [this]
        {
            const int dropped = DropFromOrder();
            if (dropped < 0)
                UpdateList();
            else if (!UpdateFilteredList() && dropped > 0)
                Refresh();  // the filters passed every record left: the rows dropped still go
        });
}

void VListCtrl::KeepingSelections(const std::function<void()>& rebuild)
{
    QDb* db = m_orderTable.GetDb();
    if (!db)
        return;
    QData selected(db, VListNewKeyTable(m_orderTable));
    long top = GetTopItem();
    GetSelectedItems(selected);
    DeSelectAll();
    rebuild();
    SetSelections(selected);
    if (top >= 0 && top < GetItemCount())
        EnsureVisible(top);
    selected.Free();
}

void VListCtrl::RefreshColumns()
{
    m_columns->SetColumns(this);
    SetSortArrow();
    UpdateListWithSelections();
}

void VListCtrl::PushFilter(QFilter* filter, bool update)
{
    QV_ASSERT(filter != nullptr, wxT("VListCtrl"));
    if (filter)
    {
        filter->SetNext(m_filter);
        m_filter = filter;
    }
    // Only the filters changed: the kept order stands unless its records or sort did (a big
    // list's sort takes long enough to be felt).
    if (update)
        UpdateFilteredList();
}

QFilter* VListCtrl::PopFilter(bool update)
{
    if (m_filter)
    {
        QFilter* former = m_filter;
        m_filter = former->GetNext();
        former->SetNext(nullptr);  // the caller owns the former head alone
    }
    if (!update)
        return m_filter;
    UpdateList();
    return nullptr;
}

bool VListCtrl::DeleteFilter(QFilter* filter)
{
    QFilter* previous = nullptr;
    for (QFilter* f = m_filter; f; previous = f, f = f->GetNext())
    {
        if (f != filter)
            continue;
        if (previous)
            previous->SetNext(f->GetNext());
        else
            m_filter = f->GetNext();
        delete f;
        return true;
    }
    return false;
}

void VListCtrl::EnableSort(bool sort)
{
    m_sortOn = sort;
    UpdateList();
}

int VListCtrl::GetRowCount() const
{
    return int(m_rowKeys.size());
}

int VListCtrl::GetRowKey(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rowKeys[size_t(row)] : 0;
}

bool VListCtrl::IsFirstRowSelectedAlone() const
{
    return GetSelectedItemCount() == 1 && GetFirstSelectedIndex() == 0;
}

// ---------------------------------------------------------------------------------------------
// Cells

bool VListCtrl::IsLiveKey(int key) const
{
    QDb* db = m_orderTable.GetDb();
    return key != 0 && db && db->IsValidKey(key);
}

int VListCtrl::DrawnRowKey(long row) const
{
    if (row < 0 || row >= GetRowCount() || row >= GetItemCount())
        return 0;
    return m_rowKeys[size_t(row)];
}

QData VListCtrl::RowRecord(long row) const
{
    int key = DrawnRowKey(row);
    if (key == 0)
        return QData();
    if (m_orderReleases == QChangeCount::Releases() && size_t(row) < m_rowOrder.size() &&
        m_orderRecords.size() == m_order.size())
        return m_orderRecords[size_t(m_rowOrder[size_t(row)])];
    return QData(m_orderTable.GetDb(), key);
}

int VListCtrl::FindRow(int key) const
{
    auto found = std::find(m_rowKeys.begin(), m_rowKeys.end(), key);
    return key != 0 && found != m_rowKeys.end() ? int(found - m_rowKeys.begin()) : -1;
}

int VListCtrl::OnGetItemImage(long row) const
{
    QData record = RowRecord(row);
    if (!record.IsValid())
        return -1;
    return VResImages::GetIconIndex(record.GetIconResId());
}

wxItemAttr* VListCtrl::OnGetItemAttr(long row) const
{
    return nullptr;  // the control's own colours and font
}

// ---------------------------------------------------------------------------------------------
// Selection

long VListCtrl::GetFirstSelectedIndex() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

int VListCtrl::GetNSelected() const
{
    return GetSelectedItemCount();
}

int VListCtrl::GetFirstSelectedKey() const
{
    long row = GetFirstSelectedIndex();
    return row < 0 ? 0 : DrawnRowKey(row);
}

bool VListCtrl::GetSelectedItems(wxArrayInt& keys) const
{
    for (long row = GetFirstSelectedIndex(); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        int key = GetRowKey(int(row));
        if (IsLiveKey(key))
            keys.Add(key);
    }
    return !keys.IsEmpty();
}

bool VListCtrl::GetAllItems(wxArrayInt& keys) const
{
    for (int key : m_rowKeys)
    {
        if (IsLiveKey(key))
            keys.Add(key);
    }
    return !keys.IsEmpty();
}

bool VListCtrl::GetSelectedItems(QData& table) const
{
    table.TEmpty(/*unlink=*/false);
    table.TSetType(m_orderTable.TGetType());
    wxArrayInt keys;
    GetSelectedItems(keys);
    for (int key : keys)
        table.TAdd(key);
    return table.TGetSize() > 0;
}

void VListCtrl::DeSelectAll()
{
    // All rows at once: row by row costs a redraw each, which a long selection feels.
    if (GetSelectedItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ClearAllItemStates(wxLIST_STATE_FOCUSED);
}

void VListCtrl::SelectAll()
{
    if (GetItemCount() <= 0)
        return;
    SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The toolkit selects all rows at once without an event of its own: whoever counts or shows
    // the selection (the status bar, the preview) would go on showing the one row selected before.
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, GetId());
    selected.SetEventObject(this);
    selected.SetIndex(focused >= 0 ? focused : 0);
    GetEventHandler()->ProcessEvent(selected);
}

void VListCtrl::SelectItem(int row, bool exclusive)
{
    if (exclusive)
        DeSelectAll();
    int count = GetItemCount();
    if (row == 0 && count == 0)
        return;
    const long bits = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    if (row >= 0 && row < count)
        SetItemState(row, bits, bits);
    else if (row < 0)
        SelectFirstItem();
    else if (count > 0)
        SelectItem(count - 1, exclusive);
}

void VListCtrl::SelectFirstItem()
{
    if (GetItemCount() > 0)
        SelectItem(0, /*exclusive=*/true);
}

void VListCtrl::SelectKey(int key, bool exclusive)
{
    if (!m_orderTable.IsValid())
        return;
    int row = FindRow(key);
    if (row >= 0)
        SelectItem(row, exclusive);
    else if (exclusive)
        DeSelectAll();
}

void VListCtrl::EnsureVisibleKey(int key)
{
    int row = FindRow(key);
    if (row >= 0)
        EnsureVisible(row);
}

void VListCtrl::SetSelections(QData& keys)
{
    // One pass over the rows, so that a refill after "select all" stays linear.
    std::unordered_set<int> wanted;
    int size = keys.TGetSize();
    for (int i = 0; i < size; ++i)
        wanted.insert(keys.TGetItem(i));
    int rows = GetRowCount();
    for (int row = 0; row < rows && !wanted.empty(); ++row)
    {
        if (wanted.count(m_rowKeys[size_t(row)]))
            SelectItem(row, /*exclusive=*/false);
    }
}

void VListCtrl::ClearAllItemStates(long stateBits)
{
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, stateBits); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, stateBits))
    {
        SetItemState(row, 0, stateBits);
    }
}

void VListCtrl::MySetItemState(int row, long stateBits, bool exclusive)
{
    if (exclusive)
        ClearAllItemStates(stateBits);
    if (row >= 0 && row < GetItemCount())
        SetItemState(row, stateBits, stateBits);
    Refresh();
    Update();
}

// ---------------------------------------------------------------------------------------------
// Sorting by the headers

void VListCtrl::SetColumnIcon(int column, int state)
{
    if (!m_sortOn || column < 0 || column >= GetColumnCount())
        return;
    wxListItem header;
    header.SetMask(wxLIST_MASK_IMAGE);
    if (state < 0)
    {
        header.SetImage(-1);
        SetColumn(column, header);
        if (GetSortIndicator() == column)
            RemoveSortIndicator();
        return;
    }
    int arrowId = state == 0 ? VResImages::GetUpArrowId() : VResImages::GetDownArrowId();
    int image = VResImages::GetIconIndex(arrowId);
    header.SetImage(image);
    if (image >= 0)
        SetColumn(column, header);
    else  // no arrow pictures loaded: the header's own sort mark instead
        ShowSortIndicator(column, /*ascending=*/state == 0);
}

void VListCtrl::SetSortArrow()
{
    SetColumnIcon(m_columns->m_sortCol, m_columns->IsSortNormal() ? 0 : 1);
}

void VListCtrl::DoColumnSort(int column)
{
    if (!m_sortOn || column < 0 || column >= m_columns->GetSize())
        return;
    if (column == m_columns->m_sortCol)
    {
        m_columns->ReverseSort();
    }
    else
    {
        SetColumnIcon(m_columns->m_sortCol, -1);
        m_columns->m_sortCol = column;
    }
    SetSortArrow();
    m_columns->RefreshSortList();
    UpdateListWithSelections();
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Events

void VListCtrl::OnColEndDrag(wxListEvent& event)
{
    int column = event.GetColumn();
    if (column >= 0 && column < GetColumnCount())
        m_columns->SetWidth(column, GetColumnWidth(column));
    event.Skip();
}

void VListCtrl::OnColClick(wxListEvent& event)
{
    DoColumnSort(event.GetColumn());
}

void VListCtrl::OnColRightClick(wxListEvent& event)
{
    if (m_colMenuOn && s_colMenu && GetId() != CHOOSER_LIST_ID)
        PopupCounted(s_colMenu, event.GetPoint());
}

void VListCtrl::OnItemRightClick(wxListEvent& event)
{
    wxMenu* menu = ItemMenu();
    if (m_itemMenuOn && menu)
        PopupCounted(menu, event.GetPoint());
}

void VListCtrl::OnRightClick(wxMouseEvent& event)
{
    int flags = 0;
    long row = HitTest(event.GetPosition(), flags);
    // The generic control answers empty space with no row and no flags at all.
    if (row >= 0 && !(flags & (wxLIST_HITTEST_NOWHERE | wxLIST_HITTEST_TORIGHT)))
    {
        event.Skip();  // on a row: the control selects it and raises the item right click
        return;
    }
    if (!m_itemMenuOn)
        return;
    DeSelectAll();
    wxMenu* menu = ItemMenu();
    if (!menu)
        return;
    menu->UpdateUI();
    PopupCounted(menu, wxDefaultPosition);  // at the mouse
}

void VListCtrl::PopupCounted(wxMenu* menu, const wxPoint& at)
{
    // The menu's loop runs what is queued meanwhile: what would close this list waits for it.
    VModalLoops::Scope loop;
    PopupMenu(menu, at);
}

void VListCtrl::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
    if (!_pop_list)
        return;
    int flags = 0;
    long row = HitTest(event.GetPosition(), flags);
    if (row == m_tipRow)
        return;
    if (m_tipRow != -1)
    {
        // Leaving a row clears its tip; the next motion shows the new row's.
        UnsetToolTip();
        m_tipRow = -1;
        return;
    }
    m_tipRow = row;
    int key = DrawnRowKey(row);
    if (key == 0)
    {
        UnsetToolTip();
        m_tipRow = -1;
        return;
    }
    QData record(m_orderTable.GetDb(), key);
    wxString tip;
    if (IsLiveKey(key) && record.IsValid() && record.GetTipText(tip))
        SetToolTip(tip);
}

void VListCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL && event.GetWheelRotation() != 0)
    {
        long top = GetTopItem() > 0 ? GetTopItem() : 0;
        int perPage = GetCountPerPage();
        int count = GetItemCount();
        bool atEnd = event.GetWheelRotation() > 0 ? top == 0 : top + perPage >= count;
        // A list that cannot scroll this way lets an enclosing scrolled panel scroll instead.
        if (atEnd || count <= perPage)
            event.ResumePropagation(999);
    }
    event.Skip();
}

void VListCtrl::OnFocus(wxFocusEvent& event)
{
    event.Skip();
}

// Files dropped on a list open in tabs of the document of the list's database; a list of no
// document ignores them.
void VListCtrl::OnDropFiles(wxDropFilesEvent& event)
{
    QDb* db = m_orderTable.GetDb();
    QDocument* document = db ? db->GetDocument() : nullptr;
    if (!document)
        return;
    const wxString* files = event.GetFiles();
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
    {
        wxString path = files[i];
        document->OpenFileInTab(path, /*progress=*/true, /*backupTab=*/false);
    }
}

void VListCtrl::FreeGlobalMenus()
{
    delete s_itemMenu;
    delete s_colMenu;
    s_itemMenu = nullptr;
    s_colMenu = nullptr;
}
