// Tests of the SQLite file of a database: table layout and column upgrades, rows written and
// loaded back, names that are not plain identifiers, whole-table writes that fail, touch updates
// and the database error box, a disk that fills at a commit, the memory of loaded texts, and the
// check that tells a damaged file from one in use.
#include "QText.h"
#include "QVDiskFaults.h"
#include "SqlTestTypes.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(QSqlDbTest, CreateTableLayoutOfTheGrainType)
{
    SqlTestDb t;
    QVMessageRecorder boxes;
    ASSERT_TRUE(t.db.GetSql()->Open(t.path));
    QSchema& grain = *t.db.GetSchema(GRAIN_TYPE);
    ASSERT_TRUE(t.db.GetSql()->CreateTable(grain, nullptr));
    // The layout the stored files have always had; only the names are quoted now.
    SqlPeek peek(t.path);
    EXPECT_EQ(peek.One("SELECT sql FROM sqlite_master WHERE name='Grain';"),
              "CREATE TABLE \"Grain\"(_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT DEFAULT "
              "CURRENT_TIMESTAMP, _CLOUDID_ INT DEFAULT 0, _EXTRA_ INT DEFAULT 0, \"Name\" TEXT "
              "DEFAULT '', \"Amount\" REAL DEFAULT 0.0, \"BrewDate\" INT DEFAULT '0')");
    // A second creation, and a type with a stored blob, run no statement at all.
    EXPECT_FALSE(t.db.GetSql()->CreateTable(grain, nullptr));
    QSchema* blobby = new QSchema(t.db, 20931, wxT("Blobby"));
    blobby->AddBlob(20932, wxT("Data"), 4, "abc");
    EXPECT_FALSE(t.db.GetSql()->CreateTable(*blobby, nullptr));
    EXPECT_FALSE(t.db.GetSql()->TableExists(wxT("Blobby")));
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(QSqlDbTest, OpenAndLoadSqlOnAMissingFileCreatesOneEmptyTablePerListedTable)
{
    SqlTestDb t;
    ASSERT_FALSE(wxFileExists(t.path));
    ASSERT_TRUE(t.Open());
    EXPECT_TRUE(wxFileExists(t.path));
    SqlPeek peek(t.path);
    EXPECT_EQ(peek.Rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;"),
              (std::vector<std::string>{"Folder", "Grain", "Recipe"}));
    EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), "0");
    EXPECT_EQ(peek.One("PRAGMA auto_vacuum;"), "2");  // incremental
    QData table(&t.db, t.Table(GRAIN_TABLE));
    EXPECT_EQ(table.TGetSize(), 0);
    EXPECT_EQ(table.TGetType(), GRAIN_TYPE);
}

// SQLite opens a file of any bytes and meets one that is no database only at its first
// statement: such a file is not loaded, says so once, stays closed and is left as it was. An
// empty file is an empty database.
TEST(QSqlDbTest, OpenAndLoadSqlRefusesAFileThatIsNoDatabase)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"text", "Pale ale, 5 gallons, Cascade at 60 minutes\n", false},
        {"a cut header", std::string("SQLite format 3\0\x10\x00", 19), false},
        {"bytes", std::string(4096, '\x5a'), false},
        {"empty", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SqlTestDb t;
        {
            wxFFile file(t.path, wxT("wb"));
            file.Write(c.bytes.data(), c.bytes.size());
        }
        QVMessageRecorder boxes;
        EXPECT_EQ(t.Open(), c.loads);
        EXPECT_EQ(t.db.GetSql()->IsOpen(), c.loads);
        EXPECT_EQ(t.Table(GRAIN_TABLE) != 0, c.loads);
        if (c.loads)
        {
            EXPECT_TRUE(boxes.Messages().empty());
            continue;
        }
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(boxes.Messages()[0].text.Contains(wxT("Sql='Can't open database file'")));
        EXPECT_EQ(QVReadFileBytes(t.path), c.bytes);
    }
}

namespace
{
// A database of a table that fills pages beyond the first, made by a plain connection.
std::string SoundDatabaseBytes(const wxString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Hops (Name TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 40) INSERT INTO Hops SELECT printf('%0200d', i) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return QVReadFileBytes(path);
}
}  // namespace

