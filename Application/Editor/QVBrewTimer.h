// The brew stopwatch's buttons on the Timers tab: start, pause, reset and set, acting on the one
// stopwatch 8806 that serves the mash, boil and whirlpool pages, and the reading of a typed time.
#pragma once

#include <wx/string.h>

class QData;
class wxWindow;

class QVBrewTimer
{
public:
    // Seconds of a typed "h:m:s", "m:s" or "s" (each number its leading digits, 0 for none); false
    // for an empty text or more than three numbers. Numbers are held to 9 digits and the result to
    // what an int holds.
    static bool ParseTimerText(const wxString& text, long& seconds);

    // The buttons 8807 to 8809 and 8848; each answers true, and leaves the stopwatch alone when
    // the page has none.
    static bool StartMashTimer(int id, wxWindow& page, QData& recipe);
    static bool PauseMashTimer(int id, wxWindow& page, QData& recipe);
    // Zero, paused, its timer type back to its page; then the tab is refreshed.
    static bool ResetMashTimer(int id, wxWindow& page, QData& recipe);
    // Asks for a time (initial "0:00:00"); Cancel, an empty answer or one that does not read
    // change nothing.
    static bool SetMashTimer(int id, wxWindow& page, QData& recipe);
};
