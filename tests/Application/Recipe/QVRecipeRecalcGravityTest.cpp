// Tests of the recipe's gravities and efficiencies: the estimated OG by phase, the final gravity
// with its yeast, mash-temperature and tolerance rules, the efficiencies and the adjust limits.
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"

#include <cmath>
#include <vector>

namespace
{
class QVRecipeGravityTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        QGetOpt()->SetInt(O_ATTEN_FOLLOWS_MASH, 0);
    }
    // 10 lb of 80 % malt at 75 % efficiency: 160 / 16 x 36.8 x 0.75 = 276 points x gallons, OG
    // 1.0552 in 5 gallons.
    QData AddBaseMalt()
    {
        QData malt = AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
        malt.SetDouble(F_G_YIELD, 80);
        return malt;
    }
    static double Gravity(double pointsGallons, double gallons)
    {
        return 1 + pointsGallons / gallons / 1000;
    }
};

// London pride by hand: 9 kg of 82.61 % and 0.6 kg of 76.09 % at 65 % in 40 L:
// (317.466 x 38.0006 + 21.164 x 35.0014) x 0.65 / 16 = 520.0 points x gallons in 10.567 gallons.
TEST_F(QVRecipeGravityTest, LondonPrideByHand)
{
    recipe.SetInt(F_R_TYPE, 2);
    SetSizes(1352.5609, 1600);
    Equipment().SetDouble(F_E_EFFICIENCY, 65);
    AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 9000 / 28.349523125)
        .SetDouble(F_G_YIELD, 82.61);
    AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_MASH, 600 / 28.349523125)
        .SetDouble(F_G_YIELD, 76.09);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.0492, 0.0005);
}

// Which fermentables count up to a phase: everything up to the phase's use, and the sparge.
TEST_F(QVRecipeGravityTest, PhasesCountTheirFermentables)
{
    recipe.SetInt(F_R_TYPE, 1);
    SetSizes(640, 800);
    // 1 lb of sugar gives 46 points x gallons at its full yield.
    struct Item
    {
        int use;
    } items[] = {{QVGrain::USE_BOIL},  {QVGrain::USE_PRIMARY},  {QVGrain::USE_SECONDARY},
                 {QVGrain::USE_LATER}, {QVGrain::USE_BOTTLING}, {QVGrain::USE_SPARGE}};
    for (const Item& item : items)
        AddGrain(wxT("Sugar"), QVGrain::SUGAR, item.use, 16).SetDouble(F_G_YIELD, 100);
    struct Case
    {
        int phase;
        double points;
    } cases[] = {
        {QVGrain::USE_MASH, 46},   {QVGrain::USE_BOIL, 92},    {QVGrain::USE_PRIMARY, 138},
        {QVGrain::USE_LATER, 230}, {QVGrain::USE_SPARGE, 276},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(QVRecipe::OGPointsPhase(recipe, c.phase), c.points, 1e-9);
    }
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), Gravity(138, 5), 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_VIRTUAL_OG), Gravity(230, 5), 1e-9);
    EXPECT_EQ(QVRecipe::EstimateOG(recipe, 0, QVGrain::USE_PRIMARY), 1);
    // The runnings: the mash phase's 46 points in the batch, diluted into the 800 fl oz boil
    // from batch plus trub loss (640 + 0).
    EXPECT_NEAR(recipe.GetDouble(F_R_POST_MASH_OG), 1 + 9.2 * 640 / 800 / 1000, 1e-9);
}

// Extract recipes ferment batch plus trub loss; the others the batch.
TEST_F(QVRecipeGravityTest, ExtractRecipesCountTheTrubLoss)
{
    SetSizes(640, 800);
    Equipment().SetDouble(F_E_TRUB_LOSS, 64);
    AddGrain(wxT("Syrup"), QVGrain::EXTRACT, QVGrain::USE_BOIL, 16).SetDouble(F_G_YIELD, 100);
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), Gravity(46, 5.5), 1e-9);
    recipe.SetInt(F_R_TYPE, 1);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), Gravity(46, 5), 1e-9);
}

