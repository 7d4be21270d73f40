// An older version's data: the chooser's rows over a folder of table files, a table replaced in
// memory and SQL, a replacement that fails leaving the live table as it was, recipes replaced
// beside the live folders, and an older version's ZIP backup restored through the command.
#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "Files/QVOldData.h"
#include "FilesTestWorld.h"
#include "StockTestWorld.h"
#include "ZipTestWriter.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VView.h"

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/ffile.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>

namespace
{
class QVOldDataTest : public testing::Test
{
protected:
    QVOldDataTest() { QVFileTabs::SaveGDirectory(dir.Path()); }

    // The file name the older version gave a table: its record type's name and ".qvmx".
    wxString FileOf(int tableId)
    {
        std::vector<int> ids;
        wxArrayString names;
        QVOldData(doc).OldDataFiles(ids, names);
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == tableId)
                return names[i];
        return wxString();
    }

    int Named(int type, int nameField, const wxString& name)
    {
        QData record(db, db->New(type));
        record.SetString(nameField, name);
        return record.GetId();
    }

    // A table file of records of one type named `names`; `folder` names a nested table holding
    // the record `inFolder` (recipes).
    wxString WriteFile(const wxString& path, int type, int nameField,
                       const std::vector<wxString>& names, const wxString& folder = wxString(),
                       const wxString& inFolder = wxString())
    {
        QData table(db, db->NewTable(1, type, L"File", /*ownData=*/true, 32));
        for (const wxString& name : names)
            table.TAdd(Named(type, nameField, name));
        if (!folder.empty())
        {
            QData nested(db, db->NewTable(1, type, folder.wc_str(), /*ownData=*/true, 32));
            nested.TAdd(Named(type, nameField, inFolder));
            table.TAdd(nested.GetId());
        }
        EXPECT_TRUE(table.BaseSaveTable(path, nullptr));
        table.Free();
        return path;
    }

    std::vector<wxString> Hops() { return world.NamesIn(RT_HOPS, 0); }

    // The record ids of a top table's items, in order.
    std::vector<int> Items(int tableId)
    {
        std::vector<int> ids;
        world.Table(tableId).TGetItems(ids);
        return ids;
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
};

// One row per table file found, in the tables' order, recipes ticked; an inventory row only
// when an ingredient file is among them; other files ignored.
TEST_F(QVOldDataTest, ChooserRowsFollowTheFilesFound)
{
    struct Row
    {
        wxString name;
        int table, ticked;
    };
    const wxString recipes = FileOf(RT_RECIPE), hops = FileOf(RT_HOPS);
    ASSERT_FALSE(recipes.empty());
    ASSERT_EQ(hops, wxT("Hops.qvmx"));
    wxString inventory;
    QGetRes()->GetShortMenuName(RT_INVENTORY, inventory);
    struct Case
    {
        std::vector<wxString> files;
        std::vector<Row> rows;
    };
    const Case cases[] = {{{recipes, hops, wxT("Notes.txt")},
                           {{recipes.BeforeLast(wxT('.')), RT_RECIPE, 1},
                            {wxT("Hops"), RT_HOPS, 0},
                            {inventory, RT_INVENTORY, 0}}},
                          {{recipes}, {{recipes.BeforeLast(wxT('.')), RT_RECIPE, 1}}},
                          {{}, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.files.size());
        QVTempDir folder;
        for (const wxString& file : c.files)
            wxFFile(folder.File(file), wxT("w")).Write(wxT("x"));
        QData recover(db, db->New(M_RECOVER));
        ASSERT_EQ(QVOldData(doc).BuildRecoverQVMXList(folder.Path() + wxT("/"), recover),
                  int(c.rows.size()));
        QData rows(db, recover.GetObject(F_REC_TABLES));
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            QData row(db, rows.TGetItem(int(i)));
            EXPECT_EQ(row.GetString(F_REC_NAME), c.rows[i].name);
            EXPECT_EQ(row.GetInt(F_REC_TABLE), c.rows[i].table);
            EXPECT_EQ(row.GetInt(F_REC_TICKED), c.rows[i].ticked);
            const wxString path = row.GetString(F_REC_FOLDER);
            EXPECT_EQ(path, c.rows[i].table == RT_INVENTORY
                                ? wxString()
                                : folder.Path() + wxT("/") + c.rows[i].name + wxT(".qvmx"));
        }
        recover.Free();
    }
}

