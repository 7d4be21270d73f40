// Tests of scaling a recipe onto other equipment: the amounts by batch and efficiency ratio for
// each kind of recipe, an unchanged profile, an empty batch size, and the rebalance that brings
// gravity, colour and bitterness back.
#include "Formulas/QuillVane4.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVGrain.h"

#include <cmath>
#include <vector>

class QVRecipeScaleTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        // 5 gallons into the fermenter, 6 in the kettle, 75 % efficiency.
        SetSizes(640, 768);
        Equipment().SetDouble(F_E_EFFICIENCY, 75);
        Equipment().SetString(F_E_NAME, wxT("Five gallon kettle"));
    }
    void TearDown() override
    {
        if (target)
            QData(&db, target).Free();
        QVRecipeRecalcTest::TearDown();
    }
    // A copy of the recipe's equipment with other sizes and efficiency; freed by the fixture.
    QData Target(double batch, double boil, double efficiency)
    {
        QData equipment(&db, Equipment().Clone(&db));
        target = equipment.GetId();
        equipment.SetString(F_E_NAME, wxT("Ten gallon kettle"));
        equipment.SetDouble(F_E_BATCH_SIZE, batch);
        equipment.SetDouble(F_E_BOIL_SIZE, boil);
        equipment.SetDouble(F_E_EFFICIENCY, efficiency);
        return equipment;
    }
    QData AddFermentable(const wxString& name, int type, int use, double ounces, double srm,
                         double yield)
    {
        QData grain = AddGrain(name, type, use, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        return grain;
    }
    QData AddMisc(double amount)
    {
        QData misc = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Irish moss"));
        misc.SetDouble(F_M_AMOUNT, amount);
        return misc;
    }
    int target = 0;
};

TEST_F(QVRecipeScaleTest, AmountsFollowBatchAndMashedGrainsAlsoEfficiency)
{
    // Batch 5 -> 10 gallons, efficiency 75 -> 60: batch ratio 2, and grain and adjuncts of a
    // recipe with a mash 2 x 75 / 60 = 2.5, steeped ones included.
    const struct
    {
        int recipeType;
        double mashedGrain, steepedGrain, adjunct;
    } cases[] = {{2, 2.5, 2.5, 2.5}, {1, 2.5, 2.5, 2.5}, {0, 2, 2, 2}, {4, 2, 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.recipeType);
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        SetSizes(640, 768);
        Equipment().SetDouble(F_E_EFFICIENCY, 75);
        recipe.SetInt(F_R_TYPE, c.recipeType);
        QData pale = AddFermentable(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160, 2, 80);
        QData crystal =
            AddFermentable(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_STEEP, 16, 60, 74);
        QData oats = AddFermentable(wxT("Oats"), QVGrain::ADJUNCT, QVGrain::USE_MASH, 8, 1, 70);
        QData dme = AddFermentable(wxT("DME"), QVGrain::DRY_EXTRACT, QVGrain::USE_BOIL, 32, 4, 95);
        QData sugar = AddFermentable(wxT("Sugar"), QVGrain::SUGAR, QVGrain::USE_BOIL, 4, 0, 100);
        QData hop = AddHop(HOP_USE_BOIL, 1.5);
        QData misc = AddMisc(0.25);
        Recalculate();

        QData to = Target(1280, 1408, 60);

        QVRecipe::OldScaleRecipe(recipe, to);
        EXPECT_NEAR(pale.GetDouble(F_G_AMOUNT), 160 * c.mashedGrain, 1e-9);
        EXPECT_NEAR(crystal.GetDouble(F_G_AMOUNT), 16 * c.steepedGrain, 1e-9);
        EXPECT_NEAR(oats.GetDouble(F_G_AMOUNT), 8 * c.adjunct, 1e-9);
        EXPECT_NEAR(dme.GetDouble(F_G_AMOUNT), 64, 1e-9);
        EXPECT_NEAR(sugar.GetDouble(F_G_AMOUNT), 8, 1e-9);
        EXPECT_NEAR(hop.GetDouble(F_H_AMOUNT), 3, 1e-9);
        EXPECT_NEAR(misc.GetDouble(F_M_AMOUNT), 0.5, 1e-9);
        // The recipe now stands on the new profile.
        EXPECT_EQ(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), 1280);
        EXPECT_EQ(recipe.GetDouble(F_R_BOIL_SIZE), 1408);
        EXPECT_EQ(recipe.GetDouble(F_R_EFFICIENCY), 60);
        EXPECT_EQ(Equipment().GetString(F_E_NAME), wxT("Ten gallon kettle"));
        QData(&db, target).Free();
        target = 0;
    }
}