// Attenuation: 73 % without a primary yeast, the middle of a yeast's range otherwise; a yeast
// added in secondary does not count. FG points: 276 x (1 - a / 100) in 5 gallons.
TEST_F(QVRecipeGravityTest, FinalGravityFromThePrimaryYeast)
{
    recipe.SetInt(F_R_TYPE, 1);
    SetSizes(640, 800);
    Equipment().SetDouble(F_E_EFFICIENCY, 75);
    AddBaseMalt();
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.0552, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * 0.27, 5), 1e-9);

    QData secondary = AddYeast(QVYeast::ALE, true);
    secondary.SetDouble(F_Y_MIN_ATTEN, 90);
    secondary.SetDouble(F_Y_MAX_ATTEN, 90);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * 0.27, 5), 1e-9);

    QData primary = AddYeast(QVYeast::ALE, false);
    primary.SetDouble(F_Y_MIN_ATTEN, 68);
    primary.SetDouble(F_Y_MAX_ATTEN, 76);
    primary.SetDouble(F_Y_TOLERANCE, 10);
    QData later = AddYeast(QVYeast::ALE, false);
    later.SetDouble(F_Y_MIN_ATTEN, 50);
    later.SetDouble(F_Y_MAX_ATTEN, 50);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * 0.28, 5), 1e-9);
}

// A yeast stops at its alcohol tolerance: a 3 % yeast on a 1.0552 wort ends where the alcohol is
// 3 % within 0.04.
TEST_F(QVRecipeGravityTest, TheYeastStopsAtItsTolerance)
{
    recipe.SetInt(F_R_TYPE, 1);
    SetSizes(640, 800);
    Equipment().SetDouble(F_E_EFFICIENCY, 75);
    AddBaseMalt();
    QData yeast = AddYeast(QVYeast::ALE, false);
    yeast.SetDouble(F_Y_MIN_ATTEN, 75);
    yeast.SetDouble(F_Y_MAX_ATTEN, 75);
    yeast.SetDouble(F_Y_TOLERANCE, 3);
    const double fg = recipe.GetDouble(F_R_EST_FG);
    EXPECT_GT(fg, Gravity(276 * 0.25, 5));
    EXPECT_NEAR(CalcABV(1.0552, fg), 3, 0.04);
    // Tolerance 0 means none.
    yeast.SetDouble(F_Y_TOLERANCE, 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * 0.25, 5), 1e-9);
}

TEST_F(QVRecipeGravityTest, ToleranceSearchCases)
{
    struct Case
    {
        double og, fg, tolerance;
    } cases[] = {{1.100, 1.000, 12}, {1.060, 1.005, 5}, {1.150, 0.990, 18}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tolerance);
        const double fg = FGFromTolerance(c.og, c.fg, c.tolerance);
        EXPECT_NEAR(CalcABV(c.og, fg), c.tolerance, 0.04);
        EXPECT_GT(fg, c.fg);
        EXPECT_LT(fg, 1.18);
    }
}

