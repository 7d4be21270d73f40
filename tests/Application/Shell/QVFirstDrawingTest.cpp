// Tests of the order of a start: the main window draws its tree, its recipe list and the
// preview's plain page before the web engine is loaded (half a second) and before the backup of
// the main database begins; both follow on later turns of the loop.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QOpts.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VPanelPreview.h"
#include "VView.h"

#include <wx/filefn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace
{
// The program's start: the main window shown, then its recipe list, with the preview beside it,
// launched before the loop turns. The window's own timer never reaches it: the test ticks it.
class QVFirstDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxMkdir(world.DataFolder() + wxT("Backups")));
        frame = new QVFrame(nullptr, &doc, nullptr);
        frame->Bind(
            wxEVT_TIMER, [](wxTimerEvent&) {}, QVFrame::ID_TIMER);
        frame->Show();
        view = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetPreview(), nullptr);
    }

    ShellWorld world{/*withTypes=*/false};  // the program's record types and sample recipes
    QVDocument& doc = world.Document();
    QVFrame* frame = nullptr;  // destroyed by the world
    VView* view = nullptr;
};

TEST_F(QVFirstDrawingTest, TheListIsDrawnBeforeTheWebViewIsMadeAndTheBackupBegins)
{
    bool drawn = false, webViewMade = true, backupBegun = true;
    frame->Bind(VEVT_LIST_DRAWN,
                [&](wxCommandEvent& event)
                {
                    event.Skip();
                    if (drawn)
                        return;
                    drawn = true;
                    webViewMade = view->GetPreview()->GetWebView() != nullptr;
                    backupBegun = frame->HasBackupStarted();
                });
    // The loop turns with the timer's ticks (the poll and a backup step) between its events, as
    // the program's would come every 250 ms once the first idle event has started the timer.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            if (frame->IsFirstIdleDone())
                ShellTickFrame(*frame);
            return drawn;
        }));
    EXPECT_FALSE(webViewMade);
    EXPECT_FALSE(backupBegun);
    EXPECT_TRUE(frame->IsFirstDrawn());
    EXPECT_NE(world.Log().Find(wxT("QVFrame::OnListDrawn - the list is drawn")), wxNOT_FOUND);
    // Then the web view takes the place of the plain page, and the next tick begins the copy.
    EXPECT_TRUE(PumpUntil([this] { return view->GetPreview()->GetWebView() != nullptr; }));
    ShellTickFrame(*frame);
    EXPECT_TRUE(frame->HasBackupStarted());
}

// When the start ends, before the loop has turned once (on a busy machine the brewer's first key
// may come before any idle time), the focus is on the recipe list, which the toolkit shows: a key
// typed at once moves the list's selection, with no critical message of the toolkit.
TEST_F(QVFirstDrawingTest, TheStartEndsWithTheFocusOnTheListWhereAKeyActsAtOnce)
{
    VListCtrl* list = view->GetList();
    ASSERT_NE(list, nullptr);
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == list || list->IsDescendant(focus))
        << wxString(focus->GetClassInfo()->GetClassName());
    EXPECT_TRUE(focus->IsShownOnScreen());
    EXPECT_EQ(FindToolkitFocus(frame), ToolkitFocus::SHOWN);
    ASSERT_GE(list->GetItemCount(), 2);
    ASSERT_EQ(list->GetFirstSelectedIndex(), 0);
    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    EXPECT_TRUE(PumpUntil([list] { return list->GetFirstSelectedIndex() == 1; }));
}

// A window that is never drawn (started minimised) still gets its backup, a few seconds late.
TEST_F(QVFirstDrawingTest, AWindowNeverDrawnBacksUpAfterAFewSeconds)
{
    ASSERT_FALSE(frame->IsFirstDrawn());
    for (int step = 1; step < QVFrame::DRAWING_WAIT_TICKS; ++step)
        frame->OnIdleBackup();
    EXPECT_FALSE(frame->HasBackupStarted());
    frame->OnIdleBackup();
    EXPECT_TRUE(frame->HasBackupStarted());
}
}  // namespace

// A first start shows its settings dialog over a window without a list: nothing waits for that
// window's drawing, and the list launched after the dialog is still logged when it is drawn.
TEST(QVFirstDrawingOrderTest, AListLaunchedAfterTheFirstIdleIsLoggedWhenDrawn)
{
    ShellWorld world(/*withTypes=*/false);
    QVFrame& frame = world.Frame(/*ownTicks=*/false);
    EXPECT_TRUE(frame.IsFirstDrawn());
    ASSERT_NE(world.Document().LaunchList(world.Document().GetDb(), RT_RECIPE, false), nullptr);
    EXPECT_TRUE(PumpUntil(
        [&] { return world.LogCount(wxT("QVFrame::OnListDrawn - the list is drawn")) == 1; }));
}
