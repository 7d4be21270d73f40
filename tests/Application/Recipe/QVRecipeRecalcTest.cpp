// Tests of the recipe's recalculation (field 7170) and its simple totals: grain percentages and
// times, yeast dates, the volume bases of water agents, the mash copy, the ingredient order, hop
// rates, diastatic power and the beer type.
#include "RecipeRecalcWorld.h"

#include <wx/datetime.h>

#include <cmath>

namespace
{

// Percent of the bill by weight: 9 kg and 1 kg give 90 and 10; a recipe whose only fermentable
// weighs nothing divides by 0.001 oz, so the percentage is 0, not a division by zero.
TEST_F(QVRecipeRecalcTest, GrainPercentagesOfTheBill)
{
    QData pale = AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 317.466);
    QData crystal = AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_MASH, 35.274);
    Recalculate();
    EXPECT_NEAR(pale.GetDouble(F_G_PERCENT), 90, 1e-9);
    EXPECT_NEAR(crystal.GetDouble(F_G_PERCENT), 10, 1e-9);
    EXPECT_EQ(pale.GetInt(F_G_IN_RECIPE), 1);
    EXPECT_NEAR(recipe.GetDouble(F_R_GRAIN_WEIGHT), 352.74, 1e-9);

    pale.SetDouble(F_G_AMOUNT, 0);
    crystal.SetDouble(F_G_AMOUNT, 0);
    Recalculate();
    EXPECT_EQ(pale.GetDouble(F_G_PERCENT), 0);
    EXPECT_TRUE(std::isfinite(crystal.GetDouble(F_G_PERCENT)));
}

// Only extracts and sugars added late keep their own time; everything else boils the whole time.
TEST_F(QVRecipeRecalcTest, LateAdditionsKeepTheirTimeOnlyForExtractsAndSugars)
{
    struct Case
    {
        int type;
        double late;
        double expected;  // minutes, in a 60-minute boil
    } cases[] = {
        {QVGrain::EXTRACT, 15, 15}, {QVGrain::SUGAR, 10, 10},   {QVGrain::DRY_EXTRACT, 5, 5},
        {QVGrain::GRAIN, 15, 60},   {QVGrain::ADJUNCT, 15, 60}, {QVGrain::HONEY, 15, 60},
        {QVGrain::EXTRACT, 0, 60},  {QVGrain::EXTRACT, -5, 60},
    };
    Equipment().SetDouble(F_E_BOIL_TIME, 60);
    std::vector<QData> grains;
    for (const Case& c : cases)
    {
        grains.push_back(AddGrain(wxT("Item"), c.type, QVGrain::USE_BOIL, 16));
        grains.back().SetDouble(F_G_BOIL_TIME, c.late);
    }
    Recalculate();
    for (size_t n = 0; n < grains.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(grains[n].GetDouble(F_G_TIME), cases[n].expected);
    }
}

// The yeast is used on the brew date; one made after it becomes a month older than the brew.
TEST_F(QVRecipeRecalcTest, YeastDatesFollowTheBrewDate)
{
    struct Case
    {
        wxDateTime made;
        wxDateTime expected;
    } cases[] = {
        {wxDateTime(1, wxDateTime::Apr, 2026), wxDateTime(15, wxDateTime::Feb, 2026)},
        {wxDateTime(16, wxDateTime::Mar, 2026), wxDateTime(15, wxDateTime::Feb, 2026)},
        {wxDateTime(1, wxDateTime::Jan, 2026), wxDateTime(1, wxDateTime::Jan, 2026)},
        {wxDateTime(15, wxDateTime::Mar, 2026), wxDateTime(15, wxDateTime::Mar, 2026)},
    };
    wxDateTime brewed(15, wxDateTime::Mar, 2026);
    recipe.SetDate(F_R_DATE, &brewed);
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.made.FormatISODate());
        QData yeast = AddYeast(QVYeast::ALE, false);
        yeast.SetDate(F_Y_PROD_DATE, &c.made);
        Recalculate();
        wxDateTime used, made;
        yeast.GetDate(F_Y_USE_DATE, used);
        yeast.GetDate(F_Y_PROD_DATE, made);
        EXPECT_EQ(used, brewed);
        EXPECT_EQ(made, c.expected);
        EXPECT_EQ(yeast.GetInt(F_Y_IN_RECIPE), 1);
    }
}