// All-grain recipes: the main rest moves the attenuation by the rate per degree from the
// reference. Yeast 72 %; reference 152, rate -0.5.
TEST_F(QVRecipeGravityTest, MashTemperatureMovesTheAttenuation)
{
    struct Case
    {
        std::vector<double> steps;
        double attenuation;
    } cases[] = {
        {{165}, 68},         // 13 from the reference, held to 160: 72 - 0.5 x 8
        {{148, 153}, 74},    // 148 kept: a rest at 139 or more below the reference stays
        {{130, 153}, 71.5},  // 130 is below 139, so the closer 153 replaces it
        {{140, 153}, 76},    // 140 kept, held to 144
        {{156, 148}, 70},    // 156 first; 148 is no closer
        {{100, 200}, 72},    // no step within 40 degrees: the reference itself
        {{130, 150}, 73},    // 150 is closer than 130
        {{}, 72},
    };
    QGetOpt()->SetInt(O_ATTEN_FOLLOWS_MASH, 1);
    QGetOpt()->SetDouble(O_MASH_REF_TEMP, 152);
    QGetOpt()->SetDouble(O_ATTEN_SLOPE, -0.5);
    recipe.SetInt(F_R_TYPE, 2);
    SetSizes(640, 800);
    Equipment().SetDouble(F_E_EFFICIENCY, 75);
    AddBaseMalt();
    QData yeast = AddYeast(QVYeast::ALE, false);
    yeast.SetDouble(F_Y_MIN_ATTEN, 72);
    yeast.SetDouble(F_Y_MAX_ATTEN, 72);
    yeast.SetDouble(F_Y_TOLERANCE, 0);
    QData steps(&db, Mash().GetObject(F_MH_STEPS));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        while (steps.TGetSize() > 0)
            steps.TDeleteItem(0);
        for (double temp : c.steps)
        {
            QData step(&db, db.New(RT_MASH_STEP));
            step.SetDouble(F_MS_TEMP, temp);
            steps.TAdd(step.GetId());
        }
        EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * (1 - c.attenuation / 100), 5),
                    1e-9);
    }
    // Off, the mash does not matter.
    QGetOpt()->SetInt(O_ATTEN_FOLLOWS_MASH, 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_FG), Gravity(276 * 0.28, 5), 1e-9);
}

// Efficiency is that of the grain: 10 lb of 80 % malt (368 points x gallons at 100 %) and 1 lb
// of sugar (46) in 5 gallons. A measured OG of 1.0644 holds 64.4 points a gallon; less the
// sugar's 9.2 that is 55.2 of the malt's 73.6: 75 %.
TEST_F(QVRecipeGravityTest, EfficiencyTakesTheKettleSugarOut)
{
    SetSizes(640, 800);
    AddBaseMalt();
    AddGrain(wxT("Sugar"), QVGrain::SUGAR, QVGrain::USE_BOIL, 16).SetDouble(F_G_YIELD, 100);
    Measure(F_R_OG, 1.0644);
    Measure(F_R_MEASURED_VOLUME, 640);
    struct Case
    {
        int type;
        double expected;
    } cases[] = {{0, 0}, {1, 75}, {2, 75}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        EXPECT_NEAR(recipe.GetDouble(F_R_ACTUAL_EFFICIENCY), c.expected, 1e-9);
    }
    // Mash only: the boiled sugar is not counted at all; a mashed one counts towards the mash.
    recipe.SetInt(F_R_TYPE, 2);
    EXPECT_NEAR(QVRecipe::GetEfficiency(recipe, 1.0552, 640, true), 75, 1e-9);
    AddGrain(wxT("Mash sugar"), QVGrain::SUGAR, QVGrain::USE_MASH, 16).SetDouble(F_G_YIELD, 100);
    EXPECT_NEAR(QVRecipe::GetEfficiency(recipe, 1.0644, 640, true), 87.5, 1e-9);
    // A gravity below water gives 0.
    EXPECT_EQ(QVRecipe::GetEfficiency(recipe, 0.99, 640, false), 0);
}

TEST_F(QVRecipeGravityTest, AdjustLimitsWidenTheStyleByAQuarter)
{
    QData style(&db, recipe.GetObject(F_R_STYLE));
    ASSERT_TRUE(style.IsValid());
    style.SetDouble(F_S_OG_MIN, 1.040);
    style.SetDouble(F_S_OG_MAX, 1.060);
    style.SetDouble(F_S_IBU_MIN, 20);
    style.SetDouble(F_S_IBU_MAX, 40);
    style.SetDouble(F_S_COLOR_MIN, 4);
    style.SetDouble(F_S_COLOR_MAX, 8);
    struct Case
    {
        int field;
        double expected;
    } cases[] = {
        {F_R_OG_SLIDER_MIN, 1.030}, {F_R_OG_SLIDER_MAX, 1.075}, {F_R_IBU_SLIDER_MIN, 15},
        {F_R_IBU_SLIDER_MAX, 50},   {F_R_COLOR_SLIDER_MIN, 3},  {F_R_COLOR_SLIDER_MAX, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_NEAR(recipe.GetDouble(c.field), c.expected, 1e-9);
    }
}

// Without an ingredient list the final gravity is 0 (and logged).
TEST_F(QVRecipeGravityTest, NoIngredientListGivesNoFinalGravity)
{
    const int list = recipe.GetObject(F_R_INGREDIENTS);
    recipe.SetInt(F_R_INGREDIENTS, 0);
    EXPECT_EQ(recipe.GetDouble(F_R_EST_FG), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_EST_OG), 1);
    recipe.SetInt(F_R_INGREDIENTS, list);
}
}  // namespace

