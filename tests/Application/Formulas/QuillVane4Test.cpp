// Tests of the free brewing formulas against the published tables and worked examples they come
// from (Tinseth's and Rager's utilisation, Garetz's iteration, the carbonate system), hand
// calculations, and properties any bitterness model must keep.
#include "FormulaOptionsScope.h"
#include "Formulas/QuillVane4.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
std::string Trace(double a, double b)
{
    return std::to_string(a) + ", " + std::to_string(b);
}
}  // namespace

// ---- Alcohol, attenuation and calories ----

TEST(AlcoholFormulaTest, BallingRelations)
{
    // OG 1.050 = 12.385 P and FG 1.010 = 2.561 P by the Plato cubic; Balling: RE = 0.1808 x 12.385
    // + 0.8192 x 2.561 = 4.337 P, ABW = (12.385 - 4.337) / (2.0665 - 0.010665 x 12.385) = 4.160 %,
    // ABV = 1.010 / 0.79661 x 4.160 = 5.275 %; apparent attenuation 9.824 / 12.385 = 79.32 %, real
    // attenuation 1 - 4.337 / 12.385 = 64.98 %. Two decimals of Plato allow 0.01.
    EXPECT_NEAR(RealExtract(1.050, 1.010), 4.337, 0.01);
    EXPECT_NEAR(CalcABW(1.050, 1.010), 4.16, 0.01);
    EXPECT_NEAR(CalcABV(1.050, 1.010), 5.28, 0.01);
    EXPECT_NEAR(ApparentAttenuation(1.050, 1.010), 79.32, 0.01);
    EXPECT_NEAR(RealAttenuation(1.050, 1.010), 64.98, 0.01);
    double abw = -1;
    EXPECT_NEAR(CalcABV(1.050, 1.010, abw), CalcABV(1.050, 1.010), 1e-12);
    EXPECT_NEAR(abw, CalcABW(1.050, 1.010), 1e-12);

    // A stronger beer by the same relations: OG 1.080 (19.31 P), FG 1.016 (4.08 P):
    // RE = 6.834, ABW = 12.476 / 1.8606 = 6.705 %, ABV = 1.016 / 0.79661 x 6.705 = 8.55 %.
    EXPECT_NEAR(CalcABV(1.080, 1.016), 8.55, 0.02);
}

TEST(AlcoholFormulaTest, NoFermentation)
{
    struct Case
    {
        const char* name;
        double og, fg;
    } cases[] = {{"OG equal to FG", 1.050, 1.050}, {"FG above OG", 1.040, 1.050}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CalcABV(c.og, c.fg), 0, 1e-12);
        EXPECT_NEAR(CalcABW(c.og, c.fg), 0, 1e-12);
        EXPECT_NEAR(ApparentAttenuation(c.og, c.fg), 0, 1e-12);
        EXPECT_NEAR(RealAttenuation(c.og, c.fg), 0, 1e-12);
        EXPECT_NEAR(RealExtract(c.og, c.fg), ToPlato(c.fg), 1e-12);
    }
    // The three-argument form does not raise the OG: an FG above it gives negative alcohol.
    double abw = 0;
    EXPECT_LT(CalcABV(1.040, 1.050, abw), 0);
    EXPECT_LT(abw, 0);
}

TEST(AlcoholFormulaTest, NoInfinityForTypedGravities)
{
    // Gravities a person can type into the calculators: 0, 1.000, an OG at the pole of the
    // calorie formula (1.775), an OG whose extract makes Balling's divisor vanish.
    const double gravities[] = {0, 0.99, 1.000, 1.050, 1.775, 2.0, 2.1, 10};
    for (double og : gravities)
    {
        for (double fg : gravities)
        {
            SCOPED_TRACE(Trace(og, fg));
            double abw = 0;
            EXPECT_TRUE(std::isfinite(RealExtract(og, fg)));
            EXPECT_TRUE(std::isfinite(RealAttenuation(og, fg)));
            EXPECT_TRUE(std::isfinite(ApparentAttenuation(og, fg)));
            EXPECT_TRUE(std::isfinite(CalcABW(og, fg)));
            EXPECT_TRUE(std::isfinite(CalcABV(og, fg)));
            EXPECT_TRUE(std::isfinite(CalcABV(og, fg, abw)));
            EXPECT_TRUE(std::isfinite(abw));
            EXPECT_TRUE(std::isfinite(alc_calories_per_12_oz(og, fg)));
            EXPECT_TRUE(std::isfinite(ext_calories_per_12_oz(og, fg)));
        }
    }
    EXPECT_EQ(alc_calories_per_12_oz(1.775, 1.010), 0);
}

TEST(AlcoholFormulaTest, Calories)
{
    // Hall's formulas for 12 US fl oz of OG 1.050 and FG 1.010:
    // alcohol 1881.22 x 1.010 x 0.040 / (1.775 - 1.050) = 104.83 kcal;
    // extract 3550 x 1.010 x (0.1808 x 1.050 + 0.8192 x 1.010 - 1.0004) = 60.35 kcal.
    EXPECT_NEAR(alc_calories_per_12_oz(1.050, 1.010), 104.83, 0.01);
    EXPECT_NEAR(ext_calories_per_12_oz(1.050, 1.010), 60.35, 0.01);
    EXPECT_EQ(alc_calories_per_12_oz(1.050, 1.050), 0);
}

