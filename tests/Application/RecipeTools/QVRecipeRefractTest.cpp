// Tests of the refractometer pop-ups' two halves, filling the calculator from a recipe and
// writing its answer back, on the tests' own small refractometer record type.
#include "RecipeRecalcWorld.h"
#include "RefractTestTool.h"
#include "RecipeTools/QVRecipeTools.h"

#include "QOpts.h"
#include "QSchema.h"
#include "VUnits.h"

#include <gtest/gtest.h>

namespace
{
class QVRecipeRefractTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        DeclareRefractTool(db);
        tool.Attach(&db, db.New(RT_TOOL_REFRACTOMETER));
        QGetOpt()->SetDouble(O_REF_WATER, 0);
        QGetOpt()->SetDouble(O_REF_FACTOR, 1);
    }
    void TearDown() override
    {
        tool.Free();
        QVRecipeRecalcTest::TearDown();
    }
    QData tool;
};

TEST_F(QVRecipeRefractTest, WortButtonsPrefillTheReadingThatGivesTheGravityBack)
{
    // Factor 1, offset 0: the reading is the field's gravity in Plato. With a factor and an
    // offset it is P x factor + offset, so the calculator's wort formula gives the gravity back.
    const struct
    {
        double factor, offset;
    } settings[] = {{1, 0}, {1.04, 0.2}, {0.96, -0.3}};
    const int fields[] = {F_R_OG, F_R_RUNNING_GRAVITY, F_R_MEASURED_MASH_GRAVITY,
                          F_R_BOIL_GRAV_MEASURED};
    for (const auto& s : settings)
        for (int field : fields)
        {
            SCOPED_TRACE(testing::Message()
                         << "factor " << s.factor << " offset " << s.offset << " field " << field);
            QGetOpt()->SetDouble(O_REF_FACTOR, s.factor);
            QGetOpt()->SetDouble(O_REF_WATER, s.offset);
            recipe.SetDouble(field, 1.052);
            recipe.MarkSet(field, false);
            QVRecipeTools::RefractPrefill(recipe, tool, field, field, false, 1.0);
            EXPECT_EQ(tool.GetInt(F_RF_CALCULATION), 0);
            EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_OG), 1.052);
            // ToPlato and ToSG agree within 0.006 Plato.
            EXPECT_NEAR(tool.GetDouble(F_RF_READING), ToPlato(1.052) * s.factor + s.offset, 0.01);
            // Confirmed unchanged: the same gravity, now marked measured.
            EXPECT_TRUE(QVRecipeTools::RefractWriteBack(tool, recipe, field, nullptr));
            EXPECT_NEAR(recipe.GetDouble(field), 1.052, 0.0001);
            EXPECT_TRUE(recipe.IsMarkedSet(field));
        }
}

TEST_F(QVRecipeRefractTest, FinalGravityPrefillGivesTheGravityBack)
{
    // The alcohol calculation fits the final gravity to the recipe's OG and the reading above the
    // offset: FG = 1.001843 - 0.002318474 OB - 0.000007775 OB^2 - 0.000000034 OB^3 + 0.00574 FB
    // + 0.00003344 FB^2 + 0.000000086 FB^3. OG 1.061 is OB 14.97 Plato, whose terms come to
    // 1.001843 - 0.034718 - 0.001743 - 0.000114 = 0.965267; FG 1.014 then needs 0.048733 from
    // the reading: FB = 8.10 Brix (0.046494 + 0.002194 + 0.000046). Likewise OG 1.048 (OB 11.91,
    // 0.973064) to 1.010 needs FB = 6.21, and OG 1.090 (OB 21.57, 0.947879) to 1.020 FB = 11.74.
    // The prefill took 1.014 as 3.57 Plato, and confirming it unchanged gave 0.9862.
    const struct
    {
        double og, fg, offset, reading;
    } cases[] = {
        {1.061, 1.014, 0, 8.10},
        {1.061, 1.014, 0.2, 8.30},  // the offset is the refractometer's reading of water
        {1.048, 1.010, -0.3, 5.91},
        {1.090, 1.020, 0, 11.74},
    };
    QGetOpt()->SetDouble(O_REF_FACTOR, 1.04);  // the wort factor plays no part here
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.og << " " << c.fg << " offset " << c.offset);
        QGetOpt()->SetDouble(O_REF_WATER, c.offset);
        recipe.SetDouble(F_R_OG, c.og);
        recipe.SetDouble(F_R_FG, c.fg);
        recipe.MarkSet(F_R_FG, false);
        QVRecipeTools::RefractPrefill(recipe, tool, F_R_OG, F_R_FG, true, 1.0);
        EXPECT_EQ(tool.GetInt(F_RF_CALCULATION), 1);
        EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_OG), c.og);
        EXPECT_NEAR(tool.GetDouble(F_RF_READING), c.reading, 0.01);
        // Confirmed unchanged: the same gravity, now marked measured.
        EXPECT_TRUE(QVRecipeTools::RefractWriteBack(tool, recipe, F_R_FG, nullptr));
        EXPECT_NEAR(recipe.GetDouble(F_R_FG), c.fg, 1e-9);
        EXPECT_TRUE(recipe.IsMarkedSet(F_R_FG));
    }
}

TEST_F(QVRecipeRefractTest, ReadingsOfTheFermentationLog)
{
    // A later reading: the given OG (the log's starting gravity) and the alcohol calculation; the
    // first reading: its own gravity through the wort formula.
    QData reading(&db, db.New(RT_AGE_DATA));
    reading.SetDouble(F_AD_GRAVITY, 1.030);
    QVRecipeTools::RefractPrefill(reading, tool, 0, F_AD_GRAVITY, true, 1.048);
    EXPECT_EQ(tool.GetInt(F_RF_CALCULATION), 1);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_OG), 1.048);
    QVRecipeTools::RefractPrefill(reading, tool, F_AD_GRAVITY, F_AD_GRAVITY, false, 1.0);
    EXPECT_EQ(tool.GetInt(F_RF_CALCULATION), 0);
    EXPECT_DOUBLE_EQ(tool.GetDouble(F_RF_OG), 1.030);
    reading.Free();
}

TEST_F(QVRecipeRefractTest, AResultOfNothingLeavesTheField)
{
    recipe.SetDouble(F_R_OG, 1.044);
    recipe.MarkSet(F_R_OG, false);
    tool.SetInt(F_RF_CALCULATION, 2);
    EXPECT_FALSE(QVRecipeTools::RefractWriteBack(tool, recipe, F_R_OG, nullptr));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), 1.044);
    EXPECT_FALSE(recipe.IsMarkedSet(F_R_OG));
}
}  // namespace
