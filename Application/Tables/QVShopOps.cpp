// The operations of the shopping list and the inventory: an ingredient made into an item, items
// of one ingredient merged, items paired with those of another table, an item copied, and the
// inventory looked up while lists are drawn, with the hourly passive cloud synchronisation.
#include "Tables/QVShop.h"

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVTableFrame.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

namespace
{
// Where an ingredient type keeps what an item takes from it.
struct IngredientSource
{
    int type;
    int subKindField;  // 0: the item's sub-kind stays 0
    int amountField;
    int priceField;  // per native unit of the amount; a yeast's per package
};
const IngredientSource SOURCES[] = {
    {RT_HOPS, F_H_FORM, F_H_AMOUNT, F_H_PRICE},  {RT_GRAIN, F_G_TYPE, F_G_AMOUNT, F_G_PRICE},
    {RT_MISC, 0, F_M_AMOUNT, F_M_PRICE},         {RT_WATER, 0, F_W_AMOUNT, F_W_PRICE},
    {RT_YEAST, F_Y_FORM, F_Y_AMOUNT, F_Y_PRICE},
};

const IngredientSource* SourceOf(int type)
{
    for (const IngredientSource& source : SOURCES)
        if (source.type == type)
            return &source;
    return nullptr;
}

// The unit kind of an item made from the ingredient.
int UnitKindOf(QData& ingredient, int subKind)
{
    switch (ingredient.GetType())
    {
    case RT_HOPS:
        // Extracts are measured by volume.
        return subKind == QVHops::CO2_EXTRACT || subKind == QVHops::ISO_EXTRACT
                   ? QVShop::UNIT_OTHER
                   : QVShop::UNIT_DEFAULT;
    case RT_GRAIN:
        return subKind == QVGrain::JUICE ? QVShop::UNIT_JUICE : QVShop::UNIT_DEFAULT;
    case RT_MISC:
        return ingredient.GetInt(F_M_AMOUNT_UNIT);
    case RT_YEAST:
        return ingredient.GetInt(F_Y_PACKAGES) == 0 ? QVShop::UNIT_OTHER : QVShop::UNIT_DEFAULT;
    default:
        return QVShop::UNIT_DEFAULT;
    }
}

// The money value of the ingredient's stock. A yeast's stock counts packages and its price is
// that of one package; a juice's stock is a volume priced per weight.
double StockValue(QData& ingredient, const IngredientSource& source, double stock)
{
    const double price = ingredient.GetDouble(source.priceField);
    if (source.type == RT_GRAIN && ingredient.GetInt(F_G_TYPE) == QVGrain::JUICE)
        return stock * price * QVGrain::OZ_PER_FL_OZ;
    return stock * price;
}

// Two items stand for the same ingredient: same type, same name (with case), same unit kind.
bool SameItem(QData& a, QData& b)
{
    return a.GetInt(F_INV_ING_TYPE) == b.GetInt(F_INV_ING_TYPE) &&
           a.GetInt(F_SHOP_UNIT_KIND) == b.GetInt(F_SHOP_UNIT_KIND) &&
           a.GetString(F_SHOP_NAME) == b.GetString(F_SHOP_NAME);
}

// Adds `from`'s amount, balance and notes into `into`.
void AddInto(QData& into, QData& from)
{
    into.SetDouble(F_SHOP_AMOUNT, into.GetDouble(F_SHOP_AMOUNT) + from.GetDouble(F_SHOP_AMOUNT));
    into.SetDouble(F_SHOP_BALANCE, into.GetDouble(F_SHOP_BALANCE) + from.GetDouble(F_SHOP_BALANCE));
    const wxString notes = into.GetString(F_SHOP_NOTES);
    const wxString more = from.GetString(F_SHOP_NOTES);
    if (!more.empty() && more != notes)
        into.SetString(F_SHOP_NOTES, notes.empty() ? more : notes + wxT(", ") + more);
}

// The first token of a text as a number and the second as its unit.
void SplitQuantity(const wxString& text, wxString& number, wxString& unit)
{
    wxStringTokenizer tokens(text, wxT(" \t\r\n"), wxTOKEN_STRTOK);
    number = tokens.HasMoreTokens() ? tokens.GetNextToken() : wxString();
    unit = tokens.HasMoreTokens() ? tokens.GetNextToken() : wxString();
}

double NeedOf(double amount, double held)
{
    const double need = amount - held;
    return need < 0 || IsZero(need) ? 0 : need;
}

time_t s_lastPassiveSync = 0;  // seconds since 1970; 0 until the first start of the run
}  // namespace

