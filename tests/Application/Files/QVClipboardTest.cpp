// The document's clipboard: copies keep their folder structure and lose their cloud identity,
// each paste is one undo step of fresh records, pastes go only into lists of the copied type, and
// a new folder never takes the destination folder's key.
#include "FilesTestWorld.h"

#include "Files/QVClipboard.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VListCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
class QVClipboardTest : public testing::Test
{
protected:
    // Folder "Ales" with sub-folders "Pale" and "Brown", and five recipes: two in Ales, two in
    // Pale, one in Brown. Returns Ales.
    int AlesTree()
    {
        int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
        int pale = world.AddFolder(RT_FOLDER, wxT("Pale"), world.Key(ales));
        int brown = world.AddFolder(RT_FOLDER, wxT("Brown"), world.Key(ales));
        world.AddRecipe(RT_RECIPE, wxT("Mild"), world.Key(ales));
        world.AddRecipe(RT_RECIPE, wxT("Bitter"), world.Key(ales));
        world.AddRecipe(RT_RECIPE, wxT("IPA"), world.Key(pale));
        world.AddRecipe(RT_RECIPE, wxT("APA"), world.Key(pale));
        world.AddRecipe(RT_RECIPE, wxT("Nut brown"), world.Key(brown));
        return ales;
    }

    // Each folder of a folder table by name, with its parent's name ("" at the top level), and
    // the recipes of each folder by name.
    std::map<wxString, wxString> Structure(int folderTable, int recipeTable)
    {
        std::map<wxString, wxString> parents;
        QData folders = world.Table(folderTable), recipes = world.Table(recipeTable);
        std::map<int, wxString> byKey{{0, wxString()}};
        for (int i = 0; i < folders.TGetSize(); ++i)
        {
            QData folder(world.Db(), folders.TGetItem(i));
            byKey[folder.GetFolderId()] = folder.GetName();
        }
        for (QData* table : {&folders, &recipes})
            for (int i = 0; i < table->TGetSize(); ++i)
            {
                QData record(world.Db(), table->TGetItem(i));
                auto parent = byKey.find(record.GetParentFolderId());
                parents[record.GetName()] = parent == byKey.end() ? wxT("?") : parent->second;
            }
        return parents;
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
};

// A folder with two sub-folders and five recipes pasted into the cloud list: three cloud
// folders, each with its cloud id before anything inside it is uploaded, and five cloud recipes
// in the same structure.
TEST_F(QVClipboardTest, AFolderTreePastedIntoTheCloudKeepsItsStructure)
{
    world.LogIn();
    int ales = AlesTree();
    VView* local = world.OpenList(RT_RECIPE);
    world.Select(local, {ales});
    EXPECT_TRUE(QVClipboard(doc).DoCopy(local, 0));
    EXPECT_EQ(QData(world.Db(), doc.GetClipFolders()).TGetSize(), 3);
    EXPECT_EQ(QData(world.Db(), doc.GetClipItems()).TGetSize(), 5);
    VView* cloud = world.OpenList(T_CLOUD_RECIPES);
    world.PollIdle();
    EXPECT_TRUE(QVClipboard(doc).DoPaste(cloud, 0));
    // The folders were sent at once, each taking its cloud id during the paste.
    QData folders = world.Table(RT_CLOUD_FOLDER);
    ASSERT_EQ(folders.TGetSize(), 3);
    std::map<wxString, int> cloudIds;
    for (int i = 0; i < 3; ++i)
    {
        QData folder(world.Db(), folders.TGetItem(i));
        EXPECT_GT(folder.GetInt(F_CLOUDID), 0) << folder.GetName();
        cloudIds[folder.GetName()] = folder.GetInt(F_CLOUDID);
    }
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.service->ItemCount(50), 3u);
    EXPECT_EQ(world.service->ItemCount(40), 5u);
    // On the service, each sub-folder names its parent's cloud id: the parent had it first.
    const std::string parent = "\"parent\":\"" + std::to_string(cloudIds[wxT("Ales")]) + "\"";
    for (const QVFakeService::Item& item : world.service->Items(50))
    {
        if (item.id != cloudIds[wxT("Ales")])
        {
            EXPECT_NE(item.fields.find(parent), std::string::npos) << item.fields;
        }
    }
    const std::map<wxString, wxString> expected = {
        {wxT("Ales"), wxT("")},     {wxT("Pale"), wxT("Ales")},      {wxT("Brown"), wxT("Ales")},
        {wxT("Mild"), wxT("Ales")}, {wxT("Bitter"), wxT("Ales")},    {wxT("IPA"), wxT("Pale")},
        {wxT("APA"), wxT("Pale")},  {wxT("Nut brown"), wxT("Brown")}};
    EXPECT_EQ(Structure(RT_CLOUD_FOLDER, T_CLOUD_RECIPES), expected);
    EXPECT_EQ(Structure(RT_FOLDER, RT_RECIPE), expected);  // the copy left the source alone
    EXPECT_EQ(doc.GetUndoCount(), 1u);
}

