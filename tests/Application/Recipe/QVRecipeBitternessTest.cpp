// Tests of the recipe's bitterness: the boil segments that late extracts make, a hop's total
// utilisation over them, the IBU of a recipe by each model with hopped extracts, the hops' IBU and
// weight shares, alpha-acid units, the bitterness ratio, the model's name and the gravity at the
// start of the boil; the three models side by side leave the option store untouched.
#include "Formulas/QuillVane4.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVGrain.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Tinseth's utilisation, written out here to check the code that combines it (Tinseth 1997:
// 1.65 x 0.000125^(g - 1) x (1 - e^(-0.04 t)) / 4.15).
double Tinseth(double gravity, double minutes)
{
    return 1.65 * std::pow(0.000125, gravity - 1) * (1 - std::exp(-0.04 * minutes)) / 4.15;
}

// Boiling water at sea level (F): no temperature factor.
constexpr double SEA_LEVEL_BOIL = 212;
constexpr int TINSETH = 0, RAGER = 1, GARETZ = 2;

HopAddition BoilHop(double minutes, int use = HOP_USE_BOIL)
{
    HopAddition hop;
    hop.amount = 1;
    hop.alpha = 5;
    hop.time = minutes;
    hop.use = use;
    return hop;
}

}  // namespace

// ---- Boil segments ---------------------------------------------------------------------------