// Only a file of other bytes or of damaged pages reads as damaged: a file another connection
// holds is in use, one the folder's locks fail to reach is unread, and neither says anything of
// its bytes. The write lock is tried only when asked, and a connection that may only read (as on
// a read-only file) is no reason to refuse the file.
TEST(QSqlDbTest, CheckFileTellsADamagedFileFromOneInUseOrUnread)
{
    QVTempDir folder;
    const std::string sound = SoundDatabaseBytes(folder.File(wxT("sound.sqlite")));
    std::string damagedPages = sound;
    const size_t page = 4096;  // SQLite's default page size; the first holds the schema
    ASSERT_GT(damagedPages.size(), 2 * page);
    std::fill(damagedPages.begin() + page, damagedPages.end(), '\x5a');
    const char* lockedWhole = "BEGIN EXCLUSIVE;";
    const char* beingChanged = "BEGIN IMMEDIATE; DELETE FROM Hops;";
    enum Setting
    {
        PLAIN,
        READ_ONLY,   // the connection only reads (PRAGMA query_only)
        LOCKS_FAIL,  // every lock of the file fails with an I/O error
        CLOSED,      // the connection closed before the check
    };
    const struct
    {
        const char* name;
        const std::string& bytes;
        const char* other;  // what another connection runs and holds; null: none
        Setting setting;
        bool everyPage, forWrites;
        QSqlDb::FileCheck expected;
    } cases[] = {
        {"sound", sound, nullptr, PLAIN, true, true, QSqlDb::FILE_SOUND},
        {"text", "Pale ale, 5 gallons\n", nullptr, PLAIN, false, false, QSqlDb::FILE_DAMAGED},
        {"damaged pages", damagedPages, nullptr, PLAIN, true, false, QSqlDb::FILE_DAMAGED},
        {"damaged pages, unchecked", damagedPages, nullptr, PLAIN, false, false,
         QSqlDb::FILE_SOUND},
        {"locked whole", sound, lockedWhole, PLAIN, false, false, QSqlDb::FILE_IN_USE},
        {"locked whole, every page", sound, lockedWhole, PLAIN, true, true, QSqlDb::FILE_IN_USE},
        {"being changed, read", sound, beingChanged, PLAIN, true, false, QSqlDb::FILE_SOUND},
        {"being changed, for writes", sound, beingChanged, PLAIN, true, true, QSqlDb::FILE_IN_USE},
        {"only to be read", sound, nullptr, READ_ONLY, true, true, QSqlDb::FILE_SOUND},
        {"locks that fail", sound, nullptr, LOCKS_FAIL, true, true, QSqlDb::FILE_UNREAD},
        {"closed", sound, nullptr, CLOSED, false, false, QSqlDb::FILE_UNREAD},
    };
    QVDiskFaults faults;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxT("checked.sqlite"));
        wxRemoveFile(path);
        {
            wxFFile file(path, wxT("wb"));
            ASSERT_TRUE(file.Write(c.bytes.data(), c.bytes.size()) == c.bytes.size());
        }
        sqlite3* other = nullptr;
        if (c.other)
        {
            sqlite3_open(path.utf8_str(), &other);
            ASSERT_EQ(sqlite3_exec(other, c.other, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QSqlDb db;
        ASSERT_TRUE(db.Open(path));
        if (c.setting == READ_ONLY)
        {
            ASSERT_TRUE(db.Exec(wxT("PRAGMA query_only = ON;")));
        }
        if (c.setting == CLOSED)
            db.Close();
        faults.SetLocksFail(c.setting == LOCKS_FAIL);
        EXPECT_EQ(db.CheckFile(c.everyPage, c.forWrites), c.expected);
        if (!c.forWrites)
        {
            EXPECT_EQ(db.ReadsAsDatabase(c.everyPage), c.expected == QSqlDb::FILE_SOUND);
        }
        faults.SetLocksFail(false);
        sqlite3_close(other);  // what it held is rolled back
        db.Close();
        EXPECT_TRUE(QVReadFileBytes(path) == c.bytes) << "the checked file changed";
    }
}

namespace
{
// Commits of every connection opened while it lives, counted through a hook each new connection
// gets.
int g_commits = 0;

int CountCommit(void*)
{
    ++g_commits;
    return 0;  // go on with the commit
}

int HookCommits(sqlite3* connection, const char**, const sqlite3_api_routines*)
{
    sqlite3_commit_hook(connection, CountCommit, nullptr);
    return SQLITE_OK;
}

struct CommitCounter
{
    CommitCounter()
    {
        g_commits = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookCommits));
    }
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(HookCommits)); }
};
}  // namespace

