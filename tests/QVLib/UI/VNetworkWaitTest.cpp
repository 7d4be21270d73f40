// Tests of the wait of the window's thread for a network request performed at once: timers run
// while it waits, a window names the server after a moment, and its Cancel ends the wait; the
// brewer's keys reach no window meanwhile and are not typed later, while the wait's own window
// takes them.
#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VNetworkWait.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// The transfer of a request on a thread of its own: it ends when `answer` is set (a server that
// answers late, when the test says), when the wait is cancelled (as an aborted transfer does), or
// after the tests' patience, as a request's limit would end it.
class StandInTransfer
{
public:
    explicit StandInTransfer(VCurlWait& wait)
    {
        wait.host = wxT("cloud.example");
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(QV_TEST_PATIENCE_MS);
        m_thread = std::thread(
            [this, &wait, end]
            {
                while (!answer && !wait.cancelled && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                wait.done = true;
            });
    }
    ~StandInTransfer() { m_thread.join(); }

    std::atomic<bool> answer{false};

private:
    std::thread m_thread;
};
}  // namespace

// The transfer of a server that never answers ends only when the wait is cancelled, as an
// aborted transfer does; the test's timer ticks meanwhile and presses Cancel once the window
// shows.
TEST(VNetworkWaitTest, TimersRunWhileItWaitsAndItsWindowsCancelEndsTheWait)
{
    QVPanelWorld world(wxT("Waiting"), wxSize(400, 300));
    world.frame->Show();
    VCurlWait wait;
    wait.host = wxT("cloud.example");
    std::thread transfer(
        [&wait]
        {
            while (!wait.cancelled)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            wait.done = true;
        });
    NetworkWaitWatch watch;
    VNetworkWait::Wait(wait);
    transfer.join();
    EXPECT_TRUE(wait.cancelled);
    EXPECT_TRUE(watch.Cancelled());
    EXPECT_GT(watch.Ticks(), 0);
    EXPECT_EQ(watch.Title(), QGetRes()->GetString(S_NETWORK_WAIT_TITLE));
    EXPECT_EQ(watch.Message(),
              wxString::Format(QGetRes()->GetString(S_NETWORK_WAIT), wxT("cloud.example")));
    EXPECT_EQ(NetworkWaitWatch::ShownWindow(), nullptr);
    // The window is gone with the wait, and the frame takes the brewer's input again.
    EXPECT_TRUE(world.frame->IsEnabled());
}

// A reply in before the window is due shows none and is never taken for a cancel.
TEST(VNetworkWaitTest, AnAnswerAlreadyInShowsNoWindow)
{
    QVPanelWorld world(wxT("Waiting"), wxSize(400, 300));
    VCurlWait wait;
    wait.done = true;
    NetworkWaitWatch watch;
    VNetworkWait::Wait(wait);
    EXPECT_FALSE(wait.cancelled);
    EXPECT_FALSE(watch.Seen());
}

// Keys typed while the thread waits reach no window, then or later: the text box that has the
// focus takes the key typed after the wait alone.
TEST(VNetworkWaitTest, KeysTypedWhileItWaitsReachNoWindowAndAreNotTypedLater)
{
    QVPanelWorld world(wxT("Waiting"), wxSize(400, 300));
    wxTextCtrl* text = new wxTextCtrl(world.frame, wxID_ANY);
    world.frame->Show();
    text->SetFocus();
    ASSERT_TRUE(FocusForTyping(text));
    VCurlWait wait;
    {
        StandInTransfer transfer(wait);
        EveryTick ticks(
            [&](int tick)
            {
                if (tick == 1)
                    TypeKey('a');
                else if (tick == 4)  // the key has been read from the display by now
                    transfer.answer = true;
            });
        VNetworkWait::Wait(wait);
    }
    EXPECT_FALSE(wait.cancelled);
    ASSERT_TRUE(TypeKey('b'));
    EXPECT_TRUE(PumpUntil([text] { return !text->GetValue().empty(); }));
    EXPECT_EQ(text->GetValue(), wxT("b"));
}

// The wait's own window takes the brewer's keys: Escape typed into it cancels the wait.
TEST(VNetworkWaitTest, EscapeTypedIntoItsWindowCancelsTheWait)
{
    QVPanelWorld world(wxT("Waiting"), wxSize(400, 300));
    world.frame->Show();
    VCurlWait wait;
    bool focused = false, typed = false;
    {
        StandInTransfer transfer(wait);
        EveryTick ticks(
            [&](int)
            {
                wxWindow* window = NetworkWaitWatch::ShownWindow();
                if (!window || typed)
                    return;
                if (!focused)
                    focused = GiveInputFocus(window);
                else if (HasInputFocus(window))
                    typed = TypeKey(0xff1b);  // Escape
            });
        VNetworkWait::Wait(wait);
    }
    EXPECT_TRUE(typed);
    EXPECT_TRUE(wait.cancelled);
    EXPECT_EQ(NetworkWaitWatch::ShownWindow(), nullptr);
}
