// The windows that close while a loop runs inside the main one (a dialog, a question, a menu) are
// deleted only once the last of those loops has ended: a dialog a window owns is never deleted
// with it from the dialog's own loop.
#include "VModalLoops.h"

#include "ControlTestSupport.h"
#include "QVTestSupport.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

namespace
{
// Counts the idle times of the application while it lives: the toolkit deletes the windows that
// closed at the end of each.
class IdleTimes
{
public:
    IdleTimes() { wxTheApp->Bind(wxEVT_IDLE, &IdleTimes::OnIdle, this); }
    ~IdleTimes() { wxTheApp->Unbind(wxEVT_IDLE, &IdleTimes::OnIdle, this); }
    int Count() const { return m_count; }

private:
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        ++m_count;
    }
    int m_count = 0;
};

wxFrame* ShownFrame()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Closing"));
    frame->Show();
    return frame;
}

// A window closes (its deletion waits for the idle time); in the same turn a key opens a dialog
// of its own, kept on the stack as the program's choosers are. The dialog's loop runs idle times,
// and the window stays through them; it goes once the dialog has ended.
TEST(VModalLoopsTest, AClosedWindowOutlivesTheDialogItOwns)
{
    wxWeakRef<wxFrame> frame(ShownFrame());
    ASSERT_TRUE(frame->Close(/*force=*/true));
    IdleTimes idle;
    bool thereThroughout = true;
    {
        QVAllowModal allow;
        wxDialog dialog(frame, wxID_ANY, wxT("Its own"));
        wxTimer look;
        look.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      thereThroughout = thereThroughout && frame;
                      if (idle.Count() >= 3 && dialog.IsModal())
                          dialog.EndModal(wxID_CANCEL);
                  });
        look.Start(10);
        dialog.ShowModal();
    }
    EXPECT_GE(idle.Count(), 3);
    EXPECT_TRUE(thereThroughout);
    EXPECT_TRUE(frame);
    EXPECT_TRUE(RunLoopUntil([&] { return !frame; }));
}

// The same for a loop the program counts itself (a question answered through a seam, a network
// wait): the window waits through the idle times run meanwhile.
TEST(VModalLoopsTest, AClosedWindowWaitsForTheLoopsTheProgramCounts)
{
    wxWeakRef<wxFrame> frame(ShownFrame());
    IdleTimes idle;
    {
        VModalLoops::Scope loop;
        ASSERT_TRUE(frame->Close(/*force=*/true));
        EXPECT_TRUE(RunLoopUntil([&] { return idle.Count() >= 3; }));
        EXPECT_TRUE(frame);
    }
    EXPECT_TRUE(RunLoopUntil([&] { return !frame; }));
}
}  // namespace
