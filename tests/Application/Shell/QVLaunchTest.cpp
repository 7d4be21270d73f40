// Tests of view launching: a list raised rather than opened twice, a view in a window of its own,
// the place of a new tab, closing tabs by command and by their close button, the selection text
// and preview of a list, lists without a preview, a tool's dialog, the recipe editor, a file
// tab's title, the close of an archive preview, and a recipe tab's rows through its folder and its
// search box; as a disabled benchmark, opening a recipe tab of 40,000 recipes.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelPreview.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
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

// The Files module's freeing of an archive preview's recipe, played by the test: it notes the
// view and command it was asked for and gives the answer set beforehand.
struct PreviewFreeing
{
    static VView* askedView;
    static int askedCommand;
    static bool answer;
    static bool Record(VView* view, int command)
    {
        askedView = view;
        askedCommand = command;
        return answer;
    }
};
VView* PreviewFreeing::askedView = nullptr;
int PreviewFreeing::askedCommand = 0;
bool PreviewFreeing::answer = false;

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

// The editor's close tools queue their close, which runs once the click is handled. Two clicks
// handled in one turn of the event loop (A's close tool, then B's tab, which holds an unsaved
// edit) close A as asked, with what its tool says, and leave B in front, open with its edit and
// never asked about. A close queued for an editor that has closed meanwhile closes nothing.
TEST_F(QVLaunchTest, AQueuedCloseClosesTheEditorItWasAskedForWhicheverTabIsInFront)
{
    auto rename = [](VView* view, const wxString& name)
    {
        view->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, name);
        view->GetDialog()->UpdateData(/*save=*/false);
    };
    auto select = [this](VView* view)
    { notebook->SetSelection(size_t(notebook->GetPageIndex(view->GetMainWindow()))); };
    const struct
    {
        const char* name;
        int command;
        bool closedFirst;  // A closes by its tab's close button before the queue runs
        const wchar_t* storedA;
    } cases[] = {
        {"Close without saving", M_CLOSE_NO_SAVE, false, L"Porter"},
        {"Save and close", M_CLOSE_SAVE, false, L"Porter, darker"},
        {"A closed before its queued close", M_CLOSE_NO_SAVE, true, L"Porter"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int a = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
        const int b = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Stout"));
        VView* editorA = doc.LaunchRecipe(M_RECIPE_EDITOR, a, false, 0);
        VView* editorB = doc.LaunchRecipe(M_RECIPE_EDITOR, b, false, 0);
        ASSERT_NE(editorA, nullptr);
        ASSERT_NE(editorB, nullptr);
        rename(editorA, wxT("Porter, darker"));
        rename(editorB, wxT("Stout, stronger"));
        QVMessageRecorder none(/*fallback=*/wxCANCEL);
        select(editorA);
        wxCommandEvent tool(wxEVT_MENU, c.command);
        frame.GetEventHandler()->ProcessEvent(tool);
        if (c.closedFirst)
        {
            ASSERT_TRUE(doc.DoCloseCurTab(M_CLOSE_NO_SAVE, editorA, notebook, /*force=*/false));
        }
        select(editorB);
        ASSERT_TRUE(doc.HasView(editorB));
        EXPECT_TRUE(RunLoopUntil([&] { return !doc.FindView(M_RECIPE_EDITOR, a); }));
        PumpFor(50);  // and whatever else was queued
        EXPECT_EQ(QData(doc.GetDb(), a).GetString(F_RECIPE_NAME), c.storedA);
        ASSERT_EQ(doc.FindView(M_RECIPE_EDITOR, b), editorB);
        EXPECT_EQ(editorB->GetDialog()->GetEditData().GetString(F_RECIPE_NAME),
                  wxT("Stout, stronger"));
        EXPECT_EQ(QData(doc.GetDb(), b).GetString(F_RECIPE_NAME), wxT("Stout"));
        EXPECT_EQ(notebook->GetPage(size_t(notebook->GetSelection())), editorB->GetMainWindow());
        EXPECT_TRUE(none.Messages().empty());
        ASSERT_TRUE(doc.DoCloseCurTab(M_CLOSE_NO_SAVE, editorB, notebook, /*force=*/false));
    }
}

