// Tests of the main frame: its place on the display, its first size on screens large and small,
// and the geometry it keeps (through a maximised spell, as the desktop maximises it), the sashes of
// the tree column and the preview, the tool bars built from id lists, the report bar's scale and
// title and its tools whole in a narrow preview, the title bar, the resources of every command it
// shows, and a screenshot of the main window with a list open.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelPreview.h"
#include "VToolbar.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

// After the test framework: Xlib defines macros (None, True, False) that would change it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The tool bars of a sizer built by GenToolbar, each as its tool ids (0 for a separator).
std::vector<std::vector<int>> Toolbars(wxSizer* sizer)
{
    std::vector<std::vector<int>> bars;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        VToolbar* bar = dynamic_cast<VToolbar*>(item->GetWindow());
        if (!bar)
            continue;
        bars.emplace_back();
        for (size_t i = 0; i < bar->GetToolCount(); ++i)
        {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(int(i));
            bars.back().push_back(tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId());
        }
    }
    return bars;
}

// The X window of the frame, as the toolkit made it.
Window XWindowOf(QVFrame& frame)
{
    void* (*getWindow)(void*) = nullptr;
    unsigned long (*getXid)(void*) = nullptr;
    const bool found = QVFindLoadedFunction(getWindow, "gtk_widget_get_window") &&
                       QVFindLoadedFunction(getXid, "gdk_x11_window_get_xid");
    void* window = found ? getWindow(frame.GetHandle()) : nullptr;
    return window ? getXid(window) : 0;
}

// What a window manager does when it maximises the window or gives it back: the window's state
// property, then its place and size. No window manager runs on the test's display.
void DesktopPlaces(QVFrame& frame, bool maximised, const wxRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    const Window window = XWindowOf(frame);
    ASSERT_TRUE(display && window);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    if (maximised)
    {
        Atom both[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                       XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
        XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(both), 2);
    }
    else
        XDeleteProperty(display, window, state);
    XMoveResizeWindow(display, window, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height));
    XSync(display, False);
    XCloseDisplay(display);
}

// A sash moved as the brewer's drag moves it (the toolkit tells of the drag before the move),
// or, with `dragged` false, as the toolkit moves it by itself.
void MoveSash(wxSplitterWindow& splitter, int pixels, bool dragged)
{
    if (dragged)
    {
        wxSplitterEvent dragging(wxEVT_SPLITTER_SASH_POS_CHANGING, &splitter);
        dragging.SetSashPosition(pixels);
        splitter.ProcessWindowEvent(dragging);
    }
    splitter.SetSashPosition(pixels);
    wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, &splitter);
    moved.SetSashPosition(pixels);
    splitter.ProcessWindowEvent(moved);
}

// While it lives, the character cell is the one the program measures at its start, in the font
// of its windows, instead of the test programs' fixed one.
class ProgramCharacterCell
{
public:
    ProgramCharacterCell()
    {
        wxFrame measure(nullptr, wxID_ANY, wxT("measure"));
        QInitGraphics(&measure);
    }
    ~ProgramCharacterCell()
    {
        G_CharSize = m_cell;
        G_Scale = m_scale;
    }

private:
    wxSize m_cell = G_CharSize;
    double m_scale = G_Scale;
};

// The value of option `id` in the options file, read by SQL past the store's records.
wxString StoredOption(QOpts& opts, int id)
{
    sqlite3_stmt* query = nullptr;
    wxString value;
    if (sqlite3_prepare_v2(opts.GetSql()->GetConnection(),
                           "SELECT \"R_VALUE\" FROM \"sysopts\" WHERE \"R_RID\" = ?;", -1, &query,
                           nullptr) == SQLITE_OK)
    {
        sqlite3_bind_int(query, 1, id);
        if (sqlite3_step(query) == SQLITE_ROW)
            value =
                wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    return value;
}
}  // namespace

