// ZIP backup and restore of the databases on a temporary data folder with real databases: what a
// backup holds, failed backups leaving nothing, old backups told apart, hostile archives changing
// nothing, restoring into tabs, replacing with its roll-back, and questions closed.
#include "Files/QVBackup.h"
#include "Files/QVFileTabs.h"
#include "FilesTestWorld.h"
#include "GapWatch.h"
#include "ZipTestWriter.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VMessageBox.h"
#include "VNotebook.h"

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/stopwatch.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
wxString Res(int id)
{
    return QGetRes()->GetString(id);
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    file.Write(bytes.data(), bytes.size());
}

// Every file and folder below `folder`, as paths relative to it.
std::set<wxString> Tree(const wxString& folder)
{
    std::set<wxString> paths;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files)
    {
        wxFileName name(file);
        name.MakeRelativeTo(folder);
        for (wxString part = name.GetPath(); !part.empty(); part = wxFileName(part).GetPath())
            paths.insert(part + wxT("/"));
        paths.insert(name.GetFullPath());
    }
    return paths;
}

// The rows of a table of a database file, by SQLite alone; -1 when it cannot be read.
int RowsIn(const wxString& path, const wxString& table)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* count = nullptr;
        const wxString sql = wxT("SELECT COUNT(*) FROM ") + QSqlDb::QuoteName(table);
        if (sqlite3_prepare_v2(db, sql.utf8_str(), -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

// Counts the exit commands queued on the main frame, and keeps them from closing it.
class ExitWatch
{
public:
    explicit ExitWatch(QVFrame& frame) : m_frame(frame)
    {
        m_frame.Bind(wxEVT_MENU, &ExitWatch::OnExit, this, M_EXIT);
    }
    ~ExitWatch() { m_frame.Unbind(wxEVT_MENU, &ExitWatch::OnExit, this, M_EXIT); }
    int Count()
    {
        wxTheApp->ProcessPendingEvents();
        return m_count;
    }

private:
    void OnExit(wxCommandEvent&) { ++m_count; }
    QVFrame& m_frame;
    int m_count = 0;
};

class QVZipTest : public testing::Test
{
protected:
    QVZipTest()
    {
        world.shell.Frame(/*ownTicks=*/false);  // no idle backup writes while a test looks
        folder = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
        world.AddRecipe(RT_RECIPE, wxT("Bitter"), world.Key(folder));
        world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
        // The file dialogs answer in this folder: remembering it then writes no option.
        QVFileTabs::SaveGDirectory(dir.Path());
    }

    wxString Data() { return world.shell.DataFolder(); }
    QVFrame& Frame() { return world.shell.Frame(false); }

    std::map<wxString, std::string> LiveBytes() { return world.LiveDataBytes(); }

    // A backup of the live data written by the program.
    wxString MakeBackup(const wxString& name)
    {
        const wxString path = dir.File(name);
        QVMessageRecorder quiet;
        EXPECT_TRUE(QVBackup(doc).BackupZip(const_cast<wxString&>(path)));
        return path;
    }

    // The entries of a ZIP file in order, by the toolkit's reader.
    static std::vector<std::pair<wxString, std::string>> Entries(const wxString& path)
    {
        std::vector<std::pair<wxString, std::string>> entries;
        wxFFileInputStream in(path, wxT("rb"));
        wxZipInputStream zip(in);
        for (wxZipEntry* entry = zip.GetNextEntry(); entry; entry = zip.GetNextEntry())
        {
            std::string bytes;
            char buffer[4096];
            while (size_t got = zip.Read(buffer, sizeof buffer).LastRead())
                bytes.append(buffer, got);
            entries.emplace_back(entry->GetInternalName(), bytes);
            delete entry;
        }
        return entries;
    }

    wxString RecipeTable() { return QData(db, db->GetTopTable(RT_RECIPE)).TGetName(); }

    bool AllOpen()
    {
        for (QDb* each : {db, static_cast<QDb*>(QGetOpt()), static_cast<QDb*>(doc.GetReports()),
                          doc.GetDefRecipeDb(), doc.GetArchiveDb()})
            if (!each->GetSql()->IsOpen())
                return false;
        return true;
    }

    // Runs the restore command on `zip` on a disk with one megabyte of room, both questions
    // answered No; the restore takes none of that room.
    void RestoreOnASmallDisk(const wxString& zip, QVMessageRecorder& messages)
    {
        const long long room = 1 << 20;
        QVFullDisk disk(Data().BeforeLast(wxT('/')), room);
        Restore(zip, {wxNO, wxNO}, messages);
        EXPECT_EQ(disk.Room(), room);
    }

    // A refused restore leaves nothing: no exit, the live data as they were, no working folder.
    void ExpectNothingRestored(ExitWatch& exits, const std::map<wxString, std::string>& live)
    {
        EXPECT_EQ(exits.Count(), 0);
        EXPECT_TRUE(LiveBytes() == live);
        for (const wxString& entry : Tree(Data()))
            EXPECT_FALSE(entry.StartsWith(wxT("restore-"))) << entry;
    }

    // Runs the restore command on `zip`, the questions answered in order by `answers`.
    void Restore(const wxString& zip, const std::vector<int>& answers, QVMessageRecorder& messages)
    {
        FileDialogScript files;
        files.Add({zip, 0, dir.Path()});
        for (int answer : answers)
            messages.Script(answer);
        wxCommandEvent event(wxEVT_MENU, M_RESTORE_ZIP);
        doc.OnEditCommand(event, M_RESTORE_ZIP, nullptr, 0);
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
    int folder = 0;
};

// Through the command: the save dialog (title, offered name, file types), message 10036, and a
// ZIP of exactly the four databases in order while a key file lies in the data folder. Each entry
// is a complete database; the main one holds the live recipe and hop; no working copy or side
// file is left.
TEST_F(QVZipTest, BackupHoldsExactlyTheFourDatabases)
{
    WriteBytes(Data() + wxT("Opts-1.key"), "0123456789abcdef");
    const wxString path = dir.File(wxT("brews.zip"));
    {
        FileDialogScript files;
        files.Add({path, 0, dir.Path()});
        QVMessageRecorder messages;
        wxCommandEvent event(wxEVT_MENU, M_BACKUP_ZIP);
        EXPECT_TRUE(doc.OnEditCommand(event, M_BACKUP_ZIP, nullptr, 0));
        ASSERT_EQ(files.Requests().size(), 1u);
        EXPECT_TRUE(files.Requests()[0].save);
        wxString title;
        QGetRes()->GetMenuName(M_BACKUP_ZIP, title);
        EXPECT_EQ(files.Requests()[0].title, title);
        EXPECT_EQ(files.Requests()[0].name, wxT("QuillVaneBackup.zip"));
        EXPECT_EQ(files.Requests()[0].wildcard, Res(S_ZIP_WILDCARD));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, Res(S_BACKUP_SAVED));
    }
    const auto entries = Entries(path);
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(DATA_FILES[i]);
        EXPECT_EQ(entries[i].first, DATA_FILES[i]);
        const wxString copy = dir.File(wxT("entry.sqlite"));
        WriteBytes(copy, entries[i].second);
        EXPECT_TRUE(QVBackup::IsCompleteDatabase(copy));
        if (i == 0)
        {
            EXPECT_EQ(RowsIn(copy, RecipeTable()), 1);
            EXPECT_EQ(RowsIn(copy, QData(db, db->GetTopTable(RT_HOPS)).TGetName()), 1);
        }
        wxRemoveFile(copy);
    }
    for (const wxString& entry : Tree(QOpts::GetBackupDir()))
    {
        EXPECT_FALSE(entry.StartsWith(wxT("zip-"))) << entry;
        for (const wchar_t* name : DATA_FILES)
            EXPECT_NE(entry, name);
    }
    EXPECT_EQ(Tree(dir.Path()), std::set<wxString>{wxT("brews.zip")});
}

// A backup that fails part-way leaves no file at the target (an older file there stays as it
// was), no side file and no working copy, and says so: a database that is not open, a disk
// that fills, a folder that does not exist (10029).
TEST_F(QVZipTest, FailedBackupLeavesNothingBehind)
{
    const std::string older = "an older backup";
    struct Case
    {
        const char* what;
        bool closeReports, fullDisk, missingFolder;
        int message;
    };
    const Case cases[] = {{"reports not open", true, false, false, S_BACKUP_FAILED},
                          {"full disk", false, true, false, S_BACKUP_FAILED},
                          {"no folder", false, false, true, S_ZIP_UNREADABLE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVTempDir target;
        wxString path =
            c.missingFolder ? target.File(wxT("gone/b.zip")) : target.File(wxT("b.zip"));
        if (!c.missingFolder)
            WriteBytes(path, older);
        if (c.closeReports)
            doc.GetReports()->GetSql()->Close();
        QVMessageRecorder messages;
        {
            std::unique_ptr<QVFullDisk> full(c.fullDisk ? new QVFullDisk(target.Path(), 3000)
                                                        : nullptr);
            EXPECT_FALSE(QVBackup(doc).BackupZip(path));
        }
        if (c.closeReports)
        {
            ASSERT_TRUE(doc.GetReports()->GetSql()->Open(Data() + wxT("Reports.sqlite")));
        }
        ASSERT_EQ(messages.Messages().size(), 1u);
        if (c.message == S_ZIP_UNREADABLE)
        {
            EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
            EXPECT_TRUE(Tree(target.Path()).empty());
        }
        else
        {
            EXPECT_TRUE(
                messages.Messages()[0].text.StartsWith(Res(S_BACKUP_FAILED).BeforeFirst(wxT('%'))));
            EXPECT_EQ(Tree(target.Path()), std::set<wxString>{wxT("b.zip")});
            EXPECT_TRUE(QVReadFileBytes(path) == older);
        }
        for (const wxString& entry : Tree(QOpts::GetBackupDir()))
            EXPECT_FALSE(entry.StartsWith(wxT("zip-"))) << entry;
    }
}

// An old-version backup is one whose first entry is not exactly "QuillVane.sqlite"; a file that
// is no ZIP or holds no entry is unreadable (10029 titled "Message") and neither.
TEST_F(QVZipTest, OldBackupsToldByTheirFirstEntry)
{
    const std::string db = "SQLite format 3";
    struct Case
    {
        std::string bytes;
        bool old, unreadable;
    };
    const Case cases[] = {
        {ZipTestBytes({{"Opts.sqlite", db}, {"QuillVane.sqlite", db}}), true, false},
        {ZipTestBytes({{"QuillVane.sqlite", db}, {"Opts.sqlite", db}}), false, false},
        {ZipTestBytes({{"quillvane.sqlite", db}}), true, false},
        {ZipTestBytes({{"Recipe.qvmx", "<x/>"}}), true, false},
        {ZipTestBytes({}), false, true},
        {"plain text, no archive", false, true},
        {"", false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        const wxString path = dir.File(wxT("t.zip"));
        WriteBytes(path, c.bytes);
        QVMessageRecorder messages;
        bool unreadable = !c.unreadable;
        EXPECT_EQ(QVBackup(doc).IsOldBackup(path, unreadable), c.old);
        EXPECT_EQ(unreadable, c.unreadable);
        ASSERT_EQ(messages.Messages().size(), c.unreadable ? 1u : 0u);
        if (c.unreadable)
        {
            EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
        }
    }
}

// Hostile archives, each restored by replacing: a clear message, nothing written anywhere in the
// data folder or beside the archive, the live databases byte-identical, still open, and no exit.
TEST_F(QVZipTest, HostileArchivesChangeNothing)
{
    const wxString good = MakeBackup(wxT("good.zip"));
    const auto entries = Entries(good);
    const std::string goodBytes = QVReadFileBytes(good);
    const std::string mainDb = entries[0].second;
    auto withOthers = [&](ZipTestEntry first)
    {
        std::vector<ZipTestEntry> all = {first};
        for (size_t i = 1; i < entries.size(); ++i)
            all.push_back({std::string(entries[i].first.utf8_str()), entries[i].second});
        return ZipTestBytes(all);
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        int message;  // the last message shown
    };
    const Case cases[] = {
        {"parent", ZipTestBytes({{"../x.sqlite", mainDb}}), S_NOT_A_BACKUP},
        {"absolute", ZipTestBytes({{"/x", mainDb}}), S_NOT_A_BACKUP},
        {"climbing", ZipTestBytes({{"a/../../x", mainDb}}), S_NOT_A_BACKUP},
        {"folder", ZipTestBytes({{"sub/QuillVane.sqlite", mainDb}}), S_NOT_A_BACKUP},
        {"drive", ZipTestBytes({{"C:\\x", mainDb}}), S_NOT_A_BACKUP},
        {"long name", ZipTestBytes({{std::string(300, 'q'), mainDb}}), S_NOT_A_BACKUP},
        {"repeated", ZipTestBytes({{"QuillVane.sqlite", mainDb}, {"QuillVane.sqlite", mainDb}}),
         S_NOT_A_BACKUP},
        {"link", withOthers({"QuillVane.sqlite", "/etc/passwd", true}), S_NOT_A_BACKUP},
        {"plain text", withOthers({"QuillVane.sqlite", "Pale ale, 5 gallons\n"}), S_NOT_A_BACKUP},
        {"cut at half", goodBytes.substr(0, goodBytes.size() / 2), 0},
        {"empty", "", S_ZIP_UNREADABLE},
        {"text named .zip", "Cascade at 60 minutes\n", S_ZIP_UNREADABLE}};
    const std::map<wxString, std::string> live = LiveBytes();
    const wxString root = Data();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxT("hostile.zip"));
        WriteBytes(path, c.bytes);
        std::set<wxString> before = Tree(root);
        const std::set<wxString> beside = Tree(dir.Path());
        ExitWatch exits(Frame());
        QVMessageRecorder messages;
        Restore(path, {wxNO, wxNO}, messages);
        ASSERT_FALSE(messages.Messages().empty());
        const wxString last = messages.Messages().back().text;
        EXPECT_NE(last, Res(S_RESTORE_DONE));
        if (c.message == S_ZIP_UNREADABLE)
        {
            EXPECT_EQ(messages.Messages().size(), 1u);  // refused before any question
            EXPECT_EQ(last, VEscapeHtml(Res(S_ZIP_UNREADABLE)));
        }
        else if (c.message == S_NOT_A_BACKUP)
        {
            EXPECT_TRUE(last.StartsWith(Res(S_NOT_A_BACKUP).BeforeFirst(wxT('%')))) << last;
        }
        EXPECT_EQ(exits.Count(), 0);
        EXPECT_TRUE(LiveBytes() == live);
        EXPECT_TRUE(AllOpen());
        before.insert(wxT("Recover/"));  // made when first needed, and left empty
        std::set<wxString> after = Tree(root);
        after.insert(wxT("Recover/"));
        EXPECT_EQ(after, before);
        EXPECT_EQ(Tree(dir.Path()), beside);
        EXPECT_FALSE(wxFileName::Exists(wxT("/x"), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    }
    // Still running: a change is stored as before.
    const int rows = RowsIn(Data() + wxT("QuillVane.sqlite"), RecipeTable());
    world.AddRecipe(RT_RECIPE, wxT("After"), 0);
    EXPECT_EQ(RowsIn(Data() + wxT("QuillVane.sqlite"), RecipeTable()), rows + 1);
}

// Into tabs: the chooser over the backup's main database opens hops in a backup tab; the live
// files stay byte-identical and the recover folder ends empty.
TEST_F(QVZipTest, RestoringIntoTabsLeavesTheLiveFilesAlone)
{
    const wxString zip = MakeBackup(wxT("tabs.zip"));
    const std::map<wxString, std::string> live = LiveBytes();
    AnswerDialogTitled(Res(S_OLD_RECOVER_DIALOG), VID_OK,
                       [](wxDialog* chooser)
                       {
                           auto* checks =
                               dynamic_cast<wxCheckListBox*>(chooser->FindWindow(F_REC_TABLES));
                           ASSERT_NE(checks, nullptr);
                           checks->Check(2);  // hops
                       });
    ExitWatch exits(Frame());
    QVMessageRecorder messages;
    {
        QVAllowModal allow;
        Restore(zip, {wxOK}, messages);
    }
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, Res(S_BACKUP_TABS_OPENED));
    VNotebook* notebook = doc.GetNotebook();
    std::set<wxString> tabs;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (VView* view = doc.FindViewOfWindow(notebook->GetPage(i)))
            if (view->IsBackupTab())
                tabs.insert(view->GetTitle());
    EXPECT_EQ(tabs, std::set<wxString>{wxT("Backup: Hops")});
    EXPECT_TRUE(LiveBytes() == live);
    EXPECT_TRUE(Tree(QOpts::GetRecoverDir()).empty());
    EXPECT_EQ(exits.Count(), 0);
}

// Replacing after a backup asked for first: the backup is written (10049), the four live files
// become the backup's entries byte for byte, the old ones wait in Backups/ under their
// before-restore names (15 December 2026 04:30:00 UTC gives 20261215-043000), message 10041
// and one exit queued.
TEST_F(QVZipTest, ReplaceSwapsInAllFourAndQueuesExit)
{
    QVTimeZone utc("UTC");
    QVFixedClock clock(1797309000);  // 2026-12-15 04:30:00 UTC
    const wxString zip = MakeBackup(wxT("replace.zip"));
    world.AddRecipe(RT_RECIPE, wxT("Later"), 0);  // the live data move on from the backup
    const std::map<wxString, std::string> live = LiveBytes();
    const auto entries = Entries(zip);
    ExitWatch exits(Frame());
    QVMessageRecorder messages;
    {
        FileDialogScript files;
        files.Add({zip, 0, dir.Path()});
        files.Add({dir.File(wxT("before.zip")), 0, dir.Path()});
        messages.Script(wxNO);  // replace
        messages.Script(wxOK);  // back up first
        wxCommandEvent event(wxEVT_MENU, M_RESTORE_ZIP);
        doc.OnEditCommand(event, M_RESTORE_ZIP, nullptr, 0);
    }
    ASSERT_EQ(messages.Messages().size(), 4u);
    EXPECT_EQ(messages.Messages()[0].other, Res(S_REPLACE_DATA));
    EXPECT_EQ(messages.Messages()[1].first, Res(S_BACKUP_FIRST));
    EXPECT_EQ(messages.Messages()[2].text, Res(S_BACKUP_BEFORE_DONE));
    EXPECT_EQ(messages.Messages()[3].text, Res(S_RESTORE_DONE));
    EXPECT_EQ(Entries(dir.File(wxT("before.zip"))).size(), 4u);
    EXPECT_EQ(exits.Count(), 1);
    const wxString kept[] = {wxT("QuillVane4"), wxT("DefRecipe"), wxT("Opts"), wxT("Reports")};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(DATA_FILES[i]);
        EXPECT_TRUE(QVReadFileBytes(Data() + DATA_FILES[i]) == entries[i].second);
        const wxString old =
            QOpts::GetBackupDir() + kept[i] + wxT("-before-restore-20261215-043000.sqlite");
        EXPECT_TRUE(QVReadFileBytes(old) == live.at(DATA_FILES[i]));
    }
    EXPECT_EQ(RowsIn(Data() + wxT("QuillVane.sqlite"), RecipeTable()), 1);  // "Later" is gone
    for (const wxString& entry : Tree(Data()))
        EXPECT_FALSE(entry.StartsWith(wxT("restore-"))) << entry;
}

// The third live file cannot be moved aside (a file of its before-restore name is in the way):
// the two swapped before it go back, every database opens again, message 10032, no exit; the
// live files are byte-identical and a change is stored afterwards.
TEST_F(QVZipTest, ReplaceRollsBackWhenTheThirdCannotMove)
{
    QVTimeZone utc("UTC");
    QVFixedClock clock(1797309000);
    const wxString zip = MakeBackup(wxT("rollback.zip"));
    world.AddRecipe(RT_RECIPE, wxT("Later"), 0);
    const std::map<wxString, std::string> live = LiveBytes();
    const wxString blocker =
        QOpts::GetBackupDir() + wxT("Opts-before-restore-20261215-043000.sqlite");
    WriteBytes(blocker, "in the way");
    const std::set<wxString> backups = Tree(QOpts::GetBackupDir());
    ExitWatch exits(Frame());
    QVMessageRecorder messages;
    Restore(zip, {wxNO, wxNO}, messages);
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_TRUE(
        messages.Messages()[2].text.StartsWith(Res(S_RESTORE_FAILED).BeforeFirst(wxT('%'))));
    EXPECT_EQ(exits.Count(), 0);
    EXPECT_TRUE(LiveBytes() == live);
    EXPECT_TRUE(QVReadFileBytes(blocker) == "in the way");
    EXPECT_EQ(Tree(QOpts::GetBackupDir()), backups);
    EXPECT_TRUE(AllOpen());
    const int rows = RowsIn(Data() + wxT("QuillVane.sqlite"), RecipeTable());
    world.AddRecipe(RT_RECIPE, wxT("Stored after"), 0);
    EXPECT_EQ(RowsIn(Data() + wxT("QuillVane.sqlite"), RecipeTable()), rows + 1);
    for (const wxString& entry : Tree(Data()))
        EXPECT_FALSE(entry.StartsWith(wxT("restore-"))) << entry;
}

// Entries that are not plain files (a symbolic link, a folder, a named pipe) are never written:
// each gets a line in the restore's report, shown before the restore goes on with the plain
// files. A link in the main database's place leaves the backup without one: refused.
TEST_F(QVZipTest, EntriesThatAreNoPlainFilesAreLeftOutWithALineEach)
{
    const auto entries = Entries(MakeBackup(wxT("good.zip")));
    std::vector<ZipTestEntry> four;
    for (const auto& entry : entries)
        four.push_back({std::string(entry.first.utf8_str()), entry.second});
    const ZipTestEntry link = {"notes", "/etc/passwd", true};
    const ZipTestEntry folderEntry = {"photos/", "", false, 040755};
    const ZipTestEntry pipe = {"pipe", "", false, 010644};
    struct Case
    {
        const char* what;
        std::vector<ZipTestEntry> entries;
        std::vector<int> lines;  // S_ZIP_ENTRY_LINK or S_ZIP_ENTRY_NOT_FILE, in entry order
        std::vector<wxString> named;
        bool restored;
    };
    std::vector<ZipTestEntry> withOthers = four;
    withOthers.insert(withOthers.begin() + 1, {link, folderEntry, pipe});
    std::vector<ZipTestEntry> linkAsMain = four;
    linkAsMain[0] = {"QuillVane.sqlite", "/etc/passwd", true};
    // The refusal first: the restore that succeeds closes the databases for the exit.
    const Case cases[] = {
        {"a link as the main database",
         linkAsMain,
         {S_ZIP_ENTRY_LINK},
         {wxT("QuillVane.sqlite")},
         false},
        {"three odd entries beside the four",
         withOthers,
         {S_ZIP_ENTRY_LINK, S_ZIP_ENTRY_NOT_FILE, S_ZIP_ENTRY_NOT_FILE},
         {wxT("notes"), wxT("photos"), wxT("pipe")},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxT("odd.zip"));
        WriteBytes(path, ZipTestBytes(c.entries));
        ExitWatch exits(Frame());
        QVMessageRecorder messages;
        Restore(path, {wxNO, wxNO}, messages);
        ASSERT_EQ(messages.Messages().size(), 4u);
        wxString lines;
        for (size_t i = 0; i < c.lines.size(); ++i)
            lines += (i ? wxT("<br>") : wxT("")) +
                     VEscapeHtml(wxString::Format(Res(c.lines[i]), c.named[i]));
        EXPECT_EQ(messages.Messages()[2].text, wxString::Format(Res(S_ZIP_LEFT_OUT), lines));
        EXPECT_EQ(messages.Messages()[3].text == Res(S_RESTORE_DONE), c.restored);
        EXPECT_EQ(exits.Count(), c.restored ? 1 : 0);
        for (const wxString& entry : Tree(Data()))
            for (const wchar_t* odd : {L"notes", L"photos", L"pipe"})
                EXPECT_FALSE(entry.AfterLast(wxT('/')) == odd || entry.StartsWith(odd)) << entry;
        if (!c.restored)
        {
            EXPECT_TRUE(AllOpen());
        }
    }
}

// Entries that are no database of the size the ZIP gives them are refused from their first
// bytes, before a file is made: two 64 MB entries of zeros (a few hundred kilobytes packed), and
// a database's header counting its own few pages, followed by zeros up to 64 MB. Nothing reaches
// the disk (it would take one megabyte) and the live data stay.
TEST_F(QVZipTest, EntriesThatAreNoDatabaseOfTheirSizeWriteNothing)
{
    const auto entries = Entries(MakeBackup(wxT("good.zip")));
    const std::string header = entries[1].second.substr(0, 4096);  // the default recipe's
    ASSERT_LT(entries[1].second.size(), size_t(1) << 20);
    const size_t big = size_t(64) << 20;
    struct Case
    {
        const char* what;
        std::string first, second;  // the first bytes of the two entries, zeros up to 64 MB
    } cases[] = {{"zeros", "", ""}, {"a header of a few pages", header, header}};
    const std::map<wxString, std::string> live = LiveBytes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxT("bomb.zip"));
        {
            wxFFileOutputStream out(path, wxT("wb"));
            wxZipOutputStream zip(out);
            for (const std::string* first : {&c.first, &c.second})
            {
                zip.PutNextEntry(first == &c.first ? wxT("QuillVane.sqlite")
                                                   : wxT("DefRecipe.sqlite"));
                std::string bytes = *first;
                bytes.resize(big, '\0');
                zip.Write(bytes.data(), bytes.size());
            }
            ASSERT_TRUE(zip.Close());
        }
        ASSERT_LT(wxFileName::GetSize(path).GetValue(), 2u << 20);
        ExitWatch exits(Frame());
        QVMessageRecorder messages;
        RestoreOnASmallDisk(path, messages);
        ASSERT_EQ(messages.Messages().size(), 3u);
        EXPECT_EQ(messages.Messages()[2].text,
                  wxString::Format(Res(S_NOT_A_BACKUP),
                                   VEscapeHtml(wxString::Format(Res(S_ZIP_NOT_DATABASE_OF_SIZE),
                                                                wxT("QuillVane.sqlite")))));
        ExpectNothingRestored(exits, live);
    }
}

