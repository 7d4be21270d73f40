// Tests of the time typed into the brew stopwatch's Set dialog.
#include "Editor/QVBrewTimer.h"

#include <gtest/gtest.h>

#include <climits>

TEST(QVBrewTimer, TypedTimesReadAsHoursMinutesSeconds)
{
    struct Case
    {
        const wchar_t* text;
        bool read;
        long seconds;
    };
    const Case cases[] = {
        {L"1:30", true, 90},       // minutes and seconds
        {L"2:00:00", true, 7200},  // 2 x 3600
        {L"0:00:00", true, 0},
        {L"45", true, 45},        // seconds alone
        {L"1:2:3", true, 3723},   // 3600 + 120 + 3
        {L"1:30 min", true, 90},  // each number its leading digits
        {L"x:30", true, 30},      // no digits: 0
        {L"1:", true, 60},
        {L"1:2:3:4", false, -1},  // more than three numbers: nothing
        {L"", false, -1},
        {L"99999999999:0:0", true, INT_MAX},  // 999999999 hours, held to an int
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        long seconds = -1;
        EXPECT_EQ(QVBrewTimer::ParseTimerText(c.text, seconds), c.read);
        EXPECT_EQ(seconds, c.seconds);
    }
}
