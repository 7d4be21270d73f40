// The kept values of computed fields: one table for all databases, emptied by the first look after
// any write; a value that followed the clock holds within its second only.
#include "QComputedCache.h"

#include "QChangeCount.h"
#include "VClockReads.h"
#include "VSeams.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace
{
struct QComputedKey
{
    const QDb* db;
    int key;      // record id
    int fieldId;  // a computed field of it
};

// The second a kept value holds for when working it out read the clock; NO_CLOCK when it holds
// whatever the clock says.
constexpr time_t NO_CLOCK = std::numeric_limits<time_t>::min();

// Kept values by record and field: an open-addressed table, so that a look-up reads one run of
// a flat array instead of a bucket list and a node per value, and emptied at once by starting a
// new generation instead of writing every slot (a recalculation empties it after each write).
// A list reads a few hundred values of each of thousands of records, each from a slot far from
// the last: a slot of a double fills half a cache line and never straddles two, the database
// standing as its index among the few that kept values since the table was emptied.
template <typename Value> class QKeptTable
{
public:
    struct alignas(32) Slot
    {
        uint64_t recordField;  // the record id in the high half, the field id in the low half
        uint32_t db;           // index into the databases seen in this generation
        uint32_t generation;   // the table's generation when it was set; 0: never set
        Value value;
        time_t second;  // NO_CLOCK, or the second of the clock the value belongs to
    };

    // The slot kept for `key`; null when none.
    const Slot* Find(const QComputedKey& key) const
    {
        const int db = DbIndex(key.db);
        if (db < 0 || m_size == 0)
            return nullptr;
        const uint64_t recordField = Pack(key);
        for (size_t i = Start(recordField, db);; i = (i + 1) & Mask())
        {
            const Slot& slot = m_slots[i];
            if (slot.generation != m_generation)
                return nullptr;
            if (slot.recordField == recordField && slot.db == uint32_t(db))
                return &slot;
        }
    }

    void Put(const QComputedKey& key, const Value& value, time_t second)
    {
        int db = DbIndex(key.db);
        if (db < 0)
        {
            db = int(m_dbs.size());
            m_dbs.push_back(key.db);
        }
        Put({Pack(key), uint32_t(db), /*generation=*/0, value, second});
    }

    size_t Size() const { return m_size; }

    void Clear()
    {
        m_size = 0;
        m_dbs.clear();
        m_lastDb = 0;
        if (++m_generation != 0)
            return;
        // The generation count came round: slots of a generation long gone would count again.
        for (Slot& slot : m_slots)
            slot.generation = 0;
        m_generation = 1;
    }

private:
    static uint64_t Pack(const QComputedKey& k)
    {
        return uint64_t(uint32_t(k.key)) << 32 | uint32_t(k.fieldId);
    }

    // The index of `db` among the databases of this generation; -1 when it kept nothing.
    int DbIndex(const QDb* db) const
    {
        if (m_lastDb < m_dbs.size() && m_dbs[m_lastDb] == db)
            return int(m_lastDb);
        for (size_t i = 0; i < m_dbs.size(); ++i)
            if (m_dbs[i] == db)
            {
                m_lastDb = i;
                return int(i);
            }
        return -1;
    }

    // `slot` into its place, of the current generation (growing the table starts a new one).
    void Put(const Slot& slot)
    {
        // At most four slots in five in use, which keeps probe runs short.
        if (5 * (m_size + 1) > 4 * m_slots.size())
            Grow();
        for (size_t i = Start(slot.recordField, int(slot.db));; i = (i + 1) & Mask())
        {
            Slot& place = m_slots[i];
            const bool free = place.generation != m_generation;
            if (free || (place.recordField == slot.recordField && place.db == slot.db))
            {
                place = slot;
                place.generation = m_generation;
                m_size += free ? 1 : 0;
                return;
            }
        }
    }

    size_t Mask() const { return m_slots.size() - 1; }  // the size is a power of two

    size_t Start(uint64_t recordField, int db) const
    {
        // Record ids and field ids are small neighbouring numbers: mixed, so that neighbours
        // spread over the whole table (masking keeps only the low bits).
        uint64_t h = recordField ^ (uint64_t(db) << 56);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return size_t(h) & Mask();
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        const uint32_t generation = m_generation;
        m_size = 0;
        m_generation = 1;
        for (const Slot& slot : old)
            if (slot.generation == generation)
                Put(slot);
    }

    std::vector<Slot> m_slots;  // a power of two of them, or none
    size_t m_size = 0;          // slots of the current generation
    uint32_t m_generation = 1;
    std::vector<const QDb*> m_dbs;  // the databases of the current generation's slots
    mutable size_t m_lastDb = 0;    // the index DbIndex found last
};

struct QComputedState
{
    std::vector<int> types;        // the record types whose values are kept
    uint64_t writes = UINT64_MAX;  // the write count the values belong to
    QKeptTable<double> values;
    std::vector<std::pair<int, int>> textFields;  // the type and field of each kept text
    QKeptTable<wxString> texts;
};

// Enough for the computed columns of a long list; beyond it the table starts again, so that it
// never holds more than a few megabytes.
constexpr size_t MAX_KEPT_VALUES = 200000;
// Texts are longer (an ion profile is about 100 characters): fewer of them.
constexpr size_t MAX_KEPT_TEXTS = 10000;

QComputedState& State()
{
    static QComputedState state;
    return state;
}

// The state emptied when a write made its values old; true when they still hold.
bool IsCurrent(QComputedState& state)
{
    const uint64_t writes = QChangeCount::Writes();
    if (state.writes == writes)
        return true;
    state.values.Clear();
    state.texts.Clear();
    state.writes = writes;
    return false;
}

// The kept value of `key` in `kept`, one of the state's tables: true with `value` set when it
// holds. A value that follows the clock asks it again, so that a value worked out from this one
// follows the clock as well.
template <typename Value>
bool FindIn(const QKeptTable<Value>& kept, const QComputedKey& key, Value& value)
{
    if (!IsCurrent(State()))
        return false;
    const auto* found = kept.Find(key);
    if (!found || (found->second != NO_CLOCK && QNow() != found->second))
        return false;
    value = found->value;
    return true;
}

// Keeps `value`, worked out since `before`, in `kept` unless anything was written since, or the
// clock it read turned its second; a table grown to `most` values starts again.
template <typename Value>
void KeepIn(QKeptTable<Value>& kept, size_t most, const QComputedKey& key, const Value& value,
            const QComputedCache::Mark& before)
{
    if (before.writes != QChangeCount::Writes())
        return;
    IsCurrent(State());  // drops what earlier writes left: this value belongs to the present
    const bool clock = QClockReads() != before.clockReads;
    if (clock && QPeekNow() != before.second)
        return;
    if (kept.Size() >= most)
        kept.Clear();
    kept.Put(key, value, clock ? before.second : NO_CLOCK);
}
}  // namespace