// A paste into the cloud list while the service counts as offline waits for its ping, whose event
// loop may close the list (here as a forced close would): the paste is stored, and the list that
// went is not read again to show it.
TEST_F(QVClipboardTest, AListClosedWhileItsPasteWaitsIsNotReadAgain)
{
    world.LogIn();
    const int stout = world.AddRecipe(RT_RECIPE, wxT("Stout"), 0);
    VView* local = world.OpenList(RT_RECIPE);
    world.Select(local, {stout});
    ASSERT_TRUE(QVClipboard(doc).DoCopy(local, 0));
    VView* cloud = world.OpenList(T_CLOUD_RECIPES);
    ASSERT_TRUE(world.PollIdle());
    const int viewKey = doc.GetViewKey(cloud);
    doc.GetCurl()->SetConnected(false);
    EXPECT_TRUE(world.ActDuringWaitFor(
        "/ping.php", [&] { world.ForceClose(viewKey); },
        [&] { EXPECT_TRUE(QVClipboard(doc).DoPaste(cloud, 0)); }));
    EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
    EXPECT_EQ(world.NamesIn(T_CLOUD_RECIPES, 0), std::vector<wxString>{wxT("Stout")});
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_TRUE(world.PollIdle());
}

// Two pastes give two independent copies; undoing the second removes only the second.
TEST_F(QVClipboardTest, EachPasteIsItsOwnStep)
{
    int stout = world.AddRecipe(RT_RECIPE, wxT("Stout"), 0);
    int dark = world.AddFolder(RT_FOLDER, wxT("Dark"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {stout});
    ASSERT_TRUE(QVClipboard(doc).DoCopy(list, 0));
    doc.NavFolder(list, world.Key(dark), -1);
    ASSERT_TRUE(QVClipboard(doc).DoPaste(list, 0));
    QData recipes = world.Table(RT_RECIPE);
    const int first = recipes.TGetItem(1);
    ASSERT_TRUE(QVClipboard(doc).DoPaste(list, 0));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, world.Key(dark)),
              (std::vector<wxString>{wxT("Stout"), wxT("Stout")}));
    EXPECT_NE(recipes.TGetItem(2), first);
    doc.Undo();
    ASSERT_EQ(recipes.TGetSize(), 2);
    EXPECT_EQ(recipes.TGetItem(1), first);
    EXPECT_EQ(QData(world.Db(), first).GetParentFolderId(), world.Key(dark));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), std::vector<wxString>{wxT("Stout")});
}

TEST_F(QVClipboardTest, AHopIsNotPastedIntoARecipeList)
{
    QDb* db = world.Db();
    QData hop(db, db->New(RT_HOPS));
    hop.SetName(wxT("Saaz"));
    QUndoOp* insert = QUndoOp::NewInsert(db, world.Table(RT_HOPS).GetId(), hop.GetId());
    ASSERT_TRUE(insert->Do());
    doc.DiscardStep(insert);
    VView* hops = world.OpenList(RT_HOPS);
    world.Select(hops, {hop.GetId()});
    ASSERT_TRUE(QVClipboard(doc).DoCopy(hops, 0));
    EXPECT_EQ(doc.GetClipType(), RT_HOPS);
    EXPECT_EQ(doc.GetClipFolders(), 0);  // no folders were copied
    VView* recipes = world.OpenList(RT_RECIPE);
    EXPECT_FALSE(QVClipboard(doc).DoPaste(recipes, 0));
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_TRUE(QVClipboard(doc).DoPaste(hops, 0));
    EXPECT_EQ(world.Table(RT_HOPS).TGetSize(), 2);
}

