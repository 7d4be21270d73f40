// The recipe editor's view on a recipe opened through the shell: which tab layouts are built when,
// one working copy on every tab, the rebuild after a type change (after the type control's own
// event), the Mash tab, the type-dependent fields and tools, the glass swatch and the lock. The
// tabs are laid out by small recording layouts of the test's own, so that the view is tried
// whatever the tabs' real layouts hold.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "Editor/QVRecipeUndoList.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVMisc.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VToolbar.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
const int TabOrder[] = {S_R_FORM_DESIGN, S_R_FORM_YEAST,   S_R_FORM_WATER, S_R_FORM_MASH,
                        S_R_FORM_TIMERS, S_R_FORM_SESSION, S_R_FORM_NOTES, S_R_FORM_WATER_DETAILS};

std::map<int, int>& Builds()
{
    static std::map<int, int> builds;
    return builds;
}

// The fields each recording layout shows: the Design tab the type, lock, list and the fields the
// type and lock enable; the Yeast tab the field that makes its layout follow the yeast.
std::vector<int> FieldsOf(int templateId)
{
    switch (templateId)
    {
    case S_R_FORM_DESIGN:
        return {F_R_LOCKED,        F_R_TYPE,         F_R_BREWER,        F_R_EFFICIENCY,
                F_R_TUN_DEADSPACE, F_R_OG_SECONDARY, F_R_SECONDARY_AGE, F_R_TERTIARY_AGE,
                F_R_TERTIARY_TEMP, F_R_INGREDIENTS};
    case S_R_FORM_YEAST:
        return {F_R_COUNT_VIABLE_CELLS, F_R_YEAST_AGE};
    case S_R_FORM_NOTES:
        return {F_R_BREWER, F_R_TASTE_RATING};
    case S_R_FORM_WATER_DETAILS:
        return {F_R_TOP_UP, F_R_TUN_DEADSPACE, F_R_BOIL_SIZE};
    case S_R_FORM_TIMERS:
        return {F_R_BOIL_TIME};
    default:
        return {F_R_TOP_UP};
    }
}

template <int TemplateId> VSizer* RecordingLayout(wxWindow* parent, QData* recipe, int)
{
    ++Builds()[TemplateId];
    VSizerFactory f(parent, *recipe);
    VSizer* box = VSizer::NewBoxSizer(0);
    if (TemplateId == S_R_FORM_DESIGN)
    {
        // The Design tab's tool bar with the two tools only a beer has.
        VToolbar* tools = new VToolbar(parent, QVRecipeEditor::TOOLBAR_ID);
        tools->AddTool(M_CONVERT_RECIPE, wxT("Convert"), wxBitmap(16, 16));
        tools->AddTool(M_ADJUST_BITTERNESS, wxT("Bitterness"), wxBitmap(16, 16));
        tools->Realize();
        box->AsSizer()->Add(tools, 0);
        box->Add(f.GetButtonGroup({M_R_UNDO_INGREDIENT}, VButtonLine::Row, 0, VButtonLook::Text), 0,
                 false, 1);
    }
    box->Add(f.GetGroup(FieldsOf(TemplateId), nullptr), 0, true, 1);
    return box;
}

class QVRecipeEditorViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Builds().clear();
        QVRecipeFunctions& s = QVRecipeBindings::Functions();
        s.Set(QVRecipeFn::RecipeSizerFunc, &RecordingLayout<S_R_FORM_DESIGN>);
        s.Set(QVRecipeFn::RecipeYeastSizerFunc, &RecordingLayout<S_R_FORM_YEAST>);
        s.Set(QVRecipeFn::WaterProfileSizer, &RecordingLayout<S_R_FORM_WATER>);
        s.Set(QVRecipeFn::MashSizerFunc, &RecordingLayout<S_R_FORM_MASH>);
        s.Set(QVRecipeFn::TimerSizerFunc, &RecordingLayout<S_R_FORM_TIMERS>);
        s.Set(QVRecipeFn::RecipeSessionSizerFunc, &RecordingLayout<S_R_FORM_SESSION>);
        s.Set(QVRecipeFn::NotesSizerFunc, &RecordingLayout<S_R_FORM_NOTES>);
        s.Set(QVRecipeFn::WaterTabSizerFunc, &RecordingLayout<S_R_FORM_WATER_DETAILS>);
    }

    VView* OpenNew(int type, const wxString& name = wxT("Session Ale"))
    {
        return world.Open(world.AddRecipe(name, type));
    }

    // Chooses a type in the Design tab's type control as the brewer does, the control focused,
    // and lets the idle time pass; the control must outlive its own event.
    void ChooseType(VView* view, int type)
    {
        VPanel* design = world.Page(view, S_R_FORM_DESIGN);
        wxChoice* control = dynamic_cast<wxChoice*>(design->FindWindow(F_R_TYPE));
        ASSERT_NE(control, nullptr);
        control->SetFocus();
        control->SetSelection(type);
        wxCommandEvent event(wxEVT_CHOICE, F_R_TYPE);
        event.SetEventObject(control);
        event.SetInt(type);
        const int builds = Builds()[S_R_FORM_DESIGN];
        control->ProcessWindowEvent(event);
        // Still the same control and layout while its event runs: the rebuild waits for idle.
        EXPECT_EQ(design->FindWindow(F_R_TYPE), control);
        EXPECT_EQ(Builds()[S_R_FORM_DESIGN], builds);
        EXPECT_TRUE(design->IsRebuildPending());
        EXPECT_TRUE(PumpUntil([design] { return !design->IsRebuildPending(); }));
        EXPECT_EQ(Builds()[S_R_FORM_DESIGN], builds + 1);
    }

    static QData& WorkingCopy(VView* view)
    {
        return EditorGuiWorld::EditPanel(view)->GetEditData();
    }

    EditorGuiWorld world;
};

TEST_F(QVRecipeEditorViewTest, OpeningBuildsDesignTimersAndNotesAndYeastWhenFirstShown)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    VNotebook* notebook = world.Notebook(view);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 8u);
    const wxString captions[] = {wxT("Design"), wxT("Yeast"),        wxT("Water"),
                                 wxT("Mash"),   wxT("Timers"),       wxT("Brew session"),
                                 wxT("Notes"),  wxT("Water details")};
    for (size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(notebook->GetPage(i), world.Page(view, TabOrder[i]));
        EXPECT_EQ(notebook->GetPageText(i), captions[i]);
        const bool atOnce = TabOrder[i] == S_R_FORM_DESIGN || TabOrder[i] == S_R_FORM_TIMERS ||
                            TabOrder[i] == S_R_FORM_NOTES;
        EXPECT_EQ(Builds()[TabOrder[i]], atOnce ? 1 : 0);
    }
    EXPECT_EQ(notebook->GetPage(0)->GetId(), S_R_FORM_DESIGN);
    EXPECT_EQ(notebook->GetSelection(), 0);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_YEAST));
    EXPECT_EQ(Builds()[S_R_FORM_YEAST], 1);
    EXPECT_NE(world.Page(view, S_R_FORM_YEAST)->FindWindow(F_R_COUNT_VIABLE_CELLS), nullptr);
    // The Yeast tab follows its yeast: shown again it keeps its layout while the yeast is the
    // same, and is laid out again once a dry yeast was chosen elsewhere; the Notes tab is not.
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_YEAST));
    EXPECT_EQ(Builds()[S_R_FORM_YEAST], 1);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    EditorGuiWorld::MakeFirstYeastDry(WorkingCopy(view));
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_YEAST));
    EXPECT_EQ(Builds()[S_R_FORM_YEAST], 2);
    EXPECT_EQ(Builds()[S_R_FORM_NOTES], 1);
}

std::vector<int>& MenuIds()
{
    static std::vector<int> ids;
    return ids;
}

wxMenu* RecordMenu(const int* ids)
{
    for (; *ids != -1; ++ids)
        MenuIds().push_back(*ids);
    return new wxMenu;
}

// The editor's header shows the recipe's name as typed, an "&" in it too (the toolkit took it for
// a mnemonic mark: "Black  Tan", "BlackTan/x").
TEST_F(QVRecipeEditorViewTest, TheHeaderShowsANameWithAnAmpersandWhole)
{
    for (const wxString name : {wxT("Black & Tan"), wxT("Black&Tan/x")})
    {
        SCOPED_TRACE(name);
        VView* view = OpenNew(QVEditorRules::ALL_GRAIN, name);
        ASSERT_NE(view, nullptr);
        VPanel* header = view->GetTitlebar();
        ASSERT_TRUE(header && header->HasTitle());
        EXPECT_EQ(ShownLabel(header->GetTitleWindow()).utf8_string(), name.utf8_string());
        EXPECT_EQ(view->GetTitle(), name);
    }
}

