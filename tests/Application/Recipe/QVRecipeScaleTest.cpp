// Tests of scaling a recipe onto other equipment: the amounts by batch and efficiency ratio for
// each kind of recipe, counted items in whole pieces, waters that follow the water the brew needs,
// an unchanged profile, an empty batch size, and the rebalance that brings gravity, colour and
// bitterness back.
#include "Formulas/QuillVane4.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVGrain.h"
#include "Tables/QVMisc.h"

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

// An item counted in pieces scales to whole pieces, one at least while there was one: a tablet
// for 5 gal was "1.82 Items" for 9.09 gal. Other units keep their fraction. A yeast counted in
// packages is counted so too; one measured in millilitres is not.
TEST_F(QVRecipeScaleTest, CountedItemsStayWhole)
{
    recipe.SetInt(F_R_TYPE, 2);
    const struct
    {
        double batch;  // fl oz; from 640
        int unit;
        double amount, expected;
    } cases[] = {
        {1163.64, QVMisc::UNIT_ITEMS, 1, 2},    // 1 x 1.8182 = 1.82 -> 2
        {896, QVMisc::UNIT_ITEMS, 3, 4},        // 3 x 1.4 = 4.2 -> 4
        {1280, QVMisc::UNIT_ITEMS, 2, 4},       // 2 x 2
        {192, QVMisc::UNIT_ITEMS, 1, 1},        // 1 x 0.3 = 0.3 -> 0, one at least
        {1280, QVMisc::UNIT_ITEMS, 0, 0},       // none stays none
        {1163.64, QVMisc::UNIT_G, 4, 7.27275},  // 4 g x 1.8182: grams are no pieces
    };
    const struct
    {
        bool packages;
        double amount, expected;
    } yeasts[] = {
        {true, 1, 2},            // 1 x 1.8182 packages -> 2
        {false, 10, 18.181875},  // 10 fl oz x 1163.64 / 640
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.amount << " of unit " << c.unit << " to " << c.batch);
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        SetSizes(640, 768);
        QData misc = AddMisc(c.amount);
        misc.SetInt(F_M_AMOUNT_UNIT, c.unit);
        QData to = Target(c.batch, 768, 75);
        QVRecipe::OldScaleRecipe(recipe, to);
        EXPECT_NEAR(misc.GetDouble(F_M_AMOUNT), c.expected, 1e-9);
        QData(&db, target).Free();
        target = 0;
    }
    for (const auto& c : yeasts)
    {
        SCOPED_TRACE(testing::Message() << "yeast of " << c.amount << (c.packages ? " pkg" : ""));
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        SetSizes(640, 768);
        QData yeast = AddYeast(0, false);
        yeast.SetInt(F_Y_PACKAGES, c.packages ? 1 : 0);
        yeast.SetDouble(F_Y_AMOUNT, c.amount);
        QData to = Target(1163.64, 768, 75);
        QVRecipe::OldScaleRecipe(recipe, to);
        EXPECT_NEAR(yeast.GetDouble(F_Y_AMOUNT), c.expected, 1e-9);
        QData(&db, target).Free();
        target = 0;
    }
}

// The waters follow the water the brew needs, not the batch: an extract beer needs its boil size
// (plus a top-up, none here), so 5 gal in a 6 gal boil (768 fl oz of water) scaled to 10 gal in an
// 11 gal boil needs 1408 fl oz, not 768 x 2 = 1536. Two waters keep their shares of it: 512 and
// 256 become 1408 x 2/3 = 938.67 and 1408 x 1/3 = 469.33. With the rebalance too.
TEST_F(QVRecipeScaleTest, WatersFollowTheWaterTheBrewNeeds)
{
    recipe.SetInt(F_R_TYPE, 0);
    for (bool rebalance : {false, true})
    {
        SCOPED_TRACE(rebalance);
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        SetSizes(640, 768);
        AddFermentable(wxT("DME"), QVGrain::DRY_EXTRACT, QVGrain::USE_BOIL, 96, 4, 95);
        QData soft = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Soft"));
        soft.SetDouble(F_W_AMOUNT, 512);
        QData hard = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Hard"));
        hard.SetDouble(F_W_AMOUNT, 256);
        ASSERT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), 768, 1e-9);
        QData to = Target(1280, 1408, 75);
        QVRecipe::ScaleRecipe(recipe, to, rebalance);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), 1408, 1e-9);
        EXPECT_NEAR(soft.GetDouble(F_W_AMOUNT), 1408.0 * 2 / 3, 1e-9);
        EXPECT_NEAR(hard.GetDouble(F_W_AMOUNT), 1408.0 / 3, 1e-9);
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
