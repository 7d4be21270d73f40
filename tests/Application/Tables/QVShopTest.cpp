// Tests of the shopping list and inventory record types: their stored layouts, the units an
// item's amount is kept and shown in by its ingredient, the price, the cloud ingredient code, the
// texts, icons and copying of items, and the chooser record types.
#include "QVResIds.h"
#include "ShopTestWorld.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/tokenzr.h>

namespace
{
class QVShopTest : public ShopTest
{
};

TEST_F(QVShopTest, KeepsTheFrozenLayouts)
{
    ExpectFrozenLayout(db, RT_SHOPPING, wxT("Shop.txt"));
    ExpectFrozenLayout(db, RT_INVENTORY, wxT("Inventory.txt"));
    ExpectFrozenLayout(db, RT_CHOOSE_SHOP, wxT("ChooseShop.txt"));
    ExpectFrozenLayout(db, RT_CHOOSE_INVENTORY, wxT("ChooseInventory.txt"));
}

// Only the shopping list has what the inventory holds and what is still to buy; both find the
// names the cloud service's items use.
TEST_F(QVShopTest, DeclaresTheLookUpsOnTheShoppingListOnly)
{
    for (int field : {F_SHOP_INVENTORY, F_SHOP_NEEDED})
    {
        EXPECT_TRUE(db.GetSchema(RT_SHOPPING)->HasField(field)) << field;
        EXPECT_FALSE(db.GetSchema(RT_INVENTORY)->HasField(field)) << field;
    }
    const std::pair<const wchar_t*, int> aliases[] = {{L"name", F_SHOP_NAME},
                                                      {L"amount", F_SHOP_AMOUNT},
                                                      {L"units", F_SHOP_UNIT_KIND},
                                                      {L"notes", F_SHOP_NOTES},
                                                      {L"price", F_SHOP_PRICE},
                                                      {L"balance", F_SHOP_BALANCE},
                                                      {L"inventory", F_SHOP_AMOUNT},
                                                      {L"ord_threshold", F_SHOP_THRESHOLD},
                                                      {L"d_match", F_SHOP_D_MATCH},
                                                      {L"i_match", F_SHOP_SUB_KIND},
                                                      {L"recipe", F_SHOP_NOTES},
                                                      {L"ing_id", F_SHOP_ING_ID},
                                                      {L"ing_custom", F_SHOP_ING_CUSTOM},
                                                      {L"display_type", F_SHOP_TYPE_NAME},
                                                      {L"ing_type", F_SHOP_ING_CODE},
                                                      {L"display_amount", F_SHOP_DISPLAY_AMOUNT}};
    for (int type : {RT_SHOPPING, RT_INVENTORY})
        for (const auto& alias : aliases)
        {
            QField* f = db.GetSchema(type)->GetFieldNamed(alias.first);
            ASSERT_NE(f, nullptr) << wxString(alias.first);
            EXPECT_EQ(f->m_id, alias.second) << wxString(alias.first);
        }
    QData item = Make(RT_INVENTORY);
    EXPECT_EQ(item.GetName(), QGetRes()->GetString(S_SHOP_DEFAULT_NAME));
    EXPECT_EQ(item.GetInt(F_INV_ING_TYPE), RT_MISC);
    EXPECT_EQ(item.GetInt(F_SHOP_ING_CUSTOM), 1);
}

// Display and native unit of the amount by ingredient type, unit kind and sub-kind.
TEST_F(QVShopTest, KeepsAndShowsAmountsInTheUnitsOfTheIngredient)
{
    struct Case
    {
        int type, kind, subKind, display, native;
        const wchar_t* label;
    };
    // The shipped options: small weights in oz, weights in lb, volumes in gal.
    const Case cases[] = {
        {RT_HOPS, 1, QVHops::CO2_EXTRACT, QU_ML, QU_FL_OZ, L"ml"},
        {RT_HOPS, 0, QVHops::PELLET, QU_OZ, QU_OZ, L"oz"},
        {RT_YEAST, 0, QVYeast::DRY, QU_PKG, QU_PKG, L"pkg"},
        {RT_YEAST, 1, QVYeast::DRY, QU_G, QU_OZ, L"g"},
        {RT_YEAST, 1, QVYeast::LIQUID, QU_ML, QU_FL_OZ, L"ml"},
        {RT_MISC, 13, 0, QU_PKG, QU_NONE, L"pkg"},
        {RT_MISC, 14, 0, QU_NONE, QU_NONE, L""},
        {RT_MISC, 6, 0, QU_TSP, QU_NONE, L"tsp"},
        {RT_GRAIN, 0, QVGrain::GRAIN, QU_LB, QU_OZ, L"lb"},
        {RT_GRAIN, 6, QVGrain::JUICE, QU_GAL, QU_FL_OZ, L"gal"},
        {RT_WATER, 0, 0, QU_GAL, QU_FL_OZ, L"gal"},
        {RT_NOTES, 0, 0, QU_PKG, QU_NONE, L"pkg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("type %d kind %d sub %d"), c.type, c.kind, c.subKind));
        QData item = Make(RT_SHOPPING);
        item.SetInt(F_INV_ING_TYPE, c.type);
        item.SetInt(F_SHOP_UNIT_KIND, c.kind);
        item.SetInt(F_SHOP_SUB_KIND, c.subKind);
        EXPECT_EQ(item.GetFieldDisplayUnits(F_SHOP_AMOUNT),
                  c.display == QU_NONE ? c.native : c.display);
        EXPECT_EQ(item.GetFieldNativeUnits(F_SHOP_AMOUNT), c.native);
        wxString label;
        item.GetFieldUnitLabel(F_SHOP_AMOUNT, label);
        EXPECT_EQ(label, wxString(c.label));
    }
}

// A hop of unit kind 0 follows the small-weight option: 1 oz is 28.35 g once it says grams; of
// kind 1 one fluid ounce reads 29.57 ml.
TEST_F(QVShopTest, HopAmountsFollowTheSmallWeightOption)
{
    QData hop = Item(RT_SHOPPING, RT_HOPS, wxT("Cascade"), 1, 0);
    made.push_back(hop.GetId());
    opts.SetInt(O_UNIT_SMALL_WEIGHT, QU_G);
    EXPECT_EQ(Text(hop, F_SHOP_DISPLAY_AMOUNT).AfterLast(' '), wxT("g"));
    EXPECT_NEAR(hop.GetDisplayDouble(F_SHOP_AMOUNT), 28.3495, 0.001);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_SHOP_AMOUNT), 1);
    hop.SetInt(F_SHOP_UNIT_KIND, QVShop::UNIT_OTHER);
    EXPECT_NEAR(hop.GetDisplayDouble(F_SHOP_AMOUNT), 29.5735, 0.001);
}

