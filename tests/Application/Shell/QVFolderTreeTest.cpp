// Tests of the navigation trees: folder labels with their counts in name order, the branch and
// group of the brewer's kind of recipes on top, a cloud folder selected without a command, and
// rebuilds after changes to folders that keep expanded folders expanded.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VTreeView.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Kept at namespace scope because the hook is set to a plain function, which can carry no state;
// the test that counts sets it back to 0 first.
int g_navigations = 0;
bool CountNavigation(QVDocument&, VView*, int, int)
{
    ++g_navigations;
    return true;
}

// Gives the texts of the direct children, in the order the tree holds them, so a comparison checks
// the sorting as well as the counts. The cookie carries the position from GetFirstChild to
// GetNextChild; a parent without children gives an empty vector.
std::vector<wxString> Labels(VTreeView* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
        labels.push_back(tree->GetItemText(child));
    return labels;
}

class QVFolderTreeTest : public testing::Test
{
protected:
    // The order of these members matters: `doc` is taken from `world` and `db` from `doc`, and
    // members are initialised in the order they are declared.
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();

    // A folder of the local (or cloud) folder table under `parent` (a folder key; 0 the top).
    int Folder(const wxString& name, int parent, bool cloud = false, int cloudId = 0)
    {
        int id = world.AddRecord(cloud ? RT_CLOUD_FOLDER : RT_FOLDER, FOLDER_NAME, name);
        QData folder(db, id);
        folder.SetInt(FOLDER_PARENT, parent);
        if (cloudId)
            folder.SetInt(F_CLOUDID, cloudId);
        // The folder's key, not the record id from AddRecord: FOLDER_PARENT and RECIPE_PARENT hold
        // keys, so this is what Folder and Recipes take as a parent.
        return folder.GetFolderId();
    }
    void Recipes(int folderKey, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Recipe"));
            QData(db, id).SetInt(RECIPE_PARENT, folderKey);
        }
    }
    VTreeView* Tree() { return world.Frame().GetFolderTree(); }
};

TEST_F(QVFolderTreeTest, FoldersShowTheirCountsInNameOrder)
{
    // Folders are added out of name order, here and below Alpha, so that a tree in order of
    // creation would fail.
    int zeta = Folder(wxT("Zeta"), 0);
    Recipes(zeta, 3);
    Folder(wxT("Empty"), 0);
    int alpha = Folder(wxT("Alpha"), 0);
    Recipes(alpha, 1);
    Recipes(Folder(wxT("Gamma"), alpha), 3);
    Recipes(Folder(wxT("Beta"), alpha), 2);
    Recipes(0, 4);  // at the top level: counted by no folder
    VTreeView* tree = Tree();
    wxTreeItemId local = doc.GetRecipesItem(/*cloud=*/false);
    ASSERT_TRUE(local.IsOk());
    // Alpha has 2 folders below it and 6 recipes: 1 of its own, 3 in Gamma and 2 in Beta. Without
    // sub folders the label has the recipes alone, as Zeta's 3, and with neither it has no
    // brackets.
    EXPECT_EQ(Labels(tree, local),
              (std::vector<wxString>{wxT("Alpha (2/6)"), wxT("Empty"), wxT("Zeta (3)")}));
    wxTreeItemId alphaItem = doc.FindFolderItem(alpha);
    ASSERT_TRUE(alphaItem.IsOk());
    EXPECT_EQ(Labels(tree, alphaItem), (std::vector<wxString>{wxT("Beta (2)"), wxT("Gamma (3)")}));
    VTreeItemData* data = static_cast<VTreeItemData*>(tree->GetItemData(alphaItem));
    EXPECT_EQ(data->GetKey(), RT_FOLDER);  // selecting it opens the folder
    EXPECT_EQ(data->GetExtra(), alpha);
}

