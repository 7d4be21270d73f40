// Tests of the attenuation and refractometer tools against hand calculations from the published
// formulas (Balling's alcohol and extract relations, the calorie fits per 12 oz, the cubic
// refractometer fits), shown beside each expected value.
#include "ToolsTestWorld.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tools/QVTools.h"
#include "VUnits.h"

namespace
{
TEST_F(ToolsTest, AttenuationOfTheDefaults)
{
    // OG 1.048, FG 1.010. Plato by the cubic fit: OE 11.912, AE 2.561; real extract
    // 0.8192 x 2.561 + 0.1808 x 11.912 = 4.251; ABW (11.912 - 4.251) / (2.0665 - 0.010665 x
    // 11.912) = 3.950; ABV 1.010 / 0.79661 x 3.950 = 5.008; apparent attenuation
    // (11.912 - 2.561) / 11.912 = 78.50 %, real 1 - 4.251 / 11.912 = 64.31 %.
    // Calories per 12 oz: alcohol 1881.22 x 1.010 x 0.038 / (1.775 - 1.048) = 99.32; extract
    // 3550 x 1.010 x (0.1808 x 1.048 + 0.8192 x 1.010 - 1.0004) = 59.055; total 158.37;
    // carbohydrate 59.055 kcal is 14.764 g at 4 kcal a gram.
    QData tool = Tool(RT_TOOL_ATTENUATION);
    const struct
    {
        int field;
        double expected, tolerance;
    } cases[] = {{F_AT_ABV, 5.008, 0.001},         {F_AT_ABW, 3.950, 0.001},
                 {F_AT_APPARENT, 78.50, 0.01},     {F_AT_REAL, 64.31, 0.01},
                 {F_AT_OE, 11.912, 0.001},         {F_AT_RE, 4.251, 0.001},
                 {F_AT_AE, 2.561, 0.001},          {F_AT_CALORIES, 158.37, 0.01},
                 {F_AT_ALC_CALORIES, 99.32, 0.01}, {F_AT_CARB_CALORIES, 59.055, 0.01},
                 {F_AT_CARB_GRAMS, 14.764, 0.003}};
    for (const auto& c : cases)
        EXPECT_NEAR(tool.GetDouble(c.field), c.expected, c.tolerance) << c.field;
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_AT_CARB_CALORIES),
                     tool.GetDouble(F_AT_CALORIES) - tool.GetDouble(F_AT_ALC_CALORIES));
}

TEST_F(ToolsTest, CarbohydrateGramsDoNotFollowTheCalorieUnitShown)
{
    // Shown per 500 ml the calories grow by 500 / 354.88 ml; the grams stay per 12 oz.
    QData tool = Tool(RT_TOOL_ATTENUATION);
    const double grams = tool.GetDouble(F_AT_CARB_GRAMS);
    Opts().SetInt(O_UNIT_CALORIES, QU_KCAL_500ML);
    EXPECT_NEAR(tool.GetDisplayDouble(F_AT_CALORIES), 158.37 * 500 / 354.882, 0.05);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_AT_CARB_GRAMS), grams);
    EXPECT_NEAR(tool.GetDisplayDouble(F_AT_CARB_GRAMS), 14.764, 0.003);
}

TEST_F(ToolsTest, NoFermentationGivesNoAlcoholAndNoNegativeCalories)
{
    const struct
    {
        double og, fg;
    } cases[] = {{1.050, 1.050}, {1.040, 1.050}, {1.000, 1.020}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.og << " to " << c.fg);
        QData tool = Tool(RT_TOOL_ATTENUATION);
        tool.SetDouble(F_AT_OG, c.og);
        tool.SetDouble(F_AT_FG, c.fg);
        for (int field : {F_AT_ABV, F_AT_ABW, F_AT_APPARENT, F_AT_REAL, F_AT_ALC_CALORIES})
            EXPECT_NEAR(tool.GetDouble(field), 0, 1e-9) << field;
        // The OG is raised to the FG: every calorie is the extract's.
        EXPECT_GE(tool.GetDouble(F_AT_CALORIES), 0);
        EXPECT_NEAR(tool.GetDouble(F_AT_CARB_CALORIES), tool.GetDouble(F_AT_CALORIES), 1e-9);
    }
}