// A water agent's salts are spread over the water it goes into: in a mashed recipe the sparge,
// boil, mash or batch volume, elsewhere the boil size for mash and boil; later uses the bottling
// volume.
TEST_F(QVRecipeRecalcTest, WaterAgentsSpreadOverTheWaterTheyGoInto)
{
    struct Case
    {
        int recipeType;
        int use;
        int source;  // the recipe field whose volume is the basis
    } cases[] = {
        {2, QVMisc::USE_SPARGE, F_R_SPARGE_VOLUME},
        {2, QVMisc::USE_BOIL, F_R_BOIL_SIZE},
        {2, QVMisc::USE_MASH, F_R_MASH_TOTAL_WATER},
        {2, QVMisc::USE_PRIMARY, F_R_BATCH_SIZE_SHOWN},
        {2, QVMisc::USE_SECONDARY, F_R_BOTTLING_VOLUME},
        {1, QVMisc::USE_BOIL, F_R_BOIL_SIZE},
        {0, QVMisc::USE_MASH, F_R_BOIL_SIZE},
        {0, QVMisc::USE_BOIL, F_R_BOIL_SIZE},
        {3, QVMisc::USE_PRIMARY, F_R_BATCH_SIZE_SHOWN},
        {4, QVMisc::USE_SPARGE, F_R_BOTTLING_VOLUME},
        {0, QVMisc::USE_BOTTLING, F_R_BOTTLING_VOLUME},
    };
    // Sparge 832 + 16 = 848, bottling 640 - 32 = 608, mash water 0: each source differs. The
    // new recipe's mash holds 10 lb of grain until the recalculation gives it the list's 0 lb:
    // the sparge basis must be taken after that (848, not 848 + 160 x 0.96 absorbed).
    SetSizes(640, 832);
    Equipment().SetDouble(F_E_LAUTER_DEADSPACE, 16);
    Equipment().SetDouble(F_E_FERMENTER_LOSS, 32);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("type %d use %d"), c.recipeType, c.use));
        recipe.SetInt(F_R_TYPE, c.recipeType);
        QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));
        agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        agent.SetInt(F_M_USE, c.use);
        agent.SetDouble(F_M_BATCH_VOLUME, -1);
        Recalculate();
        EXPECT_EQ(agent.GetDouble(F_M_BATCH_VOLUME), recipe.GetDouble(c.source));
        EXPECT_EQ(recipe.GetDouble(F_R_SPARGE_VOLUME), 848);
        EXPECT_EQ(recipe.GetDouble(F_R_BOTTLING_VOLUME), 608);
    }
    // Other miscellaneous items keep what they have.
    QData spice = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Coriander"));
    spice.SetInt(F_M_TYPE, QVMisc::SPICE);
    spice.SetDouble(F_M_BATCH_VOLUME, 7);
    Recalculate();
    EXPECT_EQ(spice.GetDouble(F_M_BATCH_VOLUME), 7);
}

// A mashed recipe's mash takes the tun, the mash-in water and the weight of the mashed grain; an
// extract recipe's mash is left as it is.
TEST_F(QVRecipeRecalcTest, TheMashTakesTheTunAndTheMashedGrain)
{
    QData equipment = Equipment();
    equipment.SetDouble(F_E_TUN_WEIGHT, 128);
    equipment.SetDouble(F_E_TUN_HEAT, 0.12);
    equipment.SetDouble(F_E_TUN_VOLUME, 1280);
    equipment.SetDouble(F_E_MASH_ADDITION, 32);
    equipment.SetDouble(F_E_LAUTER_DEADSPACE, 16);
    equipment.SetInt(F_E_ADJ_DEADSPACE, 1);
    AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    AddGrain(wxT("Flakes"), QVGrain::ADJUNCT, QVGrain::USE_MASH, 16);
    AddGrain(wxT("Steeped"), QVGrain::GRAIN, QVGrain::USE_STEEP, 8);
    AddGrain(wxT("Syrup"), QVGrain::EXTRACT, QVGrain::USE_MASH, 48);

    QData mash = Mash();
    recipe.SetInt(F_R_TYPE, 0);
    mash.SetDouble(F_MH_TUN_WEIGHT, 1);
    mash.SetDouble(F_MH_GRAIN_WEIGHT, 2);
    Recalculate();
    EXPECT_EQ(mash.GetDouble(F_MH_TUN_WEIGHT), 1);
    EXPECT_EQ(mash.GetDouble(F_MH_GRAIN_WEIGHT), 2);

    recipe.SetInt(F_R_TYPE, 2);
    Recalculate();
    EXPECT_EQ(mash.GetDouble(F_MH_TUN_WEIGHT), 128);
    EXPECT_EQ(mash.GetDouble(F_MH_TUN_HEAT), 0.12);
    EXPECT_EQ(mash.GetDouble(F_MH_TUN_VOLUME), 1280);
    EXPECT_EQ(mash.GetDouble(F_MH_MASH_IN), 48);        // addition plus deadspace
    EXPECT_EQ(mash.GetDouble(F_MH_GRAIN_WEIGHT), 176);  // grain and adjunct of the mash

    equipment.SetInt(F_E_ADJ_DEADSPACE, 0);
    Recalculate();
    EXPECT_EQ(mash.GetDouble(F_MH_MASH_IN), 32);
}

