// Tests of the unit table, the lookup of typed unit words and the unit converters. Expected values
// come from the program's unit rules worked by hand (the arithmetic is in the comments) or from
// published conversion tables where the rules agree with them.
#include "VUnits.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(VUnitsTest, TableRowsAndRange)
{
    struct Case
    {
        int id;
        const wchar_t* label;
        int decimals;
        int type;
    };
    const Case cases[] = {
        {0, L"", 0, 0},          {1, L"\u00B0C", 1, 1},  // the symbols of SI and US use
        {2, L"\u00B0F", 1, 1},   {5, L"psi", 2, 2},
        {6, L"kPa", 1, 2},       {3, L"SG", 3, 4},
        {9, L"oz", 2, 16},       {16, L"L", 2, 32},
        {29, L"SRM", 1, 8},      {32, L"RI", 4, 128},
        {33, L"mg", 0, 16},      {39, L"fl oz", 2, 32},
        {40, L"K", 2, 1},        {49, L"g/l", 2, 2048},
        {50, L"qt/lb", 3, 8192}, {53, L"kcal/500ml", 1, 4096},
        {59, L"g/l", 2, 16384},  {61, L"oz/gal", 2, 16384},
        {62, L"", 0, 0},         {-1, L"", 0, 0},
        {1000, L"", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QGetUnitLabel(c.id), c.label);
        EXPECT_EQ(QGetUnitPrecision(c.id), c.decimals);
        EXPECT_EQ(QGetUnitType(c.id), c.type);
    }
    EXPECT_EQ(unit_strings[N_UNIT_STRINGS + 1], nullptr);
}

TEST(VUnitsTest, EveryLabelFindsItsOwnUnit)
{
    // Typed labels come back as their unit, except the hop rate "g/l", which the carbonation
    // unit of the same label wins.
    for (int id = 1; id <= N_UNIT_STRINGS; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_NE(QGetUnitType(id), 0);
        EXPECT_EQ(QGetUnitIndex(QGetUnitLabel(id)), id == QU_HOP_GL ? QU_CO2_GL : id);
    }
}

