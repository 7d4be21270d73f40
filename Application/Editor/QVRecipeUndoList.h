// The recipe editor's own undo list: every editor view keeps its undo records in its custom data,
// newest last, and the undo command takes back the newest. Records name ingredients by record id,
// so a replay acts only on ids still listed in the recipe's ingredients.
#pragma once

#include "Recipe/QVRecipeUndo.h"

#include <memory>
#include <vector>

class QData;
class VView;
class wxWindow;

// The undo records of one editor view, oldest first; it owns them.
using QVRecipeUndoArray = std::vector<std::unique_ptr<QVRecipeUndo>>;

class QVRecipeUndoList
{
public:
    // Hands the undo list's functions and the ingredient commands to the recipe's services (once,
    // before a database is declared). The shell frees the lists and the ingredient clipboard
    // itself, calling FreeUndoList and QVEditorList::FreeIngredientClipboard.
    static void InstallUndoFunctions();

    // The view of the recipe's document that shows the window or one of its parents; null when
    // none does (or the recipe's database has no document).
    static VView* GetCurrentView(wxWindow* window, QData& recipe);
    // The undo list of the editor view that shows the window; null while it has none, and for a
    // window of any other view (whose close would not free a list).
    static QVRecipeUndoArray* ListOf(wxWindow& window, QData& recipe);
    // True when that list holds a record to take back (the undo button's state).
    static bool HasUndo(wxWindow& window, QData& recipe);

    // Appends `record` to the list of the editor view showing the window (made on the first push)
    // and answers true: the list owns it from then on. False when no editor view shows the window:
    // the caller keeps it.
    static bool AddToUndoList(QData& recipe, wxWindow& window, QVRecipeUndo* record);
    // Pushes a whole-recipe record of `operation` holding its own clone of `before` (made in the
    // database of `before`); the caller still frees `before`.
    static void AddRecipeUndo(wxWindow& window, QData& before, QData& recipe, int operation);

    // Takes the record back on the editor page `panel`; false when the page has no ingredient list
    // or the record could not be replayed (then nothing changed).
    static bool DoUndo(QVRecipeUndo& record, wxWindow& panel, QData& recipe);
    // Command 9122: replays and destroys the newest record. True without a view (nothing to do),
    // false with an empty list, so that the key may go on.
    static bool UndoIng(int command, wxWindow& panel, QData& recipe);

    // Destroys a list handed over by the shell when its view's close went through.
    static void FreeUndoList(void* list);
};
