// Tests of the free brewing formulas against the published tables and worked examples they come
// from (Tinseth's and Rager's utilisation, Garetz's iteration, the carbonate system), hand
// calculations, and properties any bitterness model must keep.
#include "QuillVane4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
// Installs option values for the formulas while it lives; options it does not set read as before.
class FormulaOptionsScope
{
public:
    FormulaOptionsScope() { s_previous = SetFormulaOptionReader(Read); }
    ~FormulaOptionsScope()
    {
        SetFormulaOptionReader(s_previous);
        s_values.clear();
    }
    void Set(QVFormulaOpt option, double value) { s_values[static_cast<int>(option)] = value; }

private:
    static double Read(int id)
    {
        auto it = s_values.find(id);
        return it != s_values.end() ? it->second : s_previous(id);
    }
    static std::map<int, double> s_values;
    static QVFormulaOptionReader s_previous;
};
std::map<int, double> FormulaOptionsScope::s_values;
QVFormulaOptionReader FormulaOptionsScope::s_previous;

std::string Trace(double a, double b)
{
    return std::to_string(a) + ", " + std::to_string(b);
}
}  // namespace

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
