// Tests of the recipe's volumes and water: absorption in a tun and in a bag, the sparge, mash
// and total water, the volumes after the boil and in the bottles, and the tun room needed.
#include "RecipeRecalcWorld.h"
#include "RecipeWaterWorld.h"

#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>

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
        {F_R_MASH_WATER_AVAILABLE, std::max(mashWater - 153.6 - 16, 0.0)},  // never below 0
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

// A volume of water is never negative. The kettle needs 832 boiled + 153.6 + 15.36 absorbed - 64
// topped up + 16 under the false bottom = 952.96 fl oz from the mash and the sparge. A mash of
// 9.94 gal (1272.32 fl oz) takes 319.36 more: there is no sparge and the surplus is said, where
// the sparge showed -319.36 fl oz ("Sparge with -2.49 gal"). A mash without water
// gives no runnings (it showed 0 - 153.6 - 16 = -169.6 fl oz of mash water available). A mash
// of 1272.96 fl oz takes 320 more (2.50 gal).
TEST_F(QVRecipeVolumesTest, WaterVolumesAreNeverNegative)
{
    wxString surplusFormat;
    ASSERT_TRUE(QGetResString(S_SPARGE_SURPLUS, surplusFormat));
    struct Case
    {
        double mashWater, sparge, surplus, available, total;
        const wchar_t* surplusShown;  // null: an ordinary sparge instruction
    } cases[] = {
        {640, 312.96, 0, 470.4, 640 + 312.96 + 64, nullptr},
        {952.96, 0, 0, 783.36, 952.96 + 64, nullptr},
        {1272.32, 0, 319.36, 1102.72, 1272.32 + 64, L"2.49 gal"},  // 2.495, stored below
        {1272.96, 0, 320, 1103.36, 1272.96 + 64, L"2.50 gal"},
        {0, 952.96, 0, 0, 952.96 + 64, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mashWater);
        SetMashWater(recipe, c.mashWater);
        Recalculate();
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_TOTAL_WATER), c.mashWater, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_SPARGE_VOLUME), c.sparge, 1e-9);
        EXPECT_NEAR(QVRecipe::MashWaterSurplus(recipe), c.surplus, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_MASH_WATER_AVAILABLE), c.available, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), c.total, 1e-9);
        wxString text;
        recipe.GetField(F_R_SPARGE_STEPS, text, 0);
        EXPECT_EQ(text == wxString::Format(surplusFormat, c.surplusShown ? c.surplusShown : L""),
                  c.surplusShown != nullptr)
            << text;
        EXPECT_FALSE(text.Contains(wxT("-"))) << text;
    }
}

// The boil must give the batch: 10 gal (1280 fl oz) asked of a 6.75 gal (864) boil that loses
// 192 fl oz leaves 672, 608 short; with 4 gal (512) topped up in the fermenter, 96 short; a
// boil size of 1472 gives 1280 exactly, nothing short.
TEST_F(QVRecipeVolumesTest, ABoilTooSmallForTheBatchIsShort)
{
    const struct
    {
        double batch, boil, topUp, shortfall;
    } cases[] = {{1280, 864, 0, 608}, {1280, 864, 512, 96}, {1280, 1472, 0, 0}, {640, 832, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.batch << " from " << c.boil << " + " << c.topUp);
        SetSizes(c.batch, c.boil);
        Equipment().SetDouble(F_E_TOP_UP_WATER, c.topUp);
        EXPECT_NEAR(QVRecipe::BoilShortfall(recipe), c.shortfall, 1e-9);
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

// A water agent in the sparge of a recipe whose mash holds more than the boil needs (no sparge
// is left) spreads over nothing.
TEST_F(QVRecipeVolumesTest, SpargeAgentWithANegativeSpargeVolume)
{
    QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));
    agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    agent.SetInt(F_M_USE, QVMisc::USE_SPARGE);
    Recalculate();
    EXPECT_GT(agent.GetDouble(F_M_BATCH_VOLUME), 0);
    Equipment().SetDouble(F_E_TOP_UP_KETTLE, 2000);
    ASSERT_GT(QVRecipe::MashWaterSurplus(recipe), 0);
    ASSERT_EQ(recipe.GetDouble(F_R_SPARGE_VOLUME), 0);
    Recalculate();
    EXPECT_EQ(agent.GetDouble(F_M_BATCH_VOLUME), 0);
}