TEST_F(QVRecipeEditorViewTest, TheIngredientListGetsItsPopUpMenuFromTheMainFrame)
{
    MenuIds().clear();
    QVRecipeEditor::GetLinks().buildPopupMenu.Set(&RecordMenu);
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(
        dynamic_cast<VListCtrl*>(world.Page(view, S_R_FORM_DESIGN)->FindWindow(F_R_INGREDIENTS)),
        nullptr);
    // Cut, copy, paste, a separator and delete, once for the one list.
    const std::vector<int> expected = {M_R_CUT_INGREDIENTS, M_R_COPY_INGREDIENTS,
                                       M_R_PASTE_INGREDIENTS, 0, M_R_DELETE_INGREDIENT};
    EXPECT_EQ(MenuIds(), expected);
}

TEST_F(QVRecipeEditorViewTest, EveryTabEditsTheOneWorkingCopyAndATypedValueFollowsTheTabs)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    QData& copy = WorkingCopy(view);
    EXPECT_NE(copy.GetId(), view->GetDataId());  // a clone: the stored recipe waits for a save
    for (int templateId : TabOrder)
    {
        SCOPED_TRACE(templateId);
        ASSERT_NE(world.Page(view, templateId), nullptr);
        EXPECT_EQ(world.Page(view, templateId)->GetEditData().GetId(), copy.GetId());
    }
    auto brewerOn = [&](int templateId)
    { return dynamic_cast<wxTextCtrl*>(world.Page(view, templateId)->FindWindow(F_R_BREWER)); };
    ASSERT_NE(brewerOn(S_R_FORM_DESIGN), nullptr);
    brewerOn(S_R_FORM_DESIGN)->ChangeValue(wxT("Anna"));
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    EXPECT_EQ(brewerOn(S_R_FORM_NOTES)->GetValue(), wxT("Anna"));
    EXPECT_EQ(copy.GetString(F_R_BREWER), wxT("Anna"));
    EXPECT_EQ(QData(view->GetDb(), view->GetDataId()).GetString(F_R_BREWER), wxT(""));
    // And back from the Notes tab to the Design tab.
    brewerOn(S_R_FORM_NOTES)->ChangeValue(wxT("Bo"));
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_DESIGN));
    EXPECT_EQ(brewerOn(S_R_FORM_DESIGN)->GetValue(), wxT("Bo"));
    // A change of the working copy pushed to every tab shows on each.
    copy.SetString(F_R_BREWER, L"Cy");
    QVRecipeEditor::PushDataAllTabs(*world.EditPanel(view), copy);
    EXPECT_EQ(brewerOn(S_R_FORM_DESIGN)->GetValue(), wxT("Cy"));
    EXPECT_EQ(brewerOn(S_R_FORM_NOTES)->GetValue(), wxT("Cy"));
    // A handler of a tab passes its tab.
    copy.SetString(F_R_BREWER, L"Di");
    QVRecipeEditor::PushDataAllTabs(*world.Page(view, S_R_FORM_NOTES), copy);
    EXPECT_EQ(brewerOn(S_R_FORM_DESIGN)->GetValue(), wxT("Di"));
    EXPECT_EQ(brewerOn(S_R_FORM_NOTES)->GetValue(), wxT("Di"));
    // Undoing a tool's change of the whole recipe shows the recipe as it was on every tab.
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    QData before(copy.GetDb(), copy.Clone());
    copy.SetString(F_R_BREWER, L"Ed");
    QVRecipeUndoList::AddRecipeUndo(*design, before, copy, M_SCALE_RECIPE);
    before.Free();  // the caller's copy; the undo keeps its own
    QVRecipeEditor::PushDataAllTabs(*design, copy);
    ASSERT_EQ(brewerOn(S_R_FORM_NOTES)->GetValue(), wxT("Ed"));
    EXPECT_TRUE(QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, *design, copy));
    EXPECT_EQ(copy.GetString(F_R_BREWER), wxT("Di"));
    EXPECT_EQ(brewerOn(S_R_FORM_DESIGN)->GetValue(), wxT("Di"));
    EXPECT_EQ(brewerOn(S_R_FORM_NOTES)->GetValue(), wxT("Di"));
}

