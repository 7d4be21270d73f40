// Tests of tables and filters: item lists, growth, insertion, removal with and without freeing,
// sorting, filtering chains, finding, best match and the search for a parent table.
#include "QFilter.h"
#include "QVTestSupport.h"
#include "RecordTestTypes.h"

#include <gtest/gtest.h>

#include <vector>

class QTableTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    RecordTestDb t;
    QData table{&t.db, t.db.NewTable(7000, STEP_TYPE, wxT("Steps"), /*ownData=*/true, 16)};

    ~QTableTest() override
    {
        table.Free();
        EXPECT_EQ(t.db.GetBlockCount(), 0) << "a record outlived its table";
    }

    int NewStep(const wchar_t* name, double temp = 152)
    {
        QData step(t.db, *t.step);
        step.SetString(STEP_NAME, name);
        step.SetDouble(STEP_TEMP, temp);
        return step.GetId();
    }

    std::vector<int> Items(QData& of)
    {
        std::vector<int> items;
        for (int i = 0; i < of.TGetSize(); ++i)
            items.push_back(of.TGetItem(i));
        return items;
    }
};

TEST_F(QTableTest, GrowsInStepsAndReadsOnlyWithinItsSize)
{
    for (int i = 0; i < 16; ++i)
        table.TAdd(NewStep(wxT("s")));
    EXPECT_EQ(table.GetBlobSize(3536), 16 * 4);
    table.TAdd(NewStep(wxT("s")));
    EXPECT_EQ(table.GetBlobSize(3536), 32 * 4);  // the 17th item grows it by 16 more
    EXPECT_EQ(table.TGetSize(), 17);
    EXPECT_EQ(table.TGetItem(-1), 0);
    EXPECT_EQ(table.TGetItem(17), 0);
    EXPECT_NE(table.TGetItem(16), 0);
}

// A long list grows by half itself once past twice its step: 20,000 items with a step of 2 grow
// it about twenty times (2, 4, 6, 9, 13, ... each half again) rather than 10,000 times, every item
// in its place and the list never more than half again as long as its items.
TEST_F(QTableTest, ALongListGrowsByHalfItself)
{
    QData grown(&t.db, t.db.NewTable(7001, STEP_TYPE, wxT("Grown"), /*ownData=*/false, 2));
    const int step = NewStep(wxT("s"));
    const int count = 20000;
    int growths = 0, capacity = 0;
    for (int i = 0; i < count; ++i)
    {
        ASSERT_EQ(grown.BaseTAdd(step + i), i);
        growths += grown.GetBlobSize(F_TDATA) / 4 != capacity;
        capacity = grown.GetBlobSize(F_TDATA) / 4;
    }
    EXPECT_LE(growths, 30);
    EXPECT_LE(capacity, count + count / 2);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(grown.TGetItem(i), step + i) << i;
    grown.Free();
    QData(&t.db, step).Free();
}

TEST_F(QTableTest, InsertAtClampsAndAppends)
{
    int a = NewStep(wxT("a")), b = NewStep(wxT("b")), c = NewStep(wxT("c"));
    const struct
    {
        int index;
        std::vector<int> expected;  // positions of a, b, c and x (3)
    } cases[] = {{0, {3, 0, 1, 2}}, {7, {0, 1, 2, 3}}, {-3, {3, 0, 1, 2}}, {1, {0, 3, 1, 2}}};
    for (const auto& c2 : cases)
    {
        SCOPED_TRACE(c2.index);
        QData list(&t.db, t.db.NewTable(7001, STEP_TYPE, wxT("List"), false, 16));
        for (int id : {a, b, c})
            list.BaseTAdd(id);
        int x = 4242;
        list.TInsertAt(c2.index, x);
        int ids[] = {a, b, c, x};
        std::vector<int> expected;
        for (int k : c2.expected)
            expected.push_back(ids[k]);
        EXPECT_EQ(Items(list), expected);
        list.Free();
    }
    QData empty(&t.db, t.db.NewTable(7001, STEP_TYPE, wxT("Empty"), false, 16));
    empty.TInsertAt(5, a);
    EXPECT_EQ(Items(empty), std::vector<int>{a});
    empty.Free();
    for (int id : {a, b, c})
        table.TAdd(id);
}

