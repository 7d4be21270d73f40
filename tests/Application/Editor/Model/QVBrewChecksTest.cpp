// Tests of the brewing checks: the comparison of a listed value with its target, which check
// fires into which section for which recipe type, the HTML of the sections, and the values read
// from a real recipe (brew date on the clock seam, the yeast's age, the first alkaline agent).
#include "BrewFindingIds.h"
#include "Editor/QVBrewChecks.h"
#include "RecipeRecalcWorld.h"

#include "QResource.h"
#include "QVTestSupport.h"
#include "Tables/QVMisc.h"
#include "Tables/QVYeast.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A recipe no check finds fault with: all grain, brewed today, enough cells, the listed water
// the recipe needs, the mash at its target pH, every value inside the style.
QVBrewCheckValues CleanValues()
{
    QVBrewCheckValues v;
    v.type = 2;
    v.daysFromBrew = 0;
    v.yeastAge = 1;
    v.cellsNeeded = 180;
    v.cellsNoStarter = 100;
    v.cellsWithStarter = 200;
    v.listedWater = 1000;
    v.totalWater = 1000;
    v.adjMashPh = 5.2;
    v.targetPh = 5.2;
    v.mashTotalWater = 500;
    v.mashRunnings = 400;
    v.mashStepCount = 1;
    v.hasBoilIngredients = true;
    v.boilSize = 800;
    v.og = 1.050, v.ogMin = 1.040, v.ogMax = 1.060;
    v.ibu = 20, v.ibuMin = 10, v.ibuMax = 30;
    v.colour = 6, v.colourMin = 2, v.colourMax = 10;
    v.abv = 5, v.abvMin = 4, v.abvMax = 6;
    v.tunVolNeeded = 500, v.tunVol = 640;
    return v;
}

wxString Res(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}
}  // namespace

TEST(QVBrewChecksValuesMatch, DifferenceEitherWayWithinATenthOfAPercent)
{
    struct Case
    {
        double a, b;
        bool match;
    };
    const Case cases[] = {
        {10, 10.00005, true},  // within 0.0001
        {10, 20, false},       // b above a: 10 x 100 / 10 = 100 %
        {10, 10.02, false},    // 0.02 x 100 / 10 = 0.2 % above
        {10, 10.005, true},    // 0.005 x 100 / 10 = 0.05 % above
        {10, 9.98, false},     // 0.2 % below
        {10, 9.995, true},     // 0.05 % below
        {0, -1, false},        // 1 x 100 / 0.001: the divisor never falls below 0.001
        {0, 1, false},         // the same above
        {0.0005, 0, false},    // not within 0.0001; 0.0005 x 100 / 0.001 = 50 %
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(QVBrewChecks::ValuesMatch(c.a, c.b), c.match);
    }
}

