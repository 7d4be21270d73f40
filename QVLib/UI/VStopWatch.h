// The brew timer control: a text that counts up from its start, an optional second text that
// counts down to the next alarm time, and an alarm sound played by an outside player as each
// alarm time passes. It writes the clock into the record it is bound to.
#pragma once

#include "QVHook.h"
#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <ctime>

class QData;

// GUI thread only. Times are whole seconds of the program's clock (QNow).
class VStopWatch : public wxStaticText
{
public:
    static constexpr int TIMER_ID = 1827;
    static constexpr int TICK_MS = 100;  // how often a running stopwatch shows its time
    static constexpr int COUNTDOWN_FIELD = F_R_COUNTDOWN;  // record field of the countdown text
    static constexpr int CUSTOM_ALARM_OPTION =
        O_CUSTOM_ALARM;  // the alarm the user chose; empty: none

    VStopWatch();  // only for creation by class name: no parent, no record, no timer
    // A paused stopwatch at 0 that writes its seconds into `fieldId` (also its window id) of
    // `record`; the record is not owned and may be null.
    VStopWatch(wxWindow* parent, QData* record, int fieldId, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~VStopWatch() override;

    // Recalculates the panel that holds the stopwatch, when the parent is such a panel: the
    // recipe editor's timer pages, above this floor, set it. Unset, it logs once and is skipped.
    typedef QVHook<void(wxWindow* parent)> RecalcPanelFunc;
    static RecalcPanelFunc& RecalcPanelHook() { return s_recalcPanel; }

    // Alarm times in seconds from the start, ascending; copied.
    void SetTimes(const wxArrayInt& times);
    void SetCountdownWin(wxStaticText* window) { m_countdown = window; }  // not owned
    long GetTime() const;                                                 // elapsed milliseconds
    static void GetTimeString(long seconds, wxString& text);

    // Restarts the clock at `seconds`, shows it and leaves the stopwatch paused.
    void Set(long seconds);
    void Pause();
    void Resume();
    bool IsRunning() const { return m_running; }
    void SetTimerType(int type) { m_timerType = type; }
    void SetTimerPage(int page) { m_timerPage = page; }
    int GetTimerPage() const { return m_timerPage; }

    void UpdateDisplay(bool countdown);
    void UpdateCountdown();
    void PlayAlarm();
    void StopAlarm();
    // The sound to play: the installed alarm, or the user's own copy in the data folder while the
    // option (of the option store, QGetOpt) names one and the copy exists. A copy that has gone
    // clears the option.
    static wxString ChooseAlarmFile();

private:
    void ClockStart(long milliseconds);
    void StoreCountdown(const wxString& text);
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;          // owned; ticks every TICK_MS while running
    wxArrayInt m_times;       // alarm times, seconds from the start
    long m_clockBase = 0;     // milliseconds counted before the clock last ran
    time_t m_clockSince = 0;  // when the clock last started running
    bool m_clockCounting = false;
    wxString m_lastText;                  // the elapsed-time text last shown
    wxStaticText* m_countdown = nullptr;  // not owned
    bool m_running = false;
    QData* m_record = nullptr;  // not owned
    int m_timerType = 0;        // kept for the owner; nothing here reads it
    int m_timerPage = 0;        // the notebook page the stopwatch belongs to

    static RecalcPanelFunc s_recalcPanel;

    wxDECLARE_DYNAMIC_CLASS(VStopWatch);
    wxDECLARE_EVENT_TABLE();
};
