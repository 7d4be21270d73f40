// Tests of the recipe's yeast fields: pitch rates by beer, the cells needed and brought, starters,
// packs and dry yeast, on a new recipe with yeasts of known cell counts (packs of 100 billion
// cells, counted as total cells so that viability and age do not enter).
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class QVRecipePitchTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        recipe.SetInt(F_R_COUNT_VIABLE_CELLS, 0);
    }
    // Liquid yeast counted in packs of 100 billion cells.
    QData AddPacks(double packs, bool secondary = false)
    {
        QData yeast = AddYeast(QVYeast::ALE, secondary);
        yeast.SetInt(F_Y_PACKAGES, 1);
        yeast.SetDouble(F_Y_CELLS_PER_PKG, 100);
        yeast.SetDouble(F_Y_AMOUNT, packs);
        return yeast;
    }
    // A pitch rate that makes the batch need `cells` billion cells at its estimated OG.
    void NeedCells(double cells)
    {
        AddGrain(wxT("Corn sugar"), 2, 2, 80);
        const double litres =
            QConvertVolume(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), QU_FL_OZ, QU_L);
        const double plato = ToPlato(recipe.GetDouble(F_R_EST_OG));
        ASSERT_GT(plato, 1);
        recipe.SetDouble(F_R_PITCH_RATE_LIQUID, cells / litres / plato);
        ASSERT_NEAR(recipe.GetDouble(F_R_CELLS_NEEDED), cells, 1e-9);
    }
    wxString Text(int field)
    {
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
    wxString Res(int id)
    {
        wxString text;
        QGetResString(id, text);
        return text;
    }
    double Litres(int field) { return QConvertVolume(recipe.GetDouble(field), QU_FL_OZ, QU_L); }
};

TEST_F(QVRecipePitchTest, ARecipeWithoutYeast)
{
    NeedCells(80);
    EXPECT_EQ(recipe.GetInt(F_R_YEAST_FORM), 0);
    EXPECT_EQ(recipe.GetInt(F_R_YEAST_USE_PKGS), 1);
    EXPECT_EQ(recipe.GetDouble(F_R_DRY_PITCH_RATE), 75);
    EXPECT_EQ(recipe.GetDouble(F_R_YEAST_CELLS_ML), 1);
    EXPECT_EQ(recipe.GetDouble(F_R_CELLS_NO_STARTER), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_YEAST_AGE), 0);
    EXPECT_EQ(QVRecipe::YeastAvgPackSize(recipe), 100);
    EXPECT_EQ(recipe.GetDouble(F_R_PACKS_NO_STARTER), 1);  // 80 needed, a pack of 100
    EXPECT_EQ(QVRecipe::YeastPackCount(recipe), 1);
    EXPECT_EQ(QVRecipe::YeastPackViability(recipe), 98);
    // No cells to grow: no starter, where needed / 0 cells gave no number.
    EXPECT_EQ(recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE), 0);
    EXPECT_EQ(Text(F_R_YEAST_STARTER), Res(S_STARTER_NONE));
}

TEST_F(QVRecipePitchTest, StartersForTooFewCells)
{
    // 158.9 needed from one pack of 100: growth 1.589, InnocRate 90.294, one stage of 1.1075 l;
    // two stages of growth sqrt(1.589) = 1.2606 each, InnocRate 149.50: 0.669 l and 0.843 l.
    AddPacks(1);
    NeedCells(158.9);
    EXPECT_EQ(recipe.GetDouble(F_R_CELLS_NO_STARTER), 100);
    EXPECT_NEAR(Litres(F_R_RECOMMENDED_STARTER_SIZE), 1.1075, 0.0005);
    EXPECT_NEAR(recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE), 37.45, 0.005);
    EXPECT_NEAR(Litres(F_R_REC_START1), 0.669, 0.0005);
    EXPECT_NEAR(Litres(F_R_REC_START2), 0.843, 0.0005);
    // 1.589 packs: two without a starter; one with it.
    EXPECT_EQ(recipe.GetDouble(F_R_PACKS_NO_STARTER), 2);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_PACKS_STARTER), 1.1);
}

TEST_F(QVRecipePitchTest, EnoughCellsNeedNoStarter)
{
    AddPacks(2);
    NeedCells(150);
    EXPECT_EQ(recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_REC_START1), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_REC_START2), 0);
    EXPECT_EQ(QVRecipe::YeastAvgPackSize(recipe), 100);
    EXPECT_EQ(recipe.GetDouble(F_R_PACKS_NO_STARTER), 2);  // int(0.99 + 150 / 100)
}

