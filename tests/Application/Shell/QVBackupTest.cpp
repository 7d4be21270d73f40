// Tests of the idle backup: the online copy of the main database made a few pages per tick, the
// rotation of the numbered copies by their age, the option that limits them, and a copy cut off by
// the exit.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VView.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace
{
// A file standing for the copy made on day `day` (its text and its modification time tell it).
void MakeCopy(const wxString& path, int day)
{
    wxFFile file(path, wxT("w"));
    file.Write(wxString::Format(wxT("day %d"), day));
    file.Close();
    wxDateTime time(1, wxDateTime::Mar, 2026, 12, 0, 0);
    time += wxDateSpan::Days(day);
    wxFileName(path).SetTimes(&time, &time, &time);
}

// The day of the copy in a slot, 0 when the slot is empty.
int DayIn(const wxString& folder, int slot)
{
    wxString text = ShellReadText(QVFrame::GetBackupPath(folder, slot));
    long day = 0;
    return text.StartsWith(wxT("day "), &text) && text.ToLong(&day) ? int(day) : 0;
}

std::vector<int> Days(const wxString& folder, int slots)
{
    std::vector<int> days;
    for (int slot = 0; slot <= slots; ++slot)
        days.push_back(DayIn(folder, slot));
    return days;
}

// Rows of one table in a database file, read with plain SQLite; -1 when it cannot be read.
long CountRows(const wxString& path, const char* table)
{
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        std::string query = std::string("SELECT COUNT(*) FROM \"") + table + "\"";
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

class QVBackupTest : public testing::Test
{
protected:
    QVTempDir folder;
    wxString Path() const { return folder.Path(); }
};

class QVIdleBackupTest : public ShellTickedFrameTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxMkdir(world.DataFolder() + wxT("Backups")));
        backups = QOpts::GetBackupDir();
        // A database of a few hundred pages, so that the copy takes several steps.
        ASSERT_TRUE(doc.GetDb()->GetSql()->Exec(
            wxT("CREATE TABLE \"Filler\" (\"Bytes\"); INSERT INTO \"Filler\" VALUES "
                "(zeroblob(400000)), (zeroblob(400000));")));
    }
    // Steps until the backup has finished; the number of steps taken.
    int RunBackup()
    {
        int steps = 0;
        while (!frame.IsBackupFinished() && steps < 10000)
        {
            frame.OnIdleBackup();
            ++steps;
        }
        return steps;
    }
    wxString backups;
};

TEST_F(QVBackupTest, SlotPathsFollowTheFolderWithOrWithoutItsSeparator)
{
    EXPECT_EQ(QVFrame::GetBackupPath(wxT("/b"), 0), wxT("/b/QuillVane4-backup.sqlite"));
    EXPECT_EQ(QVFrame::GetBackupPath(wxT("/b/"), -1), wxT("/b/QuillVane4-backup.sqlite"));
    EXPECT_EQ(QVFrame::GetBackupPath(wxT("/b/"), 3), wxT("/b/QuillVane4-backup3.sqlite"));
    EXPECT_EQ(QVFrame::GetBackupPath(wxT("b"), 1), wxT("bQuillVane4-backup1.sqlite"));
}

TEST_F(QVBackupTest, RunsOnConsecutiveDaysKeepCopiesOfIncreasingAge)
{
    // With 3 slots and a copy made each day: day 1 fills slot 1; day 2 moves it on (slot 2 is
    // empty) and fills slot 1; day 3 the same. Day 4: slot 3 (day 1) and slot 2 (day 2) are a day
    // apart, under their thresholds 10 and 3; slot 1 (day 3) and the new copy are a day apart,
    // which reaches slot 1's threshold of 1, so the new copy replaces day 3.
    const std::vector<int> expected[] = {{0, 1, 0, 0}, {0, 2, 1, 0}, {0, 3, 2, 1}, {0, 4, 2, 1}};
    for (int day = 1; day <= 4; ++day)
    {
        SCOPED_TRACE(day);
        MakeCopy(QVFrame::GetBackupPath(Path(), 0), day);
        EXPECT_TRUE(QVFrame::RollBackups(Path(), 3));
        EXPECT_EQ(Days(Path(), 3), expected[day - 1]);
    }
}

TEST_F(QVBackupTest, AnOlderCopyIsReplacedOnlyOnceTheGapReachesItsSlotsThreshold)
{
    // Slot 1 day 40, slot 2 day 11 (29 days older: threshold 3 reached), slot 3 day 2 (9 days
    // older than slot 2: threshold 10 not reached).
    MakeCopy(QVFrame::GetBackupPath(Path(), 1), 40);
    MakeCopy(QVFrame::GetBackupPath(Path(), 2), 11);
    MakeCopy(QVFrame::GetBackupPath(Path(), 3), 2);
    EXPECT_TRUE(QVFrame::RollBackups(Path(), 3));
    EXPECT_EQ(Days(Path(), 3), (std::vector<int>{0, 0, 40, 2}));
    // The moved copy kept its time.
    wxDateTime day40(1, wxDateTime::Mar, 2026, 12, 0, 0);
    day40 += wxDateSpan::Days(40);
    EXPECT_EQ(wxFileName(QVFrame::GetBackupPath(Path(), 2)).GetModificationTime(), day40);
}

TEST_F(QVBackupTest, NoSlotsKeepTheCopyAsItIs)
{
    MakeCopy(QVFrame::GetBackupPath(Path(), 0), 1);
    EXPECT_TRUE(QVFrame::RollBackups(Path(), 0));
    EXPECT_EQ(Days(Path(), 2), (std::vector<int>{1, 0, 0}));
}

