// Tests of the hydrometer, infusion, carbonation and weight-to-volume tools against hand
// calculations shown beside each expected value.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"
#include "VUnits.h"

namespace
{
TEST_F(ToolsTest, HydrometerCorrection)
{
    // Temperatures in C, the correction G x (1.62860587e-5 (Tc - Ts) - 5.84994855e-6 (Tc^2 - Ts^2)
    // + 1.53243635e-8 (Tc^3 - Ts^3)):
    // 150 F sample, 60 F calibration: Ts 65.556, Tc 15.556: -8.143e-4 + 0.0237248 - 0.0042596
    //   = 0.0186509, so 1.040 reads 1.0594;
    // 60 F sample, 68 F calibration: 7.238e-5 - 9.2441e-4 + 6.4914e-5 = -7.8711e-4: 1.0392.
    const struct
    {
        double reading, sample, calibration, corrected;
    } cases[] = {{1.040, 150, 60, 1.0594}, {1.040, 60, 68, 1.0392}, {1.050, 68, 68, 1.050}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.reading << " at " << c.sample << " F");
        QData tool = Tool(RT_TOOL_HYDROMETER);
        tool.SetDouble(F_HYD_READING, c.reading);
        tool.SetDouble(F_HYD_TEMP, c.sample);
        tool.SetDouble(F_HYD_CALIBRATION, c.calibration);
        EXPECT_NEAR(tool.GetDouble(F_HYD_CORRECTED), c.corrected, 0.00005);
    }
    QData same = Tool(RT_TOOL_HYDROMETER);
    same.SetDouble(F_HYD_TEMP, 60);
    EXPECT_DOUBLE_EQ(same.GetDouble(F_HYD_CORRECTED), 1.04);  // equal temperatures: the reading
}

TEST_F(ToolsTest, InfusionRatioAndStrikeWater)
{
    QData tool = Tool(RT_TOOL_INFUSION);
    // 320 fl oz on 144 oz: 320 / 144 / 2 = 1.1111 qt/lb; in l/kg x 2.2046226 / 1.0566882 = 2.3182.
    EXPECT_NEAR(tool.GetDouble(F_INF_RATIO), 1.1111, 0.0001);
    Opts().SetInt(O_UNIT_WATER_GRAIN, QU_L_KG);
    EXPECT_NEAR(tool.GetDisplayDouble(F_INF_RATIO), 2.3182, 0.0001);
    // Strike water (temperatures in C): step 66.667, grain and tun 44.444, 9.4635 l of water,
    // 4.0823 kg of grain and of tun (the mash fills the tun), grain heat 0.38:
    // 66.667 + (22.222 x 0.3 x 4.0823 + 0.38 x 4.0823 x 22.222) / 9.4635 = 73.185 C = 163.73 F.
    EXPECT_NEAR(tool.GetDouble(F_INF_WATER_TEMP), 163.73, 0.01);
    // Mash volume: the water and 0.652 l per kg of grain: 320 + 2.6617 l = 410.0 fl oz.
    EXPECT_NEAR(tool.GetDouble(F_INF_MASH_VOL), 410.0, 0.05);
    // No water for a first infusion: the water is at the target.
    tool.SetDouble(F_INF_WATER, 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_INF_WATER_TEMP), 152);
}

TEST_F(ToolsTest, TheWaterInTheMashCountsOnlyForALaterInfusion)
{
    QData tool = Tool(RT_TOOL_INFUSION);
    tool.SetDouble(F_INF_MASH_WATER, 100);
    EXPECT_NEAR(tool.GetDouble(F_INF_RATIO), 320.0 / 144 / 2, 1e-9);
    const double firstVolume = tool.GetDouble(F_INF_MASH_VOL);
    tool.SetInt(F_INF_CALC, 1);
    EXPECT_NEAR(tool.GetDouble(F_INF_RATIO), 420.0 / 144 / 2, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_INF_MASH_VOL), firstVolume + 100, 1e-9);
    tool.SetInt(F_INF_CALC, 0);
    EXPECT_NEAR(tool.GetDouble(F_INF_MASH_VOL), firstVolume, 1e-9);
    // No grain: no ratio.
    tool.SetDouble(F_INF_GRAIN, 0);
    EXPECT_EQ(tool.GetDouble(F_INF_RATIO), 0);
}