TEST(QVBrewChecksExceeds, AboveByATenthOfAPercentOrMore)
{
    struct Case
    {
        double a, b;
        bool exceeds;
    };
    const Case cases[] = {
        {5.4, 5.2, true},       // 0.2 x 100 / 5.4 = 3.7 % above
        {5.21, 5.2, true},      // 0.01 x 100 / 5.21 = 0.19 % above
        {5.205, 5.2, false},    // 0.005 x 100 / 5.205 = 0.096 % above
        {5.2, 5.2, false},      // equal
        {5.20005, 5.2, false},  // within 0.0001
        {5.0, 5.2, false},      // below, however far
        {0.0005, 0, true},      // 0.0005 x 100 / 0.001 = 50 %: the divisor never below 0.001
        {0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(QVBrewChecks::Exceeds(c.a, c.b), c.exceeds);
    }
}

TEST(QVBrewChecksRun, ACleanRecipeHasNoFindings)
{
    const QVBrewFindings f = QVBrewChecks::Run(CleanValues());
    EXPECT_TRUE(f.Empty());
}

TEST(QVBrewChecksRun, EachCheckFiresIntoItsSection)
{
    struct Case
    {
        const char* what;
        void (*change)(QVBrewCheckValues&);
        Ids fix, warn, note;
    };
    const Case cases[] = {
        {"brewed 5 days ago", [](QVBrewCheckValues& v) { v.daysFromBrew = 5; }, {}, {}, {}},
        {"brewed 20 days ago",
         [](QVBrewCheckValues& v) { v.daysFromBrew = 20; },
         {},
         {},
         {S_CHECK_DATE_AWAY}},
        {"brewing in 40 days",
         [](QVBrewCheckValues& v) { v.daysFromBrew = 40; },
         {S_CHECK_DATE_FAR},
         {},
         {}},
        {"a mead", [](QVBrewCheckValues& v) { v.type = 4; }, {}, {}, {S_CHECK_MEAD}},
        {"liquid yeast of 24 months",
         [](QVBrewCheckValues& v) { v.yeastAge = 24; },
         {},
         {S_CHECK_YEAST_OLD},
         {}},
        {"dry yeast of 24 months",
         [](QVBrewCheckValues& v)
         {
             v.yeastAge = 24;
             v.dryYeast = true;
         },
         {},
         {},
         {}},
        {"dry yeast of 37 months",
         [](QVBrewCheckValues& v)
         {
             v.yeastAge = 37;
             v.dryYeast = true;
         },
         {},
         {S_CHECK_YEAST_OLD},
         {}},
        {"a negative age",
         [](QVBrewCheckValues& v) { v.yeastAge = -3; },
         {},
         {S_CHECK_YEAST_AGE_NEGATIVE},
         {}},
        {"too few cells",
         [](QVBrewCheckValues& v) { v.cellsNeeded = 250; },
         {},
         {S_CHECK_CELLS_SHORT},
         {}},
        {"the second starter counts when used",
         [](QVBrewCheckValues& v)
         {
             v.secondStarterUsed = true;
             v.secondStarterCells = 150;
         },
         {},
         {S_CHECK_CELLS_SHORT},
         {}},
        {"no cells at all",
         [](QVBrewCheckValues& v) { v.cellsNoStarter = 0; },
         {S_CHECK_NO_CELLS},
         {},
         {}},
        {"a target water",
         [](QVBrewCheckValues& v) { v.hasWaterProfile = true; },
         {},
         {S_CHECK_TARGET_WATER},
         {}},
        {"more water listed than needed",
         [](QVBrewCheckValues& v) { v.listedWater = 1100; },
         {},
         {S_CHECK_WATER_AMOUNT},
         {}},
        // 10.90 gal needed and 9.86 gal listed, in litres
        {"less water listed than needed",
         [](QVBrewCheckValues& v)
         {
             v.totalWater = 41.26;
             v.listedWater = 37.32;
         },
         {},
         {S_CHECK_WATER_AMOUNT},
         {}},
        {"the mash pH above its target",
         [](QVBrewCheckValues& v) { v.adjMashPh = 5.4; },
         {},
         {S_CHECK_MASH_PH},
         {}},
        // The one finding of the mash pH asks for acid, which would lower it further.
        {"the mash pH below its target",
         [](QVBrewCheckValues& v) { v.adjMashPh = 5.0; },
         {},
         {},
         {}},
        {"no water listed",
         [](QVBrewCheckValues& v) { v.listedWater = 0; },
         {},
         {S_CHECK_NO_WATER},
         {}},
        {"a negative boil size",
         [](QVBrewCheckValues& v) { v.boilSize = -1; },
         {S_CHECK_BOIL_SIZE},
         {},
         {}},
        {"a negative boil size without boil ingredients",
         [](QVBrewCheckValues& v)
         {
             v.boilSize = -1;
             v.hasBoilIngredients = false;
         },
         {},
         {},
         {}},
        {"a mash water surplus of 0.00005 is none",
         [](QVBrewCheckValues& v) { v.mashWaterSurplus = 0.00005; },
         {},
         {},
         {}},
        // The mash takes 1.72 gal (220 fl oz) beyond the kettle's need: no sparge is left (it was
        // shown as "Sparge with -1.72 gal").
        {"more mash water than the kettle needs",
         [](QVBrewCheckValues& v) { v.mashWaterSurplus = 220; },
         {S_CHECK_SPARGE},
         {},
         {}},
        // 10 gal asked of a 6.75 gal boil: 864 - 160 boiled off = 704 fl oz, 576 short.
        {"the boil gives less than the batch",
         [](QVBrewCheckValues& v) { v.boilShortfall = 576; },
         {S_CHECK_SHORT_BOIL},
         {},
         {}},
        {"a short boil without boil ingredients",
         [](QVBrewCheckValues& v)
         {
             v.boilShortfall = 576;
             v.hasBoilIngredients = false;
         },
         {},
         {},
         {}},
        // A 5 gal tun for a mash of 10.90 gal.
        {"the mash does not fit in the tun",
         [](QVBrewCheckValues& v)
         {
             v.tunVolNeeded = 1395.2;
             v.tunVol = 640;
         },
         {S_CHECK_TUN},
         {},
         {}},
        {"grain and deadspace keep all the mash water",
         [](QVBrewCheckValues& v) { v.mashRunnings = -5; },
         {S_CHECK_MASH_WATER},
         {},
         {}},
        // The first runnings' gravity typed for all the runnings'.
        {"a measured mash efficiency of 141.6 %",
         [](QVBrewCheckValues& v) { v.mashEfficiency = 141.6; },
         {},
         {S_CHECK_MASH_EFF_HIGH},
         {}},
        {"a measured brewhouse efficiency of 100.1 %",
         [](QVBrewCheckValues& v) { v.brewhouseEfficiency = 100.1; },
         {},
         {S_CHECK_EFF_HIGH},
         {}},
        {"measured efficiencies of 100 % and 72 %",
         [](QVBrewCheckValues& v)
         {
             v.mashEfficiency = 100;
             v.brewhouseEfficiency = 72;
         },
         {},
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVBrewCheckValues v = CleanValues();
        c.change(v);
        const QVBrewFindings f = QVBrewChecks::Run(v);
        EXPECT_EQ(IdsOf(f.fix), c.fix);
        EXPECT_EQ(IdsOf(f.warn), c.warn);
        EXPECT_EQ(IdsOf(f.note), c.note);
    }
}

TEST(QVBrewChecksRun, TheRecipeTypeDecidesWhichChecksRun)
{
    // Every check that depends on the type fires for all grain; an extract skips the mash checks
    // (6-9, 15, 16) but not the OG (11); a cider also skips bitterness, colour and alcohol (12-14).
    QVBrewCheckValues v = CleanValues();
    v.firstAlkalineAgent = QVMisc::PICKLING_LIME;
    v.adjMashPh = 5.8;
    v.mashTotalWater = -1;
    v.mashStepCount = 0;
    v.mashWaterSurplus = 20;
    v.tunVolNeeded = 700;
    v.og = 1.080;
    v.ibu = 60;
    v.colour = 30;
    v.abv = 9;
    v.mashEfficiency = 120;
    struct Case
    {
        int type;
        Ids fix, warn, note;
    };
    const Case cases[] = {
        {2,
         {S_CHECK_MASH_WATER, S_CHECK_NO_MASH_STEPS, S_CHECK_SPARGE, S_CHECK_TUN},
         {S_CHECK_LIME, S_CHECK_MASH_PH, S_CHECK_MASH_EFF_HIGH},
         {S_CHECK_STYLE_OG, S_CHECK_STYLE_IBU, S_CHECK_STYLE_COLOR, S_CHECK_STYLE_ABV}},
        {0, {}, {}, {S_CHECK_STYLE_OG, S_CHECK_STYLE_IBU, S_CHECK_STYLE_COLOR, S_CHECK_STYLE_ABV}},
        {3, {}, {}, {S_CHECK_STYLE_OG}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        v.type = c.type;
        const QVBrewFindings f = QVBrewChecks::Run(v);
        EXPECT_EQ(IdsOf(f.fix), c.fix);
        EXPECT_EQ(IdsOf(f.warn), c.warn);
        EXPECT_EQ(IdsOf(f.note), c.note);
    }
}

class QVBrewChecksFormatTest : public TablesTest
{
};

TEST_F(QVBrewChecksFormatTest, SectionsInOrderUnderTheirHeadingsOrTheCleanText)
{
    QVBrewFindings f;
    EXPECT_EQ(QVBrewChecks::Format(f), Res(S_CHECK_CLEAN));
    f.note.push_back({S_CHECK_STYLE_OG, false, 0});
    f.fix.push_back({S_CHECK_TUN, false, 0});
    f.warn.push_back({S_CHECK_YEAST_OLD, true, 24, wxT("24.0")});
    f.warn.push_back({S_CHECK_CHALK, false, 0});
    const wxString expected = Res(S_CHECK_FIX_HEADING) + wxT("<ul>") + Res(S_CHECK_TUN) +
                              wxT("</ul>") + Res(S_CHECK_WARN_HEADING) + wxT("<ul>") +
                              wxString::Format(Res(S_CHECK_YEAST_OLD), wxT("24.0")) +
                              Res(S_CHECK_CHALK) + wxT("</ul>") + Res(S_CHECK_NOTE_HEADING) +
                              wxT("<ul>") + Res(S_CHECK_STYLE_OG) + wxT("</ul>");
    EXPECT_EQ(QVBrewChecks::Format(f), expected);
    // The format text carries the age: "24.0 months".
    EXPECT_NE(expected.Find(wxT("24.0 months")), wxNOT_FOUND);
    EXPECT_EQ(expected.Find(Res(S_CHECK_CLEAN)), wxNOT_FOUND);
}

// The brewer reads the words of the mash pH only for a mash above its target: they ask for acid.
TEST_F(QVBrewChecksFormatTest, TheMashPhWordsOnlyAboveItsTarget)
{
    struct Case
    {
        double adjMashPh;
        bool flagged;
    };
    const Case cases[] = {{5.4, true}, {5.2, false}, {5.0, false}, {4.6, false}};
    const wxString words = Res(S_CHECK_MASH_PH);
    ASSERT_NE(words.Find(wxT("above its target")), wxNOT_FOUND);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.adjMashPh);
        QVBrewCheckValues v = CleanValues();
        v.adjMashPh = c.adjMashPh;
        const wxString shown = QVBrewChecks::Format(QVBrewChecks::Run(v));
        if (c.flagged)
            EXPECT_EQ(shown, Res(S_CHECK_WARN_HEADING) + wxT("<ul>") + words + wxT("</ul>"));
        else
            EXPECT_EQ(shown, Res(S_CHECK_CLEAN));
    }
}

// ---- Values read from a real recipe ----------------------------------------------------------

class QVBrewChecksRecipeTest : public QVRecipeRecalcTest
{
protected:
    static constexpr time_t NOW = 1781258400;  // 12 June 2026, 10:00 UTC
    QVFixedClock clock{NOW};

    void BrewedSecondsAgo(long long seconds)
    {
        recipe.SetDateTime(F_R_DATE, static_cast<long>(NOW - seconds));
    }
    // A water agent: its kind follows from its name.
    QData AddAgent(const wchar_t* name, int use)
    {
        QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, name);
        agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        agent.SetInt(F_M_USE, use);
        return agent;
    }
};

