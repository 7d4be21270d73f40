// The preview beside a recipe list shows the list's selection or nothing: the first row selected
// at launch once the preview's web view is ready, nothing once the selected recipe is deleted,
// nothing in an empty folder.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QVTestSupport.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VPanelPreview.h"
#include "VView.h"

#include <gtest/gtest.h>

namespace
{
class QVPreviewSelectionTest : public testing::Test
{
protected:
    FilesWorld world;
    QVDocument& doc = world.Doc();

    // A recipe list whose preview's web view has loaded its first page.
    VView* OpenReadyList()
    {
        VView* view = world.OpenList(RT_RECIPE);
        EXPECT_NE(view, nullptr);
        EXPECT_NE(view ? view->GetPreview() : nullptr, nullptr);
        if (view && view->GetPreview())
        {
            EXPECT_TRUE(PumpUntil([&] { return view->GetPreview()->HasLoaded(); }));
        }
        PumpFor(50);
        return view;
    }
    static wxString NoSelection() { return VPanelPreview::NoSelectionPage(IsDarkMode()); }
};

TEST_F(QVPreviewSelectionTest, TheFirstRowIsPreviewedOnceTheWebViewIsReady)
{
    world.AddRecipe(RT_RECIPE, wxT("Amber"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Bock"), 0);
    VView* view = OpenReadyList();
    ASSERT_NE(view, nullptr);
    VListCtrl* list = view->GetList();
    ASSERT_EQ(list->GetNSelected(), 1);
    EXPECT_EQ(view->GetPreview()->GetRecordId(), list->GetFirstSelectedKey());
    EXPECT_NE(view->GetPreview()->GetLastPage(), NoSelection());
}

TEST_F(QVPreviewSelectionTest, ADeletedRecipeLeavesThePreview)
{
    const int amber = world.AddRecipe(RT_RECIPE, wxT("Amber"), 0);
    VView* view = OpenReadyList();
    ASSERT_NE(view, nullptr);
    world.Select(view, {amber});
    PumpFor(50);
    VPanelPreview* preview = view->GetPreview();
    ASSERT_EQ(preview->GetRecordId(), amber);
    ASSERT_EQ(preview->GetTitleBar()->GetTitle(), wxT("Amber"));
    QVMessageRecorder messages(wxOK);  // yes to the question before deleting
    ASSERT_TRUE(QVItemCommands(doc).DoDelete(view, 0, /*isDelete=*/true));
    PumpFor(50);
    // The record lives on for the undo, but the list no longer has it.
    EXPECT_EQ(preview->GetRecordId(), 0);
    EXPECT_EQ(preview->GetTitleBar()->GetTitle(), wxT(""));
    EXPECT_EQ(preview->GetLastPage(), NoSelection());
}

TEST_F(QVPreviewSelectionTest, AnEmptyFolderEmptiesThePreview)
{
    const int empty = world.AddFolder(RT_FOLDER, wxT("Lagers"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Amber"), 0);
    VView* view = OpenReadyList();
    ASSERT_NE(view, nullptr);
    VPanelPreview* preview = view->GetPreview();
    ASSERT_NE(preview->GetRecordId(), 0);
    ASSERT_TRUE(doc.NavFolder(view, world.Key(empty), -1));
    PumpFor(50);
    EXPECT_EQ(view->GetList()->GetNSelected(), 0);
    EXPECT_EQ(preview->GetRecordId(), 0);
    EXPECT_EQ(preview->GetLastPage(), NoSelection());
}
}  // namespace
