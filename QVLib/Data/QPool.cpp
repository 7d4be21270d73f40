// The keyed heap of raw memory blocks behind every in-memory database.
#include "QPool.h"

#include "QChangeCount.h"
#include "VGlobals.h"

#include <cstdlib>
#include <cstring>

#if defined(QV_ADDRESS_SANITIZER)
// A record's fields follow each other in its block with no alignment (QSchema), so the pointer to
// a text or a blob often starts at a byte that is no multiple of 8. The leak checker looks for
// pointers only at such multiples unless told otherwise, and would take the texts of live records
// for leaks.
extern "C" const char* __lsan_default_options()
{
    return "use_unaligned=1";
}
#endif

QPool::~QPool()
{
    QChangeCount::NoteRelease();
    if (m_blockCount == 0)
        return;
    DLog(wxT("~QPool: Some items not freed yet - possible leaks: %d items"), m_blockCount);
    FreeAllBlocks();
}

void QPool::Put(int key, void* block)
{
    QV_ASSERT(key >= 0 && !GetMem(key), wxT("QPool"));
    if (key < 0 || !block)
        return;
    const size_t page = size_t(key >> PAGE_BITS);
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    if (!m_pages[page])
        m_pages[page].reset(new Page);
    void*& slot = m_pages[page]->blocks[key & (PAGE_KEYS - 1)];
    if (!slot)
    {
        ++m_pages[page]->used;
        ++m_blockCount;
    }
    slot = block;
}

void* QPool::Take(int key)
{
    void* block = GetMem(key);
    if (!block)
        return nullptr;
    std::unique_ptr<Page>& page = m_pages[size_t(key >> PAGE_BITS)];
    page->blocks[key & (PAGE_KEYS - 1)] = nullptr;
    --m_blockCount;
    // The pages where keys are being issued stay, so that a record made and freed again and
    // again (a working copy) does not make and drop a page each time.
    const int pageIndex = key >> PAGE_BITS;
    const bool issuing =
        pageIndex == m_lastRecordKey >> PAGE_BITS || pageIndex == (m_nextBlobKey - 1) >> PAGE_BITS;
    if (--page->used == 0 && !issuing)
        page.reset();
    return block;
}

void QPool::ForEachBlock(const std::function<void(int key, void* block)>& visit) const
{
    for (size_t page = 0; page < m_pages.size(); ++page)
        for (int i = 0; m_pages[page] && i < PAGE_KEYS; ++i)
            if (m_pages[page]->blocks[i])
                visit(int(page << PAGE_BITS) + i, m_pages[page]->blocks[i]);
}

void QPool::FreeAllBlocks()
{
    ForEachBlock([](int, void* block) { SysFree(block); });
    m_pages.clear();
    m_blockCount = 0;
}

int QPool::Alloc(int size, int kind)
{
    int key = kind == BLOB_KIND ? GetFirstBlobId() : GetEmptyId();
    Put(key, SysAlloc(size));
    return key;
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
    void* block = Take(key);
    if (!block)
        return false;
    SysFree(block);
    QChangeCount::NoteBlockGone(key);
    return true;
}

void* QPool::Unlink(int key)
{
    void* block = Take(key);
    if (block)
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
    return GetMem(key) != nullptr;
}

void QPool::Move(int from, int to)
{
    QV_ASSERT(IsValidKey(from) && to >= 0, wxT("QPool"));
    if (!IsValidKey(from) || from == to || to < 0)
        return;
    if (IsValidKey(to))
        Move(to, GetEmptyId());
    Put(to, Take(from));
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
    ForEachBlock(
        [&](int key, void*)
        {
            if (key < BLOB_KEY_BASE && key > largest)
                largest = key;
        });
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
