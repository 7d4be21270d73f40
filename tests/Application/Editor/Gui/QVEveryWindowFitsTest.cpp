// Every window of the program laid out for a screen of 1366 x 768 pixels, the common laptop's:
// each tab of the recipe editor in the main window at its first size on that screen, for each
// kind of recipe, and at the other sizes a brewer gives the window and its tree column, down to
// 1024 x 600, also the first size on a screen of 1024 x 600; an editor in a window of its own;
// tabs laid out again after a change on the Design tab, and the Brew session tab's measured
// figures once measured; and every dialog template of every record type as a modal edit lays it
// out.
// Nothing may be cut off: a control lies within what its parent shows or scrolls to and keeps its
// least size, and a text fits its room. No toolkit warning may be logged while they open (a
// critical one fails any GUI test through the test main). No tab nor dialog scrolls sideways: it
// reflows to the window's width and scrolls down only; no tab's tool bar is flattened, nor hides
// tools but behind its overflow button while another bar keeps room empty. Pictures of the
// editor's tabs, the scaling dialog and the water match dialog are saved for a person to
// look at.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "Editor/QVRecipeEditor.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VToolbar.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
const wxRect SCREEN(0, 0, 1366, 768);

const int EDITOR_TABS[] = {S_R_FORM_DESIGN, S_R_FORM_YEAST,        S_R_FORM_WATER,
                           S_R_FORM_MASH,   S_R_FORM_TIMERS,       S_R_FORM_SESSION,
                           S_R_FORM_NOTES,  S_R_FORM_WATER_DETAILS};

// The shell's main window, made on first use.
wxWindow& MainFrame(EditorGuiWorld& world)
{
    world.Shell().Frame();
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxFrame*>(window) && window->IsShown())
            return *window;
    ADD_FAILURE() << "no main window";
    return *wxTopLevelWindows.GetFirst()->GetData();
}

// The windows from `inner` up to its top window whose content is wider than what they show, so
// that they scroll sideways; one line each, empty when none.
wxString SidewaysOverflow(wxWindow* inner)
{
    wxString text;
    for (wxWindow* window = inner; window && !window->IsTopLevel(); window = window->GetParent())
    {
        auto* scrolled = dynamic_cast<wxScrollHelper*>(window);
        const int shown = window->GetClientSize().x;
        const int content = window->GetVirtualSize().x;
        if (scrolled && content > shown + 2)  // 2: the rounding of a layout
            text += wxString::Format(wxT("%s %d needs %d px, shows %d\n"),
                                     window->GetClassInfo()->GetClassName(), window->GetId(),
                                     content, shown);
    }
    return text;
}

// The tool bars among the children of `page` lower than their tools' pictures, one line each;
// empty when none. A tool bar may narrow to an overflow button, never flatten.
wxString SquashedToolBars(wxWindow* page)
{
    wxString text;
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<VToolbar*>(child))
            if (bar->IsShown() && bar->GetSize().y < bar->GetToolBitmapSize().y)
                text +=
                    wxString::Format(wxT("tool bar %d is %d px high, its tools %d\n"), bar->GetId(),
                                     bar->GetSize().y, bar->GetToolBitmapSize().y);
    return text;
}

// The right edge of the last tool that a bar lays out, in the bar's pixels.
int ToolsEnd(VToolbar* bar)
{
    int end = 0;
    for (size_t i = 0; i < bar->GetToolCount(); ++i)
        if (wxSizerItem* place = bar->FindToolByIndex(int(i))->GetSizerItem())
            end = std::max(end, place->GetRect().GetRight() + 1);
    return end;
}

// The tool bars among the children of `page` that hide tools a person cannot reach, one line
// each; empty when none. A bar may hide tools only behind its overflow button, and only while
// no other bar of the page keeps more than two character cells empty beyond its own tools.
wxString HiddenTools(wxWindow* page)
{
    std::vector<VToolbar*> bars;
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<VToolbar*>(child))
            if (bar->IsShown())
                bars.push_back(bar);
    wxString text;
    for (VToolbar* bar : bars)
    {
        if (bar->GetToolBarFits())
            continue;
        if (!bar->HasOverflowButton())
            text += wxString::Format(wxT("tool bar %d hides tools and has no overflow button\n"),
                                     bar->GetId());
        for (VToolbar* other : bars)
        {
            const int empty = other->GetClientSize().x - ToolsEnd(other);
            if (other != bar && empty > 2 * G_CharSize.GetWidth())
                text += wxString::Format(
                    wxT("tool bar %d hides tools while tool bar %d leaves %d px empty\n"),
                    bar->GetId(), other->GetId(), empty);
        }
    }
    return text;
}

