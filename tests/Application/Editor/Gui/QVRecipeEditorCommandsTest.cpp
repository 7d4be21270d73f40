// The recipe view's command function as the shell stores it in a recipe view: which command runs
// which function on which page, commands that are not the editor's, a real recipe tool's dialog,
// the brew sheet preview; and pictures of every tab of the editor on the default all-grain recipe.
#include "ControlTestSupport.h"
#include "Editor/QVBrewSession.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeUndoList.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

namespace
{
// The session's questions are answered with their first button (OK, Yes); the page asked on and
// the recipe handed to the document as the default are kept.
wxWindow* g_askedOn = nullptr;
int AnswerFirst(const VMessageRequest& request)
{
    g_askedOn = request.parent;
    return (request.style & wxYES_NO) ? wxYES : wxOK;
}
int g_defaultRecipe = 0;
void KeepDefaultRecipe(QData& recipe)
{
    g_defaultRecipe = recipe.GetId();
}

class QVRecipeEditorCommandsTest : public ::testing::Test
{
protected:
    bool Command(VView* view, int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        return view->m_dialogCommandFunc(event, command, view, 0);
    }

    EditorGuiWorld world;
};

// Each command works on the working copy from its page: the ingredient commands on the Design
// page's selection, the session's commands on the view's edit panel; the stored recipe and the
// clipboard show what ran.
TEST_F(QVRecipeEditorCommandsTest, EachCommandRunsItsFunctionOnItsPageWithTheWorkingCopy)
{
    QVBrewSession::Links& session = QVBrewSession::GetLinks();
    const auto savedDefault = session.saveDefRecipe.Get();
    session.saveDefRecipe.Set(&KeepDefaultRecipe);
    const VMessagePresenter savedPresenter = VSetMessagePresenter(&AnswerFirst);
    const int stored = world.AddRecipe(wxT("Routed Red"), QVEditorRules::ALL_GRAIN);
    QDb* db = world.Document().GetDb();
    QData original(db, stored);
    for (const wxChar* name : {wxT("Cascade"), wxT("Saaz")})
    {
        QData hop(db, db->New(RT_HOPS));
        hop.SetString(F_ING_NAME, name);
        QData(db, original.GetObject(F_R_INGREDIENTS)).TAdd(hop.GetId());
    }
    VView* view = world.Open(stored);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_dialogCommandFunc, &QVRecipeEditor::RecipeCommandFunc);
    VPanel* edit = world.EditPanel(view);
    QData& copy = edit->GetEditData();
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    VListCtrl* list = QVEditorList::FindList(*design, F_R_INGREDIENTS);
    ASSERT_NE(list, nullptr);
    const size_t ingredients = QVRecipe::IngredientIds(copy).size();
    ASSERT_GE(ingredients, 2u);
    QVEditorList::FreeIngredientClipboard();
    wxWindow* undo = design->FindWindow(M_R_UNDO_INGREDIENT);
    ASSERT_NE(undo, nullptr);
    // The ingredient commands, each on the first row selected: the count of the working copy's
    // ingredients and of the clipboard after each, and whether the Design page was refreshed
    // with an undo to offer (its undo button enabled).
    struct Case
    {
        int command;
        size_t ingredients;
        int clipboard;
        bool undoOffered;
    };
    const Case cases[] = {{M_R_COPY_INGREDIENTS, ingredients, 1, false},
                          {M_R_PASTE_INGREDIENTS, ingredients + 1, 1, true},
                          {M_R_CUT_INGREDIENTS, ingredients, 1, true},
                          {M_R_DELETE_INGREDIENT, ingredients - 1, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        list->UpdateList();
        list->DeSelectAll();
        list->SelectItem(0, /*exclusive=*/true);
        undo->Disable();
        EXPECT_TRUE(Command(view, c.command));
        EXPECT_EQ(undo->IsEnabled(), c.undoOffered);
        EXPECT_EQ(QVRecipe::IngredientIds(copy).size(), c.ingredients);
        EXPECT_EQ(QVEditorList::IngredientClipboardCount(), c.clipboard);
    }
    EXPECT_EQ(QVRecipe::IngredientIds(original).size(), ingredients);
    // The default recipe is asked on the edit panel and is the working copy.
    g_askedOn = nullptr;
    EXPECT_TRUE(Command(view, M_DEFAULT_RECIPE));
    EXPECT_EQ(g_askedOn, edit);
    EXPECT_EQ(g_defaultRecipe, copy.GetId());
    // The session's reset puts the measured gravities back to their estimates; the reset of one
    // field does so for the field that has the focus alone.
    const struct
    {
        int command;
        bool finalReset;
    } resets[] = {{M_RESET_SESSION, true}, {M_RESET_SESSION_FIELD, false}};
    for (const auto& c : resets)
    {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
        VPanel* session = world.Page(view, S_R_FORM_SESSION);
        wxWindow* og = session->FindWindow(F_R_OG);
        ASSERT_NE(og, nullptr);
        og->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return edit->GetLastFocusId() == F_R_OG; }));
        const double measuredFinal = copy.GetDouble(F_R_EST_FG) + 0.004;
        copy.SetDouble(F_R_OG, copy.GetDouble(F_R_EST_OG) + 0.010);
        copy.SetDouble(F_R_FG, measuredFinal);
        session->UpdateData(/*save=*/false);
        EXPECT_TRUE(Command(view, c.command));
        EXPECT_DOUBLE_EQ(copy.GetDouble(F_R_OG), copy.GetDouble(F_R_EST_OG));
        EXPECT_DOUBLE_EQ(copy.GetDouble(F_R_FG),
                         c.finalReset ? copy.GetDouble(F_R_EST_FG) : measuredFinal);
    }
    // The document's own commands are not the editor's (the Edit menu's undo, redo, cut, copy
    // and paste are: QVRecipeEditorEditMenuTest).
    for (int other : {M_DELETE, M_RECIPE_EDITOR, M_SELECT_ALL, M_PRINT})
        EXPECT_FALSE(Command(view, other)) << other;
    QVEditorList::FreeIngredientClipboard();
    VSetMessagePresenter(savedPresenter);
    session.saveDefRecipe.Set(savedDefault);
}

