// Tests of the document's start: record types and their slots, the main database seeded from the
// installation, tables of undeclared types left alone, the default recipe, a tool's one record,
// the default list columns with the migrations of saved layouts, the system reports and the
// import of a whole top table.
#include "ShellTestWorld.h"

#include "QData.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVDiskFaults.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VUnits.h"

#include <sqlite3.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The rows of an SQL table as "col|col|..." lines, in row id order.
std::vector<std::string> Rows(const wxString& path, const std::string& table)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.utf8_str(), &db) != SQLITE_OK)
    {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY _PERMID_";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row += std::string(text ? reinterpret_cast<const char*>(text) : "") + "|";
            }
            rows.push_back(row);
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

bool Exec(const wxString& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.utf8_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

wxString Names(QDb* db, int tableId, int field)
{
    QData table(db, db->GetTopTable(tableId));
    wxString names;
    for (int i = 0; table.IsValid() && i < table.TGetSize(); ++i)
        names += QData(db, table.TGetItem(i)).GetString(field) + wxT(";");
    return names;
}
}  // namespace

TEST(QVDocumentInitTest, AnEmptySlotLogsAndItsTablesAreNotLoaded)
{
    ShellWorld world(/*withTypes=*/false);  // no files module fills the folder slot
    QVDocument& doc = world.Document();
    EXPECT_FALSE(doc.GetDb()->HasSchema(RT_FOLDER));
    EXPECT_EQ(doc.GetDb()->GetTopTable(RT_FOLDER), 0);
    wxString log = world.Log();
    EXPECT_NE(log.Find(wxT("InitSchemas: folders: not provided by any module of this build")),
              wxNOT_FOUND);
    EXPECT_NE(log.Find(wxT("LoadDatabase: record type 7455 is not declared - table 7455 skipped")),
              wxNOT_FOUND);
    // The document's own dialog types and the types of the floors below are there all the same.
    for (int type : {M_CLOUD_SYNC, RT_DLG_DATA, RT_REC_FILE, M_RECOVER, RT_HOPS, RT_RECIPE})
    {
        SCOPED_TRACE(type);
        EXPECT_TRUE(doc.GetDb()->HasSchema(type));
    }
}

// The slots of the modules above the shell come where the types they declare need them: the
// folders after the tables' types and before the recipe's, the searches once the recipe and the
// tools are declared. The default recipe's database, which needs neither, does not ask them.
TEST(QVDocumentInitTest, TheSlotsComeAfterTheTypesTheirTypesNeed)
{
    ShellWorld world(/*withTypes=*/false);
    static std::vector<std::string> seen;
    seen.clear();
    QVSchemaSlots& slots = QVDocument::Schemas();
    // Each slot notes what the database holds when it is asked; declaring nothing is allowed.
    slots.folder.Set(
        [](QDb& db)
        {
            seen.push_back(std::string("folders: shopping ") +
                           (db.HasSchema(RT_SHOPPING) ? "yes" : "no") + ", recipe " +
                           (db.HasSchema(RT_RECIPE) ? "yes" : "no"));
        });
    slots.localSearch.Set(
        [](QDb& db)
        {
            seen.push_back(std::string("local search: recipe ") +
                           (db.HasSchema(RT_RECIPE) ? "yes" : "no") + ", tools " +
                           (db.HasSchema(RT_TOOL_PARTI_GYLE) ? "yes" : "no"));
        });
    world.Document();
    const std::vector<std::string> expected = {"folders: shopping yes, recipe no",
                                               "local search: recipe yes, tools yes"};
    EXPECT_EQ(seen, expected);
}

