// The recipe editor's Timers and Brew Session tabs on recipes opened through the shell: the
// stopwatch's alarms follow the inner page shown, a page change zeroes and pauses it; the session's
// groups follow the recipe's type, its fields the type, stages and lock, and its graph the log;
// the spreadsheet import cancelled while it waits says nothing; a brew date moved on the tab holds
// through a reading edited afterwards; a day-first desktop's dates show and are typed there as
// the desktop writes them. The clock is pinned, so the stopwatch moves only when a test moves the
// clock.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "Editor/QVFermImport.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeEditor.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QStream.h"
#include "QVFakeCloud.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVGrain.h"
#include "VCurl.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VStopWatch.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr time_t NOW = 1780315200;  // 1 June 2026, 12:00 UTC

// While it lives, the file dialog of the fermentation log's export answers `path`.
class LogExportTo
{
public:
    explicit LogExportTo(const wxString& path) : m_kept(QVFermImport::GetLinks().askFile.Get())
    {
        Path() = path;
        QVFermImport::GetLinks().askFile.Set(&Answer);
    }
    ~LogExportTo() { QVFermImport::GetLinks().askFile.Set(m_kept); }
    LogExportTo(const LogExportTo&) = delete;
    LogExportTo& operator=(const LogExportTo&) = delete;

private:
    static wxString& Path()
    {
        static wxString path;
        return path;
    }
    static bool Answer(int, const wxString&, bool, wxWindow*, VFileDialogAnswer& answer,
                       const wxString&)
    {
        answer.path = Path();
        return true;
    }

    decltype(QVFermImport::GetLinks().askFile.Get()) m_kept;
};

class QVRecipeEditorBrewDayTabsTest : public ::testing::Test
{
protected:
    QVTimeZone utc{"UTC"};
    QVFixedClock clock{NOW};
    EditorGuiWorld world;

    VView* OpenNew(int type, const wxString& name)
    {
        return world.Open(world.AddRecipe(name, type));
    }
    static QData& Copy(VView* view) { return EditorGuiWorld::EditPanel(view)->GetEditData(); }

    // The working copy's mash steps, each {hold, rise} in minutes.
    static void SetMashSteps(QData& recipe, const std::vector<std::pair<double, double>>& steps)
    {
        QDb* db = recipe.GetDb();
        QData mash(db, recipe.GetObject(F_R_MASH));
        QData table(db, mash.GetObject(F_MH_STEPS));
        table.TEmpty(false);
        for (const auto& s : steps)
        {
            QData step(db, db->New(RT_MASH_STEP));
            step.SetString(F_MS_NAME, wxString::Format(wxT("Rest %g"), s.first).wc_str());
            step.SetDouble(F_MS_TIME, s.first);
            step.SetDouble(F_MS_RAMP, s.second);
            table.TAdd(step.GetId());
        }
    }
    // An all-grain recipe with these mash steps, readied by `prepare`, shown on its Timers tab;
    // null when it does not open.
    VPanel* OpenTimers(const wxString& name, const std::vector<std::pair<double, double>>& steps,
                       const std::function<void(QData&)>& prepare = nullptr)
    {
        VView* view = OpenNew(QVEditorRules::ALL_GRAIN, name);
        if (!view)
            return nullptr;
        SetMashSteps(Copy(view), steps);
        if (prepare)
            prepare(Copy(view));
        return world.ShowTab(view, S_R_FORM_TIMERS) ? world.Page(view, S_R_FORM_TIMERS) : nullptr;
    }
    static VStopWatch* StopWatch(VPanel* timers)
    {
        return dynamic_cast<VStopWatch*>(timers->FindWindow(F_R_STOPWATCH));
    }
    static wxString TimeText(long seconds)
    {
        wxString text;
        VStopWatch::GetTimeString(seconds, text);
        return text;
    }
    // What the countdown shows once the stopwatch has looked at its alarms.
    static wxString Countdown(VPanel* timers)
    {
        dynamic_cast<VStopWatch*>(timers->FindWindow(F_R_STOPWATCH))->UpdateCountdown();
        return dynamic_cast<wxStaticText*>(timers->FindWindow(F_R_COUNTDOWN))->GetLabel();
    }
    // Shows an inner page as a click on its tab does: the stopwatch is then zero, paused, and
    // belongs to that page.
    static void ShowStepPage(VNotebook* pages, VStopWatch* watch, int index)
    {
        SCOPED_TRACE(index);
        pages->SetSelection(size_t(index));
        PumpFor(20);
        EXPECT_FALSE(watch->IsRunning());
        EXPECT_EQ(watch->GetTime(), 0);
        EXPECT_EQ(watch->GetTimerPage(), index);
    }
    static wxString StepsText(VPanel* timers, int htmlField)
    {
        auto* html = dynamic_cast<wxHtmlWindow*>(timers->FindWindow(htmlField));
        return html ? html->ToText() : wxString(wxT("(none)"));
    }
    // The title of the group that holds a field's control; empty when the field is not shown.
    static wxString GroupOf(VPanel* page, int fieldId)
    {
        wxWindow* control = page->FindWindow(fieldId);
        auto* box = control ? dynamic_cast<wxStaticBox*>(control->GetParent()) : nullptr;
        return box ? box->GetLabel() : wxString(control ? wxT("(no group)") : wxT(""));
    }
    static wxString Text(int id) { return QGetRes()->GetString(id); }
    // A reading of the log, `hours` after the brew date.
    static void AddReading(QData& recipe, long hours, double gravity)
    {
        QDb* db = recipe.GetDb();
        QData row(db, db->New(RT_AGE_DATA));
        row.SetDateTime(F_AD_TIME, long(NOW) + hours * 3600);
        row.SetDouble(F_AD_GRAVITY, gravity);
        row.SetInt(F_AD_OLD_FORMAT, 0);
        QVFermLog::Append(recipe, row);
    }
    static void AddSecondaryHoney(QData recipe, double weight)
    {
        QDb* db = recipe.GetDb();
        QData honey(db, db->New(RT_GRAIN));
        honey.SetString(F_G_NAME, L"Clover honey");
        honey.SetInt(F_G_USE, QVGrain::USE_SECONDARY);
        honey.SetDouble(F_G_AMOUNT, weight);
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TAdd(honey.GetId());
        ASSERT_DOUBLE_EQ(recipe.GetDouble(F_R_SECONDARY_FERM_WT), weight);
    }
    static VGraph* Graph(VPanel* page)
    {
        return dynamic_cast<VGraph*>(page->FindWindow(S_AGE_GRAPH));
    }
};