TEST_F(QVFolderTreeTest, AGrandchildCountsInItsGrandparent)
{
    int top = Folder(wxT("Lagers"), 0);
    int middle = Folder(wxT("Pilsners"), top);
    Recipes(Folder(wxT("Czech"), middle), 2);
    // Called ahead of the check because C++ leaves the order of a call's arguments open:
    // GetRecipesItem below could otherwise run before the frame and its tree are there.
    Tree();
    // Both numbers reach through all levels: Pilsners and Czech are the 2 folders, and the 2
    // recipes lie two levels down.
    EXPECT_EQ(Labels(Tree(), doc.GetRecipesItem(false)),
              std::vector<wxString>{wxT("Lagers (2/2)")});
    int subFolders = 0;
    QData recipes(db, db->GetTopTable(RT_RECIPE)), folders(db, db->GetTopTable(RT_FOLDER));
    EXPECT_EQ(QVDocument::CountRecipesInFolder(recipes, folders, middle, subFolders, true), 2);
    EXPECT_EQ(subFolders, 1);
    // With false as the last argument the levels below are left out: Lagers itself holds no
    // recipe, and its sub folders come to 1 (Pilsners), where the label above counts 2.
    EXPECT_EQ(QVDocument::CountRecipesInFolder(recipes, folders, top, subFolders, false), 0);
    EXPECT_EQ(subFolders, 1);
}

TEST_F(QVFolderTreeTest, RecipesKeptInTheCloudPutTheirGroupAndBranchOnTop)
{
    // Set before the frame is first asked for, so the trees are built with the option in place.
    world.Opts().SetInt(O_CLOUD_RECIPES, 1);
    QVFrame& frame = world.Frame();
    VTreeView* shortcuts = frame.GetShortcutTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId first = shortcuts->GetFirstChild(shortcuts->GetRoot(), cookie);
    wxTreeItemId second = shortcuts->GetNextChild(shortcuts->GetRoot(), cookie);
    EXPECT_EQ(shortcuts->GetItemText(first), wxT("Cloud"));
    EXPECT_TRUE(shortcuts->IsExpanded(first));
    EXPECT_EQ(shortcuts->GetItemText(second), wxT("Local"));
    EXPECT_FALSE(shortcuts->IsExpanded(second));
    VTreeView* folders = frame.GetFolderTree();
    // GetFirstChild starts the cookie afresh, so the one used on the shortcut tree can serve here.
    wxTreeItemId upper = folders->GetFirstChild(folders->GetRoot(), cookie);
    EXPECT_EQ(upper, doc.GetRecipesItem(/*cloud=*/true));
    EXPECT_EQ(folders->GetItemText(upper), wxT("Cloud recipes"));
}

TEST_F(QVFolderTreeTest, TheLocalGroupIsOnTopOtherwise)
{
    VTreeView* shortcuts = world.Frame().GetShortcutTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId first = shortcuts->GetFirstChild(shortcuts->GetRoot(), cookie);
    EXPECT_EQ(shortcuts->GetItemText(first), wxT("Local"));
    EXPECT_TRUE(shortcuts->IsExpanded(first));
    EXPECT_EQ(Labels(shortcuts, first),
              (std::vector<wxString>{wxT("Recipes"), wxT("Search"), wxT("Archive"), wxT("Profiles"),
                                     wxT("Ingredients"), wxT("Shopping list"), wxT("Inventory"),
                                     wxT("Calendar"), wxT("Notes")}));
    EXPECT_EQ(Labels(shortcuts, shortcuts->GetRoot()).size(),
              5u);  // local, cloud, tools, units, help
}