// The tables a file lacks are made in one commit, each commit being a sync to the disk: a new
// file's three tables (after its settings), or the two an older file lacks; a file that has them
// all is not written.
TEST(QSqlDbTest, OpenAndLoadSqlMakesTheMissingTablesInOneCommit)
{
    struct Case
    {
        const char* name;
        const char* before;  // statements run on the file first; null: no file
        int commits;
    };
    const Case cases[] = {
        {"new file", nullptr, 2},  // its text encoding and vacuum settings first
        {"older file", "CREATE TABLE Folder(_PERMID_ INTEGER PRIMARY KEY);", 1},
        {"complete file", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SqlTestDb t;
        if (c.before && *c.before)
        {
            wxFFile(t.path, wxT("w")).Close();  // an empty file is an empty database
            SqlPeek peek(t.path);
            ASSERT_TRUE(peek.Exec(c.before));
        }
        if (c.before && !*c.before)
        {
            SqlTestDb complete;
            complete.path = t.path;
            ASSERT_TRUE(complete.Open());
            complete.db.GetSql()->Close();
        }
        CommitCounter counter;
        ASSERT_TRUE(t.Open());
        EXPECT_EQ(g_commits, c.commits);
        SqlPeek peek(t.path);
        EXPECT_EQ(peek.Rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;"),
                  (std::vector<std::string>{"Folder", "Grain", "Recipe"}));
    }
}

TEST(QSqlDbTest, InsertedRowsReloadWithEveryValueAndTheirRowIds)
{
    SqlTestDb first;
    ASSERT_TRUE(first.Open());
    QData table(&first.db, first.Table(GRAIN_TABLE));
    // Names that would break a statement built from text: quotes, markup, a statement.
    const wxString names[] = {wxT("Maris Otter"), wxT("Brewer's \"Best\" <Pils> & co"),
                              wxT("x'); DROP TABLE Grain; --"), wxT("Weyermann® Münchner")};
    std::vector<int> rows;
    for (const wxString& name : names)
    {
        QData grain(&first.db, first.NewGrain(name, 1.0 / 3.0));
        grain.SetDateTime(GRAIN_BREWDATE, 1714559400L);
        grain.SetDateTime(F_MOD, 1714000000L);
        int row = first.db.GetSql()->Insert(table, grain);
        ASSERT_GT(row, 0);
        EXPECT_EQ(grain.GetPermId(), row);
        table.BaseTAdd(grain.GetId());
        rows.push_back(row);
    }
    SqlPeek peek(first.path);
    EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), "4");
    EXPECT_EQ(peek.One("SELECT _PERMID_, Name FROM Grain WHERE _PERMID_=" +
                       std::to_string(rows[1]) + ";"),
              std::to_string(rows[1]) + "|Brewer's \"Best\" <Pils> & co");

    SqlTestDb second;
    second.path = first.path;
    ASSERT_TRUE(second.Open());
    QData loaded(&second.db, second.Table(GRAIN_TABLE));
    ASSERT_EQ(loaded.TGetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        QData grain(&second.db, loaded.TGetItem(i));
        EXPECT_EQ(grain.GetString(GRAIN_NAME), names[i]);
        EXPECT_EQ(grain.GetDouble(GRAIN_AMOUNT), 1.0 / 3.0);  // every bit, not 15 digits
        EXPECT_EQ(grain.GetPermId(), rows[size_t(i)]);
        wxDateTime brewed, modified;
        grain.GetDate(GRAIN_BREWDATE, brewed);
        grain.GetDate(F_MOD, modified);
        EXPECT_EQ(brewed.GetTicks(), 1714559400L);
        EXPECT_EQ(modified.GetTicks(), 1714000000L);
    }
}

