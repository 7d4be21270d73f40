// Tests of the water solver: the best-fit salt additions and the non-negative least-squares routine
// beneath them, checked against exact fits, hand calculations and the optimality conditions that
// define a non-negative least-squares solution.
#include "VBrewMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The ppm per g/gal of each salt, one column per salt (Ca, Mg, Na, SO4, Cl, HCO3), written out
// again here so that a slip in the solver's own table shows.
const double kSaltColumns[8][6] = {
    {61.478, 0, 0, 147.359, 0, 0},   // gypsum
    {0, 0, 103.891, 0, 160.212, 0},  // table salt
    {0, 26.043, 0, 102.933, 0, 0},   // Epsom salt
    {95.371, 0, 0, 0, 168.731, 0},   // calcium chloride
    {0, 0, 72.275, 0, 0, 191.827},   // baking soda
    {105.754, 0, 0, 0, 0, 322.016},  // chalk
    {0, 31.573, 0, 0, 92.111, 0},    // magnesium chloride
    {142.856, 0, 0, 0, 0, 434.991},  // pickling lime
};

struct WaterFit
{
    std::vector<double> salts = std::vector<double>(8, -1.0);
};

WaterFit Fit(const double (&diff)[6], bool useChalk, bool useLime)
{
    double rhs[6];
    for (int i = 0; i < 6; ++i)
        rhs[i] = diff[i];
    WaterFit fit;
    CalcIdealWaterProfile(rhs, fit.salts.data(), useChalk, useLime);
    return fit;
}

// The ion changes that a set of salt amounts gives.
std::vector<double> IonsOf(const std::vector<double>& salts)
{
    std::vector<double> ions(6, 0.0);
    for (int s = 0; s < 8; ++s)
        for (int i = 0; i < 6; ++i)
            ions[i] += kSaltColumns[s][i] * salts[s];
    return ions;
}
}  // namespace

TEST(VBrewMathTest, SaltFitsOfSimpleTargets)
{
    const double gypsum[6] = {61.478, 0, 0, 147.359, 0, 0};
    const double chalk[6] = {105.754, 0, 0, 0, 0, 322.016};
    const double none[6] = {0, 0, 0, 0, 0, 0};
    const double less[6] = {-10, -5, -20, -40, -30, -100};
    // Lime alone against the chalk column, by hand: (105.754 x 142.856 + 322.016 x 434.991) /
    // (142.856^2 + 434.991^2) = 155181.7 / 209625.0 = 0.74028.
    struct Case
    {
        const char* name;
        const double* diff;
        bool useChalk, useLime;
        double expected[8];
        double tolerance;
    } cases[] = {
        {"gypsum column", gypsum, true, true, {1, 0, 0, 0, 0, 0, 0, 0}, 1e-9},
        {"gypsum column, no chalk or lime", gypsum, false, false, {1, 0, 0, 0, 0, 0, 0, 0}, 1e-9},
        {"chalk column", chalk, true, true, {0, 0, 0, 0, 0, 1, 0, 0}, 1e-9},
        {"chalk column, chalk banned", chalk, false, true, {0, 0, 0, 0, 0, 0, 0, 0.74028}, 5e-5},
        {"no change", none, true, true, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"less of every ion", less, true, true, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"less of every ion, no chalk", less, false, true, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double diff[6];
        for (int i = 0; i < 6; ++i)
            diff[i] = c.diff[i];
        WaterFit fit = Fit(diff, c.useChalk, c.useLime);
        for (int s = 0; s < 8; ++s)
        {
            SCOPED_TRACE("salt " + std::to_string(s));
            EXPECT_NEAR(fit.salts[s], c.expected[s], c.tolerance);
        }
    }
}

TEST(VBrewMathTest, BannedSaltsAreZeroAndTheOthersKeepTheirPlaces)
{
    // Magnesium chloride alone: with chalk banned its column moves left during the fit and must
    // come back to its own place.
    const double magnesiumChloride[6] = {0, 31.573, 0, 0, 92.111, 0};
    const double lime[6] = {142.856, 0, 0, 0, 0, 434.991};
    for (bool useChalk : {true, false})
    {
        for (bool useLime : {true, false})
        {
            SCOPED_TRACE(std::string("chalk ") + (useChalk ? "on" : "off") + ", lime " +
                         (useLime ? "on" : "off"));
            WaterFit mg = Fit(magnesiumChloride, useChalk, useLime);
            EXPECT_NEAR(mg.salts[6], 1, 1e-9);
            WaterFit fit = Fit(lime, useChalk, useLime);
            if (!useChalk)
            {
                EXPECT_EQ(fit.salts[5], 0);
            }
            if (!useLime)
            {
                EXPECT_EQ(fit.salts[7], 0);
            }
            EXPECT_NEAR(fit.salts[7], useLime ? 1 : 0, 1e-9);
            for (double amount : fit.salts)
                EXPECT_GE(amount, 0);
        }
    }
}

TEST(VBrewMathTest, ReachableTargetsAreMetExactly)
{
    // Each target is a non-negative mix of salts, so the best fit leaves no residual.
    const std::vector<std::vector<double>> mixes = {
        {1, 0.5, 2, 0, 0, 0, 0, 0},
        {0, 0, 0, 1.5, 0.25, 0, 0.75, 0},
        {0.3, 0.2, 0.1, 0.4, 0.5, 0, 0, 0},
    };
    for (size_t k = 0; k < mixes.size(); ++k)
    {
        SCOPED_TRACE("mix " + std::to_string(k));
        std::vector<double> target = IonsOf(mixes[k]);
        double diff[6];
        for (int i = 0; i < 6; ++i)
            diff[i] = target[i];
        WaterFit fit = Fit(diff, /*useChalk=*/true, /*useLime=*/true);
        std::vector<double> got = IonsOf(fit.salts);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], target[i], 1e-6) << "ion " << i;
    }
}

