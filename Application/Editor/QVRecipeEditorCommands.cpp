// The recipe view's command function: the menu, tool-bar and pop-up commands the main frame
// routes to the current recipe view, each run on the view's working copy by the editor's part or
// recipe tool that owns it; and the Edit menu while an editor is the current view, with the
// states of its items.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVBrewChecks.h"
#include "Editor/QVBrewSession.h"
#include "Editor/QVEditorKeys.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTools/QVRecipeTools.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

namespace
{
// One command: the function that carries it out and whether it works on the Design page (the
// ingredient commands) or on the view's edit panel.
const struct ViewCommand
{
    int command;
    bool designPage;
    VCommandFunc function;
} ViewCommands[] = {
    {M_R_DELETE_INGREDIENT, true, &QVEditorList::DeleteIngredient},
    {M_R_PASTE_INGREDIENTS, true, &QVEditorList::PasteIngredients},
    {M_R_CUT_INGREDIENTS, true, &QVEditorList::CutIngredients},
    {M_R_COPY_INGREDIENTS, true, &QVEditorList::CopyIngredients},
    {M_ADJUST_BITTERNESS, false, &QVRecipeTools::DoAdjustBitterness},
    {M_ADJUST_GRAVITY, false, &QVRecipeTools::DoAdjustGravity},
    {M_SCALE_RECIPE, false, &QVRecipeTools::DoScaleRecipe},
    {M_CONVERT_RECIPE, false, &QVRecipeTools::DoConvertRecipe},
    {M_ADJUST_COLOR, false, &QVRecipeTools::DoAdjustColor},
    {M_GRAIN_PERCENT, false, &QVRecipeTools::GrainPercentAdjust},
    {M_HOP_IBU, false, &QVRecipeTools::HopIBUAdjust},
    {M_DEFAULT_RECIPE, false, &QVBrewSession::SetDefaultRecipe},
    {M_RESET_SESSION, false, &QVBrewSession::ResetSessionData},
    {M_RESET_SESSION_FIELD, false, &QVBrewSession::ResetSessionField},
    {M_NEW_SESSION, false, &QVBrewSession::NewSession},
    {M_CHECK_RECIPE, false, &QVBrewChecks::CheckRecipe},
};

const ViewCommand* FindViewCommand(int command)
{
    for (const ViewCommand& row : ViewCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

bool LaunchBrewSheet(QData& recipe)
{
    QVRecipeEditor::GetLinks().launchBrewSheet(recipe.GetDb(), recipe.GetId());
    return true;
}

// ---- The Edit menu in the editor ----------------------------------------------------------------

bool IsEditMenuCommand(int command)
{
    return command == M_UNDO || command == M_REDO || command == M_CUT || command == M_COPY ||
           command == M_PASTE;
}

// Where cut, copy and paste go: the text field that has the focus, else the ingredient list that
// has it (on whichever tab), else nowhere.
struct EditTarget
{
    wxTextEntry* text = nullptr;
    VListCtrl* ingredients = nullptr;
};

EditTarget FocusedTarget(wxWindow& editor)
{
    EditTarget target;
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !editor.IsDescendant(focus))
        return target;
    target.text = dynamic_cast<wxTextEntry*>(focus);
    if (target.text)
        return target;
    // The rows of a list are a window of their own inside it.
    for (wxWindow* w = focus; w && w != &editor; w = w->GetParent())
        if (w->GetId() == F_R_INGREDIENTS)
        {
            target.ingredients = dynamic_cast<VListCtrl*>(w);
            break;
        }
    return target;
}

// The focused text field of the editor when it holds typing that the working copy has not taken
// yet: a field whose text goes in when the controls are saved (a number, a conversion or the
// recipe's name goes in at each key) and reads otherwise than the working copy. Null when none.
wxTextCtrl* FieldWithTyping(wxWindow& editor, QData& recipe)
{
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (!field || !editor.IsDescendant(field) || !field->IsEditable())
        return nullptr;
    const int id = field->GetId();
    if (!recipe.HasField(id) || recipe.IsNumeric(id) || recipe.IsConv(id) ||
        id == recipe.GetNameFieldId())
        return nullptr;
    wxString stored;
    return recipe.GetField(id, stored, 0) && field->GetValue() != stored ? field : nullptr;
}

// Typing is the newest change, and the editor keeps no undo of fields: undo takes the typing
// back to the working copy's text and leaves the recipe and the focus where they are.
void UndoTyping(wxTextCtrl& field, QData& recipe)
{
    recipe.PutDlgField(field.GetParent(), field.GetId());
    field.SetInsertionPointEnd();
}

// The ingredient button whose rule an Edit menu item follows on an ingredient list.
int IngredientCommandOf(int command)
{
    return command == M_CUT    ? M_R_CUT_INGREDIENTS
           : command == M_COPY ? M_R_COPY_INGREDIENTS
                               : M_R_PASTE_INGREDIENTS;
}

// The Design page, whose ingredient list the editor's undo records replay on.
wxWindow& DesignPage(VPanel& edit)
{
    wxWindow* design = edit.FindWindow(S_R_FORM_DESIGN);
    return design ? *design : edit;
}

bool CanEdit(int command, VPanel& edit, QData& recipe)
{
    // A locked recipe takes no change, as its ingredient and undo buttons show.
    const bool locked = recipe.GetInt(F_R_LOCKED) == 1;
    if (command == M_UNDO)
        return !locked && (FieldWithTyping(edit, recipe) ||
                           QVRecipeUndoList::HasUndo(DesignPage(edit), recipe));
    if (command == M_REDO)
        return false;  // the editor keeps no redo of its own
    const EditTarget target = FocusedTarget(edit);
    if (target.text)
        return command == M_CUT    ? target.text->CanCut()
               : command == M_COPY ? target.text->CanCopy()
                                   : target.text->CanPaste();
    if (!target.ingredients)
        return false;
    QVButtonInputs inputs;
    inputs.locked = locked;
    inputs.ingredientsSelected = target.ingredients->GetNSelected();
    inputs.clipboardItems = QVEditorList::IngredientClipboardCount();
    return QVEditorKeys::ButtonRule(IngredientCommandOf(command), inputs) ==
           QVButtonRule::ENABLE_EVENT;
}

// After an undo from the menu the tab shown, when it is not the Design tab, shows its ingredient
// list again: the undo refreshed the Design tab only.
void RefreshShownTab(VPanel& edit, QData& recipe)
{
    auto* tabs = dynamic_cast<wxBookCtrlBase*>(edit.FindWindow(QVRecipeEditor::NOTEBOOK_ID));
    wxWindow* shown = tabs ? tabs->GetCurrentPage() : nullptr;
    if (shown && shown != &DesignPage(edit) && QVEditorList::FindList(*shown, F_R_INGREDIENTS))
        QVEditorList::UpdateIngredientList(shown, recipe);
}

void RunEdit(int command, VPanel& edit, QData& recipe)
{
    if (!CanEdit(command, edit, recipe))
        return;
    if (wxTextCtrl* typed = command == M_UNDO ? FieldWithTyping(edit, recipe) : nullptr)
    {
        UndoTyping(*typed, recipe);
        return;
    }
    if (command == M_UNDO)
    {
        QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, DesignPage(edit), recipe);
        RefreshShownTab(edit, recipe);
        return;
    }
    const EditTarget target = FocusedTarget(edit);
    if (target.text)
    {
        if (command == M_CUT)
            target.text->Cut();
        else if (command == M_COPY)
            target.text->Copy();
        else
            target.text->Paste();
        return;
    }
    // The page that holds the focused list: its selection is what is cut or copied.
    wxWindow* page = target.ingredients->GetParent();
    const int ingredientCommand = IngredientCommandOf(command);
    if (ingredientCommand == M_R_CUT_INGREDIENTS)
        QVEditorList::CutIngredients(ingredientCommand, *page, recipe);
    else if (ingredientCommand == M_R_COPY_INGREDIENTS)
        QVEditorList::CopyIngredients(ingredientCommand, *page, recipe);
    else
        QVEditorList::PasteIngredients(ingredientCommand, *page, recipe);
}
}  // namespace

