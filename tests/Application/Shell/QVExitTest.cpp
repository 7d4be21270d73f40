// Tests of closing: the Exit command with views that refuse or cancel (nothing is lost and the
// program goes on), a clean exit that keeps the list layouts and the window state, a close the
// toolkit does not let anyone refuse, single-view windows, and the timer and idle work that stop
// while the program shuts down.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListColumns.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/filename.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> g_saves, g_asks;

bool SaveRefusing(VView*, int command)
{
    g_saves.push_back(command);
    return false;  // the brewer answered Cancel
}

bool SaveAccepting(VView*, int command)
{
    g_saves.push_back(command);
    return true;
}

bool AskRefusing(VView*, int command)
{
    g_asks.push_back(command);
    return false;
}

bool AskAccepting(VView*, int command)
{
    g_asks.push_back(command);
    return true;
}

// The poll opens a handed-over file: a count of the files opened counts the polls that ran.
int g_polls = 0;
void CountPoll(QVDocument& document, wxString&, bool, bool)
{
    ++g_polls;
}

void ExpectPoll(QVDocument& document, QVFrame& frame, int polls)
{
    QVDocument::Hooks().openFileInTab.Set(CountPoll);
    document.m_pendingFile = wxT("/tmp/poll.qvmx");
    g_polls = 0;
    ShellTickFrame(frame);
    EXPECT_EQ(g_polls, polls);
}

void SendExit(QVFrame& frame)
{
    ShellSendCommand(frame, M_EXIT);
}

class QVExitTest : public ShellFrameTest
{
protected:
    void SetUp() override
    {
        g_saves.clear();
        g_asks.clear();
    }
    bool FrameGone() const { return QVFrame::GetMainFrame() == nullptr; }
};

TEST_F(QVExitTest, ExitWithAViewAnsweringCancelKeepsEverything)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    ASSERT_NE(tool, nullptr);
    tool->SetSaveBeforeCloseFunc(SaveRefusing);
    tool->GetDialog()->GetEditData().SetDouble(TOOL_TEMPERATURE, 168.0);  // an edit not stored
    SendExit(frame);
    EXPECT_EQ(g_saves, std::vector<int>{0});
    EXPECT_FALSE(FrameGone());
    EXPECT_FALSE(QVFrame::m_shutting_down);
    EXPECT_FALSE(frame.IsClosing());
    ASSERT_TRUE(doc.HasView(tool));
    EXPECT_DOUBLE_EQ(tool->GetDialog()->GetEditData().GetDouble(TOOL_TEMPERATURE), 168.0);
    // The timer still polls.
    ExpectPoll(doc, frame, 1);
}

TEST_F(QVExitTest, ExitWithAViewThatMayNotCloseAsksNothingMore)
{
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    tool->SetSaveBeforeCloseFunc(SaveAccepting);
    hops->SetCanCloseFunc(AskRefusing);
    SendExit(frame);
    EXPECT_TRUE(g_saves.empty());  // nothing stored before every view agreed
    EXPECT_EQ(g_asks, std::vector<int>{0});
    EXPECT_FALSE(FrameGone());
    EXPECT_FALSE(QVFrame::m_shutting_down);
}

TEST_F(QVExitTest, ExitStoresTheViewsAndTheLayoutsAndEnds)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    tool->SetSaveBeforeCloseFunc(SaveAccepting);
    doc.LaunchList(doc.GetDb(), RT_HOPS, false)->SetCanCloseFunc(AskAccepting);
    world.Opts().SetInt(O_WINDOW_MAXIMISED, 1);
    ASSERT_FALSE(wxFileName::FileExists(VListColDb::GetFilePath()));
    SendExit(frame);
    EXPECT_EQ(g_asks, std::vector<int>{0});
    EXPECT_EQ(g_saves, std::vector<int>{0});
    EXPECT_TRUE(PumpUntil([this] { return FrameGone(); }));
    EXPECT_TRUE(wxFileName::FileExists(VListColDb::GetFilePath()));
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_MAXIMISED), 0);  // the state it closed in
    EXPECT_EQ(doc.GetMainFrame(), nullptr);
}

TEST_F(QVExitTest, ASingleViewWindowThatRefusesStopsTheExit)
{
    VView* single = doc.LaunchList(doc.GetDb(), RT_HOPS, /*single=*/true);
    ASSERT_NE(single, nullptr);
    single->SetCanCloseFunc(AskRefusing);
    SendExit(frame);
    EXPECT_EQ(g_asks, std::vector<int>{wxID_CLOSE});
    EXPECT_FALSE(FrameGone());
    EXPECT_FALSE(QVFrame::m_shutting_down);
    EXPECT_TRUE(doc.HasView(single));
    // Agreeing, it closes with the program.
    single->SetCanCloseFunc(AskAccepting);
    SendExit(frame);
    EXPECT_TRUE(PumpUntil([this] { return FrameGone(); }));
    EXPECT_EQ(doc.GetNViews(), 0u);
}

