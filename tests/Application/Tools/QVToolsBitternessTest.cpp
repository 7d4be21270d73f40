// Tests of the hop bitterness tool's totals: each hop's IBU and weight share written back, hops
// that add no bitterness or no alpha acid units, and the three IBU formulas, against Tinseth's
// published formula worked by hand and the recipe's own per-hop formula.
#include "ToolsTestWorld.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tables/QVHops.h"
#include "Tools/QVTools.h"

#include <vector>

namespace
{
class HopBitternessTest : public ToolsTest
{
protected:
    HopBitternessTest()
    {
        QVHops::InitHopsSchema(db);
        tool = Tool(RT_TOOL_BITTERNESS);
        hops.Attach(&db, tool.GetObject(F_HB_HOPS));
    }
    // A pellet hop of `oz` (freed with the tool's record, which owns its table) at `alpha` % used
    // for `minutes` in `use`, appended to the tool.
    QData AddHop(double oz, double alpha, double minutes, int use = HOP_USE_BOIL)
    {
        QData hop(&db, db.New(RT_HOPS));
        hop.SetDouble(F_H_AMOUNT, oz);
        hop.SetDouble(F_H_ALPHA, alpha);
        hop.SetDouble(F_H_TIME, minutes);
        hop.SetInt(F_H_USE, use);
        hop.SetInt(F_H_FORM, HOP_FORM_PELLET);
        hops.TAdd(hop.GetId());
        return hop;
    }

    QData tool, hops;
};

TEST_F(HopBitternessTest, AnEmptyListGivesNothing)
{
    ASSERT_TRUE(hops.IsTable());
    EXPECT_EQ(tool.GetDouble(F_HB_IBU), 0);
    EXPECT_EQ(tool.GetDouble(F_HB_AAU), 0);
}

TEST_F(HopBitternessTest, TinsethByHand)
{
    // Without the hop form changes, at 100 % utilisation: Tinseth's utilisation at 1.048 over
    // 60 minutes is 1.65 x 0.000125^0.048 x (1 - e^-2.4) / 4.15 = 0.234848; 1 oz of 5 % in
    // 5 gallons (640 fl oz) gives 0.234848 x 74.6269 x 5 x 1 / 5 = 17.526 IBU, and 5 AAU.
    Opts().SetInt(O_HOP_FORMS_ON, 0);
    QData hop = AddHop(1, 5, 60);
    EXPECT_NEAR(tool.GetDouble(F_HB_IBU), 17.526, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_HB_AAU), 5, 1e-9);
    EXPECT_NEAR(hop.GetDouble(F_H_IBU), 17.526, 0.001);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_PERCENT), 100);
    EXPECT_EQ(hop.GetInt(F_H_IN_RECIPE), 1);
    // Half the utilisation, half the bitterness; alpha acid units stay.
    tool.SetDouble(F_HB_UTILISATION, 50);
    EXPECT_NEAR(tool.GetDouble(F_HB_IBU), 17.526 / 2, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_HB_AAU), 5, 1e-9);
}

TEST_F(HopBitternessTest, SharesFollowTheWeights)
{
    QData first = AddHop(1, 5, 60);
    QData second = AddHop(1, 5, 60);
    const double both = tool.GetDouble(F_HB_IBU);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_H_PERCENT), 50);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_H_PERCENT), 50);
    EXPECT_NEAR(both, 2 * first.GetDouble(F_H_IBU), 1e-9);
    // One deleted: the other has all the weight at the next evaluation, and half the bitterness.
    hops.TUnlinkId(second.GetId());
    second.Free();
    EXPECT_NEAR(tool.GetDouble(F_HB_IBU), both / 2, 1e-9);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_H_PERCENT), 100);
}

TEST_F(HopBitternessTest, ADryHopWeighsButAddsNoBitterness)
{
    QData boil = AddHop(1, 5, 60);
    const double alone = tool.GetDouble(F_HB_IBU);
    QData dry = AddHop(3, 5, 0, HOP_USE_DRY_HOP);
    EXPECT_NEAR(tool.GetDouble(F_HB_IBU), alone, 1e-9);
    EXPECT_EQ(dry.GetDouble(F_H_IBU), 0);
    EXPECT_DOUBLE_EQ(boil.GetDouble(F_H_PERCENT), 25);
    EXPECT_DOUBLE_EQ(dry.GetDouble(F_H_PERCENT), 75);
    EXPECT_NEAR(tool.GetDouble(F_HB_AAU), 5, 1e-9);  // the boil hop's only
}

TEST_F(HopBitternessTest, AlphaAcidUnitsStartAtFifteenMinutes)
{
    const struct
    {
        double minutes, aau;
    } cases[] = {{10, 0}, {14.9, 0}, {15, 2 * 6}, {60, 2 * 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.minutes << " minutes");
        QData hop = AddHop(2, 6, c.minutes);
        EXPECT_GT(tool.GetDouble(F_HB_IBU), 0);
        EXPECT_NEAR(tool.GetDouble(F_HB_AAU), c.aau, 1e-9);
        hops.TUnlinkId(hop.GetId());
        hop.Free();
    }
}

TEST_F(HopBitternessTest, EachFormulaGivesTheRecipesBitterness)
{
    // The recipe's per-hop formula at the tool's gravity, volume and utilisation.
    tool.SetDouble(F_HB_GRAVITY, 1.065);
    tool.SetDouble(F_HB_VOLUME, 700);
    std::vector<QData> added = {AddHop(1, 12, 60), AddHop(0.5, 4.5, 20), AddHop(1, 7, 5)};
    std::vector<double> totals;
    for (int formula : {0, 1, 2})
    {
        SCOPED_TRACE(testing::Message() << "formula " << formula);
        tool.SetInt(F_HB_FORMULA, formula);
        const double total = tool.GetDouble(F_HB_IBU);
        double sum = 0;
        for (QData& hop : added)
        {
            const double expected = QVHops::CalcIBU(hop, 1.065, 700, 100, false, formula);
            EXPECT_NEAR(hop.GetDouble(F_H_IBU), expected, 1e-9);
            sum += expected;
        }
        EXPECT_NEAR(total, sum, 1e-9);
        totals.push_back(total);
    }
    EXPECT_NE(totals[0], totals[1]);
    EXPECT_NE(totals[1], totals[2]);
    EXPECT_NE(totals[0], totals[2]);
}

TEST_F(HopBitternessTest, HopsOfNoWeightGiveNothing)
{
    QData hop = AddHop(0, 5, 60);
    hop.SetDouble(F_H_IBU, 3);
    EXPECT_EQ(tool.GetDouble(F_HB_IBU), 0);
    EXPECT_EQ(tool.GetDouble(F_HB_AAU), 0);
    EXPECT_EQ(hop.GetInt(F_H_IN_RECIPE), 1);  // marked in the first pass all the same
}
}  // namespace