TEST_F(QVRecipeEditorViewTest, ATypeChangeLaysTheTabsOutAgainOnceTheTypeControlsEventIsOver)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_YEAST));
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_DESIGN));
    ASSERT_EQ(world.TabIndex(view, S_R_FORM_MASH), 3);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    auto enabled = [design](int id) { return design->FindWindow(id)->IsEnabled(); };
    auto toolEnabled = [design](int id)
    {
        return dynamic_cast<VToolbar*>(design->FindWindow(QVRecipeEditor::TOOLBAR_ID))
            ->GetToolEnabled(id);
    };
    EXPECT_TRUE(enabled(F_R_EFFICIENCY));
    EXPECT_TRUE(toolEnabled(M_CONVERT_RECIPE));

    ChooseType(view, QVEditorRules::EXTRACT);
    EXPECT_EQ(WorkingCopy(view).GetInt(F_R_TYPE), QVEditorRules::EXTRACT);
    EXPECT_EQ(dynamic_cast<wxChoice*>(design->FindWindow(F_R_TYPE))->GetSelection(), 0);
    EXPECT_EQ(world.TabIndex(view, S_R_FORM_MASH), -1);
    EXPECT_EQ(world.Notebook(view)->GetPageCount(), 7u);
    EXPECT_FALSE(enabled(F_R_EFFICIENCY));
    EXPECT_FALSE(enabled(F_R_TUN_DEADSPACE));
    // An extract is still a beer: it may be converted to all grain and its bitterness adjusted.
    EXPECT_TRUE(toolEnabled(M_CONVERT_RECIPE));
    EXPECT_TRUE(toolEnabled(M_ADJUST_BITTERNESS));
    // The other laid-out tabs wait to be shown; the Timers tab keeps its layout.
    EXPECT_TRUE(world.Page(view, S_R_FORM_NOTES)->IsLayoutDeferred());
    EXPECT_TRUE(world.Page(view, S_R_FORM_YEAST)->IsLayoutDeferred());
    EXPECT_FALSE(world.Page(view, S_R_FORM_TIMERS)->IsLayoutDeferred());
    PumpFor(50);
    EXPECT_EQ(Builds()[S_R_FORM_NOTES], 1);
    EXPECT_EQ(Builds()[S_R_FORM_TIMERS], 1);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    EXPECT_EQ(Builds()[S_R_FORM_NOTES], 2);
    EXPECT_EQ(Builds()[S_R_FORM_TIMERS], 1);

    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_DESIGN));
    ChooseType(view, QVEditorRules::WINE);
    EXPECT_FALSE(toolEnabled(M_CONVERT_RECIPE));
    EXPECT_FALSE(toolEnabled(M_ADJUST_BITTERNESS));
    EXPECT_EQ(world.TabIndex(view, S_R_FORM_MASH), -1);
    ChooseType(view, QVEditorRules::ALL_GRAIN);
    EXPECT_EQ(world.TabIndex(view, S_R_FORM_MASH), 3);
    EXPECT_TRUE(enabled(F_R_EFFICIENCY));
    EXPECT_TRUE(toolEnabled(M_CONVERT_RECIPE));
    EXPECT_TRUE(toolEnabled(M_ADJUST_BITTERNESS));
}

