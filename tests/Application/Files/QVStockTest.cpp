// The inventory and shopping-list commands with the program's own ingredient, item and recipe
// types: shopping items moved into the inventory, a recipe's ingredients taken out of it or put
// on the shopping list, the stock of an ingredient file imported, single ingredients added. The
// choosers are real dialogs answered by the tests; amounts are in each type's stored unit.
#include "StockTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVExport.h"
#include "Files/QVStock.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVShop.h"
#include "VCurl.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr time_t DAY = 24 * 3600;
constexpr time_t BREW_DAY = 1781000000;  // a June morning of 2026 (UTC)

// One ingredient of a recipe: its type, name, stored amount and price per stored unit.
struct Ingredient
{
    int type;
    const wchar_t* name;
    double amount;
    double price;
};

// The amount and price fields of the ingredient types the tests use.
void SetAmount(QData& ingredient, double amount, double price)
{
    const bool hop = ingredient.GetType() == RT_HOPS;
    ingredient.SetDouble(hop ? F_H_AMOUNT : F_G_AMOUNT, amount);
    ingredient.SetDouble(hop ? F_H_PRICE : F_G_PRICE, price);
}

// Unticks the rows `rows` of the open chooser's check list, after checking how many it shows.
std::function<void(wxDialog*)> Untick(size_t expectedRows, std::vector<unsigned> rows)
{
    return [expectedRows, rows](wxDialog* dialog)
    {
        auto* checks = dynamic_cast<wxCheckListBox*>(dialog->FindWindow(F_SHOP_CHOOSE_LIST));
        ASSERT_NE(checks, nullptr);
        ASSERT_EQ(checks->GetCount(), expectedRows);
        for (unsigned row : rows)
            checks->Check(row, false);
    };
}

// Answers the ingredient chooser once it is up, choosing `record` as a click on its row and OK
// would, after `first` (when given) ran in the chooser's event loop.
void ChooseIngredient(int record, const std::function<void()>& first = {})
{
    wxTheApp->CallAfter(
        [record, first]
        {
            VPanel* chooser = VPanel::GetOpenChooserDialog();
            ASSERT_NE(chooser, nullptr);
            if (first)
                first();
            VListCtrl* list = chooser->GetChooserList();
            ASSERT_NE(list, nullptr);
            list->SelectKey(record, /*exclusive=*/true);
            wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list->GetId());
            selected.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(selected);
            ClickButton(chooser, VID_OK);
        });
}

// True when the dialog shows a static text of exactly `text`.
bool ShowsText(wxWindow* window, const wxString& text)
{
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        if (label->GetLabel() == text)
            return true;
    for (wxWindow* child : window->GetChildren())
        if (ShowsText(child, text))
            return true;
    return false;
}
}  // namespace

class QVStockTest : public testing::Test
{
protected:
    // A stored item (not undoable) of a shopping or inventory table.
    int AddItem(int tableId, int ingredientType, const wxString& name, double amount,
                double balance, const wxString& notes = wxEmptyString)
    {
        QData table = world.Table(tableId);
        QData item(db, db->New(table.TGetType()));
        item.SetString(F_SHOP_NAME, name);
        item.SetInt(F_INV_ING_TYPE, ingredientType);
        item.SetInt(F_SHOP_UNIT_KIND, QVShop::UNIT_DEFAULT);
        item.SetDouble(F_SHOP_AMOUNT, amount);
        item.SetDouble(F_SHOP_BALANCE, balance);
        item.SetString(F_SHOP_NOTES, notes);
        Store(table, item);
        return item.GetId();
    }
    // A stored recipe of the local recipes with these ingredients.
    int AddRecipe(const wxString& name, const std::vector<Ingredient>& ingredients,
                  int tableId = RT_RECIPE, int cloudId = 0)
    {
        const int id = world.AddRecipe(tableId, name, 0, cloudId);
        AddIngredients(id, ingredients);
        return id;
    }
    void AddIngredients(int recipeId, const std::vector<Ingredient>& ingredients)
    {
        QData list(db, QData(db, recipeId).GetObject(F_R_INGREDIENTS));
        for (const Ingredient& each : ingredients)
        {
            QData ingredient(db, db->New(each.type));
            ingredient.SetName(each.name);
            SetAmount(ingredient, each.amount, each.price);
            list.TAdd(ingredient.GetId());
        }
    }
    void Store(QData& table, QData& record)
    {
        QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), record.GetId());
        EXPECT_TRUE(insert->Do());
        doc.DiscardStep(insert);
    }
    // The items of a table of one name.
    std::vector<QData> Named(int tableId, const wxString& name)
    {
        std::vector<QData> found;
        QData table = world.Table(tableId);
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData item(db, table.TGetItem(i));
            if (item.GetString(F_SHOP_NAME) == name)
                found.push_back(item);
        }
        return found;
    }
    // A recipe "Cloudy" of the cloud recipes (cloud id `cloudId`) that needs 10 of Pale malt,
    // which the service holds as it is here; its record id.
    int CloudyRecipe(int cloudId)
    {
        const int id = world.AddCloudItem(T_CLOUD_RECIPES, F_RECIPE_NAME, wxT("Cloudy"), cloudId, 7,
                                          wxT("2026-06-01 10:00:00"));
        AddIngredients(id, {{RT_GRAIN, L"Pale", 10, 0.0}});
        world.service->PutItem(SERVER_RECIPES,
                               {cloudId, 7, "2026-06-01 10:00:00", "\"RecipeName\":\"Cloudy\""});
        return id;
    }
    double Amount(int id) { return QData(db, id).GetDouble(F_SHOP_AMOUNT); }
    double Balance(int id) { return QData(db, id).GetDouble(F_SHOP_BALANCE); }
    // A list of a top table with one row selected.
    VView* ListWith(int tableId, int selected)
    {
        VView* view = world.OpenList(tableId);
        if (view && selected)
            world.Select(view, {selected});
        return view;
    }
    // Runs a command whose chooser the test answers with `button` after `edit`.
    void WithChooser(int button, const std::function<void(wxDialog*)>& edit,
                     const std::function<void()>& command)
    {
        AnswerNextDialog(button, edit);
        QVAllowModal allow;
        command();
    }
    static wxString Text(int id) { return QGetRes()->GetString(id); }

    StockWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
};