TEST_F(QTableTest, DeleteFreesOwnedItemsAndUnlinkKeepsThem)
{
    int a = NewStep(wxT("a")), b = NewStep(wxT("b")), c = NewStep(wxT("c"));
    for (int id : {a, b, c})
        table.TAdd(id);
    table.SetInt(3542, 0);
    clock.Set(1760000000);
    wxDateTime before, after;
    table.GetDate(3504, before);

    EXPECT_FALSE(table.TDeleteItem(5));
    EXPECT_FALSE(table.TDeleteItem(-1));
    EXPECT_FALSE(table.TUnlinkItem(3));
    EXPECT_FALSE(table.TDeleteId(4242));
    EXPECT_FALSE(table.TUnlinkId(4242));
    table.GetDate(3504, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Items(table), (std::vector<int>{a, b, c}));
    EXPECT_FALSE(table.TIsDirty());

    EXPECT_TRUE(table.TDeleteItem(1));
    EXPECT_FALSE(t.db.IsValidKey(b));
    EXPECT_EQ(Items(table), (std::vector<int>{a, c}));
    EXPECT_TRUE(table.TIsDirty());
    table.GetDate(3504, after);
    EXPECT_EQ(after.GetTicks(), 1760000000);

    EXPECT_TRUE(table.TUnlinkId(a));
    EXPECT_TRUE(t.db.IsValidKey(a));
    EXPECT_EQ(table.TIdToIndex(c), 0);
    EXPECT_EQ(table.TIdToIndex(a), -1);
    table.TAdd(a);

    table.TEmpty(/*unlink=*/true);
    EXPECT_TRUE(t.db.IsValidKey(a) && t.db.IsValidKey(c));
    table.TAdd(a);
    table.TAdd(c);
    table.TEmpty(/*unlink=*/false);
    EXPECT_FALSE(t.db.IsValidKey(a) || t.db.IsValidKey(c));
    EXPECT_EQ(table.TGetSize(), 0);
}

TEST_F(QTableTest, ATableHoldingItselfIsNotFreedTwice)
{
    table.TAdd(table.GetId());
    EXPECT_TRUE(table.TDeleteItem(0));
    EXPECT_TRUE(table.IsValid());
    EXPECT_TRUE(t.db.IsValidKey(table.GetId()));
}

TEST_F(QTableTest, SortsByKeysWithTablesFirstAscending)
{
    int warm = NewStep(wxT("Mash"), 154), cool = NewStep(wxT("Acid"), 100),
        hot = NewStep(wxT("Boil"), 212), same = NewStep(wxT("Beta"), 154);
    int folder = t.db.NewTable(7002, STEP_TYPE, wxT("Folder"), true, 16);
    for (int id : {warm, folder, cool, hot, same})
        table.TAdd(id);
    table.SetInt(3542, 0);

    wxArrayInt byTemp;
    byTemp.Add(STEP_TEMP);
    byTemp.Add(STEP_NAME);
    table.TSort(byTemp);
    EXPECT_EQ(Items(table), (std::vector<int>{folder, cool, same, warm, hot}));
    wxArrayInt descending;
    descending.Add(-STEP_TEMP);
    descending.Add(-STEP_NAME);
    table.TSort(descending);
    EXPECT_EQ(Items(table), (std::vector<int>{hot, warm, same, cool, folder}));
    EXPECT_FALSE(table.TIsDirty());  // sorting is not a change of the list

    QData step(&t.db, warm);
    step.TSort(byTemp);  // not a table: nothing
}

static bool QTableTestAbove(QData& record, void* data)
{
    ++static_cast<int*>(data)[1];
    return record.GetDouble(STEP_TEMP) > static_cast<int*>(data)[0];
}