TEST(VUnitsTest, UnitIndexOfTypedWords)
{
    struct Case
    {
        const wchar_t* word;
        int id;
    };
    const Case cases[] = {
        {L"G/L", 49},
        {L"IBBL", 27},
        {L"bbls", 28},
        {L"b", 31},
        {L"l", 16},
        {L"xyz", 0},
        {L"", 0},
        {L"OZ", 9},
        {L"lbs", 8},
        {L"Gals", 14},
        {L"p", 4},
        {L"PLATO", 4},
        {L"fl oz", 39},
        {L"can", 17},
        {L"sixthkeg", 56},
        {L"gm", 10},
        {L"hg", 42},
        {L"ioz", 23},
        {L"bbl", 28},
        {L"lb ", 0},
        // Temperatures and pressures as typed before their labels took their symbols.
        {L"C", 1},
        {L"f", 2},
        {L"\u00B0c", 1},
        {L"PSI", 5},
        {L"KPA", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(QGetUnitIndex(c.word), c.id);
    }
}

TEST(VUnitsTest, ConvertUnits)
{
    struct Case
    {
        double value;
        int from, to;
        double expected, tolerance;
    };
    const Case cases[] = {
        // Gravity typed in thousandths is read as SG, even from SG; 1300 is outside the range.
        {1050, 3, 3, 1.05, 1e-12},
        {1300, 3, 3, 1300, 1e-12},
        {1050, 3, 4, 12.3876, 1e-4},   // 135.997 g^3 - 630.272 g^2 + 1111.14 g - 616.868 at 1.05
        {12, 4, 3, 1.048375, 1e-6},    // 1 + 12 / (258.6 - 12 / 258.6 x 227.1)
        {1.05, 3, 31, 12.3870, 1e-4},  // ((182.4601 g - 775.6821) g + 1262.7794) g - 669.5622
        // "L" against a colour is degrees Lovibond: 1.3564 x 10 - 0.76; gallons are no colour.
        {10, 16, 29, 12.804, 1e-9},
        {10, 14, 29, 10, 0},
        {10, 29, 16, 7.932763, 1e-6},  // (10 + 0.76) / 1.3564
        {20, 29, 30, 39.4, 1e-9},
        {20, 29, 47, 15.305220, 1e-6},
        // A grain yield in percent and a potential gravity: 100 percent is 1.046.
        {75, 0, 3, 1.0345, 1e-12},
        {1.046, 3, 0, 100, 1e-9},
        {0.99, 3, 0, 0, 0},
        // Temperature.
        {212, 2, 1, 100, 1e-9},
        {100, 1, 2, 212, 1e-9},
        {0, 1, 40, 273.15, 1e-9},
        {300, 40, 2, 80.33, 1e-9},  // 26.85 C
        // Pressure: the two PSI factors differ in the last digit.
        {10, 5, 6, 68.947624, 1e-9},
        {68.947625, 6, 5, 10, 1e-9},
        {1, 37, 5, 14.503763, 1e-6},  // 100 / 6.8947625
        {1, 38, 6, 101.325, 1e-9},
        // Weight and volume, and between them through water (a kilogram is a litre).
        {2, 7, 8, 4.409246, 1e-9},
        {1, 8, 16, 0.4535924, 1e-9},
        {1, 16, 9, 35.273968, 1e-9},  // 2.204623 x 16
        {1, 9, 39, 0.958611, 1e-6},   // 1/16 lb = 28.349 g, in fluid ounces of 29.5735 ml
        {1, 14, 16, 3.785412, 1e-6},  // 128 x 29.57352956 / 1000
        {1, 13, 16, 0.946353, 1e-6},
        {1, 28, 14, 31, 1e-12},
        {1, 27, 26, 36, 1e-9},
        {1, 39, 15, 29.57352956, 1e-9},
        {1, 15, 16, 0.001, 1e-12},
        {1, 55, 14, 5, 1e-12},
        // Other kinds.
        {2, 19, 18, 120, 1e-9},
        {1, 21, 19, 168, 1e-9},
        {1, 22, 20, 30, 1e-9},
        {90, 18, 19, 1.5, 1e-9},
        {10, 45, 46, 3.048, 1e-9},
        {2.5, 48, 49, 4.9105, 1e-9},  // x 1.9642, but back divides by 1.96042
        {4.9105, 49, 48, 2.504821, 1e-6},
        {100, 52, 53, 140.891761, 1e-6},  // 100 x 0.5 / (12 x 29.5735 / 1000)
        {1, 50, 51, 2.086351, 1e-6},      // 2.204623 / 1.056688 (a litre in quarts)
        {1, 60, 59, 3.853945, 1e-6},      // 1 / 0.259474382
        {1, 59, 61, 0.133922261, 1e-12},
        // Kinds without a conversion between them: the value as it is.
        {5, 31, 32, 5, 0},
        {5, 18, 7, 5, 0},
        {5, 0, 0, 5, 0},
        {5, 99, 7, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " from " << c.from << " to " << c.to);
        EXPECT_NEAR(QConvertUnits(c.value, c.from, c.to), c.expected, c.tolerance);
    }
}

TEST(VUnitsTest, HydrometerReadsGravitiesWrittenWithoutThePoint)
{
    // 1050, 105.0 and 10.50 are all 1.050 read from the hydrometer.
    double plato = QConvertHydrometer(1.05, 3, 4);
    EXPECT_NEAR(QConvertHydrometer(1050, 3, 4), plato, 1e-9);
    EXPECT_NEAR(QConvertHydrometer(105.0, 3, 4), plato, 1e-9);
    EXPECT_NEAR(QConvertHydrometer(10.5, 3, 4), plato, 1e-9);
    EXPECT_NEAR(ToSG(ToPlato(1.05)), 1.05, 0.0005);
}

TEST(VUnitsTest, OuncesOfWeightAndFluidOuncesConvertAlike)
{
    EXPECT_DOUBLE_EQ(QConvertWeight(1, 7, 39), QConvertWeight(1, 7, 9));
    EXPECT_NEAR(QConvertWeight(1, 7, 39), 35.273968, 1e-9);
    EXPECT_DOUBLE_EQ(QConvertVolume(3, 39, 14), QConvertVolume(3, 9, 14));
    EXPECT_DOUBLE_EQ(QConvertWeight(3, 9, 39), 3);
    EXPECT_DOUBLE_EQ(QConvertVolume(3, 39, 9), 3);
}

TEST(VUnitsTest, RoundTripsComeBack)
{
    struct Case
    {
        int a, b;
        double value, tolerance;
        double (*convert)(double, int, int);
    };
    // The factor pairs of pressure, kegs, weight and carbonation are not exact inverses; the
    // tolerances say how far apart they are.
    const Case cases[] = {
        {52, 53, 100, 1e-9, QConvertCalories},     {54, 53, 100, 1e-9, QConvertCalories},
        {50, 51, 1.5, 1e-6, QConvertWaterGrain},   {60, 61, 2, 1e-9, QConvertHopRate},
        {1, 40, 20, 1e-9, QConvertTemperature},    {2, 40, 68, 1e-9, QConvertTemperature},
        {37, 38, 1, 1e-9, QConvertPressure},       {26, 17, 5, 1e-4, QConvertVolume},
        {43, 44, 3, 1e-9, QConvertVolume},         {56, 35, 1, 1e-6, QConvertVolume},
        {7, 8, 1, 1e-6, QConvertWeight},           {10, 33, 250, 1e-9, QConvertWeight},
        {42, 9, 2, 1e-6, QConvertWeight},          {30, 47, 40, 1e-9, QConvertColor},
        {31, 32, 10, 1e-9, QConvertRefractometer}, {3, 32, 1.05, 1e-3, QConvertRefractometer},
        {18, 22, 10, 1e-9, QConvertTime},          {45, 46, 2, 1e-9, QConvertLength},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " <-> " << c.b);
        EXPECT_NEAR(c.convert(c.convert(c.value, c.a, c.b), c.b, c.a), c.value, c.tolerance);
    }
}