// ---- Timers -----------------------------------------------------------------------------------

TEST_F(QVRecipeEditorBrewDayTabsTest, TheTimersTabHoldsTheStopwatchItsButtonsAndThreeStepPages)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Timed Pale"));
    ASSERT_NE(view, nullptr);
    VPanel* timers = world.Page(view, S_R_FORM_TIMERS);
    ASSERT_NE(timers, nullptr);
    EXPECT_NE(dynamic_cast<VStopWatch*>(timers->FindWindow(F_R_STOPWATCH)), nullptr);
    EXPECT_NE(dynamic_cast<wxStaticText*>(timers->FindWindow(F_R_COUNTDOWN)), nullptr);
    for (int button :
         {M_R_MASH_TIMER_START, M_R_MASH_TIMER_PAUSE, M_R_MASH_TIMER_RESET, M_R_MASH_TIMER_SET})
        EXPECT_NE(timers->FindWindow(button), nullptr) << button;
    auto* pages = dynamic_cast<VNotebook*>(timers->FindWindow(S_TIMER_PAGES));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetPageCount(), 3u);
    const int htmlFields[] = {F_R_MASH_STEPS_HTML, F_R_BOIL_STEPS_HTML, F_R_WHIRLPOOL_STEPS_HTML};
    const int names[] = {M_TIMER_PAGE_MASH, M_TIMER_PAGE_BOIL, M_TIMER_PAGE_WHIRLPOOL};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages->GetPage(i)->GetId(), htmlFields[i]);
        EXPECT_NE(dynamic_cast<wxHtmlWindow*>(pages->GetPage(i)), nullptr);
        wxString name;
        QGetRes()->GetShortMenuName(names[i], name);
        EXPECT_EQ(pages->GetPageText(i), name);
    }
    EXPECT_EQ(pages->GetSelection(), 0);
}

