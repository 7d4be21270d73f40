// Tests of the dilution, boil-off, gravity adjustment and water needed tools against hand
// calculations shown beside each expected value, with the divisions that have no divisor.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"

namespace
{
TEST_F(ToolsTest, DilutionAndBlending)
{
    QData tool = Tool(RT_TOOL_DILUTION);
    // 640 fl oz at 1.012 with 256 fl oz of water: 896 fl oz at 1 + 640 / 896 x 0.012 = 1.008571;
    // blended with 256 fl oz at 1.008: + 256 / 896 x 0.008 = 1.010857.
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_DIL_TOTAL), 896);
    EXPECT_NEAR(tool.GetDouble(F_DIL_FINAL), 1.008571, 1e-6);
    tool.SetInt(F_DIL_TYPE, 1);
    EXPECT_NEAR(tool.GetDouble(F_DIL_FINAL), 1.010857, 1e-6);
    // Adding a negative volume leaves the gravity; no volume at all gives 1.000 for water.
    tool.SetDouble(F_DIL_ADDED, -10);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_DIL_FINAL), 1.012);
    tool.SetInt(F_DIL_TYPE, 0);
    tool.SetDouble(F_DIL_ADDED, 0);
    tool.SetDouble(F_DIL_VOLUME, 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_DIL_FINAL), 1);
}

TEST_F(ToolsTest, BoilOffDefaults)
{
    QData tool = Tool(RT_TOOL_BOIL_OFF);
    // 768 fl oz at 10 % an hour for 60 min: 76.8 per hour and in all; 4 % of the 691.2 left is
    // 27.648; 663.552 remain at 1 + 768 / 663.552 x 0.05 = 1.057871.
    EXPECT_NEAR(tool.GetDouble(F_BO_PER_HOUR), 76.8, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_BO_EVAPORATED), 76.8, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_BO_COOL_LOSS), 27.648, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_BO_END_VOLUME), 663.552, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_BO_END_GRAVITY), 1.057871, 1e-6);
    // Nothing left after the boil: gravity 1.
    tool.SetDouble(F_BO_VOLUME, 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_BO_END_GRAVITY), 1);
}

TEST_F(ToolsTest, GravityAdjustment)
{
    QData tool = Tool(RT_TOOL_GRAVITY_ADJUST);
    // 1.040 to 1.050 in 5 gal: 10 points x 5 gal / 44 points per lb = 1.1364 lb = 18.18 oz of dry
    // extract; / 36 for liquid extract: 22.22 oz; no water.
    EXPECT_NEAR(tool.GetDouble(F_GA_FERMENTABLE), 18.1818, 0.0001);
    EXPECT_EQ(tool.GetDouble(F_GA_WATER), 0);
    tool.SetInt(F_GA_TYPE, 1);
    EXPECT_NEAR(tool.GetDouble(F_GA_FERMENTABLE), 22.2222, 0.0001);
    // 1.060 down to 1.050: 60 x 640 / 50 - 640 = 128 fl oz of water, no fermentable.
    tool.SetDouble(F_GA_PRESENT, 1.06);
    EXPECT_EQ(tool.GetDouble(F_GA_FERMENTABLE), 0);
    EXPECT_NEAR(tool.GetDouble(F_GA_WATER), 128, 1e-9);
    // A target of exactly 1.000 cannot be reached with water: 0, not a division by zero.
    tool.SetDouble(F_GA_TARGET, 1);
    EXPECT_EQ(tool.GetDouble(F_GA_WATER), 0);
}

TEST_F(ToolsTest, WaterNeededForExtract)
{
    QData tool = Tool(RT_TOOL_WATER_NEEDED);
    // 640 fl oz in the fermenter, 4 % shrinkage: 640 x 0.04 / 0.96 = 26.667 lost in cooling; the
    // boil holds 640 + 64 + 26.667 + 96 = 826.667, all of it water for an extract brew;
    // boil-off share 96 x 100 / 826.667 = 11.613 %; 640 - 64 = 576 bottled.
    EXPECT_NEAR(tool.GetDouble(F_WN_COOL_LOSS), 26.6667, 0.0001);
    EXPECT_NEAR(tool.GetDouble(F_WN_BOIL_VOLUME), 826.6667, 0.0001);
    EXPECT_NEAR(tool.GetDouble(F_WN_TOTAL), 826.6667, 0.0001);
    EXPECT_NEAR(tool.GetDouble(F_WN_BOIL_SHARE), 11.6129, 0.0001);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_WN_BOTTLING), 576);
}

TEST_F(ToolsTest, WaterNeededForAMashDoesNotDependOnTheSplit)
{
    // Boil volume + grain absorption (128 oz x 0.96) + tun loss + top-up:
    // 826.667 + 122.88 + 32 + 0 = 981.547 fl oz, however mash, other and sparge water divide it.
    for (int type : {1, 2})
        for (double mash : {384.0, 200.0})
            for (double other : {0.0, 50.0})
            {
                SCOPED_TRACE(testing::Message()
                             << "type " << type << " mash " << mash << " other " << other);
                QData tool = Tool(RT_TOOL_WATER_NEEDED);
                tool.SetInt(F_WN_BREW_TYPE, type);
                tool.SetDouble(F_WN_MASH, mash);
                tool.SetDouble(F_WN_OTHER, other);
                EXPECT_NEAR(tool.GetDouble(F_WN_TOTAL), 981.5467, 0.0001);
                EXPECT_NEAR(tool.GetDouble(F_WN_SPARGE), 981.5467 - mash - other, 0.0001);
            }
}

TEST_F(ToolsTest, WaterNeededGuards)
{
    QData tool = Tool(RT_TOOL_WATER_NEEDED);
    // A shrinkage of exactly 100 % counts as 99.9 %: 640 x 0.999 / 0.001 = 639360.
    tool.SetDouble(F_WN_SHRINKAGE, 100);
    EXPECT_NEAR(tool.GetDouble(F_WN_COOL_LOSS), 639360, 1e-3);
    // No boil volume: no boil-off share.
    tool.SetDouble(F_WN_SHRINKAGE, 0);
    for (int id : {F_WN_FERMENTER, F_WN_KETTLE_LOSS, F_WN_BOIL_OFF})
        tool.SetDouble(id, 0);
    EXPECT_EQ(tool.GetDouble(F_WN_BOIL_VOLUME), 0);
    EXPECT_EQ(tool.GetDouble(F_WN_BOIL_SHARE), 0);
}
}  // namespace
