// Tests of the water profile tool's values against hand calculations shown beside each: what a
// salt adds, the totals of a salted and mixed water, its alkalinity, hardness, residual
// alkalinity, colour range and sulfate balance, and the records of the computed blocks.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVWater.h"
#include "Tools/QVTools.h"
#include "VUnits.h"

namespace
{
const int TOTALS[] = {F_WP_TOTAL_CA,  F_WP_TOTAL_MG, F_WP_TOTAL_NA,
                      F_WP_TOTAL_SO4, F_WP_TOTAL_CL, F_WP_TOTAL_HCO3};
const int BASE[] = {F_WP_BASE_CA,  F_WP_BASE_MG, F_WP_BASE_NA,
                    F_WP_BASE_SO4, F_WP_BASE_CL, F_WP_BASE_HCO3};
const int SECOND[] = {F_WP_SECOND_CA,  F_WP_SECOND_MG, F_WP_SECOND_NA,
                      F_WP_SECOND_SO4, F_WP_SECOND_CL, F_WP_SECOND_HCO3};

double Ounces(double grams)
{
    return QConvertWeight(grams, QU_G, QU_OZ);
}

TEST_F(ToolsTest, OneGramOfGypsumInAGallon)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    tool.SetDouble(F_WP_BASE_VOLUME, 128);  // one US gallon
    tool.SetDouble(F_WP_GYPSUM, Ounces(1));
    // The salt table's factors: 61.478 ppm Ca and 147.359 ppm SO4 a gram in a gallon.
    EXPECT_NEAR(tool.GetDouble(F_WP_GYPSUM_CA), 61.478, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_WP_GYPSUM_SO4), 147.359, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_WP_TOTAL_CA), 61.478, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_WP_TOTAL_SO4), 147.359, 1e-9);
    EXPECT_EQ(Shown(tool, F_WP_TOTAL_CA), wxT("61.5"));
    EXPECT_EQ(Shown(tool, F_WP_TOTAL_SO4), wxT("147.4"));
    for (int ion : {F_WP_TOTAL_MG, F_WP_TOTAL_NA, F_WP_TOTAL_CL, F_WP_TOTAL_HCO3})
        EXPECT_DOUBLE_EQ(tool.GetDouble(ion), 0) << ion;
    // In five gallons the gram adds a fifth.
    tool.SetDouble(F_WP_BASE_VOLUME, 640);
    EXPECT_NEAR(tool.GetDouble(F_WP_GYPSUM_CA), 61.478 / 5, 1e-9);
}

TEST_F(ToolsTest, EverySaltAddsItsTwoIons)
{
    // One gram of each salt alone in a gallon, with its two entries of the salt table.
    const struct
    {
        int salt, field1, field2;
        double ppm1, ppm2;
        int total1, total2;
    } cases[] = {
        {F_WP_TABLE_SALT, F_WP_SALT_NA, F_WP_SALT_CL, 103.891, 160.212, 2, 4},
        {F_WP_EPSOM, F_WP_EPSOM_MG, F_WP_EPSOM_SO4, 26.043, 102.933, 1, 3},
        {F_WP_CACL, F_WP_CACL_CA, F_WP_CACL_CL, 95.371, 168.731, 0, 4},
        {F_WP_SODA, F_WP_SODA_NA, F_WP_SODA_HCO3, 72.275, 191.827, 2, 5},
        {F_WP_CHALK, F_WP_CHALK_CA, F_WP_CHALK_HCO3, 105.754, 322.016, 0, 5},
        {F_WP_MGCL, F_WP_MGCL_MG, F_WP_MGCL_CL, 31.573, 92.111, 1, 4},
        {F_WP_LIME, F_WP_LIME_CA, F_WP_LIME_HCO3, 142.856, 434.991, 0, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.salt);
        QData tool = Tool(RT_TOOL_WATER_PROFILE);
        tool.SetDouble(F_WP_BASE_VOLUME, 128);
        tool.SetDouble(c.salt, Ounces(1));
        EXPECT_NEAR(tool.GetDouble(c.field1), c.ppm1, 1e-9);
        EXPECT_NEAR(tool.GetDouble(c.field2), c.ppm2, 1e-9);
        for (int ion = 0; ion < 6; ++ion)
        {
            const double want = ion == c.total1 ? c.ppm1 : ion == c.total2 ? c.ppm2 : 0;
            EXPECT_NEAR(tool.GetDouble(TOTALS[ion]), want, 1e-9) << ion;
        }
    }
}

