// Tests of the yeast growth and starter formulas against hand calculations of the growth fit
// (rate = exp(-2.1791038 ln g + 5.512221)), worked out beside each case.
#include "FormulaOptionsScope.h"
#include "Formulas/QuillVane4.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A stir plate adds 45 %, one starter step grows a pack at most three-fold: the shipped settings,
// set here so that the cases do not depend on them.
class YeastFormula : public testing::Test
{
protected:
    YeastFormula()
    {
        options.Set(QVFormulaOpt::StirGrowth, 45);
        options.Set(QVFormulaOpt::StarterGrowth, 3);
    }
    FormulaOptionsScope options;
};

TEST_F(YeastFormula, GrowthAndInoculationRateAreInverses)
{
    for (double g = 1; g <= 6.0001; g += 0.25)
    {
        SCOPED_TRACE(testing::Message() << "growth " << g);
        EXPECT_NEAR(YeastGrowthRate(InnocRate(g), false), g, 1e-9);
    }
    // ln 2 = 0.693147: exp(-1.510446 + 5.512221) = 54.695 million cells per ml.
    EXPECT_NEAR(InnocRate(2), 54.6955, 0.0005);
    // On a stir plate the same starter grows 45 % more.
    EXPECT_NEAR(YeastGrowthRate(InnocRate(2), true), 2.9, 1e-9);
}

TEST_F(YeastFormula, GrowthIsHeldBetweenOneAndSix)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rates above the fit's 247.7 (growth 1) give 1; below 5 (growth 6), none or no number give 6.
    const struct
    {
        double rate;
        bool stirred;
        double growth;
    } cases[] = {{1000, false, 1}, {247.8, false, 1}, {1000, true, 1}, {4, false, 6},
                 {0, false, 6},    {-3, false, 6},    {nan, false, 6}, {6, true, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " stirred " << c.stirred);
        EXPECT_EQ(YeastGrowthRate(c.rate, c.stirred), c.growth);
    }
}

TEST_F(YeastFormula, CellsNeededFollowRateVolumeAndPlato)
{
    // 640 fl oz = 18.927 l; 1.050 = 12.388 Plato; 0.75 x 18.927 x 12.388 = 175.85 billion.
    EXPECT_NEAR(YeastCellsNeeded(0.75, 640, 1.050), 175.85, 0.05);
    EXPECT_EQ(YeastCellsNeeded(0.75, 0, 1.050), 0);
    EXPECT_NEAR(YeastCellsNeeded(1.5, 640, 1.050), 2 * YeastCellsNeeded(0.75, 640, 1.050), 1e-9);
}

TEST_F(YeastFormula, OneStageStarterFromTheCellsAtHand)
{
    // 158.9 needed from 100: growth 1.589, InnocRate 90.294, 100 / 90.294 = 1.1075 l = 37.45 fl oz.
    // On a stir plate growth 1.589 / 1.45 = 1.0959: 100 / InnocRate(1.0959) l = 16.665 fl oz.
    // 140 from 100 on a stir plate is growth 0.966: no starter.
    const struct
    {
        double needed, available;
        bool stirred;
        double flOz;
    } cases[] = {{158.9, 100, false, 37.449}, {158.9, 100, true, 16.665},
                 {140, 100, true, 0},         {100, 100, false, 0},
                 {50, 100, false, 0},         {158.9, 0, false, 0},
                 {158.9, -5, false, 0},       {0, 0, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.needed << " needed, " << c.available << " at hand");
        const double starter = NewCalcYeastStarter(c.needed, c.available, c.stirred);
        EXPECT_TRUE(std::isfinite(starter));
        EXPECT_NEAR(starter, c.flOz, 0.001);
    }
}