TEST(QVFrameTest, AWindowIsFittedOnTheDisplay)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    wxRect area = wxDisplay(0u).GetClientArea();
    ASSERT_EQ(area, wxRect(0, 0, 1600, 1200)) << "the test screen of xvfb-run";
    struct Case
    {
        wxPoint pos;
        wxSize size;
        bool centre;
        wxPoint fittedPos;
        wxSize fittedSize;
    };
    const Case cases[] = {
        // Too small and far off: 250 x 150, moved until its bottom-right corner is inside.
        {{5000, 5000}, {10, 10}, false, {1350, 1050}, {250, 150}},
        // Larger than the display: cut to it, then moved inside.
        {{100, 50}, {3000, 2000}, false, {0, 0}, {1600, 1200}},
        // Off to the top left: moved to the corner.
        {{-300, -20}, {800, 600}, false, {0, 0}, {800, 600}},
        // Centred.
        {{10, 10}, {800, 600}, true, {400, 300}, {800, 600}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y);
        wxPoint pos = c.pos;
        wxSize size = c.size;
        frame.FitOnDisplay(pos, size, c.centre);
        EXPECT_EQ(pos, c.fittedPos);
        EXPECT_EQ(size, c.fittedSize);
    }
}

// A main window never sized before takes 90 % of the screen's usable area each way, but no less
// than the least window the layouts are made for, 1024 x 600, as far as the area reaches.
TEST(QVFrameTest, TheFirstSizeIsMostOfTheScreenButWhatTheLayoutsNeedOnASmallOne)
{
    struct Case
    {
        wxRect area;
        wxSize first;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {1728, 972}},  // 90 %: 1920 x 0.9, 1080 x 0.9
        {{0, 0, 1366, 768}, {1229, 691}},   // 1229.4 and 691.2, rounded down
        {{0, 0, 1280, 720}, {1152, 648}},
        {{0, 0, 1024, 768}, {1024, 691}},   // 921 is narrower than 1024: the whole width
        {{0, 0, 1024, 600}, {1024, 600}},   // 921 x 540 would cut the tool bars: the whole area
        {{0, 27, 1024, 573}, {1024, 573}},  // a panel above: what is left of the screen
        {{0, 0, 800, 600}, {800, 600}},     // smaller than the least window: all of it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
        const wxSize first = QVFrame::FirstSize(c.area);
        EXPECT_EQ(first, c.first) << first.x << "x" << first.y;
    }
}

TEST(QVFrameTest, GeometryIsKeptOnceTheFrameIsIdleAndOnlyAbove60Pixels)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    ASSERT_TRUE(PumpUntil([&frame] { return frame.IsFirstIdleDone(); }));
    int width = world.Opts().GetInt(O_WINDOW_WIDTH), height = world.Opts().GetInt(O_WINDOW_HEIGHT);
    EXPECT_NE(frame.GetTimer(), nullptr);  // the 250 ms timer runs from the first idle event
    frame.SetClientSize(800, 60);
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_WIDTH), width);
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_HEIGHT), height);
    frame.SetClientSize(61, 61);
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_WIDTH), 61);
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_HEIGHT), 61);
}

// A size event holds the size in the store and writes nothing; the window's state, saved as the
// main window closes, takes it to the file.
TEST(QVFrameTest, TheSizeReachesTheOptionsFileWithTheWindowState)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    ASSERT_TRUE(PumpUntil([&frame] { return frame.IsFirstIdleDone(); }));
    const wxString width = StoredOption(world.Opts(), O_WINDOW_WIDTH);
    ASSERT_FALSE(width.empty());
    ASSERT_NE(width, wxT("613"));
    frame.SetClientSize(613, 457);
    EXPECT_EQ(world.Opts().GetInt(O_WINDOW_WIDTH), 613);
    EXPECT_EQ(StoredOption(world.Opts(), O_WINDOW_WIDTH), width);
    frame.SaveMainWindowState();
    EXPECT_EQ(StoredOption(world.Opts(), O_WINDOW_WIDTH), wxT("613"));
    EXPECT_EQ(StoredOption(world.Opts(), O_WINDOW_HEIGHT), wxT("457"));
}