TEST_F(QVBrewChecksRecipeTest, DaysFromTheBrewDateOnTheClock)
{
    struct Case
    {
        long long secondsAgo;
        long long days;
    };
    const Case cases[] = {
        {5 * 86400, 5},
        {20 * 86400 + 3600, 20},  // whole days
        {-40 * 86400, 40},        // in the future: without sign
        {0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.secondsAgo);
        BrewedSecondsAgo(c.secondsAgo);
        EXPECT_EQ(QVBrewChecks::ReadValues(recipe).daysFromBrew, c.days);
    }
    BrewedSecondsAgo(20 * 86400);
    EXPECT_EQ(IdsOf(QVBrewChecks::Run(QVBrewChecks::ReadValues(recipe)).note).front(),
              S_CHECK_DATE_AWAY);
}

TEST_F(QVBrewChecksRecipeTest, TheYeastsAgeAndForm)
{
    // Made 720 days before it is used: 24 months (the recipe counts months of 30 days).
    QData yeast = AddYeast(QVYeast::ALE, false);
    yeast.SetInt(F_Y_IN_RECIPE, 1);
    wxDateTime used(static_cast<time_t>(NOW)), made(static_cast<time_t>(NOW - 720 * 86400L));
    yeast.SetDate(F_Y_PROD_DATE, &made);
    yeast.SetDate(F_Y_USE_DATE, &used);
    QVBrewCheckValues v = QVBrewChecks::ReadValues(recipe);
    EXPECT_DOUBLE_EQ(v.yeastAge, 24);
    EXPECT_FALSE(v.dryYeast);
    QVBrewFindings f = QVBrewChecks::Run(v);
    ASSERT_FALSE(f.warn.empty());
    EXPECT_EQ(f.warn.front(), (QVBrewFinding{S_CHECK_YEAST_OLD, true, 24, wxT("24.0")}));
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    v = QVBrewChecks::ReadValues(recipe);
    EXPECT_TRUE(v.dryYeast);
    f = QVBrewChecks::Run(v);
    for (const QVBrewFinding& finding : f.warn)
        EXPECT_NE(finding.textId, S_CHECK_YEAST_OLD);
}