TEST_F(YeastFormula, PacksNeededForOneStarterStep)
{
    // Packs = int(0.99 + needed / (limit x per pack)); limit 3, on a stir plate 3 / 1.45 = 2.069.
    const struct
    {
        double needed, perPack;
        bool stirred;
        double packs;
    } cases[] = {
        {50, 100, false, 1},   // one pack is more than enough
        {400, 100, false, 2},  // 0.99 + 1.333
        {300, 100, false, 1},  // 0.99 + 1
        {302, 100, false, 1},  // 0.99 + 1.0067: under a hundredth over is still one
        {304, 100, false, 2},  // 0.99 + 1.0133
        {700, 100, true, 4},   // 0.99 + 3.383
        {10, 0, false, 4},     // a pack of no cells counts as 1: 0.99 + 3.333
        {10, -2, false, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.needed << " needed, " << c.perPack << " per pack");
        EXPECT_EQ(CalcYeastPacksNeeded(c.needed, c.perPack, c.stirred), c.packs);
    }
    // A growth limit of 0 counts as 1.2: 0.99 + 400 / 120 = 4.32.
    options.Set(QVFormulaOpt::StarterGrowth, 0);
    EXPECT_EQ(CalcYeastPacksNeeded(400, 100, false), 4);
}

TEST_F(YeastFormula, StarterForPacks)
{
    // 400 from packs of 100: 2 packs, growth 2, 200 / 54.6955 l = 3.6566 l = 123.645 fl oz.
    double packs = 0;
    EXPECT_NEAR(CalcYeastStarterNeeded(400, 100, false, packs), 123.645, 0.001);
    EXPECT_EQ(packs, 2);
    // One pack is enough: no starter, one pack.
    packs = 0;
    EXPECT_EQ(CalcYeastStarterNeeded(50, 100, false, packs), 0);
    EXPECT_EQ(packs, 1);
    // Packs of no cells give no starter rather than no number.
    EXPECT_EQ(CalcYeastStarterNeeded(400, 0, false, packs), 0);
    EXPECT_EQ(packs, 134);  // 0.99 + 400 / 3

    // Given packs: one pack grown four-fold is 100 / InnocRate(4) = 100 / 12.0775 l = 279.976 fl
    // oz; four packs need no growth.
    const struct
    {
        double needed, perPack, packs, flOz;
    } cases[] = {{400, 100, 1, 279.976},
                 {400, 100, 4, 0},
                 {400, 100, 0, 0},
                 {400, 0, 2, 0},
                 {50, 100, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.needed << " needed, " << c.packs << " packs");
        EXPECT_NEAR(CalcYeastStarter(c.needed, c.perPack, false, c.packs), c.flOz, 0.001);
    }
    EXPECT_EQ(CalcYeastStarterSize(1, 100, 1), 0);
    EXPECT_NEAR(CalcYeastStarterSize(4, 100, 1), 279.976, 0.001);
}

TEST(FermentFormula, DryMaltExtractOfAStarter)
{
    // 1 l (33.814 fl oz) at 1.036: 36 points x 33.814 / 128 / 45 x 16 = 3.3815 oz.
    EXPECT_NEAR(DMEStarter(33.814, 1.036), 3.3815, 0.0005);
    EXPECT_EQ(DMEStarter(0, 1.036), 0);
    EXPECT_EQ(DMEStarter(33.814, 1.0), 0);
}

TEST(FermentFormula, NutrientNeededGivesBackTheNitrogen)
{
    // grams = ppm x litres / factor: 40 ppm in 4 l is 4 g of Fermaid O, 1.6 g of Fermaid K,
    // 0.7537 g of diammonium phosphate.
    const struct
    {
        int kind;
        double grams;
    } cases[] = {{0, 4}, {1, 1.6}, {2, 0.75365}, {9, 1.6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        EXPECT_NEAR(NutrientNeeded(40, c.kind, 4), c.grams, 0.00001);
        EXPECT_NEAR(YAN(c.kind, NutrientNeeded(40, c.kind, 4), 4), 40, 1e-9);
    }
}

TEST(YeastFormulaSpread, PitchRangeHalfWidthByKindOfYeast)
{
    // Lager and wine yeasts are pitched within a quarter, hybrids within 0.4 and ales (and a kind
    // the table does not know) within 0.3 million cells per ml per degree Plato.
    const struct
    {
        int kind;
        double spread;
    } cases[] = {{0, 0.3}, {1, 0.25}, {2, 0.4}, {PITCH_KIND_WINE, 0.25}, {7, 0.3}, {-1, 0.3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_DOUBLE_EQ(PitchRateSpread(c.kind), c.spread);
    }
}
}  // namespace