TEST_F(QVRecipePitchTest, TheBrewersStarterGrowsTheCells)
{
    AddPacks(1);
    // No starter: no inoculation, cells with = without.
    EXPECT_EQ(recipe.GetDouble(F_R_YEAST_INNOCULATION), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_CELLS_WITH_STARTER), 100);
    EXPECT_EQ(recipe.GetDouble(F_R_SEC_CELLS_STARTER), 100);
    // 1 l (33.814 fl oz) of starter: 100 million cells per ml; growth exp((ln 100 - 5.512221) /
    // -2.1791038) = 1.5163, so 151.63 billion. A second litre: rate 151.63, growth 1.2526.
    recipe.SetDouble(F_R_STARTER_SIZE, 33.814);
    recipe.SetDouble(F_R_STARTER2_SIZE, 33.814);
    EXPECT_NEAR(recipe.GetDouble(F_R_YEAST_INNOCULATION), 100, 0.001);
    EXPECT_NEAR(recipe.GetDouble(F_R_CELLS_WITH_STARTER), 151.63, 0.01);
    EXPECT_NEAR(recipe.GetDouble(F_R_SEC_YEAST_INNOCULATION), 151.63, 0.01);
    EXPECT_NEAR(recipe.GetDouble(F_R_SEC_CELLS_STARTER), 151.63 * 1.2526, 0.02);
    // On a stir plate 45 % more growth.
    recipe.SetInt(F_R_STIR_PLATE, 1);
    EXPECT_NEAR(recipe.GetDouble(F_R_CELLS_WITH_STARTER), 100 * 1.5163 * 1.45, 0.02);
}

TEST_F(QVRecipePitchTest, StarterExtractAndInstruction)
{
    AddPacks(1);
    recipe.SetDouble(F_R_STARTER_SIZE, 33.814);  // 1 l at the default 1.036: 3.3815 oz
    EXPECT_NEAR(recipe.GetDouble(F_R_STARTER_DME), 3.3815, 0.0005);
    EXPECT_EQ(recipe.GetDouble(F_R_STARTER2_DME), 0);  // no second stage
    wxString size, dme;
    recipe.GetField(F_R_STARTER_SIZE, size, 1);
    recipe.GetField(F_R_STARTER_DME, dme, 1);
    EXPECT_EQ(Text(F_R_YEAST_STARTER), wxString::Format(Res(S_STARTER_ONE), size, dme));

    recipe.SetInt(F_R_STARTER2_USED, 1);
    recipe.SetDouble(F_R_STARTER2_SIZE, 67.628);  // 2 l at 1.040: 40 x 67.628 / 128 / 45 x 16
    recipe.SetDouble(F_R_STARTER2_GRAVITY, 1.040);
    EXPECT_NEAR(recipe.GetDouble(F_R_STARTER2_DME), 7.5142, 0.0005);
    wxString size2, dme2;
    recipe.GetField(F_R_STARTER2_SIZE, size2, 1);
    recipe.GetField(F_R_STARTER2_DME, dme2, 1);
    EXPECT_EQ(Text(F_R_YEAST_STARTER),
              wxString::Format(Res(S_STARTER_TWO), size, dme, size2, dme2));
    EXPECT_TRUE(Text(F_R_YEAST_STARTER).Contains(size2));
}

TEST_F(QVRecipePitchTest, ASecondaryYeastCountsNowhere)
{
    AddPacks(1);
    NeedCells(158.9);
    const double before[] = {recipe.GetDouble(F_R_CELLS_NO_STARTER),
                             recipe.GetDouble(F_R_YEAST_AGE), QVRecipe::YeastAvgPackSize(recipe),
                             recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE),
                             QVRecipe::YeastPackCount(recipe)};
    QData late = AddPacks(5, true);
    late.SetInt(F_Y_FORM, 1);
    const double after[] = {recipe.GetDouble(F_R_CELLS_NO_STARTER), recipe.GetDouble(F_R_YEAST_AGE),
                            QVRecipe::YeastAvgPackSize(recipe),
                            recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE),
                            QVRecipe::YeastPackCount(recipe)};
    for (size_t i = 0; i < std::size(before); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(recipe.GetInt(F_R_YEAST_FORM), 0);
    EXPECT_EQ(QVRecipe::YeastTotGrams(recipe), 0);
}

