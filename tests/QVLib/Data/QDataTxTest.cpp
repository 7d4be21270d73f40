// Tests of table files followed by a log of changes: each kind of change replayed by permanent
// id (into the table and into a sub-folder), entries that find nothing, logs that break off,
// entries of unknown record types, and the permanent ids left after a load.
#include "FileTestTypes.h"
#include "RecordTestTypes.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

// Sets up a small source table with hand-set permanent ids and an empty second table in the same
// record database. Tests queue changes with Entry, which turns them into XML text, and Save writes
// the source table and puts that text behind it, so Entry has to be called before Save. The file
// is then loaded into the second table and compared by names. The destructor frees both tables and
// expects a block count of zero, so a test must free the records it creates outside them.
class QDataTxTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    QVTempDir dir;
    RecordTestDb t;
    QData source{&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/true, 16)};
    QData loaded{&t.db, t.db.NewTable(7001, HOP_TYPE, wxT("Loaded"), /*ownData=*/true, 16)};
    wxString entries;  // the log written after the table

    // The source table: A (permanent id 1) and the folder F (2) holding B (3).
    QDataTxTest()
    {
        source.TAdd(NewHop(wxT("A"), 1));
        QData folder(&t.db, t.db.NewTable(1, 1, wxT("Table"), /*ownData=*/true, 32));
        folder.TSetName(wxT("F"));
        folder.SetPermId(2);
        folder.TAdd(NewHop(wxT("B"), 3));
        source.TAdd(folder.GetId());
        // The ids above were set by hand, so the root's counter has to be raised to the highest of
        // them; the next id given out is then 4.
        source.SetInt(F_TPERMCOUNT, 3);
    }

    ~QDataTxTest() override
    {
        source.Free();
        loaded.Free();
        EXPECT_EQ(t.db.GetBlockCount(), 0) << "a record outlived the load";
    }

    int NewHop(const wchar_t* name, int permId, double alpha = 5.5)
    {
        QData hop(t.db, *t.hop);
        hop.SetString(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, alpha);
        hop.SetPermId(permId);
        return hop.GetId();
    }

    // Appends one log entry, followed for adds and edits by the record with the new values.
    void Entry(int kind, int permId, int recordId, int subFolder, const wxString& name)
    {
        QData tx(&t.db, t.db.NewTx(source.GetId(), kind, permId, recordId, subFolder, name));
        QStream out;
        out.OpenOutputString(wxEmptyString, QSTREAM_XML);
        tx.WriteNativeXML(out, /*ownElement=*/true, /*showProgress=*/false);
        QData object(&t.db, tx.GetInt(F_TX_OBJECT));
        // Deletes, renames and new folders are complete with the entry alone. An add or edit needs
        // its record right behind the entry.
        if (kind == QData::TX_ADD || kind == QData::TX_EDIT)
            object.WriteNativeXML(out, /*ownElement=*/true, /*showProgress=*/false);
        wxString text;
        out.GetOutputString(text);
        entries += text;
        if (object.IsValid())
            object.Free();
        tx.Free();
        // The caller's record is used up here, so its id must not be used after the call. The
        // validity check covers the 0 that entries without a record pass.
        QData record(&t.db, recordId);
        if (record.IsValid())
            record.Free();
    }

    wxString Save()
    {
        const wxString path = dir.File(wxT("logged.qvmx"));
        EXPECT_TRUE(source.BaseSaveTable(path, nullptr));
        // Append mode keeps the table just saved and puts the log after its closing tag. With no
        // entries the file stays a plain table.
        wxFFile file(path, wxT("a"));
        file.Write(entries);
        return path;
    }

    static void ExpectNoPermIds(QData& table)
    {
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData item(table.GetDb(), table.TGetItem(i));
            EXPECT_EQ(item.GetPermId(), 0);
            // Folders hold items with ids of their own, so the check goes down into them.
            if (item.IsTable())
                ExpectNoPermIds(item);
        }
    }
};