// Tables of every size around the loader's steps (its item list and key map double as rows come,
// from 64; a slice ends every 256 rows) reload whole and in order, and the slice function hears
// of each whole slice with the rows read so far: 600 rows give 256 and 512.
TEST(QSqlDbTest, RowsReloadWholeAcrossGrowthStepsAndSlices)
{
    const struct
    {
        int rows;
        std::vector<long> slices;
    } cases[] = {{0, {}}, {1, {}}, {63, {}}, {64, {}}, {65, {}}, {256, {256}}, {600, {256, 512}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        SqlTestDb first;
        ASSERT_TRUE(first.Open());
        QData table(&first.db, first.Table(GRAIN_TABLE));
        for (int i = 0; i < c.rows; ++i)
            table.BaseTAdd(first.NewGrain(wxString::Format(wxT("Grain %d"), i), i + 0.5));
        ASSERT_TRUE(first.db.GetSql()->InsertTable(table, /*emptyFirst=*/true));

        SqlTestDb second;
        second.path = first.path;
        std::vector<long> slices;
        second.db.GetSql()->SetLoadSlice([&slices](long rows) { slices.push_back(rows); });
        ASSERT_TRUE(second.Open());
        EXPECT_EQ(slices, c.slices);
        QData loaded(&second.db, second.Table(GRAIN_TABLE));
        ASSERT_EQ(loaded.TGetSize(), c.rows);
        for (int i = 0; i < c.rows; ++i)
        {
            QData grain(&second.db, loaded.TGetItem(i));
            ASSERT_EQ(grain.GetString(GRAIN_NAME), wxString::Format(wxT("Grain %d"), i)) << i;
            ASSERT_EQ(grain.GetDouble(GRAIN_AMOUNT), i + 0.5) << i;
        }
    }
}

// A loaded table's plain texts are cut from chunks of the load's own (QTextArena): an edit gives
// a text a block of its own, the texts not edited stay as they were, and emptying the table gives
// every chunk back. 3,000 names of about 26 bytes fill two chunks of 64 KiB. Under
// AddressSanitizer a block freed twice, or read after it went, fails the test.
TEST(QSqlDbTest, LoadedTextsEditedAndThenFreedGiveBackTheirMemory)
{
    const size_t before = QTextArena::ChunksHeld();
    const int rows = 3000;
    auto name = [](int i) { return wxString::Format(wxT("Grain %d of the long list"), i); };
    SqlTestDb first;
    ASSERT_TRUE(first.Open());
    QData table(&first.db, first.Table(GRAIN_TABLE));
    for (int i = 0; i < rows; ++i)
        table.BaseTAdd(first.NewGrain(name(i), i));
    ASSERT_TRUE(first.db.GetSql()->InsertTable(table, /*emptyFirst=*/true));

    SqlTestDb second;
    second.path = first.path;
    ASSERT_TRUE(second.Open());
    EXPECT_EQ(QTextArena::ChunksHeld(), before + 2);
    QData loaded(&second.db, second.Table(GRAIN_TABLE));
    ASSERT_EQ(loaded.TGetSize(), rows);
    const int edited[] = {0, rows / 2, rows - 1};
    for (int i : edited)
        QData(&second.db, loaded.TGetItem(i)).SetString(GRAIN_NAME, wxT("Edited ") + name(i));
    for (int i = 0; i < rows; ++i)
    {
        bool wasEdited = std::find(std::begin(edited), std::end(edited), i) != std::end(edited);
        ASSERT_EQ(QData(&second.db, loaded.TGetItem(i)).GetString(GRAIN_NAME),
                  (wasEdited ? wxT("Edited ") : wxT("")) + name(i))
            << i;
    }
    EXPECT_EQ(QTextArena::ChunksHeld(), before + 2);
    loaded.Empty();
    EXPECT_EQ(QTextArena::ChunksHeld(), before);
}

TEST(QSqlDbTest, UpdateAndDeleteAddressTheRowByItsPermanentId)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData pale(&t.db, t.NewGrain(wxT("Pale"), 1));
    QData crystal(&t.db, t.NewGrain(wxT("Crystal"), 2));
    QSqlDb* sql = t.db.GetSql();
    ASSERT_GT(sql->Insert(table, pale), 0);
    ASSERT_GT(sql->Insert(table, crystal), 0);
    crystal.SetDouble(GRAIN_AMOUNT, 2.5);
    EXPECT_TRUE(sql->Update(table, crystal));
    EXPECT_TRUE(sql->Delete(table, pale));
    SqlPeek peek(t.path);
    EXPECT_EQ(peek.Rows("SELECT Name, Amount FROM Grain;"),
              (std::vector<std::string>{"Crystal|2.5"}));
    pale.Free();
    crystal.Free();
}