TEST_F(QVBrewChecksRecipeTest, OnlyTheFirstAlkalineAgentOfTheMashSpargeOrBoilCounts)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddAgent(L"Pickling Lime", QVMisc::USE_PRIMARY);  // not a water use: passed over
    AddAgent(L"Gypsum", QVMisc::USE_MASH);            // not alkaline
    AddAgent(L"Chalk", QVMisc::USE_SPARGE);
    AddAgent(L"Pickling Lime", QVMisc::USE_MASH);
    const QVBrewCheckValues v = QVBrewChecks::ReadValues(recipe);
    EXPECT_EQ(v.firstAlkalineAgent, QVMisc::CHALK);
    const Ids warn = IdsOf(QVBrewChecks::Run(v).warn);
    EXPECT_NE(std::find(warn.begin(), warn.end(), S_CHECK_CHALK), warn.end());
    EXPECT_EQ(std::find(warn.begin(), warn.end(), S_CHECK_LIME), warn.end());
    // An extract recipe's agents are not looked at.
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_EQ(QVBrewChecks::ReadValues(recipe).firstAlkalineAgent, 0);
}

// The measured mash efficiency of 10 lb of malt yielding 80 % (10 x 80 x 0.46 = 368 points x
// gallons) in a measured 6 gal before the boil: all the runnings mixed at 1.045 are 45 / (368 / 6)
// = 73.4 %, the first runnings' 1.080 typed instead 80 / 61.33 = 130.4 %, flagged with its figure.
// Unmeasured, the efficiency reads 0 and nothing is flagged.
TEST_F(QVBrewChecksRecipeTest, AMeasuredEfficiencyAbove100IsFlagged)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddGrain(wxT("Pale"), 0, 0, 160).SetDouble(F_G_YIELD, 80);
    const struct
    {
        bool measured;
        double gravity, efficiency;
        bool flagged;
    } cases[] = {
        {false, 1.080, 0, false}, {true, 1.045, 73.37, false}, {true, 1.080, 130.43, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gravity);
        recipe.SetDouble(F_R_MEASURED_MASH_GRAVITY, c.gravity);
        recipe.MarkSet(F_R_MEASURED_MASH_GRAVITY, c.measured);
        recipe.SetDouble(F_R_BOIL_VOL_MEASURED, 768);
        recipe.MarkSet(F_R_BOIL_VOL_MEASURED, c.measured);
        const QVBrewCheckValues v = QVBrewChecks::ReadValues(recipe);
        EXPECT_NEAR(v.mashEfficiency, c.efficiency, 0.01);
        const std::vector<QVBrewFinding> warn = QVBrewChecks::Run(v).warn;
        const auto found =
            std::find_if(warn.begin(), warn.end(),
                         [](const QVBrewFinding& f) { return f.textId == S_CHECK_MASH_EFF_HIGH; });
        EXPECT_EQ(found != warn.end(), c.flagged);
        if (found != warn.end())
        {
            EXPECT_TRUE(found->formatted);
            EXPECT_NEAR(found->number, c.efficiency, 0.01);
            // "The measured mash efficiency of 130.4 % is above 100 %: ..."
            EXPECT_NE(wxString::Format(Res(S_CHECK_MASH_EFF_HIGH), found->shown)
                          .Find(wxT("130.4 % is above 100 %")),
                      wxNOT_FOUND);
        }
    }
}

