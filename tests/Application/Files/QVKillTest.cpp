// Kill tests: a ZIP backup, a ZIP restore that replaces the data, and a BeerXML import of many
// recipes, each run in a child process that is killed (SIGKILL) right after one of the moments at
// which a file reaches the disk, a few chosen at random with a fixed seed. Afterwards the
// start-up's tidying runs as at the next start, and the data folder holds the old state or the new
// one, whole, and its databases open again.
#include "FilesTestWorld.h"

#include "Files/QVBackup.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDataFolder.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVDiskFaults.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVFrame.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "QVTestPaths.h"

namespace
{
const int IMPORTED = 150;  // recipes of the BeerXML file

// The files below a folder (the debug log left out: it grows with every line): relative path ->
// bytes. Folders are listed too, with the bytes "/".
using Snapshot = std::map<wxString, std::string>;

Snapshot Take(const wxString& folder)
{
    Snapshot files;
    wxArrayString all;
    wxDir::GetAllFiles(folder, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : all)
    {
        wxFileName name(path);
        name.MakeRelativeTo(folder);
        for (wxString part = name.GetPath(); !part.empty(); part = wxFileName(part).GetPath())
            files[part + wxT("/")] = "/";
        if (!name.GetFullName().StartsWith(wxT("debug_")))
            files[name.GetFullPath()] = QVReadFileBytes(path);
    }
    return files;
}

// Puts a folder back as the snapshot holds it: other files go, the snapshot's are written back.
void PutBack(const wxString& folder, const Snapshot& files)
{
    const Snapshot now = Take(folder);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!files.count(it->first))
        {
            const wxString path = folder + wxT("/") + it->first;
            if (it->second == "/")
                wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
            else
                wxRemoveFile(path);
        }
    for (const auto& file : files)
    {
        const wxString path = folder + wxT("/") + file.first;
        if (file.second == "/")
            wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
        else
            wxFFile(path, wxT("wb")).Write(file.second.data(), file.second.size());
    }
}

