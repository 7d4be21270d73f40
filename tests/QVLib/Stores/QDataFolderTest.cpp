// Tests of the data folder's upkeep at start-up with the data folder's own names: a swap journal
// whose put-back would lose the main database, that names any move a restore never makes (a
// database's own journal among them), a path outside the data folder, a kept database that is no
// plain file or a put-back that would part a database from its hot journal, is refused whole and
// the database opens as it was; a journal that is put back keeps every database it moves away in
// the backup folder and says where; and a working folder that holds the main database is never
// removed.
#include "QDataFolder.h"

#include "FileTestTypes.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
// A data folder of its own with a main database of one brew, a backup folder, and the folder an
// unfinished restore left with one of the databases it extracted.
class QDataFolderTest : public testing::Test
{
protected:
    QDataFolderTest()
    {
        QOpts::SetAppDataDir(Data());
        wxMkdir(QOpts::GetBackupDir(), 0700);
        wxMkdir(Restore(), 0700);
        Write(Restore() + wxT("Opts.sqlite"), "restored options");
        QSqlDb db;
        EXPECT_TRUE(db.Open(Main()));
        EXPECT_TRUE(db.Exec(wxT("CREATE TABLE Brews (name TEXT); "
                                "INSERT INTO Brews VALUES ('Ordinary Bitter');")));
        db.Close();
        before = QVReadFileBytes(Main());
    }
    ~QDataFolderTest() override { QOpts::SetAppDataDir(wxEmptyString); }

    static void Write(const wxString& path, const std::string& bytes)
    {
        wxFFile(path, wxT("wb")).Write(bytes.data(), bytes.size());
    }
    wxString Data() const { return dir.Path() + wxT("/"); }
    wxString Main() const { return Data() + wxT("QuillVane.sqlite"); }
    wxString Restore() const { return Data() + wxT("restore-Ab12Cd/"); }

