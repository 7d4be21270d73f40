// Tests of the wine sulfite, back-sweetening and mead nutrient tools against hand calculations
// shown beside each expected value.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"
#include "VGlobals.h"

namespace
{
TEST_F(ToolsTest, SulfiteAndSorbate)
{
    QData tool = Tool(RT_TOOL_SULFITE);
    // pH 3.4: exp(2.21828 x 3.4 - 4.27809) = exp(3.264062) = 26.16 ppm; 5 gal x 3.785 x 30 ppm /
    // 576 = 0.98568 g of metabisulfite; 1.25 x 5 = 6.25 g of sorbate.
    EXPECT_NEAR(tool.GetDouble(F_WS_RECOMMENDED), 26.156, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_WS_SULFITE), 0.98568, 0.00001);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_WS_SORBATE), 6.25);
    // Present against wanted: 20 of 30 ppm takes a third of that, 0.32856 g; at or above the
    // target none is needed and the result says so (40 ppm gave -0.32856 g).
    wxString none;
    QGetResString(S_SULFITE_NONE_NEEDED, none);
    const struct
    {
        double present, grams;
        bool noneNeeded;
    } cases[] = {{20, 0.32856, false}, {30, 0, true}, {40, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.present);
        tool.SetDouble(F_WS_PRESENT, c.present);
        EXPECT_NEAR(tool.GetDouble(F_WS_SULFITE), c.grams, 0.00001);
        wxString shown;
        tool.GetField(F_WS_SULFITE, shown, 0);
        EXPECT_EQ(shown == none, c.noneNeeded) << shown;
    }
}

TEST_F(ToolsTest, BackSweetening)
{
    QData tool = Tool(RT_TOOL_BACKSWEETEN);
    // Honey at 82.5 Brix: 1 + 82.5 / (258.6 - 82.5 / 258.2 x 227.1) = 1.443459. For 18.92706 l
    // from 1.015 to 1.025: 0.01 x 18.92706 / 0.418459 = 0.452304 l = 15.294 fl oz, weighing
    // 0.452304 x 1.443459 = 0.652880 kg = 23.030 oz.
    EXPECT_NEAR(tool.GetDouble(F_BT_AGENT_VOL), 15.294, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_BT_AGENT_WT), 23.030, 0.001);
    // A target at the sweetener's own gravity: 0, not a division by zero.
    QData exact = Tool(RT_TOOL_BACKSWEETEN);
    exact.SetDouble(F_BT_SUGAR, 0);  // water: gravity 1.000
    exact.SetDouble(F_BT_TARGET, 1);
    EXPECT_EQ(exact.GetDouble(F_BT_AGENT_VOL), 0);
    EXPECT_EQ(exact.GetDouble(F_BT_AGENT_WT), 0);
}

TEST_F(ToolsTest, EachSweetenerBringsItsSugarContent)
{
    const double brix[] = {82.5, 70, 15, 75, 98, 15, 15};
    for (int agent = 0; agent < 7; ++agent)
    {
        SCOPED_TRACE(agent);
        EXPECT_DOUBLE_EQ(QVTools::BackAgentBrix(agent), brix[agent]);
    }
    EXPECT_DOUBLE_EQ(QVTools::BackAgentBrix(-1), 15);
}

TEST_F(ToolsTest, MeadNutrientsByFermaidO)
{
    QData tool = Tool(RT_TOOL_MEAD);
    // 1.090 is 21.568 Plato; 640 fl oz = 18.92706 l = 5 gal. Yeast: 0.25 x 18.92706 = 4.732 g.
    // Rehydration: 5 g x 10 ml x 0.125 g = 6.25 g in 50 ml. Fermaid O: 21.568 x 10 x 0.75 x 5 / 50
    // = 16.176 g, 4.044 g each; 40 x 16.176 / 18.92706 = 34.19 ppm, 136.75 as inorganic.
    EXPECT_NEAR(tool.GetDouble(F_MT_YEAST_NEEDED), 4.732, 0.001);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_MT_GOFERM), 6.25);
    EXPECT_NEAR(tool.GetDouble(F_MT_HYDRATE_WATER), 50 / 29.5735296, 1e-6);
    EXPECT_NEAR(tool.GetDouble(F_MT_TOTAL_O), 16.176, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_MT_EACH_O), 4.044, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_MT_YAN), 34.19, 0.01);
    EXPECT_NEAR(tool.GetDouble(F_MT_YAN_EQUIV), 136.75, 0.02);
    EXPECT_EQ(tool.GetDouble(F_MT_TOTAL_K), 0);
    EXPECT_EQ(tool.GetDouble(F_MT_EACH_K), 0);
    EXPECT_EQ(tool.GetString(F_MT_NUTRIENT_TEXT),
              wxT("Add 4.0 g of nutrient at each of the four additions."));
    EXPECT_TRUE(tool.GetString(F_MT_HYDRATE_TEXT).Contains(wxT(" 50 ml ")))
        << tool.GetString(F_MT_HYDRATE_TEXT);
}

TEST_F(ToolsTest, MeadNutrientsByFermaidK)
{
    QData tool = Tool(RT_TOOL_MEAD);
    tool.SetInt(F_MT_METHOD, 1);
    // 21.568 x 10 x 0.75 x 5 / 100 = 8.088 g, 2.022 g each; 100 x 8.088 / 18.92706 = 42.73 ppm.
    EXPECT_NEAR(tool.GetDouble(F_MT_TOTAL_K), 8.088, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_MT_EACH_K), 2.022, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_MT_YAN), 42.73, 0.01);
    EXPECT_NEAR(tool.GetDouble(F_MT_YAN_EQUIV), 42.73, 0.01);
    EXPECT_EQ(tool.GetDouble(F_MT_TOTAL_O), 0);
    EXPECT_EQ(tool.GetDouble(F_MT_EACH_O), 0);
    // The nitrogen need and the share of the dose scale the total: 1.25 x 50 % of 8.088 / 0.75.
    tool.SetInt(F_MT_YEAST_FACTOR, 2);
    tool.SetDouble(F_MT_DOSE, 50);
    EXPECT_NEAR(tool.GetDouble(F_MT_TOTAL_K), 8.088 / 0.75 * 1.25 * 0.5, 0.001);
}

TEST_F(ToolsTest, AMeadOfNoVolumeGivesTheBareNitrogenFactors)
{
    QData tool = Tool(RT_TOOL_MEAD);
    tool.SetDouble(F_MT_VOLUME, 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_MT_YAN), 40);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_MT_YAN_EQUIV), 160);
    tool.SetInt(F_MT_METHOD, 1);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_MT_YAN), 100);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_MT_YAN_EQUIV), 100);
}
}  // namespace
