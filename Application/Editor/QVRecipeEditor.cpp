// The recipe editor's handlers: each asks the editor's rules what an event means and runs the
// bound action, so that the handlers stay a lookup and a call; and the editor's registration.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorKeys.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorProfiles.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VStopWatch.h"

#include <wx/event.h>

namespace
{
// The command each key action runs; NONE has none.
const struct
{
    QVEditorKeyAction action;
    VCommandFunc command;
} KeyCommands[] = {
    {QVEditorKeyAction::DELETE_INGREDIENT, &QVEditorList::DeleteIngredient},
    {QVEditorKeyAction::DUPLICATE, &QVEditorList::Duplicate},
    {QVEditorKeyAction::SUBSTITUTE, &QVEditorProfiles::Substitute},
    {QVEditorKeyAction::SELECT_ALL, &QVEditorList::SelectAllIngredients},
    {QVEditorKeyAction::COPY, &QVEditorList::CopyIngredients},
    {QVEditorKeyAction::CUT, &QVEditorList::CutIngredients},
    {QVEditorKeyAction::PASTE, &QVEditorList::PasteIngredients},
    {QVEditorKeyAction::AMOUNT_UP, &QVEditorList::IncRecipeAmt},
    {QVEditorKeyAction::AMOUNT_DOWN, &QVEditorList::IncRecipeAmt},
    {QVEditorKeyAction::TIME_DOWN, &QVEditorList::IncRecipeTime},
    {QVEditorKeyAction::TIME_UP, &QVEditorList::IncRecipeTime},
    {QVEditorKeyAction::UNDO, &QVRecipeUndoList::UndoIng},
    {QVEditorKeyAction::ADD_HOPS, &QVEditorChoosers::AddRecipeHops},
    {QVEditorKeyAction::ADD_GRAIN, &QVEditorChoosers::AddRecipeGrain},
    {QVEditorKeyAction::ADD_MISC, &QVEditorChoosers::AddRecipeMisc},
    {QVEditorKeyAction::ADD_WATER, &QVEditorChoosers::AddRecipeWater},
    {QVEditorKeyAction::ADD_YEAST, &QVEditorChoosers::AddRecipeYeast},
};
}  // namespace

VCommandFunc QVRecipeEditor::KeyCommand(QVEditorKeyAction action)
{
    for (const auto& row : KeyCommands)
        if (row.action == action)
            return row.command;
    return nullptr;
}

QVRecipeEditor::Links& QVRecipeEditor::GetLinks()
{
    static Links links;
    return links;
}

void QVRecipeEditor::Register()
{
    // 1. The templates: every bound function, bound at each declaration of the recipe.
    QVRecipeBindings::Register();
    QVRecipeHooks& hooks = QVRecipeTemplates::Hooks();
    hooks.bindFunctions.Set(&QVRecipeBindings::Bind);
    // 2. The pages, lists and undo list the recipe tools reach on the editor's pages.
    hooks.pushDataAllTabs.Set(&PushDataAllTabs);
    hooks.updateSlider.Set(&UpdateSlider);
    hooks.refreshGlassBitmap.Set(&RefreshGlassBitmap);
    hooks.refreshMashDialog.Set(&RefreshMashDialog);
    hooks.chooseColorIcon.Set(&ChooseColorIcon);
    hooks.addRecipeMisc.Set(&QVEditorChoosers::AddRecipeMisc);
    hooks.editIngredientInList.Set(&QVEditorList::EditIngredientInList);
    hooks.deleteIngredientFromList.Set(&QVEditorList::DeleteIngredientFromList);
    hooks.addToUndoList.Set(&QVRecipeUndoList::AddToUndoList);
    hooks.addRecipeUndo.Set(&QVRecipeUndoList::AddRecipeUndo);
    // 3. The fermentation log's computed texts.
    hooks.ageDataGravity.Set(&QVFermLog::GravityText);
    hooks.ageDataTemp.Set(&QVFermLog::TempText);
    hooks.ageDataPh.Set(&QVFermLog::PhText);
    // 4. The tables' choosers ask for the recipe type being edited and the wine colour chooser;
    //    the stopwatch recalculates its page.
    QVTableFrame::GetLinks().getChooserRecipeType.Set(&QVEditorChoosers::GetChooserRecipeType);
    QVTableFrame::GetLinks().chooseWineSwatch.Set(&ChooseWineSwatch);
    VStopWatch::RecalcPanelHook().Set(&RecalcStopWatchPanel);
}

bool QVRecipeEditor::RecipeKeyHandler(int id, wxWindow& page, QData& recipe, wxKeyEvent& event)
{
    const QVEditorKey key{id, event.GetKeyCode(), static_cast<int>(event.GetUnicodeKey()),
                          event.GetModifiers()};
    const QVEditorKeyAction action = QVEditorKeys::ActionFor(key);
    if (action == QVEditorKeyAction::NONE)
        return false;
    const VCommandFunc command = KeyCommand(action);
    QV_ASSERT(command != nullptr, wxT("QVRecipeEditor"));
    if (command)
        command(QVEditorKeys::ActionControlId(action, id), page, recipe);
    return true;
}
