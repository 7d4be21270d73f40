// The one list control of the program: a virtual report list over a table record, holding only
// the keys of the records it shows (filtered through a chain of filters, optionally followed by
// a folder table's records, sorted by its column set), with selection by key, header-click
// sorting, row tooltips, right-click menus and file drops.
#pragma once

#include "QData.h"

#include <wx/listctrl.h>

#include <cstdint>
#include <utility>
#include <functional>
#include <unordered_map>
#include <vector>

class QFilter;
class VListColumns;
class wxMenu;

// Sent once by a list when it is first drawn, from inside that drawing, to its parents up to its
// frame: a command event whose object is the list.
wxDECLARE_EVENT(VEVT_LIST_DRAWN, wxCommandEvent);

class VListCtrl : public wxListCtrl
{
public:
    static constexpr int CHOOSER_LIST_ID = 3540;  // the table chooser's list: no header menu

    // A list over `table` shown through `columns` (not owned; shared by the lists of one list
    // id). `filter` becomes the head of the filter chain and is owned from then on. The report
    // and virtual styles are always added. `folderTableId` is a folder table listed after the
    // source (SetFolderTableId; 0 none): given here, the rows of a list with folders are sorted
    // and filtered once. The rows are built before the constructor returns.
    VListCtrl(QData& table, VListColumns& columns, wxWindow* parent, int id,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxLC_REPORT | wxLC_VIRTUAL, QFilter* filter = nullptr,
              const wxValidator& validator = wxDefaultValidator,
              const wxString& name = wxListCtrlNameStr, int folderTableId = 0);
    // Frees the rows table (never the records it lists), every filter of the chain and the own
    // item menu.
    ~VListCtrl() override;

