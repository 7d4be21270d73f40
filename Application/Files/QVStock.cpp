// The document's commands that bring stock into the inventory: the bought shopping list, the
// stock of an ingredient file, and an amount of one ingredient chosen in its list; with the one
// routine that merges new items into the inventory or the shopping list.
#include "Files/QVStock.h"

#include "DbTx.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Tables/QVShop.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <cmath>

namespace
{

// The amount, balance and notes a new item brings, read before it takes the table item's values.
struct Addition
{
    double amount;
    double balance;
    wxString notes;
};

// `item` becomes the table item `held` with the addition's amount and balance added and, with
// `withNotes`, its notes joined on when they are new to the held item's notes.
void ApplyAddition(QData& item, QData& held, const Addition& add, bool withNotes)
{
    item.Copy(held);
    item.SetDouble(F_SHOP_AMOUNT, held.GetDouble(F_SHOP_AMOUNT) + add.amount);
    item.SetDouble(F_SHOP_BALANCE, held.GetDouble(F_SHOP_BALANCE) + add.balance);
    if (!withNotes || add.notes.empty())
        return;
    const wxString notes = held.GetString(F_SHOP_NOTES);
    if (!notes.Contains(add.notes))
        item.SetString(F_SHOP_NOTES, notes.empty() ? add.notes : notes + wxT(", ") + add.notes);
}
}  // namespace

QVStock::QVStock(QVDocument& document) : m_doc(document) {}

int QVStock::MergeNewItems(QData& table, wxArrayInt& ids, bool withNotes, QUndoOp** step)
{
    // 1. Each new item paired with the first table item that matches it.
    QDb* db = table.GetDb();
    wxArrayInt matched, held;
    QVShop::MergeForInventory(table, ids, matched, held, /*subtract=*/false);
    const int count = int(ids.size() + matched.size());
    // 2. The unmatched ones inserted, the matched ones as edits of their table items.
    QUndoOp* op = ids.empty() ? new QUndoOp : QUndoOp::NewBulkInsert(db, table.GetId(), ids);
    for (size_t i = 0; i < matched.size(); ++i)
    {
        QData item(db, matched[i]), existing(db, held[i]);
        const Addition add{item.GetDouble(F_SHOP_AMOUNT), item.GetDouble(F_SHOP_BALANCE),
                           item.GetString(F_SHOP_NOTES)};
        ApplyAddition(item, existing, add, withNotes);
        op->Add(DbTx::NewEditTx(db, op, table.GetId(), existing.GetId(), item.GetId()));
    }
    const bool done = m_doc.Do(op);
    if (step)
        *step = done ? op : nullptr;
    return count;
}