// Everything a person could not see or reach of a tab shown in the main window, one line each;
// empty when the tab stays whole.
wxString TabFaults(wxWindow& frame, wxWindow* page)
{
    return LayoutFaultsText(LayoutFaults(&frame, SCREEN)) + SidewaysOverflow(page) +
           SquashedToolBars(page) + HiddenTools(page);
}

// The splitter between the main window's tree column and its notebook; null when none.
wxSplitterWindow* MainSplitter(wxWindow& frame)
{
    for (wxWindow* child : frame.GetChildren())
        if (auto* splitter = dynamic_cast<wxSplitterWindow*>(child))
            return splitter;
    return nullptr;
}

// The main window at `window` pixels, its tree column `treeWidth` pixels wide (0: as wide as it
// opens), as a brewer leaves them by resizing the window and dragging the column's sash.
void SizeMainWindow(wxWindow& frame, const wxSize& window, int treeWidth)
{
    frame.SetSize(wxRect(SCREEN.GetTopLeft(), window));
    PumpFor(50);
    wxSplitterWindow* splitter = MainSplitter(frame);
    if (treeWidth > 0 && splitter)
    {
        // The frame keeps a width only from a drag: the events come as the sash's would.
        wxSplitterEvent dragging(wxEVT_SPLITTER_SASH_POS_CHANGING, splitter);
        dragging.SetSashPosition(treeWidth);
        splitter->ProcessWindowEvent(dragging);
        splitter->SetSashPosition(treeWidth);
        wxSplitterEvent dropped(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
        dropped.SetSashPosition(treeWidth);
        splitter->ProcessWindowEvent(dropped);
    }
    PumpFor(100);
}

// The tabs whose layouts cannot narrow below about 70 character cells (their rows of groups
// and lists hold no more lines): in a narrower page they scroll sideways. Every other tab
// reflows to the page's width.
const int WIDE_TABS[] = {S_R_FORM_YEAST, S_R_FORM_WATER, S_R_FORM_MASH, S_R_FORM_TIMERS,
                         S_R_FORM_NOTES};
const int WIDE_TAB_CELLS = 72;

// Everything a person could not see or reach of the editor's tab `tab`, its page shown in the main
// window on a screen whose usable area is `screen`, one line each; empty when the tab stays whole.
// A wide tab may scroll sideways in a page narrower than its layout.
wxString TabFaultsOnScreen(wxWindow& frame, VPanel* page, int tab, const wxRect& screen)
{
    const bool mayScroll = std::count(std::begin(WIDE_TABS), std::end(WIDE_TABS), tab) &&
                           page->GetClientSize().x < WIDE_TAB_CELLS * G_CharSize.GetWidth();
    return LayoutFaultsText(LayoutFaults(&frame, screen)) +
           (mayScroll ? wxString() : SidewaysOverflow(page)) + SquashedToolBars(page) +
           HiddenTools(page);
}

// A size a brewer gives the main window on a screen: its outer size and the tree column's width
// in character cells (0: as it opens); or, where `editorArea` is given, a window as wide as
// `window` whose height and tree column leave the editor that area.
struct WindowCase
{
    const char* name;  // also names the pictures
    wxSize screen;
    wxSize window;
    int treeCells;
    wxSize editorArea;
};

const WindowCase WINDOW_CASES[] = {
    // The least window, a taller one, a small laptop's screen and the common laptop's, maximised.
    {"1024x600", {1366, 768}, {1024, 600}, 0, wxDefaultSize},
    {"1024x768", {1366, 768}, {1024, 768}, 0, wxDefaultSize},
    {"1280x720", {1366, 768}, {1280, 720}, 0, wxDefaultSize},
    {"1366x768", {1366, 768}, {1366, 768}, 0, wxDefaultSize},
    // The common laptop's with a wider tree column, after the editor was laid out wider.
    {"1366x768-tree40", {1366, 768}, {1366, 768}, 40, wxDefaultSize},
    // A brewer's report: the window about its first size on a screen of 1600 x 900 (90 % each
    // way), the tree column's sash dragged where it leaves the editor 1227 x 666.
    {"editor-1227x666", {1600, 900}, {1440, 810}, 0, wxSize(1227, 666)},
};

class QVEveryWindowFitsTest : public ::testing::Test
{
protected:
    ScreenOfTheTest screen{SCREEN};  // before the world: the main frame takes its size from it
    EditorGuiWorld world;
    const int warningsBefore = QVToolkitWarnings();

    ~QVEveryWindowFitsTest() override
    {
        EXPECT_EQ(QVToolkitWarnings(), warningsBefore) << "toolkit warnings (see the log)";
    }
};

TEST_F(QVEveryWindowFitsTest, EveryEditorTabFitsTheMainWindow)
{
    wxWindow& frame = MainFrame(world);
    // A main window never sized before takes 90 % of the screen each way: 1229 x 691.
    EXPECT_EQ(frame.GetSize(), wxSize(1229, 691));
    printf("The program's character cell here: %d x %d\n", G_CharSize.x, G_CharSize.y);
    for (int type : {QVEditorRules::ALL_GRAIN, QVEditorRules::EXTRACT, QVEditorRules::PARTIAL_MASH,
                     QVEditorRules::CIDER, QVEditorRules::MEAD, QVEditorRules::WINE})
    {
        VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), type));
        ASSERT_NE(view, nullptr);
        for (int tab : EDITOR_TABS)
        {
            SCOPED_TRACE(wxString::Format(wxT("type %d tab %d"), type, tab));
            if (!world.ShowTab(view, tab))
                continue;  // the Mash tab of a recipe that is not mashed
            PumpFor(100);
            EXPECT_EQ(TabFaults(frame, world.Page(view, tab)).utf8_string(), "");
            if (type == QVEditorRules::ALL_GRAIN)
                SaveScreenshot(GrabFrame(&frame), wxString::Format(wxT("fit-editor-tab-%d"), tab));
        }
    }
}