TEST_F(QVExitTest, AClosingSingleViewWindowTakesItsViewAlong)
{
    VView* single = doc.LaunchTool(RT_TOOL_TEMPERATURE, /*single=*/true);
    ASSERT_NE(single, nullptr);
    single->SetSaveBeforeCloseFunc(SaveAccepting);
    ASSERT_TRUE(single->GetFrame()->Close(/*force=*/false));
    PumpFor(50);
    EXPECT_FALSE(doc.HasView(single));
    EXPECT_EQ(g_saves, std::vector<int>{wxID_CLOSE});
    EXPECT_FALSE(FrameGone());
}

TEST_F(QVExitTest, ACloseNobodyMayRefuseStoresWithoutAskingAndLeavesFilesUnwritten)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    tool->SetSaveBeforeCloseFunc(SaveAccepting);
    tool->SetCanCloseFunc(AskRefusing);  // would ask about a running brew timer
    QDb* db = doc.GetDb();
    wxString name = wxT("Hops to keep");
    VView* file = doc.LaunchFileTab(db->NewTable(100, RT_HOPS, L"FileHops", true, 32), 0, RT_HOPS,
                                    world.DataFile(wxT("hops.qvmx")), name, false);
    ASSERT_NE(file, nullptr);
    file->SetCanCloseFunc(AskRefusing);
    file->SetSaveBeforeCloseFunc(SaveRefusing);
    ASSERT_TRUE(frame.Close(/*force=*/true));
    EXPECT_TRUE(PumpUntil([this] { return FrameGone(); }));
    EXPECT_TRUE(g_asks.empty());
    EXPECT_EQ(g_saves, std::vector<int>{wxID_EXIT});  // the tool, as its own close command would
    EXPECT_NE(world.Log().Find(wxT("file tab 'File: Hops to keep' closed without writing")),
              wxNOT_FOUND);
    EXPECT_TRUE(wxFileName::FileExists(VListColDb::GetFilePath()));
}

TEST_F(QVExitTest, TimerAndIdleWorkStopWhileShuttingDown)
{
    QVFrame::m_shutting_down = true;
    ExpectPoll(doc, frame, 0);
    QVFrame::m_shutting_down = false;
    ExpectPoll(doc, frame, 1);
}

// The close a view's own tool queued (the editor's Discard, a file tab's Close), then the program's
// exit or the window's close button, handled in one turn. A file tab's Close waits for the exit's
// questions: the tab is asked about once, the answer stands, and nothing of a view closed meanwhile
// is read; when the brewer cancels the exit, the close then runs as asked. The editor's Discard is
// the brewer's last word on its edit: the exit asks nothing about it, whatever a box would have
// been answered, and stores nothing of it.
TEST(QVExitQueuedCloseTest, ACloseQueuedBeforeTheExitWaitsForItsViewsQuestion)
{
    const struct
    {
        const char* name;
        bool fileTab;           // else a recipe editor with an edit not stored
        bool closeButton;       // else the Exit command
        int answer;             // to any question
        size_t asked;           // questions
        const wchar_t* stored;  // the recipe's stored name afterwards
        int writes;             // the file tab written back
    } cases[] = {
        {"Discard, Exit, No", false, false, wxNO, 0, L"Porter", 0},
        {"Discard, the window's close button, Yes", false, true, wxYES, 0, L"Porter", 0},
        {"Discard, Exit, Yes", false, false, wxYES, 0, L"Porter", 0},
        {"Discard, Exit, Cancel", false, false, wxCANCEL, 0, L"Porter", 0},
        {"a file tab's Close, Exit, Yes", true, false, wxYES, 1, nullptr, 1},
        {"a file tab's Close, Exit, Cancel", true, false, wxCANCEL, 1, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShellWorld world;
        QVDocument& doc = world.Document();
        QVFrame& frame = world.Frame();
        ShellCountFileWrites();
        const ShellViewToClose open = ShellOpenViewToClose(world, c.fileTab, L"Porter");
        ASSERT_NE(open.view, nullptr);
        QVMessageRecorder messages(/*fallback=*/c.answer);
        messages.RunQueuedBeforeAnswer();
        ShellQueueClose(frame, open);
        if (c.closeButton)
        {
            frame.Close(/*force=*/false);
        }
        else
        {
            wxCommandEvent exit(wxEVT_MENU, M_EXIT);
            frame.GetEventHandler()->ProcessEvent(exit);
        }
        EXPECT_EQ(messages.Messages().size(), c.asked);
        if (c.asked && c.answer == wxCANCEL)
        {
            EXPECT_NE(QVFrame::GetMainFrame(), nullptr);
            EXPECT_FALSE(QVFrame::m_shutting_down);
            // The held close runs: the tab asks its own question, answered Cancel too.
            EXPECT_TRUE(RunLoopUntil([&] { return messages.Messages().size() == 2u; }));
            EXPECT_NE(doc.FindViewByKey(open.viewKey), nullptr);
        }
        else
        {
            EXPECT_TRUE(PumpUntil([] { return QVFrame::GetMainFrame() == nullptr; }));
            EXPECT_EQ(messages.Messages().size(),
                      c.asked);  // the held close asks nothing on the way out
        }
        if (open.recipe)
        {
            EXPECT_EQ(QData(doc.GetDb(), open.recipe).GetString(F_RECIPE_NAME), c.stored);
        }
        EXPECT_EQ(ShellFileWrites(), c.writes);
    }
}
}  // namespace
