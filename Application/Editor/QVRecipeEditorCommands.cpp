// The recipe view's command function: the menu, tool-bar and pop-up commands the main frame
// routes to the current recipe view, each run on the view's working copy by the editor's part or
// recipe tool that owns it.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVBrewChecks.h"
#include "Editor/QVBrewSession.h"
#include "Editor/QVEditorList.h"
#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTools/QVRecipeTools.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VView.h"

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
}  // namespace

bool QVRecipeEditor::HandlesCommand(int command)
{
    const ViewCommand* row = FindViewCommand(command);
    return command == M_BREWSHEET ? GetLinks().launchBrewSheet.IsSet() : row != nullptr;
}

bool QVRecipeEditor::RecipeCommandFunc(wxEvent&, int command, VView* view, int)
{
    VPanel* edit = view ? view->GetDialog() : nullptr;
    if (!edit || !edit->GetEditData().IsValid())
        return false;
    QData& recipe = edit->GetEditData();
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
