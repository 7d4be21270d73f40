// Tests of logging in to the cloud service, changing the cloud user and reporting network errors,
// against the stand-in service with the login dialog answered by a script, and once by keys typed
// into it.
#include "CloudLoginScript.h"
#include "CloudTestWorld.h"

#include "Cloud/QVCloudLogin.h"
#include "ControlTestSupport.h"
#include "FilesWork.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VView.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CloudLoginTest : public testing::Test
{
protected:
    CloudLoginTest() { QVCloudLogin::SetLastNetworkError(0); }

    bool ChangeUser()
    {
        wxCommandEvent event(wxEVT_MENU, M_CHANGE_USER);
        QVCommand command{nullptr, event, M_CHANGE_USER, nullptr, 0};
        return QVCloudLogin::DoChangeUser(world.Doc(), command);
    }

    // The box of a login the service answered with `error`.
    static wxString LoginNetworkError(const wxString& error)
    {
        return wxString::Format(QGetRes()->GetString(S_NETWORK_ERROR), error,
                                wxT("StartLogin:CheckLogin"));
    }

    CloudWorld world;
    QVFrame& frame = world.shell.Frame();
    QVMessageRecorder boxes;
    VCurl* client = world.Doc().GetCurl();
};

TEST_F(CloudLoginTest, AFailedPingShowsTheUnreachableBoxAndSendsNoLogin)
{
    world.service->SetFault("/ping.php", QVFakeCloud::Drop());
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("hops"));
    const size_t logins = world.RequestsTo("/Login.php");
    EXPECT_FALSE(QVCloudLogin::StartLogin(world.Doc()));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, QGetRes()->GetString(S_CLOUD_UNREACHABLE));
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(world.RequestsTo("/Login.php"), logins);
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(CloudLoginTest, ARefusalForgetsThePasswordAndAsksAgainUntilAccepted)
{
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("malt"));  // refused
    script.Add(wxT("brewer"), wxT(""));      // empty: nothing is sent, refused again
    script.Add(wxT("brewer"), wxT("hops"));  // accepted
    const size_t logins = world.RequestsTo("/Login.php");
    EXPECT_TRUE(QVCloudLogin::StartLogin(world.Doc()));
    ASSERT_EQ(script.Shown().size(), 3u);
    // The dialog shows again what was just refused, kept by the HTTP client.
    EXPECT_EQ(script.Shown()[1].user, wxT("brewer"));
    EXPECT_EQ(script.Shown()[1].password, wxT("malt"));
    EXPECT_EQ(world.RequestsTo("/Login.php"), logins + 2);
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_EQ(boxes.Messages()[0].text, QGetRes()->GetString(S_CLOUD_REFUSED));
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(client->GetQuota(), 250);
    EXPECT_EQ(world.shell.Opts().GetString(O_CLOUD_USER), wxT("brewer"));
    EXPECT_EQ(world.StoredPassword(), wxT("hops"));
    // The password is never written to the log.
    EXPECT_EQ(world.shell.Log().Find(wxT("malt")), wxNOT_FOUND);
}

TEST_F(CloudLoginTest, ARefusedPasswordIsNotKeptInTheOptions)
{
    world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
    wxString old = wxT("old-secret");
    world.shell.Opts().SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, old);
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("wrong"));
    script.Add(wxT("brewer"), wxT("wrong"), /*ok=*/false);
    EXPECT_FALSE(QVCloudLogin::StartLogin(world.Doc()));
    EXPECT_EQ(world.StoredPassword(), wxT(""));
    EXPECT_FALSE(client->IsLoggedIn());
}