// By phase, then kind, heavier first, then by name; positions count from 1.
TEST_F(QVRecipeRecalcTest, IngredientsAreNumberedHeavierFirstThenByName)
{
    QData light = AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_MASH, 8);
    QData heavyB = AddGrain(wxT("Pilsner"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    QData heavyA = AddGrain(wxT("Maris Otter"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    Recalculate();
    EXPECT_EQ(heavyA.GetInt(F_ING_ORDER), 1);
    EXPECT_EQ(heavyB.GetInt(F_ING_ORDER), 2);
    EXPECT_EQ(light.GetInt(F_ING_ORDER), 3);
    // The list itself keeps the brewer's order.
    EXPECT_EQ(QVRecipe::IngredientIds(recipe),
              (std::vector<int>{light.GetId(), heavyB.GetId(), heavyA.GetId()}));
}

// Without a valid ingredient list nothing is touched and every total is 0.
TEST_F(QVRecipeRecalcTest, NoIngredientListGivesZeroes)
{
    AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    AddHop(QVHops::USE_BOIL, 1);
    const int list = recipe.GetObject(F_R_INGREDIENTS);
    recipe.SetInt(F_R_INGREDIENTS, 0);
    EXPECT_EQ(recipe.GetDouble(F_RECALC), 0);
    for (int field : {F_R_GRAIN_WEIGHT, F_R_TOTAL_HOPS, F_R_TOTAL_COST, F_R_DIASTATIC_POWER})
        EXPECT_EQ(recipe.GetDouble(field), 0) << field;
    EXPECT_EQ(recipe.GetInt(F_R_BEER_TYPE), 0);
    recipe.SetInt(F_R_INGREDIENTS, list);
    EXPECT_EQ(recipe.GetDouble(F_R_GRAIN_WEIGHT), 160);
}

// Hop weights and rates in a 5-gallon batch (18.927 L): 1 oz boil, 1 oz first wort, 2 oz dry and
// 0.5 oz whirlpool. Rates by hand: ounces x 28.3495 g / 18.9271 L.
TEST_F(QVRecipeRecalcTest, HopRatesPerLitreOfBatch)
{
    SetSizes(640, 832);
    AddHop(QVHops::USE_BOIL, 1);
    AddHop(QVHops::USE_FIRST_WORT, 1);
    AddHop(QVHops::USE_DRY, 2);
    AddHop(QVHops::USE_WHIRLPOOL, 0.5);
    const double gramsPerOzPerLitre = 28.349523125 / 18.92705892;
    struct Case
    {
        int field;
        double expected;
    } cases[] = {
        {F_R_TOTAL_HOPS, 4.5},
        {F_R_BOIL_HOP_RATE, 2 * gramsPerOzPerLitre},
        {F_R_DRY_HOP_RATE, 2 * gramsPerOzPerLitre},
        {F_R_WHIRLPOOL_HOP_RATE, 0.5 * gramsPerOzPerLitre},
        {F_R_MASH_HOP_RATE, 0},
        {F_R_TOTAL_HOP_RATE, 4.5 * gramsPerOzPerLitre},
        // 4.5 oz = 0.28125 lb in 5 gal; x 31 / 5 for a barrel
        {F_R_HOP_LBS_BBL, 0.28125 * 31 / 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_NEAR(recipe.GetDouble(c.field), c.expected, 1e-6);
    }
    EXPECT_EQ(QVRecipe::RecipeTotHopsPhase(recipe, QVHops::USE_FIRST_WORT), 1);

    SetSizes(0, 832);
    EXPECT_EQ(recipe.GetDouble(F_R_BOIL_HOP_RATE), 0);
    // An empty batch counts as 0.01 gallons for pounds per barrel.
    EXPECT_NEAR(recipe.GetDouble(F_R_HOP_LBS_BBL), 4.5 / (0.516129032 * 0.01), 1e-6);
}

// 8 lb at 140 Lintner and 2 lb of flakes at 0, mashed: (128 x 140 + 32 x 0) / 160 = 112; the
// steeped grain and the extract in the mash do not count.
TEST_F(QVRecipeRecalcTest, DiastaticPowerOfTheMashedGrain)
{
    AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 128)
        .SetDouble(F_G_DIASTATIC_POWER, 140);
    AddGrain(wxT("Flakes"), QVGrain::ADJUNCT, QVGrain::USE_MASH, 32)
        .SetDouble(F_G_DIASTATIC_POWER, 0);
    AddGrain(wxT("Steeped"), QVGrain::GRAIN, QVGrain::USE_STEEP, 16)
        .SetDouble(F_G_DIASTATIC_POWER, 500);
    AddGrain(wxT("Extract"), QVGrain::EXTRACT, QVGrain::USE_MASH, 16)
        .SetDouble(F_G_DIASTATIC_POWER, 500);
    EXPECT_NEAR(recipe.GetDouble(F_R_DIASTATIC_POWER), 112, 1e-9);
    EXPECT_EQ(recipe.GetDouble(F_R_STEEP_GRAIN_WT), 16);
    EXPECT_EQ(recipe.GetInt(F_R_HAS_STEEP_ING), 1);
}

TEST_F(QVRecipeRecalcTest, BeerTypeFromThePrimaryYeasts)
{
    struct Yeast
    {
        int type;
        bool secondary;
    };
    struct Case
    {
        std::vector<Yeast> yeasts;
        int expected;  // 0 ale, 1 lager, 2 mixed
    } cases[] = {
        {{}, 0},
        {{{QVYeast::ALE, false}}, 0},
        {{{QVYeast::CHAMPAGNE, false}}, 0},
        {{{QVYeast::LAGER, false}}, 1},
        {{{QVYeast::LAGER, false}, {QVYeast::ALE, true}}, 1},
        {{{QVYeast::ALE, false}, {QVYeast::LAGER, false}}, 2},
        {{{QVYeast::WHEAT, false}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yeasts.size());
        QData fresh(&db, db.New(RT_RECIPE));
        for (const Yeast& y : c.yeasts)
        {
            QData yeast = AddIngredient(fresh, RT_YEAST, F_Y_NAME, wxT("Y"));
            yeast.SetInt(F_Y_TYPE, y.type);
            yeast.SetInt(F_Y_SECONDARY, y.secondary ? 1 : 0);
        }
        EXPECT_EQ(fresh.GetInt(F_R_BEER_TYPE), c.expected);
        fresh.Free();
    }
}

// Beer recipes always boil; a cider without a boil size does not.
TEST_F(QVRecipeRecalcTest, WhichRecipesBoil)
{
    SetSizes(640, 0);
    for (int type : {0, 1, 2})
    {
        recipe.SetInt(F_R_TYPE, type);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_BOIL_ING), 1) << type;
    }
    recipe.SetInt(F_R_TYPE, 3);
    AddGrain(wxT("Sugar"), QVGrain::SUGAR, QVGrain::USE_BOIL, 16);
    EXPECT_EQ(recipe.GetInt(F_R_HAS_BOIL_ING), 0);
    EXPECT_EQ(recipe.GetInt(F_R_HAS_STEEP_ING), 0);
}

// The named Recalculate of the recipe and of its equipment each bring their record up to date:
// the grain percentages of a 9 kg and 1 kg bill are 90 and 10; an equipment that works out its
// boil size with no losses and 64 fl oz boiled off needs 640 + 64 = 704 fl oz for a batch of
// 640, and 1280 + 64 = 1344 for a batch of 1280.
TEST_F(QVRecipeRecalcTest, NamedRecalculateBringsRecipeAndEquipmentUpToDate)
{
    QData pale = AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 317.466);
    QData crystal = AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_MASH, 35.274);
    QData equipment = Equipment();
    equipment.SetInt(F_E_CALC_BOIL, 1);
    equipment.SetDouble(F_E_TOP_UP_WATER, 0);
    equipment.SetDouble(F_E_TRUB_LOSS, 0);
    equipment.SetDouble(F_E_COOL_LOSS_PCT, 0);
    equipment.SetDouble(F_E_BOIL_OFF, 64);
    equipment.SetDouble(F_E_BATCH_SIZE, 640);
    QVRecipe::Recalculate(recipe);
    EXPECT_NEAR(pale.GetDouble(F_G_PERCENT), 90, 1e-9);
    EXPECT_NEAR(crystal.GetDouble(F_G_PERCENT), 10, 1e-9);
    EXPECT_NEAR(equipment.GetDouble(F_E_BOIL_SIZE), 704, 1e-9);  // the recipe's equipment too

    equipment.SetDouble(F_E_BATCH_SIZE, 1280);
    QVEquip::Recalculate(equipment);
    EXPECT_NEAR(equipment.GetDouble(F_E_BOIL_SIZE), 1344, 1e-9);
}
}  // namespace