TEST(QVDocumentInitTest, AMissingMainDatabaseIsCopiedFromTheInstallation)
{
    ShellWorld world;
    QVTempDir install;
    wxString stage;
    QGetResourceDir(stage);
    ASSERT_TRUE(wxCopyFile(stage + wxT("Resources.sqlite"), install.File(wxT("Resources.sqlite"))));
    // The seed: a hops table holding one hop, made by a database of the same type.
    {
        QDb seed;
        ShellTestTypes::Hops(seed);
        const int tables[] = {RT_HOPS, -1}, types[] = {0, -1};
        ASSERT_TRUE(
            seed.OpenAndLoadSql(install.File(wxT("QuillVane.sqlite")), tables, types, nullptr));
    }
    ASSERT_TRUE(Exec(install.File(wxT("QuillVane.sqlite")),
                     "INSERT INTO \"RT_HOPS\" (\"Name\", \"Alpha\") VALUES ('Saaz', 3.5)"));
    wxRemoveFile(world.DataFile(wxT("QuillVane.sqlite")));  // the test types' empty one
    ASSERT_FALSE(wxFileName::FileExists(world.DataFile(wxT("QuillVane.sqlite"))));
    {
        InstallFolder folder(install.Path() + wxT("/"));
        world.Document();
    }
    EXPECT_TRUE(wxFileName::FileExists(world.DataFile(wxT("QuillVane.sqlite"))));
    EXPECT_EQ(Names(world.Document().GetDb(), RT_HOPS, HOP_NAME), wxT("Saaz;"));
    EXPECT_TRUE(wxFileName::FileExists(install.File(wxT("QuillVane.sqlite"))));  // left as it was
}

// The main database missing from a folder the program has used (its default recipe, archive or
// automatic copies are there): the new database is made, and the brewer is told once, with the
// folder. A first start, in an empty folder, says nothing.
TEST(QVDocumentInitTest, AMissingMainDatabaseInAFolderUsedBeforeIsTold)
{
    struct Case
    {
        const char* what;
        const wchar_t* left;  // a file of an earlier run; null for none
        bool told;
    } cases[] = {{"a first start", nullptr, false},
                 {"the default recipe is there", L"DefRecipe.sqlite", true},
                 {"the archive is there", L"Archive.sqlite", true},
                 {"automatic copies are there", L"Backups/QuillVane4-backup1.sqlite", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShellWorld world;
        wxRemoveFile(world.DataFile(wxT("QuillVane.sqlite")));  // the test types' empty one
        if (c.left)
        {
            wxMkdir(world.DataFile(wxT("Backups")));
            wxFFile(world.DataFile(c.left), wxT("w")).Close();
        }
        QVMessageRecorder messages;
        world.Document();
        EXPECT_TRUE(wxFileName::FileExists(world.DataFile(wxT("QuillVane.sqlite"))));
        ASSERT_EQ(messages.Messages().size(), c.told ? 1u : 0u);
        if (c.told)
        {
            EXPECT_EQ(messages.Messages()[0].text,
                      wxString::Format(QGetRes()->GetString(S_MAIN_DB_SEEDED),
                                       VEscapeHtml(world.DataFolder())));
        }
    }
}

TEST(QVDocumentInitTest, TheRowsOfATableOfAnUndeclaredTypeStayAsTheyWere)
{
    ShellWorld world;
    QVDocument::Schemas().folder.Set(nullptr);  // this build knows no folders
    wxString path = world.DataFile(wxT("QuillVane.sqlite"));
    ASSERT_TRUE(Exec(path, "CREATE TABLE \"RT_FOLDER\" (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT, "
                           "_CLOUDID_ INT, _EXTRA_ INT, \"Name\" TEXT, \"ParentFolder\" INT);"
                           "INSERT INTO \"RT_FOLDER\" (\"Name\", \"ParentFolder\") VALUES "
                           "('Lagers', 0), ('Ales', 0);"));
    std::vector<std::string> before = Rows(path, "RT_FOLDER");
    ASSERT_EQ(before.size(), 2u);
    world.Document();
    world.AddRecord(RT_HOPS, HOP_NAME, wxT("Fuggle"));  // the file is written while it runs
    world.Frame();
    world.EndDocument();
    EXPECT_EQ(Rows(path, "RT_FOLDER"), before);
    EXPECT_EQ(Rows(path, "RT_HOPS").size(), 1u);
}

TEST(QVDocumentInitTest, TheDefaultRecipeIsMadeOnceAndNeverUndoable)
{
    ShellWorld world;
    {
        QVDocument& doc = world.Document();
        QData table(doc.GetDefRecipeDb(), doc.GetDefRecipeDb()->GetTopTable(RT_RECIPE));
        EXPECT_EQ(table.TGetSize(), 1);
        EXPECT_EQ(doc.GetUndoCount(), 0u);
        EXPECT_NE(doc.GetDb()->GetSchema(RT_RECIPE)->GetDefObject(), 0);
        world.EndDocument();
    }
    QVDocument& again = world.Document();
    QData table(again.GetDefRecipeDb(), again.GetDefRecipeDb()->GetTopTable(RT_RECIPE));
    EXPECT_EQ(table.TGetSize(), 1);  // stored by the first run, not made again
}

TEST(QVDocumentInitTest, SavingTheDefaultRecipeIsOneUndoableEdit)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QData recipe(*doc.GetDb(), *doc.GetDb()->GetSchema(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, L"House Bitter");
    doc.SaveDefRecipe(recipe);
    QDb* def = doc.GetDefRecipeDb();
    EXPECT_EQ(Names(def, RT_RECIPE, F_RECIPE_NAME), wxT("House Bitter;"));
    QData byDefault(doc.GetDb(), doc.GetDb()->GetSchema(RT_RECIPE)->GetDefObject());
    EXPECT_EQ(byDefault.GetString(F_RECIPE_NAME), wxT("House Bitter"));  // new recipes' start
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    doc.Undo();
    EXPECT_EQ(Names(def, RT_RECIPE, F_RECIPE_NAME), wxT(";"));
    recipe.Free();
}

TEST(QVDocumentInitTest, AToolHasOneRecordMadeWithoutAnUndoStep)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    int first = doc.GetToolData(RT_TOOL_TEMPERATURE);
    int second = doc.GetToolData(RT_TOOL_TEMPERATURE);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(QData(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_TEMPERATURE)).TGetSize(), 1);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    // No table: the cloud module, which declares the type, is not registered.
    EXPECT_EQ(doc.GetToolData(RT_CLOUD_SEARCH), 0);
}