TEST_F(QVRecipePitchTest, YeastAgeIsTheMeanOfThePrimaryYeasts)
{
    // Ages in days from production to the brew day, over 30: two ten-month packs are ten months
    // old (summed they read twenty and tripped the old-yeast check); 300 and 150 days give 7.5.
    wxDateTime brew(1, wxDateTime::Jun, 2026, 12, 0);
    const struct
    {
        std::vector<int> days;
        double months;
    } cases[] = {{{300}, 10}, {{300, 300}, 10}, {{300, 150}, 7.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.days.size() << " yeasts");
        QData list(&db, recipe.GetObject(F_R_INGREDIENTS));
        list.TEmpty(false);
        for (int days : c.days)
        {
            QData yeast = AddPacks(1);
            yeast.SetInt(F_Y_IN_RECIPE, 1);
            wxDateTime made = brew - wxDateSpan::Days(days);
            yeast.SetDate(F_Y_PROD_DATE, &made);
            yeast.SetDate(F_Y_USE_DATE, &brew);
            ASSERT_NEAR(yeast.GetDouble(F_Y_AGE), days, 0.001);
        }
        EXPECT_NEAR(recipe.GetDouble(F_R_YEAST_AGE), c.months, 1e-9);
    }
}

TEST_F(QVRecipePitchTest, PitchRatesByBeerAndRecipeType)
{
    // The shipped rates: ale 0.75 +-0.3, lager 1.5 +-0.25, mixed 1.0 +-0.4, mead, wine and seltzer
    // 0.5 +-0.25: the yeast starter tool's ranges for the same yeasts.
    const struct
    {
        std::vector<int> yeasts;
        int recipeType;
        double rate, spread;
        const wchar_t* range;
    } cases[] = {{{QVYeast::ALE}, 2, 0.75, 0.3, L"0.45-1.05"},
                 {{QVYeast::LAGER}, 2, 1.5, 0.25, L"1.25-1.75"},
                 {{QVYeast::ALE, QVYeast::LAGER}, 2, 1.0, 0.4, L"0.60-1.40"},
                 {{QVYeast::LAGER}, 4, 0.5, 0.25, L"0.25-0.75"},
                 {{QVYeast::ALE}, 6, 0.5, 0.25, L"0.25-0.75"},
                 {{}, 0, 0.75, 0.3, L"0.45-1.05"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "recipe type " << c.recipeType);
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        for (int type : c.yeasts)
            AddYeast(type, false);
        recipe.SetInt(F_R_TYPE, c.recipeType);
        EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_REC_PITCH_RATE), c.rate);
        EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_PITCH_SLIDER_MIN), c.rate - c.spread);
        EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_PITCH_SLIDER_MAX), c.rate + c.spread);
        EXPECT_EQ(Text(F_R_YEAST_PITCH_RANGE), c.range);
    }
}

TEST_F(QVRecipePitchTest, DryPitchRangeFromTheMakersRate)
{
    // Minimum floor(rate / 4), at least 5; maximum twice the rate.
    const struct
    {
        double makerRate, min, max;
        const wchar_t* range;
    } cases[] = {{75, 18, 150, L"18.0-150.0"}, {12, 5, 24, L"5.0-24.0"}, {24, 6, 48, L"6.0-48.0"}};
    QData yeast = AddYeast(QVYeast::ALE, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "maker's rate " << c.makerRate);
        yeast.SetDouble(F_Y_DRY_RATE, c.makerRate);
        EXPECT_EQ(recipe.GetDouble(F_R_DRY_PITCH_SLIDER_MIN), c.min);
        EXPECT_EQ(recipe.GetDouble(F_R_DRY_PITCH_SLIDER_MAX), c.max);
        EXPECT_EQ(Text(F_R_YEAST_DRY_RANGE), c.range);
    }
}