// Two shopping entries of one hop make one chooser row with amounts and balances added; moved
// into an inventory holding that hop, its stock grows by both (5 + 1 + 2 = 8, value 10 + 2 + 4 =
// 16), one item is counted and the shopping list stays as it was.
TEST_F(QVStockTest, BoughtItemsGrowTheStockOfTheSameHop)
{
    const int first = AddItem(RT_SHOPPING, RT_HOPS, wxT("Cascade"), 1.0, 2.0);
    const int second = AddItem(RT_SHOPPING, RT_HOPS, wxT("Cascade"), 2.0, 4.0);
    const int held = AddItem(RT_INVENTORY, RT_HOPS, wxT("Cascade"), 5.0, 10.0);
    VView* view = ListWith(RT_SHOPPING, 0);
    ASSERT_NE(view, nullptr);
    QVMessageRecorder messages;
    WithChooser(VID_OK, Untick(1, {}),
                [&] { QVStock(doc).DoAddInventory(M_ADD_INVENTORY, view, 0); });
    EXPECT_EQ(Named(RT_INVENTORY, wxT("Cascade")).size(), 1u);
    EXPECT_DOUBLE_EQ(Amount(held), 8.0);
    EXPECT_DOUBLE_EQ(Balance(held), 16.0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxString::Format(Text(S_INV_ADDED), 1));
    EXPECT_EQ(world.Table(RT_SHOPPING).TGetSize(), 2);
    EXPECT_DOUBLE_EQ(Amount(first), 1.0);
    EXPECT_DOUBLE_EQ(Amount(second), 2.0);
}

