// Opening cloud search hits into the local copies table, and sharing and rating a cloud recipe
// through their dialogs, answered by a script, against the stateful fake service.
#include "Cloud/CloudSearch.h"
#include "CloudTestWorld.h"
#include "ControlTestSupport.h"
#include "FilesWork.h"
#include "QData.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVCommandMap.h"
#include "VCurl.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The test recipes with the recipe model's share state and link.
void ShareRecipes(QDb& db)
{
    const bool fresh = !db.HasSchema(RT_RECIPE);
    CloudTestTypes::Recipes(db);
    if (!fresh)
        return;
    QSchema* recipe = db.GetSchema(RT_RECIPE);
    recipe->AddTextFunc(F_R_F_C_SHARE_STATE, L"F_C_SHARE_STATE", &QVRecipe::ShareStateFunc, 0);
    recipe->AddTextFunc(F_R_F_C_LINK, L"F_C_LINK", &QVRecipe::CloudLinkFunc, 0);
}

// Answers the modal dialogs holding control `marker`: each time one opens, `act` runs on it,
// then OK is pressed (or Cancel when `act` says false).
class DialogScript : public wxTimer
{
public:
    DialogScript(int marker, std::function<bool(wxDialog&)> act) : m_marker(marker), m_act(act)
    {
        Start(20);
    }
    ~DialogScript() override { Stop(); }
    int Answered() const { return m_answered; }

private:
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            wxDialog* dialog = dynamic_cast<wxDialog*>(window);
            if (!dialog || !dialog->IsModal() || !dialog->FindWindow(m_marker))
                continue;
            ++m_answered;
            // Through the dialog's own buttons, so that OK reads the controls back.
            const int id = m_act(*dialog) ? VID_OK : VID_CANCEL;
            wxWindow* button = dialog->FindWindow(id);
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            if (button)
                button->GetEventHandler()->ProcessEvent(click);
            if (dialog->IsModal())
                dialog->EndModal(id);
            return;
        }
    }

    QVAllowModal m_allow{20};
    int m_marker;
    std::function<bool(wxDialog&)> m_act;
    int m_answered = 0;
};

// The "qvmx" member of a recipe object as the service sends it.
std::string QvmxMember(QDb* db, const wxString& name)
{
    return "\"qvmx\":\"" + std::string(RecipeQvmxJson(db, name).utf8_str()) + "\"";
}

class CloudShareTest : public testing::Test
{
protected:
    CloudShareTest()
    {
        world.shell.StandIns() = [](QDb& db)
        {
            ShareRecipes(db);
            CloudTestTypes::All(db);
        };
        QVDocument::Hooks().editItem.Set(&FilesEditItem);
        world.shell.Frame();
        world.LogIn();
    }

    bool Run(int command, VView* view)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        return QVDocument::EditCommands().Run(world.Doc(),
                                              QVCommand{nullptr, event, command, view, 0});
    }

    // The cloud recipe list with one recipe of these flags selected.
    VView* CloudListWith(int cloudId, int isPrivate, int shared)
    {
        recipe = world.AddCloudItem(T_CLOUD_RECIPES, F_RECIPE_NAME, wxT("Shared Stout"), cloudId, 7,
                                    wxT("2026-12-01 10:00:00"));
        QData record(world.Db(), recipe);
        record.SetInt(R_PRIVATE, isPrivate);
        record.SetInt(R_IS_FOLDER, shared);
        world.service->PutItem(40,
                               {cloudId, 7, "2026-12-01 10:00:00", "\"name\":\"Shared Stout\""});
        VView* view = world.Doc().LaunchList(world.Db(), T_CLOUD_RECIPES, false);
        if (!view || !view->GetList())
            return nullptr;
        view->GetList()->UpdateList();
        view->GetList()->SelectKey(recipe, /*exclusive=*/true);
        return view;
    }

    CloudWorld world;
    int recipe = 0;
};

