// The recipe editor's handlers: each asks the editor's rules what an event means and runs the
// bound action, so that the handlers stay a lookup and a call; and the editor's registration.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorKeys.h"
#include "Editor/QVEditorList.h"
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
// The bound function of each key action; COUNT for select all (the list's own) and for none.
QVRecipeFn FunctionOf(QVEditorKeyAction action)
{
    using A = QVEditorKeyAction;
    using F = QVRecipeFn;
    switch (action)
    {
    case A::DELETE_INGREDIENT:
        return F::DeleteIngredient;
    case A::DUPLICATE:
        return F::Duplicate;
    case A::SUBSTITUTE:
        return F::Substitute;
    case A::COPY:
        return F::CopyIngredients;
    case A::CUT:
        return F::CutIngredients;
    case A::PASTE:
        return F::PasteIngredients;
    case A::AMOUNT_UP:
    case A::AMOUNT_DOWN:
        return F::IncRecipeAmt;
    case A::TIME_DOWN:
    case A::TIME_UP:
        return F::IncRecipeTime;
    case A::UNDO:
        return F::UndoIng;
    case A::ADD_HOPS:
        return F::AddRecipeHops;
    case A::ADD_GRAIN:
        return F::AddRecipeGrain;
    case A::ADD_MISC:
        return F::AddRecipeMisc;
    case A::ADD_WATER:
        return F::AddRecipeWater;
    case A::ADD_YEAST:
        return F::AddRecipeYeast;
    default:
        return F::COUNT;
    }
}
}  // namespace

VCommandFunc QVRecipeEditor::KeyCommand(QVEditorKeyAction action)
{
    const QVRecipeFn fn = FunctionOf(action);
    if (fn == QVRecipeFn::COUNT)
        return action == QVEditorKeyAction::SELECT_ALL ? &QVEditorList::SelectAllIngredients
                                                       : nullptr;
    return QVRecipeBindings::Functions().functions[size_t(fn)].command;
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
    QVRecipeEditorServices& services = QVRecipeTemplates::Services();
    services.bindFunctions.Set(&QVRecipeBindings::Bind);
    // 2. The pages, lists and undo list the recipe tools reach on the editor's pages.
    services.pushDataAllTabs.Set(&PushDataAllTabs);
    services.updateSlider.Set(&UpdateSlider);
    services.refreshGlassBitmap.Set(&RefreshGlassBitmap);
    services.refreshMashDialog.Set(&RefreshMashDialog);
    services.chooseColorIcon.Set(&ChooseColorIcon);
    services.addRecipeMisc.Set(&QVEditorChoosers::AddRecipeMisc);
    services.editIngredientInList.Set(&QVEditorList::EditIngredientInList);
    services.deleteIngredientFromList.Set(&QVEditorList::DeleteIngredientFromList);
    services.addToUndoList.Set(&QVRecipeUndoList::AddToUndoList);
    services.addRecipeUndo.Set(&QVRecipeUndoList::AddRecipeUndo);
    // 3. The fermentation log's computed texts.
    services.ageDataGravity.Set(&QVFermLog::GravityText);
    services.ageDataTemp.Set(&QVFermLog::TempText);
    services.ageDataPh.Set(&QVFermLog::PhText);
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
    if (!command)
    {
        // The shortcut is the editor's even while its action is not built: the key is used up.
        DLog(wxT("Recipe editor: shortcut %d on control %d has no action yet"),
             static_cast<int>(action), id);
        return true;
    }
    command(QVEditorKeys::ActionControlId(action, id), page, recipe);
    return true;
}