// ---- Hop bitterness ----

TEST(HopFormulaTest, TinsethUtilisationMatchesHisPublishedTable)
{
    // Glenn Tinseth's utilisation table (three decimals, so +-0.0005), rows by boil minutes,
    // columns by boil gravity.
    struct Case
    {
        double gravity, minutes, util;
    } cases[] = {
        {1.030, 60, 0.276}, {1.040, 60, 0.252}, {1.050, 60, 0.231},  {1.060, 60, 0.211},
        {1.070, 60, 0.193}, {1.080, 60, 0.176}, {1.090, 60, 0.161},  {1.100, 60, 0.147},
        {1.110, 60, 0.135}, {1.120, 60, 0.123}, {1.030, 5, 0.055},   {1.050, 5, 0.046},
        {1.050, 10, 0.084}, {1.050, 15, 0.114}, {1.050, 20, 0.140},  {1.050, 30, 0.177},
        {1.050, 45, 0.212}, {1.050, 90, 0.247}, {1.050, 120, 0.252}, {1.050, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Trace(c.gravity, c.minutes));
        EXPECT_NEAR(tinseth_hop_utilization(c.gravity, c.minutes), c.util, 0.0005);
        EXPECT_EQ(TinsethUtil(c.gravity, c.minutes), tinseth_hop_utilization(c.gravity, c.minutes));
    }
    // The two factors of the utilisation, by hand: 1.65 x 0.000125^0.05 = 1.65 x 0.638036 =
    // 1.052760 and (1 - e^-2.4) / 4.15 = 0.909282 / 4.15 = 0.219104.
    EXPECT_NEAR(tinseth_hop_gravity_adjustment(1.050), 1.052760, 1e-6);
    EXPECT_NEAR(tinseth_hop_boil_time_factor(60), 0.219104, 1e-6);
}

TEST(HopFormulaTest, TinsethBitternessAndWeight)
{
    // 1 oz of 5 % hops boiled 60 minutes in 5 gallons of 1.050 wort:
    // 0.23069 x 5 x 1 x 74.627 / 5 = 17.2 IBU.
    EXPECT_NEAR(tinseth_hop_ibu(1, 5, 60, 1.050, 5), 17.22, 0.01);
    // Twice the hops or half the volume doubles it.
    EXPECT_NEAR(tinseth_hop_ibu(2, 5, 60, 1.050, 5), 2 * tinseth_hop_ibu(1, 5, 60, 1.050, 5), 1e-9);
    EXPECT_NEAR(tinseth_hop_weight(tinseth_hop_ibu(1.5, 6, 45, 1.060, 5.5), 6, 45, 1.060, 5.5), 1.5,
                1e-9);

    struct Case
    {
        const char* name;
        double oz, alpha, minutes, gallons;
    } nothing[] = {
        {"no boil", 1, 5, 0, 5},          {"negative time", 1, 5, -5, 5}, {"no hops", 0, 5, 60, 5},
        {"negative alpha", 1, -1, 60, 5}, {"no volume", 1, 5, 60, 0},
    };
    for (const Case& c : nothing)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tinseth_hop_ibu(c.oz, c.alpha, c.minutes, 1.050, c.gallons), 0);
    }
    // A weight for a bitterness no weight gives is 0, never an infinity.
    EXPECT_EQ(tinseth_hop_weight(20, 5, 0, 1.050, 5), 0);
    EXPECT_EQ(tinseth_hop_weight(20, 0, 60, 1.050, 5), 0);
}

TEST(HopFormulaTest, RagerTableAndGravityCorrection)
{
    // Rager's utilisation by whole minutes (Zymurgy, 1990), with this program's bands.
    struct Case
    {
        int minutes;
        double util;
    } cases[] = {{-3, 0.05},  {0, 0},      {1, 0.05},   {5, 0.05},   {6, 0.06},   {10, 0.06},
                 {15, 0.08},  {20, 0.101}, {25, 0.121}, {30, 0.153}, {33, 0.188}, {40, 0.228},
                 {45, 0.269}, {50, 0.281}, {55, 0.291}, {56, 0.3},   {90, 0.3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.minutes);
        EXPECT_DOUBLE_EQ(rager_hop_util(c.minutes), c.util);
    }
    // His gravity correction: none up to 1.050, then (G - 1.050) / 0.2; at 1.090 the
    // utilisation is divided by 1.2.
    EXPECT_EQ(rager_hop_gravity_adjustment(1.050), 0);
    EXPECT_NEAR(rager_hop_gravity_adjustment(1.090), 0.2, 1e-12);
    EXPECT_NEAR(RagerUtil(1.090, 60), 0.3 / 1.2, 1e-12);
    EXPECT_NEAR(RagerUtil(1.040, 32.6), 0.188, 1e-12);  // read at the nearest minute, 33
    EXPECT_EQ(RagerUtil(1.050, 0), 0);
    EXPECT_EQ(RagerUtil(1.050, 0.4), 0);

    // 1 oz of 5 % for 60 minutes in 5 gallons: 0.3 x 5 x 74.627 / 5 = 22.39 IBU; at 1.090 / 1.2.
    EXPECT_NEAR(rager_hop_ibu(1, 5, 60, 1.040, 5), 22.388, 0.001);
    EXPECT_NEAR(rager_hop_ibu(1, 5, 60, 1.090, 5), 22.388 / 1.2, 0.001);
    EXPECT_EQ(rager_hop_ibu(1, 5, 0, 1.050, 5), 0);
    EXPECT_EQ(rager_hop_ibu(1, 5, 60, 1.050, 0), 0);
    EXPECT_NEAR(rager_hop_weight(rager_hop_ibu(2, 7, 30, 1.080, 6), 7, 30, 1.080, 6), 2, 1e-9);
    EXPECT_EQ(rager_hop_weight(30, 7, 0, 1.080, 6), 0);
}