TEST_F(CloudShareTest, TheShareStateFollowsTheTwoFlags)
{
    QDb* db = world.Db();
    QData record(db, db->New(RT_RECIPE));
    struct Case
    {
        int cloudId, isPrivate, shared, text;
    } cases[] = {
        {0, 0, 0, S_SHARE_PRIVATE},  // not in the cloud: nobody else sees it
        {12, 1, 0, S_SHARE_PRIVATE}, {12, 1, 1, S_SHARE_SHARED}, {12, 0, 0, S_SHARE_PUBLIC},
        {12, 0, 1, S_SHARE_PUBLIC},  // public wins over the sharing flag
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cloudId << c.isPrivate << c.shared);
        record.SetInt(F_CLOUDID, c.cloudId);
        record.SetInt(R_PRIVATE, c.isPrivate);
        record.SetInt(R_IS_FOLDER, c.shared);
        wxString text;
        record.GetField(F_R_F_C_SHARE_STATE, text, 0);
        EXPECT_EQ(text, QGetRes()->GetString(c.text));
    }
    record.SetInt(F_CLOUDID, 1234);
    wxString link;
    record.GetField(F_R_F_C_LINK, link, 0);
    EXPECT_EQ(link, VCurl::GetBaseAddress() + wxT("/viewrecipe/1234"));
    record.Free();
}

TEST_F(CloudShareTest, SharingIsOneUndoableEditOfTheTwoFlags)
{
    // The test recipe type uploads no native text, so the synchronisation that follows each
    // upload cannot read the service's copy back: its network error box is recorded here.
    QVMessageRecorder boxes;
    VView* view = CloudListWith(1234, 1, 0);
    ASSERT_NE(view, nullptr);
    struct Case
    {
        int choose, isPrivate, shared;
    } cases[] = {{2, 0, 0}, {1, 1, 1}, {0, 1, 0}};
    int opened = -1;
    int choice = 0;
    DialogScript script(F_R_F_C_SHARE_STATE,
                        [&](wxDialog& dialog)
                        {
                            wxChoice* list =
                                dynamic_cast<wxChoice*>(dialog.FindWindow(F_R_F_C_SHARE_STATE));
                            if (!list)
                                return false;
                            opened = list->GetSelection();
                            list->SetSelection(choice);
                            return true;
                        });
    int expectedOpen = 0;  // private, not shared
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choose);
        choice = c.choose;
        const size_t uploads = world.RequestsTo("/DNewPutData.php");
        const size_t undo = world.Doc().GetUndoCount();
        EXPECT_TRUE(Run(M_CLOUD_SHARE, view));
        EXPECT_EQ(opened, expectedOpen);
        QData record(world.Db(), recipe);
        EXPECT_EQ(record.GetInt(R_PRIVATE), c.isPrivate);
        EXPECT_EQ(record.GetInt(R_IS_FOLDER), c.shared);
        EXPECT_EQ(world.Doc().GetUndoCount(), undo + 1);
        ASSERT_TRUE(world.Poll([&] { return world.RequestsTo("/DNewPutData.php") > uploads; }));
        ASSERT_TRUE(world.PollIdle());
        expectedOpen = c.choose;
    }
    // Undo gives back the flags before the last edit (public).
    world.Doc().Undo();
    QData record(world.Db(), recipe);
    EXPECT_EQ(record.GetInt(R_PRIVATE), 1);
    EXPECT_EQ(record.GetInt(R_IS_FOLDER), 1);
    EXPECT_EQ(script.Answered(), 3);
}

TEST_F(CloudShareTest, APublicRecipeWithTheSharingFlagOpensAsPublic)
{
    VView* view = CloudListWith(1234, 0, 1);
    ASSERT_NE(view, nullptr);
    int opened = -1;
    DialogScript script(F_R_F_C_SHARE_STATE,
                        [&](wxDialog& dialog)
                        {
                            if (wxChoice* list =
                                    dynamic_cast<wxChoice*>(dialog.FindWindow(F_R_F_C_SHARE_STATE)))
                                opened = list->GetSelection();
                            return false;
                        });
    EXPECT_TRUE(Run(M_CLOUD_SHARE, view));
    EXPECT_EQ(opened, 2);
    // Cancelled: nothing changed, nothing to undo.
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);
    EXPECT_EQ(QData(world.Db(), recipe).GetInt(R_IS_FOLDER), 1);
}