// The recipe needs 60 of each malt. 50 in stock is not enough: untouched and reported with its
// kind (its name, markup from a file, shown as text). 60 goes to 0 with value 0; 100 at 2.00 goes
// to 40 at 40 x 2.00 / 100 = 0.80. A recipe amount of -5 against a stock of 0 leaves 5 at value
// 0, not the 0 / 0 of the old stock's price. Undo takes the date first, then the stock.
TEST_F(QVStockTest, RemovalTakesWhatTheStockHoldsAndReportsTheRest)
{
    QVFixedClock clock(BREW_DAY);
    const int recipeId = AddRecipe(wxT("Bitter"), {{RT_GRAIN, L"<b>Malt</b>", 60, 0.02},
                                                   {RT_GRAIN, L"Pale", 60, 0.02},
                                                   {RT_GRAIN, L"Munich", 60, 0.02},
                                                   {RT_GRAIN, L"Acid", -5, 0.02}});
    struct Case
    {
        const wchar_t* name;
        double stock, balance, stockAfter, balanceAfter;
    };
    const Case cases[] = {{L"<b>Malt</b>", 50, 1.00, 50, 1.00},
                          {L"Pale", 60, 1.20, 0, 0},
                          {L"Munich", 100, 2.00, 40, 0.80},
                          {L"Acid", 0, 0, 5, 0}};
    std::vector<int> held;
    for (const Case& c : cases)
        held.push_back(AddItem(RT_INVENTORY, RT_GRAIN, c.name, c.stock, c.balance));
    VView* view = ListWith(RT_RECIPE, recipeId);
    ASSERT_NE(view, nullptr);
    const size_t undoBefore = doc.GetUndoCount();
    QVMessageRecorder messages;
    WithChooser(VID_OK, Untick(4, {}),
                [&] { QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0); });
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(Amount(held[i]), cases[i].stockAfter, 1e-9);
        EXPECT_NEAR(Balance(held[i]), cases[i].balanceAfter, 1e-9);
        EXPECT_FALSE(std::isnan(Balance(held[i])));
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    const wxString report = messages.Messages()[0].text;
    EXPECT_TRUE(report.StartsWith(wxString::Format(Text(S_INV_NOT_REMOVED), 3, 1))) << report;
    EXPECT_NE(report.Find(wxT("&lt;b&gt;Malt&lt;/b&gt; [")), wxNOT_FOUND) << report;
    EXPECT_EQ(report.Find(wxT("<b>Malt")), wxNOT_FOUND) << report;
    wxDateTime taken;
    QData(db, recipeId).GetDate(F_R_INV_DATE, taken);
    EXPECT_EQ(taken.GetTicks(), BREW_DAY);
    // Two steps: the date goes back first, the stock second.
    ASSERT_EQ(doc.GetUndoCount(), undoBefore + 2);
    doc.Undo();
    QData(db, recipeId).GetDate(F_R_INV_DATE, taken);
    EXPECT_NE(taken.GetTicks(), BREW_DAY);
    EXPECT_NEAR(Amount(held[2]), 40, 1e-9);
    doc.Undo();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(Amount(held[i]), cases[i].stock, 1e-9);
        EXPECT_NEAR(Balance(held[i]), cases[i].balance, 1e-9);
    }
}

// Everything found: text 10568 with the count, no report of missing items.
TEST_F(QVStockTest, RemovalOfEverythingSaysHowMany)
{
    const int recipeId =
        AddRecipe(wxT("Smash"), {{RT_GRAIN, L"Pale", 10, 0.0}, {RT_HOPS, L"Cascade", 1, 0.0}});
    const int malt = AddItem(RT_INVENTORY, RT_GRAIN, wxT("Pale"), 25, 0);
    const int hop = AddItem(RT_INVENTORY, RT_HOPS, wxT("Cascade"), 4, 0);
    VView* view = ListWith(RT_RECIPE, recipeId);
    QVMessageRecorder messages;
    WithChooser(VID_OK, Untick(2, {}),
                [&] { QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0); });
    EXPECT_DOUBLE_EQ(Amount(malt), 15);
    EXPECT_DOUBLE_EQ(Amount(hop), 3);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxString::Format(Text(S_INV_REMOVED), 2));
}

// A second removal within three whole days shows the chooser's warning 10922; after four days it
// does not. Cancel changes nothing.
TEST_F(QVStockTest, SecondRemovalWithinThreeDaysWarns)
{
    QVFixedClock clock(BREW_DAY);
    const int recipeId = AddRecipe(wxT("Stout"), {{RT_GRAIN, L"Roast", 5, 0.0}});
    const int held = AddItem(RT_INVENTORY, RT_GRAIN, wxT("Roast"), 50, 0);
    VView* view = ListWith(RT_RECIPE, recipeId);
    QVMessageRecorder messages;
    bool warned = true;
    auto seeWarning = [&](wxDialog* dialog)
    { warned = ShowsText(dialog, Text(S_SHOP_CHOOSE_HINT)); };
    WithChooser(VID_OK, seeWarning,
                [&] { QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0); });
    EXPECT_FALSE(warned);  // never taken out before
    EXPECT_DOUBLE_EQ(Amount(held), 45);
    const struct
    {
        time_t later;
        bool warns;
    } cases[] = {{2 * DAY, true}, {3 * DAY + 3600, true}, {4 * DAY, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.later);
        clock.Set(BREW_DAY + c.later);
        world.Select(view, {recipeId});
        WithChooser(VID_CANCEL, seeWarning,
                    [&] { QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0); });
        EXPECT_EQ(warned, c.warns);
        EXPECT_DOUBLE_EQ(Amount(held), 45);
    }
}

