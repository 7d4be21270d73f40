// Tests of the data folder's upkeep at start-up with the data folder's own names: a swap journal
// whose put-back would lose the main database is refused whole and the database opens as it was,
// and a working folder that holds the main database is never removed.
#include "QDataFolder.h"

#include "FileTestTypes.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVTestSupport.h"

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

    // The main database byte for byte as it was, and it opens with its brew.
    void ExpectTheMainDatabaseAsItWas()
    {
        EXPECT_TRUE(QVReadFileBytes(Main()) == before) << "the main database's bytes differ";
        QSqlDb db;
        ASSERT_TRUE(db.Open(Main()));
        wxString name;
        EXPECT_TRUE(db.QueryOne(wxT("SELECT name FROM Brews;"), name));
        EXPECT_EQ(name, wxT("Ordinary Bitter"));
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
}  // namespace