TEST(QVDocumentInitTest, SavedLayoutsOfOlderVersionsAreMigrated)
{
    ShellWorld world;
    // The layouts an older version saved: a recipe list showing field 7177 and an ingredient
    // display list without field 9515, sorted on its first column.
    VListColumns oldRecipes, oldDisplay;
    oldRecipes.Add(7174, 25, 0, nullptr);
    oldRecipes.Add(7177, 14, 0, nullptr);
    oldDisplay.Add(7236, 12, 8410, nullptr);
    oldDisplay.Add(7238, 43, 7237, nullptr);
    oldDisplay.Add(7237, 10, 7236, nullptr);
    oldDisplay.Add(8410, 7, 7235, nullptr);
    VListColumns* savedRecipes = VGetColDb()->GetListColumns(RT_RECIPE);
    VListColumns* savedDisplay = VGetColDb()->GetListColumns(VListColDb::INGREDIENT_DISPLAY_ID);
    VGetColDb()->AddListColumns(RT_RECIPE, &oldRecipes);
    VGetColDb()->AddListColumns(VListColDb::INGREDIENT_DISPLAY_ID, &oldDisplay);
    ASSERT_TRUE(VGetColDb()->WriteFile(VListColDb::GetFilePath()));
    VGetColDb()->AddListColumns(RT_RECIPE, savedRecipes);
    VGetColDb()->AddListColumns(VListColDb::INGREDIENT_DISPLAY_ID, savedDisplay);

    world.Document();
    VListColumns* recipes = VGetColDb()->GetListColumns(RT_RECIPE);
    ASSERT_NE(recipes, nullptr);
    ASSERT_EQ(recipes->GetSize(), 2);
    EXPECT_EQ(recipes->GetId(1), 9788);  // in the place of 7177
    VListColumns* display = VGetColDb()->GetListColumns(VListColDb::INGREDIENT_DISPLAY_ID);
    ASSERT_EQ(display->GetSize(), 5);
    EXPECT_EQ(display->GetId(4), 9515);
    wxArrayInt ids, widths;
    display->GetCurFields(ids, widths);
    EXPECT_EQ(widths[4], 8);
    EXPECT_EQ(display->m_sortCol, 3);
    EXPECT_EQ(display->GetSortIds()[0], 8410);  // the fourth column's field leads
}