TEST_F(QVRecipeScaleTest, SameSizesAndEfficiencyOnlyReplaceTheProfile)
{
    recipe.SetInt(F_R_TYPE, 2);
    QData pale = AddFermentable(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160, 2, 80);
    QData hop = AddHop(HOP_USE_BOIL, 1.5);
    Recalculate();
    QData to = Target(640, 768, 75);
    QVRecipe::OldScaleRecipe(recipe, to);
    EXPECT_EQ(pale.GetDouble(F_G_AMOUNT), 160);
    EXPECT_EQ(hop.GetDouble(F_H_AMOUNT), 1.5);
    EXPECT_EQ(Equipment().GetString(F_E_NAME), wxT("Ten gallon kettle"));
}

TEST_F(QVRecipeScaleTest, EmptyBatchAndEfficiencyKeepTheRatiosFinite)
{
    recipe.SetInt(F_R_TYPE, 2);
    QData pale = AddFermentable(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 1, 2, 80);
    QData hop = AddHop(HOP_USE_BOIL, 1);
    SetSizes(0, 768);
    Equipment().SetDouble(F_E_EFFICIENCY, 0);
    // Batch 0 counts as 0.001 fl oz and efficiency 0 as 0.1 %: ratios 64000 and 0.1 / 50.
    QData to = Target(64, 768, 50);
    QVRecipe::OldScaleRecipe(recipe, to);
    EXPECT_NEAR(hop.GetDouble(F_H_AMOUNT), 64000, 1e-6);
    EXPECT_NEAR(pale.GetDouble(F_G_AMOUNT), 64000 * 0.1 / 50, 1e-9);
}

TEST_F(QVRecipeScaleTest, RebalancedScalingKeepsGravityColourAndBitterness)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddFermentable(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160, 2, 80);
    AddFermentable(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_MASH, 16, 60, 74);
    AddFermentable(wxT("Sugar"), QVGrain::SUGAR, QVGrain::USE_BOIL, 8, 0, 100);
    QData hop = AddHop(HOP_USE_BOIL, 1);
    hop.SetInt(F_H_FORM, HOP_FORM_PELLET);
    hop.SetDouble(F_H_ALPHA, 6);
    hop.SetDouble(F_H_TIME, 60);
    Recalculate();
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    const double ibu = recipe.GetDouble(F_R_IBU);
    ASSERT_GT(og, 1.03);
    ASSERT_GT(ibu, 10);

    for (bool rebalance : {false, true})
    {
        SCOPED_TRACE(rebalance);
        // A kettle of less than twice the boil: the denser boil uses the doubled hops less well.
        QData to = Target(1280, 1408, 60);
        QVRecipe::ScaleRecipe(recipe, to, rebalance);
        Recalculate();
        if (rebalance)
        {
            EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), og, 0.001);
            EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), colour, 0.05);
            EXPECT_NEAR(recipe.GetDouble(F_R_IBU), ibu, 0.1);
        }
        else
            EXPECT_GT(std::fabs(recipe.GetDouble(F_R_IBU) - ibu), 0.1);
        // Back onto the first profile: the inverse ratios restore every amount.
        QData(&db, target).Free();
        target = 0;
        QData back = Target(640, 768, 75);
        QVRecipe::OldScaleRecipe(recipe, back);
        QData(&db, target).Free();
        target = 0;
    }
}
