// Tests of the adjust tools' model: scaling the fermentables to a target gravity with the
// bitterness put back, scaling the hops to a target bitterness around hopped extracts and dry
// hops, and the colour adjustment with its limits and reachable range.
#include "Formulas/QuillVane4.h"
#include "QResource.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeAdjustWorld.h"

#include <cmath>
#include <vector>

// ---- Gravity ------------------------------------------------------------------------------------

TEST_F(QVRecipeAdjustTest, GravityScalesEveryFermentableAndPutsTheBitternessBack)
{
    recipe.SetInt(F_R_TYPE, 2);
    // 250 points x gallons in 5 gallons: 1.050. Corn sugar at 100 % gives 46 points per pound
    // and gallon: 40 points x gallons from 13.913 oz; dry extract (95 %) 43.7 per pound: 150 from
    // 54.92 oz; the rest, 60, from 2-row at 80 % yield and the recipe's efficiency.
    std::vector<QData> grains = {
        AddFermentable(wxT("Corn sugar"), QVGrain::SUGAR, 40 * 16 / 46.0, 0, 100),
        AddFermentable(wxT("Light DME"), QVGrain::DRY_EXTRACT, 150 * 16 / (46 * 0.95), 4, 95),
        AddFermentable(wxT("2-row"), QVGrain::GRAIN, 0, 2, 80)};
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    grains[2].SetDouble(F_G_AMOUNT, 60 * 16 / (46 * 0.80 * efficiency / 100));
    QData hop = AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    Recalculate();
    ASSERT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.050, 1e-9);
    const double ibu = recipe.GetDouble(F_R_IBU);
    const std::vector<double> before = Amounts(grains, F_G_AMOUNT);
    const double hopBefore = hop.GetDouble(F_H_AMOUNT);

    QVMessageRecorder messages;
    QVRecipe::ScaleGravity(recipe, 1.060);
    EXPECT_TRUE(messages.Messages().empty());
    for (size_t i = 0; i < grains.size(); ++i)
        EXPECT_NEAR(grains[i].GetDouble(F_G_AMOUNT), before[i] * 1.2, 1e-9) << i;
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.060, 1e-9);
    // The denser boil uses the hops less well: more hop for the same bitterness.
    EXPECT_GT(hop.GetDouble(F_H_AMOUNT), hopBefore);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), ibu, 0.05);
}

TEST_F(QVRecipeAdjustTest, GravityRefusesATargetOfWaterAndIgnoresARecipeWithoutGravity)
{
    QData sugar = AddFermentable(wxT("Corn sugar"), QVGrain::SUGAR, 16, 0, 100);
    Recalculate();
    for (double target : {1.000, 0.990, 0.0})
    {
        SCOPED_TRACE(target);
        QVMessageRecorder messages;
        QVRecipe::ScaleGravity(recipe, target);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
        EXPECT_NE(messages.Messages()[0].text.Find(QGetRes()->GetString(S_ADJ_OG_TARGET_LOW)),
                  wxNOT_FOUND);
        EXPECT_EQ(sugar.GetDouble(F_G_AMOUNT), 16);
    }
    // No yield: the estimate is 1.000, and nothing happens without a word.
    sugar.SetDouble(F_G_YIELD, 0);
    ASSERT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.0, 1e-12);
    QVMessageRecorder messages;
    QVRecipe::ScaleGravity(recipe, 1.060);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(sugar.GetDouble(F_G_AMOUNT), 16);
}

// ---- Bitterness ---------------------------------------------------------------------------------

TEST_F(QVRecipeAdjustTest, DoublingTheBitternessDoublesEveryHopButTheDryHops)
{
    AddFermentable(wxT("Light DME"), QVGrain::DRY_EXTRACT, 96, 4, 95);
    // Hops keep isomerising for 20 minutes after flame-out, so the whirlpool hop bitters too.
    Equipment().SetInt(F_E_POST_BOIL_UTIL, 1);
    Equipment().SetInt(F_E_POST_BOIL_TIME, 20);
    std::vector<QData> hops = {
        AddBitteringHop(HOP_USE_BOIL, 1, 6, 60), AddBitteringHop(HOP_USE_FIRST_WORT, 0.5, 5, 60),
        AddBitteringHop(HOP_USE_MASH, 0.75, 4, 60), AddBitteringHop(HOP_USE_WHIRLPOOL, 1.5, 7, 10),
        AddBitteringHop(HOP_USE_DRY_HOP, 2, 8, 0)};
    Recalculate();
    const double ibu = recipe.GetDouble(F_R_IBU);
    for (size_t i = 0; i + 1 < hops.size(); ++i)
        ASSERT_GT(hops[i].GetDouble(F_H_IBU), 0) << i;
    const std::vector<double> before = Amounts(hops, F_H_AMOUNT);
    ASSERT_TRUE(QVRecipe::ScaleBitterness(recipe, 2 * ibu));
    for (size_t i = 0; i + 1 < hops.size(); ++i)
        EXPECT_NEAR(hops[i].GetDouble(F_H_AMOUNT), 2 * before[i], 1e-9) << i;
    EXPECT_EQ(hops.back().GetDouble(F_H_AMOUNT), before.back());
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), 2 * ibu, 1e-9);
}

