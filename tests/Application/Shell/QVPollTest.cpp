// Tests of the network poll and the start-up tasks: requests completed on the GUI thread three at
// a time, the document's fallback completion of a data operation's cloud request, the status
// bar's network texts, a handed-over file, and the cloud at start-up (ping, login, news, updates,
// orphans, the waiting cloud list), none of it waited for.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVFakeCloud.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VBusySpinner.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool g_completed = false;
bool RecordCompletion(QDocument*, VCurlRequest*)
{
    g_completed = true;
    return true;
}
}  // namespace

TEST(QVPollTest, WithoutACloudCompletionAReplyFailsItsStepSoTheStepIsFreed)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    QData hops(db, db->GetTopTable(RT_HOPS));
    // A step whose operation waits for its cloud request: the document parks it.
    QUndoOp* step = QUndoOp::NewInsert(db, hops.GetId(), db->New(RT_HOPS));
    DbOp* op = step->GetTx(0)->GetOp(0);
    op->SetCloudState(DBOP_CLOUD_OUTSTANDING);
    doc.DiscardStep(step);
    ASSERT_EQ(doc.GetParkedStepCount(), 1u);

    VPostData* form = new VPostData;
    form->SetType(1);
    VCurlRequest request(doc.GetCurl(), wxT("http://127.0.0.1/DNewPutData.php"), form, op);
    EXPECT_FALSE(QVDocument::DbOpCallback(&doc, &request));
    EXPECT_EQ(doc.GetParkedStepCount(), 0u);
    EXPECT_NE(world.Log().Find(wxT("DbOpCallback: no cloud completion in this build")),
              wxNOT_FOUND);

    // The cloud module's completion, once provided, is the one that runs.
    QVDocument::Hooks().dbOpCallback.Set(RecordCompletion);
    g_completed = false;
    EXPECT_TRUE(QVDocument::DbOpCallback(&doc, &request));
    EXPECT_TRUE(g_completed);
}