TEST(QVDocumentInitTest, DefaultLayoutsStandWithoutASavedFile)
{
    ShellWorld world;
    world.Document();
    VListColumns* hops = VGetColDb()->GetListColumns(RT_HOPS);
    ASSERT_NE(hops, nullptr);
    EXPECT_EQ(hops->GetSize(), 6);
    EXPECT_EQ(hops->GetId(0), HOP_NAME);
    VListColumns* archive = VGetColDb()->GetListColumns(RT_ARCHIVE);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->GetSortIds()[0], -9059);  // newest first
    EXPECT_FALSE(archive->IsSortNormal());
    VListColumns* steps = VGetColDb()->GetListColumns(RT_MASH_STEP);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->GetSortId(0), 7128);  // "7123:20/7128"
    int check = 0, text = 0;
    VGetColDb()->GetCheckListFields(RT_REC_FILE, check, text);
    EXPECT_EQ(check, F_REC_TICKED);
    EXPECT_EQ(text, F_REC_TITLE);
    EXPECT_NE(world.Log().Find(wxT("InitListColumns: Problems loading column data")), wxNOT_FOUND);
}

TEST(QVDocumentInitTest, RecipeReportsFollowTheRecipeType)
{
    ShellWorld world;
    QReports* reports = world.Document().GetReports();
    wxArrayString names;
    reports->GetReports(L"Recipe", names);
    int brewSteps = names.Index(wxT("Brew Steps"));
    int recipe = names.Index(wxT("Recipe"));
    ASSERT_NE(brewSteps, wxNOT_FOUND);
    ASSERT_NE(recipe, wxNOT_FOUND);
    struct Case
    {
        int index, subtype;
        const wchar_t* file;
    };
    const Case cases[] = {{brewSteps, 4, L"MeadBrewsheet.htm"},
                          {brewSteps, 0, L"ExtractBrewsheet.htm"},
                          {brewSteps, 3, L"CiderBrewsheet.htm"},
                          {recipe, 4, L"Mead.htm"},
                          {recipe, 0, L"Extract.htm"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%d/%d"), c.index, c.subtype).ToStdString());
        int kind = -1;
        EXPECT_EQ(reports->GetReportFileName(L"Recipe", c.index, c.subtype, kind), c.file);
        EXPECT_EQ(kind, 1);
    }
}

TEST(QVDocumentInitTest, UnitDecimalsComeFromTheirOptions)
{
    ShellWorld world;
    world.Opts().SetInt(O_DEC_TEMPERATURE, 3);
    world.Opts().SetInt(O_DATE_FORMAT, 3);
    world.Document();
    EXPECT_EQ(QGetPrecisionFromOpt(O_UNIT_TEMPERATURE), 3);
    EXPECT_EQ(QGetPrecisionFromOpt(O_UNIT_VOLUME), 2);  // the shipped default of 7902
}

// A new brewer reads a temperature with the decimals the unit table gives its unit (one for
// degrees F and C): the shipped temperature decimals once showed "66.00 °F" in every report.
TEST(QVDocumentInitTest, ShippedTemperatureDecimalsAreThoseOfTheUnit)
{
    ShellWorld world;
    QDb* db = world.Document().GetDb();
    QData profile(db, db->New(RT_AGE));
    profile.SetDouble(F_AG_PRIMARY_TEMP, 66);  // stored in degrees F
    const struct
    {
        int unit;
        const wchar_t* shown;
    } cases[] = {
        {QU_F, L"66.0 \u00B0F"}, {QU_C, L"18.9 \u00B0C"},  // (66 - 32) x 5 / 9 = 18.89
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unit);
        world.Opts().SetInt(O_UNIT_TEMPERATURE, c.unit);
        EXPECT_EQ(QGetPrecisionFromOpt(O_UNIT_TEMPERATURE), QGetUnitPrecision(c.unit));
        wxString text;
        profile.GetField(F_AG_PRIMARY_TEMP, text, QV_TEXT_UNITS);
        EXPECT_EQ(text, wxString(c.shown));
    }
    profile.Free();
}

