// The forms of the shopping list and the inventory: the item forms, whose amount, unit price and
// value follow each other as the brewer types, the form that adds one ingredient to the
// inventory, and the choosers whose check list picks the items a command works on.
#include "Tables/QVShop.h"

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// Set while the item form's refresh runs: the values it shows raise change events of their own.
bool s_refreshing = false;

class RefreshGuard
{
public:
    RefreshGuard() : m_outer(!s_refreshing) { s_refreshing = true; }
    ~RefreshGuard()
    {
        if (m_outer)
            s_refreshing = false;
    }
    bool IsNested() const { return !m_outer; }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;

private:
    bool m_outer;
};

// The item form below its grid: the hint, and the order threshold of an inventory item.
void AddItemFooter(VSizerFactory& f, VSizer* box, QData& item)
{
    box->Add(f.GetTextGroup({S_SHOP_PRICE_HINT}, 0), 0, true, 1);
    if (item.GetType() == RT_INVENTORY)
        box->Add(f.GetGroup({F_SHOP_THRESHOLD}, nullptr), 0, true, 1);
}

// The value of the amount at the unit price, shown.
void ShowBalance(wxWindow* panel, QData& item)
{
    item.SetDouble(F_SHOP_BALANCE,
                   item.GetDouble(F_SHOP_UNIT_PRICE) * item.GetDisplayDouble(F_SHOP_AMOUNT));
    item.PutDlgField(panel, F_SHOP_BALANCE);
}

void ShowUnitPrice(wxWindow* panel, QData& item)
{
    item.SetDouble(F_SHOP_UNIT_PRICE, QVShop::ShopPrice(item));
    item.PutDlgField(panel, F_SHOP_UNIT_PRICE);
}
}  // namespace

VSizer* QVShop::ShopSizerFunc(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_SHOP_NAME, F_SHOP_AMOUNT, F_SHOP_UNIT_PRICE, F_SHOP_BALANCE}, nullptr),
             0, true, 1);
    AddItemFooter(f, box, *item);
    return box;
}

VSizer* QVShop::InvAddSizer(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_SHOP_ADD_TO_CLOUD, F_SHOP_NAME, F_SHOP_AMOUNT, F_SHOP_UNIT_PRICE,
                         F_SHOP_BALANCE},
                        nullptr),
             0, true, 1);
    AddItemFooter(f, box, *item);
    return box;
}

void QVShop::RefreshShopDialog(wxWindow* panel, QData* item, int changedFieldId)
{
    RefreshGuard guard;
    if (guard.IsNested() || !item || !panel)
        return;
    switch (changedFieldId)
    {
    case 0:  // opened
        ShowUnitPrice(panel, *item);
        break;
    case F_SHOP_UNIT_PRICE:
    case F_SHOP_AMOUNT:
        item->GetDlgField(panel, changedFieldId);
        ShowBalance(panel, *item);
        break;
    case F_SHOP_BALANCE:
        item->GetDlgField(panel, F_SHOP_BALANCE);
        ShowUnitPrice(panel, *item);
        break;
    default:
        break;
    }
}

VSizer* QVShop::ChooseShopSizer(wxWindow* parent, QData* chooser, int)
{
    VSizerFactory f(parent, *chooser);
    VSizer* box = VSizer::NewBoxSizer(0);
    const bool inventory = chooser->GetType() == RT_CHOOSE_INVENTORY;
    if (inventory)
    {
        box->Add(f.GetGroup({F_R_INV_DATE}, nullptr), 0, true, 1);
        if (chooser->GetInt(F_SHOP_CHOOSE_HINT) > 0)
            box->Add(f.GetTextGroup({S_SHOP_CHOOSE_HINT}, 0), 0, true, 1);
    }
    // The panel fills the check list from the items (their list names and ticks) and reads the
    // ticks back.
    if (VSizer* list = f.GetField(F_SHOP_CHOOSE_LIST, 0))
        box->Add(list, 1, true, 1);
    box->Add(f.GetGroup({inventory ? F_SHOP_RM_CLOUD : F_SHOP_CHOOSE_CLOUD}, nullptr), 0, true, 1);
    return box;
}

void QVShop::RefreshInvChooser(wxWindow* panel, QData* chooser, int changedFieldId)
{
    if (!chooser || !panel ||
        (changedFieldId != F_SHOP_CHOOSE_CLOUD && changedFieldId != F_SHOP_RM_CLOUD))
        return;
    chooser->GetDlgField(panel, changedFieldId);
    if (!chooser->GetInt(F_SHOP_CHOOSE_CLOUD))
        return;
    // The list is to show the cloud items as they are now.
    QDb* db = chooser->GetDb();
    QDocument* document = db ? db->GetDocument() : nullptr;
    const int tableId = chooser->GetInt(F_SHOP_SYNC_TABLE);
    if (document)
        GetLinks().syncType(*document, db, tableId);
}