    // The main database (or the file at `path`) opens whole with its one brew, and is then byte
    // for byte as the main database was (a journal left beside it is rolled back by that first
    // reading).
    void ExpectTheMainDatabaseAsItWas(const wxString& path = wxString())
    {
        const wxString file = path.empty() ? Main() : path;
        QSqlDb db;
        ASSERT_TRUE(db.Open(file));
        wxString check, count, name;
        EXPECT_TRUE(db.QueryOne(wxT("PRAGMA integrity_check;"), check));
        EXPECT_EQ(check, wxT("ok"));
        EXPECT_TRUE(db.QueryOne(wxT("SELECT COUNT(*) FROM Brews;"), count));
        EXPECT_EQ(count, wxT("1"));
        EXPECT_TRUE(db.QueryOne(wxT("SELECT name FROM Brews;"), name));
        EXPECT_EQ(name, wxT("Ordinary Bitter"));
        db.Close();
        EXPECT_TRUE(QVReadFileBytes(file) == before) << "the main database's bytes differ";
    }
    // What each path a journal names holds: its bytes, "folder" or "missing".
    static std::vector<std::string> Contents(const std::vector<QFileMove>& moves)
    {
        std::vector<std::string> contents;
        for (const QFileMove& move : moves)
            for (const wxString* path : {&move.live, &move.incoming, &move.kept})
                contents.push_back(wxFileName::DirExists(*path) ? "folder"
                                   : wxFileName::Exists(*path)  ? QVReadFileBytes(*path)
                                                                : "missing");
        return contents;
    }
    // The swap journal, written whole, is refused at the start: nothing it names moves, it is
    // kept aside with the reason (holding `why`) in the log, and the main database opens as it
    // was.
    void ExpectRefusedWhole(const std::vector<QFileMove>& moves, const wxString& why = wxString())
    {
        const std::string journal = FileTestJournal(moves);
        Write(QDataFolder::SwapJournal(), journal);
        const std::vector<std::string> contents = Contents(moves);
        FileTestLog log;
        EXPECT_TRUE(QDataFolder::Tidy().empty()) << "a database was moved aside";
        EXPECT_TRUE(Contents(moves) == contents) << "a file the journal names was moved";
        ExpectTheMainDatabaseAsItWas();
        EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal()));
        EXPECT_EQ(QVReadFileBytes(QDataFolder::SwapJournal() + wxT(".refused")), journal);
        EXPECT_NE(log.Text().Find(wxT("is refused, as")), wxNOT_FOUND) << log.Text();
        EXPECT_NE(log.Text().Find(why), wxNOT_FOUND) << log.Text();
        wxRemoveFile(QDataFolder::SwapJournal() + wxT(".refused"));
    }
    // `rows` batches beside the brews of the database at `path`, each a note of about twice
    // `bytes`: more pages than the transaction of CutOffInATransaction keeps in its cache.
    static void AddBatches(const wxString& path, int rows = 2000, int bytes = 250)
    {
        QSqlDb db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Exec(
            wxString::Format(L"CREATE TABLE Batches (note TEXT); "
                             L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             L"WHERE i < %d) INSERT INTO Batches "
                             L"SELECT 'committed ' || replace(hex(zeroblob(%d)), '0', 'x') FROM n;",
                             rows, bytes)));
    }
    // The database at `path` (its brews and AddBatches') and its journal as a kill or a power cut
    // in the middle of a save leaves them: copied while a transaction whose pages no longer fit in
    // its cache is under way in a copy of the database. Half written, the database reads as it
    // was only once SQLite has rolled the journal back into it. The transaction changes the
    // second half of the batches, so that the journal holds only some of the database's pages.
    void CutOffInATransaction(const wxString& path)
    {
        const std::string committed = QVReadFileBytes(path);
        const wxString work = Data() + wxT("work.sqlite");
        ASSERT_TRUE(wxCopyFile(path, work));
        {
            QSqlDb db;
            ASSERT_TRUE(db.Open(work));
            ASSERT_TRUE(db.Exec(L"PRAGMA cache_size = 10; BEGIN; DELETE FROM Brews; "
                                L"UPDATE Batches SET note = 'uncommitted ' || note "
                                L"WHERE rowid > (SELECT COUNT(*) FROM Batches) / 2;"));
            ASSERT_TRUE(wxCopyFile(work, path));
            ASSERT_TRUE(wxCopyFile(work + wxT("-journal"), path + wxT("-journal")));
            db.Close();  // rolls the copy's transaction back
            wxRemoveFile(work);
        }
        ASSERT_FALSE(QVReadFileBytes(path) == committed)
            << "no page of the transaction was written";
        ASSERT_FALSE(QVReadFileBytes(path + wxT("-journal")).empty());
    }
    // The database files of the data folder and of the backup folder, each opened with the
    // journal beside it rolled back, that fail SQLite's integrity check or hold a batch of a
    // transaction CutOffInATransaction cut off.
    static std::vector<std::string> NotAsCommitted()
    {
        std::vector<std::string> damaged;
        for (const wxString& folder : {QOpts::GetAppDataDir(false), QOpts::GetBackupDir()})
        {
            wxArrayString files;
            wxDir::GetAllFiles(folder, &files, wxT("*.sqlite"), wxDIR_FILES);
            for (const wxString& file : files)
            {
                QSqlDb db;
                wxString check, cutOff;
                if (!db.Open(file) || !db.QueryOne(wxT("PRAGMA integrity_check;"), check) ||
                    check != wxT("ok") ||
                    !db.QueryOne(
                        wxT("SELECT COUNT(*) FROM Batches WHERE note LIKE 'uncommitted%';"),
                        cutOff) ||
                    cutOff != wxT("0"))
                    damaged.push_back(std::string(file.utf8_str()));
            }
        }
        return damaged;
    }
    // Where a restore begun on 15 December 2026 at 04:30:00 keeps the live database `stem`.
    static wxString Kept(const wxString& stem)
    {
        return QOpts::GetBackupDir() + stem + wxT("-before-restore-20261215-043000.sqlite");
    }

    // The file of the backup folder holding `bytes`; empty when none does.
    static wxString BackupHolding(const std::string& bytes)
    {
        wxArrayString files;
        wxDir::GetAllFiles(QOpts::GetBackupDir(), &files, wxEmptyString, wxDIR_FILES);
        for (const wxString& file : files)
            if (QVReadFileBytes(file) == bytes)
                return file;
        return wxString();
    }

    QVTempDir dir;
    std::string before;  // the main database's bytes
};