// The size kept is the inside of the window (between its menu bar and status bar) while the
// window is not maximised: the size it returns to. A window that opens maximised is given it, and
// a maximised spell leaves it, its place and the column of trees as they were, to the pixel.
TEST(QVFrameTest, AMaximisedWindowKeepsTheGeometryItReturnsTo)
{
    ShellWorld world;
    const struct
    {
        int option, value;
    } kept[] = {{O_WINDOW_LEFT, 40},    {O_WINDOW_TOP, 30},      {O_WINDOW_WIDTH, 700},
                {O_WINDOW_HEIGHT, 500}, {O_WINDOW_MAXIMISED, 1}, {O_TREE_WIDTH, 250}};
    for (const auto& k : kept)
        world.Opts().SetInt(k.option, k.value);
    QVFrame& frame = world.Frame();
    ASSERT_TRUE(PumpUntil([&frame] { return frame.IsFirstIdleDone(); }));
    // No desktop runs on this display to enlarge the window the toolkit calls maximised: it shows
    // the geometry it would return to.
    EXPECT_EQ(frame.GetClientSize(), wxSize(700, 500));
    EXPECT_EQ(frame.GetPosition(), wxPoint(40, 30));
    const wxRect normal = frame.GetRect();
    auto* column = dynamic_cast<wxSplitterWindow*>(frame.FindWindow(QVFrame::ID_MAIN_SPLITTER));
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(PumpUntil([column] { return column->GetSashPosition() == 250; }));
    // The desktop maximises the window over the whole screen, then gives it back.
    for (bool maximised : {true, false})
    {
        SCOPED_TRACE(maximised);
        const wxRect rect = maximised ? wxRect(0, 0, 1600, 1200) : normal;
        DesktopPlaces(frame, maximised, rect);
        ASSERT_TRUE(PumpUntil(
            [&] { return frame.IsMaximized() == maximised && frame.GetSize() == rect.GetSize(); }));
        EXPECT_TRUE(PumpUntil([column] { return column->GetSashPosition() == 250; }));
        frame.SaveMainWindowState();
        for (const auto& k : kept)
            EXPECT_EQ(StoredOption(world.Opts(), k.option),
                      QIntToString(k.option == O_WINDOW_MAXIMISED ? int(maximised) : k.value))
                << k.option;
    }
}

// The tree column keeps its width through every size the window passes through (too narrow for
// it on the way, as an opening or maximised window may be), and so does a list's preview its
// share of the list's width; only the brewer's drags change them.
TEST(QVFrameTest, SashesStayWhereTheBrewerLeftThem)
{
    ShellWorld world;
    world.AddRecord(RT_HOPS, HOP_NAME, L"Cascade");
    world.Opts().SetInt(O_TREE_WIDTH, 250);
    world.Opts().SetInt(O_PREVIEW_MODE, VView::SPLIT_VERTICAL);
    world.Opts().SetInt(O_PREVIEW_SASH_BESIDE, 400);
    QVFrame& frame = world.Frame();
    frame.SetClientSize(1000, 700);
    VView* hops = world.Document().LaunchList(world.Document().GetDb(), RT_HOPS, false);
    ASSERT_NE(hops, nullptr);
    ASSERT_TRUE(PumpUntil([&frame] { return frame.IsFirstIdleDone(); }));
    auto* column = dynamic_cast<wxSplitterWindow*>(frame.FindWindow(QVFrame::ID_MAIN_SPLITTER));
    wxSplitterWindow* preview = hops->GetSplitter();
    ASSERT_TRUE(column && preview && preview->IsSplit());
    // Where the sashes belong: 250 pixels, and 400 thousandths of the preview's splitter.
    auto inPlace = [&](int tree, int share)
    {
        return column->GetSashPosition() == tree &&
               preview->GetSashPosition() == VView::SashPixels(share, hops->SashExtent());
    };
    EXPECT_TRUE(PumpUntil([&] { return inPlace(250, 400); }));
    for (const wxSize& size : {wxSize(200, 120), wxSize(1400, 1000), wxSize(1000, 700)})
        frame.SetClientSize(size);
    EXPECT_TRUE(PumpUntil([&] { return inPlace(250, 400); }));
    frame.SaveMainWindowState();
    EXPECT_EQ(StoredOption(world.Opts(), O_TREE_WIDTH), wxT("250"));
    EXPECT_EQ(world.Opts().GetInt(O_PREVIEW_SASH_BESIDE), 400);
    // Moves of the toolkit's own keep nothing; the brewer's drags are kept, the preview's in
    // thousandths that give back its pixel.
    MoveSash(*column, 180, /*dragged=*/false);
    MoveSash(*preview, 150, /*dragged=*/false);
    EXPECT_EQ(frame.GetTreeWidth(), 250);
    EXPECT_EQ(world.Opts().GetInt(O_PREVIEW_SASH_BESIDE), 400);
    MoveSash(*column, 300, /*dragged=*/true);
    const int extent = hops->SashExtent();
    MoveSash(*preview, extent / 3, /*dragged=*/true);
    const int share = VView::SashThousandths(extent / 3, extent);
    EXPECT_EQ(frame.GetTreeWidth(), 300);
    EXPECT_EQ(world.Opts().GetInt(O_PREVIEW_SASH_BESIDE), share);
    frame.SetClientSize(900, 600);
    frame.SetClientSize(1000, 700);
    EXPECT_TRUE(PumpUntil([&] { return inPlace(300, share); }));
    EXPECT_EQ(preview->GetSashPosition(), extent / 3);
    frame.SaveMainWindowState();
    EXPECT_EQ(StoredOption(world.Opts(), O_TREE_WIDTH), wxT("300"));
}