// The close a view's tool queued, then that tab's close button, handled in one turn. A file tab's
// Close: the close button's question runs the event loop, where the queued close arrives; it waits
// for that question: the tab is asked about once, the answer stands, and nothing of a view closed
// meanwhile is read. An editor's Discard is the brewer's last word on its edit: the close button
// asks nothing about it, whatever a box would have been answered, and stores nothing of it.
TEST_F(QVLaunchTest, AQueuedCloseWaitsForTheQuestionOfItsTabsCloseButton)
{
    ShellCountFileWrites();
    const struct
    {
        const char* name;
        bool fileTab;
        int answer;    // to any question
        size_t asked;  // questions
        const wchar_t* stored;
        int writes;
    } cases[] = {
        {"an editor's Discard, No", false, wxNO, 0, L"Porter", 0},
        {"an editor's Discard, Yes", false, wxYES, 0, L"Porter", 0},
        {"a file tab's Close, Yes", true, wxYES, 1, nullptr, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int writes = ShellFileWrites();
        const ShellViewToClose open = ShellOpenViewToClose(world, c.fileTab, L"Porter");
        ASSERT_NE(open.view, nullptr);
        QVMessageRecorder messages(/*fallback=*/c.answer);
        messages.RunQueuedBeforeAnswer();
        ShellQueueClose(frame, open);
        ShellClickCloseButton(notebook, notebook->GetPageIndex(open.view->GetMainWindow()));
        EXPECT_EQ(doc.FindViewByKey(open.viewKey), nullptr);
        PumpFor(50);  // the queued close, let go, finds nothing to close
        EXPECT_EQ(messages.Messages().size(), c.asked);
        EXPECT_EQ(notebook->GetPageCount(), 0u);
        if (open.recipe)
        {
            EXPECT_EQ(QData(doc.GetDb(), open.recipe).GetString(F_RECIPE_NAME), c.stored);
        }
        EXPECT_EQ(ShellFileWrites() - writes, c.writes);
    }
}

// A close queued while the dialog of another command is up (here the box of a cloud recipe's
// save that cannot ask the service) is not lost to that command's guard: it runs once the dialog
// has ended, on the editor it names, and the editor that saved keeps its edits.
TEST_F(QVLaunchTest, ACloseQueuedDuringAnotherCommandsDialogRunsOnceItEnds)
{
    const ShellViewToClose a = ShellOpenViewToClose(world, /*fileTab=*/false, L"Porter");
    ASSERT_NE(a.view, nullptr);
    const int cloudRecipe = doc.GetDb()->New(RT_RECIPE);
    QData recipe(doc.GetDb(), cloudRecipe);
    recipe.SetString(F_RECIPE_NAME, wxT("Cloud Stout"));
    recipe.SetInt(F_CLOUDID, 5);
    QData cloudRecipes(doc.GetDb(), doc.GetDb()->GetTopTable(T_CLOUD_RECIPES));
    cloudRecipes.TAdd(cloudRecipe);
    VView* b = doc.LaunchRecipe(M_RECIPE_EDITOR, cloudRecipe, false, cloudRecipes.GetId());
    ASSERT_NE(b, nullptr);
    b->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, wxT("Cloud Stout, stronger"));
    b->GetDialog()->UpdateData(/*save=*/false);
    ShellQueueClose(frame, a);
    notebook->SetSelection(size_t(notebook->GetPageIndex(b->GetMainWindow())));
    QVMessageRecorder messages(/*fallback=*/wxCANCEL);  // the second button: keep the editor
    messages.RunQueuedBeforeAnswer();
    wxCommandEvent save(wxEVT_MENU, M_SAVE);
    frame.GetEventHandler()->ProcessEvent(save);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].first, QGetRes()->GetString(S_STORE_LOCAL_COPY));
    EXPECT_TRUE(RunLoopUntil([&] { return !doc.FindViewByKey(a.viewKey); }));
    EXPECT_EQ(QData(doc.GetDb(), a.recipe).GetString(F_RECIPE_NAME), wxT("Porter"));
    ASSERT_TRUE(doc.HasView(b));
    EXPECT_EQ(b->GetDialog()->GetEditData().GetString(F_RECIPE_NAME), wxT("Cloud Stout, stronger"));
    EXPECT_EQ(QData(doc.GetDb(), cloudRecipe).GetString(F_RECIPE_NAME), wxT("Cloud Stout"));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// A close queued for an editor, then a dialog shown by a timer (no command, key or button of the