TEST(VBrewMathTest, NnlsMeetsTheOptimalityConditions)
{
    // A solution of min |Ax - b| with x >= 0 is optimal exactly when the gradient
    // w = A^T (b - Ax) is nowhere positive and is 0 wherever x is positive (Kuhn-Tucker).
    const std::vector<std::vector<double>> targets = {
        {50, 10, 20, 150, 60, 0},     // a pale ale's changes: sulfate forward
        {80, 5, 15, 30, 120, 40},     // chloride forward
        {-20, 8, 30, 200, -10, 120},  // some ions must fall: only a partial fit
        {0, 0, 0, 0, 0, 300},         // bicarbonate alone cannot be met without calcium
        {200, 40, 100, 400, 300, 250},
    };
    for (size_t k = 0; k < targets.size(); ++k)
    {
        SCOPED_TRACE("target " + std::to_string(k));
        const int m = 6;
        const int n = 8;
        double a[m * n];
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i)
                a[i + j * m] = kSaltColumns[j][i];
        double b[m];
        for (int i = 0; i < m; ++i)
            b[i] = targets[k][i];
        double x[n];
        double w[n];
        double zz[m];
        int index[n];
        double rnorm = -1;
        int mode = 0;
        nnls(a, m, m, n, b, x, &rnorm, w, zz, index, &mode);
        EXPECT_EQ(mode, 1);

        std::vector<double> salts(x, x + n);
        std::vector<double> fitted = IonsOf(salts);
        double residualNorm = 0;
        std::vector<double> residual(m);
        for (int i = 0; i < m; ++i)
        {
            residual[i] = targets[k][i] - fitted[i];
            residualNorm += residual[i] * residual[i];
        }
        EXPECT_NEAR(rnorm, sqrt(residualNorm), 1e-6);
        for (int j = 0; j < n; ++j)
        {
            double gradient = 0;
            for (int i = 0; i < m; ++i)
                gradient += kSaltColumns[j][i] * residual[i];
            SCOPED_TRACE("salt " + std::to_string(j));
            EXPECT_GE(x[j], 0);
            EXPECT_LE(gradient, 1e-6);
            if (x[j] > 1e-9)
            {
                EXPECT_NEAR(gradient, 0, 1e-6);
            }
        }
    }
}

TEST(VBrewMathTest, RepeatedFitsGiveTheSameAnswer)
{
    const double target[6] = {80, 5, 15, 30, 120, 40};
    WaterFit first = Fit(target, true, false);
    Fit(target, false, true);  // a different fit in between
    WaterFit again = Fit(target, true, false);
    EXPECT_EQ(first.salts, again.salts);
}

TEST(VBrewMathTest, NnlsRefusesBadDimensions)
{
    double a[1] = {1};
    double b[1] = {1};
    double x[1] = {7};
    double w[1];
    double zz[1];
    int index[1];
    double rnorm = 0;
    int mode = 0;
    nnls(a, 1, 0, 1, b, x, &rnorm, w, zz, index, &mode);
    EXPECT_EQ(mode, 2);
    nnls(a, 1, 1, 0, b, x, &rnorm, w, zz, index, &mode);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(x[0], 7);  // left alone
}

TEST(VBrewMathTest, GivensRotationZeroesTheSecondComponent)
{
    struct Case
    {
        double a, b;
    } cases[] = {{3, 4}, {-3, 4}, {4, -3}, {0, 2}, {2, 0}, {0, 0}, {-5, -12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        double a = c.a;
        double b = c.b;
        double cs = 0;
        double sn = 0;
        double sig = 0;
        g1(&a, &b, &cs, &sn, &sig);
        EXPECT_NEAR(sig, hypot(c.a, c.b), 1e-12);
        EXPECT_NEAR(-sn * c.a + cs * c.b, 0, 1e-12);  // the rotated b
        EXPECT_NEAR(cs * c.a + sn * c.b, sig, 1e-12);
    }
    double a = 3;  // sig may be the same variable as a
    double b = 4;
    double cs = 0;
    double sn = 0;
    g1(&a, &b, &cs, &sn, &a);
    EXPECT_DOUBLE_EQ(a, 5);
    EXPECT_DOUBLE_EQ(cs, 0.6);
}

TEST(VBrewMathTest, DSignTakesTheSecondSign)
{
    struct Case
    {
        double a, b, expected;
    } cases[] = {{3, 1, 3}, {3, -1, -3}, {-3, 1, 3}, {-3, -1, -3}, {-3, 0, 3}};
    for (Case c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(d_sign(c.a, c.b), c.expected);
    }
}