// ---- Ingredients into items ---------------------------------------------------------------------

void QVShop::ConvertToShop(QData& ingredient, QData& item, bool useAmount, bool useInventory,
                           const wchar_t* note)
{
    const int type = ingredient.GetType();
    item.SetString(F_SHOP_NAME, ingredient.HasField(F_ING_NAME) ? ingredient.GetString(F_ING_NAME)
                                                                : ingredient.GetName());
    item.SetInt(F_INV_ING_TYPE, type);
    item.SetInt(F_SHOP_UNIT_KIND, UNIT_DEFAULT);
    if (note)
        item.SetString(F_SHOP_NOTES, note);
    const IngredientSource* source = SourceOf(type);
    if (!source)
        return;
    const int subKind = source->subKindField ? ingredient.GetInt(source->subKindField) : 0;
    item.SetInt(F_SHOP_SUB_KIND, subKind);
    item.SetInt(F_SHOP_UNIT_KIND, UnitKindOf(ingredient, subKind));
    if (useAmount)
    {
        const double amount = ingredient.GetDouble(source->amountField);
        item.SetDouble(F_SHOP_AMOUNT, amount);
        // A yeast's and a juice's cost already prices their amount.
        const bool costed = type == RT_YEAST || (type == RT_GRAIN && subKind == QVGrain::JUICE);
        item.SetDouble(F_SHOP_BALANCE, costed ? ingredient.GetDouble(F_COST)
                                              : amount * ingredient.GetDouble(source->priceField));
    }
    if (useInventory)
    {
        const double stock = ingredient.GetDouble(F_INV_AMOUNT);
        item.SetDouble(F_SHOP_AMOUNT, stock);
        item.SetDouble(F_SHOP_BALANCE, StockValue(ingredient, *source, stock));
    }
}

// ---- Merging and pairing ------------------------------------------------------------------------

int QVShop::MergeDups(QData& table)
{
    QDb* db = table.GetDb();
    int merged = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData first(db, table.TGetItem(i));
        for (int j = table.TGetSize() - 1; j > i; --j)
        {
            QData other(db, table.TGetItem(j));
            if (!SameItem(first, other))
                continue;
            // The balance goes with the amount, so that the kept item's price stays right.
            AddInto(first, other);
            table.TDeleteItem(j);
            ++merged;
        }
    }
    return merged;
}

int QVShop::MergeForInventory(QData& target, wxArrayInt& ids, wxArrayInt& matched,
                              wxArrayInt& targetMatched, bool subtract)
{
    QDb* db = target.GetDb();
    int pairs = 0;
    for (int pos = int(ids.size()) - 1; pos >= 0; --pos)
    {
        QData item(db, ids[size_t(pos)]);
        for (int k = 0; k < target.TGetSize(); ++k)
        {
            QData held(db, target.TGetItem(k));
            if (!SameItem(item, held))
                continue;
            const double left = held.GetDouble(F_SHOP_AMOUNT) - item.GetDouble(F_SHOP_AMOUNT);
            if (subtract && left < 0 && !IsZero(left))
                continue;  // not enough here; a later item may hold enough
            matched.Add(ids[size_t(pos)]);
            targetMatched.Add(held.GetId());
            ids.RemoveAt(size_t(pos));
            ++pairs;
            break;
        }
    }
    return pairs;
}