// Mash steps of 60 + 4 and 10 + 4 minutes end at 64 and 78 minutes: alarms at 3840 and 4680 s.
// A 59.5-minute boil without additions ends at int(59.5 + 0.4) = 59 minutes, 3540 s.
TEST_F(QVRecipeEditorBrewDayTabsTest, TheShownPhaseGivesTheAlarmsAndAPageChangeZeroesAndPauses)
{
    VPanel* timers = OpenTimers(wxT("Stepped Lager"), {{60, 4}, {10, 4}},
                                [](QData& recipe) { recipe.SetDouble(F_R_BOIL_TIME, 59.5); });
    ASSERT_NE(timers, nullptr);
    VStopWatch* watch = StopWatch(timers);
    auto* pages = dynamic_cast<VNotebook*>(timers->FindWindow(S_TIMER_PAGES));
    ASSERT_NE(watch, nullptr);
    ASSERT_NE(pages, nullptr);

    EXPECT_EQ(Countdown(timers), TimeText(3840));
    EXPECT_TRUE(StepsText(timers, F_R_MASH_STEPS_HTML).Contains(wxT("Rest 60")));
    EXPECT_EQ(StepsText(timers, F_R_BOIL_STEPS_HTML), wxT(""));  // not shown yet
    watch->Resume();
    clock.Set(NOW + 3850);
    EXPECT_EQ(Countdown(timers), TimeText(4680 - 3850));

    ShowStepPage(pages, watch, 1);
    EXPECT_EQ(Countdown(timers), TimeText(3540));
    EXPECT_NE(StepsText(timers, F_R_BOIL_STEPS_HTML), wxT(""));

    // Running on the boil page, then back to the mash: zero, paused, the mash alarms again.
    watch->Resume();
    clock.Set(NOW + 4000);
    EXPECT_GT(watch->GetTime(), 0);
    ShowStepPage(pages, watch, 0);
    EXPECT_EQ(Countdown(timers), TimeText(3840));
}

// A running stopwatch has its tab refreshed as each second passes, so that the step list marks the
// step the brew has reached: at 3850 s the second step (from 64 minutes) is under way.
TEST_F(QVRecipeEditorBrewDayTabsTest, ARunningStopwatchMarksTheStepReached)
{
    VPanel* timers = OpenTimers(wxT("Running Lager"), {{60, 4}, {10, 4}});
    ASSERT_NE(timers, nullptr);
    QData& recipe = timers->GetEditData();
    VStopWatch* watch = StopWatch(timers);
    auto* html = dynamic_cast<wxHtmlWindow*>(timers->FindWindow(F_R_MASH_STEPS_HTML));
    ASSERT_NE(watch, nullptr);
    ASSERT_NE(html, nullptr);
    // The text a step page shows is kept with its window.
    auto shown = [html]
    {
        const auto* text = dynamic_cast<wxStringClientData*>(html->GetClientObject());
        return text ? text->GetData() : wxString();
    };
    const wxString atStart = shown();
    ASSERT_FALSE(atStart.empty());
    watch->Resume();
    clock.Set(NOW + 3850);
    EXPECT_TRUE(PumpUntil([&] { return shown() != atStart; }));
    EXPECT_EQ(recipe.GetInt(F_R_STOPWATCH), 3850);
    wxString expected;
    recipe.GetField(F_R_MASH_STEPS_HTML, expected, 0);
    EXPECT_EQ(shown(), expected);
    watch->Pause();
}

// Reset after a set time zeroes the stopwatch and the tab's refresh keeps the shown phase's
// alarms; the Timers tab is never locked.
TEST_F(QVRecipeEditorBrewDayTabsTest, ResetKeepsThePhaseAndALockedRecipeKeepsTheTimers)
{
    // One step: one alarm at 44 minutes.
    VPanel* timers = OpenTimers(wxT("Locked Porter"), {{40, 4}},
                                [](QData& recipe) { recipe.SetInt(F_R_LOCKED, 1); });
    ASSERT_NE(timers, nullptr);
    VStopWatch* watch = StopWatch(timers);
    ASSERT_NE(watch, nullptr);
    watch->Set(600);
    EXPECT_EQ(Countdown(timers), TimeText(44 * 60 - 600));
    ClickButton(timers, M_R_MASH_TIMER_RESET);
    EXPECT_EQ(watch->GetTime(), 0);
    EXPECT_EQ(Countdown(timers), TimeText(44 * 60));
    EXPECT_FALSE(timers->IsLocked());
    EXPECT_TRUE(timers->FindWindow(M_R_MASH_TIMER_START)->IsEnabled());
}

// ---- Brew Session -----------------------------------------------------------------------------

