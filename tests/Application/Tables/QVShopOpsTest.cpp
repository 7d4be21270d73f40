// Tests of the shopping and inventory operations: ingredients made into items, duplicates merged,
// items paired with the inventory, the inventory looked up by ingredients and shopping items,
// what is still to buy, and the hourly passive synchronisation of the cloud inventory.
#include "QDocument.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "ShopTestWorld.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/arrstr.h>

namespace
{
class QVShopOpsTest : public ShopTest
{
protected:
    // An item put into `table`, which owns it.
    int Put(QData& table, int itemType, int ingredientType, const wxString& name, double amount,
            int unitKind, const wxString& notes = wxEmptyString)
    {
        QData item = Item(itemType, ingredientType, name, amount, unitKind, notes);
        table.TAdd(item.GetId());
        return item.GetId();
    }
    QData Converted(QData& ingredient, bool useAmount, bool useInventory, const wchar_t* note)
    {
        QData item = Make(RT_SHOPPING);
        QVShop::ConvertToShop(ingredient, item, useAmount, useInventory, note);
        return item;
    }
};

// A pellet hop of 1.5 oz at 2.00 an ounce, 4 oz in stock.
TEST_F(QVShopOpsTest, MakesAHopIntoAnItem)
{
    QData hop = Make(RT_HOPS);
    hop.SetString(F_H_NAME, wxT("Cascade"));
    hop.SetDouble(F_H_AMOUNT, 1.5);
    hop.SetDouble(F_H_PRICE, 2);
    hop.SetDouble(F_H_INVENTORY, 4);
    struct Case
    {
        bool amount, inventory;
        const wchar_t* note;
        double expectedAmount, expectedBalance;  // amount x price, or stock x price
        const wchar_t* expectedNotes;
    };
    const Case cases[] = {{true, false, L"Pale Ale", 1.5, 3, L"Pale Ale"},
                          {false, true, nullptr, 4, 8, L""},
                          {true, true, L"", 4, 8, L""},  // the stock is written last and stands
                          {false, false, nullptr, 0, 0, L""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expectedAmount);
        QData item = Converted(hop, c.amount, c.inventory, c.note);
        EXPECT_EQ(item.GetString(F_SHOP_NAME), wxT("Cascade"));
        EXPECT_EQ(item.GetInt(F_INV_ING_TYPE), RT_HOPS);
        EXPECT_EQ(item.GetInt(F_SHOP_UNIT_KIND), 0);
        EXPECT_EQ(item.GetInt(F_SHOP_SUB_KIND), QVHops::PELLET);
        EXPECT_DOUBLE_EQ(item.GetDouble(F_SHOP_AMOUNT), c.expectedAmount);
        EXPECT_DOUBLE_EQ(item.GetDouble(F_SHOP_BALANCE), c.expectedBalance);
        EXPECT_EQ(item.GetString(F_SHOP_NOTES), wxString(c.expectedNotes));
    }
}

// Unit kind and sub-kind by ingredient.
TEST_F(QVShopOpsTest, GivesEachIngredientItsUnitKind)
{
    struct Case
    {
        int type, subKindField, subKind, flagField, flag, kind;
    };
    const Case cases[] = {
        {RT_HOPS, F_H_FORM, QVHops::CO2_EXTRACT, 0, 0, QVShop::UNIT_OTHER},
        {RT_HOPS, F_H_FORM, QVHops::ISO_EXTRACT, 0, 0, QVShop::UNIT_OTHER},
        {RT_HOPS, F_H_FORM, QVHops::LEAF, 0, 0, 0},
        {RT_GRAIN, F_G_TYPE, QVGrain::JUICE, 0, 0, QVShop::UNIT_JUICE},
        {RT_GRAIN, F_G_TYPE, QVGrain::HONEY, 0, 0, 0},
        {RT_MISC, 0, 0, F_M_AMOUNT_UNIT, 6, 6},  // tsp
        {RT_MISC, 0, 0, F_M_AMOUNT_UNIT, 13, 13},
        {RT_WATER, 0, 0, 0, 0, 0},
        {RT_YEAST, F_Y_FORM, QVYeast::DRY, F_Y_PACKAGES, 0, QVShop::UNIT_OTHER},
        {RT_YEAST, F_Y_FORM, QVYeast::LIQUID, F_Y_PACKAGES, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%d %d %d"), c.type, c.subKind, c.flag));
        QData ingredient = Make(c.type);
        if (c.subKindField)
            ingredient.SetInt(c.subKindField, c.subKind);
        if (c.flagField)
            ingredient.SetInt(c.flagField, c.flag);
        QData item = Converted(ingredient, true, false, nullptr);
        EXPECT_EQ(item.GetInt(F_SHOP_UNIT_KIND), c.kind);
        EXPECT_EQ(item.GetInt(F_SHOP_SUB_KIND), c.subKind);
    }
}

// A dry yeast not counted in packages is shown in grams; its stock of 3 packages at 7.00 a
// package is worth 21.00 (the yeast's cost would price the recipe's amount instead).
TEST_F(QVShopOpsTest, ValuesAYeastStockByThePackage)
{
    QData yeast = Make(RT_YEAST);
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    yeast.SetInt(F_Y_PACKAGES, 0);
    yeast.SetDouble(F_Y_INVENTORY, 3);
    yeast.SetDouble(F_Y_PRICE, 7);
    QData stock = Converted(yeast, false, true, nullptr);
    EXPECT_EQ(stock.GetInt(F_SHOP_UNIT_KIND), QVShop::UNIT_OTHER);
    EXPECT_EQ(stock.GetInt(F_SHOP_SUB_KIND), QVYeast::DRY);
    EXPECT_EQ(stock.GetFieldDisplayUnits(F_SHOP_AMOUNT), QU_G);
    EXPECT_DOUBLE_EQ(stock.GetDouble(F_SHOP_AMOUNT), 3);
    EXPECT_DOUBLE_EQ(stock.GetDouble(F_SHOP_BALANCE), 21);
    // The recipe's amount is priced by the yeast's cost.
    QData bought = Converted(yeast, true, false, nullptr);
    EXPECT_DOUBLE_EQ(bought.GetDouble(F_SHOP_AMOUNT), yeast.GetDouble(F_Y_AMOUNT));
    EXPECT_DOUBLE_EQ(bought.GetDouble(F_SHOP_BALANCE), yeast.GetDouble(F_COST));
}

// 128 fl oz of juice in stock at 0.05 an ounce of weight: 128 x 0.05 x 1.043175556 = 6.6763.
TEST_F(QVShopOpsTest, ValuesAJuiceStockByItsWeight)
{
    QData juice = Make(RT_GRAIN);
    juice.SetInt(F_G_TYPE, QVGrain::JUICE);
    juice.SetDouble(F_G_PRICE, 0.05);
    juice.SetDouble(F_G_INVENTORY, 128);
    juice.SetDouble(F_G_AMOUNT, 64);
    QData stock = Converted(juice, false, true, nullptr);
    EXPECT_EQ(stock.GetInt(F_SHOP_UNIT_KIND), QVShop::UNIT_JUICE);
    EXPECT_NEAR(stock.GetDouble(F_SHOP_BALANCE), 6.6763236, 1e-6);
    QData bought = Converted(juice, true, false, nullptr);
    EXPECT_DOUBLE_EQ(bought.GetDouble(F_SHOP_AMOUNT), 64);
    EXPECT_NEAR(bought.GetDouble(F_SHOP_BALANCE), 64 * 0.05 * 1.043175556, 1e-6);
    EXPECT_NEAR(bought.GetDouble(F_SHOP_BALANCE), juice.GetDouble(F_COST), 1e-9);
}

// 1 oz and 2 oz of one hop with the notes IPA and APA: one item of 3 oz "IPA, APA", whose
// balance is the sum 2 + 4, so that its price stays 2.00 an ounce.
TEST_F(QVShopOpsTest, MergesDuplicatesWithTheirBalances)
{
    QData list = Table(RT_SHOPPING, RT_SHOPPING);
    QData first(&db, Put(list, RT_SHOPPING, RT_HOPS, wxT("Cascade"), 1, 0, wxT("IPA")));
    QData second(&db, Put(list, RT_SHOPPING, RT_HOPS, wxT("Cascade"), 2, 0, wxT("APA")));
    first.SetDouble(F_SHOP_BALANCE, 2);
    second.SetDouble(F_SHOP_BALANCE, 4);
    EXPECT_EQ(QVShop::MergeDups(list), 1);
    ASSERT_EQ(list.TGetSize(), 1);
    EXPECT_EQ(list.TGetItem(0), first.GetId());
    EXPECT_DOUBLE_EQ(first.GetDouble(F_SHOP_AMOUNT), 3);
    EXPECT_EQ(first.GetString(F_SHOP_NOTES), wxT("IPA, APA"));
    EXPECT_DOUBLE_EQ(first.GetDouble(F_SHOP_BALANCE), 6);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_SHOP_PRICE), 2);
}