// The rows of the recipe table of a database file; -1 when it cannot be read.
int RecipeRows(const wxString& path, const wxString& table)
{
    sqlite3* db = nullptr;
    int rows = -1;
    sqlite3_stmt* count = nullptr;
    const wxString sql = wxT("SELECT COUNT(*) FROM ") + QSqlDb::QuoteName(table);
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.utf8_str(), -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// A BeerXML file of `count` recipes: the fixture's one recipe, named "Import n".
wxString ManyRecipesFile(const wxString& path, int count)
{
    wxString fixture;
    wxFFile(wxString::FromUTF8(QVTestPaths::FilesFixtures()) + wxT("/beerxml/SimcoeIPA.xml"))
        .ReadAll(&fixture, wxConvUTF8);
    const int from = fixture.Find(wxT("<RECIPE>"));
    const wxString recipe = fixture.Mid(from, fixture.Find(wxT("</RECIPE>")) + 9 - from);
    wxString text = wxT("<?xml version=\"1.0\"?>\n<RECIPES>\n");
    for (int n = 0; n < count; ++n)
    {
        wxString one = recipe;
        one.Replace(wxT("<NAME>Simcoe IPA</NAME>"),
                    wxString::Format(wxT("<NAME>Import %d</NAME>"), n));
        text += one + wxT("\n");
    }
    text += wxT("</RECIPES>\n");
    wxFFile(path, wxT("w")).Write(text, wxConvUTF8);
    return path;
}

class QVKillTest : public testing::Test
{
protected:
    QVKillTest()
    {
        world.shell.Frame(/*ownTicks=*/false);  // no idle backup in between
        const int folder = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
        world.AddRecipe(RT_RECIPE, wxT("Bitter"), world.Key(folder));
        world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
    }

    wxString Data() { return world.shell.DataFolder(); }
    wxString RecipeTable() { return QData(db, db->GetTopTable(RT_RECIPE)).TGetName(); }

    // Runs `work` in a child with the databases opened there afresh (this process's stay closed
    // meanwhile), killed right after moment `kill`, or never for 0. A child that ran to its end
    // exits with the count of its moments (at most 250); 251 when it could not start, 252 when
    // `work` failed.
    int RunChild(int kill, const std::function<bool()>& work)
    {
        QVBackup(doc).CloseAllDatabases();
        return QVRunForked(
            [&]
            {
                if (!QVBackup(doc).ReopenAllDatabases())
                    return 251;
                faults.KillAfter(kill);
                if (!work())
                    return 252;
                return std::min(faults.Moments(), 250);
            });
    }

    // The four databases as the next start opens them: read and written (a journal a kill left
    // is rolled back by the first read), each whole.
    void OpenAsTheNextStart()
    {
        EXPECT_TRUE(QVBackup(doc).ReopenAllDatabases());
        for (QDb* each : {db, doc.GetDefRecipeDb(), static_cast<QDb*>(QGetOpt()),
                          static_cast<QDb*>(doc.GetReports())})
        {
            wxString check;
            EXPECT_TRUE(each->GetSql()->QueryOne(wxT("PRAGMA integrity_check;"), check));
            EXPECT_EQ(check, wxT("ok"));
        }
        QVBackup(doc).CloseAllDatabases();
    }

    // Runs `work` whole in a child to count its moments, then kills it after `picks` of them
    // chosen at random (with the test's fixed seed). After each
    // kill, as the next start does, the data folder is tidied and its databases opened; then
    // `whole` checks that the state is the old one or the new one, and the folders go back to
    // the state before. Returns the number of kills.
    size_t KillAtRandom(size_t picks, const std::function<bool()>& work,
                        const std::function<void()>& whole)
    {
        const Snapshot data = Take(Data()), beside = Take(dir.Path());
        const int status = RunChild(0, work);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 250) << status;
        const int moments =
            WIFEXITED(status) && WEXITSTATUS(status) < 250 ? WEXITSTATUS(status) : 0;
        PutBack(Data(), data);
        PutBack(dir.Path(), beside);
        std::vector<int> points;
        for (int moment = 1; moment <= moments; ++moment)
            points.push_back(moment);
        std::shuffle(points.begin(), points.end(), random);
        if (points.size() > picks)
            points.resize(picks);
        std::sort(points.begin(), points.end());
        for (int point : points)
        {
            SCOPED_TRACE(testing::Message()
                         << "killed after moment " << point << " of " << moments);
            EXPECT_TRUE(QVWasKilled(RunChild(point, work)));
            QDataFolder::Tidy();
            EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal()));
            for (const auto& entry : Take(Data()))
                for (const wchar_t* left : {L"restore-", L"Backups/zip-", L"Recover/zip-"})
                    EXPECT_FALSE(entry.first.StartsWith(left)) << entry.first;
            OpenAsTheNextStart();
            whole();
            PutBack(Data(), data);
            PutBack(dir.Path(), beside);
        }
        EXPECT_TRUE(QVBackup(doc).ReopenAllDatabases());
        return points.size();
    }

    QVDiskFaults faults;
    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
    std::mt19937 random{20261215};
    QVMessageRecorder quiet;
};

// A backup killed at any moment leaves no ZIP, or the whole ZIP of the four databases; its
// working folder and the side file beside the ZIP are gone after the next start, and the data
// are as they were.
TEST_F(QVKillTest, ABackupKilledAtRandomLeavesNoZipOrAWholeOneAndNoLeftovers)
{
    const wxString zip = dir.File(wxT("brews.zip"));
    const auto backup = [&]
    {
        wxString path = zip;
        return QVBackup(doc).BackupZip(path, /*showProgress=*/false);
    };
    const std::map<wxString, std::string> before = [&]
    {
        std::map<wxString, std::string> bytes;
        for (const wchar_t* name : DATA_FILES)
            bytes[name] = QVReadFileBytes(Data() + name);
        return bytes;
    }();
    const auto whole = [&]
    {
        for (const wchar_t* name : DATA_FILES)
            EXPECT_TRUE(QVReadFileBytes(Data() + name) == before.at(name)) << name;
        const std::set<wxString> beside = [&]
        {
            std::set<wxString> names;
            for (const auto& entry : Take(dir.Path()))
                names.insert(entry.first);
            return names;
        }();
        if (beside.empty())
            return;  // the old state: no ZIP
        EXPECT_EQ(beside, std::set<wxString>{wxT("brews.zip")});
        wxFFileInputStream in(zip, wxT("rb"));
        wxZipInputStream entries(in);
        size_t count = 0;
        for (std::unique_ptr<wxZipEntry> entry(entries.GetNextEntry()); entry;
             entry.reset(entries.GetNextEntry()))
            EXPECT_EQ(entry->GetInternalName(), DATA_FILES[count++]);
        EXPECT_EQ(count, 4u);
    };
    EXPECT_EQ(KillAtRandom(4, backup, whole), 4u);
}

