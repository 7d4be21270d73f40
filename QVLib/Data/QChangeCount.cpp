// The change counters. Records are read and written on the main thread only, so plain counters
// serve.
#include "QChangeCount.h"

#include "QPool.h"

namespace
{
uint64_t g_releases = 0;
uint64_t g_writes = 0;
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

void QChangeCount::NoteRelease()
{
    ++g_releases;
    ++g_writes;
}

void QChangeCount::NoteBlockGone(int key)
{
    if (key >= QPool::BLOB_KEY_BASE)
        NoteWrite();
    else
        NoteRelease();
}
