// The shopping list and the inventory: the declaration of the item record types "NewShop" and
// "Inventory" from one field set and of the chooser record types, the units an item's amount is
// stored and shown in by its ingredient type, its price, texts, icon and cloud ingredient code.
#include "Tables/QVShop.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVYeast.h"
#include "VDialogTemplate.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/arrstr.h>

namespace
{
// Three templates share this list: the shopping form and both inventory forms. It therefore also
// names the inventory and needed texts, which CreateShopSchema declares for the shopping type
// alone.
const int ShopFieldIds[] = {F_SHOP_NAME,      F_INV_ING_TYPE,    F_SHOP_ING_CODE, F_SHOP_BALANCE,
                            F_SHOP_AMOUNT,    F_SHOP_THRESHOLD,  F_SHOP_D_MATCH,  F_SHOP_SUB_KIND,
                            F_SHOP_NOTES,     F_SHOP_UNIT_KIND,  F_SHOP_ING_ID,   F_SHOP_ING_CUSTOM,
                            F_SHOP_PRICE,     F_SHOP_UNIT_PRICE, F_SHOP_SELECTED, F_SHOP_LIST_NAME,
                            F_SHOP_TYPE_NAME, F_SHOP_INVENTORY,  F_SHOP_NEEDED,   0};
const int ShopUserFieldIds[] = {F_SHOP_NAME,      F_SHOP_AMOUNT,    F_SHOP_BALANCE,
                                F_SHOP_PRICE,     F_INV_ING_TYPE,   F_SHOP_THRESHOLD,
                                F_SHOP_NOTES,     F_SHOP_UNIT_KIND, F_SHOP_TYPE_NAME,
                                F_SHOP_INVENTORY, F_SHOP_NEEDED,    0};
// Same as the shopping list's user fields but without the inventory and needed texts, which the
// inventory type doesn't have.
const int InventoryUserFieldIds[] = {
    F_SHOP_NAME,      F_SHOP_AMOUNT, F_SHOP_BALANCE,   F_SHOP_PRICE,     F_INV_ING_TYPE,
    F_SHOP_THRESHOLD, F_SHOP_NOTES,  F_SHOP_UNIT_KIND, F_SHOP_TYPE_NAME, 0};
// Shared by both choosers, though the date is declared for the inventory chooser only.
const int ShopChooseFieldIds[] = {F_SHOP_CHOOSE_LIST, F_SHOP_CHOOSE_CLOUD, F_SHOP_SYNC_TABLE,
                                  F_SHOP_RM_CLOUD,    F_R_INV_DATE,        0};

// The cloud service's ingredient codes 0 to 5: 1 hops, 2 grain, 3 water, 4 yeast, 5 (and 0) misc.
const int Cloud_Ing_Types[] = {RT_MISC, RT_HOPS, RT_GRAIN, RT_WATER, RT_YEAST, RT_MISC};
// This is the last index of the table above, the fallback for unknown types and the upper limit
// for codes read from text. A new code means changing the table and this constant together.
const int CLOUD_MISC_CODE = 5;
// The unit of each misc unit index: mg, g, oz, lb, kg, ml, tsp, tbsp, cup, pt, qt, L, gal, items
// (counted in packages), and none.
const int ShopMiscUnits[] = {QU_MG,  QU_G,  QU_OZ, QU_LB, QU_KG,  QU_ML,  QU_TSP, QU_TBSP,
                             QU_CUP, QU_PT, QU_QT, QU_L,  QU_GAL, QU_PKG, QU_NONE};
// Counts 15 entries, so valid indexes are 0 to 14. The order must follow QVMisc::AmountUnit, whose
// values index the table: UNIT_LB is 3 and entry 3 is QU_LB.
const int N_MISC_UNITS = int(sizeof(ShopMiscUnits) / sizeof(ShopMiscUnits[0]));

VDialogTemplate ShopTemplate(RT_SHOPPING);
VDialogTemplate InventoryTemplate(RT_INVENTORY);
VDialogTemplate InventoryAddTemplate(M_INVENTORY_ADD_FORM);
VDialogTemplate ChooseShopTemplate(RT_CHOOSE_SHOP);
VDialogTemplate ChooseInventoryTemplate(RT_CHOOSE_INVENTORY);

// The option is read at each call and not kept, so a changed unit preference applies the next time
// a unit is asked for.
int UnitOption(int optionId, int fallback)
{
    return int(QVTableFrame::GetOption(optionId, fallback));
}

// A double of the item whose display unit follows the ingredient type.
void AddItemDouble(QSchema& s, int id, int unitType)
{
    // The fixed display unit is QU_NONE because no single unit suits all items; ShopUnitsFunc
    // picks one from the record's type and unit kind.
    s.AddDouble(id, 0, 0);
    s.SetUnits(id, unitType, QU_NONE, 0, 0);
    s.SetUnitsFunc(id, QVShop::ShopUnitsFunc);
}
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVShop::InitShopSchema(QDb& db)
{
    // The shopping type stands for all four record types, since they are declared together below.
    if (QVTableFrame::IsDeclared(db, RT_SHOPPING))
        return;
    DeclareItemTypes(db);
    // The two choosers differ in their item type and in the format of the cloud removal alias: 0
    // here, QFMT_BOOL for the inventory.
    DeclareChooserType(db, RT_CHOOSE_SHOP, L"ChooseShop", L"ChooseShopList", RT_SHOPPING, 0);
    DeclareChooserType(db, RT_CHOOSE_INVENTORY, L"ChooseInventory", L"ChooseInvList", RT_INVENTORY,
                       QFMT_BOOL);
    // DeclareChooserType returns nothing, so the schema is fetched by its id to add the fields
    // that only the inventory chooser has.
    QSchema* inventoryChooser = db.GetSchema(RT_CHOOSE_INVENTORY);
    inventoryChooser->AddDate(F_R_INV_DATE);  // the time the chooser is made
    inventoryChooser->SetFieldFmt(F_R_INV_DATE, QFMT_READONLY);
    inventoryChooser->AddInt(F_SHOP_CHOOSE_HINT, 0);
    QVTableFrame::AddTemplate(*db.GetSchema(RT_CHOOSE_SHOP), ChooseShopTemplate, ShopChooseFieldIds,
                              ChooseShopSizer, RefreshInvChooser);
    QVTableFrame::AddTemplate(*inventoryChooser, ChooseInventoryTemplate, ShopChooseFieldIds,
                              ChooseShopSizer, RefreshInvChooser);
}

void QVShop::DeclareItemTypes(QDb& db)
{
    // The null match fields and weights with a threshold of 0 mean that items, unlike notes,
    // declare no weighted match.
    QSchema* shop = QVTableFrame::NewType(
        db, {RT_SHOPPING, L"NewShop", nullptr, nullptr, nullptr, nullptr, 0, ShopUserFieldIds});
    CreateShopSchema(db, shop);
    QVTableFrame::AddTemplate(*shop, ShopTemplate, ShopFieldIds, ShopSizerFunc, RefreshShopDialog);
    QSchema* inventory = QVTableFrame::NewType(db, {RT_INVENTORY, L"Inventory", nullptr, nullptr,
                                                    nullptr, nullptr, 0, InventoryUserFieldIds});
    CreateShopSchema(db, inventory);
    QVTableFrame::AddTemplate(*inventory, InventoryTemplate, ShopFieldIds, ShopSizerFunc,
                              RefreshShopDialog);
    // A second form on the same type: it shares the fields and the refresh function with the full
    // form and differs in its template id and layout.
    QVTableFrame::AddTemplate(*inventory, InventoryAddTemplate, ShopFieldIds, InvAddSizer,
                              RefreshShopDialog);
}

void QVShop::CreateShopSchema(QDb&, QSchema* type)
{
    QSchema& s = *type;
    s.AddVText(F_SHOP_NAME, QGetRes()->GetString(S_SHOP_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_SHOP_NAME, QVTableFrame::CharCells(30));
    s.AddTextFunc(F_SHOP_LIST_NAME, L"ShopListName", ShopListName, 0);
    s.AddTextFunc(F_SHOP_TYPE_NAME, L"TypeName", ShopTypeName, 0);
    // The unit type is QUT_NONE because an amount may be a weight, a volume or a count.
    // ShopNativeUnitsFunc gives the unit it is stored in, ShopUnitsFunc the one it is shown in;
    // the two must agree on the measure.
    AddItemDouble(s, F_SHOP_AMOUNT, QUT_NONE);
    s.SetNativeUnitsFunc(F_SHOP_AMOUNT, ShopNativeUnitsFunc);
    // The meaning depends on the ingredient type: for misc items it is an index into
    // ShopMiscUnits, while for hops and yeast only UNIT_OTHER makes a difference.
    s.AddInt(F_SHOP_UNIT_KIND, UNIT_DEFAULT);
    s.AddBool(F_SHOP_SELECTED, 0);
    s.AddAlias(F_SHOP_ADD_TO_CLOUD, L"AddToCloud", F_SHOP_SELECTED, QFMT_BOOL, 0);
    s.AddInt(F_INV_ING_TYPE, RT_MISC);
    s.AddDouble(F_SHOP_BALANCE, 0, 0);
    s.SetUnits(F_SHOP_BALANCE, QUT_CURRENCY, QU_NONE, 0, 0);
    // The record stores the ingredient's table id; this field translates it to and from the cloud
    // code, so the code has no storage of its own to keep in step.
    s.AddVirtualField(F_SHOP_ING_CODE, L"ing_type", ShopCloudType, nullptr);
    // The prices have no native unit: they are kept per display unit and shown as kept.
    s.AddDoubleFunc(F_SHOP_PRICE, ShopPrice, QFMT_READONLY);
    s.SetUnits(F_SHOP_PRICE, QUT_PRICE, QU_NONE, 0, 0);
    // The price must use the amount's display unit, because ShopPrice divides by the displayed
    // amount.
    s.SetUnitsFunc(F_SHOP_PRICE, ShopUnitsFunc);
    AddItemDouble(s, F_SHOP_UNIT_PRICE, QUT_PRICE);
    // Both item types run through this method, and this is the one place where their fields
    // differ.
    if (s.GetSchemaId() == RT_SHOPPING)
    {
        s.AddTextFunc(F_SHOP_INVENTORY, L"ShInventory", ShopMatchInventory, 0);
        s.AddTextFunc(F_SHOP_NEEDED, L"ShNeeded", ShopListNeeded, 0);
    }
    s.AddDouble(F_SHOP_THRESHOLD, 0, 0);
    s.AddDouble(F_SHOP_D_MATCH, 0, 0);
    s.AddInt(F_SHOP_SUB_KIND, 0);
    s.AddVText(F_SHOP_NOTES, L"");
    s.AddInt(F_SHOP_ING_ID, 0);
    s.AddInt(F_SHOP_ING_CUSTOM, 1);
    s.AddTextFunc(F_SHOP_DISPLAY_PRICE, L"display_price", DisplayUnitPriceFunc, 0);
    s.AddAlias(F_SHOP_DISPLAY_BALANCE, L"display_balance", F_SHOP_BALANCE, QFMT_CONV_UNITS, 0);
    s.AddTextFunc(F_SHOP_DISPLAY_AMOUNT, L"display_amount", DisplayAmountFunc, 0);
    QVTableFrame::AddTipText(s, TipFunc);
    s.SetIconFunc(ShopIconFunc);
    DeclareReport(s);
    // Two pairs of names lead to one field each: "amount" and "inventory" to the amount, "notes"
    // and "recipe" to the notes. "price" leads to the computed, read-only price.
    QVTableFrame::AddNameAliases(s, {{L"name", F_SHOP_NAME},
                                     {L"amount", F_SHOP_AMOUNT},
                                     {L"units", F_SHOP_UNIT_KIND},
                                     {L"notes", F_SHOP_NOTES},
                                     {L"price", F_SHOP_PRICE},
                                     {L"balance", F_SHOP_BALANCE},
                                     {L"inventory", F_SHOP_AMOUNT},
                                     {L"ord_threshold", F_SHOP_THRESHOLD},
                                     {L"d_match", F_SHOP_D_MATCH},
                                     {L"i_match", F_SHOP_SUB_KIND},
                                     {L"recipe", F_SHOP_NOTES},
                                     {L"ing_id", F_SHOP_ING_ID},
                                     {L"ing_custom", F_SHOP_ING_CUSTOM},
                                     {L"display_type", F_SHOP_TYPE_NAME}});
}

void QVShop::DeclareChooserType(QDb& db, int typeId, const wchar_t* name, const wchar_t* listName,
                                int itemType, int cloudFormat)
{
    // The schema is tied to the database through its constructor; InitShopSchema later gets it
    // from there by id, so it isn't deleted here.
    QSchema* s = new QSchema(db, typeId, name);
    s->AddTable(F_SHOP_CHOOSE_LIST, listName, itemType);
    s->SetFieldCtrlSize(F_SHOP_CHOOSE_LIST, QVTableFrame::CharCells(50, 15));
    s->SetFieldFmt(F_SHOP_CHOOSE_LIST, QFMT_CHECK_LIST);
    s->AddBool(F_SHOP_CHOOSE_CLOUD, 0);
    s->AddAlias(F_SHOP_RM_CLOUD, L"ShopRmCloud", F_SHOP_CHOOSE_CLOUD, cloudFormat, 0);
    s->AddInt(F_SHOP_SYNC_TABLE, T_CLOUD_SHOPPING);
}

// ---- Units and price ----------------------------------------------------------------------------

int QVShop::ShopUnitsFunc(QData& item)
{
    // Each case must pick a unit of the same measure as ShopNativeUnitsFunc does. Hops of kind
    // UNIT_OTHER are shown in ml and stored in fluid ounces; other hops are weighed in both.
    const int kind = item.GetInt(F_SHOP_UNIT_KIND);
    switch (item.GetInt(F_INV_ING_TYPE))
    {
    case RT_HOPS:
        return kind == UNIT_OTHER ? QU_ML
                                  : UnitOption(O_UNIT_SMALL_WEIGHT, O_UNIT_SMALL_WEIGHT_DEFAULT);
    case RT_GRAIN:
        return item.GetInt(F_SHOP_SUB_KIND) == QVGrain::JUICE
                   ? UnitOption(O_UNIT_VOLUME, O_UNIT_VOLUME_DEFAULT)
                   : UnitOption(O_UNIT_WEIGHT, O_UNIT_WEIGHT_DEFAULT);
    case RT_MISC:
        // The range check guards the table against a stored kind outside it: 3 gives QU_LB, while
        // -1 or 20 gives QU_NONE.
        return kind >= 0 && kind < N_MISC_UNITS ? ShopMiscUnits[kind] : QU_NONE;
    case RT_WATER:
        return UnitOption(O_UNIT_VOLUME, O_UNIT_VOLUME_DEFAULT);
    case RT_YEAST:
        // Yeast is counted in packages unless the kind is UNIT_OTHER; then dry yeast is weighed
        // and any other form measured by volume.
        if (kind == UNIT_OTHER)
            return item.GetInt(F_SHOP_SUB_KIND) == QVYeast::DRY ? QU_G : QU_ML;
        return QU_PKG;
    default:
        return QU_PKG;
    }
}

int QVShop::ShopNativeUnitsFunc(QData& item, int)
{
    // Stored amounts don't depend on the unit options, so changing a preference alters the display
    // and leaves the records as they are. Changing a unit here would give amounts already stored
    // another meaning.
    const bool other = item.GetInt(F_SHOP_UNIT_KIND) == UNIT_OTHER;
    switch (item.GetInt(F_INV_ING_TYPE))
    {
    case RT_HOPS:
        return other ? QU_FL_OZ : QU_OZ;
    case RT_GRAIN:
        return item.GetInt(F_SHOP_SUB_KIND) == QVGrain::JUICE ? QU_FL_OZ : QU_OZ;
    case RT_WATER:
        return QU_FL_OZ;
    case RT_YEAST:
        if (other)
            return item.GetInt(F_SHOP_SUB_KIND) == QVYeast::DRY ? QU_OZ : QU_FL_OZ;
        return QU_PKG;
    default:
        return QU_NONE;  // a misc amount is kept in the misc unit itself
    }
}

double QVShop::ShopPrice(QData& item)
{
    // The balance is divided by the amount as displayed, not as stored. Grain kept as 80 oz and
    // shown as 5 lb with a balance of 10 costs 2 per lb, whereas the stored amount would give
    // 0.125.
    const double amount = item.GetDisplayDouble(F_SHOP_AMOUNT);
    // An item with no amount gets the price 0 instead of a division by zero.
    return IsZero(amount) ? 0 : item.GetDouble(F_SHOP_BALANCE) / amount;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVShop::ShopListName(QData& item, wxString& text)
{
    wxString amount, type;
    // Asking for the field's text with units gives the amount in its display unit. The result
    // reads like "5 lb Name (Type)".
    item.GetField(F_SHOP_AMOUNT, amount, QV_TEXT_UNITS);
    ShopTypeName(item, type);
    text = amount + wxT(" ") + item.GetName() + wxT(" (") + type + wxT(")");
}

void QVShop::ShopTypeName(QData& item, wxString& text)
{
    // Cleared first, so that the caller's earlier text can't remain if the lookup writes nothing.
    text.clear();
    QGetRes()->GetShortMenuName(item.GetInt(F_INV_ING_TYPE), text);
}

void QVShop::TipFunc(QData& item, wxString& text)
{
    // The ingredient type field holds the id of the ingredient's table ("Yeast" is 7426): the
    // tip names the kind as the list's type column does.
    wxString type;
    ShopTypeName(item, type);
    QVTableFrame::TipText(item, type, F_SHOP_NOTES, text);
}

void QVShop::DisplayAmountFunc(QData& item, wxString& text)
{
    item.GetField(F_SHOP_AMOUNT, text, QV_TEXT_UNITS);
}

void QVShop::DisplayUnitPriceFunc(QData& item, wxString& text)
{
    // Read through the field rather than from ShopPrice, which returns a bare number, so that the
    // text carries the unit.
    item.GetField(F_SHOP_PRICE, text, QV_TEXT_UNITS);
}

int QVShop::ShopIconFunc(QData& item)
{
    // Table ids double as icon ids, so any type but grain is returned unchanged; grain is divided
    // further by its sub kind.
    const int type = item.GetInt(F_INV_ING_TYPE);
    if (type != RT_GRAIN)
        return type;
    switch (item.GetInt(F_SHOP_SUB_KIND))
    {
    case QVGrain::EXTRACT:
        return I_EXTRACT;
    case QVGrain::SUGAR:
    case QVGrain::ADJUNCT:
    case QVGrain::DRY_EXTRACT:
        return I_SUGAR;
    case QVGrain::FRUIT:
        return I_FRUIT;
    case QVGrain::JUICE:
        return I_JUICE;
    case QVGrain::HONEY:
        return I_HONEY;
    // Sub kinds not listed above, including unknown values, show the general grain icon.
    default:
        return RT_GRAIN;
    }
}

// ---- Cloud ingredient code ----------------------------------------------------------------------

int QVShop::CloudIngredientCode(int ingredientType)
{
    // The search starts at 1 because entry 0 is misc as well and would give code 0. Yeast is found
    // at 4; misc and unknown types match nothing in 1 to 4 and get 5.
    for (int code = 1; code < CLOUD_MISC_CODE; ++code)
        if (Cloud_Ing_Types[code] == ingredientType)
            return code;
    return CLOUD_MISC_CODE;
}

void QVShop::ShopCloudType(QData& item, wxString& text, bool store)
{
    // With store false the code is written into the text; with store true the text is read into
    // the record.
    if (!store)
    {
        text = wxString::Format(wxT("%d"), CloudIngredientCode(item.GetInt(F_INV_ING_TYPE)));
        return;
    }
    long code = 0;
    // Text that is empty, not a number or outside 1 to 5 becomes misc, which also keeps the index
    // below within the table. " 4 " is stripped and stores RT_YEAST; "0", "9" and "3x" store
    // RT_MISC.
    if (!text.Strip(wxString::both).ToLong(&code) || code < 1 || code > CLOUD_MISC_CODE)
        code = CLOUD_MISC_CODE;
    item.SetInt(F_INV_ING_TYPE, Cloud_Ing_Types[code]);
}

// ---- Links --------------------------------------------------------------------------------------

QVShop::Links& QVShop::GetLinks()
{
    // Created at the first call and kept until the program ends. Callers get a reference to this
    // one object, so a change made through it is seen by all, whichever database they work on.
    static Links links;
    return links;
}