TEST_F(QVRecipeAdjustTest, HoppedExtractKeepsItsBitterness)
{
    // 5 lb of extract rated 10 IBU-gal/lb in 5 gallons: 5 x 10 / 5 = 10 IBU.
    QData extract = AddFermentable(wxT("Hopped amber"), QVGrain::EXTRACT, 80, 10, 75);
    extract.SetDouble(F_G_IBU_GAL_LB, 10);
    QData hop = AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    Recalculate();
    // The hop's bitterness is proportional to its amount: make it 30 of the 40.
    const double perOunce = recipe.GetDouble(F_R_IBU) - 10;
    hop.SetDouble(F_H_AMOUNT, 30 / perOunce);
    ASSERT_NEAR(recipe.GetDouble(F_R_IBU), 40, 1e-9);
    const struct
    {
        double target;
        double hopFactor;  // (target - 10) / (40 - 10), nothing below the extract's 10
    } cases[] = {{25, 0.5}, {8, 0}, {70, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        hop.SetDouble(F_H_AMOUNT, 30 / perOunce);
        ASSERT_TRUE(QVRecipe::ScaleBitterness(recipe, c.target));
        EXPECT_NEAR(hop.GetDouble(F_H_AMOUNT), c.hopFactor * 30 / perOunce, 1e-9);
        EXPECT_EQ(extract.GetDouble(F_G_AMOUNT), 80);
    }
}

TEST_F(QVRecipeAdjustTest, HopsWithoutBitternessKeepTheirAmounts)
{
    AddFermentable(wxT("Light DME"), QVGrain::DRY_EXTRACT, 96, 4, 95);
    QData first = AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    QData noAlpha = AddBitteringHop(HOP_USE_BOIL, 1, 0, 60);
    // Isomerised extract dry-hopped bitters the beer, but its amount is the brewer's.
    QData isoDry = AddBitteringHop(HOP_USE_DRY_HOP, 0.2, 30, 0);
    isoDry.SetInt(F_H_FORM, HOP_FORM_ISO_EXTRACT);
    QData last = AddBitteringHop(HOP_USE_BOIL, 0.5, 8, 15);
    Recalculate();
    const double ibu = recipe.GetDouble(F_R_IBU);
    ASSERT_TRUE(QVRecipe::ScaleBitterness(recipe, 1.5 * ibu));
    EXPECT_NEAR(first.GetDouble(F_H_AMOUNT), 1.5, 1e-9);
    EXPECT_EQ(noAlpha.GetDouble(F_H_AMOUNT), 1);
    EXPECT_EQ(isoDry.GetDouble(F_H_AMOUNT), 0.2);
    EXPECT_NEAR(last.GetDouble(F_H_AMOUNT), 0.75, 1e-9);
}

TEST_F(QVRecipeAdjustTest, BitternessCannotScaleFromOrToNothing)
{
    AddFermentable(wxT("Light DME"), QVGrain::DRY_EXTRACT, 96, 4, 95);
    QData hop = AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    Recalculate();
    const double ibu = recipe.GetDouble(F_R_IBU);
    EXPECT_FALSE(QVRecipe::ScaleBitterness(recipe, 0));
    EXPECT_FALSE(QVRecipe::ScaleBitterness(recipe, 0.00005));
    // The same target within 0.0001 succeeds without a change.
    EXPECT_TRUE(QVRecipe::ScaleBitterness(recipe, ibu + 0.00005));
    EXPECT_EQ(hop.GetDouble(F_H_AMOUNT), 1);
    hop.SetDouble(F_H_ALPHA, 0);
    ASSERT_NEAR(recipe.GetDouble(F_R_IBU), 0, 1e-12);
    EXPECT_FALSE(QVRecipe::ScaleBitterness(recipe, 20));
    EXPECT_EQ(hop.GetDouble(F_H_AMOUNT), 1);
}

// ---- Colour -------------------------------------------------------------------------------------

TEST_F(QVRecipeAdjustTest, ASingleFermentableCannotChangeTheColour)
{
    recipe.SetInt(F_R_TYPE, 2);
    QData pale = AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 160, 3, 80);
    AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    Recalculate();
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    double lowest = 0, highest = 0;
    EXPECT_FALSE(QVRecipe::GetColorFlexibility(recipe, lowest, highest, colour + 5));
    const struct
    {
        double target;
        bool reached;
    } cases[] = {{colour + 5, false}, {colour - 1, false}, {colour + 0.03, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(QVRecipe::AdjustColor(recipe, c.target, 0), c.reached);
        EXPECT_EQ(pale.GetDouble(F_G_AMOUNT), 160);
    }
    EXPECT_FALSE(QVRecipe::GetColorAdjRange(recipe, lowest, highest));
    EXPECT_EQ(lowest, highest);
}

TEST_F(QVRecipeAdjustTest, CrystalGrowsTowardsADarkerTargetAtTheSameGravityAndBitterness)
{
    recipe.SetInt(F_R_TYPE, 2);
    QData pale = AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 144, 3, 80);
    QData crystal = AddFermentable(wxT("Crystal 60"), QVGrain::GRAIN, 16, 60, 74);
    crystal.SetDouble(F_G_MAX_IN_BATCH, 20);
    AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    Recalculate();
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double ibu = recipe.GetDouble(F_R_IBU);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    const double target = colour + 3;

    double lowest = 0, highest = 0;
    ASSERT_TRUE(QVRecipe::GetColorAdjRange(recipe, lowest, highest));
    EXPECT_LT(lowest, colour);
    EXPECT_GT(highest, target);
    // Working the range out leaves the recipe as it was.
    EXPECT_EQ(pale.GetDouble(F_G_AMOUNT), 144);
    EXPECT_EQ(crystal.GetDouble(F_G_AMOUNT), 16);

    EXPECT_TRUE(QVRecipe::AdjustColor(recipe, target, 0));
    // The copies went back into the recipe: its items are new records.
    std::vector<QData> items;
    ASSERT_TRUE(QVRecipe::ListedIngredients(recipe, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_LT(items[0].GetDouble(F_G_AMOUNT), 144);
    EXPECT_GT(items[1].GetDouble(F_G_AMOUNT), 16);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), target, 0.049);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), og, 0.001);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), ibu, 0.1);
}