TEST_F(CloudShareTest, CopyIdPutsTheIdTextOnTheClipboard)
{
    VView* view = CloudListWith(1234, 1, 0);
    ASSERT_NE(view, nullptr);
    wxString pasted;
    DialogScript script(F_R_F_C_SHARE_STATE,
                        [&](wxDialog& dialog)
                        {
                            wxCommandEvent click(wxEVT_BUTTON, M_COPY_CLOUD_ID);
                            wxWindow* button = dialog.FindWindow(M_COPY_CLOUD_ID);
                            if (!button)
                                return false;
                            click.SetEventObject(button);
                            button->GetEventHandler()->ProcessEvent(click);
                            if (wxTheClipboard->Open())
                            {
                                wxTextDataObject text;
                                if (wxTheClipboard->GetData(text))
                                    pasted = text.GetText();
                                wxTheClipboard->Close();
                            }
                            return false;
                        });
    EXPECT_TRUE(Run(M_CLOUD_SHARE, view));
    EXPECT_EQ(pasted, wxT("ID_1234"));
}

TEST_F(CloudShareTest, RatingSendsStarsTitleAndComment)
{
    VView* view = CloudListWith(1234, 1, 0);
    ASSERT_NE(view, nullptr);
    QVMessageRecorder boxes;
    DialogScript script(F_RATE_TITLE, [](wxDialog&) { return true; });
    EXPECT_TRUE(Run(M_CLOUD_RATE, view));
    // The dialog opens on four stars with no title or comment.
    ASSERT_EQ(world.service->Ratings().size(), 1u);
    EXPECT_EQ(world.service->Ratings()[0], "1234,4,,");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.Find(QGetRes()->GetString(S_RATE_THANKS)), wxNOT_FOUND);
}

// The share and rating dialogs run the event loop, where a sync's reply may take the recipe away
// (here as one does that no longer finds it on the service). Sharing asks for it again and ends,
// storing nothing; a rating goes to the service by the recipe's cloud id, read before its dialog.
// Nothing of the record that went is read.
TEST_F(CloudShareTest, ARecipeGoneWhileItsDialogIsUpIsNotReadAgain)
{
    QVMessageRecorder boxes;
    const struct
    {
        const char* name;
        int command;
        int marker;          // a control of its dialog
        const char* rating;  // what the service is sent; null for none
    } cases[] = {
        {"sharing", M_CLOUD_SHARE, F_R_F_C_SHARE_STATE, nullptr},
        {"rating", M_CLOUD_RATE, F_RATE_TITLE, "1236,4,,"},
    };
    int cloudId = 1234;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VView* view = CloudListWith(++cloudId, 1, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(world.PollIdle());
        view->GetList()->SelectKey(recipe, /*exclusive=*/true);
        const int shown = recipe;
        const size_t ratings = world.service->Ratings().size();
        const size_t undo = world.Doc().GetUndoCount();
        {
            DialogScript script(c.marker,
                                [&](wxDialog&)
                                {
                                    world.Table(T_CLOUD_RECIPES).TDeleteId(shown);
                                    return true;
                                });
            EXPECT_TRUE(Run(c.command, view));
            EXPECT_EQ(script.Answered(), 1);
        }
        EXPECT_FALSE(world.Db()->IsValidKey(shown));
        EXPECT_EQ(world.Doc().GetUndoCount(), undo);
        ASSERT_EQ(world.service->Ratings().size(), ratings + (c.rating ? 1 : 0));
        if (c.rating)
        {
            EXPECT_EQ(world.service->Ratings().back(), c.rating);
        }
        EXPECT_TRUE(world.PollIdle());
    }
}

