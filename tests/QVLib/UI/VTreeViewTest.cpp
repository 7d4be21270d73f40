// Tests of the navigation tree: which commands reach the frame for command, folder, group and root
// items, clicks on the selected item, the refreshing flag, id lists, the search by folder id, and
// the pictures it asks for.
#include "VTreeView.h"

#include "ControlTestSupport.h"
#include "QIconFiles.h"
#include "QVResourceFiles.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct SentCommand
{
    int id;
    long extra;
};

// A frame holding one tree; it records every menu command that reaches it.
class TreeFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Tree"), wxDefaultPosition, wxSize(300, 400));
        m_tree = new VTreeView(m_frame, 501);
        m_frame->Bind(wxEVT_MENU,
                      [this](wxCommandEvent& e) {
                          m_sent.push_back({e.GetId(), e.GetExtraLong()});
                      });
        m_frame->Show();
        const int ids[] = {7372, 7391, -1};
        m_tree->DoAddRoot(7001);
        m_group = m_tree->AddGroup(7002, ids, /*expand=*/true);
        m_folder = m_tree->AddFolder(m_tree->GetRoot(), wxT("Cloud folder"), 7455, -12);
        m_tree->AddFolder(m_folder, wxT("Inner"), 7455, 30);
        m_tree->ExpandAll();
        PumpFor(50);
    }
    void TearDown() override { m_frame->Destroy(); }

    wxTreeItemId Child(const wxTreeItemId& parent, int index)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = m_tree->GetFirstChild(parent, cookie);
        while (index-- > 0)
            item = m_tree->GetNextChild(parent, cookie);
        return item;
    }
    // A left button press in the middle of an item's text.
    void ClickOn(const wxTreeItemId& item)
    {
        wxRect rect;
        ASSERT_TRUE(m_tree->GetBoundingRect(item, rect, /*textOnly=*/true));
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        down.SetEventObject(m_tree);
        m_tree->GetEventHandler()->ProcessEvent(down);
    }

    wxFrame* m_frame = nullptr;
    VTreeView* m_tree = nullptr;
    wxTreeItemId m_group, m_folder;
    std::vector<SentCommand> m_sent;
};

TEST_F(TreeFrameFixture, CommandAndFolderItemsSendTheirKeyAndExtra)
{
    m_tree->SelectItem(Child(m_group, 0));
    m_tree->SelectItem(m_folder);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[0].id, 7372);
    EXPECT_EQ(m_sent[0].extra, 0);
    EXPECT_EQ(m_sent[1].id, 7455);  // a cloud folder's negative key rides along
    EXPECT_EQ(m_sent[1].extra, -12);
}

TEST_F(TreeFrameFixture, ClickOnTheSelectedFolderRepeatsItsCommandAndToggles)
{
    m_tree->SelectItem(m_folder);
    ASSERT_TRUE(m_tree->IsExpanded(m_folder));
    ClickOn(m_folder);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[1].id, 7455);
    EXPECT_EQ(m_sent[1].extra, -12);
    EXPECT_FALSE(m_tree->IsExpanded(m_folder));
    ClickOn(m_folder);
    EXPECT_EQ(m_sent.size(), 3u);
    EXPECT_TRUE(m_tree->IsExpanded(m_folder));
}