// program's): the close waits while the dialog's loop runs, whatever opened it, and closes its
// editor once the dialog has ended.
TEST_F(QVLaunchTest, ACloseQueuedWhileATimersDialogIsUpWaitsForItsEnd)
{
    const ShellViewToClose a = ShellOpenViewToClose(world, /*fileTab=*/false, L"Porter");
    ASSERT_NE(a.view, nullptr);
    bool openWhileUp = false, dialogRan = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   QVAllowModal allow;
                   wxDialog dialog(&frame, wxID_ANY, wxT("A timer's dialog"));
                   // Queued after the close: when it runs, the close has come and gone by.
                   wxTheApp->CallAfter(
                       [&]
                       {
                           openWhileUp = doc.FindViewByKey(a.viewKey) != nullptr;
                           dialog.EndModal(wxID_OK);
                       });
                   dialogRan = dialog.ShowModal() == wxID_OK;
               });
    ShellQueueClose(frame, a);
    timer.StartOnce(1);
    ASSERT_TRUE(RunLoopUntil([&] { return dialogRan; }));
    EXPECT_TRUE(openWhileUp);
    EXPECT_TRUE(RunLoopUntil([&] { return !doc.FindViewByKey(a.viewKey); }));
    EXPECT_EQ(QData(doc.GetDb(), a.recipe).GetString(F_RECIPE_NAME), wxT("Porter"));
}

bool AskBeforeClosing(VView*, int)
{
    return VMessageBox(wxT("Close the list?"), wxT("Question"), wxYES_NO) == wxYES;
}

// A list in a window of its own: its Close and its window's close button in one turn. The window
// asks its view's close question (kept up for a second); the close queued meanwhile waits for it
// without going round the event loop again and again, and the window closes once, on the answer.
TEST_F(QVLaunchTest, ACloseHeldWhileItsWindowAsksItsOwnQuestionWaitsWithoutGoingRound)
{
    VView* single = doc.LaunchList(doc.GetDb(), RT_HOPS, /*single=*/true);
    ASSERT_NE(single, nullptr);
    const int viewKey = doc.GetViewKey(single);
    wxWeakRef<wxWindow> own(single->GetFrame());
    ASSERT_TRUE(own);
    single->SetCanCloseFunc(AskBeforeClosing);
    ShellQueuedCloseCounter counter;
    QVMessageRecorder messages(/*fallback=*/wxYES);
    int arrivedWhileUp = -1;
    messages.BeforeAnswer(
        [&]
        {
            PumpFor(1000);
            arrivedWhileUp = counter.Arrivals();
        });
    wxCommandEvent close(wxEVT_MENU, M_CLOSE);  // its Close: the close is queued on its window
    own->GetEventHandler()->ProcessEvent(close);
    own->Close();  // the window's close button, before the queue runs
    EXPECT_GE(arrivedWhileUp, 0);
    EXPECT_LE(arrivedWhileUp, 1);
    EXPECT_TRUE(RunLoopUntil([&] { return !own; }));
    EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(QVLaunchTest, TheCloseButtonOfATabAsksItsView)
{
    OpenThree();
    ShellClickCloseButton(notebook, 0);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(ViewIdOfPage(0), RT_GRAIN);
    EXPECT_EQ(QVFrame::ClosingPageIndex, -1);
    doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ShellClickCloseButton(notebook, 2);
    EXPECT_EQ(notebook->GetSelection(), 1);
    // A view that refuses keeps its tab.
    VView* grain = doc.FindView(RT_GRAIN, 0);
    ASSERT_NE(grain, nullptr);
    grain->SetCanCloseFunc(Refuse);
    ShellClickCloseButton(notebook, 0);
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
    list->SelectAll();  // as Ctrl+A and the Select All command do
    PumpFor(100);
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
              wxT("3 items selected"));
    list->DeSelectAll();
    wxListEvent deselected(wxEVT_LIST_ITEM_DESELECTED, list->GetId());  // as a click reports it
    deselected.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(deselected);
    PumpFor(100);
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
              wxT("No item selected"));
}