// Only the service's own refusal, whatever HTTP status it comes with, forgets the stored password
// and asks again. Anything else (the service down behind its front, a network's own login page, a
// body empty, cut or garbled, another error text, silence until the request's limit) is no
// refusal: the name and password stored before stay, client and options alike, the one box says
// the service could not be reached or what it answered, and the dialog is not shown again.
TEST_F(CloudLoginTest, OnlyTheServicesRefusalForgetsTheStoredPassword)
{
    struct Case
    {
        const char* what;
        QVFakeCloud::Answer answer;
        wxString box;  // the one box shown
        bool refused;
    };
    const std::string refusal = "Error: Invalid user name or password";
    const std::string maintenance = "Error: The service is down for maintenance";
    const wxString unreachable = QGetRes()->GetString(S_CLOUD_UNREACHABLE);
    const wxString refused = QGetRes()->GetString(S_CLOUD_REFUSED);
    const Case cases[] = {
        {"down", QVFakeCloud::Reply("<html>Service Unavailable</html>", 503),
         LoginNetworkError(wxT("Error: HTTP 503")), false},
        {"silent", QVFakeCloud::Hang(), unreachable, false},
        {"a network's login page",
         QVFakeCloud::Reply("<html><body><form>Free WiFi: accept the terms</form></html>"),
         unreachable, false},
        {"broken JSON", QVFakeCloud::Reply("{\"quota\":"), unreachable, false},
        {"empty", QVFakeCloud::Reply(""), unreachable, false},
        {"maintenance", QVFakeCloud::Reply(maintenance),
         LoginNetworkError(wxString::FromUTF8(maintenance)), false},
        {"maintenance, 503", QVFakeCloud::Reply(maintenance, 503),
         LoginNetworkError(wxString::FromUTF8(maintenance)), false},
        // The refusal cut after 20 bytes: with no length its first words seem the whole reply.
        {"cut", QVFakeCloud::Cut(refusal, 20, /*tellLength=*/false),
         LoginNetworkError(wxT("Error: Invalid user ")), false},
        {"cut, its length told", QVFakeCloud::Cut(refusal, 20, /*tellLength=*/true), unreachable,
         false},
        {"refused", QVFakeCloud::Reply(refusal), refused, true},
        {"refused, 401", QVFakeCloud::Reply(refusal, 401), refused, true},
        {"refused, 403", QVFakeCloud::Reply(refusal, 403), refused, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVCloudLogin::SetLastNetworkError(0);
        world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
        wxString old = wxT("old-secret");
        ASSERT_TRUE(world.shell.Opts().SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, old));
        client->SetLogin(wxT("brewer"), old);
        world.service->SetFault("/Login.php", c.answer);
        const size_t before = boxes.Messages().size();
        CloudLoginScript script;
        script.Add(wxT("stout"), wxT("new-secret"));
        EXPECT_FALSE(QVCloudLogin::StartLogin(world.Doc()));
        // Refused, the dialog shows again (cancelled here) with the refused name and password,
        // which the client keeps; the stored password is gone. Otherwise all is as before.
        EXPECT_EQ(script.Shown().size(), c.refused ? 2u : 1u);
        ASSERT_EQ(boxes.Messages().size(), before + 1);
        EXPECT_EQ(boxes.Messages()[before].text, c.box);
        EXPECT_FALSE(client->IsLoggedIn());
        const wxString user = c.refused ? wxT("stout") : wxT("brewer");
        EXPECT_EQ(world.shell.Opts().GetString(O_CLOUD_USER), user);
        EXPECT_EQ(client->GetUser(), user);
        EXPECT_EQ(client->GetPassword(), c.refused ? wxT("new-secret") : wxT("old-secret"));
        EXPECT_EQ(world.StoredPassword(), c.refused ? wxT("") : wxT("old-secret"));
    }
}

