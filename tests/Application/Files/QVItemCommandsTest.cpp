// Item commands on the rows of a list view: adding, copying a preloaded item, renaming, deleting
// with its questions, and selecting every row.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVDragDrop.h"
#include "Files/QVFolderCommands.h"
#include "Files/QVItemCommands.h"
#include "Files/QVOldData.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class QVItemCommandsTest : public testing::Test
{
protected:
    bool Add(VView* view, int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        QVAllowModal allow;
        return QVItemCommands(doc).DoAdd(event, view, 0, 0);
    }

    // Types a name into the open hop form, then presses OK.
    static void NameHop(wxDialog* form)
    {
        wxWindow* name = form->FindWindow(HOP_NAME);
        ASSERT_NE(name, nullptr);
        VPanel* panel = dynamic_cast<VPanel*>(name->GetParent());
        ASSERT_NE(panel, nullptr);
        panel->GetEditData().SetString(HOP_NAME, wxT("Centennial"));
        panel->GetEditData().PutDlgField(panel, HOP_NAME);
    }

    // The cloud hops list once its first synchronisation is over (it reloads the table).
    VView* OpenCloudHops()
    {
        VView* hops = world.OpenList(T_CLOUD_HOPS);
        world.PollIdle();
        return hops;
    }

    // A hop the cloud service supplies ready-made (uid 0), on the service and in the cloud table.
    int PreloadedHop()
    {
        world.service->PutItem(1, {31, 0, MTIME, "\"Name\":\"Magnum\""});
        return world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Magnum"), 31, 0, MTIME);
    }

    static constexpr const char* MTIME = "2026-12-01 10:00:00";
    FilesWorld world;
    QVDocument& doc = world.Doc();
};

TEST_F(QVItemCommandsTest, TheAddTypes)
{
    const int cases[][2] = {{M_NEW_NOTE, RT_NOTES},
                            {M_NEW_HOP, RT_HOPS},
                            {M_NEW_RECIPE, RT_RECIPE},
                            {M_NEW_FOLDER, RT_FOLDER},
                            {M_SHOP_ADD_ITEM, RT_SHOPPING},
                            {M_NEW_AGE, RT_AGE},
                            {M_COPY, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(QVItemCommands::GetAddType(c[0]), c[1]);
    }
}

// A new hop given while a recipe list is current goes into the main hops table and selects no
// row; in the hops list the new row is selected.
TEST_F(QVItemCommandsTest, ANewHopGoesToTheHopsTableAndIsSelectedOnlyInItsList)
{
    VView* recipes = world.OpenList(RT_RECIPE);
    AnswerNextDialog(VID_OK, &NameHop);
    EXPECT_TRUE(Add(recipes, M_NEW_HOP));
    EXPECT_EQ(world.NamesIn(RT_HOPS, 0), std::vector<wxString>{wxT("Centennial")});
    EXPECT_EQ(recipes->GetList()->GetNSelected(), 0);
    VView* hops = world.OpenList(RT_HOPS);
    AnswerNextDialog(VID_OK, &NameHop);
    EXPECT_TRUE(Add(hops, M_NEW_HOP));
    ASSERT_EQ(world.Table(RT_HOPS).TGetSize(), 2);
    EXPECT_EQ(hops->GetList()->GetNSelected(), 1);
    EXPECT_EQ(hops->GetList()->GetFirstSelectedKey(), world.Table(RT_HOPS).TGetItem(1));
    // Cancel keeps nothing.
    AnswerNextDialog(VID_CANCEL);
    EXPECT_FALSE(Add(hops, M_NEW_HOP));
    EXPECT_EQ(world.Table(RT_HOPS).TGetSize(), 2);
    EXPECT_EQ(doc.GetUndoCount(), 2u);
}

TEST_F(QVItemCommandsTest, ANewHopInTheCloudHopsListIsUploaded)
{
    world.LogIn();
    VView* hops = world.OpenList(T_CLOUD_HOPS);
    ASSERT_TRUE(hops->IsCloudView());
    world.PollIdle();
    AnswerNextDialog(VID_OK, &NameHop);
    EXPECT_TRUE(Add(hops, M_NEW_HOP));
    ASSERT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 1);
    EXPECT_EQ(world.Table(RT_HOPS).TGetSize(), 0);
    ASSERT_TRUE(world.Poll([&] { return world.service->ItemCount(1) == 1; }));
    EXPECT_NE(world.service->Items(1)[0].fields.find("Centennial"), std::string::npos);
    world.PollIdle();
}

