// The shopping list ("NewShop") and the inventory ("Inventory"): two tables of one kind of item, a
// named amount of one ingredient with its money value and notes, and the record types of the
// dialogs that pick items of either. Their declaration, computed texts, forms, and the operations
// that turn ingredients into items, merge and pair items, and look the inventory up.
#pragma once

#include "QVHook.h"

class QDb;
class QDocument;
class QSchema;
class QData;
class QStream;
class VSizer;
class wxArrayInt;
class wxString;
class wxWindow;

class QVShop
{
public:
    // Unit kinds (field 7249) of hops and yeasts: measured by weight or counted, or by volume
    // (hop extracts) or weight (yeasts not counted in packages). A juice has kind JUICE; a misc
    // item's kind is its misc unit index.
    enum UnitKind
    {
        UNIT_DEFAULT = 0,
        UNIT_OTHER = 1,
        UNIT_JUICE = 6,
    };
    // Seconds between two passive synchronisations of the cloud inventory.
    static constexpr long PASSIVE_SYNC_INTERVAL = 3600;

    // ---- Work of the cloud client ------------------------------------------------------------
    // Set by the program's module list; while unset the request is only logged. GUI thread only.
    struct Links
    {
        // Synchronises the top table `tableId` (items of `itemType`) of the document's database
        // with the cloud server in the background.
        QVHook<void(QDocument& document, int itemType, int tableId)> startCloudSync{
            L"QVShop::startCloudSync"};
        // Synchronises the cloud table `tableId` of `db` when it has it.
        QVHook<void(QDocument& document, QDb* db, int tableId)> syncType{L"QVShop::syncType"};
    };
    static Links& GetLinks();

    // ---- Declaration (QVShop.cpp) ------------------------------------------------------------
    // Declares "NewShop" (7448), "Inventory" (7488), "ChooseShop" (10552) and "ChooseInventory"
    // (10555) on the database (nothing when it has them already) and fills the five forms.
    static void InitShopSchema(QDb& db);
    // The item fields on a new record type; 7250 and 7251 only for "NewShop".
    static void CreateShopSchema(QDb& db, QSchema* type);

    // ---- Report (QVShopReport.cpp) -------------------------------------------------------------
    // The report tags of an item: "shopping_list", the list that holds the item as one table
    // per ingredient kind (fermentables, hops, other ingredients, yeasts, waters, then any other
    // kind) through the list's print columns; "list_total", the value of the whole list; and
    // the flag "has_notes".
    static void DeclareReport(QSchema& type);
    static void ShopListReport(QStream& stream, QData& item, int fieldId);
    static double ListTotalFunc(QData& item);
    // The top table (shopping list or inventory, local or cloud) that holds the item; 0 for none.
    static int ListOf(QData& item);

    // Computed fields of an item.
    static void ShopListName(QData& item, wxString& text);  // "1.00 oz Cascade (Hops)"
    static void ShopTypeName(QData& item, wxString& text);  // caption of the ingredient table
    static void TipFunc(QData& item, wxString& text);
    static void DisplayAmountFunc(QData& item, wxString& text);
    static void DisplayUnitPriceFunc(QData& item, wxString& text);
    // Balance per display unit of the amount; 0 for a zero amount.
    static double ShopPrice(QData& item);
    static int ShopUnitsFunc(QData& item);  // display unit of the amount and the prices
    static int ShopNativeUnitsFunc(QData& item, int fieldId);
    static int ShopIconFunc(QData& item);
    // "ing_type": the cloud service's ingredient code 1 to 5; setting a code outside 1 to 5, or
    // a text that is no number, makes a misc item.
    static void ShopCloudType(QData& item, wxString& text, bool store);
    // The cloud service's ingredient code of an ingredient table id (5 for any other id).
    static int CloudIngredientCode(int ingredientType);

    // ---- Forms (QVShopForms.cpp) -------------------------------------------------------------
    static VSizer* ShopSizerFunc(wxWindow* parent, QData* item, int);
    static VSizer* InvAddSizer(wxWindow* parent, QData* item, int);
    static VSizer* ChooseShopSizer(wxWindow* parent, QData* chooser, int);
    // Keeps amount, unit price and balance consistent; a call made while one runs returns.
    static void RefreshShopDialog(wxWindow* panel, QData* item, int changedFieldId);
    // Ticking the cloud copy synchronises the cloud table named in 10566.
    static void RefreshInvChooser(wxWindow* panel, QData* chooser, int changedFieldId);

    // ---- Operations (QVShopOps.cpp) ----------------------------------------------------------
    // Fills a new item from an ingredient record: name, type, unit kind and sub-kind; with
    // `useAmount` the ingredient's amount and its value, with `useInventory` its stock and that
    // value (the stock stands when both are asked); the note when `note` is not null.
    static void ConvertToShop(QData& ingredient, QData& item, bool useAmount, bool useInventory,
                              const wchar_t* note);
    // Items of one type, name (with case) and unit kind merge into the first: amounts and
    // balances added, differing notes joined with ", ". The number of items merged away.
    static int MergeDups(QData& table);
    // Pairs the items of `ids` (from the last) with the first item of `target` of the same
    // type, name and unit kind; with `subtract` only with one that holds at least the item's
    // amount. Pairs go to `matched` and `targetMatched` at the same position, `ids` keeps the
    // items without one. Nothing is changed. The number of pairs.
    static int MergeForInventory(QData& target, wxArrayInt& ids, wxArrayInt& matched,
                                 wxArrayInt& targetMatched, bool subtract);
    // Every stored field of `from` into `to`, with the date of the last change.
    static void CopyShop(QData& to, QData& from);
    // Field 8179 of every ingredient: the amount of the inventory item of the same type and
    // name with its unit, "-" when there is none.
    static void GetCurInventory(QData& ingredient, wxString& text);
    // Field 7250: the same for a shopping item, which must also match the unit kind.
    static void ShopMatchInventory(QData& item, wxString& text);
    // Field 7251: the amount less what the inventory holds, or the amount when they cannot be
    // compared.
    static void ShopListNeeded(QData& item, wxString& text);
    // Starts a synchronisation of the cloud inventory when the last one started an hour ago or
    // more (or none has yet); the clock is QNow.
    static void PassiveSyncCloudInventory(QDocument* document);
    // The inventory table of the database: the cloud copy when the cloud tables are the working
    // ones, else the local one; 0 when the database has none.
    static int InventoryTable(QDb& db);

private:
    static void DeclareItemTypes(QDb& db);
    static void DeclareChooserType(QDb& db, int typeId, const wchar_t* name,
                                   const wchar_t* listName, int itemType, int cloudFormat);
    static void FindInventory(QData& record, int ingredientType, int unitKind, wxString& text);
};