TEST(QSqlDbTest, FieldsAddedLaterGetColumnsWithTheirDefaults)
{
    wxString path;
    QVTempDir keep;
    {
        SqlTestDb old;
        old.path = keep.File(wxT("Old.sqlite"));
        ASSERT_TRUE(old.Open());
        QData table(&old.db, old.Table(GRAIN_TABLE));
        QData grain(&old.db, old.NewGrain(wxT("Vienna"), 3));
        ASSERT_GT(old.db.GetSql()->Insert(table, grain), 0);
        table.BaseTAdd(grain.GetId());
        path = old.path;
    }
    QVMessageRecorder boxes;
    SqlTestDb later(/*later=*/true);
    later.path = path;
    ASSERT_TRUE(later.Open());
    EXPECT_TRUE(boxes.Messages().empty());
    SqlPeek peek(path);
    // A default holding a quote is written as an SQL text literal, not cut short.
    std::vector<std::string> columns = peek.Rows("SELECT name, type, dflt_value FROM "
                                                 "pragma_table_info('Grain') WHERE cid > 6;");
    EXPECT_EQ(columns, (std::vector<std::string>{"Color|INT|'3'", "Origin|TEXT|'Brewer''s own'",
                                                 "Parts|TEXT|''"}));
    QData loaded(&later.db, later.Table(GRAIN_TABLE));
    ASSERT_EQ(loaded.TGetSize(), 1);
    QData grain(&later.db, loaded.TGetItem(0));
    EXPECT_EQ(grain.GetString(GRAIN_NAME), wxT("Vienna"));
    EXPECT_EQ(grain.GetInt(GRAIN_COLOR), 3);
    EXPECT_EQ(grain.GetString(GRAIN_ORIGIN), wxT("Brewer's own"));
    // The empty column of the new table field leaves the record's own empty table: no error.
    EXPECT_EQ(QData(&later.db, grain.GetObject(GRAIN_PARTS)).TGetSize(), 0);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(QSqlDbTest, AColumnNamedWithOtherCaseStopsTheUpgrade)
{
    SqlTestDb t;
    sqlite3* raw = nullptr;  // the file as another program wrote it
    ASSERT_EQ(sqlite3_open(t.path.utf8_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Grain(_PERMID_ INTEGER PRIMARY KEY, name TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    QVMessageRecorder boxes;
    ASSERT_TRUE(t.Open());
    // "Name" is not the column "name", but SQLite will not have both: the box is shown once and
    // the fields after it get no column either.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].text.Contains(wxT("duplicate column name")));
    SqlPeek peek(t.path);
    EXPECT_EQ(peek.Rows("SELECT name FROM pragma_table_info('Grain');"),
              (std::vector<std::string>{"_PERMID_", "name"}));
}

TEST(QSqlDbTest, ATableNameThatIsNoPlainIdentifierStaysOneName)
{
    SqlTestDb t;
    static const int tables[] = {GRAIN_TABLE, -1};
    static const int types[] = {GRAIN_TYPE};
    const wchar_t* hostile = wxT("Grain\"; DROP TABLE Other; --");
    ASSERT_TRUE(t.db.OpenAndLoadSql(t.path, tables, types, hostile));
    SqlPeek peek(t.path);
    ASSERT_TRUE(peek.Exec("CREATE TABLE Other(x);"));
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData grain(&t.db, t.NewGrain(wxT("Munich"), 1));
    EXPECT_GT(t.db.GetSql()->Insert(table, grain), 0);
    EXPECT_TRUE(t.db.GetSql()->Update(table, grain));
    EXPECT_EQ(t.db.GetSql()->GetCount(wxString(hostile)), 1);
    EXPECT_EQ(peek.One("SELECT count(*) FROM sqlite_master WHERE name='Other';"), "1");
    grain.Free();

    // A column name with a comma and quotes is one column in every statement.
    QSchema* odd = new QSchema(t.db, 20933, wxT("Odd"));
    odd->AddVText(20934, wxT("Salt, \"table\""), wxT(""));
    QData oddTable(&t.db, t.db.NewTable(20935, 20933, wxT("Odd"), true, 8));
    ASSERT_TRUE(t.db.GetSql()->CreateTable(*odd, nullptr));
    QData salt(&t.db, t.db.New(20933));
    salt.SetString(20934, wxT("Maldon"));
    ASSERT_GT(t.db.GetSql()->Insert(oddTable, salt), 0);
    salt.SetString(20934, wxT("Kosher"));
    EXPECT_TRUE(t.db.GetSql()->Update(oddTable, salt));
    EXPECT_TRUE(t.db.GetSql()->LoadTable(oddTable, /*emptyFirst=*/true));
    ASSERT_EQ(oddTable.TGetSize(), 1);
    EXPECT_EQ(QData(&t.db, oddTable.TGetItem(0)).GetString(20934), wxT("Kosher"));
    salt.Free();
    oddTable.Free();
}

TEST(QSqlDbTest, AFailedWholeTableWriteKeepsTheStoredRows)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    for (const wchar_t* name : {wxT("Old 1"), wxT("Old 2")})
        table.BaseTAdd(t.NewGrain(name, 1));
    ASSERT_TRUE(t.db.GetSql()->InsertTable(table, /*emptyFirst=*/true));
    int firstRow = QData(&t.db, table.TGetItem(0)).GetPermId();
    EXPECT_GT(firstRow, 0);

    // The second new item is refused by the file (a trigger stands in for a full disk).
    SqlPeek peek(t.path);
    ASSERT_TRUE(peek.Exec("CREATE TRIGGER refuse BEFORE INSERT ON Grain WHEN NEW.Name='Bad' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QData fresh(&t.db, t.db.NewTable(20925, GRAIN_TYPE, wxT("Grain"), true, 8));
    for (const wchar_t* name : {wxT("New 1"), wxT("Bad"), wxT("New 3")})
        fresh.BaseTAdd(t.NewGrain(name, 2));
    EXPECT_FALSE(t.db.GetSql()->InsertTable(fresh, /*emptyFirst=*/true));
    EXPECT_EQ(peek.Rows("SELECT Name FROM Grain ORDER BY _PERMID_;"),
              (std::vector<std::string>{"Old 1", "Old 2"}));
    EXPECT_EQ(QData(&t.db, fresh.TGetItem(0)).GetPermId(), 0);  // no row, no row id

    ASSERT_TRUE(peek.Exec("DROP TRIGGER refuse;"));
    EXPECT_TRUE(t.db.GetSql()->InsertTable(fresh, /*emptyFirst=*/true));
    EXPECT_EQ(peek.Rows("SELECT Name FROM Grain ORDER BY _PERMID_;"),
              (std::vector<std::string>{"New 1", "Bad", "New 3"}));
    QData empty(&t.db, t.db.NewTable(20926, GRAIN_TYPE, wxT("Grain"), true, 8));
    EXPECT_TRUE(t.db.GetSql()->InsertTable(empty, /*emptyFirst=*/true));
    EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), "0");
    fresh.Free();
    empty.Free();
}

// A disk that fills while SQLite keeps a group's pages in memory is found only at its commit:
// the failure is shown, none of the group's rows is in the file, and the connection takes writes
// again (they would otherwise join the open transaction and be lost when the file closes). A
// whole-table write that meets it is false and gives its items no row ids.
TEST(QSqlDbTest, ACommitRefusedByAFullDiskIsShownAndLaterWritesAreStored)
{
    QVDiskFaults faults;
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QSqlDb* sql = t.db.GetSql();
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData fresh(&t.db, t.db.NewTable(20925, GRAIN_TYPE, wxT("Grain"), true, 8));
    fresh.BaseTAdd(t.NewGrain(wxT("In a table write"), 3));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "a group of single inserts" : "a whole-table write");
        QVMessageRecorder boxes;
        bool written = false;
        if (round == 0)
        {
            ASSERT_TRUE(sql->BeginWrites());
            for (const wchar_t* name : {wxT("Lost 1"), wxT("Lost 2")})
            {
                QData grain(&t.db, t.NewGrain(name, 1));
                EXPECT_GT(sql->Insert(table, grain), 0);
                grain.Free();
            }
            faults.SetDiskFull(true);
            written = sql->EndWrites(/*keep=*/true);
        }
        else
        {
            faults.SetDiskFull(true);
            written = sql->InsertTable(fresh, /*emptyFirst=*/false);
            EXPECT_EQ(QData(&t.db, fresh.TGetItem(0)).GetPermId(), 0);
        }
        faults.SetDiskFull(false);
        EXPECT_FALSE(written);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_NE(boxes.Messages()[0].text.Find(wxT("full")), wxNOT_FOUND)
            << boxes.Messages()[0].text;
        EXPECT_TRUE(sqlite3_get_autocommit(sql->GetConnection()));
        SqlPeek peek(t.path);
        EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), "0");
    }
    // Room again: a later write is in the file, also after the file has been closed.
    QData later(&t.db, t.NewGrain(wxT("Later"), 2));
    EXPECT_GT(sql->Insert(table, later), 0);
    later.Free();
    sql->Close();
    SqlPeek peek(t.path);
    EXPECT_EQ(peek.Rows("SELECT Name FROM Grain;"), std::vector<std::string>{"Later"});
    fresh.Free();
}