// Opening a cloud item while logged out logs in first. A login that does not go through shows its
// own one box (the service cannot be reached, or what it answered), or none after the brewer's
// Cancel of the dialog, and the opening adds no "not up to date" box; a check that fails once
// logged in still says the item is not up to date.
TEST_F(CloudLoginTest, AnItemsOpeningWhoseLoginFailsShowsOneBoxAtMost)
{
    QVDocument::Hooks().editItem.Set(&FilesEditItem);
    const int id = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7,
                                      wxT("2026-12-01 10:00:00"));
    const wxString unreachable = QGetRes()->GetString(S_CLOUD_UNREACHABLE);
    struct Case
    {
        const char* what;
        const char* path;  // what it asks of the service is answered with `answer`
        QVFakeCloud::Answer answer;
        bool dialogOk;
        wxString box;  // empty: none
    };
    const Case cases[] = {
        {"ping dropped", "/ping.php", QVFakeCloud::Drop(), true, unreachable},
        {"login down", "/Login.php", QVFakeCloud::Reply("<html>Service Unavailable</html>", 503),
         true, LoginNetworkError(wxT("Error: HTTP 503"))},
        {"login dropped", "/Login.php", QVFakeCloud::Drop(), true, unreachable},
        {"dialog cancelled", "/Login.php", QVFakeCloud::Drop(), false, wxEmptyString},
        {"logged in, no time for the item", "/DGetMod.php",
         QVFakeCloud::Reply("Error: no such item"), true, QGetRes()->GetString(S_SYNC_FAILED)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVCloudLogin::SetLastNetworkError(0);
        client->SetConnected(true);
        client->SetLoggedIn(false);
        world.service->SetFault(c.path, c.answer);
        CloudLoginScript script;
        script.Add(wxT("brewer"), wxT("hops"), c.dialogOk);
        const size_t before = boxes.Messages().size();
        QData item(world.Db(), id);
        QData table = world.Table(T_CLOUD_HOPS);
        EXPECT_FALSE(world.Doc().EditItem(nullptr, item, table, 0));
        EXPECT_EQ(script.Shown().size(), c.path == std::string("/ping.php") ? 0u : 1u);
        EXPECT_EQ(boxes.Messages().size(), before + (c.box.empty() ? 0 : 1));
        if (!c.box.empty() && boxes.Messages().size() > before)
        {
            EXPECT_EQ(boxes.Messages()[before].text, c.box);
        }
        world.service->ClearFault(c.path);
    }
}

// A new password that cannot be stored (the data folder's disk is full) still logs in, and the
// brewer is told that the next start would use the old one, which is still stored.
TEST_F(CloudLoginTest, ANewPasswordThatCannotBeStoredIsTold)
{
    world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
    wxString old = wxT("old-secret");
    ASSERT_TRUE(world.shell.Opts().SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, old));
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("hops"));
    {
        QVFullDisk full(world.shell.DataFolder().BeforeLast(wxT('/')), 0);
        EXPECT_TRUE(QVCloudLogin::StartLogin(world.Doc()));
    }
    EXPECT_TRUE(client->IsLoggedIn());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, QGetRes()->GetString(S_PASSWORD_NOT_STORED));
    EXPECT_EQ(boxes.Messages()[0].title, QGetRes()->GetString(S_CLOUD_TITLE));
    EXPECT_EQ(world.StoredPassword(), wxT("old-secret"));
}

// True once a table reload has arrived after a login, both among the requests after the first
// `skipped`; false when none has come within the tests' patience.
static bool ReloadedAfterLogin(const QVFakeCloud& cloud, size_t skipped)
{
    for (size_t count = skipped + 3; cloud.WaitForRequests(count); ++count)
    {
        const std::vector<QVFakeCloud::Request> requests = cloud.Requests();
        bool loggedIn = false;
        for (size_t i = skipped; i < requests.size(); ++i)
        {
            if (requests[i].path == "/Login.php")
                loggedIn = true;
            else if (loggedIn && requests[i].path == "/DGetData.php")
                return true;
        }
    }
    return false;
}

TEST_F(CloudLoginTest, ChangingToTheSameUserKeepsTheTablesAndSyncsEveryCloudView)
{
    world.LogIn();
    world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7, wxT("2026-12-01 10:00:00"));
    world.service->PutItem(1, {11, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    VView* view = world.Doc().LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsCloudView());
    world.PollIdle();
    const size_t before = world.cloud.RequestCount();
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("hops"));
    EXPECT_TRUE(ChangeUser());
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 1);
    // The one item is reloaded whole (a table of ten items or fewer) once the login is through.
    // Ping, login and reload follow the change; on a busy machine a sync the list view asked for
    // before it may arrive among them, so the reload is looked for after the login.
    EXPECT_TRUE(ReloadedAfterLogin(world.cloud, before));
    world.PollIdle();
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 1);
}

