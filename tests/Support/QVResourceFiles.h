// Small resource databases written by tests: the tables "String", "Field", "Menu" and "Option" in
// the layout of the installed "Resources.sqlite", filled with the rows a test names, so that the
// stores can be tried on ids, repeats and translations the real file never holds.
#pragma once

#include "QOpts.h"
#include "QResource.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <sqlite3.h>

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

struct QVResRow
{
    std::string table;  // "String", "Field", "Menu" or "Option"
    int id;
    std::string name;
    std::string text;      // Value, Label, Short_Name or Option_Name
    std::string extra;     // Menu: Icon_File; Option: DefaultVal; else the tip
    int type = 0;          // Option: 0 String, 1 Integer, 2 Double, 3 Date
    std::string column{};  // Field: Column_Name; none when empty
};

// Writes the four tables (all of them, empty where no row names them) and the rows, in order.
inline bool QVWriteResourceFile(const wxString& path, const std::vector<QVResRow>& rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.utf8_str(), &db) != SQLITE_OK)
        return false;
    const char* schema =
        "CREATE TABLE String (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT, _CLOUDID_ INT, _EXTRA_ INT,"
        " Name TEXT, Value TEXT, Description TEXT, RID INT);"
        "CREATE TABLE Field (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT, _CLOUDID_ INT, _EXTRA_ INT,"
        " Name TEXT, Description TEXT, Label TEXT, Column_Name TEXT, Units TEXT, Tip TEXT, RID "
        "INT);"
        "CREATE TABLE Menu (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT, _CLOUDID_ INT, _EXTRA_ INT,"
        " Name TEXT, Short_Name TEXT, Menu_Name TEXT, Icon_File TEXT, Description TEXT,"
        " Help_Name TEXT, Tip TEXT, RID INT);"
        "CREATE TABLE Option (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT, _CLOUDID_ INT,"
        " _EXTRA_ INT, Res_Name TEXT, Option_Name TEXT, DefaultVal TEXT, Type INT,"
        " Description TEXT, RID INT);";
    bool ok = sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QVResRow& row : rows)
    {
        std::string sql =
            row.table == "String" ? "INSERT INTO String (RID, Name, Value, Description) VALUES "
                                    "(?, ?, ?, ?)"
            : row.table == "Field"
                ? "INSERT INTO Field (RID, Name, Label, Tip, Column_Name) VALUES "
                  "(?, ?, ?, ?, ?)"
            : row.table == "Menu" ? "INSERT INTO Menu (RID, Name, Short_Name, Icon_File, "
                                    "Menu_Name) VALUES (?, ?, ?, ?, ?3)"
                                  : "INSERT INTO Option (RID, Res_Name, Option_Name, DefaultVal, "
                                    "Type) VALUES (?, ?, ?, ?, ?)";
        sqlite3_stmt* stmt = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        if (!ok)
            break;
        sqlite3_bind_int(stmt, 1, row.id);
        sqlite3_bind_text(stmt, 2, row.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, row.text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, row.extra.c_str(), -1, SQLITE_TRANSIENT);
        if (row.table == "Option")
            sqlite3_bind_int(stmt, 5, row.type);
        if (row.table == "Field" && !row.column.empty())
            sqlite3_bind_text(stmt, 5, row.column.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

// Loads the staged installation's "Resources.sqlite" into `res` and opens `opts` over it in the
// data folder `dataFolder` (ending in a separator), which becomes the data folder of the run.
inline bool QVOpenStagedOptions(const wxString& dataFolder, QResource& res, QOpts& opts)
{
    QOpts::SetAppDataDir(dataFolder);
    wxString dir;
    QGetResourceDir(dir);
    return res.LoadSqlResources(dir + wxT("Resources.sqlite")) && opts.LoadOpts(&res);
}

// A resource store of the test's own rows, installed while the object lives as the program's store
// is, for the controls of the user-interface floor: their icons and column names come from it.
// The text lookup in place (a test's own labels, say) stays as it is. Icon files are those of the
// installation folder in use (the staged one unless a test sets another). The store installed
// before (or none) is installed again afterwards.
class QVInstalledResources
{
public:
    explicit QVInstalledResources(const std::vector<QVResRow>& rows)
        : m_store(new QResource), m_previous(QResource::GetInstalled())
    {
        const wxString path = m_dir.File(wxT("Resources.sqlite"));
        m_ok = QVWriteResourceFile(path, rows) && m_store->LoadSqlResources(path);
        m_store->LoadIcons();
        m_store->InitStandardResources();
        const QResTextLookup texts = QSetResTextLookup(nullptr);
        m_store->InstallLookups();
        QSetResTextLookup(texts);
    }
    ~QVInstalledResources()
    {
        const QResTextLookup texts = QSetResTextLookup(nullptr);
        m_store.reset();  // uninstalls itself
        if (m_previous)
            m_previous->InstallLookups();
        QSetResTextLookup(texts);
    }
    QVInstalledResources(const QVInstalledResources&) = delete;
    QVInstalledResources& operator=(const QVInstalledResources&) = delete;

    bool IsOk() const { return m_ok; }  // the file was written and loaded
    QResource& Store() { return *m_store; }

private:
    QVTempDir m_dir;
    std::unique_ptr<QResource> m_store;
    QResource* m_previous;  // not owned
    bool m_ok = false;
};