TEST(QSqlDbTest, TouchUpdateSetsTheServersTimeAndIds)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData grain(&t.db, t.NewGrain(wxT("Pils"), 1));
    int row = t.db.GetSql()->Insert(table, grain);
    ASSERT_GT(row, 0);
    QVFixedClock clock(1800000000);
    struct Case
    {
        const wchar_t* date;
        int cloudId, extra;
        std::string expected;  // _MOD_|_CLOUDID_|_EXTRA_
    };
    wxDateTime local(1, wxDateTime::May, 2024, 10, 30, 0);  // the server's time is local time
    std::string may = std::to_string(local.GetTicks());
    std::string mayDay = std::to_string(wxDateTime(1, wxDateTime::May, 2024).GetTicks());
    const Case cases[] = {
        {wxT("2024-05-01T10:30:00"), 5000, 77, may + "|5000|77"},
        {wxT("2024-05-01 10:30:00"), -1, -1, may + "|5000|77"},  // ids left alone
        {wxT("2024-05-01"), 6000, -1, mayDay + "|6000|77"},
        {wxT(""), -1, 0, "1800000000|6000|0"},  // no time from the server: now
    };
    SqlPeek peek(t.path);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.date));
        EXPECT_TRUE(t.db.GetSql()->UpdateTouchDate(table, row, c.date, c.cloudId, c.extra));
        EXPECT_EQ(peek.One("SELECT _MOD_, _CLOUDID_, _EXTRA_ FROM Grain;"), c.expected);
    }
    grain.Free();
}

