// Tests of the recipe's mash pH: the grist pH from the mashed grains' colours, the estimate after
// the water's residual alkalinity, the pH after the acids and acid malt listed, the acid amounts
// for mash and sparge with their texts, the acid items of the list and acid malt by iteration.
// Expected values are worked by hand in the comments (slope 0.037 + 0.014 x thickness).
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "RecipeWaterWorld.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double KG = 35.27396194958041;          // ounces in a kilogram
constexpr double LACTIC_MASH_ML = 3.2167689;      // the worked example below
constexpr double SLOPE_AT_3 = 0.037 + 0.014 * 3;  // 0.079 per mEq/l at 3 l/kg

class QVRecipeMashPHTest : public QVRecipeWaterTest
{
protected:
    // `kg` of mashed grain in a mash of `litresPerKg`: one infusion step holding all its water.
    void SetMash(double kg, double litresPerKg)
    {
        // In the mash module's own conversion, so that the thickness is exactly the one asked.
        SetMashWater(recipe, kg * KG * litresPerKg / QVMash::LITRES_PER_KG);
        QData mash = Mash();
        mash.SetDouble(F_MH_GRAIN_WEIGHT, kg * KG);
        mash.GetDouble(F_RECALC);
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_GRAIN_WEIGHT), kg * KG, 1e-9);
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_THICKNESS), litresPerKg, 1e-6);
    }
    // The worked example's recipe: 5 kg of 3 SRM base malt mashed at 3 l/kg, simple model, lactic
    // acid of 88 %, mash pH 5.6, target 5.4.
    void WorkedExample()
    {
        recipe.SetInt(F_R_TYPE, 2);
        AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 5 * KG).SetDouble(F_G_COLOR, 3);
        SetMash(5, 3);
        Equipment().SetInt(F_E_ACID_MODEL, 0);
        recipe.SetInt(F_R_ACID, ACID_LACTIC);
        recipe.SetDouble(F_R_ACID_CONCENTRATION, 88);
        recipe.SetDouble(F_R_MASH_PH, 5.6);
        recipe.SetDouble(F_R_TARGET_PH, 5.4);
    }
    QData AddAcidAgent(const wxString& name, int use, double ml, double percent)
    {
        QData acid = AddAgent(name, use, ml, 0);
        acid.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_ML);
        acid.SetDouble(F_M_ACID_CONC, percent);
        return acid;
    }
    QData AddAcidMaltItem(int use, double kg, double percent)
    {
        // A colour of 1.9 SRM takes nothing from the grist pH, so only the acid shows.
        QData malt = AddGrain(wxT("Acid Malt"), QVGrain::GRAIN, use, kg * KG);
        malt.SetDouble(F_G_COLOR, 1.9);
        malt.SetDouble(F_G_ACID, percent);
        return malt;
    }
    std::vector<int> Items() { return QVRecipe::IngredientIds(recipe); }
    wxString Text(int field)
    {
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
};