// An editor in a window of its own, on the same screen, opens within the screen and whole, with
// no toolkit warning either.
TEST_F(QVEveryWindowFitsTest, AnEditorInAWindowOfItsOwnFitsTheScreen)
{
    MainFrame(world);
    const int recipeId = world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN);
    VView* view = world.Document().LaunchRecipe(M_RECIPE_EDITOR, recipeId, /*singleView=*/true, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsSingleView());
    ASSERT_TRUE(PumpUntil([view] { return EditorGuiWorld::EditPanel(view)->IsShownOnScreen(); }));
    PumpFor(100);
    EXPECT_EQ(LayoutFaultsText(LayoutFaults(view->GetFrame(), SCREEN)).utf8_string(), "");
}

TEST_F(QVEveryWindowFitsTest, EveryEditorTabStaysWholeAtEveryWindowSize)
{
    wxWindow& frame = MainFrame(world);
    // All grain has every tab; a mead the longest Yeast tab.
    for (int type : {QVEditorRules::ALL_GRAIN, QVEditorRules::MEAD})
    {
        VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), type));
        ASSERT_NE(view, nullptr);
        for (const WindowCase& size : WINDOW_CASES)
        {
            const int cell = G_CharSize.GetWidth();
            SizeMainWindow(frame, size.window, size.treeCells * cell);
            if (size.editorArea.IsFullySpecified())
            {
                // The window less the editor's area is the tree column and the window's bars.
                const wxSize area = world.EditPanel(view)->GetSize();
                wxSplitterWindow* splitter = MainSplitter(frame);
                ASSERT_NE(splitter, nullptr);
                SizeMainWindow(frame, size.window - wxSize(0, area.y - size.editorArea.y),
                               splitter->GetSashPosition() + area.x - size.editorArea.x);
                ASSERT_EQ(world.EditPanel(view)->GetSize(), size.editorArea);
            }
            for (int tab : EDITOR_TABS)
            {
                SCOPED_TRACE(wxString::Format(wxT("%s type %d tab %d: editor %dx%d"), size.name,
                                              type, tab, world.EditPanel(view)->GetSize().x,
                                              world.EditPanel(view)->GetSize().y));
                if (!world.ShowTab(view, tab))
                    continue;
                PumpFor(100);
                EXPECT_EQ(TabFaultsOnScreen(frame, world.Page(view, tab), tab, wxRect(size.screen))
                              .utf8_string(),
                          "");
                if (type == QVEditorRules::ALL_GRAIN)
                    SaveScreenshot(GrabFrame(&frame),
                                   wxString::Format(wxT("fit-%s-tab-%d"), size.name, tab));
            }
        }
    }
}

