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
#include <utility>
#include <vector>

namespace
{
struct QComputedKey
{
    const QDb* db;
    int key;      // record id
    int fieldId;  // a computed field of it
    bool operator==(const QComputedKey& other) const
    {
        return db == other.db && key == other.key && fieldId == other.fieldId;
    }
};

// A kept value, with the second it holds for when working it out read the clock.
template <typename Value> struct QKept
{
    Value value;
    bool clock;     // it follows the clock
    time_t second;  // then the second it belongs to
};

// Kept values by record and field: an open-addressed table, so that a look-up reads one run of
// a flat array instead of a bucket list and a node per value, and emptied at once by starting a
// new generation instead of writing every slot (a recalculation empties it after each write).
template <typename Value> class QKeptTable
{
public:
    const QKept<Value>* Find(const QComputedKey& key) const
    {
        for (size_t i = Start(key); m_size != 0; i = (i + 1) & Mask())
        {
            const Slot& slot = m_slots[i];
            if (slot.generation != m_generation)
                break;
            if (slot.key == key)
                return &slot.kept;
        }
        return nullptr;
    }

    void Put(const QComputedKey& key, const QKept<Value>& kept)
    {
        // At most four slots in five in use, which keeps probe runs short.
        if (5 * (m_size + 1) > 4 * m_slots.size())
            Grow();
        for (size_t i = Start(key);; i = (i + 1) & Mask())
        {
            Slot& slot = m_slots[i];
            if (slot.generation != m_generation)
            {
                slot = {key, kept, m_generation};
                ++m_size;
                return;
            }
            if (slot.key == key)
            {
                slot.kept = kept;
                return;
            }
        }
    }

    size_t Size() const { return m_size; }

    void Clear()
    {
        m_size = 0;
        if (++m_generation != 0)
            return;
        // The generation count came round: slots of a generation long gone would count again.
        for (Slot& slot : m_slots)
            slot.generation = 0;
        m_generation = 1;
    }

private:
    struct Slot
    {
        QComputedKey key;
        QKept<Value> kept;
        uint32_t generation;  // the table's generation when it was set; 0: never set
    };

    size_t Mask() const { return m_slots.size() - 1; }  // the size is a power of two

    size_t Start(const QComputedKey& k) const
    {
        // Record ids and field ids are small neighbouring numbers: mixed, so that neighbours
        // spread over the whole table (masking keeps only the low bits).
        uint64_t h = (uint64_t(uint32_t(k.key)) << 32 | uint32_t(k.fieldId)) ^
                     uint64_t(reinterpret_cast<uintptr_t>(k.db));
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
                Put(slot.key, slot.kept);
    }

    std::vector<Slot> m_slots;  // a power of two of them, or none
    size_t m_size = 0;          // slots of the current generation
    uint32_t m_generation = 1;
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
    const QKept<Value>* found = kept.Find(key);
    if (!found || (found->clock && QNow() != found->second))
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
    kept.Put(key, {value, clock, before.second});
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