// Keys that differ order two records as their names compare (byte by byte, as strcmp: "" first,
// a name before its longer self, UTF-8's high bytes after ASCII); names alike in their first 16
// bytes have equal keys, which decide nothing.
TEST_F(QTableTest, TextSortKeysThatDifferOrderAsTheirTextsDo)
{
    const struct
    {
        const wchar_t* a;
        const wchar_t* b;
        bool decide;  // the keys differ
    } cases[] = {
        {L"Amber", L"Amber Ale", true},
        {L"Zwickel", L"\u00c4hre", true},  // 'Z' 0x5a before 0xc3
        {L"", L"Ale", true},
        {L"Recipe 12345 ABC", L"Recipe 12345 ABD", true},     // the 16th byte
        {L"Recipe 12345 ABCD", L"Recipe 12345 ABCE", false},  // the 17th
        {L"Stout", L"Stout", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << wxString(c.a) << " / " << wxString(c.b));
        QData a(&t.db, NewStep(c.a)), b(&t.db, NewStep(c.b));
        QData::TextKey x, y;
        ASSERT_TRUE(a.GetTextSortKey(STEP_NAME, x));
        ASSERT_TRUE(b.GetTextSortKey(-STEP_NAME, y));
        const bool differ = x.first != y.first || x.second != y.second;
        EXPECT_EQ(differ, c.decide);
        if (differ)
        {
            const bool less = x.first != y.first ? x.first < y.first : x.second < y.second;
            EXPECT_EQ(less, a.CompareField(b, STEP_NAME) < 0);
            EXPECT_EQ(!less, b.CompareField(a, STEP_NAME) < 0);
        }
        a.Free();
        b.Free();
    }
    // No key for what does not sort by a stored text: a number, a table.
    QData step(&t.db, NewStep(L"Mash"));
    QData::TextKey key;
    EXPECT_FALSE(step.GetTextSortKey(STEP_TEMP, key));
    EXPECT_FALSE(table.GetTextSortKey(STEP_NAME, key));
    step.Free();
}

TEST_F(QTableTest, FilterChainsPassOnlyWhatEveryFilterPasses)
{
    int ids[] = {NewStep(wxT("a"), 100), NewStep(wxT("b"), 150), NewStep(wxT("c"), 200)};
    for (int id : ids)
        table.TAdd(id);
    table.TAdd(999999);  // no such record: skipped
    int first[2] = {120, 0}, second[2] = {170, 0};
    QFilter a(QTableTestAbove, first), b(QTableTestAbove, second);
    a.SetNext(&b);
    EXPECT_EQ(a.GetNext(), &b);

    QData result(&t.db, t.db.NewTable(7003, STEP_TYPE, wxT("Result"), false, 16));
    EXPECT_EQ(result.TFilter(table, &a, first, /*empty=*/true), 1);
    EXPECT_EQ(result.TGetItem(0), ids[2]);
    EXPECT_EQ(first[1], 3);   // A saw every record
    EXPECT_EQ(second[1], 2);  // B only those A passed, with its own data
    EXPECT_EQ(result.TFilter(table, nullptr, nullptr, /*empty=*/false), 4);
    EXPECT_EQ(result.TFilter(table, nullptr, nullptr, /*empty=*/true), 3);
    QFilter broken(nullptr, nullptr);
    EXPECT_EQ(result.TFilter(table, &broken, nullptr, /*empty=*/true), 0);

    QDb other;
    QData elsewhere(&other, other.NewTable(7004, STEP_TYPE, wxT("Other"), false, 16));
    EXPECT_EQ(elsewhere.TFilter(table, nullptr, nullptr, true), 0);  // another database
    elsewhere.Free();
    result.Free();
    table.TDeleteId(999999);
}