TEST_F(QVBackupTest, AFolderInASlotCountsAsTakenAndIsLeftAlone)
{
    ASSERT_TRUE(wxMkdir(QVFrame::GetBackupPath(Path(), 1)));
    MakeCopy(QVFrame::GetBackupPath(Path(), 0), 1);
    EXPECT_TRUE(QVFrame::RollBackups(Path(), 1));
    EXPECT_TRUE(wxFileName::DirExists(QVFrame::GetBackupPath(Path(), 1)));
    EXPECT_EQ(DayIn(Path(), 0), 1);
}

TEST_F(QVBackupTest, RenamingOrCopyingKeepsTheModificationTime)
{
    wxString from = folder.File(wxT("a")), to = folder.File(wxT("b"));
    EXPECT_FALSE(QVFrame::RenameFileKeepModTime(from, to, /*copy=*/false));  // nothing there
    MakeCopy(from, 7);
    MakeCopy(to, 9);  // an existing target is replaced
    EXPECT_TRUE(QVFrame::RenameFileKeepModTime(from, to, /*copy=*/true));
    EXPECT_TRUE(wxFileName::FileExists(from));
    EXPECT_EQ(ShellReadText(to), wxT("day 7"));
    EXPECT_EQ(wxFileName(to).GetModificationTime(), wxFileName(from).GetModificationTime());
    wxString moved = folder.File(wxT("c"));
    EXPECT_TRUE(QVFrame::RenameFileKeepModTime(to, moved, /*copy=*/false));
    EXPECT_FALSE(wxFileName::FileExists(to));
    EXPECT_EQ(wxFileName(moved).GetModificationTime(), wxFileName(from).GetModificationTime());
}

TEST_F(QVIdleBackupTest, TheSlotCountIsLimitedTo24)
{
    const int cases[][2] = {{5, 5}, {0, 0}, {24, 24}, {25, 24}, {1000, 24}, {-3, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        world.Opts().SetInt(O_BACKUP_COUNT, c[0]);
        EXPECT_EQ(QVFrame::GetBackupSlotCount(), c[1]);
    }
}

TEST_F(QVIdleBackupTest, TheCopyIsMadeInStepsHoldsTheSameRowsAndMovesToSlotOne)
{
    world.Opts().SetInt(O_BACKUP_COUNT, 3);
    int steps = RunBackup();
    // About 200 pages of 4096 bytes at 30 pages a step.
    EXPECT_GT(steps, 3);
    EXPECT_FALSE(wxFileName::FileExists(QVFrame::GetBackupPath(backups, 0)));
    wxString copy = QVFrame::GetBackupPath(backups, 1);
    EXPECT_EQ(CountRows(copy, "Filler"), 2);
    EXPECT_EQ(CountRows(copy, "Filler"),
              CountRows(world.DataFile(wxT("QuillVane.sqlite")), "Filler"));
    EXPECT_FALSE(wxFileName::Exists(QVFrame::GetBackupPath(backups, 2)));
    EXPECT_NE(world.Log().Find(wxT("OnIdleBackup: Backup completed successfully")), wxNOT_FOUND);
    // Once per run.
    frame.OnIdleBackup();
    EXPECT_TRUE(frame.IsBackupFinished());
}

TEST_F(QVIdleBackupTest, WithoutSlotsTheCopyStaysInSlotZero)
{
    world.Opts().SetInt(O_BACKUP_COUNT, 0);
    RunBackup();
    EXPECT_EQ(CountRows(QVFrame::GetBackupPath(backups, 0), "Filler"), 2);
    EXPECT_FALSE(wxFileName::Exists(QVFrame::GetBackupPath(backups, 1)));
}

TEST_F(QVIdleBackupTest, ABusyDatabaseOnlyDelaysTheCopy)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(world.DataFile(wxT("QuillVane.sqlite")).utf8_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 5; ++i)
        frame.OnIdleBackup();
    EXPECT_FALSE(frame.IsBackupFinished());
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    RunBackup();
    EXPECT_EQ(CountRows(QVFrame::GetBackupPath(backups, 1), "Filler"), 2);
}

TEST_F(QVIdleBackupTest, WithoutItsFolderNoCopyIsMadeThisRun)
{
    ASSERT_TRUE(wxRmdir(world.DataFolder() + wxT("Backups")));
    frame.OnIdleBackup();
    EXPECT_TRUE(frame.IsBackupFinished());
    EXPECT_NE(world.Log().Find(wxT("QSqlDb::StartBackupTo: Could not open backup database")),
              wxNOT_FOUND);
}

TEST_F(QVIdleBackupTest, AnExitDuringTheCopyDeletesItEvenWhenAViewThenRefuses)
{
    frame.OnIdleBackup();
    ASSERT_FALSE(frame.IsBackupFinished());
    ASSERT_TRUE(wxFileName::FileExists(QVFrame::GetBackupPath(backups, 0)));
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(hops, nullptr);
    hops->SetCanCloseFunc([](VView*, int) { return false; });
    ShellSendCommand(frame, M_EXIT);
    EXPECT_NE(QVFrame::GetMainFrame(), nullptr);  // the view kept the program running
    EXPECT_FALSE(wxFileName::Exists(QVFrame::GetBackupPath(backups, 0)));
    EXPECT_NE(world.Log().Find(wxT("OnIdleBackup: Backup - backup canceled and deleted")),
              wxNOT_FOUND);
    // The refused exit does not start the copy again.
    frame.OnIdleBackup();
    EXPECT_FALSE(wxFileName::Exists(QVFrame::GetBackupPath(backups, 0)));
}
}  // namespace
