// Tests of the mash adjustment, decoction and mash pH tools: heat balances worked by hand (water
// 1 kg per litre, grain heat 0.38 and volume 0.652 l/kg from the options), the acid amounts, their
// texts and the strengths a chosen acid brings.
#include "ToolsTestWorld.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
TEST_F(ToolsTest, MashAdjustmentWaterByHand)
{
    // 320 fl oz = 9.4635 l, 144 oz = 4.0823 kg of grain (2.6617 l in the mash), 152 to 154 F is
    // 66.667 to 67.778 C with water at 100 C. The tun holds 1.5 x 9.4635 l: 80 % of it (11.356 l)
    // is less than the mash (12.125 l), so all 4.5359 kg of it warms: litres =
    // 1.1111 x (0.3 x 4.5359 + 0.38 x 4.0823 + 9.4635) / 32.222 = 0.42675 l = 14.430 fl oz.
    // Without a tun: 1.1111 x 11.0148 / 32.222 = 12.843 fl oz. Without grain the mash is the
    // water alone, 80 % of the tun holds more, and only 9.4635 / 11.356 of the tun warms: 12.357.
    const struct
    {
        double grain, tun, water;
    } cases[] = {{144, 160, 14.430}, {144, 0, 12.843}, {0, 160, 12.357}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grain " << c.grain << " tun " << c.tun);
        QData tool = Tool(RT_TOOL_MASH_ADJUST);
        tool.SetDouble(F_MA_GRAIN, c.grain);
        tool.SetDouble(F_MA_TUN, c.tun);
        EXPECT_NEAR(tool.GetDouble(F_MA_ADD), c.water, 0.005);
    }
    // The ratio after the addition: (320 + 14.430) / 144 / 2 = 1.1612 qt/lb.
    QData tool = Tool(RT_TOOL_MASH_ADJUST);
    EXPECT_NEAR(tool.GetDouble(F_MA_RATIO), 1.1612, 0.0001);
    tool.SetDouble(F_MA_GRAIN, 0);
    EXPECT_EQ(tool.GetDouble(F_MA_RATIO), 0);
}

TEST_F(ToolsTest, MashAdjustmentNeedsNoWaterWhenNothingMoves)
{
    const struct
    {
        double current, target, hot;
    } cases[] = {{154, 154, 212}, {156, 154, 212}, {150, 154, 150}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        QData tool = Tool(RT_TOOL_MASH_ADJUST);
        tool.SetDouble(F_MA_TEMP, c.current);
        tool.SetDouble(F_MA_TARGET, c.target);
        tool.SetDouble(F_MA_WATER_TEMP, c.hot);
        EXPECT_EQ(tool.GetDouble(F_MA_ADD), 0);
        EXPECT_NEAR(tool.GetDouble(F_MA_RATIO), 320.0 / 144 / 2, 1e-9);
    }
}

TEST_F(ToolsTest, DecoctionVolumeByHand)
{
    // 112 to 154 F is 44.444 to 67.778 C, boiled at 100 C. The tun holds 1.2 x 9.4635 l; 80 % of
    // it is less than the mash, so all 4.0823 kg of it counts: heat ratio (0.18 x 4.0823 +
    // 0.38 x 4.0823 + 9.4635) / (0.38 x 4.0823 + 9.4635) = 1.06671; share 23.333 x 1.06671 /
    // 55.556 = 0.44802 of the 12.125 l mash = 183.69 fl oz. Without grain the mash is 9.4635 l,
    // still above 80 % of the tun (9.085 l): heat ratio (0.73482 + 9.4635) / 9.4635, share
    // 0.45298, 144.84 fl oz (with the tun taken as 1.5 x the water it would be 143.10).
    const struct
    {
        double grain, volume;
    } cases[] = {{144, 183.69}, {0, 144.84}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grain " << c.grain);
        QData tool = Tool(RT_TOOL_DECOCTION);
        tool.SetDouble(F_DC_GRAIN, c.grain);
        EXPECT_NEAR(tool.GetDouble(F_DC_VOLUME), c.volume, 0.01);
    }
    QData tool = Tool(RT_TOOL_DECOCTION);
    EXPECT_NEAR(tool.GetDouble(F_DC_RATIO), 320.0 / 144 / 2, 1e-9);
    // A mash at or above the boil, or already warmer than the target of 154 F, gives nothing.
    for (double current : {212.0, 215.0, 160.0})
    {
        tool.SetDouble(F_DC_TEMP, current);
        EXPECT_EQ(tool.GetDouble(F_DC_VOLUME), 0) << current;
    }
}