TEST_F(QVShopOpsTest, MergesOnlyItemsOfOneIngredient)
{
    struct Item
    {
        int type;
        const wchar_t* name;
        double amount;
        int kind;
        const wchar_t* notes;
    };
    struct Case
    {
        const char* what;
        std::vector<Item> items;
        int merged;
        std::vector<double> amounts;  // what is left, in order
        const wchar_t* firstNotes;
    };
    const Case cases[] = {
        {"equal notes stay once",
         {{RT_HOPS, L"Cascade", 1, 0, L"IPA"}, {RT_HOPS, L"Cascade", 2, 0, L"IPA"}},
         1,
         {3},
         L"IPA"},
        {"empty notes take the other's",
         {{RT_HOPS, L"Cascade", 1, 0, L""}, {RT_HOPS, L"Cascade", 2, 0, L"APA"}},
         1,
         {3},
         L"APA"},
        {"names differing in case",
         {{RT_HOPS, L"Cascade", 1, 0, L""}, {RT_HOPS, L"cascade", 2, 0, L""}},
         0,
         {1, 2},
         L""},
        {"unit kinds 0 and 1",
         {{RT_HOPS, L"Cascade", 1, 0, L""}, {RT_HOPS, L"Cascade", 2, 1, L""}},
         0,
         {1, 2},
         L""},
        {"types differ",
         {{RT_HOPS, L"Citra", 1, 0, L""}, {RT_MISC, L"Citra", 2, 0, L""}},
         0,
         {1, 2},
         L""},
        {"three into the first",
         {{RT_GRAIN, L"Pale", 16, 0, L"a"},
          {RT_HOPS, L"Citra", 1, 0, L""},
          {RT_GRAIN, L"Pale", 32, 0, L"b"},
          {RT_GRAIN, L"Pale", 8, 0, L"c"}},
         2,
         {56, 1},
         L"a, c, b"},  // the later items are taken from the last one down
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData list(&db, db.NewTable(RT_SHOPPING, RT_SHOPPING, nullptr, true, 8));
        for (const Item& i : c.items)
            Put(list, RT_SHOPPING, i.type, i.name, i.amount, i.kind, i.notes);
        EXPECT_EQ(QVShop::MergeDups(list), c.merged);
        ASSERT_EQ(list.TGetSize(), int(c.amounts.size()));
        for (int i = 0; i < list.TGetSize(); ++i)
            EXPECT_DOUBLE_EQ(QData(&db, list.TGetItem(i)).GetDouble(F_SHOP_AMOUNT),
                             c.amounts[size_t(i)]);
        EXPECT_EQ(QData(&db, list.TGetItem(0)).GetString(F_SHOP_NOTES), wxString(c.firstNotes));
        list.Free();
    }
}