TEST_F(QVFolderTreeTest, TheCurrentCloudFolderIsSelectedWithoutACommand)
{
    Folder(wxT("Shared"), 0, /*cloud=*/true, /*cloudId=*/12);
    VTreeView* tree = Tree();
    // The tree knows a cloud folder by its cloud id negated, 12 becoming -12, while the view's
    // SetCurFolder below takes the plain 12.
    wxTreeItemId shared = doc.FindFolderItem(-12);
    ASSERT_TRUE(shared.IsOk());
    EXPECT_EQ(static_cast<VTreeItemData*>(tree->GetItemData(shared))->GetExtra(), -12);
    QVDocument::Hooks().navFolder.Set(CountNavigation);
    // Zeroed before the list is launched, so a navigation set off by the launch would be counted
    // too.
    g_navigations = 0;
    VView* cloud = doc.LaunchList(db, T_CLOUD_RECIPES, false);
    ASSERT_NE(cloud, nullptr);
    cloud->SetCurFolder(12);
    doc.UpdateCurFolder();
    EXPECT_EQ(tree->GetSelection(), shared);
    EXPECT_FALSE(tree->IsRefreshing());
    // Lets queued events run first; a navigation posted for later would otherwise escape the
    // count.
    PumpFor(50);
    EXPECT_EQ(g_navigations, 0);  // nothing was opened
    // Folder 0 is the top level, which the tree shows as the cloud branch itself.
    cloud->SetCurFolder(0);
    doc.UpdateCurFolder();
    EXPECT_EQ(tree->GetSelection(), doc.GetRecipesItem(/*cloud=*/true));
}

TEST_F(QVFolderTreeTest, ChangingAFolderRebuildsTheTreeKeepingExpandedFolders)
{
    // Alpha and Omega each get a sub folder, since an item without children has nothing to expand.
    int alpha = Folder(wxT("Alpha"), 0);
    Folder(wxT("Inner"), alpha);
    int omega = Folder(wxT("Omega"), 0);
    Folder(wxT("Deep"), omega);
    int recipe = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Bitter"));
    VTreeView* tree = Tree();
    // One folder is opened and the other closed explicitly, so the checks don't depend on how the
    // tree first shows them, and a rebuild that opened or closed everything would fail.
    tree->Expand(doc.FindFolderItem(alpha));
    tree->Collapse(doc.FindFolderItem(omega));
    // A rebuild makes new items, so this id tells whether one took place. After a rebuild it may
    // be compared but no longer handed to the tree.
    wxTreeItemId before = doc.FindFolderItem(alpha);

    // Deleting a recipe touches no folder: no rebuild.
    ASSERT_TRUE(doc.Do(QUndoOp::NewDelete(db, db->GetTopTable(RT_RECIPE), recipe)));
    EXPECT_EQ(doc.FindFolderItem(alpha), before);

    // Renaming Omega to "Aardvark" rebuilds both branches; Alpha stays open, Omega closed.
    QData omegaFolder(db, QData(db, db->GetTopTable(RT_FOLDER)).TGetItem(2));
    ASSERT_EQ(omegaFolder.GetFolderId(), omega);
    // The new name goes into a copy, and the edit gets the ids of both records; the original keeps
    // "Omega", the name Undo brings back.
    QData renamed(db, omegaFolder.Clone());
    renamed.SetString(FOLDER_NAME, L"Aardvark");
    ASSERT_TRUE(doc.Do(
        QUndoOp::NewEdit(db, db->GetTopTable(RT_FOLDER), omegaFolder.GetId(), renamed.GetId())));
    EXPECT_NE(doc.FindFolderItem(alpha), before);
    // A folder with a sub folder shows both numbers even when the recipes are 0.
    EXPECT_EQ(Labels(tree, doc.GetRecipesItem(false)),
              (std::vector<wxString>{wxT("Aardvark (1/0)"), wxT("Alpha (1/0)")}));
    // Aardvark now stands first, where Alpha stood, so states kept by position would come out
    // swapped. The folders are looked up by key, which the new name leaves alone.
    EXPECT_TRUE(tree->IsExpanded(doc.FindFolderItem(alpha)));
    EXPECT_FALSE(tree->IsExpanded(doc.FindFolderItem(omega)));
    // Undoing it rebuilds them again.
    doc.Undo();
    EXPECT_EQ(Labels(tree, doc.GetRecipesItem(false)),
              (std::vector<wxString>{wxT("Alpha (1/0)"), wxT("Omega (1/0)")}));
    EXPECT_TRUE(tree->IsExpanded(doc.FindFolderItem(alpha)));
}
}  // namespace