namespace
{
// OG 1.050 and FG 1.010: OE 12.39, AE 2.56 Plato; RE 4.34; ABW (12.39 - 4.34) / 1.9344 = 4.16;
// ABV 1.010 / 0.79661 x 4.16 = 5.28; apparent attenuation (12.39 - 2.56) / 12.39 = 79.3 %.
TEST_F(QVRecipeGravityTest, MeasuredAlcoholAndAttenuation)
{
    Measure(F_R_OG, 1.050);
    Measure(F_R_FG, 1.010);
    struct Case
    {
        int field;
        double expected, tolerance;
    } cases[] = {
        {F_R_ABW, 4.16, 0.01},
        {F_R_ABV, 5.28, 0.01},
        {F_R_APPARENT_ATTENUATION, 79.3, 0.1},
        {F_R_REAL_EXTRACT, 4.34, 0.01},
        {F_R_REAL_ATTENUATION, 65.0, 0.1},
        // 1881.22 x 1.010 x 0.040 / 0.725 = 104.83; 3550 x 1.010 x 0.016832 = 60.35
        {F_R_CALORIES, 104.83 + 60.35, 0.05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_NEAR(recipe.GetDouble(c.field), c.expected, c.tolerance);
    }
    Measure(F_R_FG, 1.050);
    EXPECT_NEAR(recipe.GetDouble(F_R_ABV), 0, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_APPARENT_ATTENUATION), 0, 1e-9);
}

// Estimates use the virtual OG (secondary sugar counts) and the estimated FG; calories never
// take an OG below the FG.
TEST_F(QVRecipeGravityTest, EstimatedAlcoholFromTheVirtualGravity)
{
    recipe.SetInt(F_R_TYPE, 1);
    SetSizes(640, 800);
    Equipment().SetDouble(F_E_EFFICIENCY, 75);
    AddBaseMalt();
    AddGrain(wxT("Honey"), QVGrain::SUGAR, QVGrain::USE_SECONDARY, 16).SetDouble(F_G_YIELD, 100);
    const double og = recipe.GetDouble(F_R_VIRTUAL_OG), fg = recipe.GetDouble(F_R_EST_FG);
    EXPECT_NEAR(og, 1 + (276 + 46) / 5.0 / 1000, 1e-9);
    double abw = 0;
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_ABV), CalcABV(og, fg, abw), 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_ABW), abw, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_APPARENT_ATTENUATION), ApparentAttenuation(og, fg), 1e-9);
    const double alcohol = alc_calories_per_12_oz(og, fg), carbs = ext_calories_per_12_oz(og, fg);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_CALORIES), alcohol + carbs, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_CALORIES_ALCOHOL), alcohol, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_CARBOHYDRATES), carbs / 4, 1e-9);
    // Measured FG above the OG: calories as if OG = FG (no alcohol).
    Measure(F_R_OG, 1.010);
    Measure(F_R_FG, 1.020);
    EXPECT_NEAR(recipe.GetDouble(F_R_CALORIES), ext_calories_per_12_oz(1.020, 1.020), 1e-9);
}