// Chooses the first equipment the chooser lists through the Design tab's equipment button, as a
// brewer does.
void ChooseFirstEquipment(VPanel* design)
{
    wxTheApp->CallAfter(
        []
        {
            VPanel* chooser = VPanel::GetOpenChooserDialog();
            ASSERT_NE(chooser, nullptr);
            chooser->GetChooserList()->SelectItem(0, /*exclusive=*/true);
            ClickButton(chooser, VID_OK);
        });
    const wxString before = design->FindWindow(F_R_EQUIPMENT_NAME)->GetLabel();
    {
        QVMessageRecorder warnings;  // equipment made for another kind of recipe is only warned of
        QVAllowModal allow;
        ASSERT_TRUE(ClickButton(design, F_R_EQUIPMENT_NAME));
    }
    EXPECT_NE(design->FindWindow(F_R_EQUIPMENT_NAME)->GetLabel(), before) << "none was chosen";
}

// Chooses another type of recipe, still mashed, in the Design tab's type control, as a brewer does.
void ChoosePartialMash(VPanel* design)
{
    auto* control = dynamic_cast<wxChoice*>(design->FindWindow(F_R_TYPE));
    ASSERT_NE(control, nullptr);
    control->SetSelection(QVEditorRules::PARTIAL_MASH);
    wxCommandEvent event(wxEVT_CHOICE, F_R_TYPE);
    event.SetEventObject(control);
    event.SetInt(QVEditorRules::PARTIAL_MASH);
    control->ProcessWindowEvent(event);
}

// A change on the Design tab after which a tab is laid out again, and that tab.
struct LaidOutAgainCase
{
    void (*change)(VPanel* design);
    int tab;
    const char* picture;  // also names the case
};
const LaidOutAgainCase LAID_OUT_AGAIN_CASES[] = {
    {&ChooseFirstEquipment, S_R_FORM_DESIGN, "fit-design-after-equipment"},
    {&ChoosePartialMash, S_R_FORM_DESIGN, "fit-design-after-type"},
    {&ChoosePartialMash, S_R_FORM_SESSION, "fit-session-after-type"},
};

// A tab laid out again after a change on the Design tab keeps the width it opened with in the
// main window at its first size on the laptop's screen, whole, its tool bar with its overflow
// button. Before, the list of the new layout took the width of its columns (the least width went
// to the list of the layout it replaced): the Design tab grew wider than the window, cut the recipe
// type and the ingredient buttons at its edge, scrolled sideways and its tool bar lost its
// overflow button; the Brew session tab grew with its fermentation log.
TEST_F(QVEveryWindowFitsTest, ATabLaidOutAgainKeepsTheWidthItOpenedWith)
{
    wxWindow& frame = MainFrame(world);
    ASSERT_EQ(frame.GetSize(), wxSize(1229, 691));
    for (const LaidOutAgainCase& c : LAID_OUT_AGAIN_CASES)
    {
        SCOPED_TRACE(c.picture);
        VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(world.ShowTab(view, c.tab));
        PumpFor(100);
        VPanel* page = world.Page(view, c.tab);
        ASSERT_EQ(TabFaults(frame, page).utf8_string(), "");
        const int opened = page->GetVirtualSize().x;
        ASSERT_TRUE(world.ShowTab(view, S_R_FORM_DESIGN));
        VPanel* design = world.Page(view, S_R_FORM_DESIGN);
        c.change(design);
        ASSERT_TRUE(design->IsRebuildPending());
        ASSERT_TRUE(PumpUntil([design] { return !design->IsRebuildPending(); }));
        if (c.tab != S_R_FORM_DESIGN)
        {
            ASSERT_TRUE(page->IsLayoutDeferred());
            ASSERT_TRUE(world.ShowTab(view, c.tab));  // laid out again as it is shown
            ASSERT_FALSE(page->IsLayoutDeferred());
        }
        PumpFor(100);
        EXPECT_EQ(page->GetVirtualSize().x, opened);
        EXPECT_EQ(TabFaults(frame, page).utf8_string(), "");
        SaveScreenshot(GrabFrame(&frame), c.picture);
    }
}