int QVStock::NewIngredientChooser(QDb* db, int chooserType, int itemType, QData& recipe, bool cloud,
                                  int syncTable)
{
    QData chooser(db, db->New(chooserType));
    chooser.SetInt(F_SHOP_CHOOSE_CLOUD, cloud ? 1 : 0);
    chooser.SetInt(F_SHOP_SYNC_TABLE, syncTable);
    QData choices(db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    QData ingredients(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    const wxString name = recipe.GetName();
    for (int i = 0; i < ingredients.TGetSize(); ++i)
    {
        QData ingredient(recipe.GetDb(), ingredients.TGetItem(i));
        QData item(db, db->New(itemType));
        item.SetInt(F_SHOP_SELECTED, 1);
        QVShop::ConvertToShop(ingredient, item, /*useAmount=*/true, /*useInventory=*/false,
                              name.wc_str());
        choices.TAdd(item.GetId());
    }
    QVShop::MergeDups(choices);
    return chooser.GetId();
}

void QVStock::TakeTickedItems(QData& choices, wxArrayInt& ids)
{
    QDb* db = choices.GetDb();
    for (int i = choices.TGetSize() - 1; i >= 0; --i)
    {
        QData item(db, choices.TGetItem(i));
        if (!item.GetInt(F_SHOP_SELECTED))
        {
            choices.TDeleteItem(i);
            continue;
        }
        item.SetInt(F_SHOP_SELECTED, 0);
        ids.Add(item.GetId());
        choices.TUnlinkItem(i);
    }
}

VView* QVStock::SyncBefore(VView* view, int tableId, const wchar_t* caller)
{
    const int viewKey = m_doc.GetViewKey(view);
    m_doc.SyncType(view->GetDb(), tableId);
    return m_doc.FindViewAgain(viewKey, caller);
}

bool QVStock::DoAddInventory(int, VView* view, int)
{
    if (!view || !view->GetList())
        return false;
    // 1. The cloud inventory is brought up to date before cloud items go into it.
    QDb* db = view->GetDb();
    const bool cloud = view->GetId() == T_CLOUD_SHOPPING;
    if (cloud && !(view = SyncBefore(view, T_CLOUD_INVENTORY, L"QVStock::DoAddInventory")))
        return true;
    // 2. Every shopping item offered, ticked, duplicates merged.
    QData chooser(db, db->New(RT_CHOOSE_SHOP));
    chooser.SetInt(F_SHOP_CHOOSE_CLOUD, cloud ? 1 : 0);
    chooser.SetInt(F_SHOP_SYNC_TABLE, T_CLOUD_INVENTORY);
    QData choices(db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    QData shopping(db, view->GetList()->GetSrcTableId());
    choices.Copy(shopping);
    choices.TSetOwnData(true);  // the copy took the shopping table's flags
    QVShop::MergeDups(choices);
    for (int i = 0; i < choices.TGetSize(); ++i)
        QData(db, choices.TGetItem(i)).SetInt(F_SHOP_SELECTED, 1);
    // 3. The brewer's choice.
    wxString title;
    QGetRes()->GetShortMenuName(RT_CHOOSE_SHOP, title);
    if (chooser.DoModalEdit(m_doc.GetQVFrame(), RT_CHOOSE_SHOP, title, nullptr, false))
    {
        // 4. Each ticked item as a new inventory record; every chooser item goes.
        QData destination(db,
                          db->GetTopTable(chooser.GetInt(F_SHOP_CHOOSE_CLOUD) ? T_CLOUD_INVENTORY
                                                                              : RT_INVENTORY));
        wxArrayInt ids;
        for (int i = choices.TGetSize() - 1; i >= 0; --i)
        {
            QData item(db, choices.TGetItem(i));
            if (item.GetInt(F_SHOP_SELECTED))
            {
                QData stock(db, db->New(RT_INVENTORY));
                QVShop::CopyShop(stock, item);
                ids.Add(stock.GetId());
            }
            choices.TDeleteItem(i);
        }
        if (!ids.empty() && destination.IsValid())
        {
            const int count = MergeNewItems(destination, ids, /*withNotes=*/false, nullptr);
            m_doc.UpdateAllViews(-1, -1, nullptr);
            VMessageBox(wxString::Format(QGetRes()->GetString(S_INV_ADDED), count), wxT("Message"),
                        wxOK);
        }
        else
            for (int id : ids)
                QData(db, id).Free();
    }
    // 5. The chooser goes in every case; the shopping list is left as it was.
    choices.TEmpty(/*unlink=*/false);
    chooser.Free();
    return true;
}

bool QVStock::DoInventoryImport(int, VView*, int)
{
    // 1. The file, from the remembered folder (the folder browsed to is not remembered).
    VFileDialogRequest request;
    QGetRes()->GetMenuName(M_OPEN, request.title);
    request.folder = QVFileTabs::SetupGDirectory();
    request.wildcard = wxT("QuillVane Files (*.qvmx)|*.qvmx");
    request.parent = m_doc.GetQVFrame();
    VFileDialogAnswer answer;
    if (!VAskFile(request, answer) || answer.path.empty())
        return true;
    // 2. Its records and folders in temporary tables; the folders are not needed.
    QDb* db = m_doc.GetDb();
    QData records(db, db->NewTable(100, RT_RECIPE, L"Folder", true, 32));
    QData folders(db, db->NewTable(100, RT_FOLDER, L"Folder", true, 32));
    const bool read =
        QVFileTabs(m_doc).LoadQVMXFile(answer.path, records, folders, /*progress=*/true);
    folders.Free();
    // 3. Only a file of ingredients, which keep a stock, is imported.
    if (read && records.TGetSize() > 0 && QData(db, records.TGetItem(0)).HasField(F_INV_AMOUNT))
    {
        QData inventory(db, db->GetTopTable(RT_INVENTORY));
        if (inventory.IsValid())
            ImportInventoryTable(records, inventory, false);
    }
    records.Free();
    return true;
}

bool QVStock::ImportInventoryTable(QData& source, QData& inventory, bool)
{
    // 1-2. An inventory item for each record holding stock.
    QDb* db = m_doc.GetDb();
    QData made(db, db->NewTable(M_INVENTORY_IMPORT, RT_INVENTORY, L"ShopChoose", false, 32));
    wxArrayInt ids;
    for (int i = 0; i < source.TGetSize(); ++i)
    {
        QData record(source.GetDb(), source.TGetItem(i));
        if (std::fabs(record.GetDouble(F_INV_AMOUNT)) < QVStock::STOCK_EPSILON)
            continue;
        QData item(db, db->New(RT_INVENTORY));
        QVShop::ConvertToShop(record, item, /*useAmount=*/false, /*useInventory=*/true, L"");
        made.TAdd(item.GetId());
        ids.Add(item.GetId());
    }
    // 3-4. Merged with their notes; the table held them only while they were made.
    made.Free();
    if (ids.empty())
        return false;
    MergeNewItems(inventory, ids, /*withNotes=*/true, nullptr);
    m_doc.UpdateAllViews(-1, -1, nullptr);
    return true;
}

bool QVStock::DoAddInvFromIng(int command, VView* view)
{
    // 1. The selected ingredient of an ingredient list.
    VListCtrl* list = view ? view->GetList() : nullptr;
    const int key = list ? list->GetFirstSelectedKey() : 0;
    if (!list || list->GetSrcTableId() <= 0 || key <= 0 || !view->GetDb()->IsValidKey(key))
        return false;
    // 2. A new inventory item of its amount, the cloud box preset in a cloud list.
    QDb* db = m_doc.GetDb();
    QData ingredient(view->GetDb(), key);
    QData item(db, db->New(RT_INVENTORY));
    QVShop::ConvertToShop(ingredient, item, /*useAmount=*/true, /*useInventory=*/false, nullptr);
    item.SetInt(F_SHOP_ADD_TO_CLOUD, view->IsCloudView() ? 1 : 0);
    // 3. The brewer sets the amount.
    wxString title;
    QGetRes()->GetMenuName(command, title);
    wxWindow* parent = view->GetMainWindow() ? view->GetMainWindow() : m_doc.GetQVFrame();
    if (!item.DoModalEdit(parent, M_INVENTORY_ADD_FORM, title, nullptr, false))
    {
        item.Free();
        return true;
    }
    // 4-5. Added to the matching item, or inserted.
    const int tableId = item.GetInt(F_SHOP_ADD_TO_CLOUD) > 0 ? T_CLOUD_INVENTORY : RT_INVENTORY;
    QData destination(db, db->GetTopTable(tableId));
    if (!destination.IsValid())
    {
        item.Free();
        return true;
    }
    QUndoOp* op = AddOrInsertItem(destination, item, wxT("DoAddInvFromIng"));
    if (m_doc.Do(op))
        m_doc.UpdateAllViews(tableId, -1, op);
    return true;
}

QUndoOp* QVStock::AddOrInsertItem(QData& destination, QData& item, const wchar_t* caller)
{
    QDb* db = destination.GetDb();
    wxArrayInt ids, matched, held;
    ids.Add(item.GetId());
    if (QVShop::MergeForInventory(destination, ids, matched, held, /*subtract=*/false) == 0)
        return QUndoOp::NewInsert(db, destination.GetId(), item.GetId());
    QData existing(db, held[0]);
    const double oldAmount = existing.GetDouble(F_SHOP_AMOUNT);
    item.SetDouble(F_SHOP_BALANCE,
                   item.GetDouble(F_SHOP_BALANCE) + existing.GetDouble(F_SHOP_BALANCE));
    item.SetDouble(F_SHOP_AMOUNT, item.GetDouble(F_SHOP_AMOUNT) + oldAmount);
    DLog(wxT("%s: OldAmt=%3.2f NewAmt=%3.2f"), caller, oldAmount, item.GetDouble(F_SHOP_AMOUNT));
    return QUndoOp::NewEdit(db, destination.GetId(), existing.GetId(), item.GetId());
}