// The grist pH is 5.72 - 0.0337 x the weight-share sum of each mashed grain's acidity: colour -
// 1.9 below 14 SRM, 5 + 0.453 x colour up to 200, 42 from there. Only grain and adjunct of use
// mash count; the mash profile's own grain weight divides.
TEST_F(QVRecipeMashPHTest, GristPHFromTheColoursOfTheMashedGrains)
{
    struct Grain
    {
        int type, use;
        double kg, srm;
    };
    struct Case
    {
        const char* what;
        std::vector<Grain> grains;
        double mashKg;
        double expected;
    } cases[] = {
        {"base malt of 3 SRM: 5.72 - 0.0337 x 1.1", {{0, 0, 5, 3}}, 5, 5.68293},
        // 5.72 - 0.0337 x (0.5 x 1.1 + 0.5 x 59.36)
        {"half base, half 120 SRM crystal (4.70125)",
         {{0, 0, 2.5, 3}, {0, 0, 2.5, 120}},
         5,
         5.72 - 0.0337 * (0.5 * 1.1 + 0.5 * 59.36)},
        {"14 SRM takes 5 + 0.453 x 14 = 11.342", {{0, 0, 4, 14}}, 4, 5.72 - 0.0337 * 11.342},
        {"13.9 SRM takes 12.0", {{0, 0, 4, 13.9}}, 4, 5.72 - 0.0337 * 12.0},
        {"200 SRM takes 42", {{0, 0, 4, 200}}, 4, 5.72 - 0.0337 * 42},
        {"an adjunct counts", {{3, 0, 4, 200}}, 4, 5.72 - 0.0337 * 42},
        // Steeped, boiled and later grains and every sugar, extract, fruit, juice and honey do not
        // count; the 10 kg of the mash still divide the 5 kg of base malt.
        {"only the mashed grain counts",
         {{0, 0, 5, 3},
          {0, 1, 1, 500},
          {0, 2, 1, 500},
          {0, 4, 1, 500},
          {1, 0, 1, 500},
          {2, 0, 1, 500},
          {4, 0, 1, 500},
          {5, 0, 1, 500},
          {6, 0, 1, 500},
          {7, 0, 1, 500}},
         10,
         5.72 - 0.0337 * 0.5 * 1.1},
        {"no mash grain weight", {{0, 0, 5, 3}}, 0, 7.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearIngredients();
        for (const Grain& g : c.grains)
            AddGrain(wxT("Grain"), g.type, g.use, g.kg * KG).SetDouble(F_G_COLOR, g.srm);
        Mash().SetDouble(F_MH_GRAIN_WEIGHT, c.mashKg * KG);
        EXPECT_NEAR(recipe.GetDouble(F_R_GRIST_PH), c.expected, 1e-9);
    }
}

// The estimate adds residual alkalinity x slope / 50 to the grist pH, also when no grain is
// mashed. 122 ppm of bicarbonate alone is 100 ppm of alkalinity as CaCO3 and no hardness.
TEST_F(QVRecipeMashPHTest, EstimatedPHAddsTheResidualAlkalinity)
{
    Equipment().SetInt(F_E_ACID_MODEL, 0);
    AddWater(wxT("Soft"), 640, {0, 0, 0, 0, 0, 122});
    SetMash(5, 3);
    const double ra = recipe.GetDouble(F_R_RESIDUAL_ALKALINITY);
    ASSERT_NEAR(ra, 122.0 * 50 / 61, 1e-6);
    QData mash = Mash();
    mash.SetDouble(F_MH_GRAIN_WEIGHT, 0);
    mash.GetDouble(F_RECALC);
    ASSERT_EQ(recipe.GetDouble(F_R_MASH_THICKNESS), 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_GRIST_PH), 7.0, 1e-12);
    // Without grain the thickness is 0: slope 0.037.
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_MASH_PH), 7.0 + 100 * 0.037 / 50, 1e-9);
    ClearIngredients();
    WorkedExample();
    AddWater(wxT("Soft"), 640, {0, 0, 0, 0, 0, 122});
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_MASH_PH), 5.68293 + 100 * SLOPE_AT_3 / 50, 1e-9);
}