class RefractometerTest : public ToolsTest
{
protected:
    QData Refract(int calculation, double reading, double gravity)
    {
        QData tool = Tool(RT_TOOL_REFRACTOMETER);
        tool.SetInt(F_RF_CALCULATION, calculation);
        tool.SetDouble(F_RF_READING, reading);
        tool.SetDouble(F_RF_OG, gravity);
        return tool;
    }
};

TEST_F(RefractometerTest, WortGravityFromOneReading)
{
    // ToSG(p) = 1 + p / (258.6 - p / 258.6 x 227.1): 12 Plato is 1.048375. The factor divides
    // the reading less the offset: (12.5 - 0.5) / 1.04 = 11.538 Plato is 1.046439.
    const struct
    {
        double offset, factor, reading, expected;
    } cases[] = {{0, 1, 12, 1.048375}, {0.5, 1.04, 12.5, 1.046439}, {0, 1, 0, 1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.reading << " Brix, factor " << c.factor);
        Opts().SetDouble(O_REF_WATER, c.offset);
        Opts().SetDouble(O_REF_FACTOR, c.factor);
        QData tool = Refract(0, c.reading, 1.02);
        EXPECT_NEAR(tool.GetDouble(F_RF_RESULT), c.expected, 0.000001);
        // Unfermented wort carries no alcohol.
        EXPECT_EQ(tool.GetDouble(F_RF_ABV), 0);
        EXPECT_EQ(tool.GetDouble(F_RF_ABW), 0);
    }
}

TEST_F(RefractometerTest, AFactorOfNothingGivesNoGravity)
{
    Opts().SetDouble(O_REF_FACTOR, 0);
    EXPECT_EQ(Refract(0, 12, 1.02).GetDouble(F_RF_RESULT), 0);
    // The factor belongs to the wort calculation only.
    EXPECT_NE(Refract(1, 8, 1.05).GetDouble(F_RF_RESULT), 0);
}

TEST_F(RefractometerTest, FinalGravityFromTheOriginalGravity)
{
    // OG 1.050 is 12.3876 Plato. A reading equal to the offset leaves only the OG terms:
    // 1.001843 - 0.002318474 x 12.3876 - 0.000007775 x 12.3876^2 - 0.000000034 x 12.3876^3
    // = 0.971865. OG 1.060 (14.7414 Plato) with 8 Brix read and an offset of 0.5 (7.5 Brix):
    // 1.001843 - 0.0341774 - 0.0016896 - 0.0001089 + 0.04305 + 0.0018810 + 0.0000363 = 1.010834.
    const struct
    {
        double offset, reading, og, expected;
    } cases[] = {{0, 0, 1.050, 0.971865}, {0.4, 0.4, 1.050, 0.971865}, {0.5, 8, 1.060, 1.010834}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "OG " << c.og << " reading " << c.reading);
        Opts().SetDouble(O_REF_WATER, c.offset);
        Opts().SetDouble(O_REF_FACTOR, 1.5);  // not used in this calculation
        QData tool = Refract(1, c.reading, c.og);
        EXPECT_NEAR(tool.GetDouble(F_RF_RESULT), c.expected, 0.000002);
    }
}

TEST_F(RefractometerTest, OriginalGravityFromTheFinalGravity)
{
    // 8 Brix over FG 1.010: n = 1.33302 + 0.001427193 x 8 + 0.000005791157 x 64 = 1.3448082;
    // ABW = 1017.5596 - 277.4 x 1.010 + n (937.8135 n - 1805.1288) = 5.87782; real extract
    // 194.5935 + 129.8 x 1.010 + n (410.8815 n - 790.8732) = 5.20166; original extract
    // (2.0665 x 5.87782 + 5.20166) / (1 + 0.010665 x 5.87782) = 16.32481 Plato = SG 1.066833.
    QData tool = Refract(2, 8, 1.010);
    EXPECT_NEAR(tool.GetDouble(F_RF_RESULT), 1.066833, 0.000002);
    // The final gravity is shown under its own label through the same stored value.
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_FG), 1.010);
    tool.SetDouble(F_RF_FG, 1.012);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_OG), 1.012);
}