TEST(QVBoilSegments, LateAdditionsSplitTheBoil)
{
    // A gravity is 1 + points x 0.2 / 1000: 100 points x gallons in 5 gallons.
    const double perPoint = 0.2;
    struct Case
    {
        const char* what;
        double boilTime;
        std::vector<LateAddition> late;
        double whirlpool;
        std::vector<double> gravities, marks;
    } cases[] = {
        {"no late additions: one segment and the final entry with the whirlpool sugar",
         60,
         {},
         50,
         {1.020, 1.030},
         {60, 0}},
        {"15 and 15.05 minutes go in together",
         60,
         {{15, 25}, {15.05, 25}},
         0,
         {1.020, 1.030, 1.030},
         {60, 15.05, 0}},
        {"15 and 10 minutes make two segments, in time order whatever the list order",
         60,
         {{10, 25}, {15, 25}},
         0,
         {1.020, 1.025, 1.030, 1.030},
         {60, 15, 10, 0}},
        {"longer than the boil counts from the start", 60, {{75, 50}}, 0, {1.030, 1.030}, {60, 0}},
        {"at the boil time it is part of the first segment",
         60,
         {{60, 50}},
         0,
         {1.030, 1.030},
         {60, 0}},
        {"no boil time: everything is in the first segment",
         0,
         {{15, 50}},
         0,
         {1.030, 1.030},
         {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BoilSegments s = SplitBoil(c.boilTime, perPoint, 100, c.late, c.whirlpool);
        ASSERT_EQ(s.gravities.size(), c.gravities.size());
        ASSERT_EQ(s.marks.size(), c.marks.size());
        for (size_t i = 0; i < c.gravities.size(); ++i)
        {
            EXPECT_NEAR(s.gravities[i], c.gravities[i], 1e-9) << i;
            EXPECT_NEAR(s.marks[i], c.marks[i], 1e-9) << i;
        }
    }
}

TEST(QVBoilSegments, NoBatchOrNoPointsGiveWater)
{
    // No batch size: every gravity is water.
    BoilSegments s = SplitBoil(60, 0, 100, {{15, 50}}, 10);
    for (double g : s.gravities)
        EXPECT_EQ(g, 1);
    // Points below nothing (a negative amount) leave the last entry at water.
    s = SplitBoil(60, 0.2, -100, {}, 0);
    EXPECT_NEAR(s.gravities.front(), 0.98, 1e-9);
    EXPECT_EQ(s.gravities.back(), 1);
}

TEST(QVBoilSegments, AsManySegmentsAsAdditionTimes)
{
    // Far more late-addition times than a fixed table of 128 would hold.
    std::vector<LateAddition> late;
    for (int i = 0; i < 300; ++i)
        late.push_back({0.5 + i * 0.2, 1});
    const BoilSegments s = SplitBoil(90, 0.2, 100, late, 0);
    ASSERT_EQ(s.marks.size(), 302u);
    EXPECT_NEAR(s.marks[1], 0.5 + 299 * 0.2, 1e-9);
    EXPECT_NEAR(s.gravities[300], 1 + 400 * 0.2 / 1000, 1e-9);
    EXPECT_EQ(s.marks.back(), 0);
}

// ---- Total utilisation of one hop --------------------------------------------------------------

TEST(QVHopTotalUtil, PartsOverTheSegmentsTheHopSpans)
{
    // Wort of 1.0437 from the start, 1.0514 from a late extract at 15 minutes.
    const BoilSegments late = {{1.0437, 1.0514, 1.0514}, {60, 15, 0}};
    const BoilSegments plain = {{1.050, 1.050}, {60, 0}};
    const double fw0 = Tinseth(1.050, 75) - Tinseth(1.050, 60);
    const double seg0 = Tinseth(1.0437, 60) - Tinseth(1.0437, 15);
    struct Case
    {
        const char* what;
        HopAddition hop;
        const BoilSegments* segments;
        double expected;
    } cases[] = {
        // Tinseth's table gives 0.231 at 1.050 and 60 minutes.
        {"60 minutes in one segment", BoilHop(60), &plain, 0.2307},
        {"a 75-minute first-wort hop gets 15 minutes more at the first gravity",
         BoilHop(75, HOP_USE_FIRST_WORT), &plain, fw0 + Tinseth(1.050, 60) * (1 - fw0)},
        {"a 10-minute hop sees only the gravity after the late extract", BoilHop(10), &late,
         Tinseth(1.0514, 10)},
        {"a 60-minute hop spans both segments", BoilHop(60), &late,
         seg0 + Tinseth(1.0514, 15) * (1 - seg0)},
        {"a dry hop gives nothing", BoilHop(60, HOP_USE_DRY_HOP), &plain, 0},
        {"no amount gives nothing",
         []
         {
             HopAddition h = BoilHop(60);
             h.amount = 0;
             return h;
         }(),
         &plain, 0},
        {"iso extract is already bitter",
         []
         {
             HopAddition h = BoilHop(0);
             h.form = HOP_FORM_ISO_EXTRACT;
             return h;
         }(),
         &plain, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(HopTotalUtil(c.hop, *c.segments, TINSETH, SEA_LEVEL_BOIL, 0), c.expected, 5e-5);
    }
}

TEST(QVHopTotalUtil, AltitudeLowersEveryModel)
{
    const BoilSegments plain = {{1.050, 1.050}, {60, 0}};
    // At 5,000 ft water boils at about 95.06 C; the temperature factor 2.39e11 x
    // e^(-9773 / 368.21) is about 0.71.
    const double highBoil = BoilTemp(5000);
    EXPECT_NEAR((highBoil - 32) * 5 / 9, 95.06, 0.01);
    for (int model : {TINSETH, RAGER, GARETZ})
    {
        SCOPED_TRACE(model);
        const double sea = HopTotalUtil(BoilHop(60), plain, model, SEA_LEVEL_BOIL, 0);
        ASSERT_GT(sea, 0);
        EXPECT_NEAR(HopTotalUtil(BoilHop(60), plain, model, highBoil, 0) / sea, 0.7103, 0.001);
    }
}

TEST(QVHopTotalUtil, AfterFlameOutOnlyBoiledHopsGainAndOnlyWhenAsked)
{
    const BoilSegments plain = {{1.050, 1.050}, {60, 0}};
    const double boiled = HopTotalUtil(BoilHop(60), plain, TINSETH, SEA_LEVEL_BOIL, 0);
    const double standing = HopTotalUtil(BoilHop(60), plain, TINSETH, SEA_LEVEL_BOIL, 20);
    const double gained = PostBoilUtil(1.050, 60, 20);
    ASSERT_GT(gained, 0);
    EXPECT_NEAR(standing, boiled + gained * (1 - boiled), 1e-12);

    // A whirlpool hop takes the Tinseth curve at its own temperature, with or without the wait.
    HopAddition whirlpool = BoilHop(20, HOP_USE_WHIRLPOOL);
    whirlpool.whirlpoolTemp = 176;  // 80 C
    const BoilSegments late = {{1.040, 1.060}, {60, 0}};
    const double expected = HopUtil(1.060, 20, GARETZ, true, 176);
    EXPECT_NEAR(expected, Tinseth(1.060, 20) * 0.229, 0.001);  // factor about 0.229 at 80 C
    EXPECT_NEAR(HopTotalUtil(whirlpool, late, GARETZ, SEA_LEVEL_BOIL, 20), expected, 1e-12);
}

// ---- The recipe -----------------------------------------------------------------------------

class QVRecipeBitternessTest : public QVRecipeRecalcTest
{
protected:
    // 5 gallons into the fermenter, 6 in the kettle, no trub loss, at sea level, with the
    // equipment's full hop utilisation and nothing after flame-out.
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        SetSizes(640, 768);
        QData equipment = Equipment();
        equipment.SetDouble(F_E_TRUB_LOSS, 0);
        equipment.SetDouble(F_E_ELEVATION, 0);
        equipment.SetDouble(F_E_HOP_UTIL, 100);
        equipment.SetInt(F_E_POST_BOIL_UTIL, 0);
        recipe.SetDouble(F_R_BOIL_TIME, 60);
        recipe.SetInt(F_R_TYPE, 2);
        Recalculate();
    }
    // 6 lb of dry extract at 95 %: 262.2 points x gallons, 1.0437 in the 6-gallon boil.
    QData AddDryExtract()
    {
        QData dme = AddGrain(wxT("Light DME"), QVGrain::DRY_EXTRACT, QVGrain::USE_BOIL, 96);
        dme.SetDouble(F_G_YIELD, 95);
        return dme;
    }
    QData AddLate(const wxString& name, double pounds, double minutes, int use = QVGrain::USE_BOIL)
    {
        QData sugar = AddGrain(name, QVGrain::SUGAR, use, pounds * 16);
        sugar.SetDouble(F_G_YIELD, 100);
        sugar.SetDouble(F_G_BOIL_TIME, minutes);
        return sugar;
    }
    QData AddPellets(double ounces, double alpha, double minutes, int use = HOP_USE_BOIL)
    {
        QData hop = AddHop(use, ounces);
        hop.SetInt(F_H_FORM, HOP_FORM_PELLET);
        hop.SetDouble(F_H_ALPHA, alpha);
        hop.SetDouble(F_H_TIME, minutes);
        return hop;
    }
    wxString OptsPath() { return data.File(wxT("Opts.sqlite")); }
};

TEST_F(QVRecipeBitternessTest, PreBoilGravityIsTheFirstSegment)
{
    AddDryExtract();
    Recalculate();
    // 262.2 / 6 gallons.
    EXPECT_NEAR(recipe.GetDouble(F_R_PRE_BOIL_OG), 1.0437, 1e-6);
    AddLate(wxT("Corn sugar"), 1, 15);
    AddLate(wxT("Honey"), 1, 0, QVGrain::USE_WHIRLPOOL);
    Recalculate();
    EXPECT_NEAR(recipe.GetDouble(F_R_PRE_BOIL_OG), 1.0437, 1e-6);
    const BoilSegments s = QVRecipe::GetLateExtractSGs(recipe, 0);  // 0: the boil size
    ASSERT_EQ(s.marks.size(), 3u);
    EXPECT_NEAR(s.gravities[1], 1 + (262.2 + 46) / 6 / 1000, 1e-6);
    EXPECT_NEAR(s.gravities[2], 1 + (262.2 + 92) / 6 / 1000, 1e-6);
    // A late time longer than the boil joins the first segment.
    AddLate(wxT("Candi sugar"), 1, 90);
    Recalculate();
    EXPECT_NEAR(recipe.GetDouble(F_R_PRE_BOIL_OG), 1 + (262.2 + 46) / 6 / 1000, 1e-6);
}

TEST_F(QVRecipeBitternessTest, IBUOfAHandCalculatedRecipe)
{
    AddDryExtract();
    QData hop = AddPellets(1, 5, 60);
    Recalculate();
    // 1 oz of 5 % pellets (the shipped pellet change, -10 %) for 60 minutes in 1.0437 wort,
    // bittering 5 gallons: 0.9 x 1 x U x 5 x 100 x 128 / (1.34 x 640).
    const double expected = 0.9 * Tinseth(1.0437, 60) * 5 * 100 * 128 / (1.34 * 640);
    EXPECT_NEAR(expected, 16.39, 0.01);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), expected, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU_TINSETH), expected, 1e-6);
    EXPECT_NEAR(hop.GetDouble(F_H_IBU), expected, 1e-6);
    EXPECT_NEAR(hop.GetDouble(F_H_PERCENT), 100, 1e-9);
    // The estimated OG counts the 262.2 points in the 5-gallon batch: 52.44 points.
    EXPECT_NEAR(recipe.GetDouble(F_R_BITTERNESS_RATIO), expected / 52.44, 1e-6);

    // Half the equipment's utilisation halves it.
    Equipment().SetDouble(F_E_HOP_UTIL, 50);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), expected / 2, 1e-6);
    // A trub loss of 1.25 gallons: the bitterness spreads over 6.25 gallons, and the points, now
    // counted for those 6.25 gallons, boil in 6: 1 + 262.2 x 800 / 768 / 5 / 1000 = 1.054625.
    Equipment().SetDouble(F_E_HOP_UTIL, 100);
    Equipment().SetDouble(F_E_TRUB_LOSS, 160);
    ASSERT_NEAR(recipe.GetDouble(F_R_TRUB_LOSS), 160, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_PRE_BOIL_OG), 1.054625, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU),
                0.9 * Tinseth(1.054625, 60) * 5 * 100 * 128 / (1.34 * 800), 1e-6);
}

