// The document's shopping-list commands: a recipe's ingredients onto the shopping list, one
// ingredient chosen from its table into the shopping list or the inventory, and a recipe's brew
// sheet; with the registration of every stock, shopping and brew-log command.
#include "Files/QVStock.h"

#include "Files/QVBrewLog.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Tables/QVShop.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"

namespace
{
// What a command of one ingredient offers and makes.
struct ShopCommand
{
    int command;
    int ingredientType;
    int chooserId;   // the chooser's dialog id
    int cloudTable;  // the cloud table the chooser also offers
    int createType;  // a shopping item or an inventory item
};
const ShopCommand SHOP_COMMANDS[] = {
    {M_SHOP_ADD_HOP, RT_HOPS, M_INV_ADD_HOP, T_CLOUD_HOPS, RT_SHOPPING},
    {M_SHOP_ADD_GRAIN, RT_GRAIN, M_INV_ADD_GRAIN, T_CLOUD_GRAIN, RT_SHOPPING},
    {M_SHOP_ADD_YEAST, RT_YEAST, M_INV_ADD_YEAST, T_CLOUD_YEAST, RT_SHOPPING},
    {M_SHOP_ADD_MISC, RT_MISC, M_INV_ADD_MISC, T_CLOUD_MISC, RT_SHOPPING},
    {M_SHOP_ADD_WATER, RT_WATER, M_INV_ADD_WATER, T_CLOUD_WATER, RT_SHOPPING},
    {M_INV_ADD_HOP, RT_HOPS, M_INV_ADD_HOP, T_CLOUD_HOPS, RT_INVENTORY},
    {M_INV_ADD_GRAIN, RT_GRAIN, M_INV_ADD_GRAIN, T_CLOUD_GRAIN, RT_INVENTORY},
    {M_INV_ADD_YEAST, RT_YEAST, M_INV_ADD_YEAST, T_CLOUD_YEAST, RT_INVENTORY},
    {M_INV_ADD_MISC, RT_MISC, M_INV_ADD_MISC, T_CLOUD_MISC, RT_INVENTORY},
    {M_INV_ADD_WATER, RT_WATER, M_INV_ADD_WATER, T_CLOUD_WATER, RT_INVENTORY},
};

// The row of a command; any other command (the new shopping item among them) offers miscs.
const ShopCommand& ShopCommandOf(int command)
{
    for (const ShopCommand& row : SHOP_COMMANDS)
        if (row.command == command)
            return row;
    return SHOP_COMMANDS[3];
}

// Batch volume a misc amount is worked out for: five US gallons in fluid ounces.
constexpr double MISC_BATCH_FL_OZ = 640;

// ---- Commands ----

// A command carried out by one member of the stock on the current view.
template <bool (QVStock::*Do)(int, VView*, int)>
bool StockCommand(QVDocument& doc, const QVCommand& c)
{
    (QVStock(doc).*Do)(c.id, c.view, c.modifiers);
    return true;
}

bool AddInvFromIngCommand(QVDocument& doc, const QVCommand& c)
{
    QVStock(doc).DoAddInvFromIng(c.id, c.view);
    return true;
}

bool BrewsheetCommand(QVDocument& doc, const QVCommand& c)
{
    QVStock(doc).DoBrewsheet(c.view, c.modifiers);
    return true;
}

bool AddToBrewLogCommand(QVDocument& doc, const QVCommand& c)
{
    QVBrewLog(doc).DoAddToBrewLog(c.view, c.modifiers);
    return true;
}
}  // namespace