TEST(QVFrameTest, ToolbarsRunByTextAndIconTools)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    wxWindow* parent = frame.GetNotebook();
    const int mixed[] = {-M_NEW_RECIPE, -M_BREWSHEET, M_NEW_FOLDER, 0, M_CUT, -1};
    frame.AddToolbar(21599, mixed);
    EXPECT_EQ(
        Toolbars(frame.GenToolbar(parent, 21599, wxID_ANY)),
        (std::vector<std::vector<int>>{{M_NEW_RECIPE, M_BREWSHEET}, {M_NEW_FOLDER, 0, M_CUT}}));
    // A view without a list of its own gets print and close.
    EXPECT_EQ(Toolbars(frame.GenToolbar(parent, 9999, wxID_ANY)),
              (std::vector<std::vector<int>>{{M_PRINT, 0, M_CLOSE}}));
    // A list ending in a separator keeps it on its last tool bar.
    std::vector<std::vector<int>> cloudHops =
        Toolbars(frame.GenToolbar(parent, T_CLOUD_HOPS, wxID_ANY));
    ASSERT_EQ(cloudHops.size(), 2u);
    EXPECT_EQ(cloudHops[1].back(), 0);
    EXPECT_EQ(frame.GetToolbarIds(9999), nullptr);
}

TEST(QVFrameTest, TheReportBarSelectsTheStoredScale)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    struct Case
    {
        int scale;
        wxString selected;
    };
    for (const Case& c : {Case{85, wxT("85%")}, Case{87, wxT("")}, Case{150, wxT("150%")}})
    {
        SCOPED_TRACE(c.scale);
        world.Opts().SetInt(O_PRINT_SCALE, c.scale);
        VPanel* bar = new VPanel(frame.GetNotebook(), wxID_ANY);
        bar->SetSizer(QVFrame::GenPreviewToolbar(bar));
        wxChoice* scale = wxDynamicCast(bar->FindWindow(VPanelPreview::ID_SCALE_CHOICE), wxChoice);
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(scale->GetCount(), 25u);
        EXPECT_EQ(scale->GetStringSelection(), c.selected);
        wxChoice* reports =
            wxDynamicCast(bar->FindWindow(VPanelPreview::ID_REPORT_CHOICE), wxChoice);
        ASSERT_NE(reports, nullptr);
        EXPECT_EQ(reports->GetStringSelection(), wxT("No Report Selection Made"));
        bar->Destroy();
    }
}