// The status bar counts the selection of the page shown, whichever road made it current: a file
// tab opens with no row selected, a list is raised without a page-change event, a tab is clicked,
// a page without a list is opened, a tab closes.
TEST_F(QVLaunchTest, TheStatusBarCountsTheSelectionOfThePageShown)
{
    for (const wchar_t* name : {L"Amarillo", L"Bramling Cross", L"Cascade"})
        world.AddRecord(RT_HOPS, HOP_NAME, name);
    QDb* db = doc.GetDb();
    int fileTable = db->NewTable(100, RT_HOPS, L"FileHops", true, 32);
    for (const wchar_t* name : {L"Fuggle", L"Goldings"})
    {
        QData hop(db, db->New(RT_HOPS));
        hop.SetString(HOP_NAME, name);
        QData(db, fileTable).BaseTAdd(hop.GetId());
    }
    QData(db, fileTable).TSetDirty(false);  // as read: its tab closes without asking
    VView* file = nullptr;
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const wchar_t* shown;  // the status bar's selection text after it
    };
    const Step steps[] = {
        {"the hops list opens on its first row", [&] { doc.LaunchList(db, RT_HOPS, false); },
         L"1 item selected"},
        {"a file tab opens with nothing selected",
         [&]
         {
             wxString name = wxT("hops.qvmx");
             file = doc.LaunchFileTab(fileTable, 0, RT_HOPS, world.DataFile(name), name,
                                      /*xml=*/false);
         },
         L"No item selected"},
        {"both rows of the file are selected",
         [&]
         {
             file->GetList()->SelectItem(0, /*exclusive=*/false);
             file->GetList()->SelectItem(1, /*exclusive=*/false);
         },
         L"2 items selected"},
        {"the hops list is raised", [&] { doc.LaunchList(db, RT_HOPS, false); },
         L"1 item selected"},
        {"the file's tab is clicked",
         [&] { notebook->SetSelection(size_t(notebook->GetPageIndex(file->GetMainWindow()))); },
         L"2 items selected"},
        {"a tool opens beside it", [&] { doc.LaunchTool(RT_TOOL_TEMPERATURE, false); }, L""},
        {"the tool's tab closes", [&] { CloseByCommand(frame); }, L"2 items selected"},
        {"the file's tab closes", [&] { ShellClickCloseButton(notebook, 1); }, L"1 item selected"},
        {"the last tab closes", [&] { CloseByCommand(frame); }, L""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        PumpFor(100);
        EXPECT_EQ(frame.GetStatusBar()->GetStatusText(QVFrame::STATUS_SELECTION),
                  wxString(step.shown));
    }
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

// An archive preview asks the hook that frees its recipe before it closes, and a refusal keeps it
// open; while no module provides the hook there is nothing to free and the preview closes.
TEST_F(QVLaunchTest, AnArchivePreviewClosesAsItsFreeingHookAnswers)
{
    const int hop = world.AddRecord(RT_HOPS, HOP_NAME, wxT("Saaz"));
    const struct
    {
        const char* name;
        bool provided;
        bool frees;
        bool closes;
    } cases[] = {
        {"nothing provides the hook", false, false, true},
        {"the hook frees the recipe", true, true, true},
        {"the hook refuses", true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVDocument::Hooks().freePreviewBeforeClose.Set(c.provided ? &PreviewFreeing::Record
                                                                  : nullptr);
        PreviewFreeing::askedView = nullptr;
        PreviewFreeing::askedCommand = 0;
        PreviewFreeing::answer = c.frees;
        VView* preview = doc.LaunchPreview(doc.GetDb(), M_ARCHIVE_PREVIEW, hop, /*reportId=*/1,
                                           /*singleView=*/false);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(doc.DoCloseCurTab(M_CLOSE, preview, notebook, /*force=*/false), c.closes);
        EXPECT_EQ(doc.GetNViews(), c.closes ? 0u : 1u);
        EXPECT_EQ(PreviewFreeing::askedView, c.provided ? preview : nullptr);
        EXPECT_EQ(PreviewFreeing::askedCommand, c.provided ? M_CLOSE : 0);
    }
    // Unset again, the refused preview closes with the frame.
    QVDocument::Hooks().freePreviewBeforeClose.Set(nullptr);
}

// A recipe tab lists the folders and recipes of its current folder (the top when it opens), and
// what is typed into its search box narrows those: the rows of both filters, folders first, each
// kind sorted by name, the first selected. A folder holds no text of the recipe columns the box
// searches, so a search shows recipes alone. Another folder keeps the box's text.
TEST_F(QVLaunchTest, ARecipeTabShowsTheRowsOfItsFolderAndOfItsSearch)
{
    QDb* db = doc.GetDb();
    auto folder = [&](const wchar_t* name, int parent)
    {
        QData record(db, world.AddRecord(RT_FOLDER, FOLDER_NAME, name));
        record.SetInt(FOLDER_PARENT, parent);
        return record.GetFolderId();
    };
    auto recipe = [&](const wchar_t* name, int parent)
    { QData(db, world.AddRecord(RT_RECIPE, F_RECIPE_NAME, name)).SetInt(RECIPE_PARENT, parent); };
    const int ales = folder(L"Ales", 0);
    folder(L"Pale Lagers", 0);
    folder(L"Pale Ales", ales);
    for (const wchar_t* name : {L"Porter", L"Pale Ale", L"Amber", L"Dry Stout"})
        recipe(name, 0);
    for (const wchar_t* name : {L"Pale Mild", L"Brown Ale", L"Extra Pale"})
        recipe(name, ales);
    VView* view = doc.LaunchList(db, RT_RECIPE, false);
    ASSERT_NE(view, nullptr);
    VListCtrl* list = view->GetList();
    ASSERT_NE(list, nullptr);
    auto* box = dynamic_cast<wxSearchCtrl*>(wxWindow::FindWindowByName(wxT("searchCtrl"), &frame));
    ASSERT_NE(box, nullptr);
    const struct
    {
        int folder;  // the tab's current folder
        const wchar_t* typed;
        std::vector<wxString> rows;
    } cases[] = {
        {0, L"", {L"Ales", L"Pale Lagers", L"Amber", L"Dry Stout", L"Pale Ale", L"Porter"}},
        {0, L"pale", {L"Pale Ale"}},
        {ales, L"pale", {L"Extra Pale", L"Pale Mild"}},
        {ales, L"pale m", {L"Pale Mild"}},  // grown: only the rows of "pale" looked at
        {ales, L"", {L"Pale Ales", L"Brown Ale", L"Extra Pale", L"Pale Mild"}},
        {0, L"st", {L"Dry Stout"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%d \"%s\""), c.folder, c.typed));
        if (view->GetCurFolder() != c.folder)
        {
            view->SetCurFolder(c.folder);
            list->UpdateList();
        }
        box->SetValue(c.typed);
        std::vector<wxString> rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(QData(db, list->GetRowKey(row)).GetName());
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(list->IsFirstRowSelectedAlone());
    }
}

// Figures, not a timed test: run with --gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*' from an optimised build under Xvfb. Opens the recipe tab over
// 40,000 recipes, a quarter of them in a folder, and prints the milliseconds until the tab is
// made and until it has been drawn (min / median / max of eleven openings, each tab closed
// again).
TEST_F(QVLaunchTest, DISABLED_BenchmarkOpeningARecipeTabOfFortyThousand)
{
    const int records = 40000, rounds = 11;
    world.Opts().SetInt(O_PREVIEW_MODE, VView::SPLIT_NONE);  // the list alone, not a report
    QDb* db = doc.GetDb();
    QData folder(db, world.AddRecord(RT_FOLDER, FOLDER_NAME, wxT("Ales")));
    QData recipes(db, db->GetTopTable(RT_RECIPE));
    for (int i = 0; i < records; ++i)
    {
        QData recipe(db, db->New(RT_RECIPE));
        recipe.SetString(F_RECIPE_NAME, wxString::Format(wxT("Recipe %05d"), (i * 7919) % records));
        recipe.SetInt(RECIPE_PARENT, i % 4 == 0 ? folder.GetFolderId() : 0);
        recipes.TAdd(recipe.GetId());
    }
    auto since = [](std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::vector<double> made, drawn;
    for (int round = 0; round < rounds; ++round)
    {
        auto start = std::chrono::steady_clock::now();
        VView* view = doc.LaunchList(db, RT_RECIPE, false);
        made.push_back(since(start));
        wxTheApp->ProcessIdle();
        frame.Update();
        drawn.push_back(since(start));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetList()->GetItemCount(), records * 3 / 4 + 1);  // and the folder
        CloseByCommand(frame);
        ASSERT_EQ(doc.GetNViews(), 0u);
    }
    std::printf("Recipe tab over %d recipes, ms (min / median / max of %d):", records, rounds);
    for (auto* figures : {&made, &drawn})
    {
        std::sort(figures->begin(), figures->end());
        std::printf(" %s %.1f / %.1f / %.1f", figures == &made ? "made" : ", drawn",
                    figures->front(), (*figures)[rounds / 2], figures->back());
    }
    std::printf("\n");
}
}  // namespace