// Taking 2 oz out of an inventory holding 1 oz and, further down, 5 oz of the same hop: the
// 5 oz item is taken. 3 oz against exactly 3 oz is taken. A hop the inventory lacks stays.
TEST_F(QVShopOpsTest, PairsItemsWithAnInventoryThatHoldsEnough)
{
    QData inventory = Table(RT_INVENTORY, RT_INVENTORY);
    const int small = Put(inventory, RT_INVENTORY, RT_HOPS, wxT("Cascade"), 1, 0);
    const int large = Put(inventory, RT_INVENTORY, RT_HOPS, wxT("Cascade"), 5, 0);
    const int exact = Put(inventory, RT_INVENTORY, RT_HOPS, wxT("Citra"), 3, 0);
    QData wanted(&db, db.NewTable(0, RT_SHOPPING, nullptr, true, 8));
    const int cascade = Put(wanted, RT_SHOPPING, RT_HOPS, wxT("Cascade"), 2, 0);
    const int citra = Put(wanted, RT_SHOPPING, RT_HOPS, wxT("Citra"), 3, 0);
    const int saaz = Put(wanted, RT_SHOPPING, RT_HOPS, wxT("Saaz"), 1, 0);
    const int tooMuch = Put(wanted, RT_SHOPPING, RT_HOPS, wxT("Citra"), 3.5, 0);

    wxArrayInt ids, matched, targetMatched;
    for (int id : {cascade, citra, saaz, tooMuch})
        ids.Add(id);
    EXPECT_EQ(QVShop::MergeForInventory(inventory, ids, matched, targetMatched, true), 2);
    // Taken from the last id down.
    EXPECT_EQ(std::vector<int>(matched.begin(), matched.end()), std::vector<int>({citra, cascade}));
    EXPECT_EQ(std::vector<int>(targetMatched.begin(), targetMatched.end()),
              std::vector<int>({exact, large}));
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), std::vector<int>({saaz, tooMuch}));
    // Nothing changed.
    EXPECT_DOUBLE_EQ(QData(&db, small).GetDouble(F_SHOP_AMOUNT), 1);
    EXPECT_DOUBLE_EQ(QData(&db, large).GetDouble(F_SHOP_AMOUNT), 5);
    EXPECT_EQ(inventory.TGetSize(), 3);

    // Without subtraction the first item of the ingredient pairs, whatever it holds.
    wxArrayInt again, matched2, target2;
    again.Add(cascade);
    again.Add(tooMuch);
    EXPECT_EQ(QVShop::MergeForInventory(inventory, again, matched2, target2, false), 2);
    EXPECT_EQ(std::vector<int>(target2.begin(), target2.end()), std::vector<int>({exact, small}));
    EXPECT_TRUE(again.empty());
    wanted.Free();
}

