// Tests of the yeast starter tool against hand calculations shown beside each value: the cells a
// wort needs, the cells a yeast brings after its age, the pitch ranges of each beer type and of
// dry yeast, the one- and two-stage starters, the starters the brewer plans, and the monthly
// loss a new form brings. The clock is pinned, so yeast ages are exact.
#include "ToolsTestWorld.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"
#include "VSeams.h"
#include "VUnits.h"

#include <cmath>

namespace
{
const time_t NOW = 1781524800;  // 2026-06-15 12:00 UTC
const long DAY = 86400;

class YeastStarterTest : public ToolsTest
{
protected:
    YeastStarterTest() : previousClock(VSetClock([] { return NOW; })) {}
    ~YeastStarterTest() override { VSetClock(previousClock); }

    // The tool with its defaults and the yeast's age not counted (viability 100 %).
    QData Fresh()
    {
        QData tool = Tool(RT_TOOL_YEAST_STARTER);
        tool.SetInt(F_YS_USE_DATE, 0);
        return tool;
    }

    static double Litres(QData& tool, int field)
    {
        return QConvertVolume(tool.GetDouble(field), QU_FL_OZ, QU_L);
    }

    VClock previousClock;
};

TEST_F(YeastStarterTest, TheDefaultWortNeedsAOneOrTwoStageStarter)
{
    QData tool = Fresh();
    // 640 fl oz = 18.927 L; 1.045 = 11.196 P; 0.75 x 18.927 x 11.196 = 158.9 billion cells.
    EXPECT_NEAR(tool.GetDouble(F_YS_NEEDED), 158.93, 0.02);
    // 100 ml at 1 billion a ml, all of it viable.
    EXPECT_NEAR(tool.GetDouble(F_YS_AVAILABLE), 100, 1e-9);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_VIABILITY), 100);
    EXPECT_NEAR(tool.GetDouble(F_YS_VIABLE), 100, 1e-9);
    // Growth 1.589: inoculation exp(-2.1791038 ln 1.589 + 5.512221) = 90.26 M/ml, so 100 / 90.26
    // = 1.108 L = 37.5 fl oz.
    EXPECT_NEAR(Litres(tool, F_YS_REC_SIZE), 1.108, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_YS_REC_SIZE), 37.47, 0.02);
    // Two stages of growth sqrt(1.589) = 1.261 each, inoculated at 149.5 M/ml: 100 / 149.5 =
    // 0.669 L, then 126.1 / 149.5 = 0.843 L.
    EXPECT_NEAR(Litres(tool, F_YS_REC_STAGE1), 0.669, 0.001);
    EXPECT_NEAR(Litres(tool, F_YS_REC_STAGE2), 0.843, 0.001);
    double stage2 = 0;
    EXPECT_DOUBLE_EQ(QVTools::YeastRec2Stage(tool, stage2), tool.GetDouble(F_YS_REC_STAGE1));
    EXPECT_DOUBLE_EQ(stage2, tool.GetDouble(F_YS_REC_STAGE2));
    // 158.9 billion cells in 18.927 L: 8.4 million a ml.
    EXPECT_NEAR(tool.GetDouble(F_YS_CELLS_ML), 8.397, 0.001);
}

TEST_F(YeastStarterTest, EnoughViableCellsNeedNoStarter)
{
    QData tool = Fresh();
    tool.SetDouble(F_YS_DENSITY, 2);  // 200 billion cells, more than the 158.9 needed
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_REC_SIZE), 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_REC_STAGE1), 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_REC_STAGE2), 0);
    // No cells at all: the two-stage count takes 0.1 billion; the one stage shows 0.
    tool.SetDouble(F_YS_DENSITY, 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_REC_SIZE), 0);
    EXPECT_GT(tool.GetDouble(F_YS_REC_STAGE1), 0);
}