// Acids act on the mash only where the mash holds them: a mash acid lowers the adjusted pH by
// its milliequivalents per litre of mash water x slope, a sparge acid does nothing, acid malt
// counts whatever its use. The worked example's 3.2168 ml of 88 % lactic acid is 2.5316 mEq/l
// in 15 l: 0.2 pH; 0.5 kg of acid malt at 2 % is 1000 x 0.02 x 0.5 / (0.09009 x 15) = 7.3998
// mEq/l: 0.58458 pH. Phosphoric acid of 10 % (density 0.365 x 0.01 + 0.49 x 0.1 + 1 = 1.05265):
// 1000 x 0.1 x 1.05265 x 0.01 / (0.098 x 15) = 0.71609 mEq/l for 10 ml.
TEST_F(QVRecipeMashPHTest, AdjustedPHCountsTheMashAcidsAndAcidMalt)
{
    struct Case
    {
        const char* what;
        int kind;  // 0 none, 1 lactic, 2 phosphoric, 3 acid malt
        int use;
        double amount;  // ml, or kg of malt
        double lower;   // pH below the estimate
    } cases[] = {
        {"no acid", 0, 0, 0, 0},
        {"lactic in the mash", 1, QVMisc::USE_MASH, LACTIC_MASH_ML, 0.2},
        {"lactic in the sparge", 1, QVMisc::USE_SPARGE, LACTIC_MASH_ML, 0},
        {"lactic in the boil", 1, QVMisc::USE_BOIL, LACTIC_MASH_ML, 0},
        {"phosphoric in the mash", 2, QVMisc::USE_MASH, 10,
         1000 * 0.1 * 1.05265 * 0.01 / (0.098 * 15) * SLOPE_AT_3},
        {"acid malt mashed", 3, QVGrain::USE_MASH, 0.5,
         1000 * 0.02 * 0.5 / (0.09009 * 15) * SLOPE_AT_3},
        {"acid malt in the fermenter", 3, QVGrain::USE_PRIMARY, 0.5,
         1000 * 0.02 * 0.5 / (0.09009 * 15) * SLOPE_AT_3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearIngredients();
        WorkedExample();
        const double estimate = recipe.GetDouble(F_R_EST_MASH_PH);
        ASSERT_NEAR(estimate, 5.68293, 1e-9);
        if (c.kind == 1)
            AddAcidAgent(wxT("Lactic Acid"), c.use, c.amount, 88);
        else if (c.kind == 2)
            AddAcidAgent(wxT("Phosphoric Acid"), c.use, c.amount, 10);
        else if (c.kind == 3)
            AddAcidMaltItem(c.use, c.amount, 2);
        EXPECT_NEAR(recipe.GetDouble(F_R_ADJ_MASH_PH), estimate - c.lower, 1e-6);
    }
}

// With lactic acid in the mash but no mash water (no grain weight, or no thickness) there is
// nothing to divide by: the acid is left out and the adjusted pH is the estimate, never NaN.
TEST_F(QVRecipeMashPHTest, NoMashWaterLeavesTheAcidsOut)
{
    AddAcidAgent(wxT("Lactic Acid"), QVMisc::USE_MASH, 5, 88);
    AddAcidMaltItem(QVGrain::USE_MASH, 0.2, 2);
    AddWater(wxT("Hard"), 640, {50, 0, 0, 0, 0, 200});
    for (const double kg : {0.0, 5.0})
    {
        SCOPED_TRACE(kg);
        SetMashWater(recipe, 0);  // no water: thickness 0
        Mash().SetDouble(F_MH_GRAIN_WEIGHT, kg * KG);
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_THICKNESS), 0, 1e-12);
        const double adjusted = recipe.GetDouble(F_R_ADJ_MASH_PH);
        EXPECT_TRUE(std::isfinite(adjusted));
        EXPECT_NEAR(adjusted, recipe.GetDouble(F_R_EST_MASH_PH), 1e-12);
        EXPECT_EQ(QVRecipe::MiscAcidRA(recipe), 0);
    }
}

