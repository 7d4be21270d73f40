// Tests of the keyed block heap: key issuing, freeing, re-keying, maintenance and the leak report.
#include "QPool.h"
#include "VGlobals.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

TEST(QPoolTest, FirstKeysAndNoReuse)
{
    QPool pool;
    EXPECT_EQ(pool.Alloc(16, 7403), 101);
    EXPECT_EQ(pool.Alloc(8, QPool::BLOB_KIND), 10000000);
    EXPECT_EQ(pool.Alloc(16, 7403), 102);
    EXPECT_TRUE(pool.Free(101));
    EXPECT_FALSE(pool.Free(101));  // second free of the same key
    EXPECT_FALSE(pool.Free(555));  // never issued
    EXPECT_FALSE(pool.IsValidKey(101));
    EXPECT_EQ(pool.GetMem(101), nullptr);
    EXPECT_EQ(pool.Alloc(16, 7403), 103);  // 101 is not issued again
    EXPECT_EQ(pool.Alloc(4, QPool::BLOB_KIND), 10000001);
    EXPECT_TRUE(pool.Free(102));
    EXPECT_TRUE(pool.Free(103));
    EXPECT_TRUE(pool.Free(10000000));
    EXPECT_TRUE(pool.Free(10000001));
}

// Keys are held in pages of consecutive keys, made and dropped as blocks come and go: blocks on
// either side of a page's edge, a page emptied and one used again, keys far beyond any page and
// below zero.
TEST(QPoolTest, BlocksAcrossManyPagesKeepTheirKeys)
{
    QPool pool;
    std::vector<int> keys;
    for (int i = 0; i < 5000; ++i)  // keys 101..5100: several pages
    {
        keys.push_back(pool.Alloc(sizeof(int), 1));
        *static_cast<int*>(pool.GetMem(keys.back())) = keys.back();
    }
    EXPECT_EQ(keys.back(), 5100);
    // Every key from 1000 to 3999 freed: whole pages go, and the edges of the pages around them.
    for (int key = 1000; key < 4000; ++key)
        EXPECT_TRUE(pool.Free(key)) << key;
    EXPECT_EQ(pool.GetBlockCount(), 2000);
    struct Case
    {
        int key;
        bool held;
    };
    const Case cases[] = {{101, true},      {999, true},      {1000, false},    {1023, false},
                          {1024, false},    {2048, false},    {3999, false},    {4000, true},
                          {4095, true},     {4096, true},     {5100, true},     {5101, false},
                          {1 << 20, false}, {INT_MAX, false}, {-1, false},      {0, false},
                          {INT_MIN, false}, {100, false},     {10000000, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(pool.IsValidKey(c.key), c.held);
        const int* block = static_cast<const int*>(pool.GetMem(c.key));
        ASSERT_EQ(block != nullptr, c.held);
        if (block)
        {
            EXPECT_EQ(*block, c.key);  // its own block, not a neighbour's
        }
    }
    EXPECT_EQ(pool.GetLargestId(), 5100);
    EXPECT_EQ(pool.Alloc(4, 1), 5101);  // freed keys are not issued again
    for (int key : keys)
        pool.Free(key);
    pool.Free(5101);
    EXPECT_EQ(pool.GetBlockCount(), 0);
    EXPECT_EQ(pool.GetLargestId(), 100);
}

TEST(QPoolTest, SetMemCopiesIntoTheBlock)
{
    QPool pool;
    int key = pool.Alloc(6, 1);
    pool.SetMem(key, "lager", 6);
    EXPECT_STREQ(static_cast<const char*>(pool.GetMem(key)), "lager");
    pool.SetMem(999, "nothing", 8);  // no block: nothing happens
    EXPECT_EQ(pool.GetMem(999), nullptr);
    pool.Free(key);
}

TEST(QPoolTest, MoveOntoAnOccupiedKey)
{
    QPool pool;
    int a = pool.Alloc(4, 1), b = pool.Alloc(4, 1);  // 101, 102
    memcpy(pool.GetMem(a), "aaa", 4);
    memcpy(pool.GetMem(b), "bbb", 4);
    pool.Move(a, b);
    EXPECT_FALSE(pool.IsValidKey(a));
    EXPECT_STREQ(static_cast<const char*>(pool.GetMem(b)), "aaa");
    // b's old block went to a freshly issued key.
    EXPECT_STREQ(static_cast<const char*>(pool.GetMem(103)), "bbb");
    EXPECT_EQ(pool.GetBlockCount(), 2);

    pool.Move(500, 600);  // no block under 500: nothing moves
    EXPECT_FALSE(pool.IsValidKey(600));
    pool.Free(b);
    pool.Free(103);
}

TEST(QPoolTest, LargestIdIgnoresBlobs)
{
    QPool pool;
    int blob = pool.Alloc(4, QPool::BLOB_KIND);
    EXPECT_EQ(pool.GetLargestId(), 100);
    int r1 = pool.Alloc(4, 1), r2 = pool.Alloc(4, 1);
    EXPECT_EQ(pool.GetLargestId(), r2);
    pool.Free(r2);
    EXPECT_EQ(pool.GetLargestId(), r1);
    pool.Free(r1);
    pool.Free(blob);
}

TEST(QPoolTest, RepackRenumbersFromTheBase)
{
    QPool pool;
    int keys[4];
    for (int& k : keys)
        k = pool.Alloc(sizeof(int), 1);  // 101..104
    for (int i = 0; i < 4; ++i)
        *static_cast<int*>(pool.GetMem(keys[i])) = i;
    pool.Free(101);
    int order[] = {104, 102, 103};
    pool.Repack(order, 3);
    // The listed blocks take the lowest free keys from 100 upward, in list order.
    EXPECT_EQ(*static_cast<int*>(pool.GetMem(100)), 3);
    EXPECT_EQ(*static_cast<int*>(pool.GetMem(101)), 1);
    EXPECT_EQ(*static_cast<int*>(pool.GetMem(102)), 2);
    EXPECT_EQ(pool.GetBlockCount(), 3);
    for (int k : {100, 101, 102})
        pool.Free(k);
}

namespace
{
// Shows the holes list, which only maintenance fills.
class QPoolHoles : public QPool
{
public:
    size_t HoleCount() const { return m_holes.size(); }
};
}  // namespace

TEST(QPoolTest, GarbageCollectSamplesOnlyAWideSpan)
{
    QPoolHoles pool;
    std::vector<int> keys;
    for (int i = 0; i < 299; ++i)
        keys.push_back(pool.Alloc(1, 1));
    for (int i = 0; i < 299; i += 2)
        pool.Free(keys[i]);
    pool.GarbageCollect();  // 299 keys above the base: too few to sample
    EXPECT_EQ(pool.HoleCount(), 0u);

    keys.push_back(pool.Alloc(1, 1));  // key 400: the span reaches 300
    pool.GarbageCollect();
    // Ten consecutive keys from a random start: every other key below 400 is free, and keys above
    // the last one issued have no block either, so at least five are noted.
    EXPECT_GE(pool.HoleCount(), 5u);
    EXPECT_EQ(pool.GetBlockCount(), 150);  // live blocks untouched
    EXPECT_EQ(pool.Alloc(1, 1), 401);      // holes are never issued
    for (int k : keys)
        pool.Free(k);
    pool.Free(401);
}

TEST(QPoolTest, DestructorReportsAndFreesLeftBlocks)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("log.txt"));
    DSetLogFile(path);
    {
        QPool empty;
    }
    {
        QPool pool;
        pool.Alloc(10, 1);
        pool.Alloc(20, 1);
        pool.Alloc(30, QPool::BLOB_KIND);
    }  // AddressSanitizer's leak check fails the run if the blocks were not freed
    DSetLogFile(wxEmptyString);
    wxString text;
    wxFFile(path, wxT("rb")).ReadAll(&text);
    EXPECT_EQ(text, wxT("~QPool: Some items not freed yet - possible leaks: 3 items\n"));
}