class MashPhTest : public ToolsTest
{
protected:
    QData Ph(int acid, double mashPh, double target)
    {
        QData tool = Tool(RT_TOOL_MASH_PH);
        tool.SetInt(F_PH_ACID, acid);
        tool.SetDouble(F_PH_MASH_PH, mashPh);
        tool.SetDouble(F_PH_TARGET, target);
        return tool;
    }
    static wxString Text(QData& tool, int field)
    {
        wxString text;
        tool.GetField(field, text, 0);
        return text;
    }
};

TEST_F(MashPhTest, NoAcidWhenTheMashIsAtOrBelowTheTarget)
{
    for (int acid : {ACID_LACTIC, ACID_PHOSPHORIC, ACID_MALT})
        for (double mashPh : {5.3, 5.2})
        {
            SCOPED_TRACE(testing::Message() << "acid " << acid << " pH " << mashPh);
            QData tool = Ph(acid, mashPh, 5.3);
            EXPECT_EQ(QVTools::PHAcidAmount(tool, false), 0);
            EXPECT_EQ(QVTools::PHAcidAmount(tool, true), 0);
        }
}

TEST_F(MashPhTest, MashAcidFollowsTheSlopeAndTheAcidPerLitre)
{
    // 384 fl oz = 11.356 l on 160 oz = 4.5359 kg: 2.5037 l/kg. A drop of 0.3 pH needs
    // 0.3 / slope mEq per litre, each litre taking PHAcidPerLiter of them.
    const double litres = QConvertVolume(384, QU_FL_OZ, QU_L);
    const double thickness = litres / QConvertWeight(160, QU_OZ, QU_KG);
    EXPECT_NEAR(thickness, 2.5037, 0.0001);
    for (int model : {0, 1})
        for (int acid : {ACID_LACTIC, ACID_PHOSPHORIC, ACID_MALT})
        {
            SCOPED_TRACE(testing::Message() << "model " << model << " acid " << acid);
            QData tool = Ph(acid, 5.6, 5.3);
            tool.SetInt(F_PH_MODEL, model);
            const double needed = 0.3 / MashRASlope(model, thickness);
            const double expected = PHAcidPerLiter(needed, acid, 88, model) * litres;
            EXPECT_GT(expected, 0);
            EXPECT_NEAR(QVTools::PHAcidAmount(tool, false), expected, 1e-9);
        }
}

TEST_F(MashPhTest, NoGrainCountsAsATenthOfAKilogram)
{
    QData tool = Ph(ACID_LACTIC, 5.6, 5.3);
    tool.SetDouble(F_PH_GRAIN, 0);
    const double litres = QConvertVolume(384, QU_FL_OZ, QU_L);
    const double expected =
        PHAcidPerLiter(0.3 / MashRASlope(1, litres / 0.1), ACID_LACTIC, 88, 1) * litres;
    EXPECT_NEAR(QVTools::PHAcidAmount(tool, false), expected, 1e-9);
}

TEST_F(MashPhTest, NoMashWaterUnderTheDissociationModelGivesNothing)
{
    // The slope is 0 then, and the acid needed has no bound.
    QData tool = Ph(ACID_LACTIC, 5.6, 5.3);
    tool.SetDouble(F_PH_MASH_WATER, 0);
    EXPECT_EQ(QVTools::PHAcidAmount(tool, false), 0);
    EXPECT_EQ(Text(tool, F_PH_MASH_ACID), wxT(" 0.0 ml"));  // ml shows 1 decimal
}

