// Tests of what waits for the cloud in the window's thread when the service takes the request and
// never answers: logging in, a list's synchronisation, storing a recipe in a cloud folder, opening
// a cloud item, rating a recipe and the add-on packs' requests return to the event loop while
// they wait (a timer fires), show a window naming the server, and
// end at its Cancel, long before the request limits would end them, with nothing half done and
// nothing said. Meanwhile the brewer's keys (typed through the display) reach no window and are
// not typed later, deferred calls wait, a wait begun inside another ends at the same Cancel, and
// an Exit refused during a wait leaves the program whole.
#include "CloudLoginScript.h"
#include "CloudTestWorld.h"

#include "Cloud/Addon.h"
#include "Cloud/CloudSearch.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "ControlTestSupport.h"
#include "FilesWork.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VPanel.h"
#include "VListCtrl.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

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

    // How often the Exit command has run.
    int Exits() { return world.LogCount(wxT("QVFrame::OnExit called")); }
    wxString NetworkStatus()
    {
        return frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_NETWORK);
    }

    // Types a key of the tests' own (F9, which nothing takes) into the window and runs the loop
    // until the window has read it: whatever was typed before it has run by then, or never will.
    bool TypeMarker(wxWindow* into)
    {
        bool marked = false;
        auto mark = [&marked](wxKeyEvent& event)
        {
            marked = marked || event.GetKeyCode() == WXK_F9;
            event.Skip();
        };
        // A key typed before may close the window meanwhile.
        wxWeakRef<wxWindow> top(wxGetTopLevelParent(into));
        top->Bind(wxEVT_CHAR_HOOK, mark);
        const bool read = TypeKey(X_KEY_F9) && PumpUntil([&] { return marked || !top; });
        if (top)
            top->Unbind(wxEVT_CHAR_HOOK, mark);
        return read && top;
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

// Opening a cloud item of any kind waits for its time on the service (or, logged out, for the
// login's ping); rating a recipe, and fetching, storing or downloading add-on packs wait for their
// request. Each wait cancelled opens nothing and says nothing: the brewer knows why.
TEST_F(CloudWaitTest, ACancelledWaitToOpenRateOrFetchAddOnPacksShowsNoBox)
{
    QVDocument::Hooks().editItem.Set(&FilesEditItem);
    int cloudId = 500;
    auto open = [this, &cloudId](int tableId, int nameField)
    {
        return [this, &cloudId, tableId, nameField]
        {
            QData item(world.Db(), world.AddCloudItem(tableId, nameField, wxT("Cloud item"),
                                                      ++cloudId, 7, wxT("2026-12-01 10:00:00")));
            QData table = world.Table(tableId);
            return world.Doc().EditItem(nullptr, item, table, 0);
        };
    };
    struct Case
    {
        const char* what;
        const char* path;  // the request left unanswered
        bool loggedIn;
        std::function<bool()> call;  // true when it did what was asked
    };
    const Case cases[] = {
        {"open a cloud hop", "/DGetMod.php", true, open(T_CLOUD_HOPS, HOP_NAME)},
        {"open a cloud grain", "/DGetMod.php", true, open(T_CLOUD_GRAIN, GRAIN_NAME)},
        {"open a cloud misc", "/DGetMod.php", true, open(T_CLOUD_MISC, MISC_NAME)},
        {"open a cloud mash", "/DGetMod.php", true, open(T_CLOUD_MASH, MASH_NAME)},
        {"open a cloud recipe", "/DGetMod.php", true, open(T_CLOUD_RECIPES, F_RECIPE_NAME)},
        {"open a cloud hop logged out", "/ping.php", false, open(T_CLOUD_HOPS, HOP_NAME)},
        {"rate a recipe", "/RateRecipe.php", true,
         [this]
         {
             QData rating(world.Db(), world.Db()->New(M_CLOUD_RATE));
             const bool rated = CloudSearch::DoRateRecipe(world.Doc(), 1234, rating) == 0;
             rating.Free();
             return rated;
         }},
        {"fetch the add-on list", "/DGetData.php", true,
         [this]
         {
             int table = 0;
             wxString groups;
             return Addon::GetAddonList(world.Doc(), RT_HOPS, table, groups);
         }},
        {"store the add-on groups", "/DPutData.php", true,
         [this] { return Addon::UpdateCloudAddonGroups(world.Doc(), T_CLOUD_HOPS, wxT("12")); }},
        {"download an add-on pack", "/DGetData.php", true,
         [this]
         {
             int table = 0;
             return Addon::DownloadAddon(world.Doc(), RT_HOPS, table, 12);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world.LogIn();
        client->SetLoggedIn(c.loggedIn);
        world.service->SetFault(c.path, QVFakeCloud::Hang());
        const size_t asked = world.RequestsTo(c.path);
        const size_t shown = boxes.Messages().size();
        const size_t views = world.Doc().GetNViews();
        EXPECT_FALSE(RunCancelled(c.call));
        EXPECT_EQ(world.RequestsTo(c.path), asked + 1);
        EXPECT_EQ(boxes.Messages().size(), shown);
        EXPECT_EQ(world.Doc().GetNViews(), views);
        world.service->ClearFault(c.path);
    }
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

// The service tells an item's time while the window's thread waits, and the wait's event loop
// may take the item away (here as a sync's reply would that no longer finds it on the service).
// What asked does not read it again: storing the recipe keeps the editor with its edits, and
// opening the hop opens nothing, both without a word and without a further request.
TEST_F(CloudWaitTest, AnItemGoneWhileTheServiceTellsItsTimeIsNotReadAgain)
{
    QVDocument& doc = world.Doc();
    QVDocument::Hooks().editItem.Set(&FilesEditItem);
    int recipeId = 0;
    VView* editor = OpenCloudPorter(recipeId);
    ASSERT_NE(editor, nullptr);
    const int editorKey = doc.GetViewKey(editor);
    world.service->PutItem(40, {5, 7, "2026-12-01 10:00:00", "\"name\":\"Cloud Porter\""});
    editor->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, wxT("Cloud Porter, more hops"));
    editor->GetDialog()->UpdateData(/*save=*/false);
    const int hopId = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7,
                                         wxT("2026-12-01 10:00:00"));
    world.service->PutItem(1, {11, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    const struct
    {
        const char* name;
        int tableId;
        int itemId;
        std::function<bool()> run;  // true when it went on
    } cases[] = {
        {"storing the recipe", T_CLOUD_RECIPES, recipeId,
         [&] { return doc.DoSaveChanges(editor); }},
        {"opening the hop", T_CLOUD_HOPS, hopId,
         [&]
         {
             QData item(world.Db(), hopId);
             QData table = world.Table(T_CLOUD_HOPS);
             return doc.EditItem(nullptr, item, table, 0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t requests = world.cloud.RequestCount();
        EXPECT_TRUE(world.ActDuringWaitFor(
            "/DGetMod.php", [&] { world.Table(c.tableId).TDeleteId(c.itemId); },
            [&] { EXPECT_FALSE(c.run()); }));
        EXPECT_FALSE(world.Db()->IsValidKey(c.itemId));
        EXPECT_TRUE(world.PollIdle());
        EXPECT_EQ(world.cloud.RequestCount(), requests + 1);  // the time, and nothing after it
        EXPECT_TRUE(boxes.Messages().empty());
    }
    ASSERT_EQ(doc.FindViewByKey(editorKey), editor);
    EXPECT_EQ(editor->GetDialog()->GetEditData().GetString(F_RECIPE_NAME),
              wxT("Cloud Porter, more hops"));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    doc.DoCloseCurTab(M_CLOSE_NO_SAVE, editor, doc.GetNotebook(), /*force=*/true);
}

// Storing an edited recipe of a cloud folder asks the service for its copy's time, which comes
// late: Control+Q typed meanwhile runs no Exit, then or after the wait, and the program stays
// whole. Typed once the recipe is stored, Control+Q ends the program.
TEST_F(CloudWaitTest, ControlQTypedWhileARecipeIsStoredQuitsNothingButTypedAfterwardsQuits)
{
    int id = 0;
    VView* view = OpenCloudPorter(id);
    ASSERT_NE(view, nullptr);
    world.service->PutItem(40, {5, 7, "2026-12-01 10:00:00", "\"name\":\"Cloud Porter\""});
    view->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, wxT("Cloud Porter, more hops"));
    view->GetDialog()->UpdateData(/*save=*/false);
    ASSERT_TRUE(FocusForTyping(&frame));
    ASSERT_TRUE(TypeMarker(&frame));  // the window takes keys while nothing waits
    world.cloud.HoldReplies();
    int typedAt = 0;
    bool stored = false;
    {
        EveryTick typist(
            [&](int tick)
            {
                if (!typedAt && world.RequestsTo("/DGetMod.php") == 1)
                    typedAt = TypeKey('q', /*control=*/true) ? tick : -1;
                else if (typedAt > 0 && tick == typedAt + 3)  // read from the display by now
                    world.cloud.ReleaseReplies();
            });
        stored = world.Doc().DoSaveChanges(view);
    }
    EXPECT_GT(typedAt, 0);
    EXPECT_TRUE(stored);
    EXPECT_EQ(QData(world.Db(), id).GetString(F_RECIPE_NAME), wxT("Cloud Porter, more hops"));
    EXPECT_EQ(Exits(), 0);
    // The wait's window, had a slow machine shown it, may have taken the display's focus.
    ASSERT_TRUE(FocusForTyping(&frame));
    ASSERT_TRUE(TypeMarker(&frame));
    EXPECT_EQ(Exits(), 0);
    EXPECT_FALSE(QVFrame::m_shutting_down);
    ASSERT_EQ(QVFrame::GetMainFrame(), &frame);
    ASSERT_TRUE(TypeKey('q', /*control=*/true));
    EXPECT_TRUE(PumpUntil([] { return QVFrame::GetMainFrame() == nullptr; }));
    EXPECT_EQ(Exits(), 1);
    EXPECT_TRUE(boxes.Messages().empty());
}

namespace
{
bool g_replyCompleted = false;
bool NoteCompletion(QDocument*, VCurlRequest*)
{
    g_replyCompleted = true;
    return true;
}
}  // namespace

// An Exit that comes while the window waits (from a timer: the brewer's keys reach no window) is
// refused, and the program stays whole: the window's timer goes on completing replies, and an
// Exit once the wait is over ends the program.
TEST_F(CloudWaitTest, AnExitRefusedWhileTheWindowWaitsLeavesTheProgramWhole)
{
    world.LogIn();
    client->SetConnected(false);
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    bool sent = false;
    {
        EveryTick exit(
            [&](int)
            {
                if (sent)
                    return;
                sent = true;
                wxCommandEvent command(wxEVT_MENU, M_EXIT);
                frame.GetEventHandler()->ProcessEvent(command);
            });
        EXPECT_FALSE(RunCancelled(
            [this] { return client->Ping(VCurl::CloudAddress(wxT("/ping.php")), true); }));
    }
    EXPECT_TRUE(sent);
    EXPECT_EQ(Exits(), 1);
    EXPECT_FALSE(QVFrame::m_shutting_down);
    ASSERT_EQ(QVFrame::GetMainFrame(), &frame);
    // The window's own timer completes a reply that comes now.
    world.service->ClearFault("/ping.php");
    g_replyCompleted = false;
    client->QueuePing(VCurl::CloudAddress(wxT("/ping.php")), NoteCompletion);
    EXPECT_TRUE(PumpUntil([] { return g_replyCompleted; }));
    ShellSendCommand(frame, M_EXIT);
    EXPECT_TRUE(PumpUntil([] { return QVFrame::GetMainFrame() == nullptr; }));
}

// The Delete key typed into the cloud hops' list while the list synchronises (the service answers
// the ping late) runs no Delete command, then or later: the hop stays, here and on the service.
TEST_F(CloudWaitTest, DeleteTypedIntoACloudListWhileItSynchronisesDeletesNothing)
{
    world.LogIn();
    world.service->PutItem(1, {100, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 100, 7, wxT("2026-12-01 10:00:00"));
    VView* view = world.Doc().LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false);
    ASSERT_TRUE(view && view->GetList());
    ASSERT_TRUE(world.PollIdle());  // the sync that opening the list starts
    VListCtrl* list = view->GetList();
    list->SelectFirstItem();
    list->SetFocus();
    ASSERT_TRUE(FocusForTyping(list));
    // The list's Delete key sends the Delete command to the window; this world has no module
    // that carries it out, so the commands that reach the window are counted.
    int deletes = 0;
    frame.Bind(
        wxEVT_MENU,
        [&deletes](wxCommandEvent& event)
        {
            ++deletes;
            event.Skip();
        },
        M_DELETE);
    ASSERT_TRUE(TypeKey(X_KEY_DELETE));  // while nothing waits, the key runs the command
    ASSERT_TRUE(TypeMarker(list));
    ASSERT_EQ(deletes, 1);
    deletes = 0;
    client->SetConnected(false);  // the sync pings first, and waits for the answer
    world.cloud.HoldReplies();
    const size_t before = world.cloud.RequestCount();
    int typedAt = 0;
    {
        EveryTick typist(
            [&](int tick)
            {
                if (!typedAt && world.cloud.RequestCount() > before)
                    typedAt = TypeKey(X_KEY_DELETE) ? tick : -1;
                else if (typedAt > 0 && tick == typedAt + 3)
                    world.cloud.ReleaseReplies();
            });
        wxCommandEvent none;
        QVCloudSync::DoCloudSync(world.Doc(), none, view, 0);
    }
    EXPECT_GT(typedAt, 0);
    EXPECT_TRUE(client->IsConnected());
    ASSERT_TRUE(FocusForTyping(list));
    ASSERT_TRUE(TypeMarker(list));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(deletes, 0);
    EXPECT_TRUE(boxes.Messages().empty());
    QData hops = world.Table(T_CLOUD_HOPS);
    ASSERT_EQ(hops.TGetSize(), 1);
    EXPECT_EQ(QData(world.Db(), hops.TGetItem(0)).GetString(HOP_NAME), wxT("Cascade"));
    EXPECT_EQ(world.service->ItemCount(1), 1u);
}

// A wait begun inside another (by a timer, as a deferred call once could) shows no window of its
// own: the one window's Cancel ends both at once, long before the requests' limits. A call
// deferred while they wait runs once both are over.
TEST_F(CloudWaitTest, AWaitBegunInsideAnotherEndsAtTheSameCancel)
{
    world.LogIn();
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    world.service->SetFault("/DGetNews.php", QVFakeCloud::Hang());
    bool waiting = true, innerBegun = false, innerAnswered = true, deferredRan = false,
         ranWhileWaiting = false;
    std::set<wxWindow*> windows;
    const auto start = std::chrono::steady_clock::now();
    {
        EveryTick begin(
            [&](int tick)
            {
                if (tick == 1)
                    wxTheApp->CallAfter(
                        [&]
                        {
                            deferredRan = true;
                            ranWhileWaiting = waiting;
                        });
                if (innerBegun || !NetworkWaitWatch::ShownWindow())
                    return;
                innerBegun = true;  // this timer does not tick while the inner wait runs
                wxString reply;
                innerAnswered = QVCloudLogin::DownloadFromURL(
                    world.Doc(), VCurl::CloudAddress(wxT("/DGetNews.php")), reply);
            });
        EveryTick cancel(
            [&](int)
            {
                wxWindow* window = NetworkWaitWatch::ShownWindow();
                if (window)
                    windows.insert(window);
                if (window && innerBegun && world.RequestsTo("/DGetNews.php") == 1)
                    ClickButton(window, wxID_CANCEL);
            });
        EXPECT_FALSE(client->Ping(VCurl::CloudAddress(wxT("/ping.php")), true));
        waiting = false;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, LIMIT / 2.0);  // ended by the cancel, not by a limit
    EXPECT_TRUE(innerBegun);
    EXPECT_FALSE(innerAnswered);
    EXPECT_TRUE(client->WasCancelled());
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(NetworkWaitWatch::ShownWindow(), nullptr);
    EXPECT_FALSE(deferredRan);
    EXPECT_TRUE(PumpUntil([&] { return deferredRan; }));
    EXPECT_FALSE(ranWhileWaiting);
    EXPECT_TRUE(boxes.Messages().empty());
}

// A new recipe stored in a cloud folder while the service is taken to be offline: its upload asks
// first whether the service answers. That wait cancelled, the recipe is kept here, nothing is
// sent, and no box, nor a status of a request under way, is left behind.
TEST_F(CloudWaitTest, CancellingTheWaitOfANewCloudRecipesUploadLeavesNoBoxAndNoStatus)
{
    world.LogIn();
    VView* view = world.Doc().LaunchRecipe(M_NEW_RECIPE, world.Db()->New(RT_RECIPE), false,
                                           world.Table(T_CLOUD_RECIPES).GetId());
    ASSERT_NE(view, nullptr);
    view->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, wxT("New Porter"));
    view->GetDialog()->UpdateData(/*save=*/false);
    client->SetConnected(false);
    world.service->SetFault("/ping.php", QVFakeCloud::Hang());
    const int recipes = world.Table(T_CLOUD_RECIPES).TGetSize();
    EXPECT_TRUE(RunCancelled([&] { return world.Doc().DoSaveChanges(view); }));
    EXPECT_EQ(world.Table(T_CLOUD_RECIPES).TGetSize(), recipes + 1);
    // The window's timer completes what is left of the upload.
    EXPECT_TRUE(PumpUntil([this] { return client->IsIdle() && NetworkStatus().empty(); }));
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(world.RequestsTo("/DNewPutData.php"), 0u);
}
}  // namespace