// A new recipe starts in the list's current folder with today's brew date; leaving the editor
// without saving leaves no record.
TEST_F(QVItemCommandsTest, ANewRecipeLiesInTheCurrentFolderAndCancelLeavesNothing)
{
    QVFixedClock clock(1765713600);  // 2025-12-14 12:00 UTC
    QDb* db = world.Db();
    QData defaults(db, db->New(RT_RECIPE));
    defaults.SetName(wxT("Default ale"));
    db->GetSchema(RT_RECIPE)->SetDefObject(defaults);
    defaults.Free();
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    doc.NavFolder(list, world.Key(ales), -1);
    EXPECT_TRUE(Add(list, M_NEW_RECIPE));
    VView* editor = doc.FindView(M_NEW_RECIPE, 0);
    for (size_t i = 0; !editor && i < doc.GetNViews(); ++i)
        if (doc.GetView(int(i))->GetId() == M_NEW_RECIPE)
            editor = doc.GetView(int(i));
    ASSERT_NE(editor, nullptr);
    const int recipe = editor->GetDataId();
    QData record(db, recipe);
    EXPECT_EQ(record.GetName(), wxT("Default ale"));
    EXPECT_EQ(record.GetParentFolderId(), world.Key(ales));
    wxDateTime brewed;
    record.GetDate(F_R_DATE, brewed);
    EXPECT_EQ(brewed.GetTicks(), 1765713600);
    EXPECT_EQ(editor->GetItemTable(), world.Table(RT_RECIPE).GetId());
    EXPECT_TRUE(doc.DoCloseCurTab(M_CLOSE_NO_SAVE, editor, doc.GetNotebook(), false));
    EXPECT_FALSE(db->IsValidKey(recipe));
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// A preloaded hop is shown, and its copy (after the form's OK) is the brewer's own: no cloud id
// and no item uid, in the same list.
TEST_F(QVItemCommandsTest, CopyingAPreloadedHopGivesALocalItem)
{
    world.LogIn();
    VView* hops = OpenCloudHops();
    int preloaded = PreloadedHop();
    QVMessageRecorder messages(wxOK);  // the first button: make a copy
    AnswerNextDialog(VID_OK);
    QData item(world.Db(), preloaded);
    QData table = world.Table(T_CLOUD_HOPS);
    {
        QVAllowModal allow;
        EXPECT_TRUE(doc.EditItem(hops, item, table, 0));
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].first, QGetRes()->GetString(S_MAKE_COPY));
    ASSERT_EQ(table.TGetSize(), 2);
    QData copy(world.Db(), table.TGetItem(1));
    EXPECT_EQ(copy.GetName(), wxT("Magnum"));
    EXPECT_EQ(copy.GetInt(F_CLOUDID), 0);
    EXPECT_EQ(copy.GetInt(F_CLOUD_STATE), 0);
    world.PollIdle();
}

TEST_F(QVItemCommandsTest, RenamingToTheSameOrAnEmptyNameStoresNothing)
{
    int ale = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {ale});
    QVAskScript ask;
    for (const wxChar* answer : {wxT("Bitter"), wxT("")})
    {
        ask.Answer(answer);
        EXPECT_TRUE(QVItemCommands(doc).DoRename(list, 0));
        EXPECT_EQ(doc.GetUndoCount(), 0u);
    }
    EXPECT_TRUE(QVItemCommands(doc).DoRename(list, 0));  // cancelled
    ask.Answer(wxT("Best bitter"));
    EXPECT_TRUE(QVItemCommands(doc).DoRename(list, 0));
    EXPECT_EQ(QData(world.Db(), ale).GetName(), wxT("Best bitter"));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    ASSERT_EQ(ask.Requests().size(), 4u);
    EXPECT_EQ(ask.Requests()[0].initial, wxT("Bitter"));
    EXPECT_EQ(ask.Requests()[0].prompt, QGetRes()->GetString(S_NAME_PROMPT));
    EXPECT_FALSE(QVItemCommands(doc).DoRename(nullptr, 0));
}

