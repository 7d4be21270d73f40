// Taking a recipe's ingredients out of the inventory: the brewer ticks what was used, each ticked
// ingredient found in stock in a large enough amount is taken out as one undo step, the recipe's
// inventory date follows as a second, and what could not be taken out is reported.
#include "Files/QVStock.h"

#include "DbTx.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Tables/QVShop.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/datetime.h>

#include <cmath>

namespace
{
// The chooser warns when the ingredients were taken out this many whole days ago or fewer.
constexpr long RECENT_DAYS = 3;

const wchar_t* const REMOVAL = L"QVStock::DoRemoveInventory";

// A message box of the cloud service's caption, 60 by 18 character cells.
void ShowCloudBox(int textId)
{
    VHtmlMessageBox(QGetRes()->GetString(textId), QGetRes()->GetString(S_CLOUD_TITLE), wxOK,
                    nullptr, VTextCellSize(60, 18));
}

// False, after telling the brewer, when a cloud recipe cannot be shown to be up to date. A brewer
// who cancelled the wait for the service knows why nothing is taken out: that is only logged, and
// so is a recipe that went while the service was asked (the wait runs the event loop).
bool CloudRecipeIsCurrent(QVDocument& doc, QData& table, QData& recipe)
{
    if (!recipe.IsCloud())
        return true;
    QDb* db = recipe.GetDb();
    const int recipeId = recipe.GetId(), type = recipe.GetType();
    wxDateTime server;
    if (!doc.GetCloudMod(table, recipe, server))
    {
        if (doc.GetCurl()->WasCancelled())
            DLog(wxT("QVStock::DoRemoveInventory: nothing taken out, the wait was cancelled"));
        else
            ShowCloudBox(S_INV_CLOUD_UNKNOWN);
        return false;
    }
    if (!QVDocument::FindRecordAgain(recipe, db, recipeId, type, REMOVAL))
        return false;
    wxDateTime local;
    recipe.GetDate(F_MOD, local);
    if (server.IsValid() && server.IsLaterThan(local))
    {
        ShowCloudBox(S_INV_CLOUD_NEWER);
        return false;
    }
    return true;
}

// The chooser of the recipe's ingredients as inventory items, every one ticked, with the date
// they were last taken out and the warning when that was recent (by the program's clock).
int NewRemoveChooser(QDb* db, QData& recipe, bool cloud)
{
    QData chooser(db, QVStock::NewIngredientChooser(db, RT_CHOOSE_INVENTORY, RT_INVENTORY, recipe,
                                                    cloud, T_CLOUD_INVENTORY));
    wxDateTime taken;
    recipe.GetDate(F_R_INV_DATE, taken);
    chooser.SetDateTime(F_R_INV_DATE, long(taken.GetTicks()));
    const long days = long((QNow() - taken.GetTicks()) / (24 * 3600));
    chooser.SetInt(F_SHOP_CHOOSE_HINT, days <= RECENT_DAYS ? 1 : 0);
    return chooser.GetId();
}

// `item` becomes the stock item `held` less the item's amount; the value follows the stock at the
// held item's price, and is 0 once the stock is used up (or when there was no stock to price).
void TakeFrom(QData& item, QData& held)
{
    const double stock = held.GetDouble(F_SHOP_AMOUNT);
    const double left = stock - item.GetDouble(F_SHOP_AMOUNT);
    const double balance = held.GetDouble(F_SHOP_BALANCE);
    item.Copy(held);
    item.SetDouble(F_SHOP_AMOUNT, left);
    const bool usedUp = left < 0 || std::fabs(left) < QVStock::STOCK_EPSILON;
    item.SetDouble(F_SHOP_BALANCE, usedUp || stock == 0 ? 0.0 : left * (balance / stock));
}

// The lines of the items not taken out: amount with unit, name and kind; names come from files,
// add-on packs and the cloud, so they are escaped.
wxString NotRemovedLines(QDb* db, const wxArrayInt& ids)
{
    wxString lines;
    for (int id : ids)
    {
        QData item(db, id);
        wxString amount, kind;
        item.GetField(F_SHOP_AMOUNT, amount, QV_TEXT_UNITS);
        QVShop::ShopTypeName(item, kind);
        lines << VEscapeHtml(amount) << wxT(" ") << VEscapeHtml(item.GetString(F_SHOP_NAME))
              << wxT(" [") << VEscapeHtml(kind) << wxT("]<br>");
    }
    return lines;
}
}  // namespace