bool QVRecipeEditor::HandlesCommand(int command)
{
    const ViewCommand* row = FindViewCommand(command);
    return command == M_BREWSHEET ? GetLinks().launchBrewSheet.IsSet() : row != nullptr;
}

bool QVRecipeEditor::RecipeCommandFunc(wxEvent& event, int command, VView* view, int)
{
    const bool updateUI = event.GetEventType() == wxEVT_UPDATE_UI;
    // The states of the view's other commands are the document's to give.
    if (updateUI && !IsEditMenuCommand(command))
        return false;
    VPanel* edit = view ? view->GetDialog() : nullptr;
    if (!edit || !edit->GetEditData().IsValid())
        return false;
    QData& recipe = edit->GetEditData();
    // The Edit menu acts in the editor while it is the current view, never on the lists behind
    // it: the editor answers its items whatever their state.
    if (updateUI)
    {
        static_cast<wxUpdateUIEvent&>(event).Enable(CanEdit(command, *edit, recipe));
        return true;
    }
    if (IsEditMenuCommand(command))
    {
        RunEdit(command, *edit, recipe);
        return true;
    }
    if (command == M_BREWSHEET)
        return LaunchBrewSheet(recipe);
    const ViewCommand* row = FindViewCommand(command);
    if (!row)
        return false;
    wxWindow* design = row->designPage ? edit->FindWindow(S_R_FORM_DESIGN) : nullptr;
    // The recipe tools take the command as the template of their dialog. The command is the
    // editor's whatever its function answers (making the default answers false for No), so the
    // document never offers it to its own handlers.
    row->function(command, design ? *design : *edit, recipe);
    return true;
}