TEST_F(QVRecipePitchTest, DryYeastRehydration)
{
    // 11 g of dry yeast (0.388 oz): 10 ml of water per gram = 110 ml = 3.7196 fl oz; 0.125 g of
    // rehydration nutrient per ml = 13.75 g. Counted in packages, two packs are 22 g.
    QData yeast = AddYeast(QVYeast::ALE, false);
    yeast.SetInt(F_Y_FORM, 1);
    yeast.SetInt(F_Y_PACKAGES, 0);
    yeast.SetDouble(F_Y_AMOUNT, QConvertWeight(11, QU_G, QU_OZ));
    EXPECT_NEAR(QVRecipe::YeastTotGrams(recipe), 11, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_YEAST_HYDRATE), 3.7196, 0.0005);
    EXPECT_NEAR(recipe.GetDouble(F_R_GOFERM), 13.75, 1e-9);
    wxString water;
    recipe.GetField(F_R_YEAST_HYDRATE, water, 1);
    EXPECT_EQ(Text(F_R_YEAST_STARTER), wxString::Format(Res(S_STARTER_DRY), water, wxT("13.8 g")));
    // By weight: 75 g/hl x 18.927 l / 100 = 14.195 g, 1.2344 packs of 11.5 g, 2.839 of 5 g.
    EXPECT_NEAR(recipe.GetDouble(F_R_YEAST_DRY_GRAMS), 14.195, 0.001);
    EXPECT_NEAR(recipe.GetDouble(F_R_DRY_YEAST_PACKS), 1.2344, 0.0001);
    EXPECT_NEAR(recipe.GetDouble(F_R_DRY_YEAST_5), 2.839, 0.001);
    // Dry yeast by weight needs 7.5 billion cells per litre at the maker's rate: 141.95 billion,
    // twice that at twice the rate.
    EXPECT_NEAR(recipe.GetDouble(F_R_CELLS_NEEDED), 141.95, 0.01);
    recipe.SetDouble(F_R_PITCH_RATE_DRY, 150);
    EXPECT_NEAR(recipe.GetDouble(F_R_CELLS_NEEDED), 283.9, 0.01);

    yeast.SetInt(F_Y_PACKAGES, 1);
    yeast.SetDouble(F_Y_AMOUNT, 2);
    EXPECT_NEAR(QVRecipe::YeastTotGrams(recipe), 22, 1e-9);
}

TEST_F(QVRecipePitchTest, ABatchOfNothingGivesNumbers)
{
    AddPacks(1);
    NeedCells(100);
    SetSizes(0, 0);
    const double cells = recipe.GetDouble(F_R_CELLS_NEEDED);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_CELLS_PER_ML), cells * 1000 / 0.1);
    for (int field : {F_R_RECOMMENDED_STARTER_SIZE, F_R_REC_START1, F_R_REC_START2,
                      F_R_PACKS_NO_STARTER, F_R_PACKS_STARTER, F_R_YEAST_DRY_GRAMS})
        EXPECT_TRUE(std::isfinite(recipe.GetDouble(field))) << field;
}

TEST_F(QVRecipePitchTest, AnAddedYeastPresetsThePitchRate)
{
    recipe.SetDouble(F_R_PITCH_RATE_LIQUID, 0.6);
    // Still an ale: nothing changes.
    AddYeast(QVYeast::ALE, false);
    QVRecipe::UpdateYeastPitch(recipe, 0);
    EXPECT_EQ(recipe.GetDouble(F_R_PITCH_RATE_LIQUID), 0.6);
    // A lager yeast makes it mixed: the mixed rate.
    AddYeast(QVYeast::LAGER, false);
    QVRecipe::UpdateYeastPitch(recipe, 0);
    EXPECT_EQ(recipe.GetDouble(F_R_PITCH_RATE_LIQUID), 1.0);
    // A dry first yeast takes its maker's dry rate instead.
    QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
    QData dry = AddYeast(QVYeast::LAGER, false);
    dry.SetInt(F_Y_FORM, 1);
    dry.SetDouble(F_Y_DRY_RATE, 120);
    QVRecipe::UpdateYeastPitch(recipe, 0);
    EXPECT_EQ(recipe.GetDouble(F_R_PITCH_RATE_DRY), 120);
    EXPECT_EQ(recipe.GetDouble(F_R_PITCH_RATE_LIQUID), 1.0);
}

TEST_F(QVRecipePitchTest, AnEmptyRecipeShowsNoNegativeZero)
{
    // No fermentable: OG 1.000, which the Plato fit turns into -0.003 degrees. A wort without
    // extract needs no cells and a must without sugar no nutrient, so every figure is 0 and no
    // text carries a minus sign (it showed "-0.00" cells per ml and "-0.0 g" of nutrient).
    AddPacks(1);
    recipe.SetInt(F_R_MEAD_METHOD, 0);
    ASSERT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.0, 1e-12);
    ASSERT_LT(ToPlato(1.0), 0);
    for (int field : {F_R_CELLS_NEEDED, F_R_CELLS_PER_ML, F_R_TOT_FERMO, F_R_FERMO, F_R_TOT_YAN})
    {
        SCOPED_TRACE(field);
        EXPECT_EQ(recipe.GetDouble(field), 0);
        EXPECT_FALSE(Text(field).Contains(wxT("-"))) << Text(field);
    }
    wxString format;
    QGetResString(S_MT_NUTRIENT_FMT, format);
    EXPECT_EQ(Text(F_R_NUTRIENTS), wxString::Format(format, wxT("0.0")));
}
}  // namespace
