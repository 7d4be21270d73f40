// Tests of the carbonation and fermentation-addition formulas against hand calculations of their
// fits, shown beside each case.
#include "Formulas/QuillVane4.h"
#include "VUnits.h"

#include <gtest/gtest.h>

namespace
{
struct CarbCase
{
    double volumes, degreesF, gallons;
    bool dme;
    double ounces;
};
}  // namespace

TEST(FermentFormula, PrimingSugarFollowsTheSolubilityFit)
{
    // 68 F: 2.3 - 3.0378 + 0.050062 x 68 - 0.00026555 x 68^2 = 1.4385128 volumes to add;
    // x 5 x 15.195 = 109.2905 g of corn sugar = 3.8551 oz; dry malt extract x 1.538 = 5.9292 oz.
    // 32 F: 2.4 - 3.0378 + 1.601984 - 0.27192 = 0.692264; x 75.975 = 52.5947 g = 1.8552 oz.
    const CarbCase cases[] = {{2.3, 68, 5, false, 3.8551},
                              {2.3, 68, 5, true, 5.9292},
                              {2.4, 32, 5, false, 1.8552},
                              {2.3, 68, 0, false, 0}};
    for (const CarbCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volumes << " vols " << c.degreesF << " F " << c.gallons
                                        << " gal dme " << c.dme);
        EXPECT_NEAR(SugarNeeded(c.volumes, c.degreesF, c.gallons, c.dme), c.ounces, 0.0005);
    }
    // Beer colder than freezing is computed as at 32 F.
    EXPECT_DOUBLE_EQ(SugarNeeded(2.4, 20, 5, false), SugarNeeded(2.4, 32, 5, false));
}

// Beer holds 3.0378 - 0.050062 T + 0.00026555 T^2 volumes of CO2: 1.198575 at 50 F, 1.4602 at
// 40 F, 1.707739 at 32 F (and below). At or under that level no sugar is needed, never a negative
// weight (1.0 vols at 50 F gave -0.53 oz of corn sugar, 1.5 vols at 32 F -0.86 oz of extract);
// just above it the fit's amount, x 75.975 g for 5 gal.
TEST(FermentFormula, PrimingSugarIsNoneWhereTheBeerHoldsTheLevelAlready)
{
    EXPECT_NEAR(ResidualCO2(50), 1.198575, 1e-6);
    EXPECT_NEAR(ResidualCO2(40), 1.4602, 1e-6);
    EXPECT_NEAR(ResidualCO2(32), 1.707739, 1e-6);
    EXPECT_DOUBLE_EQ(ResidualCO2(20), ResidualCO2(32));
    struct Case
    {
        double volumes, degreesF;
        bool needed;
        double cornOunces;  // for 5 gal; dry malt extract is 1.538 times as much
    };
    const Case cases[] = {
        {1.0, 50, false, 0},        // a cask bitter in a cool cellar
        {1.19, 50, false, 0},       // under 1.198575
        {1.1985, 50, false, 0},     // a hair under it
        {1.21, 50, true, 0.03062},  // 0.011425 x 75.975 = 0.86801 g
        {1.46, 40, false, 0},       // under 1.4602
        {1.47, 40, true, 0.02626},  // 0.0098 x 75.975 = 0.74456 g
        {1.1, 32, false, 0},        // cold-conditioned
        {1.5, 32, false, 0},        // under 1.707739
        {1.5, 20, false, 0},        // colder than freezing: as at 32 F
        {1.8, 32, true, 0.24725},   // 0.092261 x 75.975 = 7.00951 g
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volumes << " vols at " << c.degreesF << " F");
        EXPECT_EQ(PrimingNeeded(c.volumes, c.degreesF), c.needed);
        EXPECT_NEAR(SugarNeeded(c.volumes, c.degreesF, 5, false), c.cornOunces, 0.00001);
        EXPECT_NEAR(SugarNeeded(c.volumes, c.degreesF, 5, true), c.cornOunces * 1.538, 0.00002);
        EXPECT_GE(SugarNeeded(c.volumes, c.degreesF, 5, true), 0);
    }
}

TEST(FermentFormula, KegPressureIsNeverNegative)
{
    // 2.3 vols at 68 F: -16.6999 - 0.687201 + 5.387515 + 27.112566 + 9.758141 - 0.361956.
    EXPECT_NEAR(CO2_pressure(2.3, 68), 24.5092, 0.0005);
    // 0.5 vols at 32 F: -16.6999 - 0.323389 + 1.193083 + 2.773664 + 2.121335 - 0.017106 < 0.
    EXPECT_EQ(CO2_pressure(0.5, 32), 0);
    EXPECT_EQ(CO2_pressure(0.5, 10), 0);
    EXPECT_DOUBLE_EQ(CO2_pressure(2.5, 0), CO2_pressure(2.5, 32));
}

TEST(FermentFormula, MeadPitchRateRisesBetween24And28Plato)
{
    const double cases[][2] = {{10, 0.25}, {24, 0.25}, {26, 0.375}, {28, 0.5}, {35, 0.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << " Plato");
        EXPECT_NEAR(MeadPitchRate(ToSG(c[0])), c[1], 0.002);  // ToSG and ToPlato round-trip
    }
}

TEST(FermentFormula, NitrogenOfEachNutrientKind)
{
    // ppm = factor x grams / litres: 40 Fermaid O, 100 Fermaid K, 212.3 DAP, 100 any other kind;
    // the bare factor in no volume; Fermaid O's equivalent counts four times.
    struct
    {
        int kind;
        double grams, litres, yan, equivalent;
    } cases[] = {{0, 2, 0, 40, 160},      {0, 2, 4, 20, 80},   {1, 3, 2, 150, 150},
                 {2, 1, 1, 212.3, 212.3}, {7, 1, 1, 100, 100}, {1, 0, 5, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " " << c.grams << " g in " << c.litres << " l");
        EXPECT_DOUBLE_EQ(YAN(c.kind, c.grams, c.litres), c.yan);
        EXPECT_DOUBLE_EQ(YANEquivalent(c.kind, c.grams, c.litres), c.equivalent);
    }
}