    // ---- Filling ---------------------------------------------------------------------------
    // Rebuilds the rows from the source table (and the folder table) through the filter chain,
    // sorts them when sorting is on, and redraws. Nothing happens when the source table is gone.
    // Call it whenever records were added, removed or edited.
    void UpdateList();
    // The rows again through the filter chain after only a filter changed (a search box's text):
    // the sorted order of the last rebuild is filtered again without sorting. The order is made
    // anew when the source or folder table gained or lost records, or the sort or the columns
    // changed; values edited since the last UpdateList are not seen (UpdateList sees them).
    // Returns false, redrawing nothing, when the order stood and the rows came out as they were.
    bool UpdateFilteredList();
    // UpdateFilteredList after a filter changed so that it passes no record it refused before (a
    // search text that grew): only the rows kept by the last filtering are filtered again, or
    // the whole order when it has to be made anew. Returns false when the rows stay as they were.
    bool NarrowFilteredList();
    // UpdateList keeping the selected records selected (those still listed) and the top row.
    void UpdateListWithSelections();
    // UpdateListWithSelections after the source table only lost records and no listed value
    // changed (a search's results narrowed): the kept order drops the records that left, without
    // sorting or reading the others again. A source holding a record the order lacks, or an
    // order that no longer stands, is rebuilt as UpdateListWithSelections does.
    void UpdateListAfterRemovals();
    // A wider table that holds every record the source may list, in the order the source lists
    // them (all recipes, for a search's results): its records are sorted on an idle turn and
    // kept until the next UpdateList, for UpdateListWithinOrderTable. 0 none. No rebuild.
    void SetOrderTableId(int tableId);
    // UpdateListWithSelections after the source changed to other records of the order table and
    // no value changed since the last UpdateList: the order table's kept order cut to the
    // source's records, without sorting. Sorted as UpdateListWithSelections does when that order
    // is not made or no longer stands, or the source lists a record it lacks or lists out of its
    // order.
    void UpdateListWithinOrderTable();
    void Refresh();  // the item count follows the rows; redraws without rebuilding
    // The toolkit's redraw, without default arguments: a bare Refresh() is the one above (with
    // the toolkit's defaults in view the call was ambiguous to some compilers).
    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        wxListCtrl::Refresh(eraseBackground, rect);
    }
    void RefreshColumns();  // the column set again (after the column editor), then a rebuild
    // The filter goes in front of the chain, owned by the list; then, with `update`,
    // UpdateFilteredList. Without it the rows stand as they are: for a filter that passes every
    // record until it is changed (an empty search box), whose pass over a big list finds nothing.
    void PushFilter(QFilter* filter, bool update = true);
    // The head's next filter becomes the head; the caller owns the former head again. With
    // `update` the list is rebuilt and null returned, otherwise the new head is returned.
    QFilter* PopFilter(bool update);
    // Unlinks and deletes one filter of the chain (a search box that goes before its list);
    // false when the filter is not in the chain. The list is not rebuilt.
    bool DeleteFilter(QFilter* filter);
    void EnableSort(bool sort);  // then UpdateList
    int GetSrcTableId() const { return m_srcTableId; }
    void SetSrcTableId(int id) { m_srcTableId = id; }  // a table of the same database; no rebuild
    void SetFolderTableId(int id) { m_folderTableId = id; }  // no rebuild
    int GetFolderTableId() const { return m_folderTableId; }
    VListColumns* GetColumns() const { return m_columns; }
    int GetRowCount() const;               // rows of the last rebuild
    int GetRowKey(int row) const;          // 0 outside the rows
    bool IsFirstRowSelectedAlone() const;  // row 0 is the one selected row

    // ---- Search texts ------------------------------------------------------------------------
    // From now on every rebuild keeps, for each listed record, its shown columns' texts lower-
    // cased, so that a search box matches typed text without formatting every record again. A
    // rebuild makes them for SEARCH_TEXT_SLICE_MS and the rest in slices as long on idle turns
    // (a list of long texts takes seconds); the first search before they are all made finishes
    // them at once.
    void KeepSearchTexts(bool keep);
    static constexpr long SEARCH_TEXT_SLICE_MS = 10;
    // Makes kept texts for about `ms` (all of them when `ms` < 0); true once all are made.
    bool MakeMoreSearchTexts(long ms);
    bool AreSearchTextsMade() const { return m_searchTextsMade == m_searchTexts.size(); }
    // True when the display text (GetField with flags 0) of any shown column of the record holds
    // `lowered`, a lower-cased text: from the kept texts when `record` is the list's own handle
    // that its filtering hands to the filters, else made now.
    bool ShownTextHolds(QData& record, const wxString& lowered);

    // ---- Cells (VListCtrlCells.cpp) --------------------------------------------------------
    // The whole display text of a cell (the record's field, with units); empty outside the rows
    // and columns or when the record is gone. Printing draws it; the screen gets CellText of it.
    wxString GetCellText(long row, long column) const;
    // What of `text` a cell `width` px wide is given to the toolkit. The toolkit measures a text
    // whole, then cuts it one character at a time, measuring each, until it fits beside an
    // ellipsis: a screen of 1,200-character names took half a second to draw. So a text that
    // passes the width is given up to the character that passes it and one more, still too wide
    // for the toolkit to draw without its ellipsis; a text that fits is given whole. Widths are
    // the list font's, each character measured once.
    wxString CellText(const wxString& text, int width) const;
    bool SetFont(const wxFont& font) override;  // also forgets the measured characters

    // ---- Selection (rows are indices of the last rebuild; keys are record ids) -------------
    long GetFirstSelectedIndex() const;  // -1 when none
    int GetNSelected() const;
    int GetFirstSelectedKey() const;  // 0 when none
    // Append the keys of live records (selected rows / every row); true when `keys` then holds
    // anything, including what it held before.
    bool GetSelectedItems(wxArrayInt& keys) const;
    bool GetAllItems(wxArrayInt& keys) const;
    // Empties `table` (freeing items only when it owns them), gives it the rows' item type and
    // adds the live keys of the selected rows; true when it then holds any.
    bool GetSelectedItems(QData& table) const;
    void DeSelectAll();
    // Selects every row and reports it as one selection event of the focused row (the first when
    // none has the focus), as a click reports the row it selects.
    void SelectAll();
    // Selects and focuses a row, alone when `exclusive`. A negative row selects the first, a row
    // at or past the end the last.
    void SelectItem(int row, bool exclusive);
    void SelectFirstItem();
    void SelectKey(int key, bool exclusive);  // a key not listed clears an exclusive selection
    void EnsureVisibleKey(int key);
    void SetSelections(QData& keys);  // selects the row of every listed key of the table
    void ClearAllItemStates(long stateBits);
    void MySetItemState(int row, long stateBits, bool exclusive);

    // ---- Menus ---------------------------------------------------------------------------
    void SetPopupMenu(wxMenu* menu) { m_itemMenu = menu; }  // owned from then on
    void EnableRightMenu(bool on) { m_itemMenuOn = on; }
    void AllowColumnPopup(bool on) { m_colMenuOn = on; }
    bool IsColumnPopupAllowed() const { return m_colMenuOn; }
    // Shared by every list and owned by the class; the previous ones are not deleted.
    static void SetGlobalPopupMenu(wxMenu* menu) { s_itemMenu = menu; }
    static void SetGlobalColMenu(wxMenu* menu) { s_colMenu = menu; }
    static void FreeGlobalMenus();

    // Row tooltips on or off for every list (the application sets it from its options).
    static bool _pop_list;

    // ---- Event handlers (public so that tests and owners can drive them) -----------------
    void OnColEndDrag(wxListEvent& event);
    void OnColClick(wxListEvent& event);
    void OnColRightClick(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Sorts by a column as a header click does; nothing with sorting off or a bad column.
    void DoColumnSort(int column);

protected:
    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

private:
    // Pops the menu up at `at` (the mouse when default), counted as a loop run inside another.
    void PopupCounted(wxMenu* menu, const wxPoint& at);
    // The key of a row the toolkit may still draw (within the rows and the item count), else 0.
    int DrawnRowKey(long row) const;
    bool IsLiveKey(int key) const;
    int FindRow(int key) const;  // -1 when the key is not listed
    // The record of a row the toolkit may draw: the kept handle while no block left the pool
    // since it was attached, else one attached now. Invalid when the row or its record is gone.
    QData RowRecord(long row) const;
    // The rows through the filter chain: those of the last filtering when `narrow` and the order
    // still stands, else the whole order. False, without a redraw, when the rows stay the same.
    bool FilterRows(bool narrow);
    void AttachOrderRecords();  // a handle on every record of the order, made when out of date
    int OrderIndexOf(const QData& record) const;  // index of one of those handles, else -1
    void SetColumnIcon(int column, int state);    // state < 0 none, 0 up, >= 1 down
    void SetSortArrow();
    void OnFirstPaint(wxPaintEvent& event);  // of its header or rows, whichever comes first
    // The kept order (VListCtrlOrder.cpp).
    struct VListOrderItem
    {
        int key;         // record id
        bool inFolders;  // from the folder table, not the source
    };
    void ListedItems(std::vector<int>& items);  // the source's items, then the folder table's
    std::vector<int> SortInUse() const;         // empty when the rows are not sorted
    std::vector<int> ShownFields() const;       // field ids of the columns
    bool IsOrderCurrent();
    // The indices of `records` in the sort in use; records that compare equal keep their order.
    std::vector<size_t> SortedIndices(std::vector<QData>& records) const;
    void MakeOrder();
    // The order table's records sorted (VListCtrlOrderTable.cpp); CutOrderTableOrder makes the
    // order from them, false when they do not stand or the source is not a part of them.
    void MakeOrderTableOrder();
    bool CutOrderTableOrder();
    // The order keeps only the records still listed, and the rows follow it: the count of rows
    // dropped, or -1, nothing changed, when the order does not stand or lacks a listed record.
    int DropFromOrder();
    // Runs `rebuild` between taking the selected keys and the top row and selecting them again.
    void KeepingSelections(const std::function<void()>& rebuild);
    void MakeSearchTexts();
    wxMenu* ItemMenu() const { return m_itemMenu ? m_itemMenu : s_itemMenu; }
    double CharWidth(wxUniChar c) const;  // px in the list's font, measured once

    // The list's own key table, owned (never its records), empty: its database and item type
    // are those of the tables of selected records it hands out.
    mutable QData m_orderTable;
    std::vector<int> m_rowKeys;   // record id of each row
    std::vector<int> m_rowOrder;  // index in m_order of each row
    int m_srcTableId = 0;         // record id of the listed table
    int m_folderTableId = 0;      // record id of a folder table listed after it; 0 none
    VListColumns* m_columns;      // not owned
    bool m_sortOn = true;
    bool m_itemMenuOn = false;
    long m_tipRow = -1;           // row whose tooltip shows, -1 none
    QFilter* m_filter = nullptr;  // head of the chain; every filter owned
    bool m_colMenuOn = false;
    wxMenu* m_itemMenu = nullptr;         // owned
    std::vector<VListOrderItem> m_order;  // every listed record, sorted as the rows are
    std::vector<int> m_orderSource;       // ListedItems when the order was made
    std::pair<int, int> m_orderTableIds;  // source and folder table ids of the order
    std::vector<int> m_orderSort;         // the sort ids of the order; empty: unsorted
    bool m_orderValid = false;            // false: made anew by the next rebuild
    // The row-lookup cache: a handle on each record of m_order (same index), so that filtering
    // and drawing reach a record without looking its key up in the pool's map.
    std::vector<QData> m_orderRecords;
    uint64_t m_orderReleases = 0;  // QChangeCount::Releases() when they were attached
    // The order table's own order, cut to the source by UpdateListWithinOrderTable.
    int m_orderTableId = 0;                  // SetOrderTableId
    std::vector<int> m_orderTableItems;      // its items when sorted; empty: not sorted
    std::vector<size_t> m_orderTableSorted;  // indices into those items, in the sort in use
    std::vector<int> m_orderTableSort;       // the sort ids they were sorted by
    bool m_keepSearchTexts = false;
    std::vector<wxString> m_searchTexts;  // lowered shown texts, same index as m_order
    size_t m_searchTextsMade = 0;         // m_searchTexts[0, made) are made, the rest to come
    std::vector<int> m_textFields;        // the columns' fields of those texts
    mutable std::unordered_map<wxUniChar::value_type, double> m_charWidths;  // px, by character

    static wxMenu* s_itemMenu;
    static wxMenu* s_colMenu;

    wxDECLARE_EVENT_TABLE();
};
