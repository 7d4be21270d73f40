// Tests of the brew timer under Xvfb, on the fixed clock: the time texts, counting, pausing, the
// countdown to alarm times, the alarm player's arguments and the choice of the alarm sound.
#include "VStopWatch.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"

#include <wx/eventfilter.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What the stopwatch asked of the panel above it and which programs it started.
struct StopWatchRecord
{
    int recalcs = 0;
    wxWindow* recalcParent = nullptr;
    std::vector<std::vector<wxString>> programs;
};
StopWatchRecord* g_stopWatchRecord = nullptr;

void RecordRecalc(wxWindow* parent)
{
    g_stopWatchRecord->recalcs++;
    g_stopWatchRecord->recalcParent = parent;
}

long RecordProgram(const std::vector<wxString>& argv)
{
    g_stopWatchRecord->programs.push_back(argv);
    return 4242;
}

const int kTimerType = 9601;
const int kTimerField = 10770;
const time_t kStart = 1700000000;

// A record type holding the stopwatch's seconds and the countdown text.
struct TimerDb
{
    QDb db;
    QData record;
    TimerDb()
    {
        QSchema* type = new QSchema(db, kTimerType, wxT("Timer"));  // the database owns it
        type->AddInt(kTimerField, wxT("Elapsed"), -1, 0);
        type->AddVText(VStopWatch::COUNTDOWN_FIELD, wxT("Countdown"), wxT(""));
        record.Attach(&db, db.New(*type));
    }
};

class StopWatchFixture : public testing::Test
{
protected:
    StopWatchFixture() : m_clock(kStart) {}