// The inventory holds 2.5 lb of Pale (unit kind 0) and 12 oz of Cascade (kind 1, an extract).
class QVInventoryLookupTest : public QVShopOpsTest
{
protected:
    void SetUp() override
    {
        QVShopOpsTest::SetUp();
        inventory = Table(RT_INVENTORY, RT_INVENTORY);
        Put(inventory, RT_INVENTORY, RT_GRAIN, wxT("Pale"), 40, 0);
        Put(inventory, RT_INVENTORY, RT_HOPS, wxT("Cascade"), 12, QVShop::UNIT_OTHER);
        Put(inventory, RT_INVENTORY, RT_HOPS, wxT("Saaz"), 12, 0);
        Put(inventory, RT_INVENTORY, RT_YEAST, wxT("US-05"), 3, QVShop::UNIT_OTHER);
        QData(&db, inventory.TGetItem(3)).SetInt(F_SHOP_SUB_KIND, QVYeast::DRY);
    }
    QData inventory;
};

// An ingredient finds its stock by type and name whatever the unit kind; the text is the
// item's amount with its unit (1 lb 8 oz under the pounds-and-ounces display of 2.5 lb).
TEST_F(QVInventoryLookupTest, ShowsTheStockOfAnIngredient)
{
    struct Case
    {
        int type, nameField;
        const wchar_t* name;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {RT_GRAIN, F_G_NAME, L"Pale", L"2 lbs 8.0 oz"},
        {RT_HOPS, F_H_NAME, L"Cascade",
         L"354.9 ml"},  // 12 fl oz x 29.5735 = 354.88 ml, with 1 decimal
        {RT_HOPS, F_H_NAME, L"Magnum", L"-"},
        {RT_MISC, F_M_NAME, L"Pale", L"-"},  // same name, other type
        {RT_HOPS, F_H_NAME, L"saaz", L"-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.name));
        QData ingredient = Make(c.type);
        ingredient.SetString(c.nameField, c.name);
        wxString text;
        QVShop::GetCurInventory(ingredient, text);
        EXPECT_EQ(text, wxString(c.expected));
        // The ingredient's own field reads the same through the tables' inventory link.
        EXPECT_EQ(Text(ingredient, F_CUR_INVENTORY), wxString(c.expected));
    }
}

TEST_F(QVInventoryLookupTest, WithoutAnInventoryTableShowsADash)
{
    QDb bare;
    QVHops::InitHopsSchema(bare);
    QVShop::InitShopSchema(bare);
    QData hop(&bare, bare.New(RT_HOPS));
    wxString text = wxT("x");
    QVShop::GetCurInventory(hop, text);
    EXPECT_EQ(text, wxT("-"));
    hop.Free();
}

// A shopping item needs the unit kind too: Cascade of kind 0 finds nothing, of kind 1 the 12 fl
// oz.
TEST_F(QVInventoryLookupTest, MatchesAShoppingItemByItsUnitKindToo)
{
    struct Case
    {
        int type;
        const wchar_t* name;
        int kind;
        const wchar_t* expected;
    };
    const Case cases[] = {{RT_HOPS, L"Cascade", 0, L"-"},
                          {RT_HOPS, L"Cascade", QVShop::UNIT_OTHER, L"354.9 ml"},
                          {RT_HOPS, L"Saaz", 0, L"12.00 oz"},
                          {RT_GRAIN, L"Pale", 0, L"2 lbs 8.0 oz"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.name));
        QData item = Item(RT_SHOPPING, c.type, c.name, 1, c.kind);
        made.push_back(item.GetId());
        EXPECT_EQ(Text(item, F_SHOP_INVENTORY), wxString(c.expected));
    }
}