void QVShop::CopyShop(QData& to, QData& from)
{
    QSchema* type = to.GetSchema();
    for (int i = QSchema::FIRST_FIELD_INDEX; type && i < type->GetNFields(); ++i)
    {
        const QField* f = type->GetFieldNum(i);
        if (!f->IsVirtual() && from.HasField(f->m_id))
            to.CopyField(from, f->m_id);
    }
    wxDateTime changed;
    from.GetDate(F_MOD, changed);
    to.SetDate(F_MOD, &changed);
}

// ---- Inventory look-ups -------------------------------------------------------------------------

int QVShop::InventoryTable(QDb& db)
{
    const bool cloud = QVTableFrame::GetOption(O_CLOUD_RECIPES, O_CLOUD_RECIPES_DEFAULT) != 0;
    return db.GetTopTable(cloud ? T_CLOUD_INVENTORY : RT_INVENTORY);
}

void QVShop::FindInventory(QData& record, int ingredientType, int unitKind, wxString& text)
{
    text = wxT("-");
    QDb* db = record.GetDb();
    if (!db)
        return;
    if (QVTableFrame::GetOption(O_CLOUD_RECIPES, O_CLOUD_RECIPES_DEFAULT) != 0)
        PassiveSyncCloudInventory(db->GetDocument());
    const int tableId = InventoryTable(*db);
    if (!tableId)
        return;
    QData inventory(db, tableId);
    const wxString name = record.GetName();
    for (int i = 0, n = inventory.TGetSize(); i < n; ++i)
    {
        QData held(db, inventory.TGetItem(i));
        if (held.GetInt(F_INV_ING_TYPE) == ingredientType && held.GetName() == name &&
            (unitKind < 0 || held.GetInt(F_SHOP_UNIT_KIND) == unitKind))
        {
            held.GetField(F_SHOP_AMOUNT, text, QV_TEXT_UNITS);
            return;
        }
    }
}

void QVShop::GetCurInventory(QData& ingredient, wxString& text)
{
    FindInventory(ingredient, ingredient.GetType(), /*unitKind=*/-1, text);
}

void QVShop::ShopMatchInventory(QData& item, wxString& text)
{
    FindInventory(item, item.GetInt(F_INV_ING_TYPE), item.GetInt(F_SHOP_UNIT_KIND), text);
}

void QVShop::ShopListNeeded(QData& item, wxString& text)
{
    wxString amount, held;
    item.GetField(F_SHOP_AMOUNT, amount, QV_TEXT_UNITS);
    ShopMatchInventory(item, held);
    text = amount;
    if (held == wxT("-"))
        return;
    // Pounds may be shown as pounds and ounces: both texts are read as quantities in ounces.
    if (ShopUnitsFunc(item) == QU_LB)
    {
        const double need = NeedOf(QGetEqnString(amount, QU_OZ), QGetEqnString(held, QU_OZ));
        text = DoubleToLbsOz(need / 16);
        return;
    }
    wxString number, unit, heldNumber, heldUnit;
    SplitQuantity(amount, number, unit);
    SplitQuantity(held, heldNumber, heldUnit);
    if (unit != heldUnit)
        return;
    const double need = NeedOf(QStringToDouble(number, 0), QStringToDouble(heldNumber, 0));
    QStringFromDouble(need, text, 2, 0);
    text += wxT(" ") + unit;
}

void QVShop::PassiveSyncCloudInventory(QDocument* document)
{
    const time_t now = QNow();
    if (now - s_lastPassiveSync < PASSIVE_SYNC_INTERVAL)
        return;
    s_lastPassiveSync = now;
    if (document)
        GetLinks().startCloudSync(*document, RT_INVENTORY, T_CLOUD_INVENTORY);
}
