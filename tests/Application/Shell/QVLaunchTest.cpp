// Tests of view launching: a list raised rather than opened twice, a view in a window of its own,
// the place of a new tab, closing tabs by command and by their close button, the selection text
// and preview of a list, lists without a preview, a tool's dialog, the recipe editor and a file
// tab's title.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelPreview.h"
#include "VView.h"

#include <wx/aui/auibook.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

namespace
{
// What the notebook does when the brewer clicks a tab's close button.
void ClickCloseButton(VNotebook* notebook, int page)
{
    wxAuiNotebookEvent closing(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    closing.SetSelection(page);
    closing.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(closing);
    if (!closing.IsAllowed())
        return;
    notebook->DeletePage(size_t(page));
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, notebook->GetId());
    closed.SetSelection(page);
    closed.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(closed);
}

// The close command as the Close tool sends it to the frame, then the deferred close it queues.
void CloseByCommand(QVFrame& frame)
{
    ShellSendCommand(frame, M_CLOSE);
}

class QVLaunchTest : public ShellFrameTest
{
protected:
    VNotebook* notebook = frame.GetNotebook();

    // Three tabs: hops, grain and misc lists, the last one selected.
    void OpenThree()
    {
        for (int table : {RT_HOPS, RT_GRAIN, RT_MISC})
            ASSERT_NE(doc.LaunchList(doc.GetDb(), table, false), nullptr);
        ASSERT_EQ(notebook->GetPageCount(), 3u);
    }
    int ViewIdOfPage(int page)
    {
        VView* view = doc.FindView(notebook->GetPage(size_t(page)));
        return view ? view->GetId() : 0;
    }
};

bool Refuse(VView*, int)
{
    return false;
}

TEST_F(QVLaunchTest, AListOpenTwiceIsRaisedAndShiftOpensAWindowOfItsOwn)
{
    VView* first = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(first, nullptr);
    doc.LaunchList(doc.GetDb(), RT_GRAIN, false);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(doc.LaunchList(doc.GetDb(), RT_HOPS, false), first);
    EXPECT_EQ(doc.GetNViews(), 2u);
    EXPECT_EQ(notebook->GetSelection(), 0);  // raised
    VView* single = doc.LaunchList(doc.GetDb(), RT_HOPS, true);
    ASSERT_NE(single, nullptr);
    EXPECT_NE(single, first);
    EXPECT_TRUE(single->IsSingleView());
    QVFrame* own = wxDynamicCast(single->GetFrame(), QVFrame);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &frame);
    EXPECT_TRUE(own->IsSingleView());
    EXPECT_EQ(own->GetMenuBar(), nullptr);
    EXPECT_EQ(own->GetNotebook(), nullptr);
    own->SetStatus(wxT("nothing"), 2);  // a single-view frame has no status bar
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    ASSERT_TRUE(own->Close(/*force=*/false));
    PumpFor(50);
    EXPECT_EQ(doc.GetNViews(), 2u);
}

TEST_F(QVLaunchTest, ANewTabGoesRightAfterTheCurrentOne)
{
    OpenThree();
    notebook->SetSelection(1);
    ASSERT_NE(doc.LaunchTool(RT_TOOL_TEMPERATURE, false), nullptr);
    EXPECT_EQ(ViewIdOfPage(2), RT_TOOL_TEMPERATURE);
    EXPECT_EQ(notebook->GetSelection(), 2);
    EXPECT_EQ(ViewIdOfPage(3), RT_MISC);
}

TEST_F(QVLaunchTest, ClosingATabSelectsTheOneBeforeIt)
{
    OpenThree();
    notebook->SetSelection(0);
    CloseByCommand(frame);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetSelection(), 0);  // the new tab 0
    EXPECT_EQ(ViewIdOfPage(0), RT_GRAIN);
    doc.LaunchList(doc.GetDb(), RT_HOPS, false);  // grain, hops, misc
    notebook->SetSelection(2);
    CloseByCommand(frame);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(doc.GetNViews(), 2u);
}

TEST_F(QVLaunchTest, TheCloseButtonOfATabAsksItsView)
{
    OpenThree();
    ClickCloseButton(notebook, 0);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(ViewIdOfPage(0), RT_GRAIN);
    EXPECT_EQ(QVFrame::ClosingPageIndex, -1);
    doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ClickCloseButton(notebook, 2);
    EXPECT_EQ(notebook->GetSelection(), 1);
    // A view that refuses keeps its tab.
    VView* grain = doc.FindView(RT_GRAIN, 0);
    ASSERT_NE(grain, nullptr);
    grain->SetCanCloseFunc(Refuse);
    ClickCloseButton(notebook, 0);
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(doc.FindView(RT_GRAIN, 0), grain);
    EXPECT_EQ(QVFrame::ClosingPageIndex, -1);
    // So it does when closed by command.
    notebook->SetSelection(0);
    CloseByCommand(frame);
    EXPECT_EQ(notebook->GetPageCount(), 2u);
}