TEST_F(YeastStarterTest, AgeCostsViabilityMonthByMonth)
{
    // The liquid form starts at option 7677's 96 %.
    const struct
    {
        long days;
        double loss;
        double viability;
        double age;
    } cases[] = {
        {60, 10, 96 * 0.81, 2},  // two months at 10 %: 0.9^2 = 81 % of 96
        {60, 100, 5, 2},         // all lost: the floor of 5 %
        {0, 10, 96, 0},          // made today
        {-30, 10, 96, 0},        // a date still to come
        {45, 10, 96 * pow(0.9, 1.5), 1.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.days);
        QData tool = Tool(RT_TOOL_YEAST_STARTER);
        tool.SetDateTime(F_YS_DATE, long(NOW - c.days * DAY));
        tool.SetDouble(F_YS_LOSS, c.loss);
        EXPECT_NEAR(tool.GetDouble(F_YS_VIABILITY), c.viability, 1e-9);
        EXPECT_NEAR(tool.GetDouble(F_YS_AGE), c.age, 1e-9);
        EXPECT_NEAR(tool.GetDouble(F_YS_VIABLE), c.viability, 1e-9);  // of 100 billion
        tool.SetInt(F_YS_USE_DATE, 0);
        EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_VIABILITY), 100);
    }
}

TEST_F(YeastStarterTest, TheBeerTypeSetsThePitchRange)
{
    // Options 7684 ale 0.75 +-0.3, 7682 lager 1.5 +-0.25, 7683 hybrid 1 +-0.4, 10478 wine 0.5
    // +-0.25; any other type reads as ale.
    const struct
    {
        int type;
        double min, max;
        const wchar_t* text;
    } cases[] = {{0, 0.45, 1.05, L"0.45-1.05"},
                 {1, 1.25, 1.75, L"1.25-1.75"},
                 {2, 0.6, 1.4, L"0.60-1.40"},
                 {3, 0.25, 0.75, L"0.25-0.75"},
                 {7, 0.45, 1.05, L"0.45-1.05"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        QData tool = Fresh();
        tool.SetInt(F_YS_TYPE, c.type);
        EXPECT_NEAR(tool.GetDouble(F_YS_RATE_MIN), c.min, 1e-12);
        EXPECT_NEAR(tool.GetDouble(F_YS_RATE_MAX), c.max, 1e-12);
        EXPECT_EQ(tool.GetString(F_YS_RANGE), wxString(c.text));
    }
}

TEST_F(YeastStarterTest, DryYeastIsCountedByWeightAndRate)
{
    QData tool = Fresh();
    tool.SetInt(F_YS_FORM, 1);
    // 7.5 billion cells and 0.75 g a litre at the maker's rate: 18.927 L.
    EXPECT_NEAR(tool.GetDouble(F_YS_NEEDED), 18.927 * 7.5, 0.001);
    EXPECT_NEAR(tool.GetDouble(F_YS_DRY_GRAMS), 18.927 * 0.75, 0.0001);
    // 11 g at 10 billion a gram.
    EXPECT_NEAR(tool.GetDouble(F_YS_AVAILABLE), 110, 1e-9);
    EXPECT_EQ(tool.GetString(F_YS_DRY_RANGE), wxT("18.0-150.0"));  // floor(75 / 4), 75 x 2
    // Twice the maker's rate needs twice the cells.
    tool.SetDouble(F_YS_DRY_RATE, 150);
    EXPECT_NEAR(tool.GetDouble(F_YS_NEEDED), 18.927 * 15, 0.002);
    const struct
    {
        double maker, min;
    } floors[] = {{20, 5}, {24, 6}, {22, 5}, {0, 5}};  // floor(m / 4), never 5 or less
    for (const auto& c : floors)
    {
        tool.SetDouble(F_YS_DRY_MAKER, c.maker);
        EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_DRY_MIN), c.min) << c.maker;
    }
    // A rate of 0 counts as 0.01 g/hl: the cells needed stay finite.
    tool.SetDouble(F_YS_DRY_MAKER, 0);
    const double litres = QConvertVolume(640, QU_FL_OZ, QU_L);
    EXPECT_NEAR(tool.GetDouble(F_YS_NEEDED), litres * 7.5 * 150 / 0.01, 1e-6);
}