// A rename's name, a delete's question and a new item's form run the event loop, where the list
// the command was given in may close (here as a forced close would) and its row go. The command
// asks for both again once answered and ends when one has gone: nothing of what went is read, and
// nothing is stored.
TEST_F(QVItemCommandsTest, AListOrRowGoneWhileItsCommandAsksEndsTheCommand)
{
    world.shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 1);
    enum Command
    {
        RENAME,
        DELETE,
        ADD
    };
    const struct
    {
        const char* name;
        Command command;
        bool rowGoes;  // else the list closes
    } cases[] = {
        {"a rename, the list closed", RENAME, false},
        {"a rename, the recipe gone", RENAME, true},
        {"a delete, the list closed", DELETE, false},
        {"a new hop in the hops list, the list closed", ADD, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int recipe = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
        VView* list = world.OpenList(c.command == ADD ? RT_HOPS : RT_RECIPE);
        ASSERT_NE(list, nullptr);
        if (c.command != ADD)
            world.Select(list, {recipe});
        const int viewKey = doc.GetViewKey(list);
        auto goAway = [&]
        {
            if (c.rowGoes)
                world.Table(RT_RECIPE).TDeleteId(recipe);
            else
                world.ForceClose(viewKey);
        };
        const int recipes = world.Table(RT_RECIPE).TGetSize();
        const size_t undo = doc.GetUndoCount();
        if (c.command == RENAME)
        {
            QVAskScript ask;
            ask.Answer(wxT("Best bitter"));
            ask.BeforeAnswer(goAway);
            EXPECT_TRUE(QVItemCommands(doc).DoRename(list, 0));
            EXPECT_EQ(ask.Requests().size(), 1u);
        }
        else if (c.command == DELETE)
        {
            QVMessageRecorder messages(wxOK);
            messages.BeforeAnswer(goAway);
            EXPECT_TRUE(QVItemCommands(doc).DoDelete(list, 0, /*isDelete=*/true));
            EXPECT_EQ(messages.Messages().size(), 1u);
        }
        else
        {
            AnswerNextDialog(VID_OK,
                             [&](wxDialog* form)
                             {
                                 goAway();
                                 NameHop(form);
                             });
            EXPECT_FALSE(Add(list, M_NEW_HOP));
        }
        EXPECT_EQ(doc.GetUndoCount(), undo);
        EXPECT_EQ(world.Table(RT_HOPS).TGetSize(), 0);
        if (!c.rowGoes)
        {
            EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
            EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes);
            EXPECT_EQ(QData(world.Db(), recipe).GetName(), wxT("Bitter"));
        }
        world.ForceClose(viewKey);
    }
}

