// The real recipe editor does no work that nothing asked for: an editor opened from the recipe list
// is drawn once it is laid out, a tab shown again keeps its layout while the recipe still calls for
// it, a new layout's buttons take their states before they are first drawn, the update-UI handlers
// repaint no button whose state stays, and showing a tab again sets none of its labels anew. Each
// repaint of the toolkit redraws every window around the control too, and a state that changes on
// screen is drawn through the theme's transition.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "Editor/QVRecipeEditor.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "VButton.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/aui/auibook.h>
#include <wx/eventfilter.h>
#include <wx/listbase.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts, while it lives, the paint events of any window whose repainted area meets one of the
// watched controls (in screen coordinates).
class PaintWatch : public wxEventFilter
{
public:
    explicit PaintWatch(const std::vector<wxWindow*>& watched)
    {
        for (wxWindow* w : watched)
            m_rects.push_back(w->GetScreenRect());
        wxEvtHandler::AddFilter(this);
    }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (event.GetEventType() != wxEVT_PAINT || !window)
            return Event_Skip;
        wxRect area = window->GetUpdateRegion().GetBox();
        area.SetPosition(window->ClientToScreen(area.GetPosition()));
        for (const wxRect& rect : m_rects)
            if (area.Intersects(rect))
            {
                ++m_paints;
                break;
            }
        return Event_Skip;
    }
    int Paints() const { return m_paints; }

private:
    std::vector<wxRect> m_rects;
    int m_paints = 0;
};

// Counts, while it lives, the paint events of the recipe editors' tab bars.
class TabBarPaints : public wxEventFilter
{
public:
    TabBarPaints() { wxEvtHandler::AddFilter(this); }
    ~TabBarPaints() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        auto* bar = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject());
        if (event.GetEventType() == wxEVT_PAINT && bar &&
            bar->GetParent()->GetId() == QVRecipeEditor::NOTEBOOK_ID)
            ++m_paints;
        return Event_Skip;
    }
    int Paints() const { return m_paints; }

private:
    int m_paints = 0;
};

// The delete buttons each tab with a list holds, whose update-UI handler disables them while
// nothing is selected.
struct TabButtons
{
    int templateId;
    std::vector<int> buttons;
};
const TabButtons DeleteButtons[] = {
    {S_R_FORM_YEAST, {M_R_DELETE_INGREDIENT}},
    {S_R_FORM_WATER, {M_R_DELETE_INGREDIENT, M_R_DELETE_AGENT}},
    {S_R_FORM_MASH, {M_MASH_DELETE_STEP, M_R_DELETE_INGREDIENT}},
    {S_R_FORM_SESSION, {M_R_DELETE_AGE_DATA}},
};

class QVRecipeEditorQuietTest : public ::testing::Test
{
protected:
    VView* OpenAllGrain()
    {
        VView* view = world.Open(world.AddRecipe(wxT("Quiet Ale"), QVEditorRules::ALL_GRAIN));
        EXPECT_NE(view, nullptr);
        return view;
    }

    // The tab shown and the event loop run until it and its windows are drawn.
    VPanel* ShowAndDraw(VView* view, int templateId)
    {
        EXPECT_TRUE(world.ShowTab(view, templateId));
        PumpFor(300);
        return world.Page(view, templateId);
    }

    EditorGuiWorld world;
};

// A recipe opened from the list by a double click, in the window a laptop's screen gives, is laid
// out out of sight and drawn once it is whole: on screen, each step of its layout drew the editor
// again, its tab bar as many times. Meanwhile no window that GTK does not show holds the keyboard,
// so a key typed at once reaches no hidden window, and the editor's first field takes the focus
// once it is shown.
TEST_F(QVRecipeEditorQuietTest, ARecipeOpenedFromTheListIsDrawnOnceItIsLaidOut)
{
    ScreenOfTheTest screen{wxRect(0, 0, 1366, 768)};  // before the main window is made
    world.Shell().Opts().SetInt(O_PREVIEW_MODE, VView::SPLIT_NONE);  // no web page beside the list
    QVDocument& doc = world.Document();
    wxWindow& frame = world.Shell().FrameWindow();
    VView* recipes = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
    ASSERT_NE(recipes, nullptr);
    VListCtrl* list = recipes->GetList();
    ASSERT_NE(list, nullptr);
    const int recipeId = list->GetFirstSelectedKey();
    ASSERT_NE(recipeId, 0);
    ASSERT_TRUE(FocusForTyping(list));
    TabBarPaints paints;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.SetIndex(list->GetFirstSelectedIndex());
    list->GetEventHandler()->ProcessEvent(activated);
    VView* editor = doc.FindView(M_RECIPE_EDITOR, recipeId);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(FindToolkitFocus(&frame), ToolkitFocus::HIDDEN);
    ASSERT_TRUE(TypeKey(X_KEY_F9));
    VPanel* edit = EditorGuiWorld::EditPanel(editor);
    ASSERT_TRUE(PumpUntil(
        [&] { return paints.Paints() > 0 && edit->IsDescendant(wxWindow::FindFocus()); }));
    PumpFor(300);  // whatever else the opening draws
    EXPECT_EQ(paints.Paints(), 1);
    EXPECT_EQ(FindToolkitFocus(&frame), ToolkitFocus::SHOWN);
}