TEST_F(TreeFrameFixture, GroupsToggleAndTheRootSendsNothing)
{
    ASSERT_TRUE(m_tree->IsExpanded(m_group));
    m_tree->SelectItem(m_group);
    EXPECT_FALSE(m_tree->IsExpanded(m_group));
    m_tree->SelectItem(m_tree->GetRoot());
    EXPECT_TRUE(m_tree->IsExpanded(m_tree->GetRoot()));
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(TreeFrameFixture, RefreshingSilencesSelectionsAndCommands)
{
    m_tree->SetRefreshing(true);
    m_tree->SelectItem(Child(m_group, 1));
    wxCommandEvent command(wxEVT_MENU, 501);
    m_tree->GetEventHandler()->ProcessEvent(command);
    m_tree->SetRefreshing(false);
    EXPECT_TRUE(m_sent.empty());
    m_tree->GetEventHandler()->ProcessEvent(command);
    ASSERT_EQ(m_sent.size(), 1u);  // commands of the tree's own id go on to the frame
    EXPECT_EQ(m_sent[0].id, 501);
}

TEST_F(TreeFrameFixture, IdListsEndAtTheFirstZeroOrNegative)
{
    const int ids[] = {7403, 7406, 0, 7426, -1};
    wxTreeItemId group = m_tree->AddSubgroup(m_tree->GetRoot(), 7003, ids);
    EXPECT_EQ(m_tree->GetChildrenCount(group, /*recursively=*/false), 2u);
    EXPECT_FALSE(m_tree->IsRefreshing());
    // Without a parent nothing is added and the parent comes back.
    wxTreeItemId none;
    EXPECT_FALSE(m_tree->AddSubgroup(none, 7003, ids).IsOk());
    EXPECT_FALSE(m_tree->AddChildItem(none, 7403).IsOk());
}

TEST_F(TreeFrameFixture, SearchByFolderIdMatchesChildrenByMagnitudeOnly)
{
    struct Case
    {
        const char* name;
        bool fromFolder;  // start at the folder with extra -12, else at the root
        int id;
        bool found;
        const char* selected;  // null: the selection stays
    };
    const Case cases[] = {
        {"root finds -12 below it", false, 12, true, "Cloud folder"},
        {"start item matches only exactly", true, 12, false, nullptr},
        {"start item's exact extra", true, -12, true, "Cloud folder"},
        {"depth first into a folder", false, 30, true, "Inner"},
        {"missing id", false, 99, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_tree->SetRefreshing(true);
        m_tree->SelectItem(m_group);  // a group: extra 0, matched by no case
        m_tree->SetRefreshing(false);
        EXPECT_EQ(m_tree->SelectItemWithDataId(c.fromFolder ? m_folder : m_tree->GetRoot(), c.id,
                                               /*expand=*/false),
                  c.found);
        wxString expected = c.found ? wxString(c.selected) : m_tree->GetItemText(m_group);
        EXPECT_EQ(m_tree->GetItemText(m_tree->GetSelection()), expected);
    }
}

// The tree shows the store's pictures by their index but asks only for those its items show:
// each one asked is an icon file read.
TEST(VTreeViewPicturesTest, OnlyThePicturesOfItsItemsAreAskedFor)
{
    // Ids 7000 .. 7009 have the pictures 0 .. 9 and the folder record type picture 10, each a
    // bundle of its own over the staged "Recipes" files, read when first asked for.
    std::vector<QVResRow> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({"Menu", 7000 + i, "M_PICTURE", "Picture", "Recipes"});
    rows.push_back({"Menu", VTreeView::FOLDER_ICON_ID, "M_FOLDER", "Folder", "Recipes"});
    QVInstalledResources resources(rows);
    ASSERT_TRUE(resources.IsOk());
    const long decodedBefore = QIconFiles::GetDecodedCount();

    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Tree"), wxDefaultPosition, wxSize(300, 400));
    VTreeView* tree = new VTreeView(frame, 501);
    frame->Show();
    const int ids[] = {7002, 7003, 0};
    tree->DoAddRoot(7001);
    wxTreeItemId group = tree->AddGroup(7008, ids, /*expand=*/true);
    tree->AddFolder(tree->GetRoot(), wxT("Folder"), 7455, 3);
    tree->AddChildItem(group, 7002);  // a picture already taken
    tree->ExpandAll();
    PumpFor(100);

    EXPECT_EQ(tree->GetItemImage(tree->GetRoot()), 1);
    EXPECT_EQ(tree->GetItemImage(group), 8);
    // The pictures of 7001, 7008, 7002, 7003 and the folder, each read once at 16 pixels: none
    // of the other six.
    EXPECT_EQ(QIconFiles::GetDecodedCount() - decodedBefore, 5);
    frame->Destroy();
    PumpFor(10);
}
}  // namespace