// Three journals of the data folder's own names lost the main database at the start: naming it
// as both the live and the kept file, with the incoming one in a restore's folder, moved it into
// that folder, which the start then removed as the restore's leftover; with the incoming one in
// the backup folder, moved it there; two moves onto it moved it into the restore's folder too.
// Each started on a freshly seeded database. Now each journal is refused whole: nothing is moved
// or removed, the journal is kept aside, the log says why, and the database opens as it was.
TEST_F(QDataFolderTest, AJournalThatWouldLoseTheMainDatabaseIsRefusedWhole)
{
    const wxString main = Main(), backups = QOpts::GetBackupDir();
    const struct
    {
        const char* what;
        std::vector<QFileMove> journal;
    } cases[] = {
        {"live and kept, incoming in a restore's folder",
         {{main, Restore() + wxT("QuillVane.sqlite"), main}}},
        {"live and kept, incoming in the backup folder",
         {{main, backups + wxT("moved-away.sqlite"), main}}},
        {"two moves onto it",
         {{main, Restore() + wxT("QuillVane.sqlite"), backups + wxT("QuillVane-first.sqlite")},
          {main, Restore() + wxT("Reports.sqlite"), backups + wxT("QuillVane-second.sqlite")}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string journal = FileTestJournal(c.journal);
        Write(QDataFolder::SwapJournal(), journal);
        FileTestLog log;
        QDataFolder::Tidy();
        ExpectTheMainDatabaseAsItWas();
        EXPECT_FALSE(wxFileName::Exists(backups + wxT("moved-away.sqlite")));
        EXPECT_EQ(QVReadFileBytes(Restore() + wxT("Opts.sqlite")), "restored options");
        EXPECT_FALSE(wxFileName::Exists(Restore() + wxT("QuillVane.sqlite")));
        EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal()));
        EXPECT_EQ(QVReadFileBytes(QDataFolder::SwapJournal() + wxT(".refused")), journal);
        EXPECT_NE(log.Text().Find(wxT("is refused")), wxNOT_FOUND) << log.Text();
        wxRemoveFile(QDataFolder::SwapJournal() + wxT(".refused"));
    }
}

// A working folder of any kind that holds the main database (the main database's place is a link
// into it) is left where it is, while a leftover beside it is removed: the start removed the
// folder's files and opened a fresh database in place of the dangling link.
TEST_F(QDataFolderTest, AWorkingFolderHoldingTheMainDatabaseIsNeverRemoved)
{
    const wxString recover = QOpts::GetRecoverDir();
    const wxString folders[] = {Restore(), QOpts::GetBackupDir() + wxT("zip-Ab12Cd/"),
                                recover + wxT("zip-Ab12Cd/"), recover + wxT("old-Ab12Cd/")};
    const wxString leftover = Data() + wxT("restore-Zz98Yy/");
    for (const wxString& folder : folders)
    {
        SCOPED_TRACE(folder);
        for (const wxString& made : {folder, leftover})
        {
            if (!wxFileName::DirExists(made))
            {
                ASSERT_TRUE(wxMkdir(made, 0700));
            }
        }
        const wxString held = folder + wxT("QuillVane.sqlite");
        ASSERT_TRUE(wxRenameFile(Main(), held));
        ASSERT_EQ(symlink(held.fn_str(), Main().fn_str()), 0);
        QDataFolder::Tidy();
        EXPECT_TRUE(wxFileName::DirExists(folder));
        ExpectTheMainDatabaseAsItWas();
        EXPECT_FALSE(wxFileName::DirExists(leftover));
        // The database back in its place for the next folder.
        ASSERT_EQ(unlink(Main().fn_str()), 0);
        ASSERT_TRUE(wxRenameFile(held, Main()));
    }
}