// A recipe with two additions of one hop gives one chooser row and one shopping item noted with
// the recipe's name; a second time the amount grows (1.5 + 1.5) and the name is not joined
// again. With every row unticked, 10562 still reports 0 and an empty step is kept.
TEST_F(QVStockTest, CartMergesAdditionsAndNotesOnce)
{
    const int recipeId = AddRecipe(
        wxT("Pale Ale"), {{RT_HOPS, L"Cascade", 1.0, 2.0}, {RT_HOPS, L"Cascade", 0.5, 2.0}});
    VView* view = ListWith(RT_RECIPE, recipeId);
    QVMessageRecorder messages;
    for (double expected : {1.5, 3.0})
    {
        SCOPED_TRACE(expected);
        world.Select(view, {recipeId});
        WithChooser(VID_OK, Untick(1, {}),
                    [&] { QVStock(doc).DoAddToCart(M_ADD_TO_CART, view, 0); });
        std::vector<QData> items = Named(RT_SHOPPING, wxT("Cascade"));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_AMOUNT), expected);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_BALANCE), expected * 2.0);
        EXPECT_EQ(items[0].GetString(F_SHOP_NOTES), wxT("Pale Ale"));
        EXPECT_EQ(messages.Messages().back().text, wxString::Format(Text(S_CART_ADDED), 1));
    }
    const size_t undoBefore = doc.GetUndoCount();
    world.Select(view, {recipeId});
    WithChooser(VID_OK, Untick(1, {0}), [&] { QVStock(doc).DoAddToCart(M_ADD_TO_CART, view, 0); });
    EXPECT_EQ(messages.Messages().back().text, wxString::Format(Text(S_CART_ADDED), 0));
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    EXPECT_DOUBLE_EQ(Named(RT_SHOPPING, wxT("Cascade"))[0].GetDouble(F_SHOP_AMOUNT), 3.0);
}

// Commands without a list, or without a selected row, change nothing.
TEST_F(QVStockTest, CommandsWithoutListOrSelectionDoNothing)
{
    EXPECT_FALSE(QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, nullptr, 0));
    EXPECT_FALSE(QVStock(doc).DoAddToCart(M_ADD_TO_CART, nullptr, 0));
    EXPECT_FALSE(QVStock(doc).DoAddInventory(M_ADD_INVENTORY, nullptr, 0));
    EXPECT_FALSE(QVStock(doc).DoAddInvFromIng(M_INV_FROM_ING, nullptr));
    EXPECT_FALSE(QVStock(doc).DoBrewsheet(nullptr, 0));
    AddRecipe(wxT("Unselected"), {{RT_HOPS, L"Cascade", 1.0, 0.0}});
    VView* view = ListWith(RT_RECIPE, 0);
    world.Select(view, {});
    const size_t undoBefore = doc.GetUndoCount();
    // No dialog may open here: the test main fails any unexpected one.
    EXPECT_TRUE(QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0));
    EXPECT_TRUE(QVStock(doc).DoAddToCart(M_ADD_TO_CART, view, 0));
    EXPECT_EQ(doc.GetUndoCount(), undoBefore);
}

namespace
{
wxString g_chosenFile;  // the file the file dialog stand-in chooses; empty: Cancel

bool ChooseFile(const VFileDialogRequest& request, VFileDialogAnswer& answer)
{
    answer.path = g_chosenFile;
    answer.folder = request.folder;
    return !g_chosenFile.empty();
}
}  // namespace

class QVStockImportTest : public QVStockTest
{
protected:
    QVStockImportTest() { m_previous = VSetFileDialogAnswerer(&ChooseFile); }
    ~QVStockImportTest() override
    {
        VSetFileDialogAnswerer(m_previous);
        g_chosenFile.clear();
    }
    // A native file of records of one type with their stock (F_INV_AMOUNT) and price.
    wxString WriteFile(const wxString& file, int type,
                       const std::vector<std::pair<const wchar_t*, double>>& stock)
    {
        QData table(db, db->NewTable(1, type, L"File", true, 8));
        for (const auto& row : stock)
        {
            QData record(db, db->New(type));
            record.SetName(row.first);
            record.SetDouble(F_INV_AMOUNT, row.second);
            if (type == RT_HOPS)
                record.SetDouble(F_H_PRICE, 0.5);
            table.TAdd(record.GetId());
        }
        wxString path = dir.File(file);
        EXPECT_TRUE(QVExport(doc).SaveTableToPath(table, path));
        table.Free();
        return path;
    }
    void Import(const wxString& path)
    {
        g_chosenFile = path;
        QVStock(doc).DoInventoryImport(M_INVENTORY_IMPORT, nullptr, 0);
    }