TEST(HopFormulaTest, GaretzIteration)
{
    // 1 oz of 5 % for 60 minutes in 5 gallons of 1.050 (no concentration, gravity factor 1):
    // utilisation band (60 - 1) / 5 = 11, 21 %; IBU = 21 x 5 x 0.749 / (5 x C) with
    // C = (1 + IBU / 260) x 1.02. From 50: 12.93, 14.69, 14.596, 14.601 (within 0.05: stop).
    EXPECT_NEAR(Garetz_hop_ibu(1, 5, 60, 1.050, 5, 5), 14.601, 0.001);
    EXPECT_NEAR(GaretzUtilization(1.050, 60), 0.19494, 1e-5);

    // The first two bands, 1 to 10 minutes, give nothing.
    for (double minutes : {0.5, 1.0, 5.0, 10.0, 10.9})
    {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(Garetz_hop_ibu(1, 5, minutes, 1.050, 5, 5), 0);
    }
    EXPECT_GT(Garetz_hop_ibu(1, 5, 11, 1.050, 5, 5), 0);
    // Beyond 70 minutes the last band holds, however long the boil.
    EXPECT_EQ(Garetz_hop_ibu(1, 5, 75, 1.050, 5, 5), Garetz_hop_ibu(1, 5, 1e12, 1.050, 5, 5));
    // No final volume gives 0; no boil volume is taken as 0.01 gallons, not a division by 0.
    EXPECT_EQ(Garetz_hop_ibu(1, 5, 60, 1.050, 0, 5), 0);
    EXPECT_TRUE(std::isfinite(Garetz_hop_ibu(1, 5, 60, 1.050, 5, 0)));
    // A concentrated boil (5 gallons final from 2.5 boiled) gives less than a full boil.
    EXPECT_LT(Garetz_hop_ibu(1, 5, 60, 1.050, 5, 2.5), Garetz_hop_ibu(1, 5, 60, 1.050, 5, 5));
}

TEST(HopFormulaTest, GaretzWeightFindsTheWeightOfABitterness)
{
    struct Case
    {
        double oz, alpha, minutes, gravity, gallons;
    } cases[] = {{1, 5, 60, 1.050, 5}, {2.5, 12, 45, 1.070, 6}, {1, 6, 30, 1.040, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.oz);
        const double ibu =
            Garetz_hop_ibu(c.oz, c.alpha, c.minutes, c.gravity, c.gallons, c.gallons);
        const double oz = Garetz_hop_weight(ibu, c.alpha, c.minutes, c.gravity, c.gallons);
        EXPECT_NEAR(Garetz_hop_ibu(oz, c.alpha, c.minutes, c.gravity, c.gallons, c.gallons), ibu,
                    0.1);
        EXPECT_NEAR(oz, c.oz, 0.02 * c.oz);
    }
    EXPECT_EQ(Garetz_hop_weight(0, 5, 60, 1.050, 5), 0);
    EXPECT_EQ(Garetz_hop_weight(-5, 5, 60, 1.050, 5), 0);
    // Bitterness that no weight gives: a 10-minute boil, or hops without alpha acid.
    EXPECT_EQ(Garetz_hop_weight(20, 5, 10, 1.050, 5), 0);
    EXPECT_EQ(Garetz_hop_weight(20, 0, 60, 1.050, 5), 0);
}

TEST(HopFormulaTest, WhirlpoolTemperatureFactor)
{
    // At or above boiling the factor is 1; at 80 C 2.39e11 x e^(-9773 / 353.15) = 0.229.
    EXPECT_EQ(whirlpool_hop_util(20, 1.050, 100), tinseth_hop_utilization(1.050, 20));
    EXPECT_EQ(whirlpool_hop_util(20, 1.050, 104), tinseth_hop_utilization(1.050, 20));
    EXPECT_NEAR(whirlpool_hop_util(20, 1.050, 80) / tinseth_hop_utilization(1.050, 20), 0.229,
                0.0005);
    // Colder wort isomerises less.
    EXPECT_LT(whirlpool_hop_util(20, 1.050, 70), whirlpool_hop_util(20, 1.050, 80));
    EXPECT_NEAR(whirlpool_hop_ibu(1, 5, 20, 1.050, 5, 80),
                whirlpool_hop_util(20, 1.050, 80) * 5 * HOP_IBU_K / 5, 1e-12);
    EXPECT_EQ(whirlpool_hop_ibu(1, 5, 20, 1.050, 0, 80), 0);
    EXPECT_EQ(whirlpool_hop_util(20, 1.050, -300), 0);  // below absolute zero: nothing
}