// A kill or a power cut in the middle of a transaction leaves the main database half written
// with its hot journal beside it, from which SQLite rolls it back when it next opens. A swap
// journal whose one move named that journal moved it into a restore's folder, which the start
// then removed: the database opened with some of the transaction's pages and without the rest.
// The journal is refused, and the transaction is rolled back.
TEST_F(QDataFolderTest, AJournalThatMovesTheDatabasesOwnJournalLeavesItToRollBack)
{
    ASSERT_NO_FATAL_FAILURE(AddBatches(Main()));
    before = QVReadFileBytes(Main());
    ASSERT_NO_FATAL_FAILURE(CutOffInATransaction(Main()));

    const wxString journal = Main() + wxT("-journal");
    ExpectRefusedWhole({{journal, Restore() + wxT("QuillVane.sqlite-journal"),
                         Kept(wxT("QuillVane4")) + wxT("-journal")}});
    EXPECT_FALSE(wxFileName::Exists(journal));  // spent by the rollback
    QSqlDb db;
    ASSERT_TRUE(db.Open(Main()));
    wxString committed;
    EXPECT_TRUE(
        db.QueryOne(wxT("SELECT COUNT(*) FROM Batches WHERE note LIKE 'committed%';"), committed));
    EXPECT_EQ(committed, wxT("2000"));
}

// A kill or a power cut in the middle of a save leaves a database half written with its hot journal
// beside it. A swap journal of the restore's own shape that is older than the data moved the
// database in use aside into the backup folder without its journal and put the earlier kept copy
// in its place, beside that journal: SQLite rolled the journal into the kept copy when it opened,
// and the main database was damaged, while the copy moved aside, without its journal, held half
// of the transaction. A kept copy with its own hot journal came back without it, half written.
// Such a journal is refused whole: each database stays beside its journal, which rolls it back to
// what was last committed, and every database of the data and backup folders opens whole.
TEST_F(QDataFolderTest, AJournalThatWouldPartADatabaseFromItsJournalIsRefusedWhole)
{
    ASSERT_NO_FATAL_FAILURE(AddBatches(Main()));
    before = QVReadFileBytes(Main());
    // The earlier restore's kept copy of the main database, of another brew and of more and
    // shorter batches: its pages hold other parts of its tables than the same pages of the
    // database in use.
    const wxString kept = Kept(wxT("QuillVane4"));
    {
        QSqlDb db;
        ASSERT_TRUE(db.Open(kept));
        ASSERT_TRUE(db.Exec(wxT("CREATE TABLE Brews (name TEXT); "
                                "INSERT INTO Brews VALUES ('Earlier Mild');")));
    }
    ASSERT_NO_FATAL_FAILURE(AddBatches(kept, /*rows=*/4000, /*bytes=*/150));
    const std::string keptBefore = QVReadFileBytes(kept);
    const struct
    {
        const char* what;
        wxString cutOff;  // the database left half written
    } cases[] = {
        {"a hot journal beside the database in use", Main()},
        {"a hot journal beside its kept copy", kept},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(CutOffInATransaction(c.cutOff));
        ExpectRefusedWhole({{Main(), Restore() + wxT("QuillVane.sqlite"), kept}},
                           c.cutOff + wxT("-journal"));
        EXPECT_EQ(NotAsCommitted(), std::vector<std::string>());
        EXPECT_FALSE(wxFileName::Exists(c.cutOff + wxT("-journal")));  // spent by the rollback
        EXPECT_TRUE(QVReadFileBytes(kept) == keptBefore) << "the kept copy's bytes differ";
        QSqlDb db;
        ASSERT_TRUE(db.Open(Main()));
        wxString committed;
        EXPECT_TRUE(db.QueryOne(wxT("SELECT COUNT(*) FROM Batches WHERE note LIKE 'committed%';"),
                                committed));
        EXPECT_EQ(committed, wxT("2000"));
    }
}

