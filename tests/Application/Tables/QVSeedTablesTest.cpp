// Tests of the tables of the installation's seed database, made by the seed tool from
// resources/seed/*.txt: their sizes, unique names, every number inside its physical range, the
// yeasts' laboratories and product ids, the complete style guides, the water agents and nutrients
// under the names the recipe's tools look for, and equipment whose boil size gives its batch.
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesTestWorld.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace
{
const int SEED_TABLES[] = {RT_WATER, RT_MISC, RT_HOPS,  RT_YEAST,     RT_GRAIN, RT_CARBONATION,
                           RT_AGE,   RT_MASH, RT_STYLE, RT_EQUIPMENT, -1};

class QVSeedTablesTest : public TablesTest
{
protected:
    QVTempDir data;
    QDb seed;

    void SetUp() override
    {
        for (void (*init)(QDb&) :
             {&QVWater::InitWaterSchema, &QVMisc::InitMiscSchema, &QVHops::InitHopsSchema,
              &QVYeast::InitYeastSchema, &QVGrain::InitGrainSchema, &QVCarb::InitCarbSchema,
              &QVAge::InitAgeSchema, &QVMash::InitMashSchema, &QVStyle::InitStyleSchema,
              &QVEquip::InitEquipSchema})
            init(seed);
        wxString folder;
        QGetResourceDir(folder);
        const wxString path = data.File(wxT("QuillVane.sqlite"));
        ASSERT_TRUE(wxCopyFile(folder + wxT("QuillVane.sqlite"), path));
        ASSERT_TRUE(seed.OpenAndLoadSql(path, SEED_TABLES, nullptr, nullptr));
    }
    void TearDown() override { seed.GetSql()->Close(); }

    std::vector<QData> Rows(int tableId)
    {
        std::vector<QData> rows;
        QData table(&seed, seed.GetTopTable(tableId));
        for (int i = 0; table.IsValid() && i < table.TGetSize(); ++i)
            rows.emplace_back(&seed, table.TGetItem(i));
        return rows;
    }
    QData Named(int tableId, const wxString& name)
    {
        QData table(&seed, seed.GetTopTable(tableId));
        return QData(&seed, table.IsValid() ? table.TFindFirstItemNamed(name) : 0);
    }
};

// A field's stored number and the physical or plausible bounds it must keep (both inclusive).
struct Bound
{
    int table, field;
    double low, high;
};

// The records of a fermentable type that have no enzymes of their own.
bool IsSugarLike(int type)
{
    return type != QVGrain::GRAIN && type != QVGrain::ADJUNCT;
}

// At least as many rows as a brewer coming from another program finds: the figures the seed
// promises for each table.
TEST_F(QVSeedTablesTest, EveryTableHoldsAtLeastItsPromisedRows)
{
    const struct
    {
        int table, least;
    } cases[] = {{RT_GRAIN, 250}, {RT_HOPS, 120},     {RT_YEAST, 150}, {RT_MISC, 60},
                 {RT_WATER, 15},  {RT_EQUIPMENT, 10}, {RT_MASH, 10},   {RT_STYLE, 150},
                 {RT_AGE, 10},    {RT_CARBONATION, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table);
        EXPECT_GE(int(Rows(c.table).size()), c.least);
    }
}

TEST_F(QVSeedTablesTest, NamesAreUniqueInEveryTable)
{
    for (const int* table = SEED_TABLES; *table > 0; ++table)
    {
        SCOPED_TRACE(*table);
        std::set<wxString> names;
        for (QData& row : Rows(*table))
        {
            EXPECT_FALSE(row.GetName().empty());
            EXPECT_TRUE(names.insert(row.GetName()).second) << row.GetName();
        }
    }
}

// Yields are shares of a weight, alpha acids stay below a quarter of the hop, attenuations between
// half and all of the extract, colours, gravities and temperatures as brewing sees them. The misc
// amounts are in each item's own unit: a starting dose is never a hundred of them.
TEST_F(QVSeedTablesTest, EveryNumberIsInsideItsRange)
{
    const Bound bounds[] = {{RT_GRAIN, F_G_YIELD, 0, 100},
                            {RT_GRAIN, F_G_COLOR, 0, 800},
                            {RT_GRAIN, F_G_MOISTURE, 0, 100},
                            {RT_GRAIN, F_G_DIASTATIC_POWER, 0, 200},
                            {RT_GRAIN, F_G_PROTEIN, 0, 20},
                            {RT_GRAIN, F_G_MAX_IN_BATCH, 1, 100},
                            {RT_HOPS, F_H_ALPHA, 1, 24.99},
                            {RT_HOPS, F_H_BETA, 0, 25},
                            {RT_HOPS, F_H_HSI, 0, 100},
                            {RT_YEAST, F_Y_MIN_ATTEN, 50, 100},
                            {RT_YEAST, F_Y_MAX_ATTEN, 50, 100},
                            {RT_YEAST, F_Y_MIN_TEMP, 32, 110},
                            {RT_YEAST, F_Y_MAX_TEMP, 32, 110},
                            {RT_YEAST, F_Y_TOLERANCE, 5, 25},
                            {RT_YEAST, F_Y_CELLS_PER_PKG, 10, 300},
                            {RT_STYLE, F_S_OG_MIN, 0.98, 1.2},
                            {RT_STYLE, F_S_OG_MAX, 1, 1.2},
                            {RT_STYLE, F_S_FG_MIN, 0.98, 1.1},
                            {RT_STYLE, F_S_FG_MAX, 0.98, 1.1},
                            {RT_STYLE, F_S_IBU_MIN, 0, 120},
                            {RT_STYLE, F_S_IBU_MAX, 0, 120},
                            {RT_STYLE, F_S_COLOR_MIN, 0, 60},
                            {RT_STYLE, F_S_COLOR_MAX, 0, 60},
                            {RT_STYLE, F_S_ABV_MIN, 0, 20},
                            {RT_STYLE, F_S_ABV_MAX, 0, 20},
                            {RT_STYLE, F_S_CARB_MIN, 0, 6},
                            {RT_STYLE, F_S_CARB_MAX, 0, 6},
                            {RT_WATER, F_W_PH, 4, 10},
                            {RT_WATER, F_W_CALCIUM, 0, 1000},
                            {RT_WATER, F_W_MAGNESIUM, 0, 1000},
                            {RT_WATER, F_W_SODIUM, 0, 1000},
                            {RT_WATER, F_W_SULFATE, 0, 1000},
                            {RT_WATER, F_W_CHLORIDE, 0, 1000},
                            {RT_WATER, F_W_BICARBONATE, 0, 1000},
                            {RT_MISC, F_M_AMOUNT, 0.01, 99},
                            {RT_MISC, F_M_BATCH_SIZE, 64, 6400},
                            {RT_EQUIPMENT, F_E_BATCH_SIZE, 64, 6400},
                            {RT_EQUIPMENT, F_E_EFFICIENCY, 30, 100},
                            {RT_EQUIPMENT, F_E_COOL_LOSS_PCT, 0, 10},
                            {RT_AGE, F_AG_PRIMARY_DAYS, 1, 60},
                            {RT_AGE, F_AG_PRIMARY_TEMP, 28, 100},
                            {RT_AGE, F_AG_AGE_TEMP, 28, 100},
                            {RT_CARBONATION, F_CB_TEMP, 28, 80}};
    for (const Bound& b : bounds)
        for (QData& row : Rows(b.table))
        {
            SCOPED_TRACE(row.GetName().utf8_str().data());
            SCOPED_TRACE(b.field);
            EXPECT_GE(row.GetDouble(b.field), b.low);
            EXPECT_LE(row.GetDouble(b.field), b.high);
        }
    // Sugars, extracts, honey and fruit bring no enzymes.
    for (QData& grain : Rows(RT_GRAIN))
    {
        if (IsSugarLike(grain.GetInt(F_G_TYPE)))
        {
            EXPECT_EQ(grain.GetDouble(F_G_DIASTATIC_POWER), 0) << grain.GetName();
        }
    }
    // Every step of every mash profile rests at a mash temperature for some minutes.
    for (QData& mash : Rows(RT_MASH))
    {
        QData steps(&seed, mash.GetObject(F_MH_STEPS));
        EXPECT_GE(steps.TGetSize(), 2) << mash.GetName();
        for (int i = 0; i < steps.TGetSize(); ++i)
        {
            QData step(&seed, steps.TGetItem(i));
            EXPECT_GE(step.GetDouble(F_MS_TEMP), 95) << mash.GetName();
            EXPECT_LE(step.GetDouble(F_MS_TEMP), 215) << mash.GetName();
            EXPECT_GT(step.GetDouble(F_MS_TIME), 0) << mash.GetName();
        }
    }
}

// Each range of a style, and a yeast's attenuation and temperatures, go from the lower end up.
TEST_F(QVSeedTablesTest, EveryMinimumIsBelowItsMaximum)
{
    const std::pair<int, int> styleRanges[] = {
        {F_S_OG_MIN, F_S_OG_MAX},       {F_S_FG_MIN, F_S_FG_MAX},   {F_S_IBU_MIN, F_S_IBU_MAX},
        {F_S_COLOR_MIN, F_S_COLOR_MAX}, {F_S_ABV_MIN, F_S_ABV_MAX}, {F_S_CARB_MIN, F_S_CARB_MAX}};
    for (QData& style : Rows(RT_STYLE))
    {
        SCOPED_TRACE(style.GetName().utf8_str().data());
        for (const auto& range : styleRanges)
            EXPECT_LT(style.GetDouble(range.first), style.GetDouble(range.second)) << range.first;
        EXPECT_LT(style.GetDouble(F_S_FG_MAX), style.GetDouble(F_S_OG_MAX));
    }
    for (QData& yeast : Rows(RT_YEAST))
    {
        SCOPED_TRACE(yeast.GetName().utf8_str().data());
        EXPECT_LE(yeast.GetDouble(F_Y_MIN_ATTEN), yeast.GetDouble(F_Y_MAX_ATTEN));
        EXPECT_LT(yeast.GetDouble(F_Y_MIN_TEMP), yeast.GetDouble(F_Y_MAX_TEMP));
    }
}

// Every yeast names its laboratory and product id, and its long name shows them as
// "name (laboratory #id)".
TEST_F(QVSeedTablesTest, EveryYeastHasItsLaboratoryAndProductId)
{
    std::set<wxString> labs;
    for (QData& yeast : Rows(RT_YEAST))
    {
        SCOPED_TRACE(yeast.GetName().utf8_str().data());
        const wxString lab = yeast.GetString(F_Y_LAB), id = yeast.GetString(F_Y_PRODUCT_ID);
        EXPECT_FALSE(lab.empty());
        EXPECT_FALSE(id.empty());
        labs.insert(lab);
        wxString longName;
        yeast.GetField(F_ING_LONG_NAME, longName, 0);
        EXPECT_EQ(longName, yeast.GetName() + wxT(" (") + lab + wxT(" #") + id + wxT(")"));
    }
    EXPECT_GE(labs.size(), 6u);
    // The laboratory's own viability rule applies to its liquid yeasts: 5 per cent a month.
    EXPECT_EQ(Named(RT_YEAST, wxT("California Ale")).GetDouble(F_Y_AGE_RATE), 5);
}

// The whole BJCP 2021 beer guide (34 categories, 122 styles with the sub-styles of specialty IPA
// and historical beer, counted from its table of contents), the BJCP 2015 cider and mead guides
// (categories C1-C2 and M1-M4), and wines and hard seltzers: every recipe type has styles.
TEST_F(QVSeedTablesTest, TheStyleGuidesAreComplete)
{
    std::map<wxString, int> perGuide;
    std::set<wxString> categories;
    std::set<int> types;
    for (QData& style : Rows(RT_STYLE))
    {
        ++perGuide[style.GetString(F_S_GUIDE)];
        categories.insert(style.GetString(F_S_CAT_NUMBER));
        types.insert(style.GetInt(F_S_TYPE));
    }
    EXPECT_EQ(perGuide[wxT("BJCP 2021")], 122);
    for (int number = 1; number <= 34; ++number)
        EXPECT_EQ(categories.count(wxString::Format(wxT("%d"), number)), 1u) << number;
    for (const wchar_t* number : {L"C1", L"C2", L"M1", L"M2", L"M3", L"M4", L"W1", L"S1"})
        EXPECT_EQ(categories.count(number), 1u) << wxString(number);
    // Ale, lager, mixed, mead, cider, wheat and the wine type of wines and seltzers.
    EXPECT_EQ(types.size(), 7u);
    EXPECT_TRUE(Named(RT_STYLE, wxT("Hard Seltzer")).IsValid());
    EXPECT_TRUE(Named(RT_STYLE, wxT("Dry Red Wine")).IsValid());
}

// Every salt and acid under the name the water tools give it (the water fit's new agents, the pH
// tool's acids) is a water agent of its kind whose ion fields give what one gram in a US gallon
// adds (the program's table of ppm per g/gal).
TEST_F(QVSeedTablesTest, TheWaterToolsFindEverySaltAndAcidTheyName)
{
    const struct
    {
        int nameId, kind;
        double ions[6];  // calcium, magnesium, sodium, sulfate, chloride, bicarbonate
    } cases[] = {{S_AGENT_GYPSUM, QVMisc::GYPSUM, {61.478, 0, 0, 147.359, 0, 0}},
                 {S_AGENT_SALT, QVMisc::TABLE_SALT, {0, 0, 103.891, 0, 160.212, 0}},
                 {S_AGENT_EPSOM, QVMisc::EPSOM_SALT, {0, 26.043, 0, 102.933, 0, 0}},
                 {S_AGENT_CACL, QVMisc::CALCIUM_CHLORIDE, {95.371, 0, 0, 0, 168.731, 0}},
                 {S_AGENT_SODA, QVMisc::BAKING_SODA, {0, 0, 72.275, 0, 0, 191.827}},
                 {S_AGENT_CHALK, QVMisc::CHALK, {105.754, 0, 0, 0, 0, 322.016}},
                 {S_AGENT_NEW_MGCL, QVMisc::MAGNESIUM_CHLORIDE, {0, 31.573, 0, 0, 92.111, 0}},
                 {S_AGENT_NEW_LIME, QVMisc::PICKLING_LIME, {142.856, 0, 0, 0, 0, 434.991}},
                 {S_ACID_LACTIC, QVMisc::LACTIC_ACID, {0, 0, 0, 0, 0, 0}},
                 {S_ACID_PHOSPHORIC, QVMisc::PHOSPHORIC_ACID, {0, 0, 0, 0, 0, 0}}};
    const int ionFields[] = {F_M_CALCIUM, F_M_MAGNESIUM, F_M_SODIUM,
                             F_M_SULFATE, F_M_CHLORIDE,  F_M_BICARBONATE};
    for (const auto& c : cases)
    {
        const wxString name = QGetRes()->GetString(c.nameId);
        SCOPED_TRACE(name.utf8_str().data());
        QData agent = Named(RT_MISC, name);
        ASSERT_TRUE(agent.IsValid());
        EXPECT_EQ(agent.GetInt(F_M_TYPE), QVMisc::WATER_AGENT);
        EXPECT_EQ(QVMisc::WaterAgentType(agent), c.kind);
        QData gram(&seed, agent.Clone());
        gram.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_G);
        gram.SetDouble(F_M_AMOUNT, 1);
        gram.SetDouble(F_M_BATCH_VOLUME, 128);  // one US gallon
        for (int ion = 0; ion < 6; ++ion)
            EXPECT_NEAR(gram.GetDouble(ionFields[ion]), c.ions[ion], 0.001) << ion;
        if (c.kind == QVMisc::LACTIC_ACID || c.kind == QVMisc::PHOSPHORIC_ACID)
        {
            EXPECT_GT(agent.GetDouble(F_M_ACID_CONC), 0);
        }
        gram.Free();
    }
    // The nutrients of the mead calculations.
    for (const wchar_t* nutrient : {L"Fermaid O", L"Fermaid K", L"Go-Ferm"})
        EXPECT_TRUE(Named(RT_MISC, nutrient).IsValid()) << wxString(nutrient);
}

