// Tests of the recipe tools over the adjust model: the colour tool's reachable range as the
// recipe's range text, and the computed columns of the grain-percentage and hop-bitterness tables.
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeAdjustWorld.h"
#include "RecipeTools/QVRecipeTools.h"

#include <gtest/gtest.h>

#include <vector>

TEST_F(QVRecipeAdjustTest, TheRangeTextComesFromTheColourTool)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddFermentable(wxT("Pale ale malt"), QVGrain::GRAIN, 144, 3, 80);
    AddFermentable(wxT("Crystal 60"), QVGrain::GRAIN, 16, 60, 74);
    Recalculate();
    recipe.SetString(F_R_COLOR_REACH, wxEmptyString);
    double lowest = 0, highest = 0;
    ASSERT_TRUE(QVRecipe::GetColorAdjRange(recipe, lowest, highest));
    const wxString text = recipe.GetString(F_R_COLOR_ADJ_RANGE);
    // Two decimals by the colour-decimals setting, SRM by the colour unit setting.
    EXPECT_EQ(text, wxString::Format(wxT("%.2f SRM - %.2f SRM"), lowest, highest));
    EXPECT_EQ(recipe.GetString(F_R_COLOR_REACH), text);
}

// ---- Grain and hop tables -----------------------------------------------------------------------

class QVRecipeAdjustTableTest : public QVRecipeAdjustTest
{
protected:
    void SetUp() override
    {
        QVRecipeAdjustTest::SetUp();
        QVRecipeTools::Register();
    }
    void TearDown() override
    {
        QVRecipeTools::HopIBUFactors().clear();
        QVRecipeAdjustTest::TearDown();
    }
};

TEST_F(QVRecipeAdjustTableTest, GrainSharesKeepTheTotalWeight)
{
    const struct
    {
        std::vector<double> shares;
        int rowsInUse;
        std::vector<double> amounts;  // of 160 oz: share x 160 / total share (1 when at most 1)
    } cases[] = {{{60, 60}, 2, {80, 80}},
                 {{0.5, 0.5}, 2, {80, 80}},
                 {{0.25, 0.25}, 2, {40, 40}},
                 {{75, 25, 50}, 2, {120, 40}},
                 {{90, 10}, 2, {144, 16}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shares[0]);
        QData table(&db, db.New(M_GRAIN_PERCENT));
        for (size_t k = 0; k < c.shares.size(); ++k)
            table.SetDouble(3701 + 3 * int(k), c.shares[k]);
        table.SetInt(F_GA_ROWS, c.rowsInUse);
        table.SetDouble(F_GA_TOTAL_WEIGHT, 160);
        double total = 0;
        for (int k = 0; k < c.rowsInUse; ++k)
            total += c.shares[size_t(k)];
        EXPECT_NEAR(table.GetDouble(F_GA_TOTAL_PCT), total, 1e-12);
        for (size_t k = 0; k < c.amounts.size(); ++k)
            EXPECT_NEAR(table.GetDouble(3702 + 3 * int(k)), c.amounts[k], 1e-9) << k;
        table.Free();
    }
}

TEST_F(QVRecipeAdjustTableTest, HopAmountsFollowTheirIBUAndRowsWithoutAFactorReadNothing)
{
    QData table(&db, db.New(M_HOP_IBU));
    QVRecipeTools::HopIBUFactors() = {0.05, 0.02};  // ounces per IBU
    table.SetInt(F_HA_ROWS, 2);
    table.SetDouble(3701, 20);
    table.SetDouble(3704, 10);
    table.SetDouble(3707, 99);  // past the rows in use
    EXPECT_NEAR(table.GetDouble(F_HA_TOTAL_IBU), 30, 1e-12);
    EXPECT_NEAR(table.GetDouble(3702), 1.0, 1e-12);
    EXPECT_NEAR(table.GetDouble(3705), 0.2, 1e-12);
    // Every one of the 40 rows is declared; those past the filled ones read 0.
    for (int k = 2; k < 40; ++k)
        EXPECT_EQ(table.GetDouble(3702 + 3 * k), 0) << k;
    // A template refresh reads every amount: it may, with no factors at all.
    QVRecipeTools::HopIBUFactors().clear();
    EXPECT_EQ(table.GetDouble(3702), 0);
    table.Free();
}
