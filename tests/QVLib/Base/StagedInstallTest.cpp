// Tests of the staged installation folder that the build makes from resources/: the resource
// database with its four tables, the generated ids, and the painted icons.
#include "VGlobals.h"
#include "QVResIds.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

// Checks the staged resource folder from outside, through the same QGetResourceDir lookup in both
// tests. The first opens the SQLite database read-only, reads one known Menu row through a
// generated id, then compiles a query against each table. The second decodes one icon at five
// sizes. File names are appended straight to the folder, so the lookup must return a path ending
// in a separator.
TEST(StagedInstallTest, ResourceDatabaseHoldsGeneratedRows)
{
    wxString dir;
    QGetResourceDir(dir);
    wxString path = dir + wxT("Resources.sqlite");
    ASSERT_TRUE(wxFileName::FileExists(path)) << path.utf8_string();

    sqlite3* db = nullptr;
    // Read-only mode also keeps SQLite from creating an empty database when the file cannot be
    // opened.
    ASSERT_EQ(sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Short_Name, Icon_File FROM Menu WHERE RID = ?", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(stmt, 1, M_UP);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Up");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "Up");
    sqlite3_finalize(stmt);

    // Every table a stored table of the program has: the system columns first.
    for (const char* table : {"String", "Field", "Menu", "Option"})
    {
        SCOPED_TRACE(table);
        std::string sql =
            std::string("SELECT _PERMID_, _MOD_, _CLOUDID_, _EXTRA_, RID FROM ") + table;
        // Preparing is enough: SQLite resolves table and column names here, so a missing column
        // fails without any row being read, and an empty table passes.
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

TEST(StagedInstallTest, IconsExistAtEverySize)
{
    // wxImage can load PNG only once this handler is registered; wxImage then owns it and deletes
    // it.
    wxImage::AddHandler(new wxPNGHandler);
    wxString dir;
    QGetResourceDir(dir);
    const struct
    {
        const wchar_t* part;
        int pixels;
    } sizes[] = {{L"16", 16}, {L"24", 24}, {L"32", 32}, {L"48", 48}, {L"32@2x", 64}};
    for (const auto& size : sizes)
    {
        wxString path = dir + wxT("icons/Down") + size.part + wxT(".png");
        SCOPED_TRACE(path.utf8_string());
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
        EXPECT_EQ(image.GetWidth(), size.pixels);
        EXPECT_TRUE(image.HasAlpha());
    }
}