// A preloaded item cannot be renamed, by command or in place.
TEST_F(QVItemCommandsTest, APreloadedItemIsNotRenamed)
{
    world.LogIn();
    VView* hops = OpenCloudHops();
    int preloaded = PreloadedHop();
    world.Select(hops, {preloaded});
    QVAskScript ask;
    ask.Answer(wxT("Mine"));
    EXPECT_TRUE(QVItemCommands(doc).DoRename(hops, 0));
    EXPECT_TRUE(ask.Requests().empty());
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, QVFrame::ID_LIST);
    begin.SetEventObject(hops->GetList());
    QVDragDrop(doc).OnListBeginLabelEdit(&world.Frame(), begin);
    EXPECT_FALSE(begin.IsAllowed());
    wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, QVFrame::ID_LIST);
    end.SetEventObject(hops->GetList());
    end.m_item.SetText(wxT("Mine"));
    QVDragDrop(doc).OnListEndLabelEdit(&world.Frame(), end);
    EXPECT_EQ(QData(world.Db(), preloaded).GetName(), wxT("Magnum"));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVItemCommandsTest, ALabelEditedInPlaceIsStoredWhenItChanged)
{
    int folder = world.AddFolder(RT_FOLDER, wxT("Lagers"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {folder});
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, QVFrame::ID_LIST);
    begin.SetEventObject(list->GetList());
    QVDragDrop(doc).OnListBeginLabelEdit(&world.Frame(), begin);
    EXPECT_TRUE(begin.IsAllowed());
    for (const wxChar* label : {wxT("Lagers"), wxT("Pilsners")})
    {
        wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, QVFrame::ID_LIST);
        end.m_item.SetText(label);
        QVDragDrop(doc).OnListEndLabelEdit(&world.Frame(), end);
    }
    EXPECT_EQ(QData(world.Db(), folder).GetName(), wxT("Pilsners"));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
}

// Two folders with sub-folders: every recipe and sub-folder goes, and the question counts them
// all (2 folders + 2 sub-folders + 3 recipes = 7), not the two selected rows.
TEST_F(QVItemCommandsTest, DeletingFoldersDeletesEverythingBelowThem)
{
    world.shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 1);
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    int pale = world.AddFolder(RT_FOLDER, wxT("Pale"), world.Key(ales));
    int stouts = world.AddFolder(RT_FOLDER, wxT("Stouts"), 0);
    int dry = world.AddFolder(RT_FOLDER, wxT("Dry"), world.Key(stouts));
    world.AddRecipe(RT_RECIPE, wxT("Mild"), world.Key(ales));
    world.AddRecipe(RT_RECIPE, wxT("IPA"), world.Key(pale));
    world.AddRecipe(RT_RECIPE, wxT("Irish"), world.Key(dry));
    int kept = world.AddRecipe(RT_RECIPE, wxT("Kept"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {ales, stouts});
    QVMessageRecorder messages(wxOK);
    EXPECT_TRUE(QVItemCommands(doc).DoDelete(list, 0, /*isDelete=*/true));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxString::Format(QGetRes()->GetString(S_DELETE_ASK), 7));
    EXPECT_EQ(messages.Messages()[0].first, QGetRes()->GetString(S_DELETE_GO_ON));
    EXPECT_EQ(world.Table(RT_FOLDER).TGetSize(), 0);
    ASSERT_EQ(world.Table(RT_RECIPE).TGetSize(), 1);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetItem(0), kept);
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    // One undo brings every one back, under its folder.
    doc.Undo();
    EXPECT_EQ(world.Table(RT_FOLDER).TGetSize(), 4);
    int alesKey = world.Key(world.Table(RT_FOLDER).TFindFirstItemNamed(wxT("Ales")));
    int paleId = world.Table(RT_FOLDER).TFindFirstItemNamed(wxT("Pale"));
    EXPECT_EQ(QData(world.Db(), paleId).GetParentFolderId(), alesKey);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, world.Key(paleId)), std::vector<wxString>{wxT("IPA")});
}

// Option 8243 at 0 and 10487 at 5: five records are deleted without a question, six ask; with
// 10487 at 0 only 8243 decides. Cancel at the question deletes nothing.
TEST_F(QVItemCommandsTest, TheQuestionFollowsTheOptions)
{
    struct Case
    {
        int always, limit, count;
        bool asks;
    };
    const Case cases[] = {{0, 5, 5, false}, {0, 5, 6, true}, {0, 0, 6, false}, {1, 0, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.always << " " << c.limit << " " << c.count);
        world.shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, c.always);
        world.shell.Opts().SetInt(O_CONFIRM_COUNT, c.limit);
        std::vector<int> ids;
        for (int i = 0; i < c.count; ++i)
            ids.push_back(world.AddRecipe(RT_RECIPE, wxString::Format(wxT("R%d"), i), 0));
        VView* list = world.OpenList(RT_RECIPE);
        world.Select(list, ids);
        {
            QVMessageRecorder messages(wxCANCEL);
            EXPECT_TRUE(QVItemCommands(doc).DoDelete(list, 0, true));
            EXPECT_EQ(messages.Messages().size(), c.asks ? 1u : 0u);
            EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), c.asks ? c.count : 0);
        }
        if (c.asks)
        {
            QVMessageRecorder messages(wxOK);
            world.Select(list, ids);
            EXPECT_TRUE(QVItemCommands(doc).DoDelete(list, 0, true));
            EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
        }
    }
}

