// The brewer's stock and shopping list: ingredients bought, imported from a file, taken out for
// a recipe or put on the list, and the brew sheet. Each change of the inventory or the shopping
// list is one undo step; `command` is the command id and `mods` its modifier mask.
#pragma once

#include <wx/dynarray.h>

class QData;
class QDb;
class QUndoOp;
class QVDocument;
class VView;

class QVStock
{
public:
    static constexpr double STOCK_EPSILON = 0.0001;  // a stock within this of zero counts as none
    explicit QVStock(QVDocument& document);

    // Merges the new items `ids` (records of `table`'s database, owned from here on) into the
    // table as one step: an item matching one of the table (same ingredient table id, name and
    // unit kind) adds its amount and balance to it, and with `withNotes` its notes when they are
    // not in the table item's notes already; the others are inserted. Returns the number of items
    // merged or inserted; `step` gets the step run (null when it failed).
    int MergeNewItems(QData& table, wxArrayInt& ids, bool withNotes, QUndoOp** step);
    // The step that adds the new `item` (owned from here on) to the first matching item of
    // `destination`, amount and balance added, or else inserts it; the caller runs it.
    QUndoOp* AddOrInsertItem(QData& destination, QData& item, const wchar_t* caller);
    // A chooser record (RT_CHOOSE_SHOP or RT_CHOOSE_INVENTORY) in `db` whose list holds the
    // recipe's ingredients as new items of `itemType`, each ticked and noted with the recipe's
    // name, duplicates merged; `cloud` presets its cloud box. The caller frees it.
    static int NewIngredientChooser(QDb* db, int chooserType, int itemType, QData& recipe,
                                    bool cloud, int syncTable);
    // The ticked items of a chooser's list, unticked and unlinked into `ids` (the last first);
    // the others are freed.
    static void TakeTickedItems(QData& choices, wxArrayInt& ids);
    bool DoAddInventory(int command, VView* view, int mods);     // the shopping list bought
    bool DoInventoryImport(int command, VView* view, int mods);  // the stock of a file
    // The stock of the records of `source` into the table `inventory` (notes merged); records
    // without stock are left out. The third argument has no effect.
    bool ImportInventoryTable(QData& source, QData& inventory, bool flag);
    // The selected recipe's ingredients out of the inventory, after the brewer's choice; false
    // without a list.
    bool DoRemoveInventory(int command, VView* view, int mods);
    // The recipe's inventory date becomes now, as an undo step of its own.
    void UpdateInvDate(VView* view, QData& recipe);
    // An amount of the selected ingredient into the inventory; false without a list or a
    // selected row.
    bool DoAddInvFromIng(int command, VView* view);
    // The selected recipe's ingredients onto the shopping list; false without a list.
    bool DoAddToCart(int command, VView* view, int mods);
    // One ingredient chosen from its table into the shopping list or inventory the view shows.
    bool DoAddShop(int command, VView* view, int mods);
    bool DoBrewsheet(VView* view, int mods);  // the selected recipe's brew sheet; false: no list
    static void RegisterStock();              // the stock, shopping and brew-log commands

private:
    // Synchronises the cloud top table `tableId` before a command of `view` takes items into or
    // out of it. Queuing the sync may wait for the service's ping, in which the list may close:
    // the view again afterwards, null (logged with `caller`) once it has gone.
    VView* SyncBefore(VView* view, int tableId, const wchar_t* caller);
    // UpdateInvDate after the removal's chooser and step, whose event loops may have closed the
    // list (its key `viewKey`) or taken the recipe away: nothing, logged, once either has gone
    // or the recipe has left the list's table.
    void UpdateInvDateAgain(int viewKey, int recipeId, int recipeType);

    QVDocument& m_doc;
};