// Which groups a type shows, told by a field of each and the title of the box holding it. A new
// recipe has nothing in its ingredient list: beers boil whatever they hold, other beverages only
// boiled grain, so only the beers show the boil group.
TEST_F(QVRecipeEditorBrewDayTabsTest, TheSessionGroupsFollowTheRecipesType)
{
    struct Shown
    {
        int field;
        int titleId;  // 0: not shown
    };
    struct Case
    {
        int type;
        double secondaryHoney;  // weight of a fermentable added in the secondary
        std::vector<Shown> fields;
    };
    const Case cases[] = {
        {QVEditorRules::ALL_GRAIN,
         0,
         {{F_R_ADJ_MASH_PH, S_SESSION_MASH_PH},
          {F_R_MEASURED_MASH_GRAVITY, S_SESSION_MASH_GRAVITY},
          {F_R_STEEP_GRAIN_WT, 0},
          {F_R_BOIL_FERM_WT, 0},
          {F_R_BOIL_VOL_MEASURED, S_SESSION_BOIL},
          {F_R_PRIMARY_FERM_WT, 0},
          {F_R_OG, S_SESSION_FERMENTER},
          {F_R_FINAL_PH, 0},
          {F_R_FREE_SO2, 0},
          {F_R_ACTUAL_EFFICIENCY, S_SESSION_EFFICIENCY},
          {F_R_FG, S_SESSION_FINAL},
          {F_R_ABV, S_SESSION_ALCOHOL},
          {F_R_ONE_THIRD_BREAK, 0},
          {F_R_CARBONATION_ACTUAL, S_TG_CARB_BEER}}},
        {QVEditorRules::PARTIAL_MASH,
         0,
         {{F_R_RUNOFF_PH, S_SESSION_MASH_PH},
          {F_R_STEEP_VOL, 0},
          {F_R_CALORIES, S_SESSION_EFFICIENCY}}},
        {QVEditorRules::EXTRACT,
         0,
         {{F_R_ADJ_MASH_PH, 0},
          {F_R_MEASURED_MASH_GRAVITY, 0},
          {F_R_STEEP_GRAIN_WT, S_SESSION_STEEP},
          {F_R_GRAIN_STEEP_TEMP, S_SESSION_STEEP},
          {F_R_BOIL_WATER_ADD, S_SESSION_BOIL_FERM},
          {F_R_BOIL_VOL_MEASURED, S_SESSION_BOIL},
          {F_R_PRIMARY_FERM_WT, 0},
          {F_R_ACTUAL_EFFICIENCY, 0},
          {F_R_TWO_THIRD_BREAK, S_SESSION_BREAKS},
          {F_R_CALORIES, S_SESSION_BREAKS}}},
        {QVEditorRules::MEAD,
         0,
         {{F_R_ADJ_MASH_PH, 0},
          {F_R_STEEP_GRAIN_WT, 0},
          {F_R_BOIL_VOL_MEASURED, 0},
          {F_R_PRIMARY_FERM_WT, S_PHASE_PRIMARY},
          {F_R_PCT_HONEY, S_PHASE_PRIMARY},
          {F_R_SECONDARY_FERM_WT, 0},
          {F_R_RECOMMEND_SO2, S_TG_WS_WINE},
          {F_R_SORBATE, S_TG_WS_SULFITE},
          {F_R_ONE_THIRD_BREAK, S_SESSION_BREAKS}}},
        {QVEditorRules::MEAD, 2.5, {{F_R_SECONDARY_FERM_VOL, S_PHASE_SECONDARY}}},
        {QVEditorRules::CIDER,
         0,
         {{F_R_PRIMARY_WATER_ADD, S_PHASE_PRIMARY},
          {F_R_PCT_HONEY, 0},
          {F_R_FINAL_PH, S_TG_WS_WINE},
          {F_R_MEASURED_MASH_GRAVITY, 0}}},
        {QVEditorRules::WINE, 0, {{F_R_SO2_GRAMS, S_TG_WS_SULFITE}, {F_R_PCT_HONEY, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.secondaryHoney);
        const int id = world.AddRecipe(wxT("Grouped"), c.type);
        if (c.secondaryHoney > 0)
            AddSecondaryHoney(QData(world.Document().GetDb(), id), c.secondaryHoney);
        VView* view = world.Open(id);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
        VPanel* session = world.Page(view, S_R_FORM_SESSION);
        for (const Shown& s : c.fields)
            EXPECT_EQ(GroupOf(session, s.field), s.titleId ? Text(s.titleId) : wxString())
                << s.field;
        // Always there: the date, the log with its six buttons, the graph and the fermenter row.
        for (int always : {F_R_DATE, F_R_VERSION, F_R_AGE_DATA, M_R_ADD_AGE_DATA,
                           M_R_DELETE_AGE_DATA, M_R_CLEAR_AGE_DATA, M_R_IMPORT_TILT,
                           M_R_SAVE_AGE_DATA, M_R_IMPORT_AGE_DATA, F_R_AGEEDIT, F_R_BATCH_AGE,
                           S_AGE_GRAPH, F_R_FERMENTER, F_R_OG_PRIMARY, F_R_OG_SECONDARY})
            EXPECT_NE(session->FindWindow(always), nullptr) << always;
    }
}

// Estimates are bold, measurements are not.
TEST_F(QVRecipeEditorBrewDayTabsTest, TheEstimatesNextToTheMeasurementsAreBold)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Bold Bitter"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    const std::pair<int, bool> cases[] = {
        {F_R_ADJ_MASH_PH, true},  {F_R_MASH_PH, false},  {F_R_BOIL_SIZE, true},
        {F_R_PRE_BOIL_OG, false}, {F_R_EST_OG, true},    {F_R_OG, false},
        {F_R_EST_FG, true},       {F_R_FG, false},       {F_R_EST_CALORIES, true},
        {F_R_CALORIES, false},    {F_R_BATCH_AGE, true}, {F_R_FERMENTER, false}};
    for (const auto& c : cases)
    {
        wxWindow* control = session->FindWindow(c.first);
        ASSERT_NE(control, nullptr) << c.first;
        EXPECT_EQ(control->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, c.second) << c.first;
    }
}

