// The brew stopwatch's buttons and the typed time of its Set button.
#include "Editor/QVBrewTimer.h"

#include "QVResIds.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VStopWatch.h"

#include <wx/arrstr.h>

#include <climits>

namespace
{
constexpr size_t MAX_DIGITS = 9;  // nine digits a number cannot overflow the sum below

VStopWatch* StopWatch(wxWindow& page)
{
    // The cast gives null both when the page has no such control and when the control is of
    // another class, so callers test the result.
    return dynamic_cast<VStopWatch*>(page.FindWindow(F_R_STOPWATCH));
}

long long LeadingNumber(const wxString& field)
{
    long long n = 0;
    // Stops at the first character that is no digit: "12ab" reads as 12, "-5" as 0. Digits past
    // the ninth are dropped.
    for (size_t i = 0; i < field.length() && i < MAX_DIGITS && wxIsdigit(field[i]); ++i)
        n = n * 10 + (field[i] - '0');
    return n;
}
}  // namespace

bool QVBrewTimer::ParseTimerText(const wxString& text, long& seconds)
{
    if (text.empty())
        return false;
    const wxArrayString fields = wxSplit(text, ':', '\0');
    if (fields.size() > 3)
        return false;
    long long total = 0;
    // "1:30:00" runs 1, 90, 5400. Fields may exceed 59, so "90:00" is 5400 too.
    for (const wxString& field : fields)  // hours, minutes, seconds from the right
        total = total * 60 + LeadingNumber(field);
    // Clamped while still a long long, because long may be only 32 bits wide.
    seconds = static_cast<long>(total > INT_MAX ? INT_MAX : total);
    return true;
}

bool QVBrewTimer::StartMashTimer(int, wxWindow& page, QData&)
{
    if (VStopWatch* watch = StopWatch(page))
        watch->Resume();
    return true;
}

bool QVBrewTimer::PauseMashTimer(int, wxWindow& page, QData&)
{
    if (VStopWatch* watch = StopWatch(page))
        watch->Pause();
    return true;
}

bool QVBrewTimer::ResetMashTimer(int, wxWindow& page, QData&)
{
    if (VStopWatch* watch = StopWatch(page))
    {
        watch->Set(0);
        watch->SetTimerType(watch->GetTimerPage());
    }
    // Runs even when the page has no stopwatch.
    if (VPanel* panel = dynamic_cast<VPanel*>(&page))
        panel->RefreshCalc(0);
    return true;
}

bool QVBrewTimer::SetMashTimer(int, wxWindow& page, QData&)
{
    // Looked up before the prompt, so nobody is asked for a time that nothing can take.
    VStopWatch* watch = StopWatch(page);
    if (!watch)
        return true;
    VAskRequest ask;
    ask.kind = VAskKind::Text;
    ask.title = wxT("QuillVane");
    QGetResString(S_TIMER_SET_PROMPT, ask.prompt);
    ask.initial = wxT("0:00:00");
    ask.parent = &page;
    wxString answer;
    long seconds = 0;
    // "1:2:3:4" is refused by the parser and leaves the stopwatch unchanged.
    if (VAsk(ask, answer) && ParseTimerText(answer, seconds))
        watch->Set(seconds);
    return true;
}