// A ZIP of a few kilobytes whose directory declares 1,000 main databases of 3,840 MB each
// (0xF0000000 bytes): 3,840,000 MB in all, more than any disk of a test machine holds. The sizes
// are weighed against the disk's room before anything is written: the restore is refused with
// both figures, nothing reaches the disk and the live data stay.
TEST_F(QVZipTest, DeclaredSizesBeyondTheDisksRoomWriteNothing)
{
    std::vector<ZipTestEntry> entries(1000, ZipTestEntry{"QuillVane.sqlite", "x"});
    for (ZipTestEntry& entry : entries)
        entry.declared = 0xF0000000u;
    const wxString path = dir.File(wxT("huge.zip"));
    WriteBytes(path, ZipTestBytes(entries));
    const std::map<wxString, std::string> live = LiveBytes();
    ExitWatch exits(Frame());
    QVMessageRecorder messages;
    RestoreOnASmallDisk(path, messages);
    ASSERT_EQ(messages.Messages().size(), 3u);
    // The room is the disk's own figure: the text is compared up to it.
    const wxString mark = wxT("\x01");
    const wxString expected = wxString::Format(
        Res(S_NOT_A_BACKUP),
        VEscapeHtml(wxString::Format(Res(S_ZIP_NO_ROOM), wxT("3840000.0 MB"), mark)));
    EXPECT_TRUE(messages.Messages()[2].text.StartsWith(expected.BeforeFirst(mark[0])))
        << messages.Messages()[2].text;
    ExpectNothingRestored(exits, live);
}