bool QVStock::DoRemoveInventory(int, VView* view, int)
{
    // 1-2. The cloud inventory brought up to date; the selected recipe. The sync's ping, the
    // service's answer and the chooser run the event loop, in which the list may close and the
    // recipe go (a sync's reply completed meanwhile): after each they are asked for again, and
    // the removal ends when one has gone.
    const int viewKey = m_doc.GetViewKey(view);
    const bool cloud = view && view->GetId() == T_CLOUD_RECIPES;
    if (cloud && !(view = SyncBefore(view, T_CLOUD_INVENTORY, REMOVAL)))
        return true;
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    QDb* db = view->GetDb();
    const int key = list->GetFirstSelectedKey();
    if (key <= 0 || !db->IsValidKey(key))
        return true;
    QData table(db, list->GetSrcTableId());
    QData recipe(db, key);
    const int recipeType = recipe.GetType();
    // 3. A cloud recipe must be the server's latest.
    if (!CloudRecipeIsCurrent(m_doc, table, recipe) || !m_doc.FindViewAgain(viewKey, REMOVAL))
        return true;
    // 4-5. The brewer unticks what was not used.
    QData chooser(db, NewRemoveChooser(db, recipe, cloud));
    QData choices(db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    wxString title;
    QGetRes()->GetMenuName(M_REMOVE_INVENTORY, title);
    if (chooser.DoModalEdit(m_doc.GetQVFrame(), RT_CHOOSE_INVENTORY, title, nullptr, false))
    {
        // 6. The ticked items kept, the others freed.
        wxArrayInt ids, matched, held;
        TakeTickedItems(choices, ids);
        // 7-8. Each paired with a stock item holding enough, and taken out of it in one step.
        const int tableId = chooser.GetInt(F_SHOP_CHOOSE_CLOUD) ? T_CLOUD_INVENTORY : RT_INVENTORY;
        QData destination(db, db->GetTopTable(tableId));
        if (!ids.empty() && destination.IsValid())
            QVShop::MergeForInventory(destination, ids, matched, held, /*subtract=*/true);
        if (!matched.empty())
        {
            QUndoOp* op = new QUndoOp;
            for (size_t i = 0; i < matched.size(); ++i)
            {
                QData item(db, matched[i]), stock(db, held[i]);
                TakeFrom(item, stock);
                op->Add(DbTx::NewEditTx(db, op, destination.GetId(), stock.GetId(), item.GetId()));
                DLog(wxT("DoRemoveInv:NewEdit: inv.GetType()=%d shop.GetType()=%d ")
                         wxT("tinv.TGetType()==%d"),
                     stock.GetType(), item.GetType(), destination.TGetType());
            }
            // The ticked items are the chooser's own: what the brewer ticked is taken out
            // whatever closed meanwhile, but the recipe's date only while it is still there.
            if (m_doc.Do(op))
                UpdateInvDateAgain(viewKey, key, recipeType);
        }
        // 9. What was taken out, and what was not.
        if (!ids.empty())
        {
            wxString html = wxString::Format(QGetRes()->GetString(S_INV_NOT_REMOVED),
                                             int(matched.size()), int(ids.size()));
            html << NotRemovedLines(db, ids);
            for (int id : ids)
                QData(db, id).Free();
            VHtmlMessageBox(html, wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
        }
        else
            VMessageBox(wxString::Format(QGetRes()->GetString(S_INV_REMOVED), int(matched.size())),
                        wxT("Message"), wxOK);
        m_doc.UpdateAllViews(-1, -1, nullptr);
    }
    // 10. The chooser goes in every case.
    choices.TEmpty(/*unlink=*/false);
    chooser.Free();
    return true;
}

void QVStock::UpdateInvDateAgain(int viewKey, int recipeId, int recipeType)
{
    VView* view = m_doc.FindViewAgain(viewKey, REMOVAL);
    VListCtrl* list = view ? view->GetList() : nullptr;
    QData recipe;
    if (!list || !QVDocument::FindRecordAgain(recipe, view->GetDb(), recipeId, recipeType, REMOVAL))
        return;
    if (QData(view->GetDb(), list->GetSrcTableId()).TIdToIndex(recipeId) >= 0)
        UpdateInvDate(view, recipe);
    else
        DLog(wxT("QVStock::DoRemoveInventory: recipe %d left its list; its date is left"),
             recipeId);
}

void QVStock::UpdateInvDate(VView* view, QData& recipe)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return;
    QDb* db = view->GetDb();
    QData dated(db, recipe.Clone(db));
    dated.SetDateTime(F_R_INV_DATE, long(QNow()));
    m_doc.Do(QUndoOp::NewEdit(db, list->GetSrcTableId(), recipe.GetId(), dated.GetId()));
    m_doc.UpdateAllViews(-1, -1, nullptr);
}