// Batch sparging by hand. A 10-gallon tun (1280 fl oz) filled to 95 % holds 1216 per batch
// unless grain and absorbed water take room.
TEST(QVRecipeBatchSpargeTest, SplitsTheSpargeWaterIntoBatches)
{
    auto make = [](double sparge, double mashWater, bool even, bool drainFirst)
    {
        QVRecipe::BatchSparge b;
        b.sparge = sparge;
        b.mashWater = mashWater;
        b.tunVolume = 1280;
        b.sharePct = 95;
        b.even = even;
        b.drainFirst = drainFirst;
        return b;
    };
    QVRecipe::BatchSparge smallTun = make(3000, 400, true, false);
    smallTun.tunVolume = 320;
    smallTun.sharePct = 100;
    QVRecipe::BatchSparge withGrain = make(1000, 700, false, false);
    withGrain.grainVolume = 200;
    withGrain.absorbed = 100;
    QVRecipe::BatchSparge grainFills = make(500, 50, false, false);
    grainFills.tunVolume = 100;
    grainFills.sharePct = 100;
    grainFills.grainVolume = 200;
    struct Case
    {
        const char* what;
        QVRecipe::BatchSparge b;
        int k;
        double expected;
        bool drain;
    } cases[] = {
        // Even: (1000 + 600) / 2 = 800 a batch; 200 is added to the mash first.
        {"even, top-up", make(1000, 600, true, false), 0, 200, false},
        {"even, first", make(1000, 600, true, false), 1, 800, false},
        {"even, none left", make(1000, 600, true, false), 2, 0, false},
        // Runnings 1300 over the 1216 a batch holds: drain first, sparge water alone.
        {"full tun drains", make(900, 1300, true, false), 0, 1300, true},
        {"full tun, sparge alone", make(900, 1300, true, false), 1, 900, false},
        {"full tun, one batch", make(900, 1300, true, false), 2, 0, false},
        // 3000 in batches of at most 320 would take 10: held at 9 of 333.33.
        {"at most nine", smallTun, 9, 3000.0 / 9, false},
        {"no tenth", smallTun, 10, 0, false},
        // Drain first, even: int(0.99 + 3000 / 1216) = 3 batches of 1000.
        {"drain first", make(3000, 600, true, true), 0, 600, true},
        {"drain first, third", make(3000, 600, true, true), 3, 1000, false},
        {"drain first, no fourth", make(3000, 600, true, true), 4, 0, false},
        // Uneven: the mash is topped up to 1216 (616), then full batches and the rest.
        {"uneven, top-up", make(3000, 600, false, false), 0, 616, false},
        {"uneven, full", make(3000, 600, false, false), 1, 1216, false},
        {"uneven, rest", make(3000, 600, false, false), 2, 3000 - 616 - 1216, false},
        {"uneven, done", make(3000, 600, false, false), 3, 0, false},
        // Grain 200 and absorbed 100 leave 916; runnings 600: 316 added first, then 684.
        {"grain room, top-up", withGrain, 0, 316, false},
        {"grain room, rest", withGrain, 1, 684, false},
        // Grain larger than the tun: the share alone (100) counts; runnings 50 leave room 50.
        {"grain fills the tun", grainFills, 0, 50, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool drain = !c.drain;
        EXPECT_NEAR(QVRecipe::BatchSpargeSize(c.b, c.k, drain), c.expected, 1e-9);
        EXPECT_EQ(drain, c.drain);
    }
}

// The recipe's figures reach the split: sparge water, absorption, the mash's grain and water and
// its batch settings, the tun of the equipment.
TEST_F(QVRecipeVolumesTest, BatchSpargeReadsTheRecipe)
{
    QData mash = Mash();
    mash.SetDouble(F_MH_BATCH_SHARE, 80);
    mash.SetInt(F_MH_EVEN_BATCH, 0);
    mash.SetInt(F_MH_DRAIN_FIRST, 1);
    Equipment().SetDouble(F_E_TUN_VOLUME, 1280);
    const QVRecipe::BatchSparge b = QVRecipe::BatchSpargeOf(recipe, mash);
    EXPECT_NEAR(b.sparge, recipe.GetDouble(F_R_SPARGE_VOLUME), 1e-9);
    EXPECT_NEAR(b.absorbed, 176 * 0.96, 1e-9);
    // 10 lb = 4.536 kg at 0.652 L/kg = 2.957 L = 100.0 fl oz.
    EXPECT_NEAR(b.grainVolume, 100.0, 0.05);
    EXPECT_EQ(b.tunVolume, 1280);
    EXPECT_EQ(b.sharePct, 80);
    EXPECT_EQ(b.mashWater, mash.GetDouble(F_MH_TOTAL_WATER));
    EXPECT_FALSE(b.even);
    EXPECT_TRUE(b.drainFirst);
    bool drain = false;
    EXPECT_NEAR(QVRecipe::GetBatchSpargeSize(recipe, mash, 0, drain), b.mashWater - b.absorbed,
                1e-9);
    EXPECT_TRUE(drain);
}

// The sparge instruction: none for extract and bag, the volume and temperature for a continuous
// sparge, the batches in the volume unit of the settings (here fl oz, with its 2 decimals).
TEST_F(QVRecipeVolumesTest, SpargeInstructions)
{
    QGetOpt()->SetInt(O_UNIT_VOLUME, QU_FL_OZ);
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_EQ(Text(F_R_SPARGE_STEPS), wxT("No sparge"));
    recipe.SetInt(F_R_TYPE, 2);
    QData mash = Mash();
    mash.SetInt(F_MH_FULL_VOLUME, 1);
    EXPECT_EQ(Text(F_R_SPARGE_STEPS), wxT("No sparge"));
    mash.SetInt(F_MH_FULL_VOLUME, 0);

    mash.SetInt(F_MH_BATCH_SPARGE, 0);
    wxString volume, temperature;
    recipe.GetField(F_R_SPARGE_VOLUME, volume, QV_TEXT_UNITS);
    recipe.GetField(F_R_SPARGE_TEMP, temperature, QV_TEXT_UNITS);
    EXPECT_EQ(Text(F_R_SPARGE_STEPS),
              wxT("Sparge with ") + volume + wxT(" of water at ") + temperature);

    // Drained first, then even batches: the drain text leads and is not counted.
    mash.SetInt(F_MH_BATCH_SPARGE, 1);
    mash.SetInt(F_MH_DRAIN_FIRST, 1);
    mash.SetInt(F_MH_EVEN_BATCH, 1);
    Equipment().SetDouble(F_E_TUN_VOLUME, 640);
    const QVRecipe::BatchSparge b = QVRecipe::BatchSpargeOf(recipe, mash);
    wxString list;
    int count = 0;
    for (int k = 1; k < 50; ++k)
    {
        bool drain = true;
        const double size = QVRecipe::BatchSpargeSize(b, k, drain);
        if (size <= 0)
            break;
        list +=
            wxString::Format(count++ ? wxT(", %.2f") : wxT("%.2f"), size) + QGetUnitLabel(QU_FL_OZ);
    }
    ASSERT_GT(count, 1);
    EXPECT_EQ(Text(F_R_SPARGE_STEPS).utf8_string(),
              wxString::Format(wxT("Batch sparge with %d steps (Drain the mash tun, %s) of water "
                                   "at %s"),
                               count, list, temperature)
                  .utf8_string());
}

// Steeping and kettle water of an extract brew boiling 6.5 gal (832 fl oz) with 64 fl oz of
// juice in the boil: the kettle has room for 832 - 64 = 768 fl oz of steeping water, and the
// steeping-water setting allows its quarts (32 fl oz) per pound of steeped grain.
TEST_F(QVRecipeRecalcTest, SteepingWaterCappedByTheSettingAndTheKettle)
{
    EXPECT_EQ(QGetOpt()->GetDouble(O_STEEP_WATER), 3);  // shipped: 3 qt per lb
    recipe.SetInt(F_R_TYPE, 0);
    SetSizes(640, 832);
    AddGrain(wxT("Juice"), QVGrain::JUICE, QVGrain::USE_BOIL, 64);  // juice is kept in fl oz
    QData steeped = AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_STEEP, 0);
    const struct
    {
        double ounces;          // steeped grain
        double quartsPerPound;  // the setting
        double steep, kettle;   // fl oz
    } cases[] = {
        {16, 3, 96, 832 - 96 - 64},    // 1 lb x 3 qt: the setting caps what the kettle could hold
        {16, 1.5, 48, 832 - 48 - 64},  // 1 lb x 1.5 qt
        {160, 3, 768, 0},              // 10 lb x 3 qt = 960 fl oz: the kettle's room caps it
        {0, 3, 0, 768},                // nothing steeped: all the water goes into the kettle
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ounces);
        SCOPED_TRACE(c.quartsPerPound);
        steeped.SetDouble(F_G_AMOUNT, c.ounces);
        QGetOpt()->SetDouble(O_STEEP_WATER, c.quartsPerPound);
        EXPECT_NEAR(recipe.GetDouble(F_R_STEEP_VOL), c.steep, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_BOIL_WATER_ADD), c.kettle, 1e-9);
    }
}