TEST(QVDocumentInitTest, DeclaringTwiceAddsNoSecondTableTypeOrAlias)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QSchema* table = doc.GetDb()->GetSchema(RT_TABLE);
    int fields = table->GetNFields();
    EXPECT_TRUE(table->HasField(F_RECIPE_NAME));
    doc.InitSchemas(*doc.GetDb());
    EXPECT_EQ(doc.GetDb()->GetSchema(RT_TABLE), table);
    EXPECT_EQ(table->GetNFields(), fields);
    // A table answers to the common name field like a record.
    QData hops(doc.GetDb(), doc.GetDb()->GetTopTable(RT_HOPS));
    EXPECT_EQ(hops.GetString(F_RECIPE_NAME), hops.TGetName());
}

TEST(QVDocumentInitTest, ARecoverableRowIsNamedByItsTableOrItsFile)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QData row(*doc.GetDb(), *doc.GetDb()->GetSchema(RT_REC_FILE));
    row.SetString(F_REC_NAME, L"QuillVane-2026-03-01.sqlite");
    EXPECT_EQ(row.GetString(F_REC_TITLE), wxT("QuillVane-2026-03-01.sqlite"));
    row.SetInt(F_REC_TABLE, RT_HOPS);
    EXPECT_EQ(row.GetString(F_REC_TITLE), wxT("Hops"));  // the short menu name of 7403
    row.Free();
}

TEST(QVDocumentInitTest, TheSearchTableListsRecordsItDoesNotOwn)
{
    ShellWorld world;
    QVDocument::Schemas().localSearch.Set(
        [](QDb& db)
        {
            if (!db.HasSchema(RT_RECIPE_SEARCH))
                new QSchema(db, RT_RECIPE_SEARCH, L"Search");
        });
    QVDocument& doc = world.Document();
    int hop = world.AddRecord(RT_HOPS, HOP_NAME, wxT("Saaz"));
    QData search(doc.GetDb(), doc.GetDb()->GetTopTable(RT_RECIPE_SEARCH));
    ASSERT_TRUE(search.IsValid());
    search.TAdd(hop);
    search.TEmpty(/*unlink=*/false);
    EXPECT_EQ(search.TGetSize(), 0);
    EXPECT_TRUE(QData(doc.GetDb(), hop).IsValid());
}

TEST(QVDocumentInitTest, ReportsAreLookedForInTheInstallationFirst)
{
    ShellWorld world(/*withTypes=*/false);
    const wxArrayString& folders = world.Document().GetReportPaths();
    ASSERT_EQ(folders.size(), 2u);
    wxString installation;
    QGetResourceDir(installation);
    EXPECT_EQ(folders[0], installation + wxT("Reports/"));
    EXPECT_EQ(folders[1], world.DataFolder() + wxT("Reports/"));
    EXPECT_TRUE(wxFileName::DirExists(folders[1]));
    for (const wchar_t* sheet : {L"style.css", L"styledark.css"})
    {
        wxString found;
        ASSERT_TRUE(SearchPaths(folders, sheet, found)) << sheet;
        EXPECT_EQ(found, folders[0] + sheet);
    }
}