TEST_F(QVLaunchTest, ClosingTheOnlyTabLeavesNothingSelected)
{
    doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    CloseByCommand(frame);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    EXPECT_EQ(notebook->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(doc.GetNViews(), 0u);
    EXPECT_EQ(frame.GetCurView(), nullptr);
}

TEST_F(QVLaunchTest, TheSelectionOfAListIsCountedAndPreviewed)
{
    for (const wchar_t* name : {L"Amarillo", L"Bramling Cross", L"Cascade"})
        world.AddRecord(RT_HOPS, HOP_NAME, name);
    world.Opts().SetInt(O_PREVIEW_MODE, VView::SPLIT_HORIZONTAL);
    VView* view = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetPreview(), nullptr);
    EXPECT_EQ(view->GetSplitMode(), VView::SPLIT_HORIZONTAL);
    VListCtrl* list = view->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    PumpFor(100);
    EXPECT_EQ(list->GetNSelected(), 1);  // the first row, selected on launch
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
              wxT("1 item selected"));
    EXPECT_EQ(view->GetPreview()->GetRecordId(), list->GetFirstSelectedKey());
    list->SelectItem(2, /*exclusive=*/false);
    PumpFor(100);
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
              wxT("2 items selected"));
    list->DeSelectAll();
    wxListEvent deselected(wxEVT_LIST_ITEM_DESELECTED, list->GetId());  // as a click reports it
    deselected.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(deselected);
    PumpFor(100);
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
              wxT("No item selected"));
}

TEST_F(QVLaunchTest, PreviewPaneFollowsTheOption)
{
    world.Opts().SetInt(O_PREVIEW_MODE, VView::SPLIT_NONE);
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(hops, nullptr);
    ASSERT_NE(hops->GetSplitter(), nullptr);
    EXPECT_FALSE(hops->GetSplitter()->IsSplit());
    // The inventory lists have no preview at all.
    VView* inventory = doc.LaunchList(doc.GetDb(), RT_INVENTORY, false);
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->GetSplitter(), nullptr);
    EXPECT_EQ(inventory->GetPreview(), nullptr);
    EXPECT_NE(inventory->GetList(), nullptr);
}

TEST_F(QVLaunchTest, AToolOpensOverItsOneRecordAndSizesItsWindow)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, /*single=*/true);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetDataId(), doc.GetToolData(RT_TOOL_TEMPERATURE));
    ASSERT_NE(tool->GetDialog(), nullptr);
    QVFrame* own = wxDynamicCast(tool->GetFrame(), QVFrame);
    ASSERT_NE(own, nullptr);
    wxSize preferred = tool->GetDialog()->GetPreferredSize();
    EXPECT_EQ(own->GetClientSize(), preferred + wxSize(20, 50));
    EXPECT_EQ(doc.LaunchTool(RT_TOOL_TEMPERATURE, false), tool);  // raised, not opened again
    // No table of that id: the cloud module, which declares its type, is not registered here.
    EXPECT_EQ(doc.LaunchTool(RT_CLOUD_SEARCH, false), nullptr);
}

TEST_F(QVLaunchTest, AFileTabShowsAShortTabTitleAndItsWholeTitle)
{
    QDb* db = doc.GetDb();
    int table = db->NewTable(100, RT_HOPS, L"FileHops", true, 32);
    wxString name = wxT("0123456789abcdefghij");  // "File: " and this: 26 characters
    VView* tab = doc.LaunchFileTab(table, 0, RT_HOPS, world.DataFile(wxT("hops.qvmx")), name,
                                   /*xml=*/false);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(name, wxT("File: 0123456789abcdefghij"));
    EXPECT_TRUE(tab->IsBackupTab());
    EXPECT_EQ(notebook->GetPageText(size_t(notebook->GetPageIndex(tab->GetMainWindow()))),
              wxT("File: 0123456..."));
    EXPECT_EQ(tab->GetTitle(), name);
    EXPECT_EQ(doc.FindView(RT_HOPS, 0), nullptr);  // never raised as the hops list
}

TEST_F(QVLaunchTest, AnOpenRecipeIsRaisedEvenWhenAWindowOfItsOwnIsAsked)
{
    int recipe = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Best Bitter"));
    VView* editor = doc.LaunchRecipe(M_RECIPE_EDITOR, recipe, false, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetGivenTitle(), wxT("Best Bitter"));
    EXPECT_EQ(editor->GetDialogTemplateId(), RT_RECIPE);
    EXPECT_TRUE(editor->HasDialogCommandFunc());
    EXPECT_EQ(editor->m_dialogCommandFunc, &QVRecipeEditor::RecipeCommandFunc);
    EXPECT_FALSE(editor->GetDeleteOnCancel());
    EXPECT_EQ(doc.LaunchRecipe(M_RECIPE_EDITOR, recipe, /*single=*/true, 0), editor);
    EXPECT_EQ(doc.GetNViews(), 1u);
    // A new recipe: its record goes when its editor is closed without saving.
    QDb* db = doc.GetDb();
    int fresh = db->New(RT_RECIPE);
    VView* created = doc.LaunchRecipe(M_NEW_RECIPE, fresh, false, 0);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->GetDeleteOnCancel());
    EXPECT_TRUE(doc.DoCloseCurTab(M_CLOSE_NO_SAVE, created, notebook, false));
    EXPECT_FALSE(db->IsValidKey(fresh));
    EXPECT_EQ(doc.GetNViews(), 1u);
}
}  // namespace