// The mash fields follow the type, the secondary gravity the stages, and a lock holds them all;
// a second refresh of a locked page enables nothing.
TEST_F(QVRecipeEditorBrewDayTabsTest, SessionFieldsFollowTheTypeTheStagesAndTheLock)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Staged Stout"));
    ASSERT_NE(view, nullptr);
    QData& recipe = Copy(view);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    auto enabled = [session](int id) { return session->FindWindow(id)->IsEnabled(); };
    struct Case
    {
        int type;
        int stages;
        bool locked;
        bool mashFields;
        bool secondary;
    };
    const Case cases[] = {
        {QVEditorRules::ALL_GRAIN, 1, false, true, false},
        {QVEditorRules::ALL_GRAIN, 2, false, true, true},
        {QVEditorRules::PARTIAL_MASH, 3, false, true, true},
        // The page keeps its all-grain layout until it is rebuilt; its mash fields go grey.
        {QVEditorRules::EXTRACT, 2, false, false, true},
        {QVEditorRules::ALL_GRAIN, 2, true, false, false},
        {QVEditorRules::ALL_GRAIN, 2, true, false, false},  // refreshed again while locked
        {QVEditorRules::ALL_GRAIN, 2, false, true, true},   // unlocked again
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.stages << " " << c.locked);
        recipe.SetInt(F_R_TYPE, c.type);
        recipe.SetInt(F_R_FERMENTATION_TYPE, c.stages - 1);
        ASSERT_EQ(recipe.GetInt(F_R_STAGES), c.stages);
        recipe.SetInt(F_R_LOCKED, c.locked ? 1 : 0);
        session->RefreshCalc(0);
        for (int id : {F_R_MASH_PH, F_R_RUNOFF_PH, F_R_RUNNING_GRAVITY, F_R_MEASURED_MASH_GRAVITY,
                       F_R_POST_MASH_OG, F_R_EST_MASH_EFFICIENCY, F_R_MASH_EFFICIENCY,
                       F_R_EFFICIENCY, F_R_ACTUAL_EFFICIENCY})
            EXPECT_EQ(enabled(id), c.mashFields) << id;
        EXPECT_EQ(enabled(F_R_OG_SECONDARY), c.secondary);
        EXPECT_EQ(session->IsLocked(), c.locked);
        // The lock holds the measurements, the log and its buttons too.
        for (int id : {F_R_OG, F_R_FG, F_R_FERMENTER, F_R_AGE_DATA, M_R_ADD_AGE_DATA})
            EXPECT_EQ(enabled(id), !c.locked) << id;
    }
}