namespace
{
int g_calls = 0;
std::vector<wxString> g_polledOpens;
int g_news = 0, g_updates = 0, g_orphans = 0, g_syncs = 0;

bool CountCompletion(QDocument*, VCurlRequest* request)
{
    ++g_calls;
    return true;
}

void RecordPolledOpen(QVDocument&, wxString& path, bool, bool)
{
    g_polledOpens.push_back(path);
}

bool CountNews(QVDocument&)
{
    ++g_news;
    return true;
}

bool CountUpdates(QVDocument&, bool asked)
{
    EXPECT_FALSE(asked);  // only a newer version is told at start
    ++g_updates;
    return true;
}

int CountOrphans(QVDocument&, QData&, QData&, bool cloud)
{
    EXPECT_TRUE(cloud);  // the cloud recipes and folders
    ++g_orphans;
    return 0;
}

void CountSync(QVDocument&, wxEvent&, VView* view, int)
{
    EXPECT_EQ(view->GetId(), T_CLOUD_RECIPES);
    ++g_syncs;
}

int g_drawn = 0;
int Drawn()
{
    return g_drawn;
}

class QVPollFrameTest : public ShellFrameTest
{
protected:
    void SetUp() override
    {
        // A program whose first start is behind it: the first-run dialog is tested on its own.
        world.Opts().SetInt(O_FIRST_RUN_DONE, 1);
        g_calls = g_news = g_updates = g_orphans = g_syncs = 0;
        g_polledOpens.clear();
        QVDocument::Hooks().openFileInTab.Set(RecordPolledOpen);
        QVDocument::Hooks().doGetNews.Set(CountNews);
        QVDocument::Hooks().doCheckUpdates.Set(CountUpdates);
        QVDocument::Hooks().findOrphans.Set(CountOrphans);
        QVDocument::Hooks().doCloudSync.Set(CountSync);
        m_oldDraw = VSetDraw(Drawn);
    }
    void TearDown() override { VSetDraw(m_oldDraw); }
    wxString Field(int field) { return frame.GetStatusBar()->GetStatusText(field); }
    // Runs the poll until the start's ping and login have been answered; false on time-out.
    bool PollUntilChecked()
    {
        for (int waited = 0; waited < QV_TEST_PATIENCE_MS; waited += 5)
        {
            doc.CheckCurlQueue();
            if (!doc.IsCloudCheckPending())
                return true;
            wxMilliSleep(5);
        }
        return false;
    }
    VDraw m_oldDraw = nullptr;
};

// True once every queued request has been performed and put on the finished queue. The wait
// handles no events: the frame's poll timer would otherwise complete requests on its own while a
// loaded machine is slow to finish the rest, and the test counts completions per poll.
bool AllFinished(VCurl& curl, QVFakeCloud& cloud, size_t count)
{
    if (!cloud.WaitForRequests(count))
        return false;
    for (int waited = 0; waited < QV_TEST_PATIENCE_MS; waited += 5)
    {
        if (curl.GetNWorking() == 0 && !curl.PeekRequests())
            return true;
        wxMilliSleep(5);
    }
    return false;
}

TEST_F(QVPollFrameTest, FiveFinishedRequestsCompleteAsThreeThenTwo)
{
    QVFakeCloud cloud;
    VCurl& curl = *doc.GetCurl();
    curl.SetConnected(true);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(curl.StartRequest(cloud.BaseAddress() + wxT("/news.php"), new VPostData,
                                      CountCompletion, false, nullptr));
    ASSERT_TRUE(AllFinished(curl, cloud, 5));
    doc.CheckCurlQueue();
    EXPECT_EQ(g_calls, 3);
    EXPECT_EQ(Field(QVFrame::STATUS_NETWORK), QGetRes()->GetString(S_NETWORK_BUSY));
    doc.CheckCurlQueue();
    EXPECT_EQ(g_calls, 5);
    doc.CheckCurlQueue();
    EXPECT_EQ(g_calls, 5);
    EXPECT_EQ(Field(QVFrame::STATUS_NETWORK), wxString());
}

TEST_F(QVPollFrameTest, ARequestWithoutCallbackOrDataOperationIsDiscardedAndLogged)
{
    doc.GetCurl()->PutFinished(
        new VCurlRequest(doc.GetCurl(), wxT("http://127.0.0.1/x"), nullptr, nullptr));
    doc.CheckCurlQueue();
    EXPECT_FALSE(doc.GetCurl()->PeekFinished());
    EXPECT_NE(world.Log().Find(wxT("CheckCurlQueue - Bad request!!")), wxNOT_FOUND);
}

TEST_F(QVPollFrameTest, OfflineTheStatusSaysSoAndShowsNoActivity)
{
    // The world's cloud address is a port nobody listens on.
    doc.StartCloudCheck(/*news=*/false, /*updates=*/false);
    ASSERT_TRUE(PollUntilChecked());
    EXPECT_FALSE(doc.GetCurl()->IsConnected());
    doc.CheckCurlQueue();
    EXPECT_EQ(Field(QVFrame::STATUS_ONLINE), QGetRes()->GetString(S_OFFLINE));
    EXPECT_EQ(Field(QVFrame::STATUS_NETWORK), wxString());
}

TEST_F(QVPollFrameTest, TheCloudRecipeListShowsTheQuotaUsed)
{
    VCurl& curl = *doc.GetCurl();
    curl.SetConnected(true);
    doc.CheckCurlQueue();
    wxString online = QGetRes()->GetString(S_ONLINE);
    EXPECT_EQ(Field(QVFrame::STATUS_ONLINE),
              online + wxT(" ") + QGetRes()->GetString(S_NOT_LOGGED_IN));
    curl.SetLogin(wxT("brewer"), wxT("secret"));
    curl.SetLoggedIn(true);
    QData cloud(doc.GetDb(), doc.GetDb()->GetTopTable(T_CLOUD_RECIPES));
    ASSERT_TRUE(cloud.IsValid());
    for (int i = 0; i < 12; ++i)
        cloud.TAdd(doc.GetDb()->New(RT_RECIPE));
    ASSERT_NE(doc.LaunchList(doc.GetDb(), T_CLOUD_RECIPES, false), nullptr);
    doc.CheckCurlQueue();
    // 12 recipes of the default quota of 15.
    wxString loggedIn = online + wxT(" ") + QGetRes()->GetString(S_LOGGED_IN_AS) + wxT(" brewer");
    EXPECT_EQ(Field(QVFrame::STATUS_ONLINE), loggedIn + wxT(" (12 of 15 used)"));
    // Another view takes the count away at the next poll.
    ASSERT_NE(doc.LaunchList(doc.GetDb(), RT_HOPS, false), nullptr);
    doc.CheckCurlQueue();
    EXPECT_EQ(Field(QVFrame::STATUS_ONLINE), loggedIn);
}

TEST_F(QVPollFrameTest, AHandedOverFileOpensOnceAtTheNextPoll)
{
    doc.m_pendingFile = wxT("/tmp/first.qvmx");
    doc.m_pendingFile = wxT("/tmp/later.qvmx");  // a second hand-over before the tick
    ShellTickFrame(frame);
    ShellTickFrame(frame);
    EXPECT_EQ(g_polledOpens, std::vector<wxString>{wxT("/tmp/later.qvmx")});
    EXPECT_TRUE(doc.m_pendingFile.empty());
}

TEST_F(QVPollFrameTest, NewsAndUpdatesFollowTheirOptionsAndTheDraw)
{
    QVFakeCloud cloud;  // answers every request "Success"
    VCurl::SetBaseAddress(cloud.BaseAddress());
    // {news option, updates option, draw, news fetched, updates checked}: news on a draw whose
    // two low bits are 0, updates on a multiple of 5.
    const int cases[][5] = {{1, 1, 0, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 20, 1, 1}, {1, 1, 5, 0, 1},
                            {1, 1, 4, 1, 0}, {1, 1, 1, 0, 0}, {0, 1, 20, 0, 1}, {1, 0, 20, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << c[1] << " draw " << c[2]);
        world.Opts().SetInt(O_GET_NEWS, c[0]);
        world.Opts().SetInt(O_CHECK_UPDATES, c[1]);
        g_drawn = c[2];
        g_news = g_updates = 0;
        doc.OnStartup();
        EXPECT_EQ(g_news + g_updates, 0);  // asked only once the cloud has answered the ping
        ASSERT_TRUE(PollUntilChecked());
        EXPECT_EQ(g_news, c[3]);
        EXPECT_EQ(g_updates, c[4]);
    }
}

// Offline, the start asks for nothing more than the ping.
TEST_F(QVPollFrameTest, WithoutAnAnswerToThePingNothingElseIsAsked)
{
    QVFakeCloud cloud;
    cloud.SetFallback(QVFakeCloud::Reply("Error: down for maintenance"));
    VCurl::SetBaseAddress(cloud.BaseAddress());
    doc.GetCurl()->SetLogin(wxT("brewer"), wxT("hops"));
    world.Opts().SetInt(O_CLOUD_RECIPES, 1);
    g_drawn = 0;  // news and updates drawn
    doc.OnStartup();
    ASSERT_TRUE(PollUntilChecked());
    EXPECT_FALSE(doc.GetCurl()->IsConnected());
    EXPECT_EQ(g_news + g_updates + g_orphans + g_syncs, 0);
    ASSERT_EQ(cloud.RequestCount(), 1u);
    EXPECT_EQ(cloud.Requests()[0].path, "/ping.php");
    EXPECT_NE(doc.FindView(T_CLOUD_RECIPES, 0), nullptr);  // the stored cloud recipes
}

// The login waits for the ping and orphans are looked for only once logged in; the cloud list,
// opened meanwhile, is synchronised once the login is answered, whatever the answer.
TEST_F(QVPollFrameTest, StartUpLogsInAfterThePingThenLooksForOrphansAndSyncs)
{
    QVFakeCloud cloud;
    VCurl::SetBaseAddress(cloud.BaseAddress());
    VCurl& curl = *doc.GetCurl();
    world.Opts().SetInt(O_CLOUD_RECIPES, 1);
    g_drawn = 1;  // no news, no updates
    struct Case
    {
        const wchar_t* password;  // empty: no login is sent
        const char* reply;
        bool loggedIn;
    };
    const Case cases[] = {{L"", "", false},
                          {L"hops", "Error: Invalid user name or password", false},
                          {L"hops", "Success\n25", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        g_orphans = g_syncs = 0;
        curl.SetLogin(wxT("brewer"), c.password);
        curl.SetLoggedIn(!c.loggedIn);
        cloud.SetFallback(QVFakeCloud::Reply(c.reply));
        cloud.Script(QVFakeCloud::Reply("Success"));  // the ping
        const size_t before = cloud.RequestCount();
        doc.OnStartup();
        EXPECT_NE(doc.FindView(T_CLOUD_RECIPES, 0), nullptr);
        EXPECT_EQ(g_syncs, 0);  // waits for the login
        ASSERT_TRUE(PollUntilChecked());
        EXPECT_EQ(curl.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(curl.GetQuota(), c.loggedIn ? 25 : 15);
        EXPECT_EQ(g_orphans, c.loggedIn ? 1 : 0);
        EXPECT_EQ(g_syncs, 1);
        const std::vector<QVFakeCloud::Request> requests = cloud.Requests();
        ASSERT_EQ(requests.size(), before + (*c.password ? 2 : 1));
        EXPECT_EQ(requests[before].path, "/ping.php");
        if (*c.password)
        {
            EXPECT_EQ(requests[before + 1].path, "/Login.php");
        }
    }
}

// A cloud that takes the ping and never answers keeps nothing waiting: the start is over with the
// recipe list open while the ping is still out, and the status bar does not claim a connection.
TEST_F(QVPollFrameTest, AHangingPingKeepsNothingWaiting)
{
    QVFakeCloud cloud;
    cloud.SetFallback(QVFakeCloud::Hang());
    VCurl::SetBaseAddress(cloud.BaseAddress());
    g_drawn = 0;
    doc.OnStartup();
    EXPECT_NE(doc.FindView(RT_RECIPE, 0), nullptr);
    ASSERT_TRUE(cloud.WaitForRequests(1));
    doc.CheckCurlQueue();
    EXPECT_TRUE(doc.IsCloudCheckPending());
    EXPECT_EQ(Field(QVFrame::STATUS_ONLINE), QGetRes()->GetString(S_OFFLINE));
    EXPECT_EQ(Field(QVFrame::STATUS_NETWORK), QGetRes()->GetString(S_NETWORK_BUSY));
    // The server going away ends the ping: offline, nothing else asked.
    cloud.Stop();
    ASSERT_TRUE(PollUntilChecked());
    EXPECT_FALSE(doc.GetCurl()->IsConnected());
    EXPECT_EQ(g_news + g_updates, 0);
    EXPECT_EQ(cloud.RequestCount(), 1u);
}

// While a request is out (a silent server), each tick of the window's timer shows every view's
// activity indicator. A tab closed through the event loop (its Close tool queues the close) while
// the tick goes over the views is closed after the tick, never in the middle of it, and the views
// left keep their indicators turning on the ticks that follow.
TEST_F(QVPollFrameTest, ATabClosedDuringTheTickOfAnOutstandingRequestLeavesTheOtherViewsTurning)
{
    QVFakeCloud cloud;
    cloud.SetFallback(QVFakeCloud::Hang());
    VCurl::SetBaseAddress(cloud.BaseAddress());
    QDb* db = doc.GetDb();
    VView* recipes = doc.LaunchList(db, RT_RECIPE, false);
    VView* hops = doc.LaunchList(db, RT_HOPS, false);
    VView* grain = doc.LaunchList(db, RT_GRAIN, false);  // the current tab: the one closed
    ASSERT_TRUE(recipes && hops && grain);
    ASSERT_NE(recipes->GetActivityIndicator(), nullptr);
    doc.GetCurl()->QueuePing(VCurl::CloudAddress(wxT("/ping.php")), nullptr);
    ASSERT_TRUE(cloud.WaitForRequests(1));
    // Once a tick has shown the indicators, the next one queues the close before the poll runs.
    bool queued = false;
    int ticksAfter = 0;
    frame.Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent& event)
        {
            event.Skip();
            if (queued)
                ++ticksAfter;
            else if (recipes->GetActivityIndicator()->IsShown())
            {
                queued = true;
                wxCommandEvent close(wxEVT_MENU, M_CLOSE);
                frame.GetEventHandler()->ProcessEvent(close);
                EXPECT_TRUE(doc.HasView(grain));  // queued, not closed yet
            }
        },
        QVFrame::ID_TIMER);
    ASSERT_TRUE(RunLoopUntil([&] { return !doc.HasView(grain) && ticksAfter >= 1; }));
    EXPECT_TRUE(doc.HasView(recipes));
    EXPECT_TRUE(doc.HasView(hops));
    // The ticks still reach the views left: an indicator stopped meanwhile turns again.
    VBusySpinner* indicator = recipes->GetActivityIndicator();
    indicator->Stop();
    indicator->Hide();
    EXPECT_TRUE(RunLoopUntil([&] { return indicator->IsShown() && indicator->IsRunning(); }));
    EXPECT_EQ(Field(QVFrame::STATUS_NETWORK), QGetRes()->GetString(S_NETWORK_BUSY));
}
}  // namespace
