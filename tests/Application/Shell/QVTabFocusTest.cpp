// Tests of where the keyboard acts after a tab closes or is chosen again: in the tab now in front,
// where its brewer works (a list tab: its list), and in a tab chosen again, where it was when the
// brewer left it. Keys are typed and tabs clicked through the display's test extension, as a
// keyboard and a mouse would.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanelPreview.h"
#include "VSearchCtrl.h"
#include "VView.h"

#include <wx/aui/auibook.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
const unsigned long X_KEY_DOWN = 0xff54;

class QVTabFocusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        recipes = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
        ASSERT_NE(recipes, nullptr);
        ASSERT_GE(recipes->GetList()->GetItemCount(), 3);
        ASSERT_TRUE(FocusForTyping(&frame));
        ASSERT_TRUE(RunLoopUntil([this] { return HoldsTheFocus(recipes->GetList()); }));
    }

    // The recipe list takes the focus, and Down, typed at the keyboard, moves its selection.
    void ExpectDownMovesTheList()
    {
        VListCtrl* list = recipes->GetList();
        ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(list); }))
            << "the focus is on " << FocusName();
        const long before = list->GetFirstSelectedIndex();
        ASSERT_TRUE(TypeKey(X_KEY_DOWN));
        EXPECT_TRUE(RunLoopUntil([&] { return list->GetFirstSelectedIndex() > before; }))
            << "the focus is on " << FocusName();
    }

    void ClickTabTitle(VView* view)
    {
        ASSERT_TRUE(ShellClickTabTitle(notebook, view->GetMainWindow()));
    }

    ShellWorld world{/*withTypes=*/false};  // the program's record types and sample recipes
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
    VNotebook* notebook = frame.GetNotebook();
    VView* recipes = nullptr;
};

// A recipe opened from the list, then closed by its Discard or Close tool or by its tab's close
// button: the list in front again takes the keys at once, with no click first.
TEST_F(QVTabFocusTest, WhenATabClosesTheKeysActInTheListNowInFront)
{
    const struct
    {
        const char* name;
        std::function<void(VView*)> close;
    } cases[] = {
        {"the tab's close button", [this](VView* editor)
         { ShellClickCloseButton(notebook, notebook->GetPageIndex(editor->GetMainWindow())); }},
        {"Close without saving", [this](VView*) { ShellSendCommand(frame, M_CLOSE_NO_SAVE); }},
        {"Close", [this](VView*) { ShellSendCommand(frame, M_CLOSE); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        recipes->GetList()->SelectFirstItem();
        const int recipe = recipes->GetList()->GetFirstSelectedKey();
        VView* editor = doc.LaunchRecipe(M_RECIPE_EDITOR, recipe, /*singleView=*/false, 0);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(RunLoopUntil([&] { return editor->GetMainWindow()->IsShownOnScreen(); }));
        PumpFor(50);
        c.close(editor);
        ASSERT_TRUE(RunLoopUntil([&] { return !doc.FindView(M_RECIPE_EDITOR, recipe); }));
        ASSERT_EQ(notebook->GetCurrentPage(), recipes->GetMainWindow());
        ExpectDownMovesTheList();
    }
}

// The recipe tab left with the focus in its search box, or in its list, and chosen again by its
// title: the focus is back where it was, and with the list Down moves its selection. The title of
// the tab already in front is never clicked: the notebook gives that click's focus to its tabs.
TEST_F(QVTabFocusTest, ATabChosenAgainGivesTheFocusBackWhereTheBrewerLeftIt)
{
    VSearchCtrl* search = nullptr;
    for (wxWindow* w : recipes->GetMainWindow()->GetChildren())
        if (!search)
            search = dynamic_cast<VSearchCtrl*>(w);
    ASSERT_NE(search, nullptr);
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, /*singleView=*/false);
    ASSERT_NE(hops, nullptr);
    ClickTabTitle(recipes);
    ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(recipes->GetList()); }))
        << "the focus is on " << FocusName();
    const struct
    {
        const char* name;
        wxWindow* left;  // had the focus when the brewer left the tab
    } cases[] = {{"the search box", search}, {"the list", recipes->GetList()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.left->SetFocus();
        ASSERT_TRUE(RunLoopUntil(
            [&] { return HoldsTheFocus(c.left) || c.left->IsDescendant(wxWindow::FindFocus()); }));
        ClickTabTitle(hops);
        ASSERT_TRUE(
            RunLoopUntil([&] { return hops->GetList() && HoldsTheFocus(hops->GetList()); }));
        ClickTabTitle(recipes);
        EXPECT_TRUE(RunLoopUntil(
            [&] { return HoldsTheFocus(c.left) || c.left->IsDescendant(wxWindow::FindFocus()); }))
            << "the focus is on " << FocusName();
    }
    recipes->GetList()->SelectFirstItem();
    ExpectDownMovesTheList();
}

// The recipe tab left with the focus in its preview's report, the preview turned off from the
// hops tab, then the recipe tab chosen again: the hidden report cannot take the keys, so the list
// takes them, and Down moves its selection.
TEST_F(QVTabFocusTest, AWindowHiddenMeanwhileLeavesTheFocusToTheList)
{
    VPanelPreview* preview = recipes->GetPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(RunLoopUntil([&] { return preview->GetWebView() != nullptr; }));
    wxWindow* report = preview->GetWebView();
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, /*singleView=*/false);
    ASSERT_NE(hops, nullptr);
    ClickTabTitle(recipes);
    ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(recipes->GetList()); }));
    report->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(report); }))
        << "the focus is on " << FocusName();
    ClickTabTitle(hops);
    ASSERT_TRUE(RunLoopUntil([&] { return hops->GetList() && HoldsTheFocus(hops->GetList()); }));
    ShellSendCommand(frame, M_PREVIEW_OFF);
    ASSERT_FALSE(preview->IsShown());
    ClickTabTitle(recipes);
    recipes->GetList()->SelectFirstItem();
    ExpectDownMovesTheList();
}
}  // namespace