// The recipe new recipes start from mashes in with its water: 1.25 qt a pound of its 10.25 lb,
// 410 fl oz (its mash had no water: the whole 8.46 gal went to the sparge and the grain kept
// more than the mash held). Boil (640 + 64 trub) / 0.96 + 160 boiled off = 893.33, absorbed
// 164 x 0.96 = 157.44 and 32 under the false bottom: 1082.77 fl oz, 672.77 of it sparged. The
// tun holds the water and 164 oz (4.649 kg x 0.652 L/kg = 3.031 L, 102.50 fl oz) of grain:
// 512.50 of its 640 fl oz.
TEST_F(QVRecipeVolumesTest, TheDefaultRecipesMashHoldsItsWater)
{
    QDb def;
    QData pale = LoadDefaultRecipe(def, data);
    ASSERT_TRUE(pale.IsValid());
    EXPECT_EQ(pale.GetDouble(F_RECALC), 0);
    EXPECT_NEAR(pale.GetDouble(F_R_MASH_TOTAL_WATER), 410, 1e-6);
    EXPECT_NEAR(pale.GetDouble(F_R_SPARGE_VOLUME), 672.77, 0.01);
    EXPECT_NEAR(pale.GetDouble(F_R_MASH_WATER_AVAILABLE), 410 - 157.44 - 32, 0.01);
    EXPECT_NEAR(pale.GetDouble(F_R_TUN_VOL_NEEDED), 512.50, 0.01);
    EXPECT_LT(pale.GetDouble(F_R_TUN_VOL_NEEDED), pale.GetDouble(F_R_TUN_VOL));
    EXPECT_EQ(QVRecipe::BoilShortfall(pale), 0);
    def.GetSql()->Close();
}
}  // namespace