TEST_F(CloudShareTest, AFailedRatingShowsTheErrorAsText)
{
    QDb* db = world.Db();
    QData rating(db, db->New(M_CLOUD_RATE));
    QVMessageRecorder boxes;
    // The service's error text is shown, not obeyed.
    world.service->SetFault("/RateRecipe.php", QVFakeCloud::Reply("<b>x</b>"));
    EXPECT_EQ(CloudSearch::DoRateRecipe(world.Doc(), 1234, rating), 1);
    // Offline: the client's own text.
    world.service->SetFault("/ping.php", QVFakeCloud::Drop());
    world.Doc().GetCurl()->SetConnected(false);
    EXPECT_EQ(CloudSearch::DoRateRecipe(world.Doc(), 1234, rating), 1);
    ASSERT_EQ(boxes.Messages().size(), 2u);
    const wxString& refused = boxes.Messages()[0].text;
    EXPECT_NE(refused.Find(wxT("Recipe Rate Error")), wxNOT_FOUND);
    EXPECT_NE(refused.Find(wxT("&lt;b&gt;x&lt;/b&gt;")), wxNOT_FOUND);
    EXPECT_EQ(refused.Find(wxT("<b>x</b>")), wxNOT_FOUND);
    EXPECT_EQ(boxes.Messages()[0].title, wxT("QuillVane"));
    EXPECT_NE(boxes.Messages()[1].text.Find(wxT("Server is offline")), wxNOT_FOUND);
    EXPECT_TRUE(world.service->Ratings().empty());
    rating.Free();
}

class CloudHitTest : public CloudShareTest
{
protected:
    // A search row for the cloud recipe `cloudId`, and the search view listing it.
    QData Hit(int cloudId)
    {
        if (!view)
            view = world.Doc().LaunchList(world.Db(), RT_CLOUD_SEARCH, false);
        QDb* db = world.Db();
        QData row(db, db->New(RT_CLOUD_SEARCH));
        row.SetInt(F_CLOUDID, cloudId);
        world.Table(RT_CLOUD_SEARCH).BaseTAdd(row.GetId());
        return row;
    }

    bool Open(QData& hit)
    {
        QData results = world.Table(RT_CLOUD_SEARCH);
        return world.Doc().EditItem(view, hit, results, 0);
    }

    void PutRecipe(int cloudId, const wxString& name)
    {
        world.service->PutItem(40,
                               {cloudId, 9, "2026-12-01 10:00:00", QvmxMember(world.Db(), name)});
    }

    VView* view = nullptr;
};

TEST_F(CloudHitTest, AHitIsDownloadedOnceThenBroughtUpToDate)
{
    PutRecipe(4321, wxT("Their Porter"));
    QData hit = Hit(4321);
    ASSERT_TRUE(Open(hit));
    QData hits = world.Table(T_CLOUD_SEARCH_HITS);
    ASSERT_EQ(hits.TGetSize(), 1);
    QData copy(world.Db(), hits.TGetItem(0));
    EXPECT_EQ(copy.GetInt(F_CLOUDID), 4321);
    EXPECT_EQ(copy.GetString(F_RECIPE_NAME), wxT("Their Porter"));
    EXPECT_NE(world.Doc().FindView(M_CLOUD_HIT_PREVIEW, copy.GetId()), nullptr);
    EXPECT_EQ(world.RequestsTo("/DNewGetItem.php"), 1u);
    // The second time the stored copy is checked, not downloaded again.
    ASSERT_TRUE(Open(hit));
    EXPECT_EQ(hits.TGetSize(), 1);
    EXPECT_EQ(world.RequestsTo("/DNewGetItem.php"), 1u);
    EXPECT_EQ(world.RequestsTo("/DGetMod.php"), 1u);
}

TEST_F(CloudHitTest, AFailedFirstDownloadLeavesNoCopyAndOpensNoPreview)
{
    QVMessageRecorder boxes;
    PutRecipe(4322, wxT("Dropped Dubbel"));
    world.service->SetFault("/DNewGetItem.php", QVFakeCloud::Drop());
    QData hit = Hit(4322);
    EXPECT_FALSE(Open(hit));
    EXPECT_EQ(world.Table(T_CLOUD_SEARCH_HITS).TGetSize(), 0);
    EXPECT_EQ(world.Doc().FindView(M_CLOUD_HIT_PREVIEW, 0), nullptr);
    // Once the service answers, the hit opens.
    world.service->ClearFault("/DNewGetItem.php");
    EXPECT_TRUE(Open(hit));
    EXPECT_EQ(world.Table(T_CLOUD_SEARCH_HITS).TGetSize(), 1);
}
}  // namespace