TEST_F(CloudLoginTest, ANewUserEmptiesTheCloudTablesAndACancelledChangeRestoresEverything)
{
    world.LogIn();
    world.shell.Opts().SetString(O_CLOUD_USER, wxT("brewer"));
    wxString password = wxT("hops");
    world.shell.Opts().SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, password);
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7, wxT("2026-12-01 10:00:00"));
    {
        CloudLoginScript script;
        script.Add(wxT("other"), wxT("pass"), /*ok=*/false);
        EXPECT_TRUE(ChangeUser());
    }
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(client->GetUser(), wxT("brewer"));
    EXPECT_EQ(client->GetPassword(), wxT("hops"));
    EXPECT_EQ(world.shell.Opts().GetString(O_CLOUD_USER), wxT("brewer"));
    EXPECT_EQ(world.StoredPassword(), wxT("hops"));
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 1);

    world.service->AddUser("other", "pass", 10);
    {
        CloudLoginScript script;
        script.Add(wxT("other"), wxT("pass"));
        EXPECT_TRUE(ChangeUser());
    }
    EXPECT_EQ(client->GetUser(), wxT("other"));
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 0);
    EXPECT_EQ(world.SqlRows(T_CLOUD_HOPS), 0);
}

// The login dialog that a sync, the opening of a cloud list or the opening of a cloud item asks
// for runs the event loop, in which anything queued may happen: here the list closes there. Each
// finds the list gone after the dialog and ends: nothing more is read of the closed list, nothing
// is asked of the server for it, no form opens, and the login itself stands.
TEST_F(CloudLoginTest, AListClosedDuringTheLoginDialogEndsWhatAskedForTheLogin)
{
    QVDocument& doc = world.Doc();
    QVDocument::Hooks().editItem.Set(&FilesEditItem);
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7, wxT("2026-12-01 10:00:00"));
    world.service->PutItem(1, {11, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    auto cascade = [&] { return QData(world.Db(), world.FindByCloudId(T_CLOUD_HOPS, 11)); };
    const struct
    {
        const char* name;
        bool listOpen;                    // opened and synchronised before the login lapsed
        std::function<bool(VView*)> run;  // what the brewer did; true when it went on
        size_t asked;                     // requests after the ping and the login
    } cases[] = {
        {"the sync command", true,
         [&](VView* list)
         {
             wxCommandEvent none;
             doc.DoCloudSync(none, list, 0);
             return doc.FindView(T_CLOUD_HOPS, 0) != nullptr;
         },
         0},
        {"opening the list from the Cloud menu", false,
         [&](VView*)
         { return doc.LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false) != nullptr; },
         0},
        {"opening a cloud item of the list", true,
         [&](VView* list)
         {
             QData item = cascade();
             QData table = world.Table(T_CLOUD_HOPS);
             return doc.EditItem(list, item, table, 0);
         },
         1},  // the item, still there, is checked against the server's time
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VView* list = nullptr;
        if (c.listOpen)
        {
            world.LogIn();
            list = doc.LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false);
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(world.PollIdle());
        }
        client->SetLoggedIn(false);
        CloudLoginScript script;
        script.Add(wxT("brewer"), wxT("hops"));
        script.BeforeAnswer(
            [&]
            {
                VView* shown = doc.FindView(T_CLOUD_HOPS, 0);
                ASSERT_NE(shown, nullptr);
                doc.DoCloseCurTab(M_CLOSE, shown, doc.GetNotebook(), /*force=*/true);
            });
        const size_t logins = world.RequestsTo("/Login.php");
        const size_t before = world.cloud.RequestCount();
        EXPECT_FALSE(c.run(list));
        EXPECT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(doc.FindView(T_CLOUD_HOPS, 0), nullptr);
        EXPECT_TRUE(client->IsLoggedIn());
        // Ping and login, and nothing for the closed list after them.
        EXPECT_EQ(world.RequestsTo("/Login.php"), logins + 1);
        EXPECT_TRUE(world.PollIdle());
        EXPECT_EQ(world.cloud.RequestCount(), before + 2 + c.asked);
        EXPECT_EQ(cascade().GetString(HOP_NAME), wxT("Cascade"));
        EXPECT_TRUE(boxes.Messages().empty());
    }
}

