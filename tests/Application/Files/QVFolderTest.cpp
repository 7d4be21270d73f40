// Folders: the record type, navigation with the path buttons of a recipe list's title bar, folder
// paths, the walk below a folder, orphans and new folders; every walk ends on a parent chain that
// loops.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVFolderCommands.h"
#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QResource.h"
#include "QSchema.h"
#include "Shell/QVFrame.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

namespace
{
class QVFolderTest : public testing::Test
{
protected:
    // Folders A > B > C > D in the local folder table; returns their record ids.
    std::vector<int> Chain(int depth, int tableId = RT_FOLDER)
    {
        std::vector<int> ids;
        int parent = 0;
        for (int i = 0; i < depth; ++i)
        {
            ids.push_back(world.AddFolder(
                tableId, wxString(wxUniChar('A' + i % 26)) + (i >= 26 ? wxT("2") : wxT("")), parent,
                tableId == RT_CLOUD_FOLDER ? 500 + i : 0));
            parent = world.Key(ids.back());
        }
        return ids;
    }

    wxString RootTitle(int listId)
    {
        wxString name;
        QGetRes()->GetShortMenuName(listId, name);
        return name;
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
};

TEST_F(QVFolderTest, DeclaresTheFolderTypeWithItsAliases)
{
    QDb* db = world.Db();
    QData folder(db, db->New(RT_FOLDER));
    folder.SetName(wxT("Stouts"));
    EXPECT_EQ(folder.GetString(F_F_NAME), wxT("Stouts"));
    EXPECT_EQ(folder.GetString(F_RECIPE_NAME), wxT("Stouts"));  // the recipe list's name column
    EXPECT_EQ(folder.GetString(F_TNAME), wxT("Stouts"));
    EXPECT_EQ(folder.GetInt(F_F_PARENT), 0);
    EXPECT_EQ(folder.GetInt(F_F_PRIVATE), 1);
    QSchema* type = db->GetSchema(RT_FOLDER);
    for (const wchar_t* name : {L"name", L"parent", L"private"})
        EXPECT_TRUE(type->HasFieldNamed(name)) << name;
    EXPECT_TRUE(folder.IsFolder());
    folder.Free();
}

// A folder three levels deep: the root title, the outer folder, the middle folder and the
// parent, each with " >"; the parent's button is 3625, the root's 3628. The root button (level 3)
// walks past the outermost folder, to the top level.
TEST_F(QVFolderTest, ThreeLevelsDeepGiveFourPathButtons)
{
    std::vector<int> ids = Chain(4);
    VView* view = world.OpenList(RT_RECIPE);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(doc.NavFolder(view, world.Key(ids[3]), -1));
    EXPECT_EQ(view->GetCurFolder(), world.Key(ids[3]));
    EXPECT_EQ(view->GetTitle(), wxT("D"));
    const std::vector<std::pair<int, wxString>> expected = {
        {3628, RootTitle(RT_RECIPE) + wxT(" >")},
        {3627, wxT("A >")},
        {3626, wxT("B >")},
        {3625, wxT("C >")}};
    EXPECT_EQ(world.PathButtons(view), expected);
    world.Frame().Raise();
    PumpFor(300);
    SaveScreenshot(GrabWindow(view->GetTitlebar()), wxT("folder-path-buttons"));
    SaveScreenshot(GrabFrame(&world.Frame()), wxT("folder-path-buttons-frame"));
    // Path button 3625 (level 0) leads to the parent; its event is handled before the buttons go.
    ShellSendCommand(world.Frame(), M_FOLDER_PATH_FIRST);
    EXPECT_EQ(view->GetCurFolder(), world.Key(ids[2]));
    EXPECT_EQ(world.PathButtons(view).size(), 3u);
    doc.NavFolder(view, world.Key(ids[3]), -1);
    doc.NavFolder(view, 0, 3);
    EXPECT_EQ(view->GetCurFolder(), 0);
    EXPECT_EQ(view->GetTitle(), RootTitle(RT_RECIPE));
    EXPECT_TRUE(world.PathButtons(view).empty());
}

// 26 levels: buttons for the 24 nearest enclosing folders only; the root title's button is then
// 3649 and leads 25 levels up (to the outermost folder), not to the top level.
TEST_F(QVFolderTest, DeepFoldersGetTwentyFourFolderButtons)
{
    std::vector<int> ids = Chain(26);
    VView* view = world.OpenList(RT_RECIPE);
    doc.NavFolder(view, world.Key(ids[25]), -1);
    std::vector<std::pair<int, wxString>> buttons = world.PathButtons(view);
    ASSERT_EQ(buttons.size(), 25u);
    EXPECT_EQ(buttons.front(), std::make_pair(3649, RootTitle(RT_RECIPE) + wxT(" >")));
    EXPECT_EQ(buttons[1].second, wxT("B >"));  // ids[1]: the 24th folder up
    EXPECT_EQ(buttons.back(), std::make_pair(3625, wxString(wxT("Y >"))));
    ShellSendCommand(world.Frame(), M_FOLDER_PATH_LAST);
    EXPECT_EQ(view->GetCurFolder(), world.Key(ids[0]));
}

TEST_F(QVFolderTest, AListFromAFileIsTitledWithTheFileName)
{
    QDb* db = world.Db();
    world.Frame();
    int recipes = db->NewTable(100, RT_RECIPE, L"File", /*ownData=*/true, 32);
    int folders = db->NewTable(100, RT_FOLDER, L"FileFolders", /*ownData=*/true, 32);
    wxString name = wxT("Stouts.qvmx");
    VView* view = doc.LaunchFileTab(recipes, folders, RT_RECIPE, wxT("/tmp/brews/Stouts.qvmx"),
                                    name, /*xml=*/false);
    ASSERT_NE(view, nullptr);
    doc.NavFolder(view, 0, -1);
    EXPECT_EQ(view->GetTitle(), wxT("Stouts.qvmx"));
    world.shell.DestroyFrame();
    QData(db, recipes).Free();
    QData(db, folders).Free();
}

TEST_F(QVFolderTest, NavigationWithoutAListIsRefused)
{
    EXPECT_FALSE(doc.NavFolder(nullptr, 0, -1));
}

// The path of a recipe in B inside A is /A/B/; the top level is "/"; a cloud path starts with
// the text 9072.
TEST_F(QVFolderTest, FolderPaths)
{
    std::vector<int> local = Chain(2);
    std::vector<int> cloud = Chain(2, RT_CLOUD_FOLDER);
    wxString path;
    QVFolderCommands(doc).GetFolderPathFromId(world.Key(local[1]), false, path);
    EXPECT_EQ(path, wxT("/A/B/"));
    QVFolderCommands(doc).GetFolderPathFromId(0, false, path);
    EXPECT_EQ(path, wxT("/"));
    QVFolderCommands(doc).GetFolderPathFromId(world.Key(cloud[1]), true, path);
    EXPECT_EQ(path, QGetRes()->GetString(S_CLOUD_PATH) + wxT("/A/B/"));
    QVFolderCommands(doc).GetFolderPathFromId(9999, false,
                                              path);  // no such folder: the path ends there
    EXPECT_EQ(path, wxT("/"));
}

TEST_F(QVFolderTest, ChildrenComeInTheOrderAsked)
{
    std::vector<int> ids = Chain(3);  // A > B > C
    int inA = world.AddRecipe(RT_RECIPE, wxT("Mild"), world.Key(ids[0]));
    int inC = world.AddRecipe(RT_RECIPE, wxT("Porter"), world.Key(ids[2]));
    world.AddRecipe(RT_RECIPE, wxT("Outside"), 0);
    QData recipes = world.Table(RT_RECIPE), folders = world.Table(RT_FOLDER);
    QData a(world.Db(), ids[0]);
    for (bool after : {false, true})
    {
        SCOPED_TRACE(after);
        wxArrayInt items, below;
        EXPECT_EQ(
            QVFolderCommands(doc).GetChildrenOf(nullptr, recipes, folders, a, items, below, after),
            4);
        EXPECT_EQ(std::vector<int>(items.begin(), items.end()), (std::vector<int>{inA, inC}));
        std::vector<int> expected =
            after ? std::vector<int>{ids[2], ids[1]} : std::vector<int>{ids[1], ids[2]};
        EXPECT_EQ(std::vector<int>(below.begin(), below.end()), expected);
    }
}

// Two folders naming each other as parent: walks end, and both are offered as orphans.
TEST_F(QVFolderTest, EveryWalkEndsOnALoopAndBothFoldersAreOffered)
{
    int a = world.AddFolder(RT_FOLDER, wxT("Loop A"), 0);
    int b = world.AddFolder(RT_FOLDER, wxT("Loop B"), world.Key(a));
    QData(world.Db(), a).SetParentFolderId(world.Key(b));
    int recipe = world.AddRecipe(RT_RECIPE, wxT("Lost"), world.Key(b));
    QData recipes = world.Table(RT_RECIPE), folders = world.Table(RT_FOLDER);
    QData folderA(world.Db(), a);
    wxArrayInt items, below;
    EXPECT_EQ(QVFolderCommands(doc).GetChildrenOf(nullptr, recipes, folders, folderA, items, below,
                                                  false),
              2);
    EXPECT_EQ(std::vector<int>(below.begin(), below.end()), std::vector<int>{b});
    EXPECT_EQ(std::vector<int>(items.begin(), items.end()), std::vector<int>{recipe});
    wxString path;
    QVFolderCommands(doc).GetFolderPathFromId(world.Key(a), false, path);
    EXPECT_EQ(path, wxT("/Loop B/Loop A/"));  // ends at the folder met again
    VView* view = world.OpenList(RT_RECIPE);
    doc.NavFolder(view, world.Key(a), -1);
    EXPECT_EQ(world.PathButtons(view).size(), 2u);  // Loop B, then the root
    doc.NavFolder(view, 0, 30);
    EXPECT_EQ(view->GetCurFolder(), 0);
    doc.NavFolder(view, world.Key(a), -1);
    world.Select(view, {b});
    wxArrayInt selected, selectedFolders;
    EXPECT_EQ(QVItemCommands(doc).GetSelectedItems(view, view->GetList(), selected, selectedFolders,
                                                   true),
              3);
    // Both folders are offered; the brewer takes both to the top level.
    QVMessageRecorder messages(wxYES);
    EXPECT_EQ(doc.FindOrphans(recipes, folders, /*cloud=*/false), 2);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[0].text.find(wxT("Loop A")), wxString::npos);
    EXPECT_NE(messages.Messages()[1].text.find(wxT("Loop B")), wxString::npos);
    EXPECT_EQ(QData(world.Db(), a).GetParentFolderId(), 0);
    EXPECT_EQ(doc.GetUndoCount(), 2u);  // each its own step
}

// A folder that is its own parent, a folder and a cloud recipe whose folder was deleted
// elsewhere: asked about with their texts, names escaped; refused ones stay.
TEST_F(QVFolderTest, OrphansAreAskedAboutWithTheirNamesEscaped)
{
    world.LogIn();
    int self = world.AddFolder(RT_CLOUD_FOLDER, wxT("Self <b>"), 0, 600);
    QData(world.Db(), self).SetParentFolderId(600);
    int kept = world.AddFolder(RT_CLOUD_FOLDER, wxT("Kept"), 0, 601);
    int lost = world.AddRecipe(T_CLOUD_RECIPES, wxT("Stout <script>x</script>"), 999, 700);
    int home = world.AddRecipe(T_CLOUD_RECIPES, wxT("Home"), 601, 701);
    QData recipes = world.Table(T_CLOUD_RECIPES), folders = world.Table(RT_CLOUD_FOLDER);
    QVMessageRecorder messages(wxNO);
    messages.Script(wxYES);
    EXPECT_EQ(doc.FindOrphans(recipes, folders, /*cloud=*/true), 1);
    ASSERT_EQ(messages.Messages().size(), 2u);
    const wxString first = messages.Messages()[0].text, second = messages.Messages()[1].text;
    EXPECT_EQ(first,
              wxString::Format(QGetRes()->GetString(S_ORPHAN_CLOUD_FOLDER), wxT("Self &lt;b&gt;")));
    EXPECT_EQ(second, wxString::Format(QGetRes()->GetString(S_ORPHAN_CLOUD_ITEM),
                                       wxT("Stout &lt;script&gt;x&lt;/script&gt;")));
    EXPECT_EQ(messages.Messages()[0].style & wxYES_NO, wxYES_NO);
    EXPECT_EQ(QData(world.Db(), self).GetParentFolderId(), 0);
    EXPECT_EQ(QData(world.Db(), lost).GetParentFolderId(), 999);  // refused: asked again later
    EXPECT_EQ(QData(world.Db(), kept).GetParentFolderId(), 0);
    EXPECT_EQ(QData(world.Db(), home).GetParentFolderId(), 601);
    world.PollIdle();
}

TEST_F(QVFolderTest, ANewFolderLiesInTheCurrentFolderAndAnEmptyNameMakesNone)
{
    int outer = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    VView* view = world.OpenList(RT_RECIPE);
    doc.NavFolder(view, world.Key(outer), -1);
    QVAskScript ask;
    ask.Answer(wxT(""));
    EXPECT_TRUE(QVFolderCommands(doc).DoAddFolder(view, 0));
    EXPECT_EQ(world.Table(RT_FOLDER).TGetSize(), 1);
    ask.Answer(wxT("Pale ales"));
    EXPECT_TRUE(QVFolderCommands(doc).DoAddFolder(view, 0));
    ASSERT_EQ(ask.Requests().size(), 2u);
    EXPECT_EQ(ask.Requests()[1].initial, QGetRes()->GetString(S_NEW_FOLDER_NAME));
    EXPECT_EQ(world.NamesIn(RT_FOLDER, world.Key(outer)), std::vector<wxString>{wxT("Pale ales")});
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_EQ(view->GetList()->GetRowCount(), 1);
    EXPECT_FALSE(QVFolderCommands(doc).DoAddFolder(nullptr, 0));
}

// The new folder's name is asked in a box, whose event loop may close the list (here as a forced
// close would): the name given for a list closed meanwhile makes no folder, and nothing of the
// list is read again.
TEST_F(QVFolderTest, AListClosedWhileANewFoldersNameIsAskedMakesNoFolder)
{
    VView* view = world.OpenList(RT_RECIPE);
    ASSERT_NE(view, nullptr);
    const int viewKey = doc.GetViewKey(view);
    QVAskScript ask;
    ask.Answer(wxT("Pale ales"));
    ask.BeforeAnswer([&] { world.ForceClose(viewKey); });
    EXPECT_TRUE(QVFolderCommands(doc).DoAddFolder(view, 0));
    EXPECT_EQ(ask.Requests().size(), 1u);
    EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
    EXPECT_EQ(world.Table(RT_FOLDER).TGetSize(), 0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}
}  // namespace
