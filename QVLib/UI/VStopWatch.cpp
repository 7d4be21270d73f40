// The brew timer control: its clock over the program's clock seam, the elapsed and countdown
// texts, the alarm times and the outside player that sounds them.
#include "VStopWatch.h"

#include "QData.h"
#include "QOpts.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <wx/filefn.h>

wxIMPLEMENT_DYNAMIC_CLASS(VStopWatch, wxStaticText);

// clang-format off
wxBEGIN_EVENT_TABLE(VStopWatch, wxStaticText)
    EVT_TIMER(VStopWatch::TIMER_ID, VStopWatch::OnTimer)
wxEND_EVENT_TABLE();
// clang-format on

VStopWatch::RecalcPanelFunc VStopWatch::s_recalcPanel{L"VStopWatch::recalcPanel"};

VStopWatch::VStopWatch() {}

VStopWatch::VStopWatch(wxWindow* parent, QData* record, int fieldId, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxStaticText(parent, fieldId, wxT("00:00:00"), pos, size, style), m_lastText(wxT("0:00")),
      m_record(record)
{
    m_timer.SetOwner(this, TIMER_ID);
    Set(0);
}

VStopWatch::~VStopWatch()
{
    m_timer.Stop();
}

void VStopWatch::SetTimes(const wxArrayInt& times)
{
    m_times = times;
}

long VStopWatch::GetTime() const
{
    long running = m_clockCounting ? static_cast<long>(QNow() - m_clockSince) * 1000 : 0;
    return m_clockBase + running;
}

void VStopWatch::ClockStart(long milliseconds)
{
    m_clockBase = milliseconds;
    m_clockSince = QNow();
    m_clockCounting = true;
}

void VStopWatch::Set(long seconds)
{
    ClockStart(seconds * 1000);
    UpdateDisplay(/*countdown=*/true);
    m_running = true;
    Pause();
}

// The timer ticks only while the clock runs: a paused clock shows and stores the same time on
// every tick, and each tick of a timer wakes the whole program's idle processing up. Pausing
// shows and stores the time it stops at, as the next tick would have.
void VStopWatch::Pause()
{
    StopAlarm();
    if (m_running)
    {
        m_clockBase = GetTime();
        m_clockCounting = false;
        m_timer.Stop();
        UpdateDisplay(/*countdown=*/true);
    }
    m_running = false;
}

void VStopWatch::Resume()
{
    if (!m_running)
    {
        m_clockSince = QNow();
        m_clockCounting = true;
        m_timer.Start(TICK_MS);
    }
    m_running = true;
}

void VStopWatch::GetTimeString(long seconds, wxString& text)
{
    if (seconds <= 0)
    {
        text = wxT("   0:00  ");
        return;
    }
    long h = seconds / 3600;
    long m = (seconds % 3600) / 60;
    long s = seconds % 60;
    if (h == 0)
        text.Printf(wxT("  %ld:%02ld  "), m, s);
    else
        text.Printf(wxT("  %ld:%02ld:%02ld  "), h, m, s);
}

void VStopWatch::OnTimer(wxTimerEvent&)
{
    m_timer.Stop();
    UpdateDisplay(/*countdown=*/true);
    if (m_running)
        m_timer.Start(TICK_MS);
}

// Labels, the countdown and the panel are touched only when the shown second changes; the record's
// seconds are written on every call.
void VStopWatch::UpdateDisplay(bool countdown)
{
    long seconds = GetTime() / 1000;
    if (m_record)
        m_record->SetInt(GetId(), static_cast<int>(seconds));
    wxString text;
    GetTimeString(seconds, text);
    if (text == m_lastText)
        return;
    m_lastText = text;
    SetLabel(text);
    Refresh(/*eraseBackground=*/false);
    if (countdown)
        UpdateCountdown();
    if (seconds > 0)
        s_recalcPanel(GetParent());
}

// Each alarm time sounds once, as the elapsed second reaches it; a time of 0 never sounds.
void VStopWatch::UpdateCountdown()
{
    if (!m_countdown)
        return;
    long elapsed = GetTime() / 1000;
    wxString text;
    if (m_times.empty())
    {
        GetTimeString(0, text);
        StoreCountdown(text);
        m_countdown->SetLabel(text);
        m_countdown->Refresh(/*eraseBackground=*/false);
        m_countdown->Update();
        return;
    }
    long remaining = 0;
    for (size_t i = 0; i < m_times.size(); i++)
    {
        long t = m_times[i];
        if (elapsed >= 1 && t == elapsed)
            PlayAlarm();
        if (elapsed < t || i + 1 == m_times.size())
        {
            remaining = t - elapsed;
            break;
        }
    }
    GetTimeString(remaining, text);
    if (text == m_countdown->GetLabel())
        return;
    StoreCountdown(text);
    m_countdown->SetLabel(text);
    m_countdown->Refresh(/*eraseBackground=*/true);
    m_countdown->Update();
}

void VStopWatch::StoreCountdown(const wxString& text)
{
    if (m_record)
        m_record->SetString(COUNTDOWN_FIELD, text);
}

wxString VStopWatch::ChooseAlarmFile()
{
    wxString standard = QOpts::GetResourceDir() + wxT("icons/alarm.wav");
    QOpts* opts = QGetOpt();
    wxString chosen = opts ? opts->GetString(CUSTOM_ALARM_OPTION) : wxString();
    if (chosen.empty())
        return standard;
    wxString custom = QOpts::GetAppDataDir(/*create=*/false) + wxT("cust_alarm.wav");
    if (wxFileExists(custom))
        return custom;
    DLog(wxT("VStopWatch::ChooseAlarmFile: custom alarm %s has gone; using the standard one"),
         chosen);
    opts->SetString(CUSTOM_ALARM_OPTION, wxEmptyString);
    return standard;
}

// The path goes to the player as one argument, so a data folder with blanks in its name plays.
void VStopWatch::PlayAlarm()
{
    VStartProgram({wxT("aplay"), wxT("-q"), ChooseAlarmFile()});
}

void VStopWatch::StopAlarm()
{
    // The player runs on its own and is not waited for or kept: an alarm plays to its end.
}