// What is still to buy.
TEST_F(QVInventoryLookupTest, ComputesWhatIsStillNeeded)
{
    struct Case
    {
        const char* what;
        int type;
        const wchar_t* name;
        double amount;  // native unit
        int kind, subKind;
        const wchar_t* expected;
    };
    const Case cases[] = {
        // 5 lb (80 oz) less 2.5 lb (40 oz) = 40 oz = 2.5 lb.
        {"pounds", RT_GRAIN, L"Pale", 80, 0, 0, L"2 lbs 8.0 oz"},
        // 3 lb (48 oz) less 40 oz = 8 oz; 2 lb (32 oz) less 40 oz is below 0.
        {"pounds, a little short", RT_GRAIN, L"Pale", 48, 0, 0, L"8.0 oz"},
        {"pounds, more held than needed", RT_GRAIN, L"Pale", 32, 0, 0, L"0.0 oz"},
        // 10 oz less 12 oz is below 0: nothing, with 2 decimals and the unit.
        {"ounces", RT_HOPS, L"Saaz", 10, 0, 0, L"0.00 oz"},
        {"ounces short", RT_HOPS, L"Saaz", 15.5, 0, 0, L"3.50 oz"},
        // 2 fl oz of liquid yeast (59.1 ml) against 3 oz of dry yeast (85.0 g): the units
        // differ, the amount stands.
        {"ml against g", RT_YEAST, L"US-05", 2, QVShop::UNIT_OTHER, QVYeast::LIQUID, L"59.1 ml"},
        // Packages (kind 0) find no stock of kind 1: the amount stands.
        {"pkg against nothing", RT_YEAST, L"US-05", 2, 0, QVYeast::DRY, L"2 pkg"},
        {"nothing held", RT_HOPS, L"Magnum", 2, 0, 0, L"2.00 oz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData item = Item(RT_SHOPPING, c.type, c.name, c.amount, c.kind);
        made.push_back(item.GetId());
        item.SetInt(F_SHOP_SUB_KIND, c.subKind);
        EXPECT_EQ(Text(item, F_SHOP_NEEDED), wxString(c.expected)) << Text(item, F_SHOP_INVENTORY);
    }
}

// Cloud mode: the look-ups read the cloud inventory and keep it fresh with one synchronisation
// an hour; the first look-up after start always starts one.
class QVPassiveSyncTest : public QVShopOpsTest
{
protected:
    static int s_starts;
    static int s_itemType, s_tableId;
    static void Record(QDocument&, int itemType, int tableId)
    {
        ++s_starts;
        s_itemType = itemType;
        s_tableId = tableId;
    }
    void SetUp() override
    {
        QVShopOpsTest::SetUp();
        db.SetDocument(&document);
        s_starts = 0;
        QVShop::GetLinks().startCloudSync.Set(&Record);
        opts.SetInt(O_CLOUD_RECIPES, 1);
        QData cloud = Table(T_CLOUD_INVENTORY, RT_INVENTORY);
        Put(cloud, RT_INVENTORY, RT_HOPS, wxT("Citra"), 2, 0);
    }
    void TearDown() override
    {
        QVShop::GetLinks().startCloudSync.Set(nullptr);
        db.SetDocument(nullptr);
        QVShopOpsTest::TearDown();
    }
    QDocument document;
};
int QVPassiveSyncTest::s_starts = 0;
int QVPassiveSyncTest::s_itemType = 0;
int QVPassiveSyncTest::s_tableId = 0;

TEST_F(QVPassiveSyncTest, StartsOneSynchronisationAnHour)
{
    // Far beyond any time an earlier test of this run may have left as the last start.
    const time_t start = QNow() + 10 * 365 * 86400L;
    QVFixedClock clock(start);
    QData hop = Make(RT_HOPS);
    hop.SetString(F_H_NAME, wxT("Citra"));
    struct Step
    {
        time_t at;
        int starts;  // in all, after a look-up at that time
    };
    const Step steps[] = {{start, 1},
                          {start + 60, 1},
                          {start + QVShop::PASSIVE_SYNC_INTERVAL - 1, 1},
                          {start + QVShop::PASSIVE_SYNC_INTERVAL, 2},
                          {start + QVShop::PASSIVE_SYNC_INTERVAL + 1, 2}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(long(s.at - start));
        clock.Set(s.at);
        EXPECT_EQ(Text(hop, F_CUR_INVENTORY), wxT("2.00 oz"));  // from the cloud inventory
        EXPECT_EQ(s_starts, s.starts);
    }
    EXPECT_EQ(s_itemType, RT_INVENTORY);
    EXPECT_EQ(s_tableId, T_CLOUD_INVENTORY);
}

// Outside cloud mode the local inventory answers and nothing is synchronised.
TEST_F(QVPassiveSyncTest, LocalModeNeverSynchronises)
{
    opts.SetInt(O_CLOUD_RECIPES, 0);
    QVFixedClock clock(QNow() + 20 * 365 * 86400L);
    QData hop = Make(RT_HOPS);
    hop.SetString(F_H_NAME, wxT("Citra"));
    EXPECT_EQ(Text(hop, F_CUR_INVENTORY), wxT("-"));
    EXPECT_EQ(s_starts, 0);
}
}  // namespace
