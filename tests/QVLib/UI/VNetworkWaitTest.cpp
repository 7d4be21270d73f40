// Tests of the wait of the window's thread for a network request performed at once: timers run
// while it waits, a window names the server after a moment, and its Cancel ends the wait.
#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VNetworkWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