// The worked example: slope 0.079, 0.2 / 0.079 = 2.5316 mEq/l, 0.21445 ml/l of 88 % lactic acid
// (density 1.20856), 3.2168 ml in 15 l. 10 % phosphoric: 2.5316 x 100 x 98 / (10 x 1052.75) =
// 2.35670 ml/l, 35.3505 ml. Acid malt of 2 %: 2.5316 x 100 x 90.09 / 2000 = 11.4038 g/l, 171.057
// g. No acid, a mash already under its target and acid malt for the sparge give nothing. The
// model counting dissociation with no thickness has no slope: nothing rather than NaN.
TEST_F(QVRecipeMashPHTest, MashAcidAmountsOfTheWorkedExample)
{
    WorkedExample();
    struct Case
    {
        const char* what;
        int acid;
        double percent, mashPH;
        bool sparge;
        double expected;
    } cases[] = {
        {"lactic", ACID_LACTIC, 88, 5.6, false, LACTIC_MASH_ML},
        {"phosphoric", ACID_PHOSPHORIC, 10, 5.6, false, 35.3504535},
        {"acid malt", ACID_MALT, 2, 5.6, false, 171.0569620},
        {"acid malt for the sparge", ACID_MALT, 2, 5.6, true, 0},
        {"no acid", ACID_NONE, 88, 5.6, false, 0},
        {"mash under its target", ACID_LACTIC, 88, 5.3, false, 0},
        {"sparge while the mash is under its target", ACID_LACTIC, 88, 5.3, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        recipe.SetInt(F_R_ACID, c.acid);
        recipe.SetDouble(F_R_ACID_CONCENTRATION, c.percent);
        recipe.SetDouble(F_R_MASH_PH, c.mashPH);
        // To a millionth: the unit table's kilogram is not quite the one of the hand calculation.
        EXPECT_NEAR(QVRecipe::PHAcidAmount(recipe, c.sparge, false), c.expected,
                    1e-6 * (1 + c.expected));
    }
    // From the estimate (5.68293) instead: 0.28293 / 0.079 = 3.58139 mEq/l, 4.5510 ml.
    recipe.SetInt(F_R_ACID, ACID_LACTIC);
    recipe.SetDouble(F_R_ACID_CONCENTRATION, 88);
    EXPECT_NEAR(QVRecipe::PHAcidAmount(recipe, false, true), LACTIC_MASH_ML * (5.68293 - 5.4) / 0.2,
                1e-6);
    Equipment().SetInt(F_E_ACID_MODEL, 1);
    SetMashWater(recipe, 0);
    recipe.SetDouble(F_R_MASH_PH, 5.6);
    EXPECT_EQ(QVRecipe::PHAcidAmount(recipe, false, false), 0);
}

// Sparge acid for 832 fl oz (24.6052 l) of water with 122 ppm bicarbonate at pH 8.0 brought to
// 5.4 by the simple model: e = 0.00181688 mol/l (the carbonate balance at both pH). Lactic 88 %:
// 0.09009 / 0.88 / 1.20856 x e x 24.6052 x 1000 = 3.78686 ml; phosphoric 10 %: 0.098 / 0.1 /
// 1.05265 x e x 24.6052 x 1000 = 41.6194 ml; 0.5 % counts as 1 %: 401.793 ml. A mash under its
// target and acid malt give none; neither does water already below the target pH.
TEST_F(QVRecipeMashPHTest, SpargeAcidAmounts)
{
    AllGrain(512, 320);
    Equipment().SetInt(F_E_ACID_MODEL, 0);
    AddWater(wxT("Tap"), 832, {0, 0, 0, 0, 0, 122}).SetDouble(F_W_PH, 8.0);
    recipe.SetDouble(F_R_TARGET_PH, 5.4);
    recipe.SetDouble(F_R_MASH_PH, 5.6);
    struct Case
    {
        const char* what;
        int acid;
        double percent, waterPH;
        double expected;
    } cases[] = {
        {"lactic", ACID_LACTIC, 88, 8.0, 3.7868594},
        {"phosphoric", ACID_PHOSPHORIC, 10, 8.0, 41.6193756},
        {"half a per cent counts as one", ACID_LACTIC, 0.5, 8.0, 401.7926671},
        {"acid malt", ACID_MALT, 2, 8.0, 0},
        {"water under the target", ACID_LACTIC, 88, 5.0, 0},
    };
    QData water(&db, Items().back());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        recipe.SetInt(F_R_ACID, c.acid);
        recipe.SetDouble(F_R_ACID_CONCENTRATION, c.percent);
        water.SetDouble(F_W_PH, c.waterPH);
        EXPECT_NEAR(QVRecipe::PHAcidAmount(recipe, true, false), c.expected, 1e-5);
    }
    recipe.SetInt(F_R_ACID, ACID_LACTIC);
    recipe.SetDouble(F_R_ACID_CONCENTRATION, 88);
    water.SetDouble(F_W_PH, 8.0);
    EXPECT_EQ(Text(F_R_SPARGE_ACID), wxT(" 3.8 ml (0.3 tbsp)"));  // 0.2561 tbsp
    recipe.SetDouble(F_R_MASH_PH, 5.3);
    EXPECT_EQ(QVRecipe::PHAcidAmount(recipe, true, false), 0);
}