// The login dialog that the opening of a cloud item asks for runs the event loop, in which a
// sync's reply may complete: here the service no longer has the hop (deleted on another
// computer), and the list's reload, asked for before the login lapsed, completes there and takes
// the hop's record away. The opening asks for the item again after the dialog and ends: nothing
// is read of the record that went, nothing is asked of the server for it, no form opens and no
// box says that it could not be brought up to date; the login stands.
TEST_F(CloudLoginTest, AnItemGoneDuringTheLoginDialogOfItsOpeningOpensNothing)
{
    QVDocument& doc = world.Doc();
    QVDocument::Hooks().editItem.Set(&FilesEditItem);
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7, wxT("2026-12-01 10:00:00"));
    world.service->PutItem(1, {11, 7, "2026-12-01 10:00:00", "\"Name\":\"Cascade\""});
    world.LogIn();
    VView* list = doc.LaunchList(world.Db(), T_CLOUD_HOPS, /*singleView=*/false);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(world.PollIdle());
    QData item(world.Db(), world.FindByCloudId(T_CLOUD_HOPS, 11));
    ASSERT_TRUE(item.IsValid());
    QData table = world.Table(T_CLOUD_HOPS);
    world.service->RemoveItem(1, 11);
    wxCommandEvent none;
    doc.DoCloudSync(none, list, 0);  // its reply is not completed yet
    client->SetLoggedIn(false);
    CloudLoginScript script;
    script.Add(wxT("brewer"), wxT("hops"));
    script.BeforeAnswer([&] { ASSERT_TRUE(world.PollIdle()); });
    const size_t asked = world.RequestsTo("/DGetMod.php");
    // Still there as its opening begins: the sync's reply takes it away in the login's loop.
    ASSERT_NE(world.FindByCloudId(T_CLOUD_HOPS, 11), 0);
    EXPECT_FALSE(doc.EditItem(list, item, table, 0));
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(world.FindByCloudId(T_CLOUD_HOPS, 11), 0);
    EXPECT_TRUE(world.PollIdle());
    EXPECT_EQ(world.RequestsTo("/DGetMod.php"), asked);
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_TRUE(doc.HasView(list));
}

TEST_F(CloudLoginTest, NetworkErrorsShowOneBoxInFiveSecondsAndAsText)
{
    QVFixedClock clock(1800000000);
    EXPECT_TRUE(NetworkError(wxT("First"), wxT("<b>x</b>")));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("&lt;b&gt;x&lt;/b&gt;")), wxNOT_FOUND);
    EXPECT_EQ(boxes.Messages()[0].text.Find(wxT("<b>x")), wxNOT_FOUND);
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("First")), wxNOT_FOUND);

    clock.Set(1800000001);  // one second later: only logged
    EXPECT_FALSE(NetworkError(wxT("Second"), wxT("timeout")));
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(world.shell.Log().Find(wxT("NetworkError: Suppressed: caller= Second err=timeout")),
              wxNOT_FOUND);

    clock.Set(1800000007);  // six seconds after the last report
    world.LogIn();
    EXPECT_TRUE(NetworkError(wxT("Third"), wxT("Error: Invalid user name or password")));
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_EQ(boxes.Messages()[1].text, QGetRes()->GetString(S_CLOUD_REFUSED));
    EXPECT_FALSE(client->IsLoggedIn());
}