TEST_F(QVRecipeEditorViewTest, ATypeChangeSetsTheGlassSwatch)
{
    struct Case
    {
        int from, swatch, styleKind, styleSwatch, to, expected;
        const char* why;
    };
    const Case cases[] = {
        {QVEditorRules::ALL_GRAIN, -1, 0, -1, QVEditorRules::WINE, 200, "no swatch of the style"},
        {QVEditorRules::ALL_GRAIN, -1, 3, 1500, QVEditorRules::WINE, 1500, "the style's swatch"},
        {QVEditorRules::ALL_GRAIN, -1, 1, 1500, QVEditorRules::MEAD, 200, "a beer style's"},
        {QVEditorRules::CIDER, 700, 3, 1500, QVEditorRules::WINE, 700, "a chosen swatch stays"},
        {QVEditorRules::WINE, 1500, 3, 1500, QVEditorRules::ALL_GRAIN, -1, "a beer: by colour"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        VView* view = OpenNew(c.from, wxString::FromUTF8(c.why));
        ASSERT_NE(view, nullptr);
        QData& copy = WorkingCopy(view);
        QData style(copy.GetDb(), copy.GetObject(F_R_STYLE));
        ASSERT_TRUE(style.IsValid());
        style.SetInt(F_S_TYPE, c.styleKind);
        style.SetInt(F_S_GLASS, c.styleSwatch);
        copy.SetInt(F_R_GLASS_SWATCH, c.swatch);
        ChooseType(view, c.to);
        EXPECT_EQ(copy.GetInt(F_R_GLASS_SWATCH), c.expected);
    }
}

TEST_F(QVRecipeEditorViewTest, ALockedRecipeLeavesOnlyTheLockBoxAndTheIngredientListEnabled)
{
    QDb* db = world.Document().GetDb();
    const int id = world.AddRecipe(wxT("Locked Porter"), QVEditorRules::ALL_GRAIN);
    QData(db, id).SetInt(F_R_LOCKED, 1);
    VView* view = world.Open(id);
    ASSERT_NE(view, nullptr);
    auto expectLocked = [](VPanel* page, bool locked)
    {
        ASSERT_NE(page, nullptr);
        ASSERT_GE(page->GetChildren().size(), 2u);
        for (wxWindow* child : page->GetChildren())
        {
            SCOPED_TRACE(child->GetId());
            const bool kept = child->GetId() == F_R_LOCKED || child->GetId() == F_R_INGREDIENTS;
            EXPECT_EQ(child->IsThisEnabled(), kept || !locked);
        }
    };
    expectLocked(world.Page(view, S_R_FORM_DESIGN), true);
    EXPECT_NE(world.Page(view, S_R_FORM_DESIGN)->FindWindow(F_R_LOCKED), nullptr);
    for (int templateId : {S_R_FORM_WATER, S_R_FORM_WATER_DETAILS, S_R_FORM_SESSION})
    {
        SCOPED_TRACE(templateId);
        ASSERT_TRUE(world.ShowTab(view, templateId));
        expectLocked(world.Page(view, templateId), true);
    }
    expectLocked(world.Page(view, S_R_FORM_TIMERS), false);
    // A page laid out again has new controls: the lock is applied to them too.
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_DESIGN));
    world.Page(view, S_R_FORM_DESIGN)->UpdatePanelSizer(true);
    expectLocked(world.Page(view, S_R_FORM_DESIGN), true);
    // Refreshed again, a locked page keeps the boil size and the undo button disabled, though
    // the boil size is typed and there is a step to undo.
    QData& copy = WorkingCopy(view);
    copy.SetInt(F_R_CALC_BOIL, 0);
    QVRecipeUndoList::AddRecipeUndo(*world.Page(view, S_R_FORM_DESIGN), copy, copy, M_SCALE_RECIPE);
    ASSERT_TRUE(QVRecipeUndoList::HasUndo(*world.Page(view, S_R_FORM_DESIGN), copy));
    for (int templateId : {S_R_FORM_DESIGN, S_R_FORM_WATER_DETAILS})
    {
        SCOPED_TRACE(templateId);
        world.Page(view, templateId)->RefreshCalc(0);
        world.Page(view, templateId)->RefreshCalc(0);
        expectLocked(world.Page(view, templateId), true);
    }
    // Unlocked, the type and the brewer can be typed again.
    copy.SetInt(F_R_LOCKED, 0);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    design->RefreshCalc(0);
    EXPECT_TRUE(design->FindWindow(F_R_TYPE)->IsEnabled());
    EXPECT_TRUE(design->FindWindow(F_R_BREWER)->IsEnabled());
}

TEST_F(QVRecipeEditorViewTest, TheStageFieldsFollowTheStagesAndTheLock)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    QData& copy = WorkingCopy(view);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    struct Case
    {
        int stages;
        bool locked, secondary, tertiary;
    };
    const Case cases[] = {{1, false, false, false},
                          {2, false, true, false},
                          {3, false, true, true},
                          {3, true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stages << (c.locked ? " locked" : ""));
        copy.SetInt(F_R_FERMENTATION_TYPE, c.stages - 1);
        ASSERT_EQ(copy.GetInt(F_R_STAGES), c.stages);
        copy.SetInt(F_R_LOCKED, c.locked ? 1 : 0);
        design->RefreshCalc(0);
        EXPECT_EQ(design->FindWindow(F_R_OG_SECONDARY)->IsEnabled(), c.secondary);
        EXPECT_EQ(design->FindWindow(F_R_SECONDARY_AGE)->IsEnabled(), c.secondary);
        EXPECT_EQ(design->FindWindow(F_R_TERTIARY_AGE)->IsEnabled(), c.tertiary);
        EXPECT_EQ(design->FindWindow(F_R_TERTIARY_TEMP)->IsEnabled(), c.tertiary);
    }
}

