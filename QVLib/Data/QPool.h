// A keyed heap of raw memory blocks. Every record of an in-memory database lives in one block of
// its database's pool, and the block's key is the record's id everywhere in the program; blob
// values live in blocks of the same pool under keys of a second range (from 10,000,000).
#pragma once

#include "QObject.h"

#include <functional>
#include <memory>
#include <vector>

class QPool : public QObject
{
public:
    static constexpr int RECORD_KEY_BASE = 100;
    static constexpr int BLOB_KEY_BASE = 10000000;
    static constexpr int BLOB_KIND = 5;

    QPool() = default;
    // Frees every block nobody freed, after logging how many there were.
    ~QPool() override;

    // Allocates `size` uninitialised bytes under a new key: a blob key for kind 5, a record key
    // otherwise. Keys are never reissued in the pool's life.
    int Alloc(int size, int kind);
    void* GetMem(int key) const  // null when the key has no block
    {
        void* const* slot = Slot(key);
        return slot ? *slot : nullptr;
    }
    void SetMem(int key, const char* bytes, int length);  // length must fit the block
    void ReleaseMem(int key) {}                           // pairs with GetMem; nothing to release
    using QObject::Free;  // the object's own, which a pool does not use
    bool Free(int key);   // false when the key has no block
    // Takes the block out of the pool without freeing it: the caller frees it with SysFree.
    // Null when the key has no block.
    void* Unlink(int key);
    // Moves the record key counter up to `key` when that lies above the keys issued so far and
    // well below the blob keys; false (nothing changed) otherwise.
    bool RaiseRecordKey(int key);
    bool IsValidKey(int key) const;
    // Re-keys a block; a block already under `to` first moves to a fresh record key. The block's
    // contents (its "_ID_" field) are the caller's to update.
    void Move(int from, int to);
    int GetFirstBlobId();
    int GetEmptyId();
    int GetLargestId() const;  // largest record key, 100 when there is none
    int GetBlockCount() const { return m_blockCount; }

    static void* SysAlloc(int size);
    static void SysFree(void* block);
    static bool CheckMem(void* block, int size) { return true; }

    // Maintenance: gap sampling into the holes list, and renumbering of the listed keys from the
    // key base upward. Nothing in the program calls them in normal operation.
    void GarbageCollect();
    void Repack(const int* keys, int count);

protected:
    // Calls `visit` with every block and its key, in key order; `visit` must not add or free
    // blocks.
    void ForEachBlock(const std::function<void(int key, void* block)>& visit) const;
    void FreeAllBlocks();  // every block back to the heap, no key reissued

    int m_lastRecordKey = RECORD_KEY_BASE;  // the record key issued last
    int m_recordKeyBase = RECORD_KEY_BASE;
    std::vector<int> m_holes;  // keys given up or found free; never reissued
    int m_nextBlobKey = BLOB_KEY_BASE;
    std::vector<int> m_freeBlobKeys;  // consulted before the counter, last entry first
    int m_blobKeyBase = BLOB_KEY_BASE;
    bool m_collecting = true;

private:
    // Blocks by key: pages of consecutive keys, made when a key of theirs first gets a block and
    // dropped with their last block, so that finding a block is two array reads with no search,
    // a new block costs no node of a map, and memory follows the keys in use rather than every
    // key ever issued (keys are issued upward and never again).
    static constexpr int PAGE_BITS = 10;
    static constexpr int PAGE_KEYS = 1 << PAGE_BITS;
    struct Page
    {
        void* blocks[PAGE_KEYS] = {};  // by key within the page; null where none
        int used = 0;                  // blocks in the page
    };
    // The key's place, null when its page does not exist (a negative key has none).
    void* const* Slot(int key) const
    {
        const size_t page = size_t(unsigned(key) >> PAGE_BITS);
        if (key < 0 || page >= m_pages.size() || !m_pages[page])
            return nullptr;
        return &m_pages[page]->blocks[key & (PAGE_KEYS - 1)];
    }
    void Put(int key, void* block);  // `key` must have no block; a negative key is refused
    void* Take(int key);             // the key's block, taken out; null when none

    std::vector<std::unique_ptr<Page>> m_pages;  // by key / PAGE_KEYS; null where none
    int m_blockCount = 0;
};