TEST_F(CloudLoginTest, TheLoginDialogShowsItsFieldsAndLinksOpenInTheBrowser)
{
    QData record(world.Db(), world.Db()->New(RT_DLG_DATA));
    wxFrame* holder = new wxFrame(&frame, wxID_ANY, wxT("Login"));
    VSizer* sizer = QVCloudLogin::LoginDialogSizer(holder, &record, S_LOGIN_DIALOG);
    ASSERT_NE(sizer, nullptr);
    holder->SetSizerAndFit(sizer->AsSizer());
    holder->Show();
    PumpFor(100);
    EXPECT_NE(holder->FindWindow(F_LOGIN_USER), nullptr);
    EXPECT_NE(holder->FindWindow(F_LOGIN_PASSWORD), nullptr);
    SaveScreenshot(GrabWindow(holder), wxT("cloud-login"));
    static wxString opened;
    VBrowserOpener previous = VSetBrowserOpener(
        [](const wxString& url)
        {
            opened = url;
            return true;
        });
    wxWindow* link = holder->FindWindow(S_LOGIN_NEW_USER);
    ASSERT_NE(link, nullptr);
    wxHyperlinkEvent click(link, S_LOGIN_NEW_USER, VCurl::CloudAddress(wxT("/newuser")));
    link->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(opened, VCurl::CloudAddress(wxT("/newuser")));
    VSetBrowserOpener(previous);
    holder->Destroy();
    record.Free();
}

// The login dialog answered from the keyboard, as a brewer does: the user name typed into the
// first field, Tab, the password, Return. The service receives both, and accepts them. The keys
// are typed once the dialog has given its first field the focus; a dialog shown again (what was
// typed was refused) is cancelled.
TEST_F(CloudLoginTest, ANameTabAPasswordAndReturnReachTheService)
{
    client->SetLogin(wxEmptyString, wxEmptyString);  // the dialog opens empty
    const std::vector<unsigned long> keys = {'b',       'r', 'e', 'w', 'e', 'r',
                                             X_KEY_TAB, 'h', 'o', 'p', 's', X_KEY_RETURN};
    wxWeakRef<wxDialog> typedInto;
    bool typed = false;
    EveryTick typist(
        [&](int)
        {
            wxDialog* dialog = TopDialog();
            if (!dialog || !dialog->FindWindow(F_LOGIN_USER) || dialog == typedInto.get())
                return;
            if (typed)
            {
                dialog->EndModal(VID_CANCEL);
                return;
            }
            wxWindow* focus = wxWindow::FindFocus();
            if (!focus || focus->GetId() != F_LOGIN_USER)
                return;
            if (!HasInputFocus(dialog))
            {
                GiveInputFocus(dialog);
                return;
            }
            typed = true;
            typedInto = dialog;
            for (unsigned long key : keys)
                TypeKey(key);
        });
    QVAllowModal allow;
    const size_t logins = world.RequestsTo("/Login.php");
    EXPECT_TRUE(QVCloudLogin::StartLogin(world.Doc()));
    EXPECT_TRUE(typed);
    ASSERT_EQ(world.RequestsTo("/Login.php"), logins + 1);
    for (const QVFakeCloud::Request& request : world.cloud.Requests())
        if (request.path == "/Login.php")
        {
            EXPECT_EQ(request.Field("uname"), "brewer");
            EXPECT_EQ(request.Field("password"), "hops");
        }
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_TRUE(client->IsLoggedIn());
}

TEST_F(CloudLoginTest, DownloadFromURLFetchesAtOnceAndFailsOfflineWithoutContactingTheHost)
{
    QVFakeCloud sheet;  // another host
    sheet.SetFallback(QVFakeCloud::Reply("{\"values\":[[1,2]]}"));
    const wxString url = sheet.BaseAddress() + wxT("/v4/spreadsheets/x/values/Data!A:D");
    wxString reply;
    world.LogIn();
    EXPECT_TRUE(QVCloudLogin::DownloadFromURL(world.Doc(), url, reply));
    EXPECT_EQ(reply, wxT("{\"values\":[[1,2]]}"));
    EXPECT_EQ(sheet.RequestCount(), 1u);

    // Offline, and the cloud service does not answer its ping: the other host is not asked.
    client->SetConnected(false);
    world.service->SetFault("/ping.php", QVFakeCloud::Drop());
    EXPECT_FALSE(QVCloudLogin::DownloadFromURL(world.Doc(), url, reply));
    EXPECT_EQ(sheet.RequestCount(), 1u);
}
}  // namespace