TEST(HopFormulaTest, UtilisationStaysBelowFortyPercentAndFallsWithGravity)
{
    double (*models[])(double, double) = {TinsethUtil, RagerUtil, GaretzUtilization};
    for (int model = 0; model < 3; ++model)
    {
        SCOPED_TRACE("model " + std::to_string(model));
        for (double minutes = 0; minutes <= 240; minutes += 7.5)
        {
            double previous = models[model](1.000, minutes);
            for (double gravity = 1.000; gravity <= 1.150; gravity += 0.005)
            {
                SCOPED_TRACE(Trace(gravity, minutes));
                const double util = models[model](gravity, minutes);
                EXPECT_GE(util, 0);
                EXPECT_LT(util, 0.4);
                EXPECT_LE(util, previous + 1e-12);
                previous = util;
            }
        }
    }
}

TEST(HopFormulaTest, PostBoilUtilisation)
{
    // A hop added at flame-out that stands 5 minutes counts at the boiling rate: Tinseth's
    // utilisation over those minutes, summed in steps of 0.1 minute (1 % for the steps).
    EXPECT_NEAR(PostBoilUtil(1.050, 0, 5), tinseth_hop_utilization(1.050, 5),
                0.01 * tinseth_hop_utilization(1.050, 5));
    EXPECT_EQ(PostBoilUtil(1.050, 60, 0), 0);
    // After a full boil the cooling wort adds less than the same time at the boil would.
    const double stand = PostBoilUtil(1.050, 60, 20);
    EXPECT_GT(stand, 0);
    EXPECT_LT(stand, tinseth_hop_utilization(1.050, 80) - tinseth_hop_utilization(1.050, 60));
    // A stand of a day ends: the linear cooling runs out and the sum stays finite.
    const double day = PostBoilUtil(1.050, 60, 1440);
    EXPECT_TRUE(std::isfinite(day));
    EXPECT_GE(day, stand);
    EXPECT_LT(day, 0.4);
}

TEST(HopFormulaTest, HopUtilByModelTemperatureAndWhirlpool)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::HopModel, 1);  // Rager chosen in the options
    struct Case
    {
        const char* name;
        int model;
        bool whirlpool;
        double degreesF, expected;
    } cases[] = {
        {"Tinseth at the boil", 0, false, 212, TinsethUtil(1.060, 45)},
        {"Rager at the boil", 1, false, 212, RagerUtil(1.060, 45)},
        {"Garetz at the boil", 2, false, 212, GaretzUtilization(1.060, 45)},
        {"model -1 uses the options' model", -1, false, 212, RagerUtil(1.060, 45)},
        {"model 3 uses the options' model", 3, false, 212, RagerUtil(1.060, 45)},
        // 176 F = 80 C: the isomerisation factor 2.39e11 x e^(-9773 / 353.15) = 0.228993.
        {"Tinseth at 176 F", 0, false, 176, TinsethUtil(1.060, 45) * 0.228993},
        {"whirlpool at 176 F", 2, true, 176, whirlpool_hop_util(45, 1.060, 80)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(HopUtil(1.060, 45, c.model, c.whirlpool, c.degreesF), c.expected, 1e-5);
    }
}

TEST(HopFormulaTest, BitternessOfOneHopAddition)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::HopModel, 0);
    options.Set(QVFormulaOpt::HopFormsOn, 0);  // no form changes: the models' own numbers
    const double volume = 5 * 128;             // 5 gallons in fl oz
    HopAddition hop;
    hop.amount = 1;
    hop.alpha = 5;
    hop.time = 60;
    // The worked Tinseth example through the hop addition: 17.2 IBU.
    EXPECT_NEAR(CalcIBU(hop, 1.050, volume, 100, false, 0), 17.22, 0.01);
    EXPECT_NEAR(CalcIBU(hop, 1.050, volume, 100, false, 1), rager_hop_ibu(1, 5, 60, 1.050, 5),
                1e-9);
    EXPECT_NEAR(CalcIBU(hop, 1.050, volume, 100, false, 2), Garetz_hop_ibu(1, 5, 60, 1.050, 5, 5),
                1e-9);
    EXPECT_NEAR(CalcIBU(hop, 1.050, volume, 100, false, 7), 17.22, 0.01);  // the options' model
    EXPECT_NEAR(CalcIBU(hop, 1.050, volume, 50, false, 0), 17.22 / 2, 0.01);

    HopAddition whirlpool = hop;
    whirlpool.use = HOP_USE_WHIRLPOOL;
    whirlpool.time = 20;
    whirlpool.whirlpoolTemp = 176;  // 80 C
    EXPECT_NEAR(CalcIBU(whirlpool, 1.050, volume, 100, false, 1),
                whirlpool_hop_ibu(1, 5, 20, 1.050, 5, 80), 1e-6);

    // Iso extract is bitter already: 1 oz of 5 % in 5 gallons is 5 x 74.627 / 5 = 74.6 IBU,
    // whatever the model, time or use.
    HopAddition iso = hop;
    iso.form = HOP_FORM_ISO_EXTRACT;
    iso.use = HOP_USE_DRY_HOP;
    iso.time = 0;
    EXPECT_NEAR(CalcIBU(iso, 1.050, volume, 30, false, 2), HOP_IBU_K, 1e-9);

    struct Case
    {
        const char* name;
        HopAddition hop;
        double volume;
    } nothing[] = {
        {"no amount", HopAddition{HOP_FORM_PELLET, HOP_USE_BOIL, 5, 0, 60, 194}, volume},
        {"dry hop", HopAddition{HOP_FORM_PELLET, HOP_USE_DRY_HOP, 5, 1, 60, 194}, volume},
        {"no volume", hop, 0},
        {"iso extract without volume", iso, 0},
    };
    for (const Case& c : nothing)
    {
        SCOPED_TRACE(c.name);
        for (int model = 0; model < 3; ++model)
            EXPECT_EQ(CalcIBU(c.hop, 1.050, c.volume, 100, false, model), 0);
    }
}