TEST(QSqlDbTest, FailuresShowTheDatabaseErrorBox)
{
    SqlTestDb t;
    QVMessageRecorder boxes;
    // Closed: nothing runs, nothing is shown.
    EXPECT_FALSE(t.db.GetSql()->Exec(wxT("CREATE TABLE x(y);")));
    EXPECT_EQ(t.db.GetSql()->GetCount(wxT("Grain")), 0);
    EXPECT_TRUE(boxes.Messages().empty());

    ASSERT_TRUE(t.Open());
    EXPECT_FALSE(t.db.GetSql()->TableExists(wxT("Missing")));
    EXPECT_EQ(t.db.GetSql()->GetCount(wxT("Missing")), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].title, wxT("QuillVane4"));
    EXPECT_TRUE(boxes.Messages()[0].text.StartsWith(
        wxT("<h2>Database Error</h2><p>Sql='SELECT COUNT(_PERMID_) FROM \"Missing\";'<p>Error='")));
    EXPECT_TRUE(boxes.Messages()[0].text.Contains(wxT("no such table: Missing")));

    // An update the file refuses says so; memory is the caller's to keep.
    SqlPeek peek(t.path);
    ASSERT_TRUE(peek.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Grain "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData grain(&t.db, t.NewGrain(wxT("Rye"), 1));
    ASSERT_GT(t.db.GetSql()->Insert(table, grain), 0);
    EXPECT_FALSE(t.db.GetSql()->Update(table, grain));
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_TRUE(boxes.Messages()[1].text.Contains(wxT("Error='Database Update failed'")));

    // A record whose row is gone: the change could not be kept, so it is no success.
    ASSERT_TRUE(peek.Exec("DROP TRIGGER refuse;"));
    ASSERT_TRUE(t.db.GetSql()->Delete(table, grain));
    EXPECT_FALSE(t.db.GetSql()->Update(table, grain));
    ASSERT_EQ(boxes.Messages().size(), 3u);
    EXPECT_TRUE(boxes.Messages()[2].text.Contains(wxT("Error='Database Update failed'")));

    QDb other;
    QVTempDir dir;
    EXPECT_FALSE(
        other.OpenAndLoadSql(dir.File(wxT("no/such/folder/x.sqlite")), nullptr, nullptr, nullptr));
    ASSERT_EQ(boxes.Messages().size(), 4u);
    EXPECT_TRUE(boxes.Messages()[3].text.Contains(wxT("Sql='Can't open database file'")));
    grain.Free();
}