TEST_F(QVRecipeBitternessTest, HoppedExtractAddsItsRating)
{
    // 3.3 lb rated 60 IBU-gal/lb in 5.5 gallons: 3.3 x 60 / 5.5 = 36.
    SetSizes(704, 768);
    QData extract = AddGrain(wxT("Hopped amber"), QVGrain::EXTRACT, QVGrain::USE_BOIL, 52.8);
    extract.SetDouble(F_G_IBU_GAL_LB, 60);
    Recalculate();
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), 36, 1e-9);
    // Only extracts carry a rating.
    extract.SetInt(F_G_TYPE, QVGrain::DRY_EXTRACT);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), 0, 1e-9);
}

TEST_F(QVRecipeBitternessTest, HopSharesAndNoHopWeight)
{
    AddDryExtract();
    QData first = AddPellets(3, 5, 60);
    QData second = AddPellets(1, 5, 10);
    Recalculate();
    recipe.GetDouble(F_R_IBU);
    EXPECT_NEAR(first.GetDouble(F_H_PERCENT), 75, 1e-9);
    EXPECT_NEAR(second.GetDouble(F_H_PERCENT), 25, 1e-9);
    EXPECT_NEAR(first.GetDouble(F_H_IBU) + second.GetDouble(F_H_IBU), recipe.GetDouble(F_R_IBU),
                1e-9);
    // Hops of no weight: no share, and no bitterness.
    first.SetDouble(F_H_AMOUNT, 0);
    second.SetDouble(F_H_AMOUNT, 0);
    Recalculate();
    ASSERT_EQ(recipe.GetDouble(F_R_TOTAL_HOPS), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_IBU), 0);
    EXPECT_EQ(first.GetDouble(F_H_PERCENT), 0);
    EXPECT_EQ(second.GetDouble(F_H_PERCENT), 0);
}