void QComputedCache::KeepValuesOf(int typeId)
{
    if (!KeepsValuesOf(typeId))
        State().types.push_back(typeId);
}

bool QComputedCache::KeepsValuesOf(int typeId)
{
    const std::vector<int>& types = State().types;
    return std::find(types.begin(), types.end(), typeId) != types.end();
}

bool QComputedCache::Find(const QDb* db, int key, int fieldId, double& value)
{
    return FindIn(State().values, {db, key, fieldId}, value);
}

QComputedCache::Mark QComputedCache::Before()
{
    return {QChangeCount::Writes(), QClockReads(), QPeekNow()};
}

void QComputedCache::Keep(const QDb* db, int key, int fieldId, double value, const Mark& before)
{
    KeepIn(State().values, MAX_KEPT_VALUES, {db, key, fieldId}, value, before);
}

void QComputedCache::KeepTextOf(int typeId, int fieldId)
{
    if (!KeepsTextOf(typeId, fieldId))
        State().textFields.emplace_back(typeId, fieldId);
}

bool QComputedCache::KeepsTextOf(int typeId, int fieldId)
{
    const std::vector<std::pair<int, int>>& fields = State().textFields;
    return std::find(fields.begin(), fields.end(), std::make_pair(typeId, fieldId)) != fields.end();
}

bool QComputedCache::FindText(const QDb* db, int key, int fieldId, wxString& text)
{
    return FindIn(State().texts, {db, key, fieldId}, text);
}

void QComputedCache::KeepText(const QDb* db, int key, int fieldId, const wxString& text,
                              const Mark& before)
{
    KeepIn(State().texts, MAX_KEPT_TEXTS, {db, key, fieldId}, text, before);
}
