// Tests of the recipe's volumes and water: absorption in a tun and in a bag, the sparge, mash
// and total water, the volumes after the boil and in the bottles, and the tun room needed.
#include "RecipeRecalcWorld.h"

#include "VUnits.h"

namespace
{
// An all-grain recipe: 10 lb mashed and 1 lb of grain at the sparge, 5 gal batch from 6.5 gal
// (832 fl oz) boiled 90 minutes at 1 gal (128 fl oz) an hour, 0.5 gal (64) topped up in the
// kettle, 16 fl oz under the false bottom, 32 left in the fermenter. Absorption is the shipped
// 0.96 fl oz per oz (0.586 in a bag).
class QVRecipeVolumesTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        recipe.SetInt(F_R_TYPE, 2);
        SetSizes(640, 832);
        QData equipment = Equipment();
        equipment.SetDouble(F_E_BOIL_TIME, 90);
        equipment.SetInt(F_E_BOIL_OFF_HOURLY, 1);
        equipment.SetDouble(F_E_BOIL_OFF, 128);
        equipment.SetDouble(F_E_TOP_UP_KETTLE, 64);
        equipment.SetDouble(F_E_LAUTER_DEADSPACE, 16);
        equipment.SetDouble(F_E_FERMENTER_LOSS, 32);
        AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
        AddGrain(wxT("Rice hulls"), QVGrain::ADJUNCT, QVGrain::USE_SPARGE, 16);
        AddGrain(wxT("Sparge sugar"), QVGrain::SUGAR, QVGrain::USE_SPARGE, 16);
        Recalculate();  // the mash takes its grain weight
    }
};

TEST_F(QVRecipeVolumesTest, AbsorptionInATunAndInABag)
{
    EXPECT_EQ(QVRecipe::TotSpargeGrains(recipe), 16);
    EXPECT_NEAR(recipe.GetDouble(F_R_GRAIN_ABSORB), 160 * 0.96, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_SPARGE_ABSORB), 16 * 0.96, 1e-9);
    Mash().SetInt(F_MH_FULL_VOLUME, 1);
    EXPECT_NEAR(recipe.GetDouble(F_R_GRAIN_ABSORB), 160 * 0.586, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_SPARGE_ABSORB), 16 * 0.586, 1e-9);
    // The bag's mash water: absorption + deadspace + boil size - top-up in the kettle.
    EXPECT_NEAR(recipe.GetDouble(F_R_BIAB_MASH_VOL), 93.76 + 16 + 832 - 64, 1e-9);
}

// Sparge = boil 832 + absorbed 153.6 + 15.36 - top-up 64 + deadspace 16 - mash water; the
// figures that follow from it by hand.
TEST_F(QVRecipeVolumesTest, SpargeAndTotalWater)
{
    const double mashWater = recipe.GetDouble(F_R_MASH_TOTAL_WATER);
    const double sparge = 832 + 153.6 + 15.36 - 64 + 16 - mashWater;
    struct Case
    {
        int field;
        double expected;
    } cases[] = {
        {F_R_SPARGE_VOLUME, sparge},
        {F_R_POST_BOIL_VOLUME, 832 - 192},
        {F_R_MASH_WATER_AVAILABLE, mashWater - 153.6 - 16},
        {F_R_TOTAL_WATER, mashWater + sparge + 64},
        {F_R_BOTTLING_VOLUME, 640 - 32},
        {F_R_PRIMARY_WATER_ADD, 640 - 640},  // batch less the post-boil volume
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_NEAR(recipe.GetDouble(c.field), c.expected, 1e-9);
    }
}

// Total water: a mashed recipe counts mash, sparge and top-ups; one that boils its boil size and
// top-up; one without a boil (a cider without a boil size) its batch.
TEST_F(QVRecipeVolumesTest, TotalWaterByRecipeType)
{
    Equipment().SetDouble(F_E_TOP_UP_WATER, 100);
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), 832 + 100, 1e-9);
    recipe.SetInt(F_R_TYPE, 3);
    SetSizes(640, 0);
    EXPECT_EQ(recipe.GetInt(F_R_HAS_BOIL_ING), 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), 640, 1e-9);
    // Without a boil nothing comes out of the kettle: the fermenter takes batch less top-up.
    EXPECT_NEAR(recipe.GetDouble(F_R_PRIMARY_WATER_ADD), 640 - 100, 1e-9);
}

// A starter pitched whole is added before the fermenter loss: 2 L is 67.628 fl oz.
TEST_F(QVRecipeVolumesTest, BottlingVolumeWithStarters)
{
    const double twoLitres = QConvertUnits(2, QU_L, QU_FL_OZ);
    recipe.SetDouble(F_R_STARTER_SIZE, twoLitres);
    recipe.SetDouble(F_R_STARTER2_SIZE, 10);
    struct Case
    {
        int first, second;
        double expected;
    } cases[] = {
        {0, 0, 640 - 32},
        {1, 0, 640 + twoLitres - 32},
        {1, 1, 640 + twoLitres + 10 - 32},
        {0, 1, 640 - 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first * 10 + c.second);
        recipe.SetInt(F_R_STARTER_IN_BOTTLING, c.first);
        recipe.SetInt(F_R_STARTER2_USED, c.second);
        EXPECT_NEAR(recipe.GetDouble(F_R_BOTTLING_VOLUME), c.expected, 1e-9);
    }
}

// The tun holds the mash and the sparge grain: 1 lb (0.4536 kg) at 0.652 L/kg is 0.2957 L,
// 10.0 fl oz.
TEST_F(QVRecipeVolumesTest, TunRoomForTheSpargeGrain)
{
    const double mashVolume = Mash().GetDouble(F_MH_MASH_VOLUME);
    EXPECT_NEAR(recipe.GetDouble(F_R_TUN_VOL_NEEDED) - mashVolume, 10.0, 0.01);
}

// A water agent in the sparge of a recipe whose mash holds more than the boil needs (negative
// sparge volume) spreads over nothing instead of a negative volume.
TEST_F(QVRecipeVolumesTest, SpargeAgentWithANegativeSpargeVolume)
{
    QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));
    agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    agent.SetInt(F_M_USE, QVMisc::USE_SPARGE);
    Recalculate();
    EXPECT_GT(agent.GetDouble(F_M_BATCH_VOLUME), 0);
    Equipment().SetDouble(F_E_TOP_UP_KETTLE, 2000);
    ASSERT_LT(recipe.GetDouble(F_R_SPARGE_VOLUME), 0);
    Recalculate();
    EXPECT_EQ(agent.GetDouble(F_M_BATCH_VOLUME), 0);
}
}  // namespace
