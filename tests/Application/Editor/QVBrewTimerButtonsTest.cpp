// Tests of the brew stopwatch's buttons on a page holding the stopwatch 8806: start and pause,
// reset to zero, and set from a typed time, with the question answered through the seam.
#include "Editor/QVBrewTimer.h"

#include "QData.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VStopWatch.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

namespace
{
class QVBrewTimerButtonsTest : public testing::Test
{
protected:
    QVFixedClock clock{1780315200};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("timers"));
    wxPanel* page = new wxPanel(frame, S_R_FORM_TIMERS);
    VStopWatch* watch = new VStopWatch(page, nullptr, F_R_STOPWATCH);
    QData recipe;

    ~QVBrewTimerButtonsTest() override { delete frame; }
};

TEST_F(QVBrewTimerButtonsTest, SetTakesATypedTimeAndLeavesItPaused)
{
    struct Case
    {
        const wchar_t* answer;  // null: cancelled
        long milliseconds;
    };
    const Case cases[] = {
        {L"1:30", 90000},   {L"2:00:00", 7200000}, {L"1:2:3:4", 7200000},  // unchanged
        {nullptr, 7200000}, {L"", 7200000},        {L"45", 45000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer ? c.answer : L"(cancelled)");
        QVAskScript ask;
        if (c.answer)
            ask.Answer(c.answer);
        EXPECT_TRUE(QVBrewTimer::SetMashTimer(M_R_MASH_TIMER_SET, *page, recipe));
        ASSERT_EQ(ask.Requests().size(), 1u);
        EXPECT_EQ(ask.Requests()[0].initial, wxT("0:00:00"));
        EXPECT_EQ(watch->GetTime(), c.milliseconds);
        EXPECT_FALSE(watch->IsRunning());
    }
}

TEST_F(QVBrewTimerButtonsTest, StartPauseAndReset)
{
    watch->SetTimerPage(1);
    QVBrewTimer::StartMashTimer(M_R_MASH_TIMER_START, *page, recipe);
    EXPECT_TRUE(watch->IsRunning());
    QVBrewTimer::PauseMashTimer(M_R_MASH_TIMER_PAUSE, *page, recipe);
    EXPECT_FALSE(watch->IsRunning());
    watch->Set(600);
    QVBrewTimer::StartMashTimer(M_R_MASH_TIMER_START, *page, recipe);
    QVBrewTimer::ResetMashTimer(M_R_MASH_TIMER_RESET, *page, recipe);
    EXPECT_EQ(watch->GetTime(), 0);
    EXPECT_FALSE(watch->IsRunning());
    // A page without the stopwatch: the buttons still answer, and nothing is asked.
    wxPanel* other = new wxPanel(frame, wxID_ANY);
    QVAskScript ask;
    EXPECT_TRUE(QVBrewTimer::SetMashTimer(M_R_MASH_TIMER_SET, *other, recipe));
    EXPECT_TRUE(ask.Requests().empty());
}
}  // namespace