TEST_F(ToolsTest, TheSaltedBaseIsMixedWithTheSecondWater)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    const double base[] = {40, 8, 12, 30, 20, 90};
    const double second[] = {10, 2, 4, 6, 8, 20};
    for (int i = 0; i < 6; ++i)
    {
        tool.SetDouble(BASE[i], base[i]);
        tool.SetDouble(SECOND[i], second[i]);
    }
    tool.SetDouble(F_WP_BASE_VOLUME, 256);  // two gallons of each
    tool.SetDouble(F_WP_SECOND_VOLUME, 256);
    tool.SetDouble(F_WP_GYPSUM, Ounces(2));  // 1 g a gallon of the base water
    // Each total is the mean of the salted base and the second water.
    const double salted[] = {40 + 61.478, 8, 12, 30 + 147.359, 20, 90};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(tool.GetDouble(TOTALS[i]), (salted[i] + second[i]) / 2, 1e-9) << i;
    // A third of the water from the second source.
    tool.SetDouble(F_WP_SECOND_VOLUME, 128);
    EXPECT_NEAR(tool.GetDouble(F_WP_TOTAL_CA), (2 * (40 + 61.478) + 10) / 3, 1e-9);
    // The target is subtracted from each total.
    tool.SetDouble(F_WP_TARGET_CA, 50);
    EXPECT_NEAR(tool.GetDouble(F_WP_DIFF_CA), tool.GetDouble(F_WP_TOTAL_CA) - 50, 1e-12);
    // No volume at all: totals of 0; no base volume: the salts count as in a hundredth gallon.
    tool.SetDouble(F_WP_BASE_VOLUME, 0);
    tool.SetDouble(F_WP_SECOND_VOLUME, 0);
    for (int total : TOTALS)
        EXPECT_DOUBLE_EQ(tool.GetDouble(total), 0);
    EXPECT_NEAR(tool.GetDouble(F_WP_GYPSUM_CA), 2 * 61.478 / 0.01, 1e-6);
}

TEST_F(ToolsTest, TheWaterValuesOfABaseWater)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    tool.SetDouble(F_WP_BASE_CA, 50);
    tool.SetDouble(F_WP_BASE_MG, 10);
    tool.SetDouble(F_WP_BASE_HCO3, 100);
    // 100 x 50 / 61 = 81.97; 50 / 1.4 + 10 / 1.7 = 41.60; RA 40.37.
    EXPECT_NEAR(tool.GetDouble(F_WP_ALKALINITY), 81.967, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_WP_HARDNESS), 41.597, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_WP_RA), 40.370, 0.001);
    EXPECT_EQ(Shown(tool, F_WP_ALKALINITY), wxT("82"));
    EXPECT_EQ(Shown(tool, F_WP_HARDNESS), wxT("42"));
    EXPECT_EQ(Shown(tool, F_WP_RA), wxT("40"));
    // 5.2 + 0.082 x 40.37 = 8.51 and (122.4 + 40.37) / 12.2 = 13.34 SRM.
    EXPECT_EQ(tool.GetString(F_WP_COLOR_RANGE), wxT("9-13 SRM"));
    EXPECT_EQ(tool.GetString(F_WP_COLOR_RANGE), QVWater::ColorRangeText(40.370));
}

TEST_F(ToolsTest, TheSulfateBalanceFallsInItsBand)
{
    // Chloride 1 ppm, so the ratio is the sulfate; each band's upper end is in the next band.
    const struct
    {
        double ratio;
        int text;
    } cases[] = {{0.39, S_WATER_BAL_TOO_MALTY},    {0.4, S_WATER_BAL_VERY_MALTY},
                 {1.5, S_WATER_BAL_LITTLE_BITTER}, {2.01, S_WATER_BAL_BITTER},
                 {6.01, S_WATER_BAL_VERY_BITTER},  {8.01, S_WATER_BAL_TOO_BITTER},
                 {18, S_WATER_BAL_TOO_BITTER},     {18.01, S_WATER_BAL_OUT}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        QData tool = Tool(RT_TOOL_WATER_PROFILE);
        tool.SetDouble(F_WP_BASE_VOLUME, 1);  // no salts: the totals are the base, exactly
        tool.SetDouble(F_WP_BASE_CL, 1);
        tool.SetDouble(F_WP_BASE_SO4, c.ratio);
        EXPECT_NEAR(tool.GetDouble(F_WP_RATIO), c.ratio, 1e-12);
        EXPECT_EQ(tool.GetString(F_WP_BALANCE), QGetRes()->GetString(c.text));
    }
}

