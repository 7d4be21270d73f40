// Looking into a database file: a table copied into temporary tables of the main database, cloud
// recipes as local ones under copies of their folders, and the file left exactly as it was.
#include "FilesTestWorld.h"

#include "Files/QVRecovery.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
class QVRecoverTest : public testing::Test
{
protected:
    // Files left in the private folder of looked-into copies.
    static size_t CopiesLeft()
    {
        const wxString folder = QOpts::GetAppDataDir(false) + wxT("Recover/");
        wxArrayString files;
        if (wxDirExists(folder))
            wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        return files.size();
    }

    QData NewTable(int type) { return QData(db, db->NewTable(100, type, wxT("Folder"), true, 32)); }

    // The records of a table by name.
    std::map<wxString, QData> ByName(QData& table)
    {
        std::map<wxString, QData> records;
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData record(db, table.TGetItem(i));
            records.emplace(record.GetName(), record);
        }
        return records;
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    wxString file = world.shell.DataFile(wxT("QuillVane.sqlite"));
};

// Cloud recipes open as recipes under copies of their cloud folders, every copy with cloud id 0;
// a sub-folder and a recipe follow their copied parents, a recipe whose folder is not in the
// file keeps its old parent, a top-level one stays at the top. The file is byte for byte what it
// was, and no private copy is left.
TEST_F(QVRecoverTest, CloudRecipesComeAsLocalRecipesUnderCopiesOfTheirFolders)
{
    world.AddFolder(RT_CLOUD_FOLDER, wxT("A"), 0, 501);
    world.AddFolder(RT_CLOUD_FOLDER, wxT("B"), 501, 502);
    world.AddRecipe(T_CLOUD_RECIPES, wxT("In B"), 502, 601);
    world.AddRecipe(T_CLOUD_RECIPES, wxT("Top"), 0, 602);
    world.AddRecipe(T_CLOUD_RECIPES, wxT("Lost"), 999, 603);
    const std::string before = QVReadFileBytes(file);
    QData items = NewTable(RT_RECIPE);
    QData folders = NewTable(RT_FOLDER);
    ASSERT_TRUE(QVRecovery(doc).LoadBackupTable(file, T_CLOUD_RECIPES, &items, &folders));
    EXPECT_EQ(QVReadFileBytes(file), before);
    EXPECT_EQ(CopiesLeft(), 0u);

    auto recipes = ByName(items);
    auto copied = ByName(folders);
    ASSERT_EQ(recipes.size(), 3u);
    ASSERT_EQ(copied.size(), 2u);
    for (auto* records : {&recipes, &copied})
        for (auto& entry : *records)
        {
            SCOPED_TRACE(entry.first);
            EXPECT_EQ(entry.second.GetInt(F_CLOUDID), 0);
        }
    for (auto& entry : recipes)
        EXPECT_EQ(entry.second.GetType(), RT_RECIPE);
    const int a = copied.at(wxT("A")).GetFolderId();
    const int b = copied.at(wxT("B")).GetFolderId();
    EXPECT_NE(a, 501);
    EXPECT_NE(b, 502);
    EXPECT_EQ(copied.at(wxT("A")).GetParentFolderId(), 0);
    EXPECT_EQ(copied.at(wxT("B")).GetParentFolderId(), a);
    EXPECT_EQ(recipes.at(wxT("In B")).GetParentFolderId(), b);
    EXPECT_EQ(recipes.at(wxT("Top")).GetParentFolderId(), 0);
    EXPECT_EQ(recipes.at(wxT("Lost")).GetParentFolderId(), 999);
    items.Free();
    folders.Free();
}

// A table without folders (hops) comes alone, an empty table and a table the file lacks open
// empty (the lacking table is made in the private copy only), and a file that is no
// database loads nothing (SQLite's loader would count it as loaded after its error box; the
// caller tells the brewer). In each case the file is unchanged and no copy is left.
TEST_F(QVRecoverTest, HopsAloneEmptyTablesEmptyAndNoDatabaseNothing)
{
    world.AddRecipe(T_CLOUD_HOPS, wxT("Cascade"), 0, 701);
    const wxString noise = world.shell.DataFile(wxT("noise.sqlite"));
    {
        wxFFile out(noise, wxT("wb"));
        out.Write(std::string(4096, '\x5a').data(), 4096);
    }
    // A database of the local hops table alone: loading its cloud hops would add that table.
    const wxString hopsOnly = world.shell.DataFile(wxT("hops.sqlite"));
    {
        QDb small;
        doc.DeclareTypes(small);
        const int tables[] = {RT_HOPS, -1};
        ASSERT_TRUE(small.OpenAndLoadSql(hopsOnly, tables, tables, nullptr));
        small.GetSql()->Close();
    }
    struct Case
    {
        wxString path;
        int tableId;
        bool loads;
        size_t items;
        size_t messages;
    };
    const Case cases[] = {{file, T_CLOUD_HOPS, true, 1, 0},
                          {file, RT_HOPS, true, 0, 0},
                          {hopsOnly, T_CLOUD_HOPS, true, 0, 0},
                          {noise, T_CLOUD_HOPS, false, 0, 0}};
    for (Case c : cases)
    {
        SCOPED_TRACE(c.path + wxString::Format(wxT(" %d"), c.tableId));
        const std::string before = QVReadFileBytes(c.path);
        QData items = NewTable(RT_HOPS);
        QVMessageRecorder messages;
        EXPECT_EQ(QVRecovery(doc).LoadBackupTable(c.path, c.tableId, &items, nullptr), c.loads);
        EXPECT_EQ(messages.Messages().size(), c.messages);
        EXPECT_EQ(size_t(items.TGetSize()), c.items);
        if (c.items)
        {
            EXPECT_EQ(QData(db, items.TGetItem(0)).GetInt(F_CLOUDID), 0);
        }
        EXPECT_EQ(QVReadFileBytes(c.path), before);
        EXPECT_EQ(CopiesLeft(), 0u);
        items.Free();
    }
}
}  // namespace
