// Record types and helpers shared by the storage tests: a grain with a text, a double and a date,
// folders and recipes that name their parent folder, a database with these types open on a
// temporary SQLite file, and a second, plain sqlite3 connection to look at the file as it is on
// disk.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <sqlite3.h>

#include <string>
#include <vector>

enum SqlTestIds
{
    GRAIN_TYPE = 20901,
    GRAIN_NAME = 20902,
    GRAIN_AMOUNT = 20903,
    GRAIN_BREWDATE = 20904,
    GRAIN_COLOR = 20905,   // added in a later version of the type
    GRAIN_ORIGIN = 20906,  // added in a later version of the type
    GRAIN_PARTS = 20907,   // added in a later version of the type: a table of grains

    FOLDER_TYPE = 7455,  // the application's folder and recipe types: remapping knows them by id
    RECIPE_TYPE = 7372,
    FOLDER_NAME = 20911,
    FOLDER_PARENT = 10480,
    RECIPE_NAME = 20912,
    RECIPE_PARENT = 10484,

    GRAIN_TABLE = 20921,
    FOLDER_TABLE = 20922,
    RECIPE_TABLE = 20923,
    CLOUD_GRAIN_TABLE = 20924
};

// Declares the grain type in `db`; `later` adds the fields a later version gained.
inline QSchema* SqlTestGrainType(QDb& db, bool later)
{
    QSchema* grain = new QSchema(db, GRAIN_TYPE, wxT("Grain"));
    grain->AddVText(GRAIN_NAME, wxT("Name"), wxT(""));
    grain->AddDouble(GRAIN_AMOUNT, wxT("Amount"), 0.0, 0);
    grain->AddDate(GRAIN_BREWDATE, wxT("BrewDate"), 1700000000L, 0);
    if (later)
    {
        grain->AddInt(GRAIN_COLOR, wxT("Color"), 3, 0);
        grain->AddVText(GRAIN_ORIGIN, wxT("Origin"), wxT("Brewer's own"));
        grain->AddTable(GRAIN_PARTS, wxT("Parts"), GRAIN_TYPE);
    }
    return grain;
}

inline void SqlTestFolderTypes(QDb& db)
{
    QSchema* folder = new QSchema(db, FOLDER_TYPE, wxT("Folder"));
    folder->AddVText(FOLDER_NAME, wxT("Name"), wxT(""));
    folder->AddInt(FOLDER_PARENT, wxT("Parent"), 0, 0);
    QSchema* recipe = new QSchema(db, RECIPE_TYPE, wxT("Recipe"));
    recipe->AddVText(RECIPE_NAME, wxT("Name"), wxT(""));
    recipe->AddInt(RECIPE_PARENT, wxT("Folder"), 0, 0);
}

// A database with the grain, folder and recipe types and their top tables, open on "Brew.sqlite"
// in a temporary folder.
struct SqlTestDb
{
    QVTempDir dir;
    QDb db;
    wxString path;

    explicit SqlTestDb(bool later = false) : path(dir.File(wxT("Brew.sqlite")))
    {
        SqlTestGrainType(db, later);
        SqlTestFolderTypes(db);
    }
    // Opens the file with the grain, folder and recipe tables, named by the resource names of
    // their table ids as the resource store would give them.
    bool Open()
    {
        static const int tables[] = {GRAIN_TABLE, FOLDER_TABLE, RECIPE_TABLE, -1};
        static const int types[] = {GRAIN_TYPE, FOLDER_TYPE, RECIPE_TYPE};
        QResTextLookup previous = QSetResTextLookup(&TableName);
        bool ok = db.OpenAndLoadSql(path, tables, types, nullptr);
        QSetResTextLookup(previous);
        return ok;
    }
    static bool TableName(int id, QResTextKind kind, wxString& out)
    {
        out = id == GRAIN_TABLE    ? wxT("Grain")
              : id == FOLDER_TABLE ? wxT("Folder")
              : id == RECIPE_TABLE ? wxT("Recipe")
                                   : wxT("");
        return !out.empty();
    }
    int Table(int tableId) { return db.GetTopTable(tableId); }
    int NewGrain(const wxString& name, double amount)
    {
        QData grain(db, *db.GetSchema(GRAIN_TYPE));
        grain.SetString(GRAIN_NAME, name);
        grain.SetDouble(GRAIN_AMOUNT, amount);
        return grain.GetId();
    }
};

// The file as another program (or the next start after a crash) sees it.
class SqlPeek
{
public:
    explicit SqlPeek(const wxString& path)
    {
        sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~SqlPeek() { sqlite3_close(m_db); }
    SqlPeek(const SqlPeek&) = delete;
    SqlPeek& operator=(const SqlPeek&) = delete;

    // Every row of the query, its columns joined by "|".
    std::vector<std::string> Rows(const std::string& query)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return {"error: " + std::string(sqlite3_errmsg(m_db))};
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
            {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row +=
                    (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    std::string One(const std::string& query)
    {
        std::vector<std::string> rows = Rows(query);
        return rows.empty() ? std::string() : rows.back();
    }
    bool Exec(const std::string& sql)
    {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
};
