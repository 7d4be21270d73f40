// Tests of the recipe's carbonation texts and values against hand calculations of the CO2
// solubility fits (worked beside each case).
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

namespace
{
class QVRecipeCarbonationTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        QGetOpt()->SetInt(O_UNIT_SMALL_WEIGHT, QU_OZ);
        QGetOpt()->SetInt(O_UNIT_PRESSURE, QU_PSI);
        recipe.SetDouble(F_R_CARBONATION, 2.4);
        Profile().SetDouble(F_CB_TEMP, 68);
        Profile().SetString(F_CB_PRIMER, wxT("Corn sugar"));
    }
    QData Profile() { return QData(&db, recipe.GetObject(F_R_CARBONATION_PROFILE)); }
    void Carbonate(int type, double rate)
    {
        Profile().SetInt(F_CB_TYPE, type);
        Profile().SetDouble(F_CB_RATE, rate);
    }
    wxString Text(int field)
    {
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
    static wxString Res(int id)
    {
        wxString text;
        QGetResString(id, text);
        return text;
    }
    // `value` as the amount texts write it.
    static wxString Amount(double value, const wxString& label)
    {
        wxString number;
        QStringFromDouble(value, number, 2, 0);
        return number + wxT(" ") + label;
    }
};

TEST(FermentFormula, PrimingSugarAndKegPressureOfTheChecks)
{
    // 2.4 vols at 68 F: 2.4 - 3.0378 + 3.404216 - 1.2279032 = 1.5385128 volumes to add, x 75.975
    // = 116.89 g = 4.123 oz. 2.5 vols at 38 F: -16.6999 - 0.384024 + 1.682433 + 16.46863 +
    // 10.606675 - 0.427641 = 11.246 psi.
    EXPECT_NEAR(SugarNeeded(2.4, 68, 5, false), 4.123, 0.0005);
    EXPECT_NEAR(QConvertWeight(SugarNeeded(2.4, 68, 5, false), QU_OZ, QU_G), 116.89, 0.005);
    EXPECT_NEAR(CO2_pressure(2.5, 38), 11.25, 0.005);
}

TEST_F(QVRecipeCarbonationTest, PrimingSugarForThePlannedAndTheMeasuredVolume)
{
    // 640 fl oz (5 gal) at 68 F to 2.4 vols: 4.123 oz of corn sugar; 320 fl oz half of it.
    Carbonate(0, 100);
    const double planned = recipe.GetDouble(F_R_BOTTLING_VOLUME);
    wxString text;
    QVRecipe::CarbAmountTextVol(recipe, text, 640);
    EXPECT_EQ(text, Amount(4.123, wxT("oz")));
    EXPECT_EQ(Text(F_R_CARB_AMOUNT), Amount(SugarNeeded(2.4, 68, planned / 128, false), wxT("oz")));
    recipe.SetDouble(F_R_FINAL_VOL_MEASURED, 320);
    EXPECT_EQ(Text(F_R_CARB_ACTUAL_AMT), Amount(4.123 / 2, wxT("oz")));
    // In grams: 116.89 g.
    QGetOpt()->SetInt(O_UNIT_SMALL_WEIGHT, QU_G);
    QVRecipe::CarbAmountTextVol(recipe, text, 640);
    EXPECT_EQ(text, Amount(116.89, wxT("g")));
}

TEST_F(QVRecipeCarbonationTest, ThePrimersStrength)
{
    // Rate 50: twice the corn sugar, equivalence 2. Rate 0: the corn-sugar weight (no division),
    // equivalence 100 (the rate taken as 1), and the summaries say there is no carbonation.
    const struct
    {
        double rate, ounces, equivalence;
    } cases[] = {
        {100, 4.123, 1}, {50, 8.246, 2}, {200, 2.0615, 0.5}, {0, 4.123, 100}, {0.5, 824.62, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        Carbonate(0, c.rate);
        wxString text;
        QVRecipe::CarbAmountTextVol(recipe, text, 640);
        EXPECT_EQ(text, Amount(c.ounces, wxT("oz")));
        EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_PRIMING_SUGAR_EQUIV), c.equivalence);
    }
    Carbonate(0, 0);
    EXPECT_EQ(Text(F_R_CARBONATION_USED), Res(S_CARB_NONE));
    EXPECT_EQ(Text(F_R_CARBONATION_ACTUAL), Res(S_CARB_NONE));
}

TEST_F(QVRecipeCarbonationTest, KegPressureInThePressureUnit)
{
    // 2.5 vols at 38 F: 11.246 psi = 77.54 kPa (6.894757 kPa per psi).
    recipe.SetDouble(F_R_CARBONATION, 2.5);
    Profile().SetDouble(F_CB_TEMP, 38);
    Carbonate(1, 100);
    EXPECT_EQ(Text(F_R_CARB_AMOUNT), Amount(11.246, QGetUnitLabel(QU_PSI)));
    QGetOpt()->SetInt(O_UNIT_PRESSURE, QU_KPA);
    const wxString kpa = Text(F_R_CARB_AMOUNT);
    EXPECT_EQ(kpa, Amount(77.54, QGetUnitLabel(QU_KPA)));
    EXPECT_EQ(Text(F_R_CARBONATION_USED), Res(S_CARB_KEG) + kpa);
    EXPECT_EQ(Text(F_R_FORCED_CARBONATION), wxT("TRUE"));
    // Too little CO2 for the cold: 0, never a negative pressure.
    recipe.SetDouble(F_R_CARBONATION, 0.5);
    Profile().SetDouble(F_CB_TEMP, 20);
    QGetOpt()->SetInt(O_UNIT_PRESSURE, QU_PSI);
    EXPECT_EQ(Text(F_R_CARB_AMOUNT), Amount(0, QGetUnitLabel(QU_PSI)));
}