// Replacing hops: the live hops, in memory and in SQL, become the file's three; the recipes are
// untouched.
TEST_F(QVOldDataTest, ReplacingHopsRefillsMemoryAndSql)
{
    world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
    world.AddRecipe(RT_HOPS, wxT("Saaz"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
    const std::vector<int> recipes = Items(RT_RECIPE);
    const wxString path = WriteFile(dir.File(wxT("Hops.qvmx")), RT_HOPS, HOP_NAME,
                                    {wxT("Cascade"), wxT("Centennial"), wxT("Chinook")});
    QVMessageRecorder messages;
    ASSERT_TRUE(QVOldData(doc).RestoreFullQVMXTable(path, RT_HOPS, /*showProgress=*/false));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Hops(), (std::vector<wxString>{wxT("Cascade"), wxT("Centennial"), wxT("Chinook")}));
    EXPECT_EQ(world.SqlRows(RT_HOPS), 3);
    for (int id : Items(RT_HOPS))
    {
        QData hop(db, id);
        EXPECT_EQ(world.SqlText(RT_HOPS, hop.GetPermId(), "Name"), hop.GetName());
    }
    EXPECT_EQ(Items(RT_RECIPE), recipes);
    EXPECT_EQ(world.SqlRows(RT_RECIPE), 1);
}

// After the hops were replaced from an older version's file, the undo and redo steps that named
// the old hops are gone: undoing and redoing leaves the file's hops alone (no old hop comes back,
// no freed one is touched), while the step on the recipes still undoes.
TEST_F(QVOldDataTest, ReplacingATableForgetsTheStepsOnItsOldItems)
{
    ASSERT_TRUE(ShellHopSteps(doc, world.Table(RT_HOPS).GetId(),
                              world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0),
                              world.AddRecipe(RT_HOPS, wxT("Saaz"), 0)));
    ASSERT_TRUE(doc.Do(QUndoOp::NewInsert(db, world.Table(RT_RECIPE).GetId(),
                                          Named(RT_RECIPE, F_RECIPE_NAME, wxT("Bitter")))));
    const wxString path =
        WriteFile(dir.File(wxT("Hops.qvmx")), RT_HOPS, HOP_NAME, {wxT("Cascade"), wxT("Chinook")});
    ASSERT_TRUE(QVOldData(doc).RestoreFullQVMXTable(path, RT_HOPS, /*showProgress=*/false));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_EQ(doc.GetRedoCount(), 0u);
    ShellUndoAndRedoAll(doc);
    EXPECT_EQ(Hops(), (std::vector<wxString>{wxT("Cascade"), wxT("Chinook")}));
    EXPECT_EQ(world.SqlRows(RT_HOPS), 2);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
}