TEST(QVFrameTest, ABareTitleBarHoldsOnlyItsTitle)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    VPanel* bar =
        frame.CreateTitleWindow(frame.GetNotebook(), wxT("Plain"), 0, nullptr, false, false, 0);
    EXPECT_EQ(bar->GetChildren().GetCount(), 1u);
    EXPECT_EQ(bar->GetTitle(), wxT("Plain"));
    bar->Destroy();
    VPanel* full = frame.CreateTitleWindow(frame.GetNotebook(), wxT("Hops"), RT_HOPS, nullptr,
                                           false, true, RT_HOPS);
    EXPECT_GE(full->GetChildren().GetCount(), 4u);  // icon, title, activity, tool bars
    full->Destroy();
}

// A title set on a shown report bar stays in the room the bar's sizer gave it, cut with an
// ellipsis, and never runs under the report choice beside it (as typing into a list's search
// sets the preview's title on every key).
TEST(QVFrameTest, ATitleStaysInItsRoomBesideTheReportBarsChoices)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    VPanel* bar = frame.CreateTitleWindow(frame.GetNotebook(), wxEmptyString,
                                          VPanelPreview::ID_TEXT_PREVIEW, nullptr, false, false, 0);
    bar->SetSize(wxSize(560, 44));
    bar->Layout();
    PumpFor(100);
    wxWindow* title = bar->GetTitleWindow();
    wxWindow* reports = bar->FindWindow(VPanelPreview::ID_REPORT_CHOICE);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(reports, nullptr);
    const wxRect room = title->GetRect();
    for (const wchar_t* text : {L"Best Pale Ale (BESTMALZ), the long-keeping batch of the spring",
                                L"Apple Juice", L"Pale Malt, Golden Promise (Thomas Fawcett)"})
    {
        SCOPED_TRACE(text);
        bar->SetTitle(text);
        PumpFor(50);
        EXPECT_EQ(bar->GetTitle(), text);
        EXPECT_EQ(title->GetRect(), room);
        EXPECT_LT(title->GetScreenRect().GetRight(), reports->GetScreenRect().GetLeft());
    }
    bar->Destroy();
}

// The preview beside the recipe list, with the tree at its first width, is narrower than the
// report bar's row at the window's first size on a 1366 x 768 screen (1229 x 691) and at the
// smallest window the program is made for (1024 x 600): the row wraps, and its tools and
// choices stay whole inside the pane, whether the report choice holds a recipe's reports or the
// longer text shown before any report; they were cut off at its edge ("Save" of "Save report").
TEST(QVFrameTest, TheReportBarKeepsItsToolsWholeInANarrowPreview)
{
    ShellWorld world(/*withTypes=*/false);  // the program's recipes and their reports
    ProgramCharacterCell cell;              // the tree's first width follows it
    QVFrame& frame = world.Frame();
    QVDocument& doc = world.Document();
    VView* recipes = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
    ASSERT_NE(recipes, nullptr);
    VPanelPreview* preview = recipes->GetPreview();
    ASSERT_NE(preview, nullptr);
    VPanel* bar = preview->GetTitleBar();
    ASSERT_NE(bar, nullptr);
    VToolbar* tools = nullptr;
    for (wxWindow* child : bar->GetChildren())
        if (auto* toolbar = dynamic_cast<VToolbar*>(child))
            tools = toolbar;
    ASSERT_NE(tools, nullptr);
    wxChoice* reports = preview->GetReportChoiceControl();
    wxWindow* choices[] = {reports, preview->GetScaleChoiceControl()};
    ASSERT_TRUE(PumpUntil([&] { return reports->GetCount() > 1; }));  // the first recipe's
    const wxArrayString fillings[] = {reports->GetStrings(),
                                      wxArrayString(1, wxT("No Report Selection Made"))};
    // The choice is refilled in a window of one size, as selecting another record does.
    for (const wxSize& size : {wxSize(1024, 600), wxSize(1229, 691), wxSize(1600, 900)})
        for (const wxArrayString& names : fillings)
        {
            SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << ", " << names[0]);
            frame.SetSize(size);
            preview->SetToolbarChoice(VPanelPreview::ID_REPORT_CHOICE, names, 0);
            PumpFor(300);
            const wxRect room = bar->GetScreenRect().Intersect(preview->GetScreenRect());
            EXPECT_GE(tools->GetSize().x, tools->GetBestSize().x);
            EXPECT_GE(tools->GetSize().y, tools->GetBestSize().y);
            for (int id : {M_PRINT, M_SAVE_PREVIEW})
            {
                SCOPED_TRACE(id);
                EXPECT_TRUE(tools->GetToolFits(id));
                wxRect tool = tools->GetToolRect(id);
                tool.SetPosition(tools->ClientToScreen(tool.GetPosition()));
                EXPECT_FALSE(tool.IsEmpty());
                EXPECT_TRUE(room.Contains(tool))
                    << tool.x << "," << tool.y << " " << tool.width << "x" << tool.height << " in "
                    << room.x << "," << room.y << " " << room.width << "x" << room.height;
                for (wxWindow* choice : choices)
                    EXPECT_FALSE(tool.Intersects(choice->GetScreenRect()));
            }
            for (wxWindow* choice : choices)
            {
                EXPECT_TRUE(room.Contains(choice->GetScreenRect()));
                EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x);
            }
        }
}