TEST(HopFormulaTest, UtilisationMultiplierOfFormAndUse)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::HopFirstWort, 10);
    options.Set(QVFormulaOpt::HopMash, -80);
    options.Set(QVFormulaOpt::HopLeaf, -80);
    options.Set(QVFormulaOpt::HopPlug, -8);
    options.Set(QVFormulaOpt::HopPellet, -10);
    options.Set(QVFormulaOpt::HopFormsOn, 1);
    struct Case
    {
        const char* name;
        int form, use;
        double percent;
        bool skipUse;
        double expected;
    } cases[] = {
        {"iso extract counts in full", HOP_FORM_ISO_EXTRACT, HOP_USE_DRY_HOP, 50, false, 1},
        {"dry hop counts nothing", HOP_FORM_PELLET, HOP_USE_DRY_HOP, 100, false, 0},
        {"pellet boil", HOP_FORM_PELLET, HOP_USE_BOIL, 100, false, 0.9},
        {"plug boil", HOP_FORM_PLUG, HOP_USE_BOIL, 100, false, 0.92},
        {"leaf boil", HOP_FORM_LEAF, HOP_USE_BOIL, 100, false, 0.2},
        {"CO2 extract boil", HOP_FORM_CO2_EXTRACT, HOP_USE_BOIL, 100, false, 1},
        {"pellet first wort", HOP_FORM_PELLET, HOP_USE_FIRST_WORT, 100, false, 1.1 * 0.9},
        {"first wort skipped", HOP_FORM_PELLET, HOP_USE_FIRST_WORT, 100, true, 0.9},
        {"leaf mash", HOP_FORM_LEAF, HOP_USE_MASH, 100, false, 0.2 * 0.2},
        {"mash skipped", HOP_FORM_LEAF, HOP_USE_MASH, 100, true, 0.2},
        {"half utilisation", HOP_FORM_PELLET, HOP_USE_BOIL, 50, false, 0.45},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HopAddition hop;
        hop.form = c.form;
        hop.use = c.use;
        EXPECT_NEAR(HopAdjustments(hop, c.percent, c.skipUse), c.expected, 1e-12);
    }
    options.Set(QVFormulaOpt::HopFormsOn, 0);
    HopAddition leaf;
    leaf.form = HOP_FORM_LEAF;
    EXPECT_NEAR(HopAdjustments(leaf, 100, false), 1, 1e-12);
}