// The duty bands: a drop of exactly 6.95 points is still the lowest band.
TEST_F(QVRecipeGravityTest, UKDutyAlcoholBands)
{
    struct Case
    {
        double og, fg, expected;
    } cases[] = {
        {1.00695, 1.000, 0.125 * 6.95},
        {1.01696, 1.010, 0.126 * 6.96},
        {1.050, 1.010, 0.130 * 40},
        {1.100, 1.000, 0.135 * 100},
        {1.010, 1.010, 0},
        {1.05695, 1.050, 0.125 * 6.95},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.og);
        Measure(F_R_OG, c.og);
        Measure(F_R_FG, c.fg);
        EXPECT_NEAR(recipe.GetDouble(F_R_UK_ABV), c.expected, 1e-9);
    }
}
}  // namespace

namespace
{
// A measured figure comes only from values the brewer entered. The fields' defaults (OG 1.046,
// FG 1.010, 5 gal, mash gravity 1.050) made a new recipe show a measured efficiency and alcohol.
TEST_F(QVRecipeGravityTest, MeasuredFiguresOnlyFromEnteredValues)
{
    // 10 lb of 80 % malt: 10 x 0.80 x 46 = 368 points x gallons.
    recipe.SetInt(F_R_TYPE, 2);
    SetSizes(640, 768);
    AddBaseMalt();
    wxString notMeasured;
    QGetResString(S_NOT_MEASURED, notMeasured);
    ASSERT_FALSE(notMeasured.empty());
    // Entered: OG 1.050 and 5 gal (640 fl oz) into the fermenter, 1.040 and 6 gal into the
    // kettle, FG 1.010. Brewhouse 50 / (368 / 5) = 67.93 %; mash 40 / (368 / 6) = 65.22 %;
    // alcohol 5.28 % (as above).
    struct Entered
    {
        int field;
        double value;
    };
    const Entered og{F_R_OG, 1.050}, fg{F_R_FG, 1.010}, volume{F_R_MEASURED_VOLUME, 640},
        mashGravity{F_R_MEASURED_MASH_GRAVITY, 1.040}, boilVolume{F_R_BOIL_VOL_MEASURED, 768};
    struct Case
    {
        const char* name;
        std::vector<Entered> entered;
        double brewhouse, mash, abv;  // -1: not measured
    } cases[] = {
        {"nothing entered", {}, -1, -1, -1},
        {"OG alone", {og}, -1, -1, -1},
        {"OG and volume", {og, volume}, 67.93, -1, -1},
        {"mash gravity alone", {mashGravity}, -1, -1, -1},
        {"mash gravity and boil volume", {mashGravity, boilVolume}, -1, 65.22, -1},
        {"OG and FG", {og, fg}, -1, -1, 5.28},
        {"all", {og, fg, volume, mashGravity, boilVolume}, 67.93, 65.22, 5.28},
    };
    const int figures[] = {F_R_ACTUAL_EFFICIENCY, F_R_MASH_EFFICIENCY, F_R_ABV};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const Entered& e : {og, fg, volume, mashGravity, boilVolume})
        {
            recipe.SetDouble(e.field, recipe.GetFieldRec(e.field)->m_defDouble);
            recipe.MarkSet(e.field, false);
        }
        for (const Entered& e : c.entered)
            Measure(e.field, e.value);
        const double expected[] = {c.brewhouse, c.mash, c.abv};
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(figures[i]);
            wxString shown;
            recipe.GetField(figures[i], shown, 0);
            if (expected[i] < 0)
            {
                EXPECT_EQ(recipe.GetDouble(figures[i]), 0);
                EXPECT_EQ(shown, notMeasured);
            }
            else
            {
                EXPECT_NEAR(recipe.GetDouble(figures[i]), expected[i], 0.01);
                EXPECT_NE(shown, notMeasured);
            }
        }
    }
    // The other figures of the measured gravities follow the same rule.
    recipe.MarkSet(F_R_FG, false);
    for (int field : {F_R_ABW, F_R_UK_ABV, F_R_CALORIES, F_R_REAL_EXTRACT, F_R_APPARENT_ATTENUATION,
                      F_R_REAL_ATTENUATION})
    {
        SCOPED_TRACE(field);
        wxString shown;
        recipe.GetField(field, shown, 0);
        EXPECT_EQ(recipe.GetDouble(field), 0);
        EXPECT_EQ(shown, notMeasured);
    }
}
}  // namespace