// The Yeast tab, seen on every tab change, keeps its controls while the recipe's yeast is the same;
// a dry yeast chosen on another tab calls for the rehydration group, and the tab is laid out anew
// when next shown.
TEST_F(QVRecipeEditorQuietTest, AYeastTabShownAgainKeepsItsLayoutUntilTheYeastChanges)
{
    VView* view = OpenAllGrain();
    ASSERT_NE(view, nullptr);
    VPanel* yeast = ShowAndDraw(view, S_R_FORM_YEAST);
    ASSERT_NE(yeast, nullptr);
    wxWeakRef<wxWindow> cells = yeast->FindWindow(F_R_COUNT_VIABLE_CELLS);
    ASSERT_TRUE(cells);
    ASSERT_EQ(yeast->FindWindow(F_R_YEAST_HYDRATE), nullptr);
    for (int visit = 0; visit < 2; ++visit)
    {
        ShowAndDraw(view, S_R_FORM_NOTES);
        ShowAndDraw(view, S_R_FORM_YEAST);
        EXPECT_TRUE(cells) << "visit " << visit;
    }
    ShowAndDraw(view, S_R_FORM_DESIGN);
    EditorGuiWorld::MakeFirstYeastDry(EditorGuiWorld::EditPanel(view)->GetEditData());
    ShowAndDraw(view, S_R_FORM_YEAST);
    EXPECT_FALSE(cells);
    EXPECT_NE(yeast->FindWindow(F_R_YEAST_HYDRATE), nullptr);
    EXPECT_NE(yeast->FindWindow(F_R_COUNT_VIABLE_CELLS), nullptr);
}

// A tab whose layout is built as it is first shown has its delete buttons disabled (nothing is
// selected) as soon as the tab is shown, before the event loop draws it.
TEST_F(QVRecipeEditorQuietTest, ANewLayoutsButtonsHaveTheirStatesBeforeItIsDrawn)
{
    VView* view = OpenAllGrain();
    ASSERT_NE(view, nullptr);
    for (const TabButtons& tab : DeleteButtons)
    {
        SCOPED_TRACE(tab.templateId);
        VPanel* page = world.Page(view, tab.templateId);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsLayoutDeferred());
        world.Notebook(view)->SetSelection(size_t(world.TabIndex(view, tab.templateId)));
        for (int id : tab.buttons)
        {
            wxWindow* button = page->FindWindow(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->IsThisEnabled()) << id;
        }
        PumpFor(20);
    }
}

// The update-UI handler gives a disabled delete button the same state on every tick: nothing of it
// is drawn again while the editor is left alone.
TEST_F(QVRecipeEditorQuietTest, AnIdleEditorRepaintsNoneOfItsDisabledButtons)
{
    VView* view = OpenAllGrain();
    ASSERT_NE(view, nullptr);
    for (const TabButtons& tab : DeleteButtons)
    {
        SCOPED_TRACE(tab.templateId);
        VPanel* page = ShowAndDraw(view, tab.templateId);
        std::vector<wxWindow*> buttons;
        for (int id : tab.buttons)
        {
            buttons.push_back(page->FindWindow(id));
            ASSERT_NE(buttons.back(), nullptr) << id;
            ASSERT_FALSE(buttons.back()->IsThisEnabled()) << id;
        }
        PaintWatch watch(buttons);
        for (int tick = 0; tick < 5; ++tick)
        {
            page->UpdateWindowUI(wxUPDATE_UI_RECURSE);  // as each tick of the idle time does
            PumpFor(40);
        }
        EXPECT_EQ(watch.Paints(), 0);
    }
}

// Showing a tab again puts the working copy's values into its controls: a button or a shown text
// that already shows its value is not set again, and so not measured and drawn again.
TEST_F(QVRecipeEditorQuietTest, PuttingAValueAControlShowsAlreadyRepaintsNothing)
{
    VView* view = OpenAllGrain();
    ASSERT_NE(view, nullptr);
    for (int templateId : {S_R_FORM_DESIGN, S_R_FORM_MASH, S_R_FORM_WATER_DETAILS})
    {
        SCOPED_TRACE(templateId);
        VPanel* page = ShowAndDraw(view, templateId);
        QData& recipe = page->GetEditData();
        std::vector<int> fields;
        std::vector<wxWindow*> controls;
        for (int id : page->GetFieldIds())
        {
            wxWindow* control = page->FindWindow(id);
            if (control && control->IsShownOnScreen() &&
                (dynamic_cast<VButton*>(control) || dynamic_cast<wxStaticText*>(control)))
            {
                fields.push_back(id);
                controls.push_back(control);
            }
        }
        ASSERT_FALSE(fields.empty());
        // The tab's first showing at this size; a button relabels itself once in a new room.
        for (int id : fields)
            recipe.PutDlgField(page, id);
        PumpFor(200);
        PaintWatch watch(controls);
        for (int id : fields)
            recipe.PutDlgField(page, id);
        PumpFor(200);
        EXPECT_EQ(watch.Paints(), 0);
    }
}
}  // namespace