TEST(HopFormulaTest, ShippedFormChangesKeepLeafHopsPlain)
{
    // The shipped changes with no option store: pellet -10 % and plug -8 % of the tables'
    // utilisation, leaf hops unchanged (they once shipped with the mash hops' -80 %, a fifth of
    // the bitterness), mash hops -80 %, first-wort hops +10 %.
    struct Case
    {
        const char* name;
        int form, use;
        double expected;
    } cases[] = {
        {"leaf boil", HOP_FORM_LEAF, HOP_USE_BOIL, 1},
        {"plug boil", HOP_FORM_PLUG, HOP_USE_BOIL, 0.92},
        {"pellet boil", HOP_FORM_PELLET, HOP_USE_BOIL, 0.9},
        {"leaf mash", HOP_FORM_LEAF, HOP_USE_MASH, 0.2},
        {"leaf first wort", HOP_FORM_LEAF, HOP_USE_FIRST_WORT, 1.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HopAddition hop;
        hop.form = c.form;
        hop.use = c.use;
        EXPECT_NEAR(HopAdjustments(hop, 100, false), c.expected, 1e-12);
    }
}

TEST(HopFormulaTest, AlphaAcidUnits)
{
    struct Case
    {
        int use;
        double minutes, expected;
    } cases[] = {
        {HOP_USE_BOIL, 14, 0},       {HOP_USE_BOIL, 14.99, 0},          {HOP_USE_BOIL, 15, 1.5 * 6},
        {HOP_USE_BOIL, 60, 1.5 * 6}, {HOP_USE_FIRST_WORT, 60, 1.5 * 6}, {HOP_USE_MASH, 60, 0},
        {HOP_USE_DRY_HOP, 60, 0},    {HOP_USE_WHIRLPOOL, 60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Trace(c.use, c.minutes));
        HopAddition hop;
        hop.use = c.use;
        hop.time = c.minutes;
        hop.amount = 1.5;
        hop.alpha = 6;
        EXPECT_DOUBLE_EQ(CalcAAU(hop), c.expected);
    }
}

TEST(HopFormulaTest, AlphaLostInStorage)
{
    // A storage index of 50 % loses half in 180 days at 68 F; each 27 F cooler halves the rate,
    // so at 41 F 180 days keep 0.5^0.5. An index of 100 % is taken as 99 %.
    struct Case
    {
        const char* name;
        double index, degreesF, days, factor, expected;
    } cases[] = {
        {"half in 180 days", 50, 68, 180, 1, 5},
        {"27 F cooler", 50, 41, 180, 1, 10 * sqrt(0.5)},
        {"sealed (factor 0.5)", 50, 68, 180, 0.5, 10 * sqrt(0.5)},
        {"no time", 50, 68, 0, 1, 10},
        {"index 99", 99, 68, 180, 1, 0.1},
        {"index 100 taken as 99", 100, 68, 180, 1, 0.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(HopAlpha(10, c.index, c.degreesF, c.days, c.factor), c.expected, 1e-9);
    }
}

// ---- Mash infusions and decoctions ----

namespace
{
// Palmer's mash equations (How to Brew) take grain at 0.2 quarts of water per pound per degree;
// in litres per kilogram that is 0.2 x 0.946353 / 0.453592 = 0.41727, with which this program's
// heat balance gives his numbers.
const double kPalmerGrainHeat = 0.2 * 0.946352946 / 0.45359237;
const double kFlOzPerGallon = 128;
const double kOzPerPound = 16;
}  // namespace

TEST(MashFormulaTest, StrikeTemperature)
{
    FormulaOptionsScope options;
    // 3 gallons of water on 10 lb of grain at 68 F for a 152 F rest, no tun, grain heat 0.4:
    // 66.667 + 0.4 x 4.5359 x (66.667 - 20) / 11.356 = 74.12 C = 165.4 F.
    options.Set(QVFormulaOpt::GrainHeat, 0.4);
    EXPECT_NEAR(MashInTemp(3 * kFlOzPerGallon, 152, 10 * kOzPerPound, 68, 0, 0.3, 0, 68), 165.4,
                0.05);
    // No water: the step temperature.
    EXPECT_EQ(MashInTemp(0, 152, 160, 68, 100, 0.3, 1280, 68), 152);

    // Palmer: 1.5 qt/lb, grain at 70 F, rest at 156 F: 0.2 / 1.5 x (156 - 70) + 156 = 167.47 F.
    options.Set(QVFormulaOpt::GrainHeat, kPalmerGrainHeat);
    const double grain = 10 * kOzPerPound;
    const double water = 15 * 32;  // 15 quarts in fl oz
    EXPECT_NEAR(MashInTemp(water, 156, grain, 70, 0, 0.3, 0, 70), 167.47, 0.01);
}

TEST(MashFormulaTest, StrikeTemperatureRisesWithTargetAndFallsWithWater)
{
    const double grain = 12 * kOzPerPound;
    for (double tunWeight : {0.0, 8 * kOzPerPound})
    {
        SCOPED_TRACE(tunWeight);
        for (double ratio = 0.75; ratio <= 3; ratio += 0.25)  // quarts per pound
        {
            const double water = ratio * 12 * 32;
            double previous = -1e9;
            for (double target = 95; target <= 170; target += 5)
            {
                SCOPED_TRACE(Trace(ratio, target));
                const double strike =
                    MashInTemp(water, target, grain, 65, tunWeight, 0.12, 10 * 128, 65);
                EXPECT_GT(strike, previous);
                EXPECT_LT(MashInTemp(water * 1.1, target, grain, 65, tunWeight, 0.12, 10 * 128, 65),
                          strike);
                previous = strike;
            }
        }
    }
}

TEST(MashFormulaTest, TunTakesHeatOnlyWhereTheMashFillsIt)
{
    const double grain = 10 * kOzPerPound;
    const double water = 3 * kFlOzPerGallon;
    const double tun = 8 * kOzPerPound;
    const double whole = MashInTemp(water, 152, grain, 68, tun, 0.12, 0, 60);  // no volume given
    // A small tun (80 % of it below the mash) keeps its whole mass.
    EXPECT_NEAR(MashInTemp(water, 152, grain, 68, tun, 0.12, 2 * kFlOzPerGallon, 60), whole, 1e-9);
    // A tun whose 80 % is twice the mash counts half its mass.
    const double mash = water + GrainVol(grain);
    EXPECT_NEAR(MashInTemp(water, 152, grain, 68, tun, 0.12, 2 * mash / 0.8, 60),
                MashInTemp(water, 152, grain, 68, tun / 2, 0.12, 0, 60), 1e-9);
    EXPECT_GT(whole, MashInTemp(water, 152, grain, 68, 0, 0.12, 0, 60));  // a cool tun takes heat
}

TEST(MashFormulaTest, LaterInfusions)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::GrainHeat, kPalmerGrainHeat);
    // Palmer: a mash of 8 lb with 8 qt of water at 104 F raised to 140 F with boiling water
    // (210 F) needs (140 - 104) x (0.2 x 8 + 8) / (210 - 140) = 4.937 qt = 157.99 fl oz.
    const double grain = 8 * kOzPerPound;
    const double water = 8 * 32;
    const double added = InfuseAmount(210, 140, water, 104, grain, 0, 0.3, 0);
    EXPECT_NEAR(added, 36.0 * 9.6 / 70 * 32, 0.05);
    // The same infusion the other way round: that much water must be at 210 F.
    EXPECT_NEAR(InfuseTemp(added, 140, water, 104, grain, 0, 0.3, 0), 210, 0.01);
    EXPECT_EQ(InfuseTemp(0, 140, water, 104, grain, 0, 0.3, 0), 140);
    EXPECT_EQ(InfuseTemp(-5, 140, water, 104, grain, 0, 0.3, 0), 140);

    struct Case
    {
        const char* name;
        double waterTemp, target, current;
    } none[] = {
        {"target equal to the mash", 212, 150, 150},
        {"water at the target", 150, 150, 120},
        {"water at the target, mash hotter", 150, 150, 160},  // no division by 0
        {"hot water cannot cool", 212, 140, 150},
        {"cold water cannot heat", 60, 150, 140},
    };
    for (const Case& c : none)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InfuseAmount(c.waterTemp, c.target, water, c.current, grain, 0, 0.3, 0), 0);
    }
    // Cold water that cools a mash towards a lower target is computed.
    EXPECT_GT(InfuseAmount(50, 145, water, 155, grain, 0, 0.3, 0), 0);
}