TEST_F(QVRecipeEditorViewTest, TheBoilSizeFollowsTheEquipmentAndTheUndoButtonTheUndoList)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    QData& copy = WorkingCopy(view);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_WATER_DETAILS));
    VPanel* details = world.Page(view, S_R_FORM_WATER_DETAILS);
    ASSERT_NE(details->FindWindow(F_R_BOIL_SIZE), nullptr);
    // The default recipe's equipment calculates the boil size: shown, not typed.
    ASSERT_EQ(copy.GetInt(F_R_CALC_BOIL), 1);
    EXPECT_FALSE(details->FindWindow(F_R_BOIL_SIZE)->IsEnabled());
    copy.SetInt(F_R_CALC_BOIL, 0);
    ASSERT_EQ(copy.GetInt(F_R_CALC_BOIL), 0);
    details->RefreshCalc(0);
    EXPECT_TRUE(details->FindWindow(F_R_BOIL_SIZE)->IsEnabled());

    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design->FindWindow(M_R_UNDO_INGREDIENT), nullptr);
    EXPECT_FALSE(design->FindWindow(M_R_UNDO_INGREDIENT)->IsEnabled());  // nothing to undo
    // A step on the view's undo list enables it; taking the step back empties the list again.
    for (bool undo : {true, false})
    {
        if (undo)
            QVRecipeUndoList::AddRecipeUndo(*design, copy, copy, M_SCALE_RECIPE);
        else
            ASSERT_TRUE(QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, *design, copy));
        ASSERT_EQ(QVRecipeUndoList::HasUndo(*design, copy), undo);
        design->RefreshCalc(0);
        EXPECT_EQ(design->FindWindow(M_R_UNDO_INGREDIENT)->IsEnabled(), undo);
    }
}

TEST_F(QVRecipeEditorViewTest, PuttingTheSpargeSaltsInTheKettleMovesThemThereAndBack)
{
    VView* view = OpenNew(QVEditorRules::ALL_GRAIN);
    ASSERT_NE(view, nullptr);
    QData& copy = WorkingCopy(view);
    QDb* db = copy.GetDb();
    QData salt(db, db->New(RT_MISC));
    salt.SetString(F_M_NAME, L"Gypsum");  // the agent's kind follows its name
    salt.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    ASSERT_EQ(salt.GetInt(F_M_WATYPE), QVMisc::GYPSUM);
    salt.SetInt(F_M_USE, QVMisc::USE_SPARGE);
    QData(db, copy.GetObject(F_R_INGREDIENTS)).TAdd(salt.GetId());
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_WATER));
    VPanel* water = world.Page(view, S_R_FORM_WATER);
    for (int toKettle : {1, 0})
    {
        SCOPED_TRACE(toKettle);
        copy.SetInt(F_R_SPARGE_SALTS_TO_BOIL, toKettle);
        water->RefreshCalc(F_R_SPARGE_SALTS_TO_BOIL);
        EXPECT_EQ(salt.GetInt(F_M_USE), toKettle ? QVMisc::USE_BOIL : QVMisc::USE_SPARGE);
    }
}

TEST_F(QVRecipeEditorViewTest, OutsideAnEditorTheViewFunctionsDoNothing)
{
    world.Shell().Frame();
    wxPanel lone(wxTheApp->GetTopWindow(), wxID_ANY);
    QData recipe(world.Document().GetDb(), world.AddRecipe(wxT("Alone"), 2));
    QVRecipeEditor::PushDataAllTabs(lone, recipe);
    QVRecipeEditor::UpdateTabSizers(&lone);
    EXPECT_FALSE(QVRecipeEditor::EnableMashTab(&lone, false));
    EXPECT_FALSE(QVRecipeEditor::EnableMashTab(nullptr, true));
}
}  // namespace
