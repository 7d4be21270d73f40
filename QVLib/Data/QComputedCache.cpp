// The kept values of computed fields: one map for all databases, emptied by the first look after
// any write; a value that followed the clock holds within its second only.
#include "QComputedCache.h"

#include "QChangeCount.h"
#include "VClockReads.h"
#include "VSeams.h"

#include <wx/string.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <unordered_map>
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

struct QComputedKeyHash
{
    size_t operator()(const QComputedKey& k) const
    {
        const size_t record = (size_t(uint32_t(k.key)) << 32) | uint32_t(k.fieldId);
        return std::hash<size_t>()(record) ^ std::hash<const void*>()(k.db);
    }
};

// A kept value, with the second it holds for when working it out read the clock.
template <typename Value> struct QKept
{
    Value value;
    bool clock;     // it follows the clock
    time_t second;  // then the second it belongs to
};

struct QComputedState
{
    std::vector<int> types;        // the record types whose values are kept
    uint64_t writes = UINT64_MAX;  // the write count the values belong to
    std::unordered_map<QComputedKey, QKept<double>, QComputedKeyHash> values;
    std::vector<std::pair<int, int>> textFields;  // the type and field of each kept text
    std::unordered_map<QComputedKey, QKept<wxString>, QComputedKeyHash> texts;
};

// Enough for the computed columns of a long list; beyond it the map starts again, so that it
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
    // An empty map is not cleared again: clearing writes its whole bucket array, as large as the
    // map ever grew, and a recalculation looks here after each of its writes.
    if (!state.values.empty())
        state.values.clear();
    if (!state.texts.empty())
        state.texts.clear();
    state.writes = writes;
    return false;
}

// The kept value of `key` in `kept`, one of the state's maps: true with `value` set when it holds.
// A value that follows the clock asks it again, so that a value worked out from this one follows
// the clock as well.
template <typename Map, typename Value>
bool FindIn(const Map& kept, const QComputedKey& key, Value& value)
{
    if (!IsCurrent(State()))
        return false;
    auto found = kept.find(key);
    if (found == kept.end() || (found->second.clock && QNow() != found->second.second))
        return false;
    value = found->second.value;
    return true;
}

// Keeps `value`, worked out since `before`, in `kept` unless anything was written since, or the
// clock it read turned its second; a map grown to `most` values starts again.
template <typename Map, typename Value>
void KeepIn(Map& kept, size_t most, const QComputedKey& key, const Value& value,
            const QComputedCache::Mark& before)
{
    if (before.writes != QChangeCount::Writes() || !IsCurrent(State()))
        return;
    const bool clock = QClockReads() != before.clockReads;
    if (clock && QPeekNow() != before.second)
        return;
    if (kept.size() >= most)
        kept.clear();
    kept[key] = {value, clock, before.second};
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