// The graph shows the log's readings over the aging profile, and the log's commands redraw it:
// gravities up to 1.050 reach 1.050 + 0.005 on the gravity scale, after deleting that reading the
// highest left, 1.030, gives 1.035.
TEST_F(QVRecipeEditorBrewDayTabsTest, TheGraphShowsTheLogAndTheLogsCommandsRedrawIt)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Logged Ale"));
    ASSERT_NE(view, nullptr);
    QData& recipe = Copy(view);
    ASSERT_TRUE(QData(recipe.GetDb(), recipe.GetObject(F_R_AGE_PROFILE)).IsValid());
    recipe.SetDateTime(F_R_DATE, long(NOW));
    for (const auto& r : std::vector<std::pair<long, double>>{{2, 1.050}, {30, 1.030}, {60, 1.012}})
        AddReading(recipe, r.first, r.second);
    clock.Set(NOW + 3 * 86400);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    VGraph* graph = Graph(session);
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->GetZRange().max, 1.055);
    EXPECT_DOUBLE_EQ(graph->GetZRange().min, 1.0);

    auto* list = dynamic_cast<VListCtrl*>(session->FindWindow(F_R_AGE_DATA));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->SelectKey(QData(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA)).TGetItem(0), true);
    ClickButton(session, M_R_DELETE_AGE_DATA);
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(graph->GetZRange().max, 1.035);

    // A picture of the session with its readings.
    PumpFor(100);
    EXPECT_TRUE(wxFileExists(
        SaveScreenshot(GrabFrame(wxTheApp->GetTopWindow()), wxT("editor-tab-session-log"))));

    // A reading added through its dialog (a copy of the last one, 1.012) joins the list; cleared
    // after the question, the log is empty; a first reading then takes the measured OG, alone on
    // the graph: one value v gives the scale's top 1.05 v, plus the 0.005 above it.
    AnswerDialog([&] { ClickButton(session, M_R_ADD_AGE_DATA); }, VID_OK);
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(graph->GetZRange().max, 1.035);
    {
        QVMessageRecorder yes(wxYES);
        ClickButton(session, M_R_CLEAR_AGE_DATA);
    }
    EXPECT_EQ(list->GetRowCount(), 0);
    AnswerDialog([&] { ClickButton(session, M_R_ADD_AGE_DATA); }, VID_OK);
    ASSERT_EQ(list->GetRowCount(), 1);
    const double og = recipe.GetDouble(F_R_OG);
    EXPECT_DOUBLE_EQ(graph->GetZRange().max, 1.05 * og + 0.005);

    // A picture of a mead's session tab.
    VView* mead = OpenNew(QVEditorRules::MEAD, wxT("Clover Mead"));
    ASSERT_NE(mead, nullptr);
    ASSERT_TRUE(world.ShowTab(mead, S_R_FORM_SESSION));
    PumpFor(150);
    EXPECT_TRUE(wxFileExists(
        SaveScreenshot(GrabFrame(wxTheApp->GetTopWindow()), wxT("editor-tab-session-mead"))));
}