TEST_F(QVRecipeBitternessTest, ExtractRecipesSkipTheFirstWortChange)
{
    AddDryExtract();
    AddPellets(1, 5, 60, HOP_USE_FIRST_WORT);
    Recalculate();
    const double allGrain = recipe.GetDouble(F_R_IBU);
    recipe.SetInt(F_R_TYPE, 0);
    Recalculate();
    const double extract = recipe.GetDouble(F_R_IBU);
    ASSERT_GT(extract, 0);
    // The shipped first-wort change is +10 %.
    EXPECT_NEAR(allGrain / extract, 1.10, 1e-9);
}

TEST_F(QVRecipeBitternessTest, AltitudeAndTheWaitAfterFlameOut)
{
    AddDryExtract();
    AddPellets(1, 5, 60);
    QData whirlpool = AddPellets(1, 5, 20, HOP_USE_WHIRLPOOL);
    Recalculate();
    recipe.GetDouble(F_R_IBU);
    const double boiled = recipe.GetDouble(F_R_IBU) - whirlpool.GetDouble(F_H_IBU);
    const double whirlpoolIbu = whirlpool.GetDouble(F_H_IBU);
    ASSERT_GT(whirlpoolIbu, 0);

    Equipment().SetDouble(F_E_ELEVATION, 5000);
    ASSERT_NEAR(recipe.GetDouble(F_R_ALTITUDE), 5000, 1e-9);
    recipe.GetDouble(F_R_IBU);
    EXPECT_NEAR(whirlpool.GetDouble(F_H_IBU), whirlpoolIbu, 1e-9);  // at its own temperature
    EXPECT_NEAR((recipe.GetDouble(F_R_IBU) - whirlpoolIbu) / boiled, 0.7103, 0.001);

    Equipment().SetDouble(F_E_ELEVATION, 0);
    Equipment().SetInt(F_E_POST_BOIL_UTIL, 1);
    Equipment().SetInt(F_E_POST_BOIL_TIME, 20);
    recipe.GetDouble(F_R_IBU);
    EXPECT_NEAR(whirlpool.GetDouble(F_H_IBU), whirlpoolIbu, 1e-9);  // no post-boil part
    // The boiled hop gains a share of what is left of its alpha acid.
    const double inBoil = Tinseth(1.0437, 60), after = PostBoilUtil(1.0437, 60, 20);
    ASSERT_GT(after, 0.005);
    EXPECT_NEAR(boiled, 0.9 * inBoil * 5 * 100 * 128 / (1.34 * 640), 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU) - whirlpoolIbu,
                0.9 * (inBoil + after * (1 - inBoil)) * 5 * 100 * 128 / (1.34 * 640), 1e-6);
}