// Only the moves a restore's swap makes are put back: a database the restore replaces, its
// counterpart of the same name in a restore's folder, and its kept copy under its kept name in
// the backup folder. Any other journal is refused whole (a right move beside a wrong one moves
// neither), while the restore's own journal is still put back.
TEST_F(QDataFolderTest, AJournalOfAnyMoveARestoreNeverMakesIsRefusedWhole)
{
    const wxString data = Data(), backups = QOpts::GetBackupDir();
    ASSERT_TRUE(wxMkdir(data + wxT("Recover"), 0700));
    ASSERT_TRUE(wxMkdir(data + wxT("Recover/zip-Ab12Cd"), 0700));
    const struct
    {
        const char* what;
        std::vector<QFileMove> journal;
    } cases[] = {
        {"a database's journal",
         {{data + wxT("DefRecipe.sqlite-journal"), Restore() + wxT("DefRecipe.sqlite-journal"),
           Kept(wxT("DefRecipe")) + wxT("-journal")}}},
        {"a database's write-ahead log",
         {{data + wxT("Opts.sqlite-wal"), Restore() + wxT("Opts.sqlite-wal"),
           Kept(wxT("Opts")) + wxT("-wal")}}},
        {"a database's shared memory",
         {{data + wxT("Reports.sqlite-shm"), Restore() + wxT("Reports.sqlite-shm"),
           Kept(wxT("Reports")) + wxT("-shm")}}},
        {"a database no restore replaces",
         {{data + wxT("Archive.sqlite"), Restore() + wxT("Archive.sqlite"), Kept(wxT("Archive"))}}},
        {"a file that is no database",
         {{data + wxT("Cols.txt"), Restore() + wxT("Cols.txt"), Kept(wxT("Cols"))}}},
        {"a counterpart of another name",
         {{data + wxT("DefRecipe.sqlite"), Restore() + wxT("Moved.sqlite"),
           Kept(wxT("DefRecipe"))}}},
        {"a counterpart in the backup folder",
         {{data + wxT("DefRecipe.sqlite"), backups + wxT("DefRecipe.sqlite"),
           Kept(wxT("DefRecipe"))}}},
        {"a counterpart in another working folder",
         {{data + wxT("DefRecipe.sqlite"), data + wxT("Recover/zip-Ab12Cd/DefRecipe.sqlite"),
           Kept(wxT("DefRecipe"))}}},
        {"kept under a name of its own",
         {{data + wxT("DefRecipe.sqlite"), Restore() + wxT("DefRecipe.sqlite"),
           backups + wxT("moved-away.sqlite")}}},
        {"kept under another database's name",
         {{data + wxT("DefRecipe.sqlite"), Restore() + wxT("DefRecipe.sqlite"),
           Kept(wxT("Opts"))}}},
        {"kept beside it",
         {{data + wxT("DefRecipe.sqlite"), Restore() + wxT("DefRecipe.sqlite"),
           data + wxT("DefRecipe-before-restore-20261215-043000.sqlite")}}},
        {"a restore's own move, then a journal's",
         {{data + wxT("Reports.sqlite"), Restore() + wxT("Reports.sqlite"), Kept(wxT("Reports"))},
          {data + wxT("DefRecipe.sqlite-journal"), Restore() + wxT("DefRecipe.sqlite-journal"),
           Kept(wxT("DefRecipe")) + wxT("-journal")}}},
    };
    // Each live file is there and its counterpart is not: a put-back would move the live file
    // there (most into the restore's folder, which the start then removes).
    for (const wxChar* name :
         {wxT("DefRecipe.sqlite-journal"), wxT("Opts.sqlite-wal"), wxT("Reports.sqlite-shm"),
          wxT("Archive.sqlite"), wxT("Cols.txt"), wxT("DefRecipe.sqlite"), wxT("Reports.sqlite")})
        Write(data + name, std::string("live ") + wxString(name).ToStdString());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRefusedWhole(c.journal);
        EXPECT_TRUE(wxFileName::DirExists(Restore()));
    }

    // A restore killed after the first two of its four moves (the reports were never made): its
    // journal is put back. A restore begins with no journal beside the databases it replaces:
    // those of the cases above go (a put-back that would part one from its database is refused).
    for (const wxChar* name :
         {wxT("DefRecipe.sqlite-journal"), wxT("Opts.sqlite-wal"), wxT("Reports.sqlite-shm")})
        ASSERT_TRUE(wxRemoveFile(data + name));
    std::vector<QFileMove> restore;
    for (const wxString name : {wxT("QuillVane.sqlite"), wxT("DefRecipe.sqlite"),
                                wxT("Opts.sqlite"), wxT("Reports.sqlite")})
        restore.push_back({data + name, Restore() + name,
                           Kept(name == wxT("QuillVane.sqlite") ? wxString(wxT("QuillVane4"))
                                                                : name.BeforeLast(wxT('.')))});
    ASSERT_TRUE(wxRenameFile(Main(), restore[0].kept));
    Write(Main(), "restored main");
    ASSERT_TRUE(wxRenameFile(restore[1].live, restore[1].kept));
    Write(restore[1].live, "restored recipe");
    Write(restore[2].live, "live options");
    ASSERT_TRUE(wxRemoveFile(restore[3].live));
    Write(restore[3].incoming, "restored reports");
    Write(QDataFolder::SwapJournal(), FileTestJournal(restore));
    QDataFolder::Tidy();
    ExpectTheMainDatabaseAsItWas();
    EXPECT_EQ(QVReadFileBytes(data + wxT("DefRecipe.sqlite")), "live DefRecipe.sqlite");
    EXPECT_EQ(QVReadFileBytes(data + wxT("Opts.sqlite")), "live options");
    EXPECT_FALSE(wxFileName::Exists(data + wxT("Reports.sqlite")));
    EXPECT_FALSE(wxFileName::Exists(Kept(wxT("QuillVane4"))));
    EXPECT_FALSE(wxFileName::Exists(Kept(wxT("DefRecipe"))));
    EXPECT_FALSE(wxFileName::DirExists(Restore()));
    EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal()));
    EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal() + wxT(".refused")));
}