// A brew with a table of additions and a mash sub-record holding a table of steps, kept in
// SQLite as local JSON texts.
TEST(QSqlDbTest, SubRecordsAndSubTablesReloadWithEveryItem)
{
    const int stepType = 7432, mashType = 7434, mashSteps = 7149, brewType = 20936;
    auto declare = [&](QDb& db)
    {
        QSchema* step = new QSchema(db, stepType, wxT("MashStep"));
        step->AddVText(20937, wxT("Name"), wxT(""));
        step->AddDouble(20938, wxT("Temp"), 152, 0);
        QSchema* mash = new QSchema(db, mashType, wxT("Mash"));
        mash->AddVText(20939, wxT("Name"), wxT(""));
        mash->AddTable(mashSteps, wxT("steps"), stepType);
        // The stored form finds the steps array by the member after it, as in the program's mash.
        mash->AddDouble(20948, wxT("GrainTemp"), 68, 0);
        QSchema* brew = new QSchema(db, brewType, wxT("Brew"));
        brew->AddVText(20944, wxT("Name"), wxT(""));
        brew->AddObject(20945, *mash, 0);
        brew->AddTable(20946, wxT("Additions"), stepType);
    };
    QVTempDir dir;
    wxString path = dir.File(wxT("Brews.sqlite"));
    static const int tables[] = {20947, -1};
    static const int types[] = {brewType};
    {
        QDb db;
        declare(db);
        ASSERT_TRUE(db.OpenAndLoadSql(path, tables, types, wxT("Brew")));
        QData table(&db, db.GetTopTable(20947));
        QData brew(&db, db.New(brewType));
        brew.SetString(20944, wxT("Festbier"));
        QData mash(&db, brew.GetObject(20945));
        mash.SetString(20939, wxT("Step \"mash\", three rests"));
        QData steps(&db, mash.GetObject(mashSteps));
        QData additions(&db, brew.GetObject(20946));
        const double temps[] = {122, 148, 168};
        for (double temp : temps)
        {
            QData step(&db, db.New(stepType));
            step.SetString(20937, wxString::Format(wxT("Rest at %.0f"), temp));
            step.SetDouble(20938, temp);
            steps.TAdd(step.GetId());
        }
        QData addition(&db, db.New(stepType));
        addition.SetString(20937, wxT("Irish moss"));
        additions.TAdd(addition.GetId());
        ASSERT_GT(db.GetSql()->Insert(table, brew), 0);
        table.BaseTAdd(brew.GetId());
    }
    QDb db;
    declare(db);
    ASSERT_TRUE(db.OpenAndLoadSql(path, tables, types, wxT("Brew")));
    QData table(&db, db.GetTopTable(20947));
    ASSERT_EQ(table.TGetSize(), 1);
    QData brew(&db, table.TGetItem(0));
    QData mash(&db, brew.GetObject(20945));
    EXPECT_EQ(mash.GetString(20939), wxT("Step \"mash\", three rests"));
    QData steps(&db, mash.GetObject(mashSteps));
    ASSERT_EQ(steps.TGetSize(), 3);
    EXPECT_EQ(QData(&db, steps.TGetItem(2)).GetString(20937), wxT("Rest at 168"));
    EXPECT_DOUBLE_EQ(QData(&db, steps.TGetItem(1)).GetDouble(20938), 148);
    QData additions(&db, brew.GetObject(20946));
    ASSERT_EQ(additions.TGetSize(), 1);
    EXPECT_EQ(QData(&db, additions.TGetItem(0)).GetString(20937), wxT("Irish moss"));
}