// Preloaded items among the selection stop the delete, and the brewer is told their names.
TEST_F(QVItemCommandsTest, PreloadedItemsStopADelete)
{
    world.LogIn();
    VView* hops = OpenCloudHops();
    int preloaded = PreloadedHop();
    int own = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Mine"), 32, 7, MTIME);
    world.service->PutItem(1, {32, 7, MTIME, "\"Name\":\"Mine\""});
    world.Select(hops, {preloaded, own});
    QVMessageRecorder messages(wxOK);
    EXPECT_TRUE(QVItemCommands(doc).DoDelete(hops, 0, true));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(wxT("Magnum")), wxString::npos);
    EXPECT_EQ(world.Table(T_CLOUD_HOPS).TGetSize(), 2);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// Command 7502 selects every row and deletes it; one undo restores them all under their folders.
TEST_F(QVItemCommandsTest, DeleteAllDeletesEveryRow)
{
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Mild"), world.Key(ales));
    world.AddRecipe(RT_RECIPE, wxT("Lager"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Porter"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    ShellSendCommand(world.Frame(), M_DELETE_ALL);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
    EXPECT_EQ(world.Table(RT_FOLDER).TGetSize(), 0);
    EXPECT_EQ(list->GetList()->GetRowCount(), 0);
    ShellSendCommand(world.Frame(), M_UNDO);
    ASSERT_EQ(world.Table(RT_FOLDER).TGetSize(), 1);
    int key = world.Key(world.Table(RT_FOLDER).TGetItem(0));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key), std::vector<wxString>{wxT("Mild")});
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), (std::vector<wxString>{wxT("Lager"), wxT("Porter")}));
}

TEST_F(QVItemCommandsTest, EditingAFolderRowOpensIt)
{
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {ales});
    EXPECT_TRUE(QVItemCommands(doc).DoEdit(list, 0));
    EXPECT_EQ(list->GetCurFolder(), world.Key(ales));
    EXPECT_FALSE(QVItemCommands(doc).DoEdit(nullptr, 0));
}

// Renaming, a new folder and the note on older data have nothing to do with the cloud: their
// boxes carry the program's caption.
TEST_F(QVItemCommandsTest, LocalCommandsAskUnderTheProgramsCaption)
{
    int ale = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {ale});
    const wxString caption = QGetRes()->GetString(S_PROGRAM_CAPTION);
    ASSERT_FALSE(caption.empty());
    ASSERT_NE(caption, QGetRes()->GetString(S_CLOUD_TITLE));
    struct Case
    {
        const char* name;
        std::function<bool()> command;
    };
    const std::vector<Case> cases = {
        {"rename", [&] { return QVItemCommands(doc).DoRename(list, 0); }},
        {"new folder", [&] { return QVFolderCommands(doc).DoAddFolder(list, 0); }},
        {"older data", [&] { return QVOldData(doc).DoImportOld(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVAskScript ask;  // no answer: the question is cancelled
        QVMessageRecorder messages(wxOK);
        EXPECT_TRUE(c.command());
        std::vector<wxString> titles;
        for (const VAskRequest& request : ask.Requests())
            titles.push_back(request.title);
        for (const auto& message : messages.Messages())
            titles.push_back(message.title);
        EXPECT_EQ(titles, std::vector<wxString>{caption});
    }
}
}  // namespace