TEST(QVDocumentInitTest, ATopTableIsReplacedByATableFileAndStored)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    world.AddRecord(RT_HOPS, HOP_NAME, wxT("Old hop"));
    // A table file with two hops, written by a table of the same type.
    int source = db->NewTable(1, RT_HOPS, L"Export", true, 32);
    QData table(db, source);
    for (const wchar_t* name : {L"Galaxy", L"Motueka"})
    {
        QData hop(*db, *db->GetSchema(RT_HOPS));
        hop.SetString(HOP_NAME, name);
        table.TAdd(hop.GetId());
    }
    wxString path = world.DataFile(wxT("hops.qvmx"));
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    table.Free();
    QData hops(db, db->GetTopTable(RT_HOPS));
    wxString name = hops.TGetName();
    ASSERT_TRUE(doc.ImportTopTable(RT_HOPS, path));
    ASSERT_EQ(hops.TGetSize(), 2);
    EXPECT_EQ(QData(db, hops.TGetItem(0)).GetString(HOP_NAME), wxT("Galaxy"));
    EXPECT_EQ(hops.TGetName(), name);  // the table keeps its name, so its SQL table
    EXPECT_FALSE(doc.ImportTopTable(RT_HOPS, world.DataFile(wxT("missing.qvmx"))));
    EXPECT_EQ(hops.TGetSize(), 2);
    // Stored: a new start reads the imported hops.
    world.EndDocument();
    QVDocument& again = world.Document();
    QData stored(again.GetDb(), again.GetDb()->GetTopTable(RT_HOPS));
    EXPECT_EQ(stored.TGetSize(), 2);
}

// After a table was replaced from a file, the undo and redo steps that named its old items are
// gone: undoing and redoing leaves the imported hops alone (no old hop comes back, no freed one is
// touched), while a step on another table still undoes.
TEST(QVDocumentInitTest, ReplacingATableFromAFileForgetsTheStepsOnItsOldItems)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    QData hops(db, db->GetTopTable(RT_HOPS));
    ASSERT_TRUE(ShellHopSteps(doc, hops.GetId(), world.AddRecord(RT_HOPS, HOP_NAME, wxT("Fuggle")),
                              world.AddRecord(RT_HOPS, HOP_NAME, wxT("Saaz"))));
    const int recipe = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    QData renamed(db, QData(db, recipe).Clone());
    renamed.SetString(F_RECIPE_NAME, wxT("Robust Porter"));
    ASSERT_TRUE(doc.Do(QUndoOp::NewEdit(db, db->GetTopTable(RT_RECIPE), recipe, renamed.GetId())));
    // A table file with one hop, written by a table of the same type.
    QData file(db, db->NewTable(1, RT_HOPS, L"Export", true, 32));
    QData galaxy(*db, *db->GetSchema(RT_HOPS));
    galaxy.SetString(HOP_NAME, wxT("Galaxy"));
    file.TAdd(galaxy.GetId());
    const wxString path = world.DataFile(wxT("hops.qvmx"));
    ASSERT_TRUE(file.SaveTable(path, nullptr));
    file.Free();
    ASSERT_TRUE(doc.ImportTopTable(RT_HOPS, path));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_EQ(doc.GetRedoCount(), 0u);
    ShellUndoAndRedoAll(doc);
    ASSERT_EQ(hops.TGetSize(), 1);
    EXPECT_EQ(QData(db, hops.TGetItem(0)).GetString(HOP_NAME), wxT("Galaxy"));
    EXPECT_EQ(QData(db, recipe).GetString(F_RECIPE_NAME), wxT("Porter"));
    world.EndDocument();
    QVDocument& again = world.Document();
    QData stored(again.GetDb(), again.GetDb()->GetTopTable(RT_HOPS));
    ASSERT_EQ(stored.TGetSize(), 1);
    EXPECT_EQ(QData(again.GetDb(), stored.TGetItem(0)).GetString(HOP_NAME), wxT("Galaxy"));
}