// A water without chloride has no ratio: the tool shows "no chloride" and no balance (it showed
// 50 / 0.01 = 5000.0 and "Out of range"); a salt that brings chloride gives the ratio back.
TEST_F(ToolsTest, NoChlorideGivesNoRatio)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    tool.SetDouble(F_WP_BASE_VOLUME, 1);
    tool.SetDouble(F_WP_BASE_SO4, 50);
    wxString ratio;
    tool.GetField(F_WP_RATIO, ratio, 0);
    EXPECT_EQ(ratio, wxT("no chloride"));
    EXPECT_EQ(tool.GetString(F_WP_BALANCE), wxT(""));
    tool.SetDouble(F_WP_BASE_CL, 25);  // 50 / 25 = 2.0, the top of "slightly bitter"
    tool.GetField(F_WP_RATIO, ratio, 0);
    EXPECT_EQ(ratio, wxT("2.0"));
    EXPECT_EQ(tool.GetString(F_WP_BALANCE), QGetRes()->GetString(S_WATER_BAL_LITTLE_BITTER));
}

TEST_F(ToolsTest, BlockFunctionsAnswerOnlyForTheirOwnFields)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    tool.SetDouble(F_WP_BASE_CA, 50);
    tool.SetDouble(F_WP_GYPSUM, Ounces(1));
    EXPECT_GT(QVTools::WPGetTotals(tool, F_WP_TOTAL_CA), 0);
    EXPECT_GT(QVTools::WPGetMatrix(tool, F_WP_GYPSUM_CA), 0);
    EXPECT_NE(QVTools::WPGetDiffs(tool, F_WP_DIFF_CA), 0);
    for (int outside : {F_WP_BASE_CA, F_WP_DIFF_CA, F_WP_GYPSUM_CA, 0})
        EXPECT_DOUBLE_EQ(QVTools::WPGetTotals(tool, outside), 0) << outside;
    for (int outside : {F_WP_TOTAL_CA, F_WP_GYPSUM, 0})
        EXPECT_DOUBLE_EQ(QVTools::WPGetMatrix(tool, outside), 0) << outside;
    for (int outside : {F_WP_TOTAL_CA, F_WP_TARGET_CA, 0})
        EXPECT_DOUBLE_EQ(QVTools::WPGetDiffs(tool, outside), 0) << outside;
}

TEST_F(ToolsTest, WaterAndStarterFieldsTakeTheirGivenOrResourceNames)
{
    const struct
    {
        int tool, field;
        const wchar_t* name;
    } cases[] = {{RT_TOOL_WATER_PROFILE, F_WP_BALANCE, L"Balance"},  // list-column names
                 {RT_TOOL_WATER_PROFILE, F_WP_RA, L"RA"},
                 {RT_TOOL_WATER_PROFILE, F_WP_GYPSUM, L"F_WP_GYPSUM"},
                 {RT_TOOL_WATER_PROFILE, F_WP_TOTAL_CA, L"F_WP_TOTAL_CA"},
                 {RT_TOOL_YEAST_STARTER, F_YS_TYPE, L"Type"},
                 {RT_TOOL_YEAST_STARTER, F_YS_FORM, L"YeastForm"},
                 {RT_TOOL_YEAST_STARTER, F_YS_NEEDED, L"cells_needed"},
                 {RT_TOOL_YEAST_STARTER, F_YS_RATE_SLIDER, L"pitch_slider"},
                 {RT_TOOL_YEAST_STARTER, F_YS_REC_STAGE2, L"rec_start2"},
                 {RT_TOOL_YEAST_STARTER, F_YS_VOLUME, L"F_YS_VOLUME"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        QField* field = db.GetSchema(c.tool)->FindField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetName(), wxString(c.name));
    }
    EXPECT_EQ(QVTools::GetChoiceList(QVToolList::StarterTypes).GetCount(), 4u);
    EXPECT_EQ(QVTools::GetChoiceList(QVToolList::StarterForms).GetCount(), 3u);
    // The sliders move between their computed ends.
    QField* slider = db.GetSchema(RT_TOOL_YEAST_STARTER)->FindField(F_YS_DRY_SLIDER);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->m_button1, F_YS_DRY_MIN);
    EXPECT_EQ(slider->m_button2, F_YS_DRY_MAX);
    EXPECT_TRUE(slider->IsAlias());
}

TEST_F(ToolsTest, NoChalkOrNoLimeZeroesItsSalt)
{
    QData tool = Tool(RT_TOOL_WATER_PROFILE);
    tool.SetDouble(F_WP_CHALK, 0.1);
    tool.SetDouble(F_WP_LIME, 0.1);
    tool.SetInt(F_WP_NO_CHALK, 1);
    QVTools::WPRefreshFunc(nullptr, &tool, F_WP_NO_CHALK);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_WP_CHALK), 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_WP_LIME), 0.1);  // only the flag that changed
    tool.SetInt(F_WP_NO_LIME, 1);
    QVTools::WPRefreshFunc(nullptr, &tool, F_WP_NO_LIME);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_WP_LIME), 0);
}
}  // namespace