TEST_F(MashPhTest, SpargeAcidByHand)
{
    // Lactic acid at 88 %: 1 / 0.88 x 0.09009 / (1 + 0.237 x 0.88) = 0.0847082 l per mole, so
    // 0.001 mol/l over 10 l takes 0.847 ml. Phosphoric at 10 %: 1 / 0.1 x 0.098 / (1 + 0.049 +
    // 0.365 x 0.01) = 0.9309837 l per mole (0.375 c^2, as in the mash acid, would give 0.9308953).
    // The moles per litre come from the sparge model (1 the dissociation model, 0 the simple one)
    // for water of 100 ppm bicarbonate at pH 7.5.
    const double litres = QConvertVolume(384, QU_FL_OZ, QU_L);
    const struct
    {
        int acid, model;
        double strength, perMole;
    } cases[] = {{ACID_LACTIC, 1, 88, 0.0847082},
                 {ACID_LACTIC, 0, 88, 0.0847082},
                 {ACID_PHOSPHORIC, 1, 10, 0.9309837},
                 {ACID_PHOSPHORIC, 0, 10, 0.9309837},
                 // A strength of 1 % or less counts as 1 %: 100 x 0.09009 / 1.00237.
                 {ACID_LACTIC, 1, 0.5, 8.9876992}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "acid " << c.acid << " model " << c.model);
        QData tool = Ph(c.acid, 5.6, 5.3);
        tool.SetInt(F_PH_MODEL, c.model);
        tool.SetDouble(F_PH_STRENGTH, c.strength);
        tool.SetDouble(F_PH_SPARGE_HCO3, 100);
        const double moles = c.model == 1 ? BNWSpargeAcidification(100, 7.5, 5.3, c.acid)
                                          : SpargeAcidConcentration(100, 7.5, 5.3);
        EXPECT_GT(moles, 0);
        EXPECT_NEAR(QVTools::PHAcidAmount(tool, true), c.perMole * moles * litres * 1000,
                    2e-6 * c.perMole * moles * litres * 1000);
    }
    // Acid malt is never added to sparge water.
    QData malt = Ph(ACID_MALT, 5.6, 5.3);
    malt.SetDouble(F_PH_SPARGE_HCO3, 100);
    EXPECT_EQ(QVTools::PHAcidAmount(malt, true), 0);
}

TEST_F(MashPhTest, AmountTextsByAcid)
{
    QData none = Ph(ACID_NONE, 5.6, 5.3);
    EXPECT_EQ(Text(none, F_PH_MASH_ACID), wxT("  - "));
    EXPECT_EQ(Text(none, F_PH_SPARGE_ACID), wxT("  - "));
    // Liquid acids in ml with the unit's 1 decimal, a blank in front.
    QData lactic = Ph(ACID_LACTIC, 5.6, 5.3);
    wxString number;
    QStringFromDouble(QVTools::PHAcidAmount(lactic, false), number, 1, 0);
    EXPECT_EQ(Text(lactic, F_PH_MASH_ACID), wxT(" ") + number + wxT(" ml"));
    // Acid malt in the weight unit of option 7517: pounds and ounces for lb, else the unit's
    // decimals and label; its sparge amount is a weight of 0.
    QData malt = Ph(ACID_MALT, 5.6, 5.3);
    const double grams = QVTools::PHAcidAmount(malt, false);
    ASSERT_GT(grams, 0);
    Opts().SetInt(O_UNIT_WEIGHT, QU_LB);
    EXPECT_EQ(Text(malt, F_PH_MASH_ACID),
              wxT(" ") + DoubleToLbsOz(QConvertWeight(grams, QU_G, QU_LB)));
    EXPECT_EQ(Text(malt, F_PH_SPARGE_ACID), wxT(" ") + DoubleToLbsOz(0));
    Opts().SetInt(O_UNIT_WEIGHT, QU_KG);
    QStringFromDouble(grams / 1000, number, QGetUnitPrecision(QU_KG), 0);
    EXPECT_EQ(Text(malt, F_PH_MASH_ACID), wxT(" ") + number + wxT(" kg"));
    EXPECT_EQ(Text(malt, F_PH_SPARGE_ACID), wxT(" 0.00 kg"));
}

TEST_F(MashPhTest, AChosenAcidBringsItsStrength)
{
    // Type 0 keeps what was there; other fields changing never preset it.
    const struct
    {
        int acid, changed;
        double strength;
    } cases[] = {{ACID_LACTIC, F_PH_ACID, 88},
                 {ACID_PHOSPHORIC, F_PH_ACID, 10},
                 {ACID_MALT, F_PH_ACID, 2},
                 {ACID_NONE, F_PH_ACID, 55},
                 {ACID_PHOSPHORIC, F_PH_TARGET, 55}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "acid " << c.acid << " changed " << c.changed);
        QData tool = Tool(RT_TOOL_MASH_PH);
        tool.SetDouble(F_PH_STRENGTH, 55);
        tool.SetInt(F_PH_ACID, c.acid);
        QVTools::RefreshMashPh(nullptr, &tool, c.changed);
        EXPECT_DOUBLE_EQ(tool.GetDouble(F_PH_STRENGTH), c.strength);
    }
}

TEST_F(MashPhTest, TheAcidModelDefaultsToItsSecondEntry)
{
    QData tool = Tool(RT_TOOL_MASH_PH);
    EXPECT_EQ(tool.GetInt(F_PH_MODEL), 1);
    EXPECT_EQ(tool.GetInt(F_PH_ACID), 0);
}
}  // namespace