// A replacement that fails keeps the live hops as they were, the same records in memory and the
// same rows in SQL: a file cut in half (8184), and a database that refuses the inserts (a
// trigger standing in for a full disk; the transaction rolls the emptying back).
TEST_F(QVOldDataTest, FailedReplacementKeepsTheLiveTable)
{
    world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
    world.AddRecipe(RT_HOPS, wxT("Saaz"), 0);
    const std::vector<int> live = Items(RT_HOPS);
    const wxString whole = WriteFile(dir.File(wxT("Hops.qvmx")), RT_HOPS, HOP_NAME,
                                     {wxT("Cascade"), wxT("Centennial")});
    const std::string bytes = QVReadFileBytes(whole);
    const wxString cut = dir.File(wxT("Cut.qvmx"));
    wxFFile(cut, wxT("wb")).Write(bytes.data(), bytes.size() / 2);
    const wxString hopsTable = world.Table(RT_HOPS).TGetName();
    struct Case
    {
        const char* what;
        wxString path;
        bool trigger;
    };
    const Case cases[] = {{"cut file", cut, false}, {"refusing database", whole, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sqlite3* connection = db->GetSql()->GetConnection();
        const wxString trigger = wxT("CREATE TRIGGER full BEFORE INSERT ON ") +
                                 QSqlDb::QuoteName(hopsTable) +
                                 wxT(" BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        if (c.trigger)
        {
            ASSERT_EQ(sqlite3_exec(connection, trigger.utf8_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        QVMessageRecorder messages;
        EXPECT_FALSE(QVOldData(doc).RestoreFullQVMXTable(c.path, RT_HOPS, /*showProgress=*/false));
        ASSERT_FALSE(messages.Messages().empty());
        if (!c.trigger)
        {
            EXPECT_TRUE(
                messages.Messages()[0].text.StartsWith(QGetRes()->GetString(S_FILE_UNREADABLE)))
                << messages.Messages()[0].text;
        }
        sqlite3_exec(connection, "DROP TRIGGER IF EXISTS full;", nullptr, nullptr, nullptr);
        EXPECT_EQ(Items(RT_HOPS), live);
        EXPECT_EQ(Hops(), (std::vector<wxString>{wxT("Fuggle"), wxT("Saaz")}));
        EXPECT_EQ(world.SqlRows(RT_HOPS), 2);
    }
}

// Replacing recipes: the live folder stays, the file's folder of the same name comes beside it,
// the live recipes go and the file's come in, the one in a folder under the new folder's key.
TEST_F(QVOldDataTest, ReplacingRecipesKeepsTheLiveFolders)
{
    const int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    world.AddRecipe(RT_RECIPE, wxT("Bitter"), world.Key(ales));
    const wxString path = WriteFile(dir.File(wxT("Recipes.qvmx")), RT_RECIPE, F_RECIPE_NAME,
                                    {wxT("Mild")}, wxT("Ales"), wxT("Stout"));
    QVMessageRecorder messages;
    ASSERT_TRUE(QVOldData(doc).RestoreFullQVMXTable(path, RT_RECIPE, /*showProgress=*/false));
    std::vector<int> folders = Items(RT_FOLDER);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], ales);
    EXPECT_EQ(QData(db, folders[1]).GetName(), wxT("Ales"));
    const int newKey = world.Key(folders[1]);
    EXPECT_NE(newKey, world.Key(ales));
    std::map<wxString, int> recipes;
    for (int id : Items(RT_RECIPE))
        recipes[QData(db, id).GetName()] = QData(db, id).GetParentFolderId();
    EXPECT_EQ(recipes, (std::map<wxString, int>{{wxT("Mild"), 0}, {wxT("Stout"), newKey}}));
    EXPECT_EQ(world.SqlRows(RT_RECIPE), 2);
    EXPECT_EQ(world.SqlRows(RT_FOLDER), 2);
}

// An older version's ZIP backup through the restore command: only its table files are taken
// (a "../" entry is not), the ticked hops replace the live ones (10639), and the recover folder
// ends empty.
TEST_F(QVOldDataTest, OlderBackupRestoredThroughTheCommand)
{
    world.Frame();
    world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
    const std::string hops = QVReadFileBytes(
        WriteFile(dir.File(wxT("h.qvmx")), RT_HOPS, HOP_NAME, {wxT("Cascade"), wxT("Galena")}));
    const std::string other =
        QVReadFileBytes(WriteFile(dir.File(wxT("o.qvmx")), RT_HOPS, HOP_NAME, {wxT("Outside")}));
    const wxString zip = dir.File(wxT("old.zip"));
    const std::string bytes =
        ZipTestBytes({{"Hops.qvmx", hops}, {"../Hops.qvmx", other}, {"Readme.txt", "hello"}});
    wxFFile(zip, wxT("wb")).Write(bytes.data(), bytes.size());
    const std::set<wxString> before = [&]
    {
        wxArrayString files;
        wxDir::GetAllFiles(world.shell.DataFolder(), &files);
        return std::set<wxString>(files.begin(), files.end());
    }();
    AnswerDialogTitled(QGetRes()->GetString(S_OLD_RECOVER_DIALOG), VID_OK,
                       [](wxDialog* chooser)
                       {
                           auto* checks =
                               dynamic_cast<wxCheckListBox*>(chooser->FindWindow(F_REC_TABLES));
                           ASSERT_NE(checks, nullptr);
                           ASSERT_EQ(checks->GetCount(), 2u);  // hops, inventory
                           checks->Check(0);
                       });
    FileDialogScript files;
    files.Add({zip, 0, dir.Path()});
    QVMessageRecorder messages;
    messages.Script(wxNO);  // replace
    messages.Script(wxNO);  // no backup first
    {
        QVAllowModal allow;
        wxCommandEvent event(wxEVT_MENU, M_RESTORE_ZIP);
        doc.OnEditCommand(event, M_RESTORE_ZIP, nullptr, 0);
    }
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[2].text, QGetRes()->GetString(S_TABLES_REPLACED));
    EXPECT_EQ(Hops(), (std::vector<wxString>{wxT("Cascade"), wxT("Galena")}));
    EXPECT_EQ(world.SqlRows(RT_HOPS), 2);
    wxArrayString after;
    wxDir::GetAllFiles(world.shell.DataFolder(), &after);
    for (const wxString& file : after)
        EXPECT_TRUE(before.count(file)) << file;  // nothing extracted was left anywhere
}

// Ticking only the inventory row takes the stock of every ingredient file found, ticked or not,
// with the program's own types: Cascade's 4 from the hop file and Maris Otter's 10 from the grain
// file come into the live inventory, Saaz without stock stays out. Into a tab, the same items
// fill a table of their own in a tab titled "File: " and the inventory's short name, and the live
// inventory is left alone.
TEST(QVOldDataStockTest, InventoryRowReadsEveryIngredientFile)
{
    StockWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
    std::vector<int> ids;
    wxArrayString names;
    QVOldData(doc).OldDataFiles(ids, names);
    auto write = [&](int type, const std::vector<std::pair<const wchar_t*, double>>& stock)
    {
        QData table(db, db->NewTable(1, type, L"File", true, 8));
        for (const auto& row : stock)
        {
            QData record(db, db->New(type));
            record.SetName(row.first);
            record.SetDouble(F_INV_AMOUNT, row.second);
            table.TAdd(record.GetId());
        }
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == type)
            {
                wxString path = dir.File(names[i]);
                EXPECT_TRUE(QVExport(doc).SaveTableToPath(table, path));
            }
        table.Free();
    };
    write(RT_HOPS, {{L"Cascade", 4.0}, {L"Saaz", 0.0}});
    write(RT_GRAIN, {{L"Maris Otter", 10.0}});
    QData recover(db, db->New(M_RECOVER));
    ASSERT_EQ(QVOldData(doc).BuildRecoverQVMXList(dir.Path() + wxT("/"), recover),
              3);  // grain, hops, stock
    QData rows(db, recover.GetObject(F_REC_TABLES));
    auto stockOf = [&](QData table)
    {
        std::map<wxString, double> stock;
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData item(db, table.TGetItem(i));
            stock[item.GetName()] = item.GetDouble(F_SHOP_AMOUNT);
        }
        return stock;
    };
    const std::map<wxString, double> expected = {{wxT("Cascade"), 4.0}, {wxT("Maris Otter"), 10.0}};
    QVMessageRecorder messages;
    EXPECT_TRUE(QVOldData(doc).ImportInventoryFiles(rows, /*openInTab=*/false));
    EXPECT_EQ(stockOf(world.Table(RT_INVENTORY)), expected);
    world.Frame();
    const size_t views = doc.GetNViews();
    EXPECT_TRUE(QVOldData(doc).ImportInventoryFiles(rows, /*openInTab=*/true));
    ASSERT_EQ(doc.GetNViews(), views + 1);
    VView* tab = doc.GetView(int(doc.GetNViews()) - 1);
    wxString inventory;
    QGetRes()->GetShortMenuName(RT_INVENTORY, inventory);
    EXPECT_EQ(tab->GetTitle(), wxT("File: ") + inventory);
    EXPECT_EQ(stockOf(QData(db, tab->GetDataId())), expected);
    EXPECT_EQ(stockOf(world.Table(RT_INVENTORY)), expected);  // the live stock is not added twice
    rows.TSetOwnData(true);
    recover.Free();
}
}  // namespace
