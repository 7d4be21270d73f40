// The recipe editor's handlers: each asks the editor's rules what an event means and runs the
// bound action, so that the handlers stay a lookup and a call.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorKeys.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "VGlobals.h"

#include <wx/event.h>

namespace
{
// The recipe function of each key action; COUNT where the editor keeps the slot itself.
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

VCommandFunc CommandOf(QVEditorKeyAction action)
{
    const QVRecipeFn fn = FunctionOf(action);
    if (fn == QVRecipeFn::COUNT)
        return action == QVEditorKeyAction::SELECT_ALL
                   ? QVRecipeEditor::GetLinks().selectAllIngredients.Get()
                   : nullptr;
    return QVRecipeTemplates::Services().functions[size_t(fn)].command;
}
}  // namespace

QVRecipeEditor::Links& QVRecipeEditor::GetLinks()
{
    static Links links;
    return links;
}

void QVRecipeEditor::InstallEditorFunctions()
{
    QVRecipeTemplates::Services().Set(QVRecipeFn::RecipeKeyHandler, &RecipeKeyHandler);
    InstallLayoutFunctions();
    InstallViewFunctions();
    QVRecipeUndoList::InstallUndoFunctions();
    InstallBrewDayFunctions();
}

bool QVRecipeEditor::RecipeKeyHandler(int id, wxWindow& page, QData& recipe, wxKeyEvent& event)
{
    const QVEditorKey key{id, event.GetKeyCode(), static_cast<int>(event.GetUnicodeKey()),
                          event.GetModifiers()};
    const QVEditorKeyAction action = QVEditorKeys::ActionFor(key);
    if (action == QVEditorKeyAction::NONE)
        return false;
    const VCommandFunc command = CommandOf(action);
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