    QVTempDir dir;

private:
    VFileDialogAnswerer m_previous = nullptr;
};

// A recipe file imports nothing; a file cut at half shows 8184 and leaves the inventory as it
// was; a hops file adds only the hops with stock: Cascade's 4 at 0.50 joins the 1 held (5, value
// 2.00 + 2.00) keeping its notes, Magnum comes in with 2 at 1.00, Saaz with none stays out.
TEST_F(QVStockImportTest, OnlyTheStockOfIngredientFilesComesIn)
{
    const int cascade = AddItem(RT_INVENTORY, RT_HOPS, wxT("Cascade"), 1.0, 2.0, wxT("IPA"));
    const wxString hops =
        WriteFile(wxT("hops.qvmx"), RT_HOPS, {{L"Cascade", 4.0}, {L"Saaz", 0.0}, {L"Magnum", 2.0}});
    const wxString recipes = WriteFile(wxT("recipes.qvmx"), RT_RECIPE, {{L"Amber", 3.0}});
    wxString cut = dir.File(wxT("cut.qvmx"));
    {
        wxFFile whole(hops, wxT("rb"));
        wxString text;
        ASSERT_TRUE(whole.ReadAll(&text, wxConvISO8859_1));
        wxFFile half(cut, wxT("wb"));
        half.Write(text.Left(text.length() / 2), wxConvISO8859_1);
    }
    QVMessageRecorder messages;
    const size_t undoBefore = doc.GetUndoCount();
    Import(recipes);
    EXPECT_TRUE(messages.Messages().empty());
    Import(cut);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(Text(S_FILE_UNREADABLE)), wxNOT_FOUND);
    EXPECT_EQ(world.Table(RT_INVENTORY).TGetSize(), 1);
    EXPECT_DOUBLE_EQ(Amount(cascade), 1.0);
    EXPECT_EQ(doc.GetUndoCount(), undoBefore);
    Import(hops);
    EXPECT_EQ(messages.Messages().size(), 1u);  // no message of its own
    EXPECT_EQ(world.Table(RT_INVENTORY).TGetSize(), 2);
    EXPECT_DOUBLE_EQ(Amount(cascade), 5.0);
    EXPECT_DOUBLE_EQ(Balance(cascade), 4.0);
    EXPECT_EQ(QData(db, cascade).GetString(F_SHOP_NOTES), wxT("IPA"));
    std::vector<QData> magnum = Named(RT_INVENTORY, wxT("Magnum"));
    ASSERT_EQ(magnum.size(), 1u);
    EXPECT_DOUBLE_EQ(magnum[0].GetDouble(F_SHOP_AMOUNT), 2.0);
    EXPECT_DOUBLE_EQ(magnum[0].GetDouble(F_SHOP_BALANCE), 1.0);
    EXPECT_TRUE(Named(RT_INVENTORY, wxT("Saaz")).empty());
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    doc.Undo();
    EXPECT_EQ(world.Table(RT_INVENTORY).TGetSize(), 1);
    EXPECT_DOUBLE_EQ(Amount(cascade), 1.0);
}

// Merged with notes, the notes of items made elsewhere (an older version's data) join the held
// item's unless it holds them already.
TEST_F(QVStockTest, ImportedTableJoinsNewNotesOnly)
{
    const int held = AddItem(RT_INVENTORY, RT_HOPS, wxT("Cascade"), 1.0, 0.0, wxT("IPA"));
    struct Case
    {
        const wchar_t* notes;
        const wchar_t* expected;
    };
    const Case cases[] = {{L"", L"IPA"}, {L"IPA", L"IPA"}, {L"Stout", L"IPA, Stout"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.notes);
        QData(db, held).SetString(F_SHOP_NOTES, wxT("IPA"));
        QData item(db, db->New(RT_INVENTORY));
        item.SetString(F_SHOP_NAME, wxT("Cascade"));
        item.SetInt(F_INV_ING_TYPE, RT_HOPS);
        item.SetDouble(F_SHOP_AMOUNT, 1.0);
        item.SetString(F_SHOP_NOTES, c.notes);
        wxArrayInt ids;
        ids.Add(item.GetId());
        QData inventory = world.Table(RT_INVENTORY);
        EXPECT_EQ(QVStock(doc).MergeNewItems(inventory, ids, /*withNotes=*/true, nullptr), 1);
        EXPECT_EQ(QData(db, held).GetString(F_SHOP_NOTES), c.expected);
    }
    EXPECT_DOUBLE_EQ(Amount(held), 4.0);
}