// The defaults make one beer: 7 Brix of wort is 7 Plato, SG 1 + 7 / (258.6 - 7 / 258.6 x 227.1)
// = 1.027728; an OG of 1.050 (12.3876 Plato) read at 7 Brix once fermented is 0.971865 +
// 0.00574 x 7 + 0.00003344 x 49 + 0.000000086 x 343 = 1.013713, below the OG (it was 10 Brix
// from an OG of 1.020: FG 1.051, above it, with ABV 0.00 %).
TEST_F(RefractometerTest, TheDefaultsMakeOneBeer)
{
    Opts().SetDouble(O_REF_WATER, 0);
    Opts().SetDouble(O_REF_FACTOR, 1);
    QData tool = Tool(RT_TOOL_REFRACTOMETER);
    EXPECT_EQ(tool.GetDouble(F_RF_READING), 7);
    EXPECT_EQ(tool.GetDouble(F_RF_OG), 1.05);
    EXPECT_NEAR(tool.GetDouble(F_RF_RESULT), 1.027728, 0.000002);
    tool.SetInt(F_RF_CALCULATION, 1);
    const double fg = tool.GetDouble(F_RF_RESULT);
    EXPECT_NEAR(fg, 1.013713, 0.000002);
    EXPECT_LT(fg, tool.GetDouble(F_RF_OG));
    EXPECT_NEAR(tool.GetDouble(F_RF_ABV), CalcABV(1.05, fg), 1e-9);
    EXPECT_GT(tool.GetDouble(F_RF_ABV), 4.5);  // (1.050 - 1.0137) x 131.25 = 4.8 % or so
    wxString abv;
    tool.GetField(F_RF_ABV, abv, 0);
    EXPECT_NE(abv.Find(wxT('.')), wxNOT_FOUND) << abv;  // a figure, not a word
}

// A final gravity above the original gravity is flagged where the alcohol stands: the readings
// do not fit together. Final from the original: 10 Brix over 1.020 gives 1.051; original from the
// final: 7 Brix over an FG of 1.050 gives an OG below it. Readings that fit show their alcohol.
TEST_F(RefractometerTest, AFinalGravityAboveTheOriginalIsFlagged)
{
    const struct
    {
        int calculation;
        double reading, gravity;
        bool flagged;
    } cases[] = {{1, 10, 1.020, true},
                 {2, 7, 1.050, true},
                 {1, 7, 1.050, false},
                 {2, 8, 1.010, false},
                 {0, 30, 1.100, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "calculation " << c.calculation << ", " << c.reading
                                        << " Brix, " << c.gravity);
        QData tool = Refract(c.calculation, c.reading, c.gravity);
        for (int field : {F_RF_ABV, F_RF_ABW})
        {
            wxString shown;
            tool.GetField(field, shown, 0);
            EXPECT_EQ(shown == wxT("FG above OG"), c.flagged) << shown;
        }
    }
}

TEST_F(RefractometerTest, AlcoholFollowsTheGravitiesOfTheCalculation)
{
    // Calculation 1: from the OG typed to the FG found; calculation 2: from the OG found to the
    // FG typed; anything else: CalcABV(0, 0), no alcohol.
    QData final = Refract(1, 8, 1.060);
    const double fg = final.GetDouble(F_RF_RESULT);
    EXPECT_NEAR(final.GetDouble(F_RF_ABV), CalcABV(1.060, fg), 1e-9);
    EXPECT_NEAR(final.GetDouble(F_RF_ABW), CalcABW(1.060, fg), 1e-9);
    QData original = Refract(2, 8, 1.010);
    const double og = original.GetDouble(F_RF_RESULT);
    EXPECT_NEAR(original.GetDouble(F_RF_ABV), CalcABV(og, 1.010), 1e-9);
    EXPECT_GT(original.GetDouble(F_RF_ABV), 7);  // 16.3 Plato down to 2.6: about 7.4 %
    QData other = Refract(7, 8, 1.010);
    EXPECT_EQ(other.GetDouble(F_RF_ABV), 0);
}
}  // namespace