// On a day-first desktop (glibc's de_DE writes "%d.%m.%Y") the Brew Session tab shows the brew date
// as the desktop writes it and takes a day typed that way into the brew date and into a new
// reading's time, a two-digit year too; a typed text that is no date is said, the date kept.
TEST_F(QVRecipeEditorBrewDayTabsTest, ADayFirstDesktopsDatesAreShownAndTakenOnTheSessionTab)
{
    QVDesktopLocale desktop("de_DE.UTF-8");
    ASSERT_TRUE(desktop.Made());
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Christmas Ale"));
    ASSERT_NE(view, nullptr);
    QData& recipe = Copy(view);
    recipe.SetDateTime(F_R_DATE, long(NOW));
    QVRecipeEditor::PushDataAllTabs(*EditorGuiWorld::EditPanel(view), recipe);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    wxTextCtrl* brewDate = DatePickerTextBox(session->FindWindow(F_R_DATE));
    ASSERT_NE(brewDate, nullptr);
    EXPECT_EQ(brewDate->GetValue(), wxT("01.06.2026"));
    auto brewDay = [&recipe]
    {
        wxDateTime day;
        recipe.GetDate(F_R_DATE, day);
        return day.FormatISODate();
    };

    TypeKeyByKey(brewDate, wxT("24.12.2026"));
    EXPECT_EQ(brewDay(), wxT("2026-12-24"));
    TypeKeyByKey(brewDate, wxT("19.12.26"));
    EXPECT_EQ(brewDay(), wxT("2026-12-19"));
    QVMessageRecorder boxes;
    LeaveTextBox(brewDate);
    EXPECT_EQ(brewDate->GetValue(), wxT("19.12.2026"));
    EXPECT_TRUE(boxes.Messages().empty());
    TypeKeyByKey(brewDate, wxT("32.12.2026"));
    LeaveTextBox(brewDate);
    EXPECT_EQ(brewDay(), wxT("2026-12-19"));
    EXPECT_EQ(brewDate->GetValue(), wxT("19.12.2026"));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("32.12.2026")), wxNOT_FOUND);

    // A reading whose time is typed the desktop's way, confirmed with OK.
    wxString shownTime;
    wxTheApp->CallAfter(
        [&shownTime]
        {
            wxDialog* dialog = TopDialog();
            wxTextCtrl* time = dialog ? DatePickerTextBox(dialog->FindWindow(F_AD_TIME)) : nullptr;
            if (!time)
                return;
            shownTime = time->GetValue();
            TypeKeyByKey(time, wxT("20.12.26"));
            ClickButton(dialog, VID_OK);
        });
    {
        QVAllowModal allow;
        ClickButton(session, M_R_ADD_AGE_DATA);
    }
    EXPECT_EQ(shownTime, wxT("01.06.2026"));  // a new reading is taken now, by the clock
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    ASSERT_EQ(log.TGetSize(), 1);
    wxDateTime taken;
    QData(recipe.GetDb(), log.TGetItem(0)).GetDate(F_AD_TIME, taken);
    EXPECT_EQ(taken.FormatISODate(), wxT("2026-12-20"));
}

// The Tilt import from the spreadsheet waits for the sheet through the program's own download. A
// sheet that never answers and the brewer's Cancel of that wait leave the log as it was, and no
// box follows the import's question: the brewer knows why no reading came.
TEST_F(QVRecipeEditorBrewDayTabsTest, TheSpreadsheetImportCancelledWhileItWaitsShowsNoBox)
{
    QVFakeCloud sheets;
    ASSERT_TRUE(sheets.IsListening());
    sheets.SetFallback(QVFakeCloud::Hang());
    QGetOpt()->SetString(O_SHEETS_SERVER, sheets.BaseAddress());
    QGetOpt()->SetString(O_SHEETS_KEY, wxT("key"));
    // The cloud service counts as answering: the sheet is asked at once, with no ping first.
    world.Document().GetCurl()->SetConnected(true);
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Tilted Ale"));
    ASSERT_NE(view, nullptr);
    QData& recipe = Copy(view);
    recipe.SetString(F_R_TILT_LINK, wxT("1AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_abcd"));
    AddReading(recipe, 2, 1.050);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    QVMessageRecorder boxes;  // the route's question answered with its first button: the sheet
    NetworkWaitWatch watch(/*cancel=*/true, [&] { return sheets.RequestCount() >= 1; });
    AnswerDialog([&] { ClickButton(session, M_R_IMPORT_TILT); }, VID_OK);  // the sheet's settings
    EXPECT_TRUE(watch.Cancelled());
    EXPECT_EQ(sheets.RequestCount(), 1u);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, Text(S_TILT_ASK));
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    ASSERT_EQ(log.TGetSize(), 1);
    EXPECT_DOUBLE_EQ(QData(recipe.GetDb(), log.TGetItem(0)).GetDouble(F_AD_GRAVITY), 1.050);
}

// ---- A brew date moved after the readings -----------------------------------------------------