TEST_F(ToolsTest, CarbonationDefaults)
{
    QData tool = Tool(RT_TOOL_CARBONATION);
    // 2.3 volumes at 68 F in 5 gal (see FermentFormulaTest): 24.51 psi; 109.29 g = 3.8551 oz of
    // corn sugar; x 1.538 = 5.9292 oz of dry malt extract; / 1.099 = 3.5078 oz of table sugar.
    EXPECT_NEAR(tool.GetDouble(F_CARB_PRESSURE), 24.51, 0.005);
    EXPECT_NEAR(tool.GetDouble(F_CARB_CORN), 3.8551, 0.0005);
    EXPECT_NEAR(tool.GetDouble(F_CARB_DME), 5.9292, 0.0005);
    EXPECT_NEAR(tool.GetDouble(F_CARB_TABLE), 3.5078, 0.0005);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_CARB_KEG_SUGAR), tool.GetDouble(F_CARB_CORN));
}

// Beer that holds the level asked for at its temperature (1.198575 vols at 50 F, 1.707739 at
// 32 F; see FermentFormulaTest) needs no sugar of any kind, and the results say so; just above
// that the fit's amounts come back.
TEST_F(ToolsTest, CarbonationNeedsNoSugarWhereTheBeerHoldsTheLevelAlready)
{
    QData tool = Tool(RT_TOOL_CARBONATION);
    wxString none;
    QGetResString(S_PRIMING_NONE_NEEDED, none);
    const struct
    {
        double volumes, degreesF;
        double corn;  // oz in 5 gal; dry malt extract x 1.538, table sugar / 1.099
    } cases[] = {
        {1.0, 50, 0},         // corn sugar was -0.53 oz
        {1.5, 32, 0},         // dry malt extract was -0.86 oz
        {1.19, 50, 0},        // just under 1.198575
        {1.21, 50, 0.03062},  // 0.011425 x 75.975 = 0.86801 g
        {1.8, 32, 0.24725},   // 0.092261 x 75.975 = 7.00951 g
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volumes << " vols at " << c.degreesF << " F");
        tool.SetDouble(F_CARB_LEVEL, c.volumes);
        tool.SetDouble(F_CARB_TEMP, c.degreesF);
        EXPECT_NEAR(tool.GetDouble(F_CARB_CORN), c.corn, 0.00001);
        EXPECT_NEAR(tool.GetDouble(F_CARB_DME), c.corn * 1.538, 0.00002);
        EXPECT_NEAR(tool.GetDouble(F_CARB_TABLE), c.corn / 1.099, 0.00001);
        EXPECT_NEAR(tool.GetDouble(F_CARB_KEG_SUGAR), c.corn, 0.00001);
        for (int sugar : {F_CARB_CORN, F_CARB_DME, F_CARB_TABLE, F_CARB_KEG_SUGAR})
        {
            wxString shown;
            tool.GetField(sugar, shown, 0);
            EXPECT_EQ(shown == none, c.corn == 0) << sugar << ": " << shown;
        }
    }
}

TEST_F(ToolsTest, WeightToVolume)
{
    // Net 128 oz = 3.62874 kg; at 1.050 3.45594 l = 116.86 fl oz; at no gravity as water:
    // 3.62874 l = 122.70 fl oz.
    const struct
    {
        double gross, tare, gravity, flOz;
    } cases[] = {{160, 32, 1.05, 116.86},
                 {160, 32, 0, 122.70},
                 {160, 32, -1, 122.70},
                 {112, 112, 1.05, 0},
                 {100, 112, 1.05, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gross << " - " << c.tare << " at " << c.gravity);
        QData tool = Tool(RT_TOOL_WEIGHT_VOLUME);
        tool.SetDouble(F_WV_GROSS, c.gross);
        tool.SetDouble(F_WV_TARE, c.tare);
        tool.SetDouble(F_WV_GRAVITY, c.gravity);
        EXPECT_NEAR(tool.GetDouble(F_WV_VOLUME), c.flOz, 0.005);
    }
}
}  // namespace