// A data file of the brewer's that is no database (damaged, or another file put in its place) is
// named for start-up to stop at, said once and left as it is; nothing is seeded or written over
// it. The main database and the default recipe's are both the brewer's.
TEST(QVDocumentInitTest, ADataFileThatIsNoDatabaseStopsTheStartAndStaysAsItIs)
{
    const std::string text = "Pale ale, 5 gallons, Cascade at 60 minutes\n";
    for (const wchar_t* name : {L"QuillVane.sqlite", L"DefRecipe.sqlite"})
    {
        SCOPED_TRACE(name);
        ShellWorld world;
        const wxString path = world.DataFile(name);
        {
            wxFFile file(path, wxT("wb"));
            file.Write(text.data(), text.size());
        }
        QVMessageRecorder messages;
        EXPECT_EQ(world.Document().GetUnreadDataFile(), path);
        EXPECT_FALSE(world.Document().IsUnreadDataFileInUse());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.Contains(wxT("Can't open database file")));
        world.EndDocument();
        EXPECT_EQ(QVReadFileBytes(path), text);
    }
    ShellWorld world;
    EXPECT_TRUE(world.Document().GetUnreadDataFile().empty());
}

// A data file of the brewer's that another program holds locked at the start (a database browser
// in a transaction, whether it keeps every other program out or has only begun a change of its
// own) is no damaged file: it is named for start-up to stop at as one in use, without the
// database error box, and stays as it is. The main database and the default recipe's are both the
// brewer's.
TEST(QVDocumentInitTest, ADataFileAnotherProgramHoldsIsNamedInUseAndStaysAsItIs)
{
    const char* const locks[] = {"BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;",
                                 "BEGIN; INSERT INTO Notes VALUES ('Dry hop on day 3');"};
    for (const wchar_t* name : {L"QuillVane.sqlite", L"DefRecipe.sqlite"})
        for (const char* lock : locks)
        {
            SCOPED_TRACE(wxString(name).utf8_string() + " " + lock);
            ShellWorld world;
            const wxString path = world.DataFile(name);
            ASSERT_TRUE(Exec(path, "CREATE TABLE Notes (Text TEXT);"));
            QVOtherProgramLock other(path, lock);
            const std::string bytes = QVReadFileBytes(path);
            QVMessageRecorder messages;
            EXPECT_EQ(world.Document().GetUnreadDataFile(), path);
            EXPECT_TRUE(world.Document().IsUnreadDataFileInUse());
            EXPECT_TRUE(messages.Messages().empty());
            world.EndDocument();
            EXPECT_TRUE(QVReadFileBytes(path) == bytes) << "the file's bytes changed";
        }
}

// Every column of every default list layout is headed by a text: a field without a column name
// of its own takes its label (the recipe lists' type, batch size and style, the cloud lists'
// rating and comments, the local search's folder).
TEST(QVDocumentInitTest, EveryDefaultColumnHasAHeader)
{
    ShellWorld world;
    world.Document();
    wxArrayInt listIds;
    VGetColDb()->GetListIds(listIds);
    ASSERT_GE(listIds.size(), 30u);  // the program's thirty default sets
    for (int listId : listIds)
    {
        VListColumns* set = VGetColDb()->GetListColumns(listId);
        ASSERT_NE(set, nullptr);
        for (int i = 0; i < set->GetSize(); ++i)
        {
            SCOPED_TRACE(
                wxString::Format(wxT("list %d, field %d"), listId, set->GetId(i)).ToStdString());
            wxString header;
            set->GetLabel(i, header);
            EXPECT_FALSE(header.empty());
        }
    }
}

// Numbers read from outside are put back to their field's default when the field cannot hold
// them (QData::CheckReadNumbers): every default a record type of the document declares passes
// that check, so a record read back is never put to a value its type would not make.
TEST(QVDocumentInitTest, EveryDefaultPassesTheCheckOfNumbersRead)
{
    ShellWorld world;
    QDb* db = world.Document().GetDb();
    for (int id : db->GetSchemaIds())
    {
        QSchema* type = db->GetSchema(id);
        QData fresh(*db, *type);
        EXPECT_EQ(fresh.CheckReadNumbers(), 0) << type->GetName();
        fresh.Free();
    }
}