// Amount texts: millilitres to the unit's one decimal with tablespoons (14.7868 ml) below 48 of
// them; acid malt as pounds and ounces (the weight setting's default); a blank in front of all.
TEST_F(QVRecipeMashPHTest, AmountTexts)
{
    struct Case
    {
        int acid;
        double amount;
        const wchar_t* expected;
    } cases[] = {
        {ACID_LACTIC, LACTIC_MASH_ML, L" 3.2 ml (0.2 tbsp)"},
        {ACID_PHOSPHORIC, 35.3504535, L" 35.4 ml (2.4 tbsp)"},  // 2.3907 tbsp
        {ACID_LACTIC, 700, L" 700.0 ml (47.3 tbsp)"},           // 47.339 tbsp
        {ACID_LACTIC, 710, L" 710.0 ml"},                       // 48.016 tbsp
        {ACID_MALT, 171.0569620, L" 6.0 oz"},                   // 0.37712 lb
        {ACID_MALT, 680.388555, L" 1 lbs 8.0 oz"},              // 1.5 lb
        {ACID_NONE, 3, L"  - "},
        {4, 3, L"  - "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        recipe.SetInt(F_R_ACID, c.acid);
        wxString text;
        QVRecipe::AcidAmountString(recipe, c.amount, text);
        EXPECT_EQ(text, c.expected);
    }
    WorkedExample();
    EXPECT_EQ(Text(F_R_MASH_ACID), wxT(" 3.2 ml (0.2 tbsp)"));
}

// The acid item texts show the first acid of the mash (acid malt of use mash, or an acid agent
// of use mash) or of the sparge, as its amount with unit and its name; " - " without one.
TEST_F(QVRecipeMashPHTest, AcidItemTexts)
{
    struct Case
    {
        const char* what;
        int kind;  // 1 lactic agent, 3 acid malt
        int use;
        bool inMash, inSparge;
    } cases[] = {
        {"no acid", 0, 0, false, false},
        {"acid malt mashed", 3, QVGrain::USE_MASH, true, false},
        {"acid malt in the fermenter", 3, QVGrain::USE_PRIMARY, false, false},
        {"lactic in the mash", 1, QVMisc::USE_MASH, true, false},
        {"lactic in the sparge", 1, QVMisc::USE_SPARGE, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearIngredients();
        AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
        AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 3, 640);
        wxString shown;
        if (c.kind == 3)
        {
            QData malt = AddAcidMaltItem(c.use, 0.25, 2);
            malt.GetField(F_G_AMOUNT, shown, QV_TEXT_UNITS);
            shown += wxT(" Acid Malt");
        }
        else if (c.kind == 1)
        {
            QData acid = AddAcidAgent(wxT("Lactic Acid"), c.use, 4.5, 88);
            acid.GetField(F_M_AMOUNT, shown, QV_TEXT_UNITS);
            ASSERT_TRUE(shown.EndsWith(wxT(" ml")));
            shown += wxT(" Lactic Acid");
        }
        EXPECT_EQ(Text(F_R_MASH_ACID_TEXT), c.inMash ? shown : wxString(wxT(" - ")));
        EXPECT_EQ(Text(F_R_SPARGE_ACID_TEXT), c.inSparge ? shown : wxString(wxT(" - ")));
    }
}

// Removing acids takes every acid agent (of any use) and acid malt and leaves the rest; adding
// copies the misc or grain table's item of that name, or makes one with the usual defaults, and
// gives it the amount, the recipe's concentration and the use. Nothing is added for nothing.
TEST_F(QVRecipeMashPHTest, AcidItemsAreAddedAndRemoved)
{
    recipe.SetDouble(F_R_ACID_CONCENTRATION, 80);
    QData base = AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    QData gypsum = AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 3, 640);
    AddAcidAgent(wxT("Lactic Acid"), QVMisc::USE_SPARGE, 2, 88);
    AddAcidAgent(wxT("Phosphoric Acid"), QVMisc::USE_BOIL, 2, 10);
    AddAcidMaltItem(QVGrain::USE_PRIMARY, 0.1, 2);
    QData list = List();
    QVRecipe::RemoveAcids(recipe, list);
    EXPECT_EQ(Items(), (std::vector<int>{base.GetId(), gypsum.GetId()}));

    wxString lactic = wxT("Lactic Acid");
    for (const double none : {0.0, -1.0, 0.00005})
    {
        QVRecipe::AddAcid(recipe, list, lactic, none, true);
        QVRecipe::AddAcidMalt(recipe, list, none);
    }
    EXPECT_EQ(Items().size(), 2u);

    // Made anew: the database has no misc or grain table.
    QVRecipe::AddAcid(recipe, list, lactic, 4, false);
    QVRecipe::AddAcidMalt(recipe, list, 8);
    ASSERT_EQ(Items().size(), 4u);
    QData acid(&db, Items()[2]);
    EXPECT_EQ(acid.GetType(), RT_MISC);
    EXPECT_EQ(acid.GetString(F_M_NAME), lactic);
    EXPECT_EQ(acid.GetInt(F_M_TYPE), QVMisc::WATER_AGENT);
    EXPECT_EQ(acid.GetInt(F_M_WATYPE), QVMisc::LACTIC_ACID);
    EXPECT_EQ(acid.GetString(F_M_USE_FOR), wxT("Water Agent"));
    EXPECT_EQ(acid.GetInt(F_M_AMOUNT_UNIT), QVMisc::UNIT_ML);
    EXPECT_EQ(acid.GetDouble(F_M_AMOUNT), 4);
    EXPECT_EQ(acid.GetDouble(F_M_ACID_CONC), 80);
    EXPECT_EQ(acid.GetInt(F_M_USE), QVMisc::USE_SPARGE);
    EXPECT_EQ(acid.GetDouble(F_M_BATCH_SIZE), 640);
    EXPECT_DOUBLE_EQ(acid.GetDouble(F_M_PRICE), 0);  // nobody priced it
    EXPECT_EQ(acid.GetDouble(F_M_TIME), 60);
    EXPECT_EQ(acid.GetString(F_M_NOTES), lactic);
    QData malt(&db, Items()[3]);
    EXPECT_EQ(malt.GetType(), RT_GRAIN);
    EXPECT_EQ(QVGrain::IsAcidMalt(malt), 1);
    EXPECT_EQ(malt.GetString(F_G_ORIGIN), wxT("Germany"));
    EXPECT_EQ(malt.GetDouble(F_G_COLOR), 3.0);
    EXPECT_NEAR(PotentialFromYield(malt.GetDouble(F_G_YIELD)), 1.027, 1e-9);
    EXPECT_EQ(malt.GetDouble(F_G_AMOUNT), 8);
    EXPECT_EQ(malt.GetDouble(F_G_ACID), 80);
    EXPECT_EQ(malt.GetInt(F_G_USE), QVGrain::USE_MASH);
    EXPECT_EQ(malt.GetDouble(F_G_PROTEIN), 6.0);
    EXPECT_EQ(malt.GetDouble(F_G_MAX_IN_BATCH), 10.0);

    // Copied from the tables when they hold an item of that name (their price shows it).
    db.AddTopTable(db.NewTable(RT_MISC, RT_MISC, nullptr, true, 4), RT_MISC);
    db.AddTopTable(db.NewTable(RT_GRAIN, RT_GRAIN, nullptr, true, 4), RT_GRAIN);
    QData stockAcid(&db, db.New(RT_MISC));
    stockAcid.SetString(F_M_NAME, lactic);
    stockAcid.SetDouble(F_M_PRICE, 7.5);
    QData(&db, db.GetTopTable(RT_MISC)).TAdd(stockAcid.GetId());
    QData stockMalt(&db, db.New(RT_GRAIN));
    stockMalt.SetString(F_G_NAME, wxT("Acid Malt"));
    stockMalt.SetDouble(F_G_PRICE, 3.25);
    QData(&db, db.GetTopTable(RT_GRAIN)).TAdd(stockMalt.GetId());
    QVRecipe::AddAcid(recipe, list, lactic, 6, true);
    QVRecipe::AddAcidMalt(recipe, list, 5);
    ASSERT_EQ(Items().size(), 6u);
    QData copiedAcid(&db, Items()[4]);
    EXPECT_NE(copiedAcid.GetId(), stockAcid.GetId());
    EXPECT_EQ(copiedAcid.GetDouble(F_M_PRICE), 7.5);
    EXPECT_EQ(copiedAcid.GetInt(F_M_USE), QVMisc::USE_MASH);
    EXPECT_EQ(copiedAcid.GetInt(F_M_AMOUNT_UNIT), QVMisc::UNIT_ML);
    EXPECT_EQ(copiedAcid.GetDouble(F_M_AMOUNT), 6);
    EXPECT_EQ(copiedAcid.GetDouble(F_M_ACID_CONC), 80);
    QData copiedMalt(&db, Items()[5]);
    EXPECT_NE(copiedMalt.GetId(), stockMalt.GetId());
    EXPECT_EQ(copiedMalt.GetDouble(F_G_PRICE), 3.25);
    EXPECT_EQ(copiedMalt.GetDouble(F_G_AMOUNT), 5);
    EXPECT_EQ(copiedMalt.GetDouble(F_G_ACID), 80);
}