// Command 7490 in the inventory list adds the chosen hop with the amount the chooser gives it,
// and the second time grows that item (twice the amount, valued at the hop's price of 1.50)
// instead of making another. From the ingredient lists, DoAddInvFromIng presets the cloud box
// only in a cloud list.
TEST_F(QVStockTest, SingleIngredientsGrowTheMatchingItem)
{
    QData hops = world.Table(RT_HOPS);
    QData hop(db, db->New(RT_HOPS));
    hop.SetName(wxT("Cascade"));
    SetAmount(hop, 2.0, 1.5);
    Store(hops, hop);
    VView* inventory = ListWith(RT_INVENTORY, 0);
    double chosen = 0;
    for (int times : {1, 2})
    {
        SCOPED_TRACE(times);
        ChooseIngredient(hop.GetId());
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVStock(doc).DoAddShop(M_INV_ADD_HOP, inventory, 0));
        }
        std::vector<QData> items = Named(RT_INVENTORY, wxT("Cascade"));
        ASSERT_EQ(items.size(), 1u);
        if (times == 1)
            chosen = items[0].GetDouble(F_SHOP_AMOUNT);
        EXPECT_GT(chosen, 0);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_AMOUNT), times * chosen);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_BALANCE), times * chosen * 1.5);
    }
    // The single-ingredient form: the cloud box follows the list. Confirmed from the local list
    // the hop's own amount (2, value 2 x 1.50) joins the item; cancelled, nothing is added.
    world.LogIn();
    // The service holds the hop as it is here, so the list's synchronisation keeps it.
    world.service->PutItem(SERVER_HOPS, {42, 7, "2026-06-01 10:00:00", "\"Name\":\"Citra\""});
    world.AddCloudItem(T_CLOUD_HOPS, F_H_NAME, wxT("Citra"), 42, 7, wxT("2026-06-01 10:00:00"));
    for (int tableId : {RT_HOPS, T_CLOUD_HOPS})
    {
        SCOPED_TRACE(tableId);
        VView* list = world.OpenList(tableId);
        ASSERT_TRUE(world.PollIdle());
        // The cloud list reloads its table whole: the hop is found again by its cloud id.
        world.Select(list, {tableId == RT_HOPS ? hop.GetId() : world.FindByCloudId(tableId, 42)});
        bool cloudTicked = tableId == RT_HOPS;
        const bool local = tableId == RT_HOPS;
        WithChooser(
            local ? VID_OK : VID_CANCEL,
            [&](wxDialog* dialog)
            {
                auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(F_SHOP_ADD_TO_CLOUD));
                ASSERT_NE(box, nullptr);
                cloudTicked = box->GetValue();
            },
            [&] { EXPECT_TRUE(QVStock(doc).DoAddInvFromIng(M_INV_FROM_ING, list)); });
        EXPECT_EQ(cloudTicked, !local);
        std::vector<QData> items = Named(RT_INVENTORY, wxT("Cascade"));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(world.Table(RT_INVENTORY).TGetSize(), 1);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_AMOUNT), 2 * chosen + 2.0);
        EXPECT_DOUBLE_EQ(items[0].GetDouble(F_SHOP_BALANCE), 2 * chosen * 1.5 + 3.0);
    }
}

