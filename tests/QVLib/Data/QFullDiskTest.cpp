// Saves on a full disk: table files and one-record files written while the disk runs out of room
// at chosen bytes (early, at a buffer's edge, at the very last flush). Each save must report the
// failure, keep the old file as it was, leave no temporary file behind and never crash; a save
// that succeeds is synced to disk before it replaces the old file.
#include "FileTestTypes.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

class QFullDiskTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    QVTempDir dir;
    FileTestDb f;
    QData table{&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets"))};

    // About 90 KB: more than one buffer of the stream, so that a write can fail before the end.
    QFullDiskTest()
    {
        for (int i = 0; i < 150; ++i)
        {
            QData sheet(f.db, *f.sheet);
            sheet.SetString(SHEET_NAME, wxString::Format(wxT("Sheet %d"), i));
            table.TAdd(sheet.GetId());
        }
    }

    ~QFullDiskTest() override { table.Free(); }

    void Rename(int index, const wxString& name)
    {
        QData(&f.db, table.TGetItem(index)).SetString(SHEET_NAME, name);
        table.TSetDirty(true);
    }

    // The chosen bytes at which the disk is full, for a file of `size` bytes.
    static std::vector<long long> Rooms(long long size)
    {
        return {0, 1, 4095, 4096, 65535, 65536, 65537, size / 2, size - 2, size - 1};
    }
};

TEST_F(QFullDiskTest, TableFileSaveReportsTheFailureAndKeepsTheOldFile)
{
    const wxString path = dir.File(wxT("Sheets.qvmx"));
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    const std::string old = QVReadFileBytes(path);
    Rename(0, wxT("Changed"));
    ASSERT_GT(old.size(), 80000u);
    for (long long room : Rooms((long long)old.size()))
    {
        SCOPED_TRACE(room);
        {
            QVFullDisk disk(dir.Path(), room);
            EXPECT_FALSE(table.SaveTable(path, nullptr));
        }
        EXPECT_EQ(QVReadFileBytes(path), old);
        EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
        EXPECT_TRUE(table.TIsDirty());  // still to be saved
    }
    QVFullDisk disk(dir.Path(), 1LL << 30);
    EXPECT_TRUE(table.SaveTable(path, nullptr));
    EXPECT_NE(QVReadFileBytes(path), old);
    EXPECT_FALSE(table.TIsDirty());
}

TEST_F(QFullDiskTest, FirstSaveOfATableFileLeavesNothingWhenTheDiskIsFull)
{
    const wxString path = dir.File(wxT("New.qvmx"));
    for (long long room : {0LL, 100LL, 70000LL})
    {
        SCOPED_TRACE(room);
        QVFullDisk disk(dir.Path(), room);
        EXPECT_FALSE(table.SaveTable(path, nullptr));
        EXPECT_FALSE(wxFileExists(path));
        EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
    }
}

TEST_F(QFullDiskTest, OneRecordFileSaveReportsTheFailureAndKeepsTheOldFile)
{
    QData sheet(&f.db, table.TGetItem(3));
    sheet.SetString(SHEET_NOTES, wxString(wxT('n'), 70000));  // past one buffer
    const wxString path = dir.File(wxT("Sheet.qvrx"));
    ASSERT_TRUE(sheet.WriteOneItem(path, wxT("Sheet")));
    const std::string old = QVReadFileBytes(path);
    sheet.SetString(SHEET_NAME, wxT("Changed"));
    for (long long room : Rooms((long long)old.size()))
    {
        SCOPED_TRACE(room);
        {
            QVFullDisk disk(dir.Path(), room);
            EXPECT_FALSE(sheet.WriteOneItem(path, wxT("Sheet")));
        }
        EXPECT_EQ(QVReadFileBytes(path), old);
        wxArrayString left;
        EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &left), 1u) << "a temporary file was left";
    }
}

TEST_F(QFullDiskTest, SavedFilesAreSyncedBeforeTheyReplaceTheOldOnes)
{
    // The sync notes the path the file had at that moment: the temporary name, so the sync came
    // before the rename that put the file in place.
    const wxString path = dir.File(wxT("Sheets.qvmx"));
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    QData sheet(&f.db, table.TGetItem(0));
    ASSERT_TRUE(sheet.WriteOneItem(dir.File(wxT("One.qvrx")), wxT("Sheet")));
    QVFullDisk disk(dir.Path(), 1LL << 30);
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    ASSERT_TRUE(sheet.WriteOneItem(dir.File(wxT("One.qvrx")), wxT("Sheet")));
    ASSERT_EQ(disk.Synced().size(), 2u);
    EXPECT_TRUE(disk.Synced()[0].StartsWith(path)) << disk.Synced()[0];
    EXPECT_NE(disk.Synced()[0], path);
    EXPECT_TRUE(disk.Synced()[1].StartsWith(dir.File(wxT("One.qvrx"))));
    EXPECT_NE(disk.Synced()[1], dir.File(wxT("One.qvrx")));
}

TEST_F(QFullDiskTest, StreamCloseOnAFullDiskFailsOnceAndClosesTheFile)
{
    // The final flush fails: Close reports it, and the stream is closed once (the toolkit's file
    // object closed it a second time, a double free).
    const wxString path = dir.File(wxT("stream.txt"));
    QVFullDisk disk(dir.Path(), 10);
    {
        QStream stream;
        ASSERT_TRUE(stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_XML));
        stream.Write(wxString(wxT('x'), 100));
        EXPECT_FALSE(stream.Close());
        EXPECT_FALSE(stream.IsOpened());
    }
    QStream stream;
    ASSERT_TRUE(stream.OpenFile(path, QSTREAM_APPEND, QSTREAM_XML));
    EXPECT_EQ(stream.Write(wxString(wxT("abc"))), 3);  // only in the buffer so far
    EXPECT_FALSE(stream.Close());
}