TEST_F(YeastStarterTest, PlannedStartersGrowTheCells)
{
    QData tool = Fresh();
    // No starter: the viable cells.
    EXPECT_NEAR(tool.GetDouble(F_YS_CELLS1), 100, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_YS_CELLS2), 100, 1e-9);
    EXPECT_DOUBLE_EQ(QVTools::YeastInocRate(tool), 0);
    // 1 L: 100 M/ml gives exp((ln 100 - 5.512221) / -2.1791038) = 1.5163, so 151.6 billion.
    tool.SetDouble(F_YS_VOLUME1, QConvertVolume(1, QU_L, QU_FL_OZ));
    EXPECT_NEAR(QVTools::YeastInocRate(tool), 100, 1e-9);
    EXPECT_NEAR(tool.GetDouble(F_YS_CELLS1), 151.63, 0.01);
    // A second litre: 151.63 M/ml grows 1.2614 times.
    tool.SetDouble(F_YS_VOLUME2, QConvertVolume(1, QU_L, QU_FL_OZ));
    EXPECT_NEAR(QVTools::YeastSecInocRate(tool), 151.63, 0.01);
    EXPECT_NEAR(tool.GetDouble(F_YS_CELLS2) / tool.GetDouble(F_YS_CELLS1),
                YeastGrowthRate(QVTools::YeastSecInocRate(tool), false), 1e-12);
    // 33.814 fl oz at 1.036: 36 points x 33.814 / 128 / 45 x 16 = 3.3815 oz of extract; the
    // second starter's only with two stages.
    tool.SetDouble(F_YS_VOLUME1, 33.814);
    EXPECT_NEAR(tool.GetDouble(F_YS_DME1), 3.3815, 0.0001);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_DME2), 0);
    tool.SetInt(F_YS_TWO_STAGE, 1);
    EXPECT_NEAR(tool.GetDouble(F_YS_DME2), DMEStarter(tool.GetDouble(F_YS_VOLUME2), 1.036), 1e-12);
}

TEST_F(YeastStarterTest, AStirPlateGrowsMoreAndAsksForLess)
{
    QData tool = Fresh();
    const double still = tool.GetDouble(F_YS_REC_SIZE);
    tool.SetInt(F_YS_STIR, 1);
    // Option 10958 (45 %): growth 1.589 / 1.45 = 1.096 without the boost.
    EXPECT_NEAR(tool.GetDouble(F_YS_REC_SIZE),
                QConvertVolume(100 / InnocRate(158.93 / 100 / 1.45), QU_L, QU_FL_OZ), 0.02);
    EXPECT_LT(tool.GetDouble(F_YS_REC_SIZE), still);
    // Two stages: growth 1.589 / 1.45^2 = 0.756 under 1 each, so sqrt gives 0.869 and the
    // stages are sized for it.
    const double each = std::sqrt(158.93 / 100 / (1.45 * 1.45));
    EXPECT_NEAR(Litres(tool, F_YS_REC_STAGE1), 100 / InnocRate(each), 0.001);
    EXPECT_NEAR(Litres(tool, F_YS_REC_STAGE2), 100 * each * 1.45 / InnocRate(each), 0.001);
}

TEST_F(YeastStarterTest, ANewFormBringsItsMonthlyLoss)
{
    // Options 7678 liquid 10, 7676 dry 1.66, 7680 culture 50.
    QData tool = Fresh();
    const struct
    {
        int form;
        double loss;
    } cases[] = {{1, 1.66}, {2, 50}, {0, 10}};
    for (const auto& c : cases)
    {
        tool.SetInt(F_YS_FORM, c.form);
        QVTools::RefreshYeastStarter(nullptr, &tool, F_YS_FORM);
        EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_LOSS), c.loss) << c.form;
    }
    // Another change leaves a typed loss alone.
    tool.SetDouble(F_YS_LOSS, 3);
    QVTools::RefreshYeastStarter(nullptr, &tool, F_YS_VOLUME);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_YS_LOSS), 3);
}
}  // namespace