TEST(VUnitsTest, Refractometer)
{
    // RI = 1.33302 + 0.001427193 B + 5.791157e-6 B^2: pure water and 10 Brix.
    EXPECT_NEAR(QConvertRefractometer(0, 31, 32), 1.33302, 1e-12);
    EXPECT_NEAR(QConvertRefractometer(10, 31, 32), 1.347871, 1e-6);
    EXPECT_NEAR(QConvertRefractometer(1.347871, 32, 31), 10, 1e-3);
    // Below about 1.245 the fit has no root: such a reading is no sugar, never a NaN.
    EXPECT_EQ(QConvertRefractometer(1.0, 32, 31), 0);
    EXPECT_FALSE(std::isnan(QConvertRefractometer(1.0, 32, 3)));
}

TEST(VUnitsTest, UnknownTargetsAndSingleValues)
{
    // From bar to an id that is no pressure unit the value stays in kilopascals; a volume to an
    // id outside the table stays in gallons.
    EXPECT_NEAR(QConvertPressure(1, 37, 0), 100, 1e-12);
    EXPECT_NEAR(QConvertVolume(4, 13, 0), 1, 1e-12);
    EXPECT_EQ(QConvertVolume(4, 0, 13), 4);
    EXPECT_EQ(QConvertWeight(4, 41, 7), 4);  // a package has no weight
    EXPECT_NEAR(lbs_to_kgs(1), 0.4535924, 1e-12);
    EXPECT_NEAR(kgs_to_lbs(1), 2.204623, 1e-12);
    EXPECT_NEAR(PotentialFromYield(100), 1.046, 1e-12);
    EXPECT_EQ(YieldFromPotential(1.2), 100);
}

// The bounds of a quantity a brew can hold, in the units fields store them in.
TEST(VUnitsTest, PhysicalValuesStayWithinTheBoundsOfTheirKind)
{
    const struct
    {
        double value;
        int unit;
        bool physical;
    } cases[] = {
        // Temperatures from absolute zero to 1000 C: -459.67 F to 1832 F, 0 K to 1273.15 K.
        {-273.15, QU_C, true},
        {-273.2, QU_C, false},
        {1832, QU_F, true},
        {1833, QU_F, false},
        {-459.6, QU_F, true},
        {-460, QU_F, false},
        // A million kilograms are 35 273 962 ounces (1e6 / 0.028349523125); a million litres
        // 33 814 023 fluid ounces (1e6 / 0.0295735296).
        {3.5e7, QU_OZ, true},
        {3.6e7, QU_OZ, false},
        {-3.3e7, QU_FL_OZ, true},
        {3.4e7, QU_FL_OZ, false},
        // Ten years: 5 259 600 minutes, 3652.5 days.
        {5259600, QU_MINS, true},
        {47483648, QU_MINS, false},
        {3652, QU_DAYS, true},
        {3653, QU_DAYS, false},
        // 10 000 SRM are 19 700 EBC (x 1.97).
        {19699, QU_EBC, true},
        {19701, QU_EBC, false},
        {2.1e11, QU_SRM, false},
        // Of another kind or no unit: ten million either way.
        {1e7, QU_NONE, true},
        {-1.0000001e7, QU_NONE, false},
        {1e300, QU_SG, false},
        // Never a number that is none, or infinite.
        {std::nan(""), QU_NONE, false},
        {std::nan(""), QU_C, false},
        {HUGE_VAL, QU_MINS, false},
        {-HUGE_VAL, QU_F, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QIsPhysicalValue(c.value, c.unit), c.physical) << c.value << " in " << c.unit;
}
