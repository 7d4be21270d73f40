// The change counters. Records are read and written on the main thread only, so plain counters
// serve.
#include "QChangeCount.h"

#include "QPool.h"

#include <utility>
#include <vector>

namespace
{
uint64_t g_releases = 0;
uint64_t g_writes = 0;
// The types whose writes someone asked for, with their counts: one or two, so a scan serves.
std::vector<std::pair<int, uint64_t>> g_typeWrites;

void CountForType(int typeId)
{
    for (auto& counted : g_typeWrites)
        if (counted.first == typeId)
            ++counted.second;
}
}  // namespace

uint64_t QChangeCount::Releases()
{
    return g_releases;
}

uint64_t QChangeCount::Writes()
{
    return g_writes;
}

void QChangeCount::NoteWrite()
{
    ++g_writes;
}

void QChangeCount::NoteWrite(int typeId)
{
    ++g_writes;
    CountForType(typeId);
}

uint64_t QChangeCount::WritesTo(int typeId)
{
    for (const auto& counted : g_typeWrites)
        if (counted.first == typeId)
            return counted.second;
    g_typeWrites.emplace_back(typeId, 0);
    return 0;
}

void QChangeCount::NoteRelease()
{
    ++g_releases;
    ++g_writes;
}

void QChangeCount::NoteReleaseOf(int typeId)
{
    CountForType(typeId);
}

void QChangeCount::NoteBlockGone(int key)
{
    if (key >= QPool::BLOB_KEY_BASE)
        NoteWrite();
    else
        NoteRelease();
}