// Where the label `id` within `page` does not show its whole text: narrower than the text, or
// reaching beyond the group around it; empty when it shows it whole.
wxString CutText(wxWindow* page, int id)
{
    wxWindow* label = page->FindWindow(id);
    if (!label || !label->IsShownOnScreen())
        return wxString::Format(wxT("label %d is not shown\n"), id);
    const wxString text = label->GetLabel();
    const int width = label->GetTextExtent(text).x;
    const wxRect room(label->GetParent()->GetClientSize());
    wxString cut;
    if (label->GetSize().x < width)
        cut += wxString::Format(wxT("'%s' %d px wide in %d\n"), text, width, label->GetSize().x);
    if (!room.Contains(label->GetRect()))
        cut += wxString::Format(wxT("'%s' at %d + %d beyond the %d px of its group\n"), text,
                                label->GetPosition().x, label->GetSize().x, room.width);
    return cut;
}

// The Brew session tab's measured figures read "not measured" until their values are entered, and
// show their numbers with their units whole once they are, in a main window maximised on the
// laptop's screen: the form is laid out again for the units. Before, the units kept the room of
// the words' empty unit: "82.6 (" for "82.6 %", "173.0 kc" for "173.0 kcal/12oz".
TEST_F(QVEveryWindowFitsTest, TheMeasuredFiguresShowTheirUnitsWhole)
{
    wxWindow& frame = MainFrame(world);
    SizeMainWindow(frame, SCREEN.GetSize(), 0);
    VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    PumpFor(100);
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    // The measured figures with a unit.
    const int figures[] = {F_R_MASH_EFFICIENCY, F_R_ACTUAL_EFFICIENCY, F_R_CALORIES, F_R_ABV};
    wxString notMeasured;
    ASSERT_TRUE(QGetResString(S_NOT_MEASURED, notMeasured));
    for (int id : figures)
        ASSERT_EQ(ShownText(session, id), notMeasured) << id;
    // What the figures are measured from: the gravities and volumes of the brew day (volumes in
    // fluid ounces, as stored: 6.5 and 5.2 gallons).
    QData& recipe = EditorGuiWorld::EditPanel(view)->GetEditData();
    const std::pair<int, double> measured[] = {{F_R_MEASURED_MASH_GRAVITY, 1.040},
                                               {F_R_BOIL_VOL_MEASURED, 6.5 * 128},
                                               {F_R_MEASURED_VOLUME, 5.2 * 128},
                                               {F_R_OG, 1.052},
                                               {F_R_FG, 1.010}};
    for (const auto& [id, value] : measured)
    {
        recipe.SetDouble(id, value);
        recipe.MarkSet(id, true);
    }
    QVRecipeEditor::PushDataAllTabs(*EditorGuiWorld::EditPanel(view), recipe);
    PumpFor(100);
    for (int id : figures)
    {
        SCOPED_TRACE(id);
        EXPECT_NE(ShownText(session, id), notMeasured);
        EXPECT_EQ(CutText(session, id).utf8_string(), "");
        EXPECT_EQ(CutText(session, id + QData::UNIT_ID_OFFSET).utf8_string(), "");
    }
    EXPECT_EQ(TabFaults(frame, session).utf8_string(), "");
    SaveScreenshot(GrabFrame(&frame), wxT("fit-session-measured"));
}

// A first start on a small laptop's screen, 1024 x 600, whose usable area is all of it.
class QVSmallScreenFirstStartTest : public ::testing::Test
{
protected:
    const wxRect screenArea{0, 0, 1024, 600};
    ScreenOfTheTest screen{screenArea};  // before the world: the main frame takes its size from it
    EditorGuiWorld world;
};