// A cloud recipe whose server copy is newer shows 10924 and takes nothing out; a modification
// time that never comes (a hanging service) shows 10923 once the client's time-out has passed,
// and nothing when the brewer cancels the wait for it. None opens the chooser.
TEST_F(QVStockTest, CloudRecipeMustBeTheServersLatest)
{
    world.LogIn();
    // The list's synchronisation finds the service's copy as it is here; it changes after.
    const int recipeId = CloudyRecipe(300);
    const int held = AddItem(RT_INVENTORY, RT_GRAIN, wxT("Pale"), 50, 0);
    VView* view = world.OpenList(T_CLOUD_RECIPES);
    ASSERT_TRUE(world.PollIdle());
    ASSERT_TRUE(db->IsValidKey(recipeId));
    world.Select(view, {recipeId});
    world.service->PutItem(SERVER_RECIPES,
                           {300, 7, "2026-06-09 12:00:00", "\"RecipeName\":\"Cloudy\""});
    QVMessageRecorder messages;
    // No dialog may open: the test main fails any unexpected one.
    EXPECT_TRUE(QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0));
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().back().text, Text(S_INV_CLOUD_NEWER));
    world.service->SetFault("/DGetMod.php", QVFakeCloud::Hang());
    world.Select(view, {recipeId});
    EXPECT_TRUE(QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0));
    EXPECT_EQ(messages.Messages().back().text, Text(S_INV_CLOUD_UNKNOWN));
    // Limits beyond the tests' patience: only the brewer's Cancel ends this wait in time.
    const long limit = QV_TEST_PATIENCE_MS / 1000;
    VCurl::SetTimeouts(/*connectSeconds=*/2, /*stallSeconds=*/limit);
    VCurl::SetRequestLimits(limit, VCurl::DEFAULT_MAX_REPLY);
    world.Select(view, {recipeId});
    const size_t shown = messages.Messages().size();
    const size_t asked = world.RequestsTo("/DGetMod.php");
    {
        NetworkWaitWatch watch(/*cancel=*/true,
                               [&] { return world.RequestsTo("/DGetMod.php") > asked; });
        EXPECT_TRUE(QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0));
        EXPECT_TRUE(watch.Cancelled());
    }
    EXPECT_EQ(world.RequestsTo("/DGetMod.php"), asked + 1);
    EXPECT_EQ(messages.Messages().size(), shown);
    EXPECT_DOUBLE_EQ(Amount(held), 50);
}

// The sync's ping, the service's answer and the chooser of a removal run the event loop, where
// the list may close (here as a forced close of it would) and the recipe go (as a sync's reply
// takes away a recipe the service no longer lists). The removal asks for both again after each:
// gone before the chooser, it ends there, with nothing taken out and nothing said. The list gone
// while the chooser is up, what the brewer ticked is still taken out (50 - 10 = 40) and reported,
// and the date of the recipe, asked for by a list that is no more, is left as it was.
TEST_F(QVStockTest, AListOrRecipeGoneDuringARemovalsWaitsIsNotReadAgain)
{
    world.LogIn();
    const int held = AddItem(RT_INVENTORY, RT_GRAIN, wxT("Pale"), 50, 0);
    const struct
    {
        const char* name;
        bool cloud;          // the cloud recipes' list, else the local one
        const char* waitOn;  // the request whose wait the list or recipe goes in; null: the chooser
        bool recipeGoes;     // else the list closes
        double stockAfter;
        size_t boxes;
    } cases[] = {
        {"the list closed during the ping of the inventory's sync", true, "/ping.php", false, 50,
         0},
        {"the list closed while the service tells the recipe's time", true, "/DGetMod.php", false,
         50, 0},
        {"the recipe gone while the service tells its time", true, "/DGetMod.php", true, 50, 0},
        {"the list closed while the chooser is up", false, nullptr, false, 40, 1},
    };
    int cloudId = 300;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int recipeId = c.cloud ? CloudyRecipe(++cloudId)
                                     : AddRecipe(wxT("Bitter"), {{RT_GRAIN, L"Pale", 10, 0.0}});
        VView* view = world.OpenList(c.cloud ? T_CLOUD_RECIPES : RT_RECIPE);
        ASSERT_TRUE(world.PollIdle());
        ASSERT_TRUE(db->IsValidKey(recipeId));
        world.Select(view, {recipeId});
        const int viewKey = doc.GetViewKey(view);
        auto takenOut = [&]
        {
            wxDateTime taken;
            QData(db, recipeId).GetDate(F_R_INV_DATE, taken);
            return taken.IsValid() ? taken.GetTicks() : time_t(-1);
        };
        const time_t takenBefore = takenOut();
        auto takeAway = [&]
        {
            if (c.recipeGoes)
                world.Table(T_CLOUD_RECIPES).TDeleteId(recipeId);
            else
                world.ForceClose(viewKey);
        };
        QVMessageRecorder messages;
        auto remove = [&] { QVStock(doc).DoRemoveInventory(M_REMOVE_INVENTORY, view, 0); };
        if (c.waitOn)
        {
            if (std::string(c.waitOn) == "/ping.php")
                doc.GetCurl()->SetConnected(false);
            // No chooser may open: the test main fails any unexpected one.
            EXPECT_TRUE(world.ActDuringWaitFor(c.waitOn, takeAway, remove));
        }
        else
        {
            bool tookAway = false;
            WithChooser(
                VID_OK,
                [&](wxDialog*)
                {
                    tookAway = true;
                    takeAway();
                },
                remove);
            EXPECT_TRUE(tookAway);
        }
        EXPECT_TRUE(world.PollIdle());
        EXPECT_DOUBLE_EQ(Amount(held), c.stockAfter);
        EXPECT_EQ(messages.Messages().size(), c.boxes);
        if (!c.recipeGoes)
        {
            EXPECT_EQ(takenOut(), takenBefore);
        }
        world.ForceClose(viewKey);
    }
}