// The mash gravity the efficiency is worked out from is that of all the runnings mixed, and its
// label says so (it read "Mash runnings gravity", which the first runnings' gravity fits too).
TEST_F(QVBrewChecksRecipeTest, TheMashGravitysLabelNamesAllTheRunnings)
{
    wxString label;
    ASSERT_TRUE(QGetRes()->GetLabel(F_R_MEASURED_MASH_GRAVITY, label));
    EXPECT_NE(label.Find(wxT("all runnings mixed")), wxNOT_FOUND) << label.utf8_string();
}

// The water the brew needs is named in the brewer's volume unit, with the decimals of that unit's
// option; the stored fluid ounces ("2003 fl oz") are no unit a brewer measures water in.
TEST_F(QVBrewChecksRecipeTest, TheWaterFindingNamesTheTotalInTheBrewersVolumeUnit)
{
    QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Tap"));
    water.SetDouble(F_W_AMOUNT, 100000);                     // far more than the brew needs
    const double total = recipe.GetDouble(F_R_TOTAL_WATER);  // fl oz
    ASSERT_GT(total, 0);
    for (int unit : {QU_GAL, QU_L})
    {
        SCOPED_TRACE(unit);
        opts.SetInt(O_UNIT_VOLUME, unit);
        // The shipped volume decimals: 2.
        const wxString named =
            wxString::Format(wxT("the %.2f %s of water"), QConvertVolume(total, QU_FL_OZ, unit),
                             QGetUnitLabel(unit));
        wxString result;
        QVBrewChecks::RunBrewingChecks(recipe, result);
        EXPECT_NE(result.Find(named), wxNOT_FOUND) << result.utf8_string();
        EXPECT_EQ(result.Find(wxT("fl oz")), wxNOT_FOUND);
    }
}

TEST_F(QVBrewChecksRecipeTest, TheResultTextOfANewRecipe)
{
    // A new recipe has no yeast: the first section names it, under its heading.
    BrewedSecondsAgo(0);
    wxString result = wxT("left over");
    QVBrewChecks::RunBrewingChecks(recipe, result);
    EXPECT_TRUE(result.StartsWith(Res(S_CHECK_FIX_HEADING) + wxT("<ul>")));
    EXPECT_NE(result.Find(Res(S_CHECK_NO_CELLS)), wxNOT_FOUND);
    EXPECT_EQ(result.Find(wxT("left over")), wxNOT_FOUND);
}
