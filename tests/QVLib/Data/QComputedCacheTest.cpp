// Tests of the kept values of computed fields as a table: many values each found under its own
// record, field and database, none after a write, and a table grown to its limit starting again.
#include "QChangeCount.h"
#include "QComputedCache.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class QComputedCacheTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    // Databases only by address: the kept values never look inside.
    char places[3] = {};
    const QDb* first = reinterpret_cast<const QDb*>(&places[0]);
    const QDb* second = reinterpret_cast<const QDb*>(&places[1]);
    const QDb* third = reinterpret_cast<const QDb*>(&places[2]);

    // A value told apart by all three parts of its key.
    static double ValueOf(int key, int fieldId, bool inSecond)
    {
        return key * 1000.0 + fieldId + (inSecond ? 0.5 : 0);
    }

    // Keeps a value for every key from 101 for `records` keys and fields 1..`fields` in both
    // databases; false at the first that a look-up does not give back.
    ::testing::AssertionResult KeepAndFind(int records, int fields)
    {
        const QComputedCache::Mark before = QComputedCache::Before();
        for (int key = 101; key < 101 + records; ++key)
            for (int field = 1; field <= fields; ++field)
                for (const QDb* db : {first, second})
                    QComputedCache::Keep(db, key, field, ValueOf(key, field, db == second), before);
        for (int key = 101; key < 101 + records; ++key)
            for (int field = 1; field <= fields; ++field)
                for (const QDb* db : {first, second})
                {
                    double value = -1;
                    if (!QComputedCache::Find(db, key, field, value) ||
                        value != ValueOf(key, field, db == second))
                        return ::testing::AssertionFailure()
                               << "key " << key << " field " << field << " gave " << value;
                }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(QComputedCacheTest, ManyValuesAreEachFoundUnderTheirOwnKey)
{
    QChangeCount::NoteWrite();  // nothing kept by an earlier test counts
    // 2 x 500 x 30 values: the table grows many times over while being filled.
    EXPECT_TRUE(KeepAndFind(500, 30));
    double value = -1;
    EXPECT_FALSE(QComputedCache::Find(first, 601, 1, value));   // a record never kept
    EXPECT_FALSE(QComputedCache::Find(first, 101, 31, value));  // a field never kept
    EXPECT_FALSE(QComputedCache::Find(third, 101, 1, value));   // another database
    EXPECT_EQ(value, -1);
}

TEST_F(QComputedCacheTest, AWriteDropsEveryValueAndLaterValuesAreKeptAgain)
{
    QChangeCount::NoteWrite();
    ASSERT_TRUE(KeepAndFind(200, 10));
    QChangeCount::NoteWrite();
    double value = -1;
    for (int key = 101; key < 301; ++key)
        ASSERT_FALSE(QComputedCache::Find(first, key, 1, value)) << key;
    // A value kept after the write is found, its old neighbours still are not.
    QComputedCache::Keep(first, 150, 5, 42.0, QComputedCache::Before());
    EXPECT_TRUE(QComputedCache::Find(first, 150, 5, value));
    EXPECT_EQ(value, 42.0);
    EXPECT_FALSE(QComputedCache::Find(first, 150, 4, value));
    EXPECT_FALSE(QComputedCache::Find(second, 150, 5, value));
    // A value worked out across a write is not kept.
    const QComputedCache::Mark before = QComputedCache::Before();
    QChangeCount::NoteWrite();
    QComputedCache::Keep(first, 150, 6, 7.0, before);
    EXPECT_FALSE(QComputedCache::Find(first, 150, 6, value));
}

TEST_F(QComputedCacheTest, ATableAtItsLimitStartsAgain)
{
    QChangeCount::NoteWrite();
    // 2 x 1000 x 100 values fill the table to its limit of 200,000; one more starts it again.
    const QComputedCache::Mark before = QComputedCache::Before();
    for (int key = 101; key < 1101; ++key)
        for (int field = 1; field <= 100; ++field)
            for (const QDb* db : {first, second})
                QComputedCache::Keep(db, key, field, ValueOf(key, field, db == second), before);
    double value = -1;
    EXPECT_TRUE(QComputedCache::Find(first, 101, 1, value));
    EXPECT_TRUE(QComputedCache::Find(second, 1100, 100, value));
    QComputedCache::Keep(third, 101, 1, 3.0, before);
    EXPECT_FALSE(QComputedCache::Find(first, 101, 1, value));  // gone with the others
    EXPECT_FALSE(QComputedCache::Find(second, 1100, 100, value));
    EXPECT_TRUE(QComputedCache::Find(third, 101, 1, value));
    EXPECT_EQ(value, 3.0);
    EXPECT_TRUE(KeepAndFind(100, 10));  // and it keeps again
}

// The values of one database are never given for another's, also when the other keeps its
// first value after a write emptied the table.
TEST_F(QComputedCacheTest, AfterAWriteADatabaseIsNotAnsweredWithAnothersValues)
{
    QChangeCount::NoteWrite();
    QComputedCache::Keep(first, 101, 1, 1.0, QComputedCache::Before());
    QChangeCount::NoteWrite();
    QComputedCache::Keep(second, 101, 1, 2.0, QComputedCache::Before());
    double value = -1;
    EXPECT_FALSE(QComputedCache::Find(first, 101, 1, value));
    EXPECT_FALSE(QComputedCache::Find(third, 101, 1, value));
    ASSERT_TRUE(QComputedCache::Find(second, 101, 1, value));
    EXPECT_EQ(value, 2.0);
    QComputedCache::Keep(first, 101, 1, 3.0, QComputedCache::Before());
    ASSERT_TRUE(QComputedCache::Find(first, 101, 1, value));
    EXPECT_EQ(value, 3.0);
    ASSERT_TRUE(QComputedCache::Find(second, 101, 1, value));
    EXPECT_EQ(value, 2.0);
}
}  // namespace