// Each fermentation reading's age in days since the brew date, in whole minutes: 12 hours is
// 0.5, seconds are dropped, a reading before the brew date is 0.
TEST_F(QVRecipeRecalcTest, FermentationReadingsGetTheirAge)
{
    struct Case
    {
        wxDateTime taken;
        double days;
    } cases[] = {
        {wxDateTime(15, wxDateTime::Mar, 2026, 22, 0, 0), 0.5},
        {wxDateTime(20, wxDateTime::Mar, 2026, 10, 0, 0), 5},
        {wxDateTime(16, wxDateTime::Mar, 2026, 10, 0, 59), 1},
        {wxDateTime(16, wxDateTime::Mar, 2026, 10, 1, 0), 1 + 1.0 / 1440},
        {wxDateTime(14, wxDateTime::Mar, 2026, 10, 0, 0), 0},
    };
    wxDateTime brewed(15, wxDateTime::Mar, 2026, 10, 0, 0);
    recipe.SetDate(F_R_DATE, &brewed);
    QData log(&db, recipe.GetObject(F_R_AGE_DATA));
    std::vector<QData> rows;
    for (Case& c : cases)
    {
        QData row(&db, db.New(RT_AGE_DATA));
        row.SetDate(F_AD_TIME, &c.taken);
        row.SetDouble(F_AD_DAYS, -7);
        log.TAdd(row.GetId());
        rows.push_back(row);
    }
    Recalculate();
    for (size_t n = 0; n < rows.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_NEAR(rows[n].GetDouble(F_AD_DAYS), cases[n].days, 1e-9);
    }
}