TEST_F(QDataTxTest, AddThenDeleteOfOneIdLeavesTheTableAsWritten)
{
    // The source uses only ids 1 to 3, so the delete of 7 can hit nothing but the record added by
    // the entry before it.
    Entry(QData::TX_ADD, 7, NewHop(wxT("Added"), 0), 0, wxT("Added"));
    Entry(QData::TX_DELETE, 7, 0, 0, wxT("Added"));
    ASSERT_TRUE(loaded.LoadTable(Save(), nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("A,[F:B]"));
    // LoadTable has replayed the log and leaves no reference to it, unlike BaseLoadTable in the
    // replay test below.
    EXPECT_EQ(loaded.GetInt(F_TXTABLE), 0);
    ExpectNoPermIds(loaded);
}

TEST_F(QDataTxTest, EveryKindOfChangeIsReplayedInOrder)
{
    Entry(QData::TX_RENAME, 1, 0, 0, wxT("A2"));
    // The target is found by id 3 inside folder 2; the new record itself carries id 0. Alpha 9.0
    // differs from the default 5.5, so the check below shows that the values were taken and not
    // just the name.
    Entry(QData::TX_EDIT, 3, NewHop(wxT("B2"), 0, 9.0), 2, wxT("B2"));
    Entry(QData::TX_ADD, 8, NewHop(wxT("Sub"), 0), 2, wxT("Sub"));
    Entry(QData::TX_ADD_FOLDER, 9, 0, 0, wxT("New folder"));
    // An edit of a folder takes only its name, not the items of the logged copy.
    QData copy(&t.db, t.db.NewTable(1, 1, wxT("F2"), /*ownData=*/true, 32));
    copy.TAdd(NewHop(wxT("not taken"), 0));
    Entry(QData::TX_EDIT, 2, copy.GetId(), 0, wxT("F2"));
    Entry(QData::TX_DELETE, 99, 0, 0, wxT("nobody"));  // finds nothing, changes nothing
    Entry(QData::TX_RENAME, 98, 0, 0, wxT("nobody"));

    FileTestLog log;
    ASSERT_TRUE(loaded.LoadTable(Save(), nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("A2,[F2:B2,Sub],[New folder:]"));
    // Item 1 of the table is the folder, and item 0 of the folder is the edited hop.
    QData b2(&t.db, QData(&t.db, loaded.TGetItem(1)).TGetItem(0));
    EXPECT_DOUBLE_EQ(b2.GetDouble(HOP_ALPHA), 9.0);
    ExpectNoPermIds(loaded);
    EXPECT_NE(log.Text().Find(wxT("TDoTransaction: Performing RENAME transaction on A, permid=1 ")
                                  wxT("newname=A2")),
              wxNOT_FOUND);
    EXPECT_NE(log.Text().Find(wxT("TDoTransaction: Performing ADD transaction on Sub permid=8")),
              wxNOT_FOUND);
}

TEST_F(QDataTxTest, ReplayReportsWhetherTheItemWasFound)
{
    Entry(QData::TX_DELETE, 1, 0, 0, wxT("A"));
    Entry(QData::TX_DELETE, 42, 0, 0, wxT("none"));
    // BaseLoadTable reads the log but does not replay it, so the test can run the entries one by
    // one. The ids are mapped first because the entries look up their items by permanent id.
    ASSERT_TRUE(loaded.BaseLoadTable(Save(), nullptr, false));
    loaded.TMapPermIds(nullptr);
    QData log(&t.db, loaded.GetInt(F_TXTABLE));
    ASSERT_EQ(log.TGetSize(), 2);
    EXPECT_TRUE(loaded.TDoTransaction(log.TGetItem(0)));
    EXPECT_FALSE(loaded.TDoTransaction(log.TGetItem(1)));
    EXPECT_EQ(FileTestNames(loaded), wxT("[F:B]"));
    // The test frees the log itself and then clears the field, so the table does not keep the id
    // of a freed record.
    log.Free();
    loaded.SetInt(F_TXTABLE, 0);
}

TEST_F(QDataTxTest, PlainFileKeepsThePermanentIdsItWasWrittenWith)
{
    // With no log behind the table there is nothing to replay, and the ids stay; the counter of 3
    // is loaded too, so the next id is 4.
    ASSERT_TRUE(loaded.LoadTable(Save(), nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("A,[F:B]"));
    EXPECT_EQ(QData(&t.db, loaded.TGetItem(0)).GetPermId(), 1);
    EXPECT_EQ(QData(&t.db, loaded.TGetItem(1)).GetPermId(), 2);
    EXPECT_EQ(loaded.TGetPermCount(), 3);
    EXPECT_TRUE(loaded.TValidatePermIds(nullptr));
    EXPECT_EQ(loaded.GetInt(F_TXTABLE), 0);
    EXPECT_EQ(loaded.TAllocPermId(), 4);
}

TEST_F(QDataTxTest, PermanentIdsAreGivenFromTheRootCounterDepthFirst)
{
    // Clearing two ids while the counter stays at 3 makes the table invalid until new ids are
    // mapped.
    QData(&t.db, source.TGetItem(0)).SetPermId(0);
    QData folder(&t.db, source.TGetItem(1));
    QData(&t.db, folder.TGetItem(0)).SetPermId(0);
    EXPECT_FALSE(source.TValidatePermIds(nullptr));
    EXPECT_EQ(source.TMapPermIds(nullptr), 5);  // A gets 4, B gets 5; F keeps 2
    EXPECT_EQ(t.db.FindPermId(source.GetId(), 4), source.TGetItem(0));
    EXPECT_EQ(t.db.FindPermId(source.GetId(), 5), folder.TGetItem(0));
    EXPECT_EQ(t.db.FindPermId(source.GetId(), 2), folder.GetId());
    EXPECT_TRUE(source.TValidatePermIds(nullptr));
    source.TEmptyPermIds();
    ExpectNoPermIds(source);
    QData hop(&t.db, NewHop(wxT("x"), 0));
    EXPECT_EQ(hop.TAllocPermId(), 0);  // not a table
    hop.Free();
}

TEST_F(QDataTxTest, LogThatBreaksOffFailsTheLoadAndChangesNothing)
{
    Entry(QData::TX_ADD, 7, NewHop(wxT("Added"), 0), 0, wxT("Added"));
    const wxString whole = Save();
    wxString text;
    {
        // The whole text is read once up front, because each round below overwrites the same file
        // with a shorter piece.
        wxFFile file(whole);
        file.ReadAll(&text);
    }
    struct Case
    {
        const char* what;
        int keep;  // characters kept from the start
    };
    // The first cut falls just before the id's tag. The second keeps the six characters of the
    // name tag and two letters. The third drops the last three characters, so the closing Hop tag
    // loses its end.
    const Case cases[] = {{"inside the entry", text.Find(wxT("<PermId>7"))},
                          {"inside the added record", text.Find(wxT("<Name>Added")) + 8},
                          {"inside the last tag", int(text.length()) - 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxFFile file(whole, wxT("w"));
        file.Write(text.Left(size_t(c.keep)));
        file.Close();
        loaded.TAdd(NewHop(wxT("Kept"), 0));
        EXPECT_FALSE(loaded.LoadTable(whole, nullptr, false));
        EXPECT_EQ(FileTestNames(loaded), wxT("Kept"));
        EXPECT_EQ(loaded.GetInt(F_TXTABLE), 0);
        // Empties the table for the next round, which adds its own "Kept" and expects exactly one.
        loaded.TEmpty(/*unlink=*/false);
    }
}

TEST_F(QDataTxTest, EntryOfAnUnknownRecordTypeIsDroppedAndTheRestReplayed)
{
    // Written by hand, since Entry can only write records of known types. The rename after it
    // shows that reading goes on behind the dropped record.
    entries = wxT("<Tx><Type>1</Type>\n<PermId>7</PermId>\n<ObjType>4242</ObjType>\n</Tx>\n")
        wxT("<Gadget><Name>g</Name>\n</Gadget>\n");
    Entry(QData::TX_RENAME, 1, 0, 0, wxT("A2"));
    ASSERT_TRUE(loaded.LoadTable(Save(), nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("A2,[F:B]"));
}