// Closing the first question, or the backup question after "replace", restores nothing and asks
// no file of a backup.
TEST_F(QVZipTest, ClosingAQuestionRestoresNothing)
{
    const wxString zip = MakeBackup(wxT("closed.zip"));
    const std::map<wxString, std::string> live = LiveBytes();
    const std::vector<std::vector<int>> answers = {{wxCANCEL}, {wxNO, wxCANCEL}};
    for (const auto& script : answers)
    {
        SCOPED_TRACE(script.size());
        const std::set<wxString> before = Tree(Data());
        ExitWatch exits(Frame());
        QVMessageRecorder messages;
        Restore(zip, script, messages);
        EXPECT_EQ(messages.Messages().size(), script.size());
        EXPECT_EQ(messages.Messages()[0].second, Res(S_CANCEL_BUTTON));
        EXPECT_EQ(exits.Count(), 0);
        EXPECT_TRUE(LiveBytes() == live);
        EXPECT_EQ(Tree(Data()), before);
    }
}
}  // namespace

namespace
{
// How long the event loop runs after a restore, so that the new tab's first drawing is watched.
const int FIRST_PAINT_MS = 1000;

// About 50 MB of recipes (40,000 with 1,200-character names, written straight into the main
// database's recipe table), backed up and restored into tabs: times, ZIP size, and the three
// longest times the interface went without events, with what ran in them.
TEST_F(QVZipTest, DISABLED_BenchmarkFiftyMegabyteBackupAndRestore)
{
    const wxString sql = wxT("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n ")
                             wxT("WHERE i < 40000) INSERT INTO ") +
                         QSqlDb::QuoteName(RecipeTable()) +
                         wxT("(\"Name\") SELECT 'Recipe ' || i || ' ' || hex(randomblob(596)) ")
                             wxT("FROM n;");
    ASSERT_EQ(
        sqlite3_exec(db->GetSql()->GetConnection(), sql.utf8_str(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    const wxString zip = dir.File(wxT("bench.zip"));
    PumpFor(FIRST_PAINT_MS);  // the window laid out and drawn, as it is long before a backup
    wxStopWatch backupTime;
    std::vector<GapWatch::Gap> backupGaps;
    {
        GapWatch gaps;
        QVMessageRecorder quiet;
        ASSERT_TRUE(QVBackup(doc).BackupZip(const_cast<wxString&>(zip)));
        backupGaps = gaps.LongestGaps(3);
    }
    const long backupMs = backupTime.Time();
    AnswerDialogTitled(Res(S_OLD_RECOVER_DIALOG), VID_OK,
                       [](wxDialog* chooser)
                       {
                           auto* checks =
                               dynamic_cast<wxCheckListBox*>(chooser->FindWindow(F_REC_TABLES));
                           ASSERT_NE(checks, nullptr);
                           checks->Check(0);  // recipes
                       });
    wxStopWatch restoreTime;
    long restoreMs = 0;
    std::vector<GapWatch::Gap> restoreGaps;
    {
        GapWatch gaps;
        QVMessageRecorder messages;
        QVAllowModal allow(600);
        Restore(zip, {wxOK}, messages);
        restoreMs = restoreTime.Time();
        // The new tab's list is drawn once the loop runs (behind the message box, for a brewer).
        PumpFor(FIRST_PAINT_MS);
        restoreGaps = gaps.LongestGaps(3);
    }
    printf("main database %lld bytes; backup %ld ms, ZIP %lld bytes; restore into tabs %ld ms\n",
           (long long)wxFileName::GetSize(Data() + wxT("QuillVane.sqlite")).GetValue(), backupMs,
           (long long)wxFileName::GetSize(zip).GetValue(), restoreMs);
    for (const auto& run :
         {std::make_pair("backup", &backupGaps), std::make_pair("restore into tabs", &restoreGaps)})
        for (const GapWatch::Gap& gap : *run.second)
            printf("%s: gap %ld ms at %ld ms, %d stacks: %s\n", run.first, gap.ms, gap.startMs,
                   gap.samples, gap.what.c_str());
    printf("longest gap: backup %ld ms, restore into tabs %ld ms\n",
           backupGaps.empty() ? 0 : backupGaps[0].ms, restoreGaps.empty() ? 0 : restoreGaps[0].ms);
}
}  // namespace