TEST_F(QTableTest, FindsByIntAndBestMatch)
{
    QData model(t.db, *t.hop);
    model.SetString(HOP_NAME, wxT("Cascade"));
    model.SetInt(HOP_COUNT, 1);
    QData hops(&t.db, t.db.NewTable(7010, HOP_TYPE, wxT("Hops"), true, 16));
    auto addHop = [&](const wchar_t* name, int count, double alpha)
    {
        QData hop(t.db, *t.hop);
        hop.SetString(HOP_NAME, name);
        hop.SetInt(HOP_COUNT, count);
        hop.SetDouble(HOP_ALPHA, alpha);
        return hops.TAdd(hop.GetId());
    };
    // Weights: name 9, count 3, alpha 1. The model has alpha 5.5.
    int nameOnly = addHop(wxT("Cascade"), 2, 7.0);      // 9
    int countOnly = addHop(wxT("Centennial"), 1, 7.0);  // 3 + 0
    wxArrayInt fields, weights;
    for (int f : {HOP_NAME, HOP_COUNT, HOP_ALPHA})
        fields.Add(f);
    for (int w : {9, 3, 1})
        weights.Add(w);
    QData byName(&t.db, nameOnly);
    EXPECT_EQ(model.ScoreMatch(byName, fields, weights), 9);
    EXPECT_EQ(hops.TFindBestMatch(model, fields, weights, 10), nameOnly);  // 9 = minimum - 1
    EXPECT_EQ(hops.TFindBestMatch(model, fields, weights, 11), 0);
    int equal = addHop(wxT("Cascade"), 1, 5.5);  // 13, equal to the model
    addHop(wxT("Cascade"), 1, 5.5);              // 13 as well, later
    EXPECT_EQ(hops.TFindBestMatch(model, fields, weights, 0), equal);
    wxArrayInt oneWeight;
    oneWeight.Add(1);
    EXPECT_EQ(model.ScoreMatch(model, fields, oneWeight), 0);  // lists of different lengths

    EXPECT_EQ(hops.TFindInt(HOP_COUNT, 1), countOnly);
    EXPECT_EQ(hops.TFindInt(HOP_COUNT, 42), 0);
    EXPECT_EQ(hops.TFindInt(4242, HOP_TYPE), 0);  // undeclared field: never matches
    hops.Free();
    model.Free();
}

TEST_F(QTableTest, ParentIsTheInnermostTable)
{
    int inner = t.db.NewTable(7020, STEP_TYPE, wxT("Inner"), true, 16);
    int middle = t.db.NewTable(7021, STEP_TYPE, wxT("Middle"), true, 16);
    int leaf = NewStep(wxT("leaf"));
    QData(&t.db, inner).TAdd(leaf);
    QData(&t.db, middle).TAdd(inner);
    table.TAdd(middle);
    EXPECT_EQ(QData::TGetParent(&t.db, table.GetId(), leaf), inner);
    EXPECT_EQ(QData::TGetParent(&t.db, table.GetId(), inner), middle);
    EXPECT_EQ(QData::TGetParent(&t.db, inner, middle), 0);
    EXPECT_TRUE(table.TIsChild(table.GetId(), leaf));
    EXPECT_FALSE(table.TIsChild(inner, 4242));
}

TEST_F(QTableTest, TopRecipeTableOfANestedFolder)
{
    int recipes = t.db.NewTable(7372, 7372, wxT("Recipe"), true, 16);
    t.db.AddTopTable(recipes, 7372);
    int folder = t.db.NewTable(7022, 7372, wxT("Ales"), true, 16);
    QData(&t.db, recipes).TAdd(folder);
    int loose = t.db.NewTable(7023, 7372, wxT("Loose"), true, 16);
    EXPECT_EQ(table.TGetTopTable(folder), recipes);
    EXPECT_EQ(table.TGetTopTable(loose), 0);
    EXPECT_EQ(table.TGetTopTable(table.GetId()), 0);  // its items are not recipes
    QData(&t.db, loose).Free();
    QData(&t.db, recipes).Free();
}
