// The brew day's step lists of the Timers tab (mash or steeping, boil, whirlpool) against the
// brew stopwatch, their alarm times and the minutes text.
#include "QResource.h"
#include "RecipeRecalcWorld.h"
#include "VLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const wxString LATER = wxT("#000000"), IN_PROGRESS = wxT("#0000FF"), FINISHED = wxT("#808080"),
               NEXT = wxT("#0000AA");

class QVRecipeBrewStepsTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        recipe.SetInt(F_R_TYPE, 2);
        Steps().TEmpty(false);
    }
    QData Steps() { return QData(&db, Mash().GetObject(F_MH_STEPS)); }
    QData AddStep(const wxString& name, double minutes, double ramp)
    {
        QData step(&db, db.New(RT_MASH_STEP));
        step.SetString(F_MS_NAME, name);
        step.SetDouble(F_MS_TIME, minutes);
        step.SetDouble(F_MS_RAMP, ramp);
        Steps().TAdd(step.GetId());
        return step;
    }
    QData AddTimedHop(const wxString& name, int use, double minutes, int position)
    {
        QData hop = AddHop(use, 1);
        hop.SetString(F_H_NAME, name);
        hop.SetDouble(F_H_TIME, minutes);
        hop.SetInt(F_ING_ORDER, position);
        return hop;
    }
    std::vector<int> Alarms(int page)
    {
        wxArrayInt times;
        QVRecipe::GetTimerTimes(recipe, times, page);
        return std::vector<int>(times.begin(), times.end());
    }
    wxString Html(int field, int elapsed)
    {
        recipe.SetInt(F_R_STOPWATCH, elapsed);
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
    static wxString Res(int id) { return QGetRes()->GetString(id); }
    // A step as the lists write it: in its colour, bold while in progress.
    static wxString Look(const wxString& step, const wxString& colour)
    {
        const wxString inner = colour == IN_PROGRESS ? wxT("<b>") + step + wxT("</b>") : step;
        return wxT("<font color='") + colour + wxT("'>") + inner + wxT("</font>");
    }
    // A mash step's line as the brewer reads it, started at `start` minutes, in the wording of
    // `lineId` (a rise to the step's temperature unless told otherwise).
    wxString MashLine(QData& step, int start, int lineId = S_MASH_STEP_LINE)
    {
        wxString ramp, temp, time;
        step.GetField(F_MS_RAMP, ramp, QV_TEXT_UNITS);
        step.GetField(F_MS_TEMP, temp, QV_TEXT_UNITS);
        step.GetField(F_MS_TIME, time, QV_TEXT_UNITS);
        return wxString::Format(Res(lineId), FormatTimeMin(start), step.GetName(), ramp, temp, time,
                                step.GetString(F_MS_DESCRIPTION));
    }
    // The colours of the steps of a list, in order.
    static std::vector<wxString> Colours(const wxString& html)
    {
        std::vector<wxString> colours;
        const wxString open = wxT("<font color='");
        for (size_t at = html.find(open); at != wxString::npos; at = html.find(open, at + 1))
            colours.push_back(html.Mid(at + open.length(), 7));
        return colours;
    }
};

using Ints = std::vector<int>;
using Texts = std::vector<wxString>;

TEST(FormatTimeMinTest, ShowsMinutesAndHours)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"0 min"},       {45, L"45 min"},     {59, L"59 min"},      {60, L"1:00 hour"},
        {61, L"1:01 hours"}, {90, L"1:30 hours"}, {125, L"2:05 hours"}, {-5, L"-5 min"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeMin(c.first), c.second) << c.first;
}