TEST_F(QVRecipeEditorCommandsTest, AToolCommandOpensTheToolsDialogOnTheWorkingCopy)
{
    VView* view = world.Open(world.AddRecipe(wxT("Gravity Gold"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    for (int command : {M_ADJUST_GRAVITY, M_SCALE_RECIPE, M_CONVERT_RECIPE})
    {
        SCOPED_TRACE(command);
        const wxString title =
            AnswerDialog([&] { EXPECT_TRUE(Command(view, command)); }, VID_CANCEL);
        wxString expected;
        QGetResShortMenuName(command, expected);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(title, expected);
    }
}

TEST_F(QVRecipeEditorCommandsTest, ANewSessionAsksItsChoicesAndCancelChangesNothing)
{
    VView* view = world.Open(world.AddRecipe(wxT("Session Stout"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    QData& recipe = world.EditPanel(view)->GetEditData();
    const double version = recipe.GetDouble(F_R_VERSION);
    const wxString title =
        AnswerDialog([&] { EXPECT_TRUE(Command(view, M_NEW_SESSION)); }, VID_CANCEL);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(recipe.GetDouble(F_R_VERSION), version);
}

TEST_F(QVRecipeEditorCommandsTest, TheBrewingChecksReportOnTheWorkingCopy)
{
    VView* view = world.Open(world.AddRecipe(wxT("Checked Amber"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    QVMessageRecorder messages;
    EXPECT_TRUE(Command(view, M_CHECK_RECIPE));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, wxT("Checked Amber"));
    EXPECT_FALSE(messages.Messages()[0].text.empty());
}

TEST_F(QVRecipeEditorCommandsTest, TheBrewSheetOpensInAPreviewOfTheWorkingCopy)
{
    VView* view = world.Open(world.AddRecipe(wxT("Sheet Stout"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    const int copy = world.EditPanel(view)->GetEditData().GetId();
    EXPECT_EQ(world.Document().FindView(M_BREWSHEET, copy), nullptr);
    EXPECT_TRUE(Command(view, M_BREWSHEET));
    EXPECT_NE(world.Document().FindView(M_BREWSHEET, copy), nullptr);
}

// Pictures of every tab as this build lays them out, for the brewer's eye.
TEST_F(QVRecipeEditorCommandsTest, PicturesOfEveryTabOfAnAllGrainRecipe)
{
    VView* view = world.Open(world.AddRecipe(wxT("Picture Pale"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    VNotebook* notebook = world.Notebook(view);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 8u);
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        notebook->SetSelection(i);
        PumpFor(150);
        wxString name = notebook->GetPageText(i).Lower();
        name.Replace(wxT(" "), wxT("-"));
        const wxString path =
            SaveScreenshot(GrabFrame(wxTheApp->GetTopWindow()), wxT("editor-tab-") + name);
        EXPECT_TRUE(wxFileExists(path)) << path;
    }
}
// A new 5 gal recipe scaled to 10 gal in the real scaling dialog, as a brewer would: its
// equipment works the boil size out of the batch size (no trub loss or top-up, 4 % cooling
// shrinkage, 64 fl oz boiled off in the hour), so the boil follows: 1280 / 0.96 + 64 =
// 1397.33 fl oz (10.92 gal; it stayed at 640 / 0.96 + 64 = 730.67 fl oz, 5.71 gal, before), and
// the mash takes twice its water. Pictures of its Design and Mash tabs.
TEST_F(QVRecipeEditorCommandsTest, AScaledRecipesBoilFollowsItsBatch)
{
    VView* view = world.Open(world.AddRecipe(wxT("Scaled Pale"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    QData& recipe = world.EditPanel(view)->GetEditData();
    ASSERT_EQ(recipe.GetInt(F_R_CALC_BOIL), 1);
    const double mashWater = recipe.GetDouble(F_R_MASH_TOTAL_WATER);
    QVMessageRecorder messages;
    messages.Script(wxYES);                        // only the sizes changed: scale every ingredient
    EditorGuiWorld::AnswerScaleDialog(wxT("10"));  // gallons, as the brewer types it
    {
        QVAllowModal allow;
        EXPECT_TRUE(Command(view, M_SCALE_RECIPE));
    }
    EXPECT_EQ(messages.Messages().size(), 1u);  // the question; the boil gives the batch
    EXPECT_NEAR(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), 1280, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_BOIL_SIZE), 1280 / 0.96 + 64, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_MASH_TOTAL_WATER), 2 * mashWater, 1e-6);
    EXPECT_EQ(QVRecipe::MashWaterSurplus(recipe), 0);
    for (int tab : {S_R_FORM_DESIGN, S_R_FORM_MASH})
    {
        ASSERT_TRUE(world.ShowTab(view, tab));
        PumpFor(150);
        const wxString path = SaveScreenshot(GrabFrame(wxTheApp->GetTopWindow()),
                                             tab == S_R_FORM_DESIGN ? wxT("editor-scaled-design")
                                                                    : wxT("editor-scaled-mash"));
        EXPECT_TRUE(wxFileExists(path)) << path;
    }
}

// The Design tab's paste and undo buttons read the real clipboard and undo list: a copy enables
// paste, a delete enables undo, and undoing it empties the list again.
TEST_F(QVRecipeEditorCommandsTest, PasteAndUndoButtonsFollowTheClipboardAndTheUndoList)
{
    VView* view = world.Open(world.AddRecipe(wxT("Button Bitter"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    QData& recipe = world.EditPanel(view)->GetEditData();
    auto* list = dynamic_cast<VListCtrl*>(design->FindWindow(F_R_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    QDb* db = recipe.GetDb();
    for (const char* name : {"Cascade", "Saaz"})
    {
        QData hop(db, db->New(RT_HOPS));
        hop.SetString(F_ING_NAME, name);
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TAdd(hop.GetId());
    }
    QVEditorList::UpdateIngredientList(design, recipe);
    ASSERT_GE(list->GetItemCount(), 2);
    auto enabled = [&](int buttonId)
    {
        wxUpdateUIEvent event(buttonId);
        QVRecipeEditor::UpdateIngButtons(*design, recipe, event);
        return event.GetSetEnabled() && event.GetEnabled();
    };
    list->SelectAll();
    EXPECT_TRUE(Command(view, M_R_COPY_INGREDIENTS));
    EXPECT_TRUE(enabled(M_R_PASTE_INGREDIENTS));
    wxWindow* undo = design->FindWindow(M_R_UNDO_INGREDIENT);
    ASSERT_NE(undo, nullptr);
    design->RefreshCalc(0);
    EXPECT_FALSE(undo->IsEnabled());  // a copy is no step
    const int rows = list->GetItemCount();
    list->SelectItem(0, true);
    EXPECT_TRUE(Command(view, M_R_DELETE_INGREDIENT));
    EXPECT_EQ(list->GetItemCount(), rows - 1);
    design->RefreshCalc(0);
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_TRUE(QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, *design, recipe));
    EXPECT_EQ(list->GetItemCount(), rows);
    design->RefreshCalc(0);
    EXPECT_FALSE(undo->IsEnabled());
}

// A click on the gravity slider of the Design tab reaches the main frame's command entry, which
// routes the adjust command back to the editor: the tool's dialog opens.
TEST_F(QVRecipeEditorCommandsTest, ASliderClickOpensItsToolThroughTheFrame)
{
    VView* view = world.Open(world.AddRecipe(wxT("Slider Saison"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    QData& recipe = world.EditPanel(view)->GetEditData();
    const wxString title = AnswerDialog(
        [&] { EXPECT_TRUE(QVRecipeEditor::OnSliderClick(F_R_OG_SLIDER, *design, recipe)); },
        VID_CANCEL);
    wxString expected;
    QGetResShortMenuName(M_ADJUST_GRAVITY, expected);
    EXPECT_EQ(title, expected);
}
}  // namespace