TEST(MashFormulaTest, Decoction)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::GrainVolume, 0.652);
    options.Set(QVFormulaOpt::GrainHeat, 0.4);
    const double grain = 10 * kOzPerPound;    // 4.5359 kg, 2.9574 l in the mash
    const double water = 4 * kFlOzPerGallon;  // 15.1416 l
    // Without a tun the share is (149 - 122) / (212 - 122) = 0.3 of the 18.099 l mash: 5.4297 l =
    // 183.60 fl oz.
    EXPECT_NEAR(DecoctVol(149, water, 122, grain, 0, 0.3, 0, 212), 183.60, 0.05);
    // A tun to heat as well needs a larger share.
    EXPECT_GT(DecoctVol(149, water, 122, grain, 80, 0.3, 0, 212),
              DecoctVol(149, water, 122, grain, 0, 0.3, 0, 212));
    // Never more than the whole mash.
    const double mash = water + GrainVol(grain);
    EXPECT_NEAR(DecoctVol(230, water, 122, grain, 0, 0.3, 0, 212), mash, 1e-9);
    EXPECT_NEAR(DecoctVol(205, water, 122, grain, 200, 0.3, 0, 212), mash, 1e-9);
    // Already boiling, or nothing in the mash: no decoction.
    EXPECT_EQ(DecoctVol(160, water, 212, grain, 0, 0.3, 0, 212), 0);
    EXPECT_EQ(DecoctVol(160, 0, 122, 0, 80, 0.3, 0, 212), 0);
    // A step no warmer than the one before needs no decoction: boiled mash cannot cool the mash
    // (110 F after 122 F was -81.6 fl oz).
    for (double step : {110.0, 122.0})
        EXPECT_EQ(DecoctVol(step, water, 122, grain, 0, 0.3, 0, 212), 0) << step;
    // No grain heat and no water: 0 rather than a division by 0.
    options.Set(QVFormulaOpt::GrainHeat, 0);
    EXPECT_EQ(DecoctVol(149, 0, 122, grain, 80, 0.3, 0, 212), 0);
}

TEST(MashFormulaTest, GrainVolumeAndBoilingPoint)
{
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::GrainVolume, 0.652);
    // 10 lb = 4.5359 kg take 2.9574 l = 100.00 fl oz.
    EXPECT_NEAR(GrainVol(10 * kOzPerPound), 100.00, 0.01);
    EXPECT_EQ(GrainVol(0), 0);
    // 3.24 mC lower per metre: 212 F at sea level; 5000 ft = 1524 m: 95.06 C = 203.11 F.
    EXPECT_NEAR(BoilTemp(0), 212, 1e-9);
    EXPECT_NEAR(BoilTemp(5000), 203.11, 0.01);
}

TEST(MashFormulaTest, DefaultsOfTheOptions)
{
    // Without an option store the formulas use the options' shipped defaults: 0.652 l/kg and a
    // grain heat of 0.38.
    const double strike = MashInTemp(3 * kFlOzPerGallon, 152, 160, 68, 0, 0.3, 0, 68);
    EXPECT_NEAR(GrainVol(10 * kOzPerPound), 100.00, 0.01);
    FormulaOptionsScope options;
    options.Set(QVFormulaOpt::GrainHeat, 0.38);
    EXPECT_EQ(MashInTemp(3 * kFlOzPerGallon, 152, 160, 68, 0, 0.3, 0, 68), strike);
}

// ---- Acids and mash pH ----

TEST(AcidFormulaTest, DissociationConstants)
{
    struct Case
    {
        int acid;
        double pk1, pk2, pk3;
    } cases[] = {{0, 3.86, 20, 20},     {1, 3.86, 20, 20}, {2, 2.12, 7.2, 12.44}, {3, 3.86, 20, 20},
                 {4, 3.14, 4.77, 6.39}, {5, 4.75, 20, 20}, {6, -7, 20, 20},       {7, -1, 1.92, 20},
                 {8, 2.98, 4.34, 20},   {9, 3.86, 20, 20}, {-1, 3.86, 20, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.acid);
        double pk1 = 0;
        double pk2 = 0;
        double pk3 = 0;
        GetAcidPKs(c.acid, pk1, pk2, pk3);
        EXPECT_EQ(pk1, c.pk1);
        EXPECT_EQ(pk2, c.pk2);
        EXPECT_EQ(pk3, c.pk3);
    }
}