// Acid malt by iteration, on a copy: the recipe keeps its items and mash pH. Each pass adds the
// malt for the drop still left; the added malt also adds mash water (the thickness stays), so a
// few passes bring the adjusted pH within 0.005 of the target. Malt of 0.1 % lactic acid can give
// at most 1000 x 0.001 / (0.09009 x 3) = 3.7 mEq/l however much is added, less than the 11 mEq/l
// a water of 300 ppm bicarbonate needs: the eight passes run out short of the target.
TEST_F(QVRecipeMashPHTest, AcidMaltByIteration)
{
    struct Case
    {
        const char* what;
        double percent, bicarbonate;
        bool reaches;
    } cases[] = {
        {"2 % malt", 2, 0, true},
        {"2 % malt against hard water", 2, 300, true},
        {"0.1 % malt cannot get there", 0.1, 300, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearIngredients();
        WorkedExample();
        AddWater(wxT("Tap"), 640, {0, 0, 0, 0, 0, c.bicarbonate});
        AddAcidAgent(wxT("Lactic Acid"), QVMisc::USE_MASH, 2, 88);  // removed from the copy
        recipe.SetInt(F_R_ACID, ACID_MALT);
        recipe.SetDouble(F_R_ACID_CONCENTRATION, c.percent);
        Recalculate();
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_THICKNESS), 3, 1e-6);
        const std::vector<int> before = Items();
        const int blocks = db.GetBlockCount();

        int passes = 0;
        const double grams = QVRecipe::PhAcidMaltAmt(recipe, &passes);
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(recipe.GetDouble(F_R_MASH_PH), 5.6);
        EXPECT_EQ(db.GetBlockCount(), blocks);  // the copy is gone
        EXPECT_GT(grams, 0);
        EXPECT_EQ(passes == 8, !c.reaches);

        // The amount, added to the recipe without its lactic acid, gives what the copy reached.
        QData list = List();
        QVRecipe::RemoveAcids(recipe, list);
        QVRecipe::AddAcidMalt(recipe, list, QConvertUnits(grams, QU_G, QU_OZ));
        Recalculate();
        const double missed = recipe.GetDouble(F_R_ADJ_MASH_PH) - 5.4;
        if (c.reaches)
            EXPECT_LT(std::fabs(missed), 0.005);
        else
            EXPECT_GE(missed, 0.005);
    }
}
}  // namespace