TEST_F(QVRecipeAdjustTest, OneStepKeepsAFermentableWithinItsShare)
{
    // A dark fermentable without yield moves no gravity: the step leaves the pale malt and the
    // gravity alone, and the dark one stops at its limit of the 160 oz grist (10 lb + 0 lb).
    const struct
    {
        int recipeType;
        int grainType;
        double maxShare;
        double limit;  // (max share + 15) % of 160 oz; a quarter for grain in a partial mash
    } cases[] = {{2, QVGrain::GRAIN, 10, 40},
                 {2, QVGrain::GRAIN, 5, 32},
                 {1, QVGrain::GRAIN, 5, 40},
                 {1, QVGrain::ADJUNCT, 5, 32}};
    QData pale = AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 144, 2, 80);
    QData dark = AddFermentable(wxT("Colour extract"), QVGrain::GRAIN, 16, 500, 0);
    AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.limit);
        recipe.SetInt(F_R_TYPE, c.recipeType);
        dark.SetInt(F_G_TYPE, c.grainType);
        dark.SetDouble(F_G_MAX_IN_BATCH, c.maxShare);
        dark.SetDouble(F_G_AMOUNT, 16);
        pale.SetDouble(F_G_AMOUNT, 144);
        Recalculate();
        const double og = recipe.GetDouble(F_R_EST_OG);
        QVRecipe::IterateColor(recipe, 80);
        EXPECT_NEAR(dark.GetDouble(F_G_AMOUNT), c.limit, 1e-9);
        EXPECT_NEAR(pale.GetDouble(F_G_AMOUNT), 144, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), og, 1e-12);
    }
}

TEST_F(QVRecipeAdjustTest, NoWeightOrBatchHasNoFlexibility)
{
    QData pale = AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 0, 3, 80);
    AddFermentable(wxT("Crystal 60"), QVGrain::GRAIN, 0, 60, 74);
    Recalculate();
    double lowest = -1, highest = -1;
    EXPECT_FALSE(QVRecipe::GetColorFlexibility(recipe, lowest, highest, 20));
    EXPECT_EQ(lowest, recipe.GetDouble(F_R_EST_COLOR));
    EXPECT_EQ(highest, lowest);
    EXPECT_FALSE(QVRecipe::AdjustColor(recipe, 20, 0));
    pale.SetDouble(F_G_AMOUNT, 160);
    SetSizes(0, 768);
    EXPECT_FALSE(QVRecipe::GetColorFlexibility(recipe, lowest, highest, 20));
}

TEST_F(QVRecipeAdjustTest, TotalGrainWeightCountsTheFermentablesOfATable)
{
    AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 144, 3, 80);
    AddFermentable(wxT("Crystal 60"), QVGrain::GRAIN, 16.5, 60, 74);
    AddBitteringHop(HOP_USE_BOIL, 1, 6, 60);
    QData list(&db, recipe.GetObject(F_R_INGREDIENTS));
    EXPECT_EQ(QVRecipe::GetTotalGrainWeight(list), 160.5);
}
