// The keyed heap of raw memory blocks behind every in-memory database.
#include "QPool.h"

#include "QChangeCount.h"
#include "VGlobals.h"

#include <cstdlib>
#include <cstring>

QPool::~QPool()
{
    QChangeCount::NoteRelease();
    if (m_blocks.empty())
        return;
    DLog(wxT("~QPool: Some items not freed yet - possible leaks: %d items"), int(m_blocks.size()));
    for (auto& entry : m_blocks)
        SysFree(entry.second);
    m_blocks.clear();
}

int QPool::Alloc(int size, int kind)
{
    int key = kind == BLOB_KIND ? GetFirstBlobId() : GetEmptyId();
    m_blocks[key] = SysAlloc(size);
    return key;
}

void* QPool::GetMem(int key) const
{
    auto it = m_blocks.find(key);
    return it == m_blocks.end() ? nullptr : it->second;
}

void QPool::SetMem(int key, const char* bytes, int length)
{
    void* block = GetMem(key);
    if (!block)
        return;
    QChangeCount::NoteWrite();
    memcpy(block, bytes, size_t(length));
    ReleaseMem(key);
}

bool QPool::Free(int key)
{
    auto it = m_blocks.find(key);
    if (it == m_blocks.end())
        return false;
    SysFree(it->second);
    m_blocks.erase(it);
    QChangeCount::NoteBlockGone(key);
    return true;
}

void* QPool::Unlink(int key)
{
    auto it = m_blocks.find(key);
    if (it == m_blocks.end())
        return nullptr;
    void* block = it->second;
    m_blocks.erase(it);
    QChangeCount::NoteBlockGone(key);
    return block;
}

bool QPool::RaiseRecordKey(int key)
{
    // A lower key would reissue keys of freed records; one near the blob keys would run into them.
    if (key <= m_lastRecordKey || key >= BLOB_KEY_BASE / 2)
        return false;
    m_lastRecordKey = key;
    return true;
}

bool QPool::IsValidKey(int key) const
{
    return m_blocks.count(key) != 0;
}

void QPool::Move(int from, int to)
{
    auto it = m_blocks.find(from);
    QV_ASSERT(it != m_blocks.end(), wxT("QPool"));
    if (it == m_blocks.end() || from == to)
        return;
    void* block = it->second;
    if (IsValidKey(to))
        Move(to, GetEmptyId());
    m_blocks.erase(from);
    m_blocks[to] = block;
    QChangeCount::NoteBlockGone(from);
    m_holes.push_back(from);
}

int QPool::GetFirstBlobId()
{
    if (!m_freeBlobKeys.empty())
    {
        int key = m_freeBlobKeys.back();
        m_freeBlobKeys.pop_back();
        if (!IsValidKey(key))
            return key;
    }
    while (IsValidKey(m_nextBlobKey))
        ++m_nextBlobKey;
    return m_nextBlobKey++;
}

int QPool::GetEmptyId()
{
    ++m_lastRecordKey;
    while (IsValidKey(m_lastRecordKey))
        ++m_lastRecordKey;
    return m_lastRecordKey;
}

int QPool::GetLargestId() const
{
    int largest = RECORD_KEY_BASE;
    for (const auto& entry : m_blocks)
        if (entry.first < BLOB_KEY_BASE && entry.first > largest)
            largest = entry.first;
    return largest;
}

void* QPool::SysAlloc(int size)
{
    return malloc(size_t(size));
}

void QPool::SysFree(void* block)
{
    free(block);
}

void QPool::GarbageCollect()
{
    if (!m_collecting)
        return;
    int span = m_lastRecordKey - m_recordKeyBase;
    if (span < 300)
        return;
    int start = m_recordKeyBase + rand() % span;
    for (int key = start; key < start + 10; ++key)
        if (!IsValidKey(key))
            m_holes.push_back(key);
}

void QPool::Repack(const int* keys, int count)
{
    m_collecting = false;
    m_holes.clear();
    m_lastRecordKey = m_recordKeyBase;
    for (int i = 0; i < count; ++i)
    {
        while (IsValidKey(m_lastRecordKey))
            ++m_lastRecordKey;
        Move(keys[i], m_lastRecordKey);
        ++m_lastRecordKey;
    }
    m_collecting = true;
    m_holes.clear();
}
