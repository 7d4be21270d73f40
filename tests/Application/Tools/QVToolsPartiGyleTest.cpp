// Tests of the parti-gyle and hop ageing tools against hand calculations shown beside each value.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"

namespace
{
TEST_F(ToolsTest, PartiGyleSplitsVolumeAndPoints)
{
    QData tool = Tool(RT_TOOL_PARTI_GYLE);
    // 50 %: k = 0.5 x 0.5^1.5 = 0.176777 of the 60 points go to the second wort:
    // 1 + 0.823223 x 0.06 = 1.049393 and 1 + 0.176777 x 0.06 = 1.010607, 320 fl oz each.
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_PG_SHARE2), 50);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_PG_VOLUME1), 320);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_PG_VOLUME2), 320);
    EXPECT_NEAR(tool.GetDouble(F_PG_GRAVITY1), 1.049393, 1e-6);
    EXPECT_NEAR(tool.GetDouble(F_PG_GRAVITY2), 1.010607, 1e-6);
    // A third of the volume first: k = 0.5 x 0.5^0.9999 = 0.25, so 1.045 and 1.015.
    tool.SetDouble(F_PG_SHARE, 33.33);
    EXPECT_NEAR(tool.GetDouble(F_PG_GRAVITY1), 1.045, 0.0001);
    EXPECT_NEAR(tool.GetDouble(F_PG_GRAVITY2), 1.015, 0.0001);
    EXPECT_NEAR(tool.GetDouble(F_PG_GRAVITY1) + tool.GetDouble(F_PG_GRAVITY2) - 2, 0.06, 1e-12);
    EXPECT_NEAR(tool.GetDouble(F_PG_SHARE2), 66.67, 1e-9);
}

TEST_F(ToolsTest, HopAgeing)
{
    // 6 % alpha, index 25, 180 days: rate -ln(0.75) / 180 = 0.00159824 a day; at 28 F x
    // 0.5^(40 / 27) = 0.358121; open: 6 x exp(-0.103025) = 5.4126; sealed without air (x 0.5):
    // 6 x exp(-0.0515125) = 5.6988; at 68 F open: exactly 6 x 0.75 = 4.5.
    const struct
    {
        double temperature;
        int storage;
        double alpha;
    } cases[] = {{28, 0, 5.4126}, {28, 2, 5.6988}, {68, 0, 4.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.temperature << " F storage " << c.storage);
        QData tool = Tool(RT_TOOL_HOP_AGE);
        tool.SetDouble(F_HA_TEMP, c.temperature);
        tool.SetInt(F_HA_STORAGE, c.storage);
        EXPECT_NEAR(tool.GetDouble(F_HA_ALPHA_NOW), c.alpha, 0.0001);
    }
    QData tool = Tool(RT_TOOL_HOP_AGE);
    EXPECT_EQ(tool.GetString(F_HA_NAME), wxT("Hops"));
}
}  // namespace
