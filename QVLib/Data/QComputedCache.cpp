// The kept values of computed fields: one map for all databases, emptied by the first look after
// any write or a tick of the clock's second.
#include "QComputedCache.h"

#include "QChangeCount.h"
#include "VSeams.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <unordered_map>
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

struct QComputedState
{
    std::vector<int> types;        // the record types whose values are kept
    uint64_t writes = UINT64_MAX;  // the write count the values belong to
    time_t second = 0;             // the clock's second they belong to
    std::unordered_map<QComputedKey, double, QComputedKeyHash> values;
};

// Enough for the computed columns of a long list; beyond it the map starts again, so that it
// never holds more than a few megabytes.
constexpr size_t MAX_KEPT_VALUES = 200000;

QComputedState& State()
{
    static QComputedState state;
    return state;
}

// The state emptied when a write or the clock made its values old; true when they still hold.
bool IsCurrent(QComputedState& state)
{
    const uint64_t writes = QChangeCount::Writes();
    const time_t second = QNow();
    if (state.writes == writes && state.second == second)
        return true;
    state.values.clear();
    state.writes = writes;
    state.second = second;
    return false;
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
    QComputedState& state = State();
    if (!IsCurrent(state))
        return false;
    auto kept = state.values.find({db, key, fieldId});
    if (kept == state.values.end())
        return false;
    value = kept->second;
    return true;
}

void QComputedCache::Keep(const QDb* db, int key, int fieldId, double value, uint64_t writesBefore)
{
    QComputedState& state = State();
    if (writesBefore != QChangeCount::Writes() || !IsCurrent(state))
        return;
    if (state.values.size() >= MAX_KEPT_VALUES)
        state.values.clear();
    state.values[{db, key, fieldId}] = value;
}