// The main window takes the whole screen (90 % of it, 921 x 540, cuts the tool bars and the
// editor's tabs), and the editor in it shows every tab whole, the last tab's title within the
// row of tabs, which has no buttons to scroll it.
TEST_F(QVSmallScreenFirstStartTest, TheMainWindowTakesTheScreenAndTheEditorFitsIt)
{
    wxWindow& frame = MainFrame(world);
    const wxRect first = frame.GetRect();
    EXPECT_EQ(first, screenArea) << first.width << "x" << first.height << " at " << first.x << ","
                                 << first.y;
    VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    for (int tab : EDITOR_TABS)
    {
        SCOPED_TRACE(wxString::Format(wxT("tab %d"), tab));
        ASSERT_TRUE(world.ShowTab(view, tab));  // an all-grain recipe shows every tab
        wxString faults;
        EXPECT_TRUE(RunLoopUntil(
            [&]
            {
                faults = TabFaultsOnScreen(frame, world.Page(view, tab), tab, screenArea);
                return faults.empty();
            }))
            << faults;
        SaveScreenshot(GrabFrame(&frame), wxString::Format(wxT("fit-first-1024x600-tab-%d"), tab));
    }
    const int last = EDITOR_TABS[std::size(EDITOR_TABS) - 1];
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    ASSERT_TRUE(
        world.Notebook(view)->wxAuiNotebook::FindTab(world.Page(view, last), &tabs, &index));
    // As the row last drew it: a title beyond the row's end is not drawn at all.
    auto title = [&] { return tabs->GetPage(size_t(index)).rect; };
    EXPECT_TRUE(PumpUntil(
        [&] { return title().width > 0 && title().GetRight() < tabs->GetClientSize().x; }))
        << "the last tab's title at " << title().x << " + " << title().width << " in a row of "
        << tabs->GetClientSize().x;
}

// The templates laid out in the recipe editor itself, which the test above lays out there.
bool IsEditorLayout(int typeId, int templateId)
{
    return typeId == RT_RECIPE &&
           (templateId == RT_RECIPE || std::find(std::begin(EDITOR_TABS), std::end(EDITOR_TABS),
                                                 templateId) != std::end(EDITOR_TABS));
}

// Pictures of the dialogs a person is to look at, by template.
const std::map<int, const wchar_t*> PICTURES = {{M_SCALE_RECIPE, L"fit-scale-dialog"},
                                                {M_R_WATER_MATCH, L"fit-water-match-dialog"}};

TEST_F(QVEveryWindowFitsTest, EveryFormFitsTheScreenAsAModalEdit)
{
    wxWindow& frame = MainFrame(world);
    const int recipeId = world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN);
    int forms = 0;
    for (QDb* db : {world.Document().GetDb(), static_cast<QDb*>(QGetOpt())})
        for (int typeId : db->GetSchemaIds())
            for (int templateId : db->GetSchema(typeId)->GetDlgTemplateIds())
            {
                if (IsEditorLayout(typeId, templateId))
                    continue;
                SCOPED_TRACE(wxString::Format(wxT("type %d template %d"), typeId, templateId));
                QData record(db,
                             typeId == RT_RECIPE ? QData(db, recipeId).Clone(db) : db->New(typeId));
                auto faults = std::make_shared<wxString>(wxT("no dialog was shown"));
                wxTheApp->CallAfter(
                    [faults, templateId]
                    {
                        PumpFor(50);
                        wxDialog* dialog = TopDialog();
                        if (!dialog)
                            return;
                        *faults = LayoutFaultsText(LayoutFaults(dialog, SCREEN));
                        for (wxWindow* child : dialog->GetChildren())
                            *faults += SidewaysOverflow(child);
                        auto picture = PICTURES.find(templateId);
                        if (picture != PICTURES.end())
                            SaveScreenshot(GrabFrame(dialog), picture->second);
                        ClickButton(dialog, VID_CANCEL);
                    });
                {
                    QVAllowModal allow;
                    record.DoModalEdit(&frame, templateId, wxT("Form"), nullptr,
                                       /*closeOnly=*/false);
                }
                EXPECT_EQ(faults->utf8_string(), "");
                record.Free();
                ++forms;
            }
    EXPECT_GT(forms, 100);  // every record type's forms were laid out, not a few
}
}  // namespace