// The start dropped a move of a journal that left the data folder and put back the rest: beside
// a move whose restored copy lay elsewhere (or that brought a file in from elsewhere) a move of
// the restore's shape for the options swapped them for their kept copy, and the options in use
// went into the restore's folder, which the start then removed. Now one such move refuses the
// journal whole: nothing moves, inside the folder or outside it, and the options stay.
TEST_F(QDataFolderTest, AJournalWithAMoveOutsideTheDataFolderIsRefusedWhole)
{
    QVTempDir outside;
    const wxString data = Data(), elsewhere = outside.File(wxT("restore-Zz98Yy/"));
    ASSERT_TRUE(wxMkdir(elsewhere, 0700));
    Write(elsewhere + wxT("DefRecipe.sqlite"), "restored elsewhere");
    Write(outside.File(wxT("Reports-before-restore-20261215-043000.sqlite")), "outside reports");
    // The options in use, their kept copy, and their restored copy not there: a put-back of
    // their move takes the ones in use away.
    Write(data + wxT("Opts.sqlite"), "live options");
    Write(Kept(wxT("Opts")), "kept options");
    ASSERT_TRUE(wxRemoveFile(Restore() + wxT("Opts.sqlite")));
    for (const wxChar* name : {wxT("DefRecipe.sqlite"), wxT("Reports.sqlite")})
        Write(data + name, std::string("live ") + wxString(name).ToStdString());
    const QFileMove options = {data + wxT("Opts.sqlite"), Restore() + wxT("Opts.sqlite"),
                               Kept(wxT("Opts"))};
    const struct
    {
        const char* what;
        QFileMove move;
    } cases[] = {
        {"a restored copy outside",
         {data + wxT("DefRecipe.sqlite"), elsewhere + wxT("DefRecipe.sqlite"),
          Kept(wxT("DefRecipe"))}},
        {"a kept copy brought in from outside",
         {data + wxT("Reports.sqlite"), Restore() + wxT("Reports.sqlite"),
          outside.File(wxT("Reports-before-restore-20261215-043000.sqlite"))}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRefusedWhole({c.move, options}, wxT("leaves"));
        EXPECT_EQ(QVReadFileBytes(data + wxT("Opts.sqlite")), "live options");
        EXPECT_EQ(QVReadFileBytes(elsewhere + wxT("DefRecipe.sqlite")), "restored elsewhere");
        EXPECT_EQ(
            QVReadFileBytes(outside.File(wxT("Reports-before-restore-20261215-043000.sqlite"))),
            "outside reports");
        EXPECT_TRUE(wxFileName::DirExists(Restore()));
    }
}

// A journal of the restore's own shape may be older than the data it finds (a home copied back
// from the middle of a restore, a journal left by an earlier one) and name the kept copies that
// restore left in the backup folder. Its put-back moved the databases in use, the brewer's
// current data, into the restore's folder, which the start then removed: they were gone, told
// nowhere. Now each database the put-back moves away is kept in the backup folder beside the
// copy that takes its place, under a name the recovery command offers, with a line in the log,
// and the tidy returns where each is kept for the start to tell the brewer; it removes only the
// restore's folder.
TEST_F(QDataFolderTest, AJournalOlderThanTheDataKeepsTheDatabasesInUse)
{
    const wxString data = Data();
    const wxString names[] = {wxT("QuillVane.sqlite"), wxT("DefRecipe.sqlite"), wxT("Opts.sqlite"),
                              wxT("Reports.sqlite")};
    const wxString stems[] = {wxT("QuillVane4"), wxT("DefRecipe"), wxT("Opts"), wxT("Reports")};
    // The earlier restore's kept copies, the main one a database of another brew.
    {
        QSqlDb db;
        ASSERT_TRUE(db.Open(Kept(stems[0])));
        ASSERT_TRUE(db.Exec(wxT("CREATE TABLE Brews (name TEXT); "
                                "INSERT INTO Brews VALUES ('Earlier Mild');")));
    }
    std::vector<QFileMove> journal;
    std::vector<std::string> inUse, earlier;
    ASSERT_TRUE(wxRemoveFile(Restore() + wxT("Opts.sqlite")));
    for (size_t i = 0; i < 4; ++i)
    {
        if (i > 0)
        {
            Write(data + names[i], "live " + stems[i].ToStdString());
            Write(Kept(stems[i]), "earlier " + stems[i].ToStdString());
        }
        journal.push_back({data + names[i], Restore() + names[i], Kept(stems[i])});
        inUse.push_back(QVReadFileBytes(data + names[i]));
        earlier.push_back(QVReadFileBytes(Kept(stems[i])));
    }
    Write(QDataFolder::SwapJournal(), FileTestJournal(journal));
    FileTestLog log;
    const wxArrayString keptAside = QDataFolder::Tidy();
    EXPECT_EQ(keptAside.size(), 4u);  // one for each database, for the start to tell
    EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal()));
    EXPECT_FALSE(wxFileName::Exists(QDataFolder::SwapJournal() + wxT(".refused")));
    EXPECT_FALSE(wxFileName::DirExists(Restore()));
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(QVReadFileBytes(data + names[i]) == earlier[i]);
        const wxString kept = BackupHolding(inUse[i]);
        ASSERT_FALSE(kept.empty()) << "the database in use is gone";
        const wxString name = wxFileName(kept).GetFullName();
        EXPECT_TRUE(name.StartsWith(stems[i] + wxT("-")) && name.EndsWith(wxT(".sqlite"))) << name;
        EXPECT_NE(log.Text().Find(wxT("kept as ") + kept), wxNOT_FOUND) << log.Text();
        EXPECT_NE(keptAside.Index(kept), wxNOT_FOUND) << kept;
    }
    ExpectTheMainDatabaseAsItWas(BackupHolding(inUse[0]));
}