// The ping before a cloud table's sync, and the chooser of one ingredient, run the event loop,
// where the list the command was given in may close (here as a forced close would): the command
// asks for it again and ends, with nothing put on the shopping list or into the inventory and
// nothing said.
TEST_F(QVStockTest, AListClosedWhileAStockCommandWaitsOrChoosesEndsIt)
{
    world.LogIn();
    const int recipeId = CloudyRecipe(300);
    QData hops = world.Table(RT_HOPS);
    QData hop(db, db->New(RT_HOPS));
    hop.SetName(wxT("Cascade"));
    SetAmount(hop, 2.0, 1.5);
    Store(hops, hop);
    const struct
    {
        const char* name;
        int list;
        int selected;  // the row selected in the list, 0 for none
        bool chooser;  // the list closes while the chooser is up, else during the sync's ping
        std::function<bool(VView*)> run;
    } cases[] = {
        {"a recipe's ingredients onto the shopping list", T_CLOUD_RECIPES, recipeId, false,
         [&](VView* view) { return QVStock(doc).DoAddToCart(M_ADD_TO_CART, view, 0); }},
        {"the cloud shopping list bought", T_CLOUD_SHOPPING, 0, false,
         [&](VView* view) { return QVStock(doc).DoAddInventory(M_ADD_INVENTORY, view, 0); }},
        {"a hop chosen into the inventory", RT_INVENTORY, 0, true,
         [&](VView* view) { return QVStock(doc).DoAddShop(M_INV_ADD_HOP, view, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VView* view = ListWith(c.list, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(world.PollIdle());
        if (c.selected)
            world.Select(view, {c.selected});
        const int viewKey = doc.GetViewKey(view);
        const size_t undo = doc.GetUndoCount();
        QVMessageRecorder messages;
        if (c.chooser)
        {
            bool closed = false;
            ChooseIngredient(hop.GetId(),
                             [&]
                             {
                                 closed = true;
                                 world.ForceClose(viewKey);
                             });
            {
                QVAllowModal allow;
                EXPECT_TRUE(c.run(view));
            }
            EXPECT_TRUE(closed);
        }
        else
        {
            doc.GetCurl()->SetConnected(false);
            // No chooser may open: the test main fails any unexpected one.
            EXPECT_TRUE(world.ActDuringWaitFor(
                "/ping.php", [&] { world.ForceClose(viewKey); },
                [&] { EXPECT_TRUE(c.run(view)); }));
        }
        EXPECT_TRUE(world.PollIdle());
        EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
        EXPECT_EQ(doc.GetUndoCount(), undo);
        EXPECT_EQ(world.Table(RT_INVENTORY).TGetSize(), 0);
        EXPECT_EQ(world.Table(RT_SHOPPING).TGetSize(), 0);
        EXPECT_EQ(world.Table(T_CLOUD_SHOPPING).TGetSize(), 0);
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// Every command of the stock, shopping-list and brew-log menus is carried out in this build, and
// the brew sheet opens as a preview of the selected recipe (in a window of its own with mask 2).
TEST_F(QVStockTest, CommandsAreRegisteredAndTheBrewSheetOpens)
{
    for (int id :
         {M_ADD_INVENTORY, M_INVENTORY_IMPORT, M_REMOVE_INVENTORY, M_INV_FROM_ING, M_ADD_TO_CART,
          M_SHOP_ADD_ITEM, M_SHOP_ADD_HOP, M_SHOP_ADD_GRAIN, M_SHOP_ADD_YEAST, M_SHOP_ADD_MISC,
          M_SHOP_ADD_WATER, M_INV_ADD_HOP, M_INV_ADD_GRAIN, M_INV_ADD_YEAST, M_INV_ADD_MISC,
          M_INV_ADD_WATER, M_BREWSHEET, M_ADD_BREWLOG})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(QVDocument::EditCommands().IsHandled(id));
    }
    const int recipeId = AddRecipe(wxT("Helles"), {{RT_GRAIN, L"Pilsner", 4, 0.0}});
    VView* view = ListWith(RT_RECIPE, recipeId);
    EXPECT_EQ(doc.FindView(M_BREWSHEET, recipeId), nullptr);
    EXPECT_TRUE(QVStock(doc).DoBrewsheet(view, 0));
    VView* sheet = doc.FindView(M_BREWSHEET, recipeId);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->IsSingleView());
}