// Readings 3, 2 and 1 days before the first brew date (NOW, as the clock): the brew date moved on
// the Brew Session tab, as its picker sends the change, then the second reading's gravity edited
// in its dialog from 1.030 to 1.028. The batch age, the log's rows on the screen, the graph's
// points and the exported days count from the new date: the day of a reading is (its minutes from
// the brew date) / 1440, 0 before it; a reading of a day before the brew date's is not drawn; the
// gravity scale reaches the highest drawn gravity + 0.005.
TEST_F(QVRecipeEditorBrewDayTabsTest, AMovedBrewDateHoldsThroughAnEditedReading)
{
    struct Case
    {
        long brewedHours;               // the new brew date, from NOW
        std::string batchAge;           // whole days from it to NOW
        std::vector<double> x;          // the points drawn, in days from it
        double gravityTop;              // the gravity scale's top
        std::vector<std::string> days;  // the export's Days column
    };
    const Case cases[] = {
        {-96, "4", {1, 2, 3}, 1.050 + 0.005, {"1.0", "2.0", "3.0"}},
        // The first reading falls the day before: not drawn, day 0; the second on the date itself.
        {-48, "2", {0, 1}, 1.028 + 0.005, {"0.0", "0.0", "1.0"}},
    };
    QVTempDir folder;
    LogExportTo exportTo(folder.File(wxT("log.csv")));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.brewedHours);
        VView* view = OpenNew(QVEditorRules::ALL_GRAIN, wxT("Moved Ale"));
        ASSERT_NE(view, nullptr);
        QData& recipe = Copy(view);
        recipe.SetDateTime(F_R_DATE, long(NOW));
        for (const auto& r :
             std::vector<std::pair<long, double>>{{-72, 1.050}, {-48, 1.030}, {-24, 1.012}})
            AddReading(recipe, r.first, r.second);
        ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
        VPanel* session = world.Page(view, S_R_FORM_SESSION);
        auto* picker = dynamic_cast<wxDatePickerCtrl*>(session->FindWindow(F_R_DATE));
        auto* list = dynamic_cast<VListCtrl*>(session->FindWindow(F_R_AGE_DATA));
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(list, nullptr);

        wxImage rowsBefore;
        ASSERT_TRUE(GrabListRowsDrawn(list, rowsBefore));

        // The picker keeps the time of day of its time control, 12:00.
        picker->SetValue(wxDateTime(time_t(NOW + c.brewedHours * 3600)));
        wxDateEvent moved(picker, picker->GetValue(), wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(ShownText(session, F_R_BATCH_AGE).ToStdString(), c.batchAge);
        // The log's rows are drawn again with their new days (they kept the old ones on the
        // screen until something else drew them over).
        EXPECT_TRUE(PumpUntil([&] { return !SamePixels(GrabListRows(list), rowsBefore); }));

        QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
        QData second(recipe.GetDb(), log.TGetItem(1));
        list->SelectKey(second.GetId(), /*exclusive=*/true);
        auto edited = std::make_shared<bool>(false);  // shared: the call may outlive the case
        wxTheApp->CallAfter(
            [edited]
            {
                wxDialog* dialog = TopDialog();
                auto* gravity =
                    dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(F_AD_GRAVITY)) : nullptr;
                if (!gravity)
                {
                    if (dialog)
                        dialog->EndModal(VID_CANCEL);
                    return;
                }
                gravity->SetValue(wxT("1.028"));
                *edited = ClickButton(dialog, VID_OK);
            });
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.SetEventObject(list);
        activated.SetIndex(list->GetFirstSelectedIndex());
        {
            QVAllowModal allow;
            list->GetEventHandler()->ProcessEvent(activated);
        }
        ASSERT_TRUE(*edited) << "no reading's dialog";
        EXPECT_DOUBLE_EQ(second.GetDouble(F_AD_GRAVITY), 1.028);

        EXPECT_EQ(ShownText(session, F_R_BATCH_AGE).ToStdString(), c.batchAge);
        QData profile(recipe.GetDb(), recipe.GetObject(F_R_AGE_PROFILE));
        EXPECT_EQ(QVFermLog::GraphPoints(recipe, profile).x, c.x);  // whole days: exact
        EXPECT_NEAR(Graph(session)->GetZRange().max, c.gravityTop, 1e-9);

        ASSERT_TRUE(ClickButton(session, M_R_SAVE_AGE_DATA));
        int daysColumn = -1;
        for (int i = 0; i < list->GetColumns()->GetSize(); ++i)
            if (list->GetColumns()->GetId(i) == F_AD_DAYS)
                daysColumn = i;
        ASSERT_GE(daysColumn, 0);
        QStream in;
        ASSERT_TRUE(in.OpenFile(folder.File(wxT("log.csv")), QSTREAM_READ, QSTREAM_TEXT));
        std::vector<std::string> days;
        wxArrayString cells;
        for (bool header = true; in.ReadCSVLine(cells); header = false)
            if (!header && int(cells.size()) > daysColumn)
                days.push_back(cells[size_t(daysColumn)].ToStdString());
        EXPECT_EQ(days, c.days);
    }
}
}  // namespace