bool QVStock::DoAddToCart(int, VView* view, int)
{
    // 1-2. The cloud shopping list brought up to date; the selected recipe.
    const bool cloud = view && view->GetId() == T_CLOUD_RECIPES;
    if (cloud && !(view = SyncBefore(view, T_CLOUD_SHOPPING, L"QVStock::DoAddToCart")))
        return true;
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    QDb* db = view->GetDb();
    const int key = list->GetFirstSelectedKey();
    if (key <= 0 || !db->IsValidKey(key))
        return true;
    QData recipe(db, key);
    // 3-4. The brewer unticks what is not to be bought.
    QData chooser(
        db, NewIngredientChooser(db, RT_CHOOSE_SHOP, RT_SHOPPING, recipe, cloud, T_CLOUD_SHOPPING));
    QData choices(db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    wxString title;
    QGetRes()->GetShortMenuName(RT_CHOOSE_SHOP, title);
    if (chooser.DoModalEdit(m_doc.GetQVFrame(), RT_CHOOSE_SHOP, title, nullptr, false))
    {
        // 5. The ticked items kept, the others freed.
        wxArrayInt ids;
        TakeTickedItems(choices, ids);
        // 6-7. Merged with their notes, as one step even when nothing was ticked.
        const int tableId = chooser.GetInt(F_SHOP_CHOOSE_CLOUD) ? T_CLOUD_SHOPPING : RT_SHOPPING;
        QData destination(db, db->GetTopTable(tableId));
        QUndoOp* op = nullptr;
        int count = 0;
        if (destination.IsValid())
            count = MergeNewItems(destination, ids, /*withNotes=*/true, &op);
        else
            for (int id : ids)
                QData(db, id).Free();
        m_doc.UpdateAllViews(tableId, -1, op);
        VMessageBox(wxString::Format(QGetRes()->GetString(S_CART_ADDED), count), wxT("Message"),
                    wxOK);
    }
    // 8. The chooser goes in every case.
    choices.TEmpty(/*unlink=*/false);
    chooser.Free();
    return true;
}

bool QVStock::DoAddShop(int command, VView* view, int)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return true;
    // 1-2. The list the view shows, and what the command offers.
    QDb* db = view->GetDb();
    QData destination(db, list->GetSrcTableId());
    const ShopCommand& row = ShopCommandOf(command);
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    // 3. The brewer's choice of one ingredient.
    QData table(db, db->GetTopTable(row.ingredientType));
    QData cloudTable(db, db->GetTopTable(row.cloudTable));
    QData choice(db, db->New(row.ingredientType));
    if (!table.IsValid() || !destination.IsValid())
    {
        choice.Free();
        return true;
    }
    // The chooser, and the wait of a cloud item's storing, run the event loop, in which the list
    // may close (a file tab's table with it): the list is asked for again after each, and a
    // choice for a list closed meanwhile goes nowhere.
    const wchar_t* const caller = L"QVStock::DoAddShop";
    const int viewKey = m_doc.GetViewKey(view);
    const int chosen = VPanel::DoChooseDialog(
        m_doc.GetQVFrame(), table, row.ingredientType, row.chooserId, title, choice.GetId(),
        MISC_BATCH_FL_OZ, nullptr, false, cloudTable.IsValid() ? &cloudTable : nullptr);
    if (!chosen)
        return true;
    if (!(view = m_doc.FindViewAgain(viewKey, caller)))
    {
        choice.Free();
        return true;
    }
    destination.Attach(db, view->GetList()->GetSrcTableId());
    // 4-6. As an item, added to the matching one or inserted.
    QData item(db, db->New(row.createType));
    QVShop::ConvertToShop(choice, item, /*useAmount=*/true, /*useInventory=*/false, nullptr);
    choice.Free();
    QUndoOp* op = AddOrInsertItem(destination, item, wxT("DoAddShop"));
    if (m_doc.Do(op) && (view = m_doc.FindViewAgain(viewKey, caller)))
    {
        view->GetList()->UpdateListWithSelections();
        view->UpdateListSelections(op);
    }
    return true;
}

bool QVStock::DoBrewsheet(VView* view, int mods)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    const int key = list->GetFirstSelectedKey();
    if (key > 0 && view->GetDb()->IsValidKey(key))
        m_doc.LaunchPreview(view->GetDb(), M_BREWSHEET, key, 1, mods == 2);
    return true;
}

void QVStock::RegisterStock()
{
    QVCommandMap& edit = QVDocument::EditCommands();
    edit.Set(M_ADD_INVENTORY, &StockCommand<&QVStock::DoAddInventory>);
    edit.Set(M_INVENTORY_IMPORT, &StockCommand<&QVStock::DoInventoryImport>);
    edit.Set(M_REMOVE_INVENTORY, &StockCommand<&QVStock::DoRemoveInventory>);
    edit.Set(M_INV_FROM_ING, &AddInvFromIngCommand);
    edit.Set(M_ADD_TO_CART, &StockCommand<&QVStock::DoAddToCart>);
    edit.Set(M_SHOP_ADD_ITEM, &StockCommand<&QVStock::DoAddShop>);
    for (const ShopCommand& row : SHOP_COMMANDS)
        edit.Set(row.command, &StockCommand<&QVStock::DoAddShop>);
    edit.Set(M_BREWSHEET, &BrewsheetCommand);
    edit.Set(M_ADD_BREWLOG, &AddToBrewLogCommand);
}