TEST(StepFmtTest, StateOfAStepAgainstTheCurrentOne)
{
    // {step, current, state}: 1 in progress, 2 finished, 3 next, 0 later
    const int cases[][3] = {{2, 2, 1}, {0, 2, 2}, {1, 2, 2}, {3, 2, 3},
                            {4, 2, 0}, {0, 0, 1}, {1, 0, 3}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QVRecipe::StepFmt(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// Each mash alarm ends a step: rise plus hold added to the last start, rounded to a minute.
TEST_F(QVRecipeBrewStepsTest, MashAlarmsAreTheRoundedStepEnds)
{
    struct Case
    {
        std::vector<std::pair<double, double>> steps;  // hold, rise
        Ints alarms;
    };
    const Case cases[] = {
        {{{40, 4}, {10, 2}}, {0, 44 * 60, 56 * 60}},   {{{60, 4}, {10, 4}}, {0, 3840, 4680}},
        {{{39.6, 0}, {10, 0}}, {0, 40 * 60, 50 * 60}},  // 39.6 rounds up to 40
        {{{39.4, 0}, {10, 0}}, {0, 39 * 60, 49 * 60}}, {{}, {0}},
    };
    for (const Case& c : cases)
    {
        Steps().TEmpty(false);
        for (const auto& s : c.steps)
            AddStep(wxT("Rest"), s.first, s.second);
        EXPECT_EQ(Alarms(0), c.alarms);
    }
    // No mash for the other beverages; extract brews only steep.
    for (int type : {3, 4, 5, 6})
    {
        recipe.SetInt(F_R_TYPE, type);
        EXPECT_EQ(Alarms(0), Ints()) << type;
        EXPECT_EQ(Html(F_R_MASH_STEPS_HTML, 0), wxString()) << type;
    }
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_EQ(Alarms(0), Ints{0});
    AddGrain(wxT("Crystal"), QVGrain::GRAIN, QVGrain::USE_STEEP, 8);
    recipe.SetInt(F_R_GRAIN_STEEP_TIME, 20);
    EXPECT_EQ(Alarms(0), (Ints{0, 1200}));
    EXPECT_EQ(Alarms(7), Ints());
}

// Before the stopwatch starts the first step is in progress and the second next; as it runs,
// steps turn grey; the closing line turns bold blue when the mash time is reached.
TEST_F(QVRecipeBrewStepsTest, MashStepsFollowTheStopwatch)
{
    QData rests[] = {AddStep(wxT("Protein"), 40, 4), AddStep(wxT("Saccharification"), 10, 2),
                     AddStep(wxT("Mash out"), 5, 0)};
    const int starts[] = {0, 44, 56};
    const wxString last = FormatTimeMin(61) + wxT(" - ") + Res(S_MASH_DONE) + wxT("<br>");
    struct Case
    {
        int elapsed;
        wxString colours[3];
        bool done;
    };
    const Case cases[] = {
        {0, {IN_PROGRESS, NEXT, LATER}, false},
        {44 * 60 - 1, {IN_PROGRESS, NEXT, LATER}, false},
        {44 * 60, {FINISHED, IN_PROGRESS, NEXT}, false},
        {57 * 60, {FINISHED, FINISHED, IN_PROGRESS}, false},
        {61 * 60, {FINISHED, FINISHED, FINISHED}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        wxString expected;
        for (int k = 0; k < 3; ++k)
            expected += Look(MashLine(rests[k], starts[k]), c.colours[k]) + wxT("<br>");
        expected += c.done ? wxT("<b><font color='#0000ff'>") + last + wxT("</font></b>") : last;
        EXPECT_EQ(Html(F_R_MASH_STEPS_HTML, c.elapsed), expected);
    }
}

// A step of no minutes starts with the step after it: while both lie ahead both are next.
TEST_F(QVRecipeBrewStepsTest, AnEmptyStepSharesTheNextStart)
{
    AddStep(wxT("Dough in"), 40, 4);
    AddStep(wxT("Stir"), 0, 0);
    AddStep(wxT("Rest"), 10, 2);
    AddStep(wxT("Out"), 5, 0);
    EXPECT_EQ(Alarms(0), (Ints{0, 2640, 2640, 3360, 3660}));
    EXPECT_EQ(Colours(Html(F_R_MASH_STEPS_HTML, 0)), (Texts{IN_PROGRESS, NEXT, NEXT, LATER}));
}

// A step colder than the one before (a 140 F decoction after a 168 F mash-out) cools the mash
// to its temperature; the first step, a warmer one and one as warm as the step before rise.
TEST_F(QVRecipeBrewStepsTest, AColderStepCoolsInsteadOfRising)
{
    struct Case
    {
        const wchar_t* name;
        double temp;  // F
        int lineId;
    };
    const Case cases[] = {
        {L"Protein rest", 122, S_MASH_STEP_LINE},      // the first: from the grain's warmth
        {L"Saccharification", 154, S_MASH_STEP_LINE},  // warmer than 122
        {L"Mash out", 168, S_MASH_STEP_LINE},
        {L"Decoction", 140, S_MASH_STEP_COOL_LINE},  // 28 F colder than the mash-out
        {L"Hold", 140, S_MASH_STEP_LINE},            // as warm as the step before
    };
    std::vector<QData> steps;
    for (const Case& c : cases)
    {
        steps.push_back(AddStep(c.name, 40, 4));
        steps.back().SetDouble(F_MS_TEMP, c.temp);
    }
    steps[3].SetInt(F_MS_TYPE, QVMash::DECOCTION);
    const wxString html = Html(F_R_MASH_STEPS_HTML, 0);
    for (size_t k = 0; k < steps.size(); ++k)
    {
        SCOPED_TRACE(cases[k].name);
        // Each step starts 40 + 4 minutes after the one before.
        const wxString line = MashLine(steps[k], int(k) * 44, cases[k].lineId);
        // The whole line: the tags that close its step follow it.
        EXPECT_NE(html.find(line + wxT("</")), wxString::npos) << line << "\n" << html;
    }
    // The decoction's line as the brewer reads it; it starts at 3 x 44 = 132 minutes.
    const size_t at = html.find(wxT("2:12 hours - Decoction: "));
    ASSERT_NE(at, wxString::npos) << html;
    const wxString decoction = html.Mid(at, html.find(wxT("<br>"), at) - at);
    EXPECT_TRUE(decoction.Contains(wxT(": cool in 4 min to 140.0 \u00B0F, hold 40 min.")))
        << decoction;
    EXPECT_FALSE(decoction.Contains(wxT("rise"))) << decoction;
}

// Names and descriptions from files and the cloud are shown as text, never run as markup.
TEST_F(QVRecipeBrewStepsTest, EscapesNamesInTheHtml)
{
    AddStep(wxT("<img src=x onerror=alert(1)>"), 60, 0);
    AddTimedHop(wxT("<script>x()</script>"), QVHops::USE_BOIL, 60, 1);
    recipe.SetDouble(F_R_BOIL_TIME, 60);
    const wxString mash = Html(F_R_MASH_STEPS_HTML, 0);
    EXPECT_NE(mash.find(wxT("&lt;img src=x onerror=alert(1)&gt;")), wxString::npos) << mash;
    EXPECT_EQ(mash.find(wxT("<img")), wxString::npos);
    const wxString boil = Html(F_R_BOIL_STEPS_HTML, 0);
    EXPECT_NE(boil.find(wxT("&lt;script&gt;x()&lt;/script&gt;")), wxString::npos) << boil;
    EXPECT_EQ(boil.find(wxT("<script")), wxString::npos);
}

// An extract brew steeps its grains, or only heats its water when it has none.
TEST_F(QVRecipeBrewStepsTest, ExtractBrewsSteepTheirGrains)
{
    recipe.SetInt(F_R_TYPE, 0);
    AddStep(wxT("Ignored"), 60, 0);
    EXPECT_EQ(Html(F_R_MASH_STEPS_HTML, 0), Look(Res(S_STEEP_NONE), LATER));

    QData crystal = AddGrain(wxT("Crystal 60"), QVGrain::GRAIN, QVGrain::USE_STEEP, 8);
    recipe.SetInt(F_R_GRAIN_STEEP_TIME, 20);
    recipe.SetDouble(F_R_GRAIN_STEEP_TEMP, 158);  // 70 C
    wxString item;
    QVRecipe::AddHtmlIngredient(crystal, item);
    EXPECT_TRUE(item.StartsWith(wxT("<li>"))) << item;
    EXPECT_NE(item.find(wxT("Crystal 60")), wxString::npos) << item;
    const wxString steep =
        wxString::Format(Res(S_STEEP_GRAINS), 20, wxT("158"), wxT("70")) + item + wxT("</ul>");
    const wxString remove = wxString::Format(Res(S_STEEP_REMOVE), 20);
    EXPECT_EQ(Html(F_R_MASH_STEPS_HTML, 0), Look(steep, IN_PROGRESS) + Look(remove, NEXT));
    EXPECT_EQ(Html(F_R_MASH_STEPS_HTML, 1200), Look(steep, FINISHED) + Look(remove, IN_PROGRESS));
}

// Additions from the model in the order 60, 15 and 0 minutes of a 60-minute boil: the first
// repeats the start, the flame-out one the end; an addition not later than the one before adds
// no alarm.
TEST_F(QVRecipeBrewStepsTest, BoilAlarmsAtEachLaterAddition)
{
    recipe.SetDouble(F_R_BOIL_TIME, 60);
    AddTimedHop(wxT("Bittering"), QVHops::USE_BOIL, 60, 1);
    AddTimedHop(wxT("Flavour"), QVHops::USE_BOIL, 15, 2);
    AddTimedHop(wxT("Aroma"), QVHops::USE_BOIL, 0, 3);
    EXPECT_EQ(Alarms(1), (Ints{0, 0, 2700, 3600, 3600}));
    for (int id : QVRecipe::IngredientIds(recipe))
        QData(&db, id).SetInt(F_ING_ORDER, 4 - QData(&db, id).GetInt(F_ING_ORDER));
    EXPECT_EQ(Alarms(1), (Ints{0, 3600, 3600}));

    const std::pair<double, int> ends[] = {{60, 3600}, {59.6, 3600}, {59.7, 3600}, {59.5, 3540}};
    for (const auto& e : ends)
    {
        recipe.SetDouble(F_R_BOIL_TIME, e.first);
        EXPECT_EQ(Alarms(1).back(), e.second) << e.first;
    }
}

// The boil list: the first step, one step per minute additions go in, the end; the step the
// stopwatch reached in progress.
TEST_F(QVRecipeBrewStepsTest, BoilStepsGroupAdditionsByMinute)
{
    recipe.SetDouble(F_R_BOIL_TIME, 60);
    QData hops[] = {AddTimedHop(wxT("Bittering"), QVHops::USE_BOIL, 60, 1),
                    AddTimedHop(wxT("Flavour"), QVHops::USE_BOIL, 15, 2),
                    AddTimedHop(wxT("Also flavour"), QVHops::USE_BOIL, 15, 3)};
    wxString items[3];
    for (int i = 0; i < 3; ++i)
        QVRecipe::AddHtmlIngredient(hops[i], items[i]);
    const wxString steps[] = {
        Res(S_BOIL_START),
        wxString::Format(Res(S_BOIL_ADD), FormatTimeMin(0)) + items[0] + wxT("</ul>"),
        wxString::Format(Res(S_BOIL_ADD), FormatTimeMin(45)) + items[1] + items[2] + wxT("</ul>"),
        wxString::Format(Res(S_BOIL_END), FormatTimeMin(60))};
    // alarms 0, 0, 2700, 3600: at 0 the second alarm is reached as well
    struct Case
    {
        int elapsed;
        wxString colours[4];
    };
    const Case cases[] = {{0, {FINISHED, IN_PROGRESS, NEXT, LATER}},
                          {2699, {FINISHED, IN_PROGRESS, NEXT, LATER}},
                          {2700, {FINISHED, FINISHED, IN_PROGRESS, NEXT}},
                          {3600, {FINISHED, FINISHED, FINISHED, IN_PROGRESS}}};
    for (const Case& c : cases)
    {
        wxString expected;
        for (int k = 0; k < 4; ++k)
            expected += Look(steps[k], c.colours[k]);
        EXPECT_EQ(Html(F_R_BOIL_STEPS_HTML, c.elapsed), expected) << c.elapsed;
    }
}

// An addition boiled longer than the boil is warned about and goes in at the start; one within
// half a minute of the start goes in at the start silently.
TEST_F(QVRecipeBrewStepsTest, BoilWarnsOfAdditionsLongerThanTheBoil)
{
    recipe.SetDouble(F_R_BOIL_TIME, 60);
    const std::pair<double, bool> cases[] = {{62, true}, {61, false}, {60.4, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        for (int id : QVRecipe::IngredientIds(recipe))
            QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TDeleteId(id);
        AddTimedHop(wxT("Magnum"), QVHops::USE_BOIL, c.first, 1);
        const wxString html = Html(F_R_BOIL_STEPS_HTML, 0);
        const wxString warning = wxString::Format(Res(S_BOIL_TOO_LONG), wxT("Magnum"));
        EXPECT_EQ(html.find(warning) != wxString::npos, c.second) << html;
        EXPECT_NE(html.find(wxString::Format(Res(S_BOIL_ADD), FormatTimeMin(0))), wxString::npos);
    }
}

// The end of the boil rounds by 0.4 minute, and the boil-step seconds are set while it runs.
TEST_F(QVRecipeBrewStepsTest, BoilEndsOnTheRoundedMinute)
{
    const std::pair<double, int> cases[] = {{59.7, 60}, {59.5, 59}, {90, 90}};
    for (const auto& c : cases)
    {
        recipe.SetDouble(F_R_BOIL_TIME, c.first);
        recipe.SetInt(F_R_BOIL_STEP_SECONDS, 0);
        const wxString html = Html(F_R_BOIL_STEPS_HTML, 0);
        const wxString end = wxString::Format(Res(S_BOIL_END), FormatTimeMin(c.second));
        EXPECT_TRUE(html.EndsWith(Look(end, NEXT))) << html;
        EXPECT_EQ(recipe.GetInt(F_R_BOIL_STEP_SECONDS), c.second * 60) << c.first;
        recipe.SetInt(F_R_BOIL_STEP_SECONDS, 0);
        Html(F_R_BOIL_STEPS_HTML, c.second * 60);
        EXPECT_EQ(recipe.GetInt(F_R_BOIL_STEP_SECONDS), 0) << "set after the boil " << c.first;
    }
}

// First-wort hops open the boil list of a brew with a mash only.
TEST_F(QVRecipeBrewStepsTest, FirstWortHopsOpenTheBoil)
{
    recipe.SetDouble(F_R_BOIL_TIME, 60);
    QData hop = AddTimedHop(wxT("Hallertau"), QVHops::USE_FIRST_WORT, 60, 1);
    wxString item;
    QVRecipe::AddHtmlIngredient(hop, item);
    EXPECT_TRUE(Html(F_R_BOIL_STEPS_HTML, 0)
                    .StartsWith(Look(Res(S_FIRST_WORT) + item + wxT("</ul>"), IN_PROGRESS)));
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_TRUE(Html(F_R_BOIL_STEPS_HTML, 0).StartsWith(Look(Res(S_BOIL_START), IN_PROGRESS)));
}

// The whirlpool lasts the equipment's post-boil time or the longest addition, whichever is
// longer; the first step says when the additions need longer.
TEST_F(QVRecipeBrewStepsTest, WhirlpoolStepsAndTimes)
{
    struct Case
    {
        int equipment;  // post-boil minutes
        double hop, misc;
        int total;
        Ints alarms;
    };
    const Case cases[] = {
        {5, 10.3, -1, 10, {0, 600}},         // 10.3 + 0.48 -> 10; the hop goes in at 0
        {20, 10, -1, 20, {0, 600, 1200}},    // in at minute 10
        {5, 10.3, 12.6, 13, {0, 180, 780}},  // misc 12.6 -> 13 first, in at 0; the hop at 3
        {15, -1, -1, 15, {0, 900}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        for (int id : QVRecipe::IngredientIds(recipe))
            QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TDeleteId(id);
        Equipment().SetInt(F_E_POST_BOIL_TIME, c.equipment);
        if (c.hop >= 0)
            AddTimedHop(wxT("Citra"), QVHops::USE_WHIRLPOOL, c.hop, 2);
        if (c.misc >= 0)
        {
            QData misc = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Orange peel"));
            misc.SetInt(F_M_USE, QVMisc::USE_WHIRLPOOL);
            misc.SetDouble(F_M_TIME, c.misc);
            misc.SetInt(F_ING_ORDER, 1);
        }
        EXPECT_EQ(QVRecipe::TotWhirlpoolTime(recipe), c.total);
        EXPECT_EQ(Alarms(2), c.alarms);
        const wxString html = Html(F_R_WHIRLPOOL_STEPS_HTML, 0);
        EXPECT_TRUE(html.StartsWith(wxT("<font color='") + IN_PROGRESS + wxT("'><b>") +
                                    Res(S_WHIRLPOOL_START)))
            << html;
        EXPECT_EQ(html.find(Res(S_WHIRLPOOL_LONGER)) != wxString::npos, c.equipment < c.total);
        const wxString end = wxString::Format(Res(S_WHIRLPOOL_END), FormatTimeMin(c.total));
        EXPECT_EQ(html.find(end) != wxString::npos, c.hop >= 0 || c.misc >= 0) << html;
    }
}

// Times no brew has, stored before files were checked: each alarm is held to ten years (5 259 600
// minutes, 315 576 000 seconds) and a time that is no number counts as 0, so the alarm seconds
// never pass what an int holds (47 483 648 minutes are 2 849 018 880 seconds).
TEST_F(QVRecipeBrewStepsTest, AlarmsOfTimesNoBrewHasStayWithinTenYears)
{
    const int tenYears = 315576000;
    recipe.SetDouble(F_R_BOIL_TIME, 47483648);
    AddTimedHop(wxT("Bittering"), QVHops::USE_BOIL, 60, 1);
    EXPECT_EQ(Alarms(1), (Ints{0, tenYears, tenYears}));
    recipe.SetDouble(F_R_BOIL_TIME, -1e12);
    EXPECT_EQ(Alarms(1).back(), -tenYears);

    AddStep(wxT("Rest"), 1e12, 0);
    AddStep(wxT("Mash out"), 10, 0);
    EXPECT_EQ(Alarms(0), (Ints{0, tenYears, tenYears}));
    AddStep(wxT("Sparge"), std::nan(""), 0);
    EXPECT_EQ(Alarms(0).back(), 0);

    AddTimedHop(wxT("Whirlpool"), QVHops::USE_WHIRLPOOL, 1e300, 2);
    EXPECT_EQ(Alarms(2).back(), tenYears);
}
}  // namespace
