// A recipe opened in a window of its own (Shift and a double click in the recipe list) under a
// window manager, as on a brewer's desktop: opened again and again on a laptop's screen, centred
// and at the screen's left edge, also just after another window closed, the window shows where the
// program put it, laid out whole, and the toolkit logs no warning. A picture of each placement is
// saved.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "QVWindowManager.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/frame.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// The common laptop's screen, all of it usable.
const wxRect LAPTOP_SCREEN(0, 0, 1366, 768);

// Where the window opens, and what the toolkit knows then of the frame the window manager puts
// round a window. A window closed just before may leave it forgotten: the manager takes its frame
// away and says so on the window (extents of 0), and when that reaches the toolkit before it lets
// the window go, it takes a frame of 0 pixels for that of every window of the kind until the next
// one is framed. Whether it does is down to the machine's load (a brewer met it in a quarter of
// the opens, in most on a busy processor); the test makes it so before the window opens.
struct OwnWindowCase
{
    const char* name;
    wxRect screen;        // the usable area the program fits the window on
    bool frameForgotten;  // as a window closed just before leaves the toolkit
};
const OwnWindowCase CASES[] = {
    {"centred", LAPTOP_SCREEN, false},
    {"centred-after-a-close", LAPTOP_SCREEN, true},
    // A screen whose usable area, below a panel 30 pixels high, is no wider than the window (1000
    // pixels and its frame) and lower: the window takes the whole area, its frame's left edge at
    // the screen's. (Openbox places a window put at 0,0 itself.)
    {"left-edge", wxRect(0, 30, 1000, 738), false},
    {"left-edge-after-a-close", wxRect(0, 30, 1000, 738), true},
};
const int OPENS = 3;  // per case, each window closed before the next opens

// What the toolkit takes a new window's title bar and borders to be: the outer size of a frame
// made now less its inside.
wxSize FrameBars()
{
    wxFrame probe(nullptr, wxID_ANY, wxT("probe"));
    return probe.GetSize() - probe.GetClientSize();
}

class QVRecipeEditorOwnWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The toolkit keeps the frames a window manager told it of after the manager ends, and
        // would size later tests' windows by them: these tests run in a process of their own
        // (EditorGuiTestsUnderWindowManager), which says so.
        if (!getenv("QV_WINDOW_MANAGER_TESTS"))
            GTEST_SKIP() << "runs in a process of its own, under a window manager";
        manager = std::make_unique<QVWindowManager>();
        screen = std::make_unique<ScreenOfTheTest>(LAPTOP_SCREEN);
        world = std::make_unique<EditorGuiWorld>();
    }
    void TearDown() override
    {
        world.reset();  // the main window before the manager that frames it
        screen.reset();
        manager.reset();
    }

    // A plain window of the kind the recipe's window is (a title bar and borders), shown until
    // the window manager has framed it and the toolkit has learned that frame; with `forget`,
    // then hidden, as a closed window is, until the toolkit has forgotten the frame (a failure
    // when either does not happen in time). The caller destroys it.
    wxFrame* OtherWindow(bool forget)
    {
        wxFrame* other =
            new wxFrame(nullptr, wxID_ANY, wxT("other"), wxPoint(600, 500), wxSize(300, 200));
        other->Show();
        wxRect framed;
        const bool learned = PumpUntil(
            [&]
            {
                return QVFramedRect(other, framed) &&
                       FrameBars() == framed.GetSize() - other->GetClientSize();
            });
        EXPECT_TRUE(learned) << "the window manager did not frame a window";
        if (learned && forget)
        {
            other->Hide();
            EXPECT_TRUE(PumpUntil([] { return FrameBars() == wxSize(0, 0); }))
                << "the toolkit kept the frame of a window the manager no longer frames";
        }
        return other;
    }

    // Closes the recipe's window as its close box does; true once the window and its view have
    // gone.
    bool CloseOwnWindow(VView* view)
    {
        wxWeakRef<wxWindow> frame(view->GetFrame());
        QVDocument& doc = world->Document();
        const int viewKey = doc.GetViewKey(view);
        return frame && frame->Close(/*force=*/false) &&
               PumpUntil([&] { return !frame && !doc.FindViewByKey(viewKey); });
    }

    std::unique_ptr<QVWindowManager> manager;  // before the windows, which it frames
    std::unique_ptr<ScreenOfTheTest> screen;   // before the main window, sized by it
    std::unique_ptr<EditorGuiWorld> world;
};