// A cut asks with the cut wording; cancelled there, the records stay and the clipboard keeps
// what was copied before, so that a paste adds no second recipe.
TEST_F(QVClipboardTest, ACutCancelledAtItsQuestionKeepsTheRecords)
{
    world.shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 1);
    int porter = world.AddRecipe(RT_RECIPE, wxT("Porter"), 0);
    int mild = world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {mild});
    ASSERT_TRUE(QVClipboard(doc).DoCopy(list, 0));
    const int copied = doc.GetClipItems();
    world.Select(list, {porter});
    {
        QVMessageRecorder messages(wxCANCEL);
        EXPECT_TRUE(QVClipboard(doc).DoCut(list, 0));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  wxString::Format(QGetRes()->GetString(S_CUT_ASK), 1));
    }
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 2);
    EXPECT_EQ(doc.GetClipItems(), copied);
    QData clipboard(world.Db(), doc.GetClipItems());
    ASSERT_EQ(clipboard.TGetSize(), 1);
    EXPECT_EQ(QData(world.Db(), clipboard.TGetItem(0)).GetName(), wxT("Mild"));
    QVMessageRecorder messages(wxOK);
    EXPECT_TRUE(QVClipboard(doc).DoCut(list, 0));
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 1);
    EXPECT_TRUE(QVClipboard(doc).DoPaste(list, 0));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), (std::vector<wxString>{wxT("Mild"), wxT("Porter")}));
}

// The destination folder's key equals the record id the first new folder would get: the pasted
// recipe of the top level must stay in the destination, not move into the new folder when the
// folder is stored and its key renamed.
TEST_F(QVClipboardTest, ANewFolderNeverTakesTheDestinationsKey)
{
    world.LogIn();
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    int mild = world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
    VView* local = world.OpenList(RT_RECIPE);
    world.Select(local, {ales, mild});
    ASSERT_TRUE(QVClipboard(doc).DoCopy(local, 0));
    VView* cloud = world.OpenList(T_CLOUD_RECIPES);
    world.PollIdle();
    int dest = world.AddFolder(RT_CLOUD_FOLDER, wxT("Shared"), 0, 1);
    // Record keys count up: the next record made gets probe + 1.
    QDb* db = world.Db();
    int probe = db->New(RT_FOLDER);
    QData(db, probe).Free();
    const int next = probe + 1;
    QData(db, dest).SetInt(F_CLOUDID, next);
    cloud->SetCurFolder(next);
    QUndoOp* op = new QUndoOp;
    QData table = world.Table(T_CLOUD_RECIPES);
    ASSERT_TRUE(QVClipboard(doc).SetupPasteFromClipboard(
        op, db, table, RT_RECIPE, next, world.Table(RT_CLOUD_FOLDER).GetId(), M_PASTE));
    ASSERT_TRUE(doc.Do(op));
    EXPECT_FALSE(db->IsValidKey(next));  // the clone that had the key was let go
    EXPECT_EQ(world.NamesIn(T_CLOUD_RECIPES, next), std::vector<wxString>{wxT("Mild")});
    EXPECT_EQ(world.NamesIn(RT_CLOUD_FOLDER, next), (std::vector<wxString>{wxT("Ales")}));
    world.PollIdle();
}

TEST_F(QVClipboardTest, CopyAndPasteNeedAList)
{
    EXPECT_FALSE(QVClipboard(doc).DoCopy(nullptr, 0));
    EXPECT_FALSE(QVClipboard(doc).DoCut(nullptr, 0));
    EXPECT_FALSE(QVClipboard(doc).DoPaste(nullptr, 0));
    VView* list = world.OpenList(RT_RECIPE);
    EXPECT_FALSE(QVClipboard(doc).DoCopy(list, 0));  // nothing selected
}
}  // namespace
