// Tests of the unit converters: what each shows for its default, typing into an alias, and the
// carbonation converter following its display option. Expected texts are the conversions worked by
// hand (factors in the comments) at each unit's decimals.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "VUnits.h"

namespace
{
struct ShownCase
{
    int tool;
    int field;
    const wchar_t* text;
};

TEST_F(ToolsTest, ConvertersShowTheirDefaultInEveryUnit)
{
    const ShownCase cases[] = {
        // 70 F: (70 - 32) x 5 / 9 = 21.11 C; + 273.15 = 294.26 K.
        {RT_TOOL_TEMPERATURE, F_TT_F, L"70.0"},
        {RT_TOOL_TEMPERATURE, F_TT_C, L"21.1"},
        {RT_TOOL_TEMPERATURE, F_TT_K, L"294.26"},
        // 1.040 by the cubic Plato fit: 9.99.
        {RT_TOOL_GRAVITY, F_TSG_SG, L"1.040"},
        {RT_TOOL_GRAVITY, F_TSG_PLATO, L"9.99"},
        // 12 psi x 6.8947625 = 82.74 kPa; / 100 = 0.83 bar; / 101.325 = 0.82 atm.
        {RT_TOOL_PRESSURE, F_TP_KPA, L"82.7"},
        {RT_TOOL_PRESSURE, F_TP_BAR, L"0.83"},
        {RT_TOOL_PRESSURE, F_TP_ATM, L"0.82"},
        // 10 oz: / 16 = 0.625 lb; x 28.349523 = 283.5 g; 0.625 x 0.4535924 = 0.28 kg. The pound
        // is exactly 0.625, which the C library's "%.2f" rounds to the even "0.62".
        {RT_TOOL_WEIGHT, F_TW_LB, L"0.62"},
        {RT_TOOL_WEIGHT, F_TW_G, L"283.5"},
        {RT_TOOL_WEIGHT, F_TW_KG, L"0.28"},
        // 32 fl oz = 1/4 gal: x 29.5735 = 946.4 ml, 0.95 L, 1 qt, 4 cups, 192 tsp, 64 tbsp.
        {RT_TOOL_VOLUME, F_TV_ML, L"946.4"},
        {RT_TOOL_VOLUME, F_TV_L, L"0.95"},
        {RT_TOOL_VOLUME, F_TV_QT, L"1.00"},
        {RT_TOOL_VOLUME, F_TV_GAL, L"0.25"},
        {RT_TOOL_VOLUME, F_TV_CUP, L"4.00"},
        {RT_TOOL_VOLUME, F_TV_TSP, L"192.00"},
        {RT_TOOL_VOLUME, F_TV_TBSP, L"64.00"},
        // 30 L: 1.3564 x 30 - 0.76 = 39.93 SRM; x 1.97 = 78.7 EBC.
        {RT_TOOL_COLOR, F_TC_LOV, L"30.0"},
        {RT_TOOL_COLOR, F_TC_SRM, L"39.9"},
        {RT_TOOL_COLOR, F_TC_EBC, L"78.7"},
        // 2 volumes x 1.965 = 3.93 g/l.
        {RT_TOOL_CARB_UNITS, F_TCU_VOLS, L"2.0"},
        {RT_TOOL_CARB_UNITS, F_TCU_GL, L"3.93"},
        // 4 g/l x 0.259474382 = 1.04 lb/bbl; x 0.133922261 = 0.54 oz/gal.
        {RT_TOOL_HOP_RATE, F_THR_LB_BBL, L"1.04"},
        {RT_TOOL_HOP_RATE, F_THR_OZ_GAL, L"0.54"},
    };
    for (const ShownCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "field " << c.field);
        QData tool = Tool(c.tool);
        EXPECT_EQ(Shown(tool, c.field), wxString(c.text));
    }
}

TEST_F(ToolsTest, TypingIntoAnAliasStoresTheBaseValue)
{
    QData tool = Tool(RT_TOOL_TEMPERATURE);
    ASSERT_TRUE(tool.SetField(F_TT_C, wxT("0"), 0));
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_TT_F), 32);
    EXPECT_EQ(Shown(tool, F_TT_K), wxT("273.15"));
    // A quantity typed with another unit is converted too: 1 gal into the millilitre field.
    QData volume = Tool(RT_TOOL_VOLUME);
    ASSERT_TRUE(volume.SetField(F_TV_ML, wxT("1 gal"), 0));
    EXPECT_NEAR(volume.GetDouble(F_TV_FL_OZ), 128, 1e-6);
    EXPECT_EQ(Shown(volume, F_TV_QT), wxT("4.00"));
}

TEST_F(ToolsTest, TheCarbonationConverterFollowsItsDisplayOption)
{
    Opts().SetInt(O_UNIT_CARBONATION, QU_CO2_GL);
    QData tool = Tool(RT_TOOL_CARB_UNITS);
    EXPECT_EQ(Shown(tool, F_TCU_VOLS), Shown(tool, F_TCU_GL));
    EXPECT_TRUE(Shown(tool, F_TCU_VOLS).StartsWith(wxT("3.9")));
}
}  // namespace