// A kept "database" that is no plain file was put in the place of the database in use, which went
// into the restore's folder and was removed with it: a folder became the main database, a link
// sent the options to a file outside the data folder. Such a journal is refused whole.
TEST_F(QDataFolderTest, AJournalWhoseKeptDatabaseIsNoPlainFileIsRefusedWhole)
{
    QVTempDir outside;
    const wxString data = Data();
    Write(outside.File(wxT("Opts.sqlite")), "outside options");
    Write(data + wxT("Opts.sqlite"), "live options");
    ASSERT_TRUE(wxRemoveFile(Restore() + wxT("Opts.sqlite")));
    ASSERT_TRUE(wxMkdir(Kept(wxT("QuillVane4")), 0700));
    Write(Kept(wxT("QuillVane4")) + wxT("/page"), "not a database");
    ASSERT_EQ(symlink(outside.File(wxT("Opts.sqlite")).fn_str(), Kept(wxT("Opts")).fn_str()), 0);
    const struct
    {
        const char* what;
        QFileMove move;
    } cases[] = {
        {"the main database kept as a folder",
         {Main(), Restore() + wxT("QuillVane.sqlite"), Kept(wxT("QuillVane4"))}},
        {"the options kept as a link outside",
         {data + wxT("Opts.sqlite"), Restore() + wxT("Opts.sqlite"), Kept(wxT("Opts"))}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRefusedWhole({c.move}, wxT("no plain file"));
        EXPECT_EQ(QVReadFileBytes(data + wxT("Opts.sqlite")), "live options");
        EXPECT_EQ(QVReadFileBytes(outside.File(wxT("Opts.sqlite"))), "outside options");
        EXPECT_TRUE(wxFileName::DirExists(Restore()));
    }
}
}  // namespace