TEST(QVFrameTest, EveryCommandShownHasAShortNameATipAndAnIcon)
{
    ShellWorld world(/*withTypes=*/false);
    std::vector<int> ids = QVFrame::GetShownCommandIds();
    EXPECT_GT(ids.size(), 150u);
    for (int id : ids)
    {
        SCOPED_TRACE(id);
        wxString name, tip;
        EXPECT_TRUE(QGetRes()->GetShortMenuName(id, name) && !name.empty());
        EXPECT_TRUE(QGetRes()->GetTip(id, tip) && !tip.empty());
        EXPECT_TRUE(QGetRes()->HasIcon(id));
    }
    for (int title : {S_MENU_FILE, S_MENU_EDIT, S_MENU_VIEW, S_MENU_LOCAL, S_MENU_CLOUD,
                      S_MENU_TOOLS, S_MENU_UNITS, S_MENU_HELP})
        EXPECT_FALSE(QGetRes()->GetString(title).empty()) << title;
    EXPECT_NE(QGetRes()->GetFrameIconBundle(M_APP), nullptr);
}

TEST(QVFrameTest, TheStatusBarCarriesItsToolbarOnTheLastField)
{
    ShellWorld world;
    QVFrame& frame = world.Frame();
    ASSERT_TRUE(PumpUntil([&frame] { return frame.IsFirstIdleDone(); }));
    PumpFor(50);
    wxStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFieldsCount(), 5);
    ASSERT_NE(frame.GetStatusToolbar(), nullptr);
    EXPECT_EQ(frame.GetStatusToolbar()->GetToolCount(), 6u);  // the spacer and five tools
    wxRect field;
    bar->GetFieldRect(QVFrame::STATUS_TOOLBAR, field);
    EXPECT_EQ(frame.GetStatusToolbar()->GetRect(), field);
    frame.SetStatus(wxT("2 items selected"), QVFrame::STATUS_SELECTION);
    EXPECT_EQ(bar->GetStatusText(QVFrame::STATUS_SELECTION), wxT("2 items selected"));
}

TEST(QVFrameTest, MainWindowScreenshot)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    const struct
    {
        const wchar_t* name;
        double alpha;
    } hops[] = {{L"Cascade", 5.5}, {L"Centennial", 10.0}, {L"East Kent Goldings", 5.0},
                {L"Fuggle", 4.5},  {L"Hallertau", 4.0},   {L"Nelson Sauvin", 12.0},
                {L"Saaz", 3.5},    {L"Simcoe", 13.0}};
    for (const auto& hop : hops)
    {
        int id = world.AddRecord(RT_HOPS, HOP_NAME, hop.name);
        QData(doc.GetDb(), id).SetDouble(HOP_ALPHA, hop.alpha);
    }
    QVFrame& frame = world.Frame();
    frame.SetSize(60, 40, 1280, 860);
    VView* list = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetList(), nullptr);
    EXPECT_EQ(list->GetList()->GetItemCount(), 8);
    PumpFor(1500);
    wxString path = SaveScreenshot(GrabFrame(&frame), wxT("main-window"));
    EXPECT_FALSE(path.empty());
}
