// The kept order of a list: every record of the source and folder tables, sorted once per change
// of the records or of the sort, so that a change of a filter (a key typed into a search box)
// only filters it again; a handle on each of its records, so that filtering and drawing find a
// record without looking up its key; and the lower-cased texts of the shown columns a search box
// matches.
#include "VListCtrl.h"

#include "QChangeCount.h"
#include "QDb.h"
#include "VListColumns.h"

#include <wx/stopwatch.h>

#include <functional>
#include <unordered_set>

// The shown columns' texts of a record (display text of each column's field, as in the cells
// without unit labels), lower-cased and joined by NUL characters, which no stored text holds.
static wxString VListLoweredShownText(QData& record, VListColumns& columns)
{
    wxString joined, text;
    for (int i = 0; i < columns.GetSize(); ++i)
    {
        record.GetField(columns.GetId(i), text, 0);
        if (i > 0)
            joined << wxT('\0');
        joined << text;
    }
    joined.MakeLower();
    return joined;
}

void VListCtrl::ListedItems(std::vector<int>& items)
{
    items.clear();
    QDb* db = m_orderTable.GetDb();
    for (int tableId : {m_srcTableId, m_folderTableId})
    {
        if (tableId <= 0 || !IsLiveKey(tableId))
            continue;
        QData table(db, tableId);
        table.TGetItems(items);
    }
}

std::vector<int> VListCtrl::SortInUse() const
{
    const wxArrayInt& ids = m_columns->GetSortIds();
    if (!m_sortOn || ids.IsEmpty())
        return {};
    return std::vector<int>(ids.begin(), ids.end());
}

std::vector<int> VListCtrl::ShownFields() const
{
    std::vector<int> ids;
    for (int i = 0; i < m_columns->GetSize(); ++i)
        ids.push_back(m_columns->GetId(i));
    return ids;
}

bool VListCtrl::IsOrderCurrent()
{
    if (!m_orderValid || m_orderTableIds != std::make_pair(m_srcTableId, m_folderTableId) ||
        m_orderSort != SortInUse() || (m_keepSearchTexts && m_textFields != ShownFields()))
        return false;
    std::vector<int> items;
    ListedItems(items);
    return items == m_orderSource;
}

void VListCtrl::MakeOrder()
{
    // 1. Every live record of the source, then of the folder table, into the order's table.
    QDb* db = m_orderTable.GetDb();
    ListedItems(m_orderSource);
    m_orderTable.TEmpty(/*unlink=*/false);
    for (int key : m_orderSource)
        if (IsLiveKey(key))
            m_orderTable.BaseTAdd(key);
    // 2. Sorted there by the column set's sort.
    m_orderSort = SortInUse();
    if (!m_orderSort.empty())
        m_orderTable.TSort(m_columns->GetSortIds());
    // 3. Kept with the table each record came from, which a filter without data is handed.
    std::vector<int> keys;
    if (m_folderTableId > 0 && IsLiveKey(m_folderTableId))
        QData(db, m_folderTableId).TGetItems(keys);
    std::unordered_set<int> inFolders(keys.begin(), keys.end());
    keys.clear();
    m_orderTable.TGetItems(keys);
    m_order.clear();
    m_order.reserve(keys.size());
    for (int key : keys)
        m_order.push_back({key, inFolders.count(key) != 0});
    m_orderTableIds = std::make_pair(m_srcTableId, m_folderTableId);
    m_orderValid = true;
    m_orderRecords.clear();  // of the former order's records
    m_rowOrder.clear();
    AttachOrderRecords();
    MakeSearchTexts();
}

void VListCtrl::AttachOrderRecords()
{
    if (m_orderRecords.size() == m_order.size() && m_orderReleases == QChangeCount::Releases())
        return;
    // A block that left the pool may have taken a kept handle's memory along: all anew.
    QDb* db = m_orderTable.GetDb();
    m_orderRecords.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_orderRecords[i].Attach(db, m_order[i].key);
    m_orderReleases = QChangeCount::Releases();
}

int VListCtrl::OrderIndexOf(const QData& record) const
{
    // Only the list's own handles are known by their address; any other record is not.
    if (m_orderRecords.empty())
        return -1;
    std::less<const QData*> before;
    const QData* first = m_orderRecords.data();
    const QData* last = first + m_orderRecords.size() - 1;
    if (before(&record, first) || before(last, &record))
        return -1;
    return int(&record - first);
}

void VListCtrl::MakeSearchTexts()
{
    m_searchTexts.clear();
    m_searchTextsMade = 0;
    m_textFields.clear();
    if (!m_keepSearchTexts)
        return;
    m_textFields = ShownFields();
    m_searchTexts.resize(m_order.size());
    MakeMoreSearchTexts(SEARCH_TEXT_SLICE_MS);
}

bool VListCtrl::MakeMoreSearchTexts(long ms)
{
    wxStopWatch clock;
    for (; m_searchTextsMade < m_searchTexts.size() && (ms < 0 || clock.Time() < ms);
         ++m_searchTextsMade)
    {
        QData& record = m_orderRecords[m_searchTextsMade];
        if (record.IsValid())
            m_searchTexts[m_searchTextsMade] = VListLoweredShownText(record, *m_columns);
    }
    return AreSearchTextsMade();
}

void VListCtrl::OnIdle(wxIdleEvent& event)
{
    // Only for the order they belong to: records gone since are left to the next rebuild.
    if (!AreSearchTextsMade() && IsOrderCurrent())
    {
        AttachOrderRecords();
        if (!MakeMoreSearchTexts(SEARCH_TEXT_SLICE_MS))
            event.RequestMore();
    }
    event.Skip();
}

void VListCtrl::KeepSearchTexts(bool keep)
{
    // The order kept stands: its texts are made (or dropped) for it, not the order made anew
    // (a big list's sort is felt); an order out of date gets them with the next rebuild.
    const bool current = IsOrderCurrent();  // by the texts kept until now
    m_keepSearchTexts = keep;
    if (keep && !current)
    {
        m_orderValid = false;
        return;
    }
    if (keep)
        AttachOrderRecords();
    MakeSearchTexts();
}

bool VListCtrl::ShownTextHolds(QData& record, const wxString& lowered)
{
    // No column text holds a NUL, so a text with one matches none (and must not match across
    // the joints of the kept texts).
    if (lowered.find(wxT('\0')) != wxString::npos)
        return false;
    const int index = OrderIndexOf(record);
    if (index >= 0 && !AreSearchTextsMade())
        MakeMoreSearchTexts(/*ms=*/-1);
    if (index >= 0 && size_t(index) < m_searchTexts.size())
        return m_searchTexts[size_t(index)].find(lowered) != wxString::npos;
    return VListLoweredShownText(record, *m_columns).find(lowered) != wxString::npos;
}