// A restore that replaces the data, killed at random moments (the extraction's files, the swap's
// journal, the renames of the swap): the next start finds the four live databases all as they
// were or all the backup's, never a mixture or one missing, and never the installation's seed in
// their place. (Every moment of the swap itself is tried by the data tests of the swap.)
TEST_F(QVKillTest, ARestoreKilledAtRandomLeavesTheOldSetOrTheNew)
{
    wxString zip = dir.File(wxT("restore.zip"));
    ASSERT_TRUE(QVBackup(doc).BackupZip(zip, /*showProgress=*/false));
    world.AddRecipe(RT_RECIPE, wxT("Later"), 0);  // the live data move on from the backup
    std::map<wxString, std::string> live, backup;
    {
        wxFFileInputStream in(zip, wxT("rb"));
        wxZipInputStream entries(in);
        for (std::unique_ptr<wxZipEntry> entry(entries.GetNextEntry()); entry;
             entry.reset(entries.GetNextEntry()))
        {
            std::string& bytes = backup[entry->GetInternalName()];
            char buffer[4096];
            while (size_t got = entries.Read(buffer, sizeof buffer).LastRead())
                bytes.append(buffer, got);
        }
    }
    QVBackup(doc).CloseAllDatabases();
    for (const wchar_t* name : DATA_FILES)
        live[name] = QVReadFileBytes(Data() + name);
    QVBackup(doc).ReopenAllDatabases();
    const auto restore = [&] { return QVBackup(doc).ReplaceFromZip(zip, /*showProgress=*/false); };
    const auto whole = [&]
    {
        const bool fresh = QVReadFileBytes(Data() + DATA_FILES[0]) == backup.at(DATA_FILES[0]);
        for (const wchar_t* name : DATA_FILES)
            EXPECT_TRUE(QVReadFileBytes(Data() + name) == (fresh ? backup : live).at(name))
                << name << (fresh ? " is not the backup's" : " is not the live one");
        EXPECT_EQ(RecipeRows(Data() + DATA_FILES[0], RecipeTable()), fresh ? 1 : 2);
    };
    EXPECT_EQ(KillAtRandom(6, restore, whole), 6u);
}

// 150 recipes read from a BeerXML file and stored in the recipe table in one step, as a paste of
// the file's recipes does: killed at random moments while storing them, the table holds none of
// them or all. (The file is read once; only storing changes the disk.)
TEST_F(QVKillTest, AnImportOfManyRecipesKilledAtRandomIsWholeOrAbsent)
{
    QDb recipes;
    QVRecipe::InitRecipeWithItsTypes(recipes);
    recipes.SetDocument(&doc);
    QData read(&recipes, recipes.NewTable(100, RT_RECIPE, wxT("File"), true, 32));
    wxString file = ManyRecipesFile(dir.File(wxT("many.xml")), IMPORTED);
    ASSERT_TRUE(QVFileTabs(doc).LoadBeerXMLTable(read, file, nullptr));
    ASSERT_EQ(read.TGetSize(), IMPORTED);
    QVBackup(doc).CloseAllDatabases();
    const int before = RecipeRows(Data() + DATA_FILES[0], RecipeTable());
    QVBackup(doc).ReopenAllDatabases();
    const auto import = [&]
    {
        QData table(db, db->GetTopTable(RT_RECIPE));
        wxArrayInt made;
        for (int i = 0; i < read.TGetSize(); ++i)
        {
            QData recipe(db, db->New(RT_RECIPE));
            recipe.SetName(QData(&recipes, read.TGetItem(i)).GetName());
            made.Add(recipe.GetId());
        }
        std::unique_ptr<QUndoOp> step(QUndoOp::NewBulkInsert(db, table.GetId(), made));
        return step->Do();
    };
    const auto whole = [&]
    {
        const int rows = RecipeRows(Data() + DATA_FILES[0], RecipeTable());
        EXPECT_TRUE(rows == before || rows == before + IMPORTED) << rows;
    };
    EXPECT_GT(KillAtRandom(4, import, whole), 0u);
    read.Free();
    recipes.SetDocument(nullptr);
}