// The recipe's window opened with the frame known to the toolkit is where the program put it and
// as large, to the pixel; with the frame forgotten, the program can size it only by a frame of 0
// pixels, and it stands where it was put all the same. Before, the toolkit then held the window
// back until the manager told it the frame, showed it at a stand-in size of 1 pixel and laid the
// editor out there (seven warnings and four critical messages of GTK), and the manager put it at
// the screen's top-left corner. The editor is laid out whole, and no toolkit warning is logged at
// any placement (a critical message fails any GUI test through the test main).
TEST_F(QVRecipeEditorOwnWindowTest, ARecipeOpensInAWindowOfItsOwnWithoutToolkitWarnings)
{
    ASSERT_TRUE(manager->IsRunning()) << "openbox, which the tests need, did not start";
    wxWindow& main = world->Shell().FrameWindow();
    wxRect framed;
    ASSERT_TRUE(PumpUntil([&] { return QVFramedRect(&main, framed); }));
    const int recipeId = world->AddRecipe(wxT("Own Window Ale"), QVEditorRules::ALL_GRAIN);
    for (const OwnWindowCase& c : CASES)
    {
        ScreenOfTheTest caseScreen{c.screen};
        for (int open = 1; open <= OPENS; ++open)
        {
            SCOPED_TRACE(wxString::Format(wxT("%s, open %d"), c.name, open));
            wxWeakRef<wxFrame> other(OtherWindow(c.frameForgotten));
            ASSERT_TRUE(other);
            const int warnings = QVToolkitWarnings();
            VView* view = world->Document().LaunchRecipe(M_RECIPE_EDITOR, recipeId,
                                                         /*singleView=*/true, 0);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(view->IsSingleView());
            wxWindow* frame = view->GetFrame();
            ASSERT_NE(frame, nullptr);
            const wxRect placed = frame->GetRect();  // where the program put it, before it shows
            VPanel* edit = EditorGuiWorld::EditPanel(view);
            ASSERT_NE(edit, nullptr);
            // Framed where the toolkit believes it is, its editor shown and laid out by GTK.
            const bool shown = PumpUntil(
                [&]
                {
                    return QVFramedRect(frame, framed) && framed == frame->GetRect() &&
                           edit->IsShownOnScreen() && PlacedByTheToolkit(edit);
                });
            EXPECT_TRUE(shown) << "framed at " << framed.x << "," << framed.y << " " << framed.width
                               << "x" << framed.height;
            EXPECT_EQ(QVToolkitWarnings(), warnings) << "toolkit warnings (see the output)";
            EXPECT_EQ(framed.GetPosition(), placed.GetPosition())
                << "framed at " << framed.x << "," << framed.y << ", put at " << placed.x << ","
                << placed.y;
            if (!c.frameForgotten)
            {
                EXPECT_EQ(framed.GetSize(), placed.GetSize());
            }
            EXPECT_EQ(LayoutFaultsText(LayoutFaults(frame, framed)).utf8_string(), "");
            if (open == 1)
                SaveScreenshot(GrabScreen(framed.GetPosition(), framed.GetSize()),
                               wxString::Format(wxT("own-window-%s"), c.name));
            EXPECT_TRUE(CloseOwnWindow(view));
            if (other)
                other->Destroy();
        }
    }
}
}  // namespace
