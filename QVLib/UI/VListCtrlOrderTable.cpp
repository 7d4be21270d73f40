// A list's order taken from a wider table's: the records of the order table (all recipes, for a
// search's results) sorted once on an idle turn, so that a source that changes to other records
// of it (a search that finds more again) is cut from that order instead of sorted anew.
#include "VListCtrl.h"

#include "QDb.h"

void VListCtrl::SetOrderTableId(int tableId)
{
    if (tableId == m_orderTableId)
        return;
    m_orderTableId = tableId;
    m_orderTableItems.clear();
}

void VListCtrl::UpdateListWithinOrderTable()
{
    KeepingSelections(
        [this]
        {
            if (!CutOrderTableOrder())
                UpdateList();
            else if (!UpdateFilteredList())
                Refresh();  // rows of another order, even when as many
        });
}

void VListCtrl::MakeOrderTableOrder()
{
    m_orderTableItems.clear();
    m_orderTableSorted.clear();
    if (!IsLiveKey(m_orderTableId))
        return;
    QDb* db = m_orderTable.GetDb();
    QData(db, m_orderTableId).TGetItems(m_orderTableItems);
    std::vector<size_t> places;  // in m_orderTableItems of each live record
    std::vector<QData> records;
    for (size_t i = 0; i < m_orderTableItems.size(); ++i)
        if (IsLiveKey(m_orderTableItems[i]))
        {
            places.push_back(i);
            records.emplace_back();
            records.back().Attach(db, m_orderTableItems[i]);
        }
    for (size_t i : SortedIndices(records))
        m_orderTableSorted.push_back(places[i]);
    m_orderTableSort = SortInUse();
}

bool VListCtrl::CutOrderTableOrder()
{
    // 1. The kept order stands: made, of the same items, by the same sort, with no folders.
    if (m_orderTableItems.empty() || m_folderTableId > 0 || m_orderTableSort != SortInUse() ||
        !IsLiveKey(m_orderTableId))
        return false;
    QDb* db = m_orderTable.GetDb();
    std::vector<int> items;
    QData(db, m_orderTableId).TGetItems(items);
    if (items != m_orderTableItems)
        return false;
    // 2. The source lists only its records, in its order: then a stable sort of the source puts
    //    records that compare equal in the order the kept one does.
    ListedItems(items);
    std::vector<char> listed(m_orderTableItems.size(), 0);
    size_t next = 0;
    for (size_t i = 0; i < m_orderTableItems.size() && next < items.size(); ++i)
        if (m_orderTableItems[i] == items[next])
        {
            listed[i] = 1;
            ++next;
        }
    if (next != items.size())
        return false;
    // 3. The order of the listed ones, with handles attached at the filtering.
    m_order.clear();
    m_orderRecords.clear();
    for (size_t place : m_orderTableSorted)
        if (listed[place])
            m_order.push_back({m_orderTableItems[place], /*inFolders=*/false});
    m_orderSource.swap(items);
    m_orderTableIds = std::make_pair(m_srcTableId, m_folderTableId);
    m_orderSort = m_orderTableSort;
    m_orderValid = true;
    m_rowOrder.clear();  // rows of the former order, made again by the filtering
    m_rowKeys.clear();
    MakeSearchTexts();
    return true;
}
