// Adding ingredients to a recipe through the ingredient choosers: each add command opens its
// table's chooser with a new record that receives the choice; while the chooser is open its own
// buttons add the current item without closing it, make a new item in the table, or fetch add-on
// packs. Every addition is one undo record on the editor's list.
#pragma once

#include "QVHook.h"

class QData;
class QDb;
class QUndoOp;
class wxWindow;

class QVEditorChoosers
{
public:
    // What the choosers need of the document above the editor: running a stored insert through its
    // undo stack (false, step freed, when no document holds the record). The module list fills
    // it; while unset a new item is freed.
    struct Links
    {
        QVHook<bool(QData& record, QUndoOp* step)> doUndoable{L"QVEditorChoosers::doUndoable"};
    };
    static Links& GetLinks();

    // Appends ingredient `itemId` to the recipe with an undo record and selects it; without list
    // 7182 on the page the item is added alone (no record, no refresh).
    static void QuickAddNewIngredient(QData& recipe, int itemId, wxWindow& panel);

    // 7445, 7444/9910, 7452/9911/9908, 7446, 7447: the chooser of the kind, its choice added.
    static bool AddRecipeHops(int command, wxWindow& panel, QData& recipe);
    static bool AddRecipeGrain(int command, wxWindow& panel, QData& recipe);
    static bool AddRecipeMisc(int command, wxWindow& panel, QData& recipe);
    static bool AddRecipeYeast(int command, wxWindow& panel, QData& recipe);
    static bool AddRecipeWater(int command, wxWindow& panel, QData& recipe);

    // The choosers' own buttons (the add-on packs' button is the tables' QVTableFrame::
    // ChooserPlugin): add the chooser's record as it stands to the recipe the chooser was opened
    // for (nothing when none is); a new item of the chooser's kind, stored through the document's
    // undo in the table the chooser lists (its cloud table while the cloud box is on).
    static bool QuickAddIngredient(int command, wxWindow& chooser, QData& record);
    static bool AddNewIngredient(int command, wxWindow& chooser, QData& record);

    // The chooser of the kind of record `receivingId` (made in the recipe's database) for the add
    // or substitute command `command`: its title, tables and filter; `named` makes the recipe
    // and page the chooser context while it is open. The chosen id, 0 when cancelled (the
    // receiving record is then freed).
    static int RunChooser(int command, wxWindow& panel, QData& recipe, int receivingId, bool named);

    // The type (7193) of the recipe a chooser was opened for, 2 (all grain) when none.
    static int GetChooserRecipeType();
    // True for a misc record that is one of the eight brewing salts.
    static bool MiscWaterAgentFilter(QData& item, void*);
};