TEST_F(QVRecipeBitternessTest, AlphaAcidUnitsCountBitteringHops)
{
    AddPellets(2, 6, 60);                       // 12
    AddPellets(1, 10, 15, HOP_USE_FIRST_WORT);  // 10
    AddPellets(1, 10, 14);                      // under 15 minutes: 0
    AddPellets(4, 8, 0, HOP_USE_DRY_HOP);       // 0
    AddPellets(1, 8, 20, HOP_USE_WHIRLPOOL);    // 0
    EXPECT_NEAR(recipe.GetDouble(F_R_AAU), 22, 1e-9);
}

TEST_F(QVRecipeBitternessTest, ModelsSideBySideLeaveTheOptionStoreAlone)
{
    AddDryExtract();
    AddPellets(1, 5, 60);
    AddPellets(1, 5, 5);
    Recalculate();
    struct Case
    {
        int model;
        int field;
        const wchar_t* name;
    } cases[] = {{TINSETH, F_R_IBU_TINSETH, L"Tinseth"},
                 {RAGER, F_R_IBU_RAGER, L"Rager"},
                 {GARETZ, F_R_IBU_GARETZ, L"Garetz"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        opts.SetInt(O_HOP_MODEL, c.model);
        const std::string before = QVReadFileBytes(OptsPath());
        ASSERT_FALSE(before.empty());
        double values[3];
        for (int i = 0; i < 3; ++i)
            values[i] = recipe.GetDouble(cases[i].field);
        EXPECT_TRUE(QVReadFileBytes(OptsPath()) == before) << "the option store was written";
        EXPECT_EQ(opts.GetInt(O_HOP_MODEL), c.model);
        EXPECT_NEAR(recipe.GetDouble(F_R_IBU), values[c.model], 1e-9);
        EXPECT_NEAR(QVRecipe::NewGetEstIBU(recipe, 3), values[c.model], 1e-9);
        EXPECT_EQ(Text(F_R_IBU_METHOD), c.name);
        // The three models do differ for these hops.
        EXPECT_GT(std::fabs(values[0] - values[1]), 1);
        EXPECT_GT(std::fabs(values[0] - values[2]), 1);
    }
}

// Reading the models side by side (list columns) leaves each hop showing its bitterness by the
// brewer's model, which the recalculation sets and the recipe's own bitterness adds up.
TEST_F(QVRecipeBitternessTest, ModelsSideBySideLeaveTheHopsShowingTheBrewersModel)
{
    AddDryExtract();
    QData bittering = AddPellets(1, 5, 60);
    QData late = AddPellets(1, 5, 5);
    const int sideBySide[] = {F_R_IBU_TINSETH, F_R_IBU_RAGER, F_R_IBU_GARETZ};
    for (int model : {TINSETH, RAGER, GARETZ})
    {
        SCOPED_TRACE(model);
        opts.SetInt(O_HOP_MODEL, model);
        Recalculate();
        const double shown[] = {bittering.GetDouble(F_H_IBU), late.GetDouble(F_H_IBU)};
        // No extract bittering here: the hops' figures add up to the recipe's.
        EXPECT_NEAR(shown[0] + shown[1], recipe.GetDouble(F_R_IBU), 1e-9);
        for (int field : sideBySide)
            recipe.GetDouble(field);
        EXPECT_EQ(bittering.GetDouble(F_H_IBU), shown[0]);
        EXPECT_EQ(late.GetDouble(F_H_IBU), shown[1]);
    }
}