TEST_F(QVRecipeCarbonationTest, SummaryByTheWayOfCarbonating)
{
    const struct
    {
        int type;
        int prefix;  // 0: an empty summary
        bool primer;
        const wchar_t* forced;
    } cases[] = {{0, S_CARB_BOTTLE, true, L"FALSE"},
                 {1, S_CARB_KEG, false, L"TRUE"},
                 {2, S_CARB_CASK, true, L"FALSE"},
                 {3, 0, false, L"FALSE"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Carbonate(c.type, 100);
        recipe.SetDouble(F_R_FINAL_VOL_MEASURED, 320);
        wxString expected, actual;
        if (c.prefix)
        {
            expected = Res(c.prefix) + Text(F_R_CARB_AMOUNT);
            actual = Res(c.prefix) + Text(F_R_CARB_ACTUAL_AMT);
        }
        if (c.primer)
        {
            expected += wxT(" Corn sugar");
            actual += wxT(" Corn sugar");
        }
        EXPECT_EQ(Text(F_R_CARBONATION_USED), expected);
        EXPECT_EQ(Text(F_R_CARBONATION_ACTUAL), actual);
        EXPECT_EQ(Text(F_R_FORCED_CARBONATION), c.forced);
    }
    EXPECT_EQ(recipe.GetDouble(F_R_KEG_PRIMING_FACTOR), 0.5);
    // No carbonation at all: the no-carbonation text.
    recipe.SetDouble(F_R_CARBONATION, 0);
    EXPECT_EQ(Text(F_R_CARBONATION_USED), Res(S_CARB_NONE));
}

// A level at or under the CO2 the beer holds at its temperature (1.198575 vols at 50 F, 1.707739
// at 32 F; see FermentFormulaTest) takes no sugar: the amount texts and the summaries say so, for
// a bottled and a cask beer, at any primer strength; just above it the amount is the fit's.
TEST_F(QVRecipeCarbonationTest, NoSugarIsNeededWhereTheBeerHoldsTheLevelAlready)
{
    recipe.SetDouble(F_R_FINAL_VOL_MEASURED, 640);
    const struct
    {
        double volumes, degreesF, rate;
        int type;
        double ounces;  // for 640 fl oz; -1: none needed
    } cases[] = {
        {1.0, 50, 100, 0, -1},        // was "-0.53 oz"
        {1.1, 50, 100, 2, -1},        // a cask bitter in a cool cellar
        {1.5, 32, 65, 0, -1},         // dry malt extract's strength: was "-0.86 oz"
        {1.21, 50, 100, 0, 0.03062},  // 0.011425 x 75.975 = 0.86801 g
        {1.8, 32, 100, 2, 0.24725},   // 0.092261 x 75.975 = 7.00951 g
        {1.8, 32, 50, 0, 0.4945},     // twice as much of a primer half as strong
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volumes << " vols at " << c.degreesF << " F");
        recipe.SetDouble(F_R_CARBONATION, c.volumes);
        Profile().SetDouble(F_CB_TEMP, c.degreesF);
        Carbonate(c.type, c.rate);
        const int prefix = c.type == 0 ? S_CARB_BOTTLE : S_CARB_CASK;
        if (c.ounces < 0)
        {
            EXPECT_EQ(Text(F_R_CARB_AMOUNT), Res(S_PRIMING_NONE_NEEDED));
            EXPECT_EQ(Text(F_R_CARB_ACTUAL_AMT), Res(S_PRIMING_NONE_NEEDED));
            EXPECT_EQ(Text(F_R_CARBONATION_USED), Res(prefix) + Res(S_CARB_NO_PRIMER));
            EXPECT_EQ(Text(F_R_CARBONATION_ACTUAL), Res(prefix) + Res(S_CARB_NO_PRIMER));
            continue;
        }
        const wxString amount = Amount(c.ounces, wxT("oz"));
        EXPECT_EQ(Text(F_R_CARB_ACTUAL_AMT), amount);
        EXPECT_EQ(Text(F_R_CARBONATION_ACTUAL), Res(prefix) + amount + wxT(" Corn sugar"));
    }
}

TEST_F(QVRecipeCarbonationTest, NoProfileGivesEmptyTexts)
{
    recipe.SetInt(F_R_CARBONATION_PROFILE, 0);
    EXPECT_EQ(Text(F_R_CARB_AMOUNT), wxT(""));
    EXPECT_EQ(Text(F_R_CARB_ACTUAL_AMT), wxT(""));
}
}  // namespace