// Each equipment profile with a boil works out its boil size as the seed states it: what the
// fermenter gets (the batch less the top-up) plus the trub loss, grown by the cooling shrinkage,
// plus the whole boil's boil-off; boiled down, cooled and topped up that volume is the batch.
TEST_F(QVSeedTablesTest, EveryEquipmentsBoilGivesItsBatch)
{
    for (QData& equipment : Rows(RT_EQUIPMENT))
    {
        SCOPED_TRACE(equipment.GetName().utf8_str().data());
        if (!equipment.GetInt(F_E_CALC_BOIL))
        {
            EXPECT_GE(equipment.GetInt(F_E_TYPE), 4);  // only the unboiled cider, mead and wine
            continue;
        }
        const double stated = equipment.GetDouble(F_E_BOIL_SIZE);
        EXPECT_EQ(equipment.GetDouble(F_RECALC), 0);
        EXPECT_NEAR(equipment.GetDouble(F_E_BOIL_SIZE), stated, 0.1);  // fl oz
        const double postBoil = stated - equipment.GetDouble(F_E_TOTAL_BOIL_OFF);
        const double cooled = postBoil * (1 - equipment.GetDouble(F_E_COOL_LOSS_PCT) / 100);
        const double batch =
            cooled - equipment.GetDouble(F_E_TRUB_LOSS) + equipment.GetDouble(F_E_TOP_UP_WATER);
        EXPECT_NEAR(batch, equipment.GetDouble(F_E_BATCH_SIZE), 0.1);
    }
}
}  // namespace