// The price is the balance per display unit: 3.00 for 24 oz (1.5 lb) of grain is 2.00 a pound;
// a zero amount gives 0, never a division by zero.
TEST_F(QVShopTest, PricesTheAmountPerDisplayUnit)
{
    struct Case
    {
        double amount, balance, price;
    };
    const Case cases[] = {{24, 3, 2}, {0, 3, 0}, {0.00001, 3, 0}, {16, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        QData grain = Item(RT_INVENTORY, RT_GRAIN, wxT("Pale"), c.amount, 0);
        made.push_back(grain.GetId());
        grain.SetDouble(F_SHOP_BALANCE, c.balance);
        EXPECT_DOUBLE_EQ(grain.GetDouble(F_SHOP_PRICE), c.price);
        EXPECT_DOUBLE_EQ(QVShop::ShopPrice(grain), c.price);
    }
}

TEST_F(QVShopTest, ReadsAndWritesTheCloudIngredientCode)
{
    const std::pair<const wchar_t*, int> set[] = {
        {L"1", RT_HOPS}, {L"2", RT_GRAIN}, {L"3", RT_WATER}, {L"4", RT_YEAST}, {L"5", RT_MISC},
        {L"9", RT_MISC}, {L"0", RT_MISC},  {L"-2", RT_MISC}, {L"x", RT_MISC},  {L"", RT_MISC}};
    QData item = Make(RT_SHOPPING);
    for (const auto& c : set)
    {
        SCOPED_TRACE(wxString(c.first));
        item.SetInt(F_INV_ING_TYPE, RT_YEAST == c.second ? RT_HOPS : RT_YEAST);
        EXPECT_TRUE(item.SetField(F_SHOP_ING_CODE, c.first, 0));
        EXPECT_EQ(item.GetInt(F_INV_ING_TYPE), c.second);
    }
    const std::pair<int, const wchar_t*> get[] = {{RT_HOPS, L"1"},  {RT_GRAIN, L"2"},
                                                  {RT_WATER, L"3"}, {RT_YEAST, L"4"},
                                                  {RT_MISC, L"5"},  {RT_NOTES, L"5"}};
    for (const auto& c : get)
    {
        item.SetInt(F_INV_ING_TYPE, c.first);
        EXPECT_EQ(Text(item, F_SHOP_ING_CODE), wxString(c.second)) << c.first;
    }
}

// "1.00 oz Cascade (Hops)": the amount with its unit (2 decimals for ounces), the name and the
// caption of the ingredient table.
TEST_F(QVShopTest, WritesItsTexts)
{
    QData hop = Item(RT_SHOPPING, RT_HOPS, wxT("Cascade"), 1, 0, wxString(wxT('n'), 300));
    made.push_back(hop.GetId());
    hop.SetDouble(F_SHOP_BALANCE, 2.5);
    wxString hops;
    QGetRes()->GetShortMenuName(RT_HOPS, hops);
    EXPECT_EQ(Text(hop, F_SHOP_TYPE_NAME), hops);
    EXPECT_EQ(Text(hop, F_SHOP_DISPLAY_AMOUNT), wxT("1.00 oz"));
    EXPECT_EQ(Text(hop, F_SHOP_LIST_NAME), wxT("1.00 oz Cascade (") + hops + wxT(")"));
    // 2.50 for 1 oz: 2.50 an ounce, with the currency's decimals.
    EXPECT_EQ(Text(hop, F_SHOP_DISPLAY_PRICE), wxT("2.50 ") + QGetCurrencySymbol() + wxT("/oz"));
    wxString tip;
    QVShop::TipFunc(hop, tip);
    // The kind by its caption, as the type column shows it, never the id of its table.
    EXPECT_TRUE(tip.StartsWith(wxT("Cascade (") + hops + wxT(")\n"))) << tip;
    const wxArrayString lines = wxStringTokenize(tip.AfterFirst('\n'), wxT("\n"), wxTOKEN_STRTOK);
    EXPECT_LE(lines.size(), 4u);
}

TEST_F(QVShopTest, ShowsTheIconOfTheIngredient)
{
    const std::pair<int, int> grains[] = {
        {QVGrain::GRAIN, RT_GRAIN},  {QVGrain::EXTRACT, I_EXTRACT},   {QVGrain::SUGAR, I_SUGAR},
        {QVGrain::ADJUNCT, I_SUGAR}, {QVGrain::DRY_EXTRACT, I_SUGAR}, {QVGrain::FRUIT, I_FRUIT},
        {QVGrain::JUICE, I_JUICE},   {QVGrain::HONEY, I_HONEY},       {8, RT_GRAIN}};
    QData item = Make(RT_INVENTORY);
    item.SetInt(F_INV_ING_TYPE, RT_GRAIN);
    for (const auto& c : grains)
    {
        item.SetInt(F_SHOP_SUB_KIND, c.first);
        EXPECT_EQ(item.GetIconResId(), c.second) << c.first;
    }
    for (int type : {RT_HOPS, RT_MISC, RT_WATER, RT_YEAST})
    {
        item.SetInt(F_INV_ING_TYPE, type);
        item.SetInt(F_SHOP_SUB_KIND, QVGrain::JUICE);
        EXPECT_EQ(item.GetIconResId(), type);
    }
}

// A shopping item copied into an inventory item: every stored field and the date of the last
// change; the inventory item's own id stays.
TEST_F(QVShopTest, CopiesAnItemIntoAnotherOfTheOtherTable)
{
    QData from = Item(RT_SHOPPING, RT_YEAST, wxT("US-05"), 2, 1, wxT("IPA"));
    made.push_back(from.GetId());
    from.SetInt(F_SHOP_SUB_KIND, QVYeast::DRY);
    from.SetDouble(F_SHOP_BALANCE, 9.5);
    from.SetDouble(F_SHOP_THRESHOLD, 1);
    from.SetInt(F_SHOP_ING_ID, 77);
    from.SetInt(F_SHOP_SELECTED, 1);
    from.SetDateTime(F_MOD, 1700000000);
    QData to = Make(RT_INVENTORY);
    const int id = to.GetId();
    QVShop::CopyShop(to, from);
    EXPECT_EQ(to.GetId(), id);
    for (int field : {F_SHOP_NAME, F_SHOP_AMOUNT, F_SHOP_UNIT_KIND, F_SHOP_SUB_KIND, F_INV_ING_TYPE,
                      F_SHOP_BALANCE, F_SHOP_THRESHOLD, F_SHOP_NOTES, F_SHOP_ING_ID,
                      F_SHOP_SELECTED, F_SHOP_PRICE})
        EXPECT_EQ(Text(to, field), Text(from, field)) << field;
    wxDateTime b;
    to.GetDate(F_MOD, b);
    EXPECT_EQ(b.GetTicks(), 1700000000);
}

// The chooser record types: the check list of items, the cloud tick (a check box in the
// inventory chooser), the table to synchronise, and the inventory chooser's date and hint.
TEST_F(QVShopTest, DeclaresTheChoosers)
{
    struct Case
    {
        int type, itemType, rmCloudFormat;
    };
    for (const Case& c :
         {Case{RT_CHOOSE_SHOP, RT_SHOPPING, 0}, Case{RT_CHOOSE_INVENTORY, RT_INVENTORY, QFMT_BOOL}})
    {
        SCOPED_TRACE(c.type);
        QSchema* s = db.GetSchema(c.type);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->FindField(F_SHOP_CHOOSE_LIST)->m_format, QFMT_CHECK_LIST);
        EXPECT_EQ(s->FindField(F_SHOP_RM_CLOUD)->m_format & QFMT_BOOL, c.rmCloudFormat);
        QData chooser = Make(c.type);
        EXPECT_EQ(chooser.GetInt(F_SHOP_SYNC_TABLE), T_CLOUD_SHOPPING);
        QData list(&db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
        ASSERT_TRUE(list.IsTable());
        EXPECT_EQ(list.TGetType(), c.itemType);
        chooser.SetInt(F_SHOP_RM_CLOUD, 1);
        EXPECT_EQ(chooser.GetInt(F_SHOP_CHOOSE_CLOUD), 1);
        EXPECT_EQ(s->HasField(F_R_INV_DATE), c.type == RT_CHOOSE_INVENTORY);
        EXPECT_EQ(s->HasField(F_SHOP_CHOOSE_HINT), c.type == RT_CHOOSE_INVENTORY);
    }
}

// Declared twice on one database (a second declaration does nothing) and on a second database.
TEST_F(QVShopTest, DeclaresOncePerDatabase)
{
    const int fields = db.GetSchema(RT_SHOPPING)->GetNFields();
    QVShop::InitShopSchema(db);
    EXPECT_EQ(db.GetSchema(RT_SHOPPING)->GetNFields(), fields);
    QDb other;
    QVShop::InitShopSchema(other);
    EXPECT_EQ(LayoutText(other, RT_INVENTORY), LayoutText(db, RT_INVENTORY));
}
}  // namespace