TEST(AcidFormulaTest, ProtonsGivenUp)
{
    struct Case
    {
        int acid;
        double pH, protons, tolerance;
    } cases[] = {
        {ACID_LACTIC, 3.86, 0.5, 1e-12},        // at its pK half the acid has given up its proton
        {ACID_LACTIC, 5.4, 0.97197, 1e-5},      // 1 / (1 + 10^-1.54)
        {ACID_PHOSPHORIC, 5.4, 1.01508, 1e-5},  // a little of the second proton too
        {ACID_PHOSPHORIC, 7.2, 1.5, 1e-4},      // at pK2 halfway between one and two
        {6, 5.4, 1, 1e-9},                      // hydrochloric: strong, exactly one
        {7, 5.4, 2, 1e-3},                      // sulfuric: strong, two
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Trace(c.acid, c.pH));
        EXPECT_NEAR(AcidFraction(c.acid, c.pH), c.protons, c.tolerance);
    }
}

TEST(AcidFormulaTest, MashPHSlope)
{
    EXPECT_NEAR(MashRASlope(1, 3), 0.47930613 * 3 * 0.17 / 1.5, 1e-12);
    EXPECT_NEAR(MashRASlope(1, 3), 0.16296, 1e-5);
    EXPECT_NEAR(MashRASlope(0, 3), 0.079, 1e-12);  // 0.037 + 0.014 x 3
    EXPECT_NEAR(MashRASlope(2, 3), 0.079, 1e-12);  // every model but 1 is the simple one
}

TEST(AcidFormulaTest, AcidPerLitre)
{
    struct Case
    {
        const char* name;
        double mEq;
        int acid;
        double concentration;
        int model;
        double expected, tolerance;
    } cases[] = {
        // 90.09 mg per mEq of lactic acid; 88 % solution of density 1 + 0.237 x 0.88:
        // 1 x 100 x 90.09 / (88 x 1.20856 x 1000) = 0.08471 ml.
        {"88 % lactic", 1, ACID_LACTIC, 88, 0, 0.08471, 1e-5},
        // Acid malt holding 2 % lactic acid: 100 x 90.09 / (2 x 1000) = 4.5045 g.
        {"acid malt", 1, ACID_MALT, 2, 0, 4.5045, 1e-9},
        // 10 % phosphoric: density 1 + 0.049 + 0.00375; 100 x 98 / (10 x 1.05275 x 1000).
        {"10 % phosphoric", 1, ACID_PHOSPHORIC, 10, 0, 0.93090, 1e-5},
        // Model 1 divides by the protons given up at pH 5.4.
        {"88 % lactic, model 1", 1, ACID_LACTIC, 88, 1, 0.08471 / 0.97197, 1e-5},
        {"no acid", 5, ACID_NONE, 88, 1, 0, 0},
        {"no acid, model 0", 5, ACID_NONE, 10, 0, 0, 0},
        {"a 0 % solution neutralises nothing", 1, ACID_LACTIC, 0, 0, 0, 0},
        {"acid malt without acid", 1, ACID_MALT, 0, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PHAcidPerLiter(c.mEq, c.acid, c.concentration, c.model), c.expected,
                    c.tolerance);
    }
    EXPECT_NEAR(PHAcidPerLiter(3, ACID_LACTIC, 88, 0), 3 * PHAcidPerLiter(1, ACID_LACTIC, 88, 0),
                1e-12);
}

TEST(AcidFormulaTest, SpargeAcid)
{
    // Water of 100 ppm bicarbonate at pH 8.0 brought to pH 5.5.
    EXPECT_NEAR(BNWSpargeAcidification(100, 8, 5.5, ACID_LACTIC), 0.0014903, 1e-7);
    EXPECT_NEAR(SpargeAcidConcentration(100, 8, 5.5), 0.0014509, 1e-7);
    // Phosphoric acid gives up more protons at 5.5 than lactic acid: less of it is needed.
    EXPECT_LT(BNWSpargeAcidification(100, 8, 5.5, ACID_PHOSPHORIC),
              BNWSpargeAcidification(100, 8, 5.5, ACID_LACTIC));
    // No change wanted: nothing; a target above the water's pH: negative (the callers clamp).
    EXPECT_NEAR(BNWSpargeAcidification(100, 8, 8, ACID_LACTIC), 0, 1e-15);
    EXPECT_NEAR(SpargeAcidConcentration(100, 8, 8), 0, 1e-15);
    EXPECT_LT(BNWSpargeAcidification(100, 6, 7, ACID_LACTIC), 0);
    EXPECT_LT(SpargeAcidConcentration(100, 6, 7), 0);
    // Water at the titration end point: nothing to compute with, 0 rather than an infinity.
    EXPECT_EQ(BNWSpargeAcidification(100, 4.3, 4.0, ACID_LACTIC), 0);
    // Twice the bicarbonate needs twice the acid.
    EXPECT_NEAR(BNWSpargeAcidification(200, 8, 5.5, ACID_LACTIC), 2 * 0.0014903, 2e-7);
}