namespace
{
// A mash without steps takes the mash table's "Single Infusion, Medium Body"; one with steps,
// or a table without that profile, leaves the mash as it is.
TEST_F(QVRecipeRecalcTest, DefaultMashProfileFromTheMashTable)
{
    const int tableId = db.NewTable(RT_MASH, RT_MASH, nullptr, true, 4);
    db.AddTopTable(tableId, RT_MASH);
    QData table(&db, tableId);
    QData other(&db, db.New(RT_MASH));
    other.SetString(F_MH_NAME, wxT("Single Infusion, Light Body"));
    table.TAdd(other.GetId());
    QData mash = Mash();
    mash.SetString(F_MH_NAME, wxT("Mine"));
    QVRecipe::DefaultMashProfile(recipe);
    EXPECT_EQ(mash.GetString(F_MH_NAME), wxT("Mine"));

    QData medium(&db, db.New(RT_MASH));
    medium.SetString(F_MH_NAME, wxT("Single Infusion, Medium Body"));
    QData step(&db, db.New(RT_MASH_STEP));
    step.SetDouble(F_MS_TEMP, 154);
    QData(&db, medium.GetObject(F_MH_STEPS)).TAdd(step.GetId());
    table.TAdd(medium.GetId());
    QVRecipe::DefaultMashProfile(recipe);
    EXPECT_EQ(mash.GetString(F_MH_NAME), wxT("Single Infusion, Medium Body"));
    EXPECT_EQ(mash.GetInt(F_MH_NUM_STEPS), 1);

    // Now it has steps: another default is not laid over it.
    medium.SetString(F_MH_NAME, wxT("Single Infusion, Medium Body"));
    mash.SetString(F_MH_NAME, wxT("Kept"));
    QVRecipe::DefaultMashProfile(recipe);
    EXPECT_EQ(mash.GetString(F_MH_NAME), wxT("Kept"));
    table.Free();
}
}  // namespace