    void SetUp() override
    {
        g_stopWatchRecord = &m_record;
        m_previousOpts = QGetOpt();
        ASSERT_TRUE(QVOpenStagedOptions(m_data.Path() + wxT("/"), m_resources, m_opts));
        SetOpts(&m_opts);
        m_previousRecalc = VStopWatch::RecalcPanelHook().Get();
        VStopWatch::RecalcPanelHook().Set(&RecordRecalc);
        m_previousStarter = VSetProgramStarter(&RecordProgram);
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Timer"));
        m_panel = new wxPanel(m_frame);
        m_watch = new VStopWatch(m_panel, &m_timerDb.record, kTimerField, wxDefaultPosition,
                                 wxSize(180, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        m_countdown = new wxStaticText(m_panel, wxID_ANY, wxT("0:00"));
    }
    void TearDown() override
    {
        delete m_frame;  // at once: the stopwatch's timer must not outlive the record
        VSetProgramStarter(m_previousStarter);
        VStopWatch::RecalcPanelHook().Set(m_previousRecalc);
        SetOpts(m_previousOpts);
        QOpts::SetAppDataDir(wxEmptyString);
        g_stopWatchRecord = nullptr;
    }

    // Moves the clock to `seconds` after the start and lets the stopwatch tick once.
    void TickAt(long seconds)
    {
        m_clock.Set(kStart + seconds);
        wxTimer timer(m_watch, VStopWatch::TIMER_ID);
        wxTimerEvent tick(timer);
        m_watch->GetEventHandler()->ProcessEvent(tick);
    }

    static wxString StandardAlarm() { return QOpts::GetResourceDir() + wxT("icons/alarm.wav"); }

    QVFixedClock m_clock;
    TimerDb m_timerDb;
    StopWatchRecord m_record;
    QVTempDir m_data;  // the data folder of the option store
    QResource m_resources;
    QOpts m_opts;  // the alarm option lives here
    QOpts* m_previousOpts = nullptr;
    VStopWatch::RecalcPanelFunc::Func m_previousRecalc = nullptr;
    VProgramStarter m_previousStarter = nullptr;
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    VStopWatch* m_watch = nullptr;
    wxStaticText* m_countdown = nullptr;
};

TEST(VStopWatchTest, TimeTexts)
{
    struct Case
    {
        long seconds;
        const wchar_t* text;
    };
    // Two blanks either side; zero and below have three blanks before.
    const Case cases[] = {
        {0, L"   0:00  "},      {-5, L"   0:00  "},     {59, L"  0:59  "},
        {300, L"  5:00  "},     {3000, L"  50:00  "},   {3599, L"  59:59  "},
        {3600, L"  1:00:00  "}, {3661, L"  1:01:01  "}, {36000, L"  10:00:00  "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        wxString text;
        VStopWatch::GetTimeString(c.seconds, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(StopWatchFixture, StartsPausedAtZero)
{
    EXPECT_FALSE(m_watch->IsRunning());
    EXPECT_EQ(m_watch->GetLabel(), wxT("   0:00  "));
    EXPECT_EQ(m_watch->GetTime(), 0);
    EXPECT_EQ(m_timerDb.record.GetInt(kTimerField), 0);
    EXPECT_EQ(m_record.recalcs, 0);  // nothing to recalculate at 0

    TickAt(100);  // paused: the clock does not move
    EXPECT_EQ(m_watch->GetLabel(), wxT("   0:00  "));
}

TEST_F(StopWatchFixture, CountsWhileRunningAndRecalculatesOncePerSecond)
{
    m_watch->Resume();
    EXPECT_TRUE(m_watch->IsRunning());
    TickAt(59);
    EXPECT_EQ(m_watch->GetLabel(), wxT("  0:59  "));
    EXPECT_EQ(m_timerDb.record.GetInt(kTimerField), 59);
    EXPECT_EQ(m_record.recalcs, 1);
    EXPECT_EQ(m_record.recalcParent, m_panel);

    // Ticks within the same second rewrite the seconds but touch nothing else.
    m_timerDb.record.SetInt(kTimerField, -1);
    TickAt(59);
    EXPECT_EQ(m_timerDb.record.GetInt(kTimerField), 59);
    EXPECT_EQ(m_record.recalcs, 1);

    TickAt(3600);
    EXPECT_EQ(m_watch->GetLabel(), wxT("  1:00:00  "));
    EXPECT_EQ(m_watch->GetTime(), 3600000);
}

TEST_F(StopWatchFixture, PauseHoldsTheTimeAndSetRestartsPaused)
{
    wxArrayInt times;
    times.Add(0);
    times.Add(600);
    m_watch->SetTimes(times);
    m_watch->SetCountdownWin(m_countdown);
    m_watch->Resume();
    TickAt(300);
    m_watch->Pause();
    EXPECT_FALSE(m_watch->IsRunning());
    TickAt(700);  // past the alarm time on the wall clock, not on the stopwatch
    EXPECT_EQ(m_watch->GetLabel(), wxT("  5:00  "));
    EXPECT_TRUE(m_record.programs.empty());

    m_watch->Resume();  // counts on from 5:00
    TickAt(760);
    EXPECT_EQ(m_watch->GetLabel(), wxT("  6:00  "));

    m_watch->Set(120);
    EXPECT_FALSE(m_watch->IsRunning());
    EXPECT_EQ(m_watch->GetLabel(), wxT("  2:00  "));
    EXPECT_EQ(m_watch->GetTime(), 120000);
    EXPECT_EQ(m_countdown->GetLabel(), wxT("  8:00  "));  // 600 - 120 s
}

// Counts, while it lives, the ticks of the stopwatch's own timer that the event loop delivers.
class TimerTicks : public wxEventFilter
{
public:
    explicit TimerTicks(VStopWatch* watch) : m_watch(watch) { wxEvtHandler::AddFilter(this); }
    ~TimerTicks() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TIMER && event.GetId() == VStopWatch::TIMER_ID &&
            static_cast<wxTimerEvent&>(event).GetTimer().GetOwner() == m_watch)
            ++m_ticks;
        return Event_Skip;
    }
    int Count() const { return m_ticks; }

private:
    VStopWatch* m_watch;
    int m_ticks = 0;
};

// Only a running stopwatch ticks: paused, each tick would show and store the same time, and every
// tick of a timer wakes the program's idle processing up. Pausing shows and stores the time the
// clock stopped at, as the next tick would have.
TEST_F(StopWatchFixture, OnlyARunningStopwatchTicks)
{
    TimerTicks ticks(m_watch);
    PumpFor(350);
    EXPECT_EQ(ticks.Count(), 0);
    m_watch->Resume();
    EXPECT_TRUE(PumpUntil([&] { return ticks.Count() >= 2; }));
    m_clock.Set(kStart + 7);
    m_watch->Pause();
    EXPECT_EQ(m_watch->GetLabel(), wxT("  0:07  "));
    EXPECT_EQ(m_timerDb.record.GetInt(kTimerField), 7);
    const int running = ticks.Count();
    PumpFor(350);
    EXPECT_EQ(ticks.Count(), running);
    m_watch->Set(0);
    PumpFor(350);
    EXPECT_EQ(ticks.Count(), running);
}

TEST_F(StopWatchFixture, AlarmTimesSoundOnceAndCountDown)
{
    wxArrayInt times;
    times.Add(0);
    times.Add(600);
    times.Add(3600);
    m_watch->SetTimes(times);
    m_watch->SetCountdownWin(m_countdown);
    m_watch->Resume();

    TickAt(1);  // the alarm time 0 never sounds
    EXPECT_EQ(m_countdown->GetLabel(), wxT("  9:59  "));
    TickAt(599);
    EXPECT_TRUE(m_record.programs.empty());

    TickAt(600);
    ASSERT_EQ(m_record.programs.size(), 1u);
    EXPECT_EQ(m_record.programs[0],
              (std::vector<wxString>{wxT("aplay"), wxT("-q"), StandardAlarm()}));
    EXPECT_EQ(m_countdown->GetLabel(), wxT("  50:00  "));
    EXPECT_EQ(m_timerDb.record.GetString(VStopWatch::COUNTDOWN_FIELD), wxT("  50:00  "));
    TickAt(600);  // the same second again: no second alarm
    EXPECT_EQ(m_record.programs.size(), 1u);

    TickAt(3600);
    EXPECT_EQ(m_record.programs.size(), 2u);
    EXPECT_EQ(m_countdown->GetLabel(), wxT("   0:00  "));
    TickAt(3601);
    TickAt(7200);
    EXPECT_EQ(m_record.programs.size(), 2u);  // past the last time nothing more sounds
    EXPECT_EQ(m_countdown->GetLabel(), wxT("   0:00  "));
}

TEST_F(StopWatchFixture, CountdownWithoutAlarmTimes)
{
    m_watch->SetCountdownWin(m_countdown);
    m_watch->Resume();
    TickAt(5);
    EXPECT_EQ(m_countdown->GetLabel(), wxT("   0:00  "));
    EXPECT_EQ(m_timerDb.record.GetString(VStopWatch::COUNTDOWN_FIELD), wxT("   0:00  "));
}

TEST_F(StopWatchFixture, CustomAlarmSound)
{
    QVTempDir temp;
    wxString folder = temp.Path() + wxT("/brew data/");  // a blank in the data folder's name
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxString previousFolder = QOpts::GetAppDataDir(/*create=*/false);
    QOpts::SetAppDataDir(folder);

    // No option: the installed sound, which the installation holds.
    EXPECT_EQ(VStopWatch::ChooseAlarmFile(), StandardAlarm());
    EXPECT_TRUE(wxFileExists(StandardAlarm())) << StandardAlarm();

    // The option names a sound whose copy has gone: the installed sound, and the option is
    // emptied.
    m_opts.SetString(VStopWatch::CUSTOM_ALARM_OPTION, wxT("bell.wav"));
    EXPECT_EQ(VStopWatch::ChooseAlarmFile(), StandardAlarm());
    EXPECT_EQ(m_opts.GetString(VStopWatch::CUSTOM_ALARM_OPTION), wxT(""));

    // With the copy present it plays, its path handed to the player as one argument.
    m_opts.SetString(VStopWatch::CUSTOM_ALARM_OPTION, wxT("bell.wav"));
    wxFFile(folder + wxT("cust_alarm.wav"), wxT("w")).Write(wxT("RIFF"));
    m_watch->PlayAlarm();
    EXPECT_EQ(m_record.programs, (std::vector<std::vector<wxString>>{
                                     {wxT("aplay"), wxT("-q"), folder + wxT("cust_alarm.wav")}}));
    EXPECT_EQ(m_opts.GetString(VStopWatch::CUSTOM_ALARM_OPTION), wxT("bell.wav"));  // kept
    QOpts::SetAppDataDir(previousFolder);
}

// The real starter passes every argument whole, without a shell: a file name with a blank
// reaches the program as one name.
TEST(VStopWatchTest, ProgramStarterPassesArgumentsWhole)
{
    QVTempDir temp;
    wxString target = temp.File(wxT("alarm $HOME; sound.wav"));
    long pid = VStartProgram({wxT("touch"), target});
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(PumpUntil([&] { return wxFileExists(target); }));
    EXPECT_FALSE(wxFileExists(temp.File(wxT("alarm"))));
    EXPECT_EQ(VStartProgram({}), 0);
}
}  // namespace
