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

#include <algorithm>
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

// Puts the indexes `sorted` of `records` in the order of `sortIds` (not empty), stably.
static void VListSortOrder(std::vector<QData>& records, const wxArrayInt& sortIds,
                           std::vector<size_t>& sorted)
{
    // The first sort key's text prefixes, found once and side by side, decide most comparisons
    // of a long list: comparing the records themselves reaches two blocks and two texts each time
    // (40,000 recipes of long names took 200-450 ms to sort that way).
    const int first = sortIds[0];
    std::vector<QData::TextKey> prefixes(records.size());
    std::vector<bool> prefixed(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        prefixed[i] = records[i].GetTextSortKey(first, prefixes[i]);
    auto before = [&](size_t a, size_t b)
    {
        const QData::TextKey& x = prefixes[a];
        const QData::TextKey& y = prefixes[b];
        if (prefixed[a] && prefixed[b] && (x.first != y.first || x.second != y.second))
        {
            const bool less = x.first != y.first ? x.first < y.first : x.second < y.second;
            return first > 0 ? less : !less;
        }
        return records[a].Compare(records[b], sortIds) < 0;
    };
    std::stable_sort(sorted.begin(), sorted.end(), before);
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

std::vector<size_t> VListCtrl::SortedIndices(std::vector<QData>& records) const
{
    std::vector<size_t> sorted(records.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = i;
    // Through handles: looking a key up costs more than most comparisons.
    if (!SortInUse().empty())
        VListSortOrder(records, m_columns->GetSortIds(), sorted);
    return sorted;
}

void VListCtrl::MakeOrder()
{
    // 1. Every live record of the source, then of the folder table, with a handle on each.
    QDb* db = m_orderTable.GetDb();
    ListedItems(m_orderSource);
    std::vector<int> keys;
    for (int key : m_orderSource)
        if (IsLiveKey(key))
            keys.push_back(key);
    std::vector<QData> records(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        records[i].Attach(db, keys[i]);
    // 2. Sorted by the column set's sort; records that compare equal keep the order their tables
    //    hold them in.
    const std::vector<size_t> sorted = SortedIndices(records);
    m_orderSort = SortInUse();
    // 3. Kept with the table each record came from, which a filter without data is handed.
    std::vector<int> folderKeys;
    if (m_folderTableId > 0 && IsLiveKey(m_folderTableId))
        QData(db, m_folderTableId).TGetItems(folderKeys);
    std::unordered_set<int> inFolders(folderKeys.begin(), folderKeys.end());
    m_order.clear();
    m_order.reserve(keys.size());
    m_orderRecords.clear();  // of the former order's records
    m_orderRecords.reserve(keys.size());
    for (size_t i : sorted)
    {
        m_order.push_back({keys[i], inFolders.count(keys[i]) != 0});
        m_orderRecords.push_back(records[i]);
    }
    m_orderTableIds = std::make_pair(m_srcTableId, m_folderTableId);
    m_orderValid = true;
    m_rowOrder.clear();
    m_orderReleases = QChangeCount::Releases();
    MakeSearchTexts();
}

int VListCtrl::DropFromOrder()
{
    if (!m_orderValid || m_orderTableIds != std::make_pair(m_srcTableId, m_folderTableId) ||
        m_orderSort != SortInUse() || (m_keepSearchTexts && m_textFields != ShownFields()))
        return -1;
    std::vector<int> items;
    ListedItems(items);
    const std::unordered_set<int> listed(items.begin(), items.end());
    // 1. The new index of each record of the order that is still listed; -1 for one that left.
    std::vector<int> moved(m_order.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < m_order.size(); ++i)
        if (listed.count(m_order[i].key) != 0)
            moved[i] = int(kept++);
    // Every listed record must be in the order once (a record that came needs its sorted place),
    // and the records must come in the order they came before, as ties were sorted by it.
    std::vector<int> stayed;
    for (int key : m_orderSource)
        if (listed.count(key) != 0)
            stayed.push_back(key);
    if (kept != items.size() || stayed != items)
        return -1;
    // 2. The order, its handles and texts keep those records.
    const bool handles = m_orderRecords.size() == m_order.size();
    const bool texts = m_searchTexts.size() == m_order.size();
    // The texts still to be made stay behind those made: the kept records keep their order.
    size_t made = 0;
    for (size_t i = 0; i < m_order.size(); ++i)
    {
        if (moved[i] < 0)
            continue;
        const size_t to = size_t(moved[i]);
        if (i < m_searchTextsMade)
            made = to + 1;
        m_order[to] = m_order[i];
        if (handles)
            m_orderRecords[to] = m_orderRecords[i];
        if (texts)
            m_searchTexts[to].swap(m_searchTexts[i]);
    }
    m_order.resize(kept);
    if (handles)
        m_orderRecords.resize(kept);
    else
        m_orderRecords.clear();  // attached anew at the next filtering
    if (texts)
    {
        m_searchTexts.resize(kept);
        m_searchTextsMade = made;
    }
    m_orderSource.swap(items);
    // 3. The rows of the records still listed, at their new index.
    std::vector<int> rows;
    rows.reserve(m_rowOrder.size());
    for (int index : m_rowOrder)
        if (moved[size_t(index)] >= 0)
            rows.push_back(moved[size_t(index)]);
    const int dropped = int(m_rowOrder.size() - rows.size());
    m_rowOrder.swap(rows);
    m_rowKeys.resize(m_rowOrder.size());
    for (size_t row = 0; row < m_rowOrder.size(); ++row)
        m_rowKeys[row] = m_order[size_t(m_rowOrder[row])].key;
    return dropped;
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
    AttachOrderRecords();  // a block freed since the last slice may have taken a handle's memory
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
    if (m_orderTableId > 0 && m_orderTableItems.empty())
        MakeOrderTableOrder();
    // Only for the order they belong to: records gone since are left to the next rebuild.
    if (!AreSearchTextsMade() && IsOrderCurrent())
    {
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
