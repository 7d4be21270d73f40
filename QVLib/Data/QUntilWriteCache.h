// Values read from the records of a store and kept until the next write to any record: lookups
// that a list repeats for every cell (an option's value, a field's unit text) read the store once.
#pragma once

#include "QChangeCount.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

template <typename Value> class QUntilWriteCache
{
public:
    // The value kept for `key` read from `owner` since the last write (QChangeCount::Writes());
    // null when there is none. The pointer holds until the next Keep or the next write. Main
    // thread only, as every record.
    const Value* Find(const void* owner, uint64_t key)
    {
        if (!IsCurrent(owner))
            return nullptr;
        auto kept = m_values.find(key);
        return kept == m_values.end() ? nullptr : &kept->second;
    }
    // Keeps `value` for `key` of `owner`; the caller read it after its Find, with no write since.
    const Value& Keep(const void* owner, uint64_t key, Value value)
    {
        IsCurrent(owner);
        return m_values[key] = std::move(value);
    }

private:
    // Empties the kept values when they came from another owner or before a write.
    bool IsCurrent(const void* owner)
    {
        if (m_owner == owner && m_writes == QChangeCount::Writes())
            return true;
        m_values.clear();
        m_owner = owner;
        m_writes = QChangeCount::Writes();
        return false;
    }

    const void* m_owner = nullptr;   // the store the values were read from
    uint64_t m_writes = UINT64_MAX;  // the write count they belong to
    std::unordered_map<uint64_t, Value> m_values;
};
