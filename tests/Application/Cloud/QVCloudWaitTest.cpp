// Tests of what waits for the cloud in the window's thread when the service takes the request and
// never answers: logging in, a list's synchronisation and storing a recipe in a cloud folder
// return to the event loop while they wait (a timer fires), show a window naming the server, and
// end at its Cancel, long before the request limits would end them, with nothing half done.
#include "CloudLoginScript.h"
#include "CloudTestWorld.h"

#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VPanel.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
class CloudWaitTest : public testing::Test
{
protected:
    CloudWaitTest()
    {
        QVCloudLogin::SetLastNetworkError(0);
        // Limits beyond the test's patience: only the cancel can end a wait in time.
        VCurl::SetTimeouts(/*connectSeconds=*/2, /*stallSeconds=*/LIMIT);
        VCurl::SetRequestLimits(LIMIT, VCurl::DEFAULT_MAX_REPLY);
    }

    // Runs `call` while a watch presses the wait's Cancel as soon as its window shows, and checks
    // what every such wait shows; the call's result.
    bool RunCancelled(const std::function<bool()>& call)
    {
        NetworkWaitWatch watch;
        const auto start = std::chrono::steady_clock::now();
        const bool result = call();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, LIMIT / 2.0);  // ended by the cancel, not by a limit
        EXPECT_GT(watch.Ticks(), 0);      // the event loop ran while the call waited
        EXPECT_TRUE(watch.Cancelled());
        EXPECT_NE(watch.Message().Find(world.cloud.BaseAddress().AfterLast(wxT('/'))), wxNOT_FOUND);
        EXPECT_TRUE(client->WasCancelled());
        EXPECT_EQ(NetworkWaitWatch::ShownWindow(), nullptr);
        return result;
    }

    // Logged in, an editor on the recipe "Cloud Porter" of the cloud folders (its id in `id`).
    VView* OpenCloudPorter(int& id)
    {
        world.LogIn();
        id = world.AddCloudItem(T_CLOUD_RECIPES, F_RECIPE_NAME, wxT("Cloud Porter"), 5, 7,
                                wxT("2026-12-01 10:00:00"));
        return world.Doc().LaunchRecipe(M_RECIPE_EDITOR, id, false,
                                        world.Table(T_CLOUD_RECIPES).GetId());
    }

    static constexpr long LIMIT = QV_TEST_PATIENCE_MS / 1000;
    CloudWorld world;
    QVFrame& frame = world.shell.Frame();
    QVMessageRecorder boxes;
    VCurl* client = world.Doc().GetCurl();
};

// A silent ping: no box says the service cannot be reached, no login dialog opens, and the flags
// stay as they were.
TEST_F(CloudWaitTest, ALoginWaitingForTheServiceEndsAtCancelWithNothingSaidOrChanged)
{
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("hops"));
    client->SetConnected(true);
    EXPECT_FALSE(RunCancelled([this] { return QVCloudLogin::StartLogin(world.Doc()); }));
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(client->IsConnected());
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_EQ(world.RequestsTo("/Login.php"), 0u);
}

// A silent login request: the name and password typed are not kept (neither accepted nor
// refused), the ones stored before stay, and no refusal is shown.
TEST_F(CloudWaitTest, CancellingTheLoginRequestKeepsTheAccountAsItWas)
{
    world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
    wxString old = wxT("old-secret");
    ASSERT_TRUE(world.shell.Opts().SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, old));
    client->SetLogin(wxT("brewer"), old);
    world.service->SetFault("/Login.php", QVFakeCloud::Hang());
    CloudLoginScript script;
    script.Add(wxT("stout"), wxT("new-secret"));
    EXPECT_FALSE(RunCancelled([this] { return QVCloudLogin::StartLogin(world.Doc()); }));
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(world.RequestsTo("/Login.php"), 1u);
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_EQ(client->GetUser(), wxT("brewer"));
    EXPECT_EQ(client->GetPassword(), wxT("old-secret"));
    EXPECT_EQ(world.shell.Opts().GetString(O_CLOUD_USER), wxT("brewer"));
    EXPECT_EQ(world.StoredPassword(), wxT("old-secret"));
}

// The sync of a cloud list while offline pings first: cancelled, nothing is asked of the service
// and the list stays as it was.
TEST_F(CloudWaitTest, ASyncWaitingForTheServiceEndsAtCancelWithNothingAsked)
{
    world.LogIn();
    world.service->PutItem(1, {100, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 100, 7, wxT("2026-12-01 10:00:00"));
    VView* view = world.Doc().LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(world.PollIdle());  // the sync that opening the list starts
    client->SetConnected(false);
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    const size_t before = world.cloud.RequestCount();
    wxCommandEvent none;
    RunCancelled(
        [&]
        {
            QVCloudSync::DoCloudSync(world.Doc(), none, view, 0);
            return true;
        });
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(world.cloud.RequestCount(), before + 1);  // the ping alone
    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(client->IsIdle());
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 1);
}

// Storing an edited recipe of a cloud folder asks the service for its copy's time first: that wait
// cancelled stores nothing, asks nothing, and the editor keeps the edits.
TEST_F(CloudWaitTest, StoringACloudRecipeWaitingForTheServiceStoresNothingAtCancel)
{
    int id = 0;
    VView* view = OpenCloudPorter(id);
    ASSERT_NE(view, nullptr);
    view->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, wxT("Cloud Porter, more hops"));
    view->GetDialog()->UpdateData(/*save=*/false);
    world.service->SetFault("/DGetMod.php", QVFakeCloud::Hang());
    const size_t undo = world.Doc().GetUndoCount();
    EXPECT_FALSE(RunCancelled([&] { return world.Doc().DoSaveChanges(view); }));
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(world.Doc().GetUndoCount(), undo);
    EXPECT_EQ(QData(world.Db(), id).GetString(F_RECIPE_NAME), wxT("Cloud Porter"));
    EXPECT_EQ(view->GetDialog()->GetEditData().GetString(F_RECIPE_NAME),
              wxT("Cloud Porter, more hops"));
    EXPECT_EQ(world.RequestsTo("/DNewPutData.php") + world.RequestsTo("/DPutData.php"), 0u);
}

// Saving a copy into a cloud folder pings first: cancelled, no copy is stored anywhere and the
// brewer is not asked about a local copy.
TEST_F(CloudWaitTest, SavingACopyIntoACloudFolderStoresNoCopyAtCancel)
{
    int id = 0;
    VView* view = OpenCloudPorter(id);
    ASSERT_NE(view, nullptr);
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    const int cloudRecipes = world.Table(T_CLOUD_RECIPES).TGetSize();
    const int localRecipes = world.Table(RT_RECIPE).TGetSize();
    QVAskScript ask;
    ask.Answer(wxT("Cloud Porter II"));
    RunCancelled([&] { return world.Doc().DoSaveAs(view, 0); });
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(world.Table(T_CLOUD_RECIPES).TGetSize(), cloudRecipes);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), localRecipes);
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);
}
}  // namespace