// A backup killed once its ZIP is under way leaves its working folder (copies of the databases)
// and its side file beside the target; the next backup, to another file, removes both.
TEST_F(QVKillTest, WhatAKilledBackupLeftIsRemovedByTheNextBackup)
{
    const auto backup = [&]
    {
        wxString path = dir.File(wxT("first.zip"));
        return QVBackup(doc).BackupZip(path, /*showProgress=*/false);
    };
    // Killed right after its fourth moment, part way through: its working folder and its side
    // file are there.
    EXPECT_TRUE(QVWasKilled(RunChild(4, backup)));
    EXPECT_TRUE(QVBackup(doc).ReopenAllDatabases());
    std::vector<wxString> left;
    for (const auto& entry : Take(Data()))
        if (entry.first.StartsWith(wxT("Backups/zip-")))
            left.push_back(entry.first);
    EXPECT_FALSE(left.empty());
    const Snapshot beside = Take(dir.Path());
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_TRUE(beside.begin()->first.StartsWith(wxT("first.zip.part-")));

    wxString second = dir.File(wxT("second.zip"));
    EXPECT_TRUE(QVBackup(doc).BackupZip(second, /*showProgress=*/false));
    for (const auto& entry : Take(Data()))
        EXPECT_FALSE(entry.first.StartsWith(wxT("Backups/zip-"))) << entry.first;
    EXPECT_EQ(Take(dir.Path()).size(), 1u);
    EXPECT_TRUE(wxFileName::FileExists(second));
}

// A backup killed once its ZIP is under way, with working folders forged beside its own whose
// notes name other files (one beside the ZIP, one of the data folder, and one holding copies of
// the killed backup's own notes): the next start removes the backup's side file and every
// working folder, and no other file. It removed "<named path>.part-XXXXXX" wherever a note
// named the path.
TEST_F(QVKillTest, TheStartRemovesTheSideFileOfItsBackupAndNoOther)
{
    const auto backup = [&]
    {
        wxString path = dir.File(wxT("brews.zip"));
        return QVBackup(doc).BackupZip(path, /*showProgress=*/false);
    };
    EXPECT_TRUE(QVWasKilled(RunChild(4, backup)));
    wxString real;
    for (const auto& entry : Take(Data()))
        if (entry.first.StartsWith(wxT("Backups/zip-")) && entry.second == "/")
            real = Data() + entry.first;
    ASSERT_FALSE(real.empty());
    ASSERT_EQ(Take(dir.Path()).size(), 1u);
    ASSERT_TRUE(Take(dir.Path()).begin()->first.StartsWith(wxT("brews.zip.part-")));

    const struct
    {
        const char* what;
        wxString folder;
        wxString named;     // the path its note names
        bool backupsNotes;  // the killed backup's notes copied in first
    } forged[] = {
        {"a file beside the ZIP", QOpts::GetBackupDir() + wxT("zip-Forge1/"),
         dir.File(wxT("precious.zip")), false},
        {"a file of the data folder", QOpts::GetBackupDir() + wxT("zip-Forge2/"),
         Data() + wxT("Cols.txt"), false},
        {"the backup's own notes naming a file beside the ZIP",
         QOpts::GetBackupDir() + wxT("zip-Forge3/"), dir.File(wxT("precious.zip")), true},
    };
    const auto write = [](const wxString& path, const std::string& bytes)
    { wxFFile(path, wxT("wb")).Write(bytes.data(), bytes.size()); };
    std::vector<wxString> outside;
    for (const auto& f : forged)
    {
        ASSERT_TRUE(wxMkdir(f.folder, 0700));
        wxArrayString notes;
        if (f.backupsNotes)
            wxDir::GetAllFiles(real, &notes, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& note : notes)
            ASSERT_TRUE(wxCopyFile(note, f.folder + wxFileName(note).GetFullName()));
        write(f.folder + wxT("side-of"), std::string(f.named.utf8_str()));
        outside.push_back(f.named + wxT(".part-") + f.folder.BeforeLast(wxT('/')).Right(6));
        write(outside.back(), "the brewer's own");
    }

    QDataFolder::Tidy();
    for (const auto& entry : Take(Data()))
        EXPECT_FALSE(entry.first.StartsWith(wxT("Backups/zip-"))) << entry.first;
    for (size_t i = 0; i < outside.size(); ++i)
    {
        SCOPED_TRACE(forged[i].what);
        EXPECT_EQ(wxFileName::FileExists(outside[i]) ? QVReadFileBytes(outside[i]) : "missing",
                  "the brewer's own");
    }
    for (const auto& entry : Take(dir.Path()))
        EXPECT_FALSE(entry.first.StartsWith(wxT("brews.zip"))) << entry.first;
    EXPECT_TRUE(QVBackup(doc).ReopenAllDatabases());
}
}  // namespace
