// Tests of the option store: "Opts.sqlite" made from the resource options and upgraded with new
// ones, the typed reads and the rules for when a write reaches the file, the password pair with
// its key file, the readers it gives the floors below, and the real resource options.
#include "QOpts.h"

#include "QDataFolder.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVDiskFaults.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VLocaleFixture.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Option ids of these tests, with the types and defaults of their rows.
enum TestOptions
{
    OPT_NAME = 400,    // String ""
    OPT_COUNT = 401,   // Integer 5
    OPT_RATIO = 402,   // Double 1.25
    OPT_BREWED = 403,  // Date ""
    OPT_KEY = 404,     // names the key file; no row
    OPT_SECRET = 405,  // String ""
    OPT_LATER = 406,   // added to the resources after the first start
};

std::vector<QVResRow> OptionRows(bool later)
{
    std::vector<QVResRow> rows = {
        {"Option", OPT_NAME, "O_NAME", "Brewer", "", 0},
        {"Option", OPT_COUNT, "O_COUNT", "Batches", "5", 1},
        {"Option", OPT_RATIO, "O_RATIO", "Ratio", "1.25", 2},
        {"Option", OPT_BREWED, "O_BREWED", "Brewed", "", 3},
        {"Option", OPT_SECRET, "O_SECRET", "Secret", "", 0},
    };
    if (later)
    {
        rows.erase(rows.begin());  // an option the program no longer has
        rows.push_back({"Option", OPT_LATER, "O_LATER", "Later", "7", 1});
    }
    return rows;
}

// The texts the store shows, in these tests' own words: a box is checked for what it names.
std::vector<QVResRow> TextRows()
{
    return {
        {"String", S_OPTS_KEPT_ASIDE, "S_OPTS_KEPT_ASIDE", "kept as %s", ""},
        {"String", S_DATA_NOT_OPENED, "S_DATA_NOT_OPENED", "cannot read %s", ""},
        {"String", S_OPTS_IN_USE, "S_OPTS_IN_USE", "in use %s", ""},
        {"String", S_OPTS_NOT_READ, "S_OPTS_NOT_READ", "not read %s", ""},
        {"String", S_OPTS_NOT_STORED, "S_OPTS_NOT_STORED", "not stored %s", ""},
        {"String", S_OPTS_READ_ONLY, "S_OPTS_READ_ONLY", "read-only %s", ""},
        {"String", S_PROGRAM_CAPTION, "S_PROGRAM_CAPTION", "Brewing", ""},
    };
}

// The "sysopts" rows of a file as another program sees them: option id -> value.
std::map<int, std::string> StoredValues(const wxString& path)
{
    std::map<int, std::string> values;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT R_RID, R_VALUE FROM sysopts", -1, &stmt, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(stmt, 1);
            values[sqlite3_column_int(stmt, 0)] = text ? reinterpret_cast<const char*>(text) : "";
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
}

// Changes a stored value behind the store's back: a later write shows by undoing this.
void StoreBehind(const wxString& path, int option, const char* value)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE sysopts SET R_VALUE = ? WHERE R_RID = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, value, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, option);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

int Mode(const wxString& path)
{
    struct stat st = {};
    return stat(path.fn_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class QOptsStoreTest : public VLocaleFixture
{
protected:
    void SetUp() override
    {
        VLocaleFixture::SetUp();
        QOpts::SetAppDataDir(m_data.Path() + wxT("/"));
        UseResources(/*later=*/false);
    }
    void TearDown() override
    {
        m_opts.reset();
        QOpts::SetAppDataDir(wxEmptyString);
        VLocaleFixture::TearDown();
    }
    void UseResources(bool later)
    {
        wxString path = m_res.File(later ? wxT("Later.sqlite") : wxT("Resources.sqlite"));
        std::vector<QVResRow> rows = OptionRows(later);
        for (const QVResRow& row : TextRows())
            rows.push_back(row);
        ASSERT_TRUE(QVWriteResourceFile(path, rows));
        m_resources.reset(new QResource);
        ASSERT_TRUE(m_resources->LoadSqlResources(path));
    }
    QOpts& Open()
    {
        m_opts.reset(new QOpts);
        EXPECT_TRUE(m_opts->LoadOpts(m_resources.get()));
        return *m_opts;
    }
    wxString OptsPath() const { return m_data.File(wxT("Opts.sqlite")); }

    QVTempDir m_data, m_res;
    std::unique_ptr<QResource> m_resources;
    std::unique_ptr<QOpts> m_opts;
};

TEST_F(QOptsStoreTest, ANewDataFolderGetsEveryOptionWithItsDefault)
{
    QOpts& opts = Open();
    std::map<int, std::string> expected = {
        {OPT_NAME, ""}, {OPT_COUNT, "5"}, {OPT_RATIO, "1.25"}, {OPT_BREWED, ""}, {OPT_SECRET, ""}};
    EXPECT_EQ(StoredValues(OptsPath()), expected);
    EXPECT_EQ(Mode(OptsPath()), 0600);
    EXPECT_EQ(opts.GetInt(OPT_COUNT), 5);
    EXPECT_DOUBLE_EQ(opts.GetDouble(OPT_RATIO), 1.25);
    QData row(&opts, opts.FindOpt(OPT_RATIO));
    EXPECT_EQ(row.GetString(QOpts::R_NAME), wxT("O_RATIO"));
    EXPECT_EQ(row.GetString(QOpts::R_OPTNAME), wxT("Ratio"));
    EXPECT_EQ(row.GetInt(QOpts::R_TYPE), 2);
}

TEST_F(QOptsStoreTest, OptionsAddedLaterAppearAndNoneIsRemoved)
{
    Open().SetInt(OPT_COUNT, 9);
    m_opts.reset();
    UseResources(/*later=*/true);
    QOpts& opts = Open();
    std::map<int, std::string> expected = {{OPT_NAME, ""},   {OPT_COUNT, "9"}, {OPT_RATIO, "1.25"},
                                           {OPT_BREWED, ""}, {OPT_SECRET, ""}, {OPT_LATER, "7"}};
    EXPECT_EQ(StoredValues(OptsPath()), expected);
    EXPECT_EQ(opts.GetInt(OPT_LATER), 7);
}

TEST_F(QOptsStoreTest, OnlyARealChangeIsWritten)
{
    QOpts& opts = Open();
    // Each case sets the store's own value (or one within 0.0001 of it) after the file was
    // changed behind its back: the file keeps the outside value when nothing is written.
    StoreBehind(OptsPath(), OPT_COUNT, "outside");
    opts.SetInt(OPT_COUNT, 5);
    StoreBehind(OptsPath(), OPT_NAME, "outside");
    opts.SetString(OPT_NAME, wxT(""));
    StoreBehind(OptsPath(), OPT_RATIO, "outside");
    opts.SetDouble(OPT_RATIO, 1.25005);
    std::map<int, std::string> stored = StoredValues(OptsPath());
    EXPECT_EQ(stored[OPT_COUNT], "outside");
    EXPECT_EQ(stored[OPT_NAME], "outside");
    EXPECT_EQ(stored[OPT_RATIO], "outside");

    opts.SetInt(OPT_COUNT, 6);
    opts.SetString(OPT_NAME, wxT("Ana"));
    opts.SetDouble(OPT_RATIO, 1.5);
    stored = StoredValues(OptsPath());
    EXPECT_EQ(stored[OPT_COUNT], "6");
    EXPECT_EQ(stored[OPT_NAME], "Ana");
    EXPECT_EQ(stored[OPT_RATIO], "1.50000000");
    EXPECT_FALSE(opts.SetOptValue(999, wxT("x")));  // no row: nothing created
    EXPECT_EQ(opts.FindOpt(999), 0);
}

TEST_F(QOptsStoreTest, DoublesAreStoredWithAPointUnderAnyLocale)
{
    UseDecimalComma();
    QOpts& opts = Open();
    opts.SetDouble(OPT_RATIO, 1.5);
    EXPECT_EQ(StoredValues(OptsPath())[OPT_RATIO], "1.50000000");
    EXPECT_DOUBLE_EQ(opts.GetDouble(OPT_RATIO), 1.5);
}

TEST_F(QOptsStoreTest, DatesAndUnreadableNumbers)
{
    QVFixedClock clock(1767225600);  // 2026-01-01 00:00 UTC
    QOpts& opts = Open();
    wxDateTime date;
    opts.GetDate(OPT_BREWED, date);  // empty: now
    EXPECT_EQ(date.GetTicks(), 1767225600);
    opts.SetDate(OPT_BREWED, wxDateTime(14, wxDateTime::Mar, 2026));
    EXPECT_EQ(StoredValues(OptsPath())[OPT_BREWED], "2026-03-14");
    opts.GetDate(OPT_BREWED, date);
    EXPECT_EQ(date.FormatISODate(), wxT("2026-03-14"));

    opts.SetString(OPT_NAME, wxT("twelve"));
    EXPECT_EQ(opts.GetInt(OPT_NAME), 0);
    EXPECT_EQ(opts.GetInt(999), 0);
    EXPECT_EQ(opts.GetString(999), wxT(""));
}

TEST_F(QOptsStoreTest, ThePasswordsKeyLivesInItsOwnFileOnly)
{
    QOpts& opts = Open();
    wxString password = wxString::FromUTF8("Zażółć hop 42");
    opts.SetPassword(OPT_KEY, OPT_SECRET, password);
    wxString keyPath = QOpts::GetKeyFilePath(OPT_KEY);
    wxString key;
    ASSERT_TRUE(wxFFile(keyPath).ReadAll(&key));
    EXPECT_EQ(key.length(), 16u);
    EXPECT_EQ(Mode(keyPath), 0600);
    std::string cipher = StoredValues(OptsPath())[OPT_SECRET];
    EXPECT_EQ(cipher.size(), 13u * 8 + 8);  // 8 per character, the odd one padded to a block
    EXPECT_EQ(QVReadFileBytes(OptsPath()).find(key.ToStdString()), std::string::npos);

    wxString read;
    opts.GetPassword(OPT_KEY, OPT_SECRET, read);
    EXPECT_EQ(read, password);

    // The same password saved again is enciphered afresh.
    opts.SetPassword(OPT_KEY, OPT_SECRET, password);
    EXPECT_NE(StoredValues(OptsPath())[OPT_SECRET], cipher);
    opts.GetPassword(OPT_KEY, OPT_SECRET, read);
    EXPECT_EQ(read, password);
}

TEST_F(QOptsStoreTest, APasswordWithoutItsKeyReadsAsEmpty)
{
    QOpts& opts = Open();
    wxString password = wxT("secret");
    opts.SetPassword(OPT_KEY, OPT_SECRET, password);
    wxString keyPath = QOpts::GetKeyFilePath(OPT_KEY);

    struct Case
    {
        const char* what;
        const char* key;  // null: no key file
    } cases[] = {
        {"key file missing, as after a restore elsewhere", nullptr},
        {"key that is not hexadecimal", "zzzzzzzzzzzzzzzz"},
        {"key of the wrong length", "0123"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRemoveFile(keyPath);
        if (c.key)
            wxFFile(keyPath, wxT("wb")).Write(wxString(c.key));
        wxString read = wxT("left over");
        opts.GetPassword(OPT_KEY, OPT_SECRET, read);
        EXPECT_EQ(read, wxT(""));
    }
}

TEST_F(QOptsStoreTest, AnEmptyPasswordEmptiesTheValueAndTheKey)
{
    QOpts& opts = Open();
    wxString password = wxT("secret");
    opts.SetPassword(OPT_KEY, OPT_SECRET, password);
    wxString none;
    opts.SetPassword(OPT_KEY, OPT_SECRET, none);
    EXPECT_EQ(StoredValues(OptsPath())[OPT_SECRET], "");
    EXPECT_FALSE(wxFileName::FileExists(QOpts::GetKeyFilePath(OPT_KEY)));
    wxString read = wxT("left over");
    opts.GetPassword(OPT_KEY, OPT_SECRET, read);
    EXPECT_EQ(read, wxT(""));
}

TEST_F(QOptsStoreTest, AStoreThatCannotOpenStaysEmpty)
{
    QVMessageRecorder messages;
    QOpts::SetAppDataDir(m_data.File(wxT("missing/")));
    QOpts opts;
    EXPECT_FALSE(opts.LoadOpts(m_resources.get()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
    opts.SetInt(OPT_COUNT, 3);
    EXPECT_EQ(opts.GetInt(OPT_COUNT), 0);
}

namespace
{
// The data folder's files, by name, in order.
std::vector<std::string> FilesIn(const wxString& folder)
{
    std::vector<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
         more = dir.GetNext(&name))
        names.push_back(name.ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

// Where a damaged options file is kept at the time `now`: its name says what it is and when.
wxString KeptName(time_t now, int n)
{
    return wxT("Opts-damaged-") + wxDateTime(now).Format(wxT("%Y%m%d-%H%M%S")) +
           (n == 1 ? wxString() : wxString::Format(wxT("-%d"), n)) + wxT(".sqlite");
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}
}  // namespace

// An options file that is no database (a failing disk or a copying tool leaves one), or whose
// pages are damaged, is kept aside byte for byte under a name that says so, and the options
// start again from their defaults, said in one box that names where the file is kept; an empty
// file is an empty database and gets the defaults without a word.
TEST_F(QOptsStoreTest, AnOptionsFileThatIsNoDatabaseIsKeptAsideAndTheDefaultsTakeItsPlace)
{
    // A real options file whose pages after the first (which holds the schema) are overwritten:
    // its table is gone, its schema still reads.
    Open().SetString(OPT_NAME, wxT("Ana"));
    m_opts.reset();
    std::string damagedTable = QVReadFileBytes(OptsPath());
    const size_t page = 4096;  // SQLite's default page size
    ASSERT_GT(damagedTable.size(), page);
    std::fill(damagedTable.begin() + page, damagedTable.end(), '\x5a');
    std::mt19937 generator(20260101);
    std::string noise(8192, '\0');
    for (char& byte : noise)
        byte = char(generator() & 0xff);
    const struct
    {
        const char* name;
        std::string bytes;
        bool keptAside;
    } cases[] = {
        {"random bytes", noise, true},
        {"text", "Pale ale, 5 gallons, Cascade at 60 minutes\n", true},
        {"a cut header", std::string("SQLite format 3\0\x10\x00", 19), true},
        {"a damaged table", damagedTable, true},
        {"empty", "", false},
    };
    // The defaults of OptionRows.
    const std::map<int, std::string> defaults = {
        {OPT_NAME, ""}, {OPT_COUNT, "5"}, {OPT_RATIO, "1.25"}, {OPT_BREWED, ""}, {OPT_SECRET, ""}};
    const time_t now = 1767225600;  // 2026-01-01 00:00 UTC
    QVFixedClock clock(now);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVTempDir data;
        QOpts::SetAppDataDir(data.Path() + wxT("/"));
        WriteBytes(data.File(wxT("Opts.sqlite")), c.bytes);
        QVMessageRecorder messages;
        QOpts opts;
        ASSERT_TRUE(opts.LoadOpts(m_resources.get()));
        EXPECT_EQ(opts.GetInt(OPT_COUNT), 5);
        EXPECT_EQ(StoredValues(data.File(wxT("Opts.sqlite"))), defaults);
        if (!c.keptAside)
        {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(FilesIn(data.Path()), std::vector<std::string>{"Opts.sqlite"});
            continue;
        }
        const wxString kept = data.File(KeptName(now, 1));
        EXPECT_EQ(FilesIn(data.Path()),
                  (std::vector<std::string>{KeptName(now, 1).ToStdString(), "Opts.sqlite"}));
        EXPECT_TRUE(QVReadFileBytes(kept) == c.bytes) << "the kept file's bytes differ";
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Brewing"));
        EXPECT_EQ(messages.Messages()[0].text, wxT("kept as ") + kept);
    }
}

// A second damaged options file in the same second is kept beside the first, never over it; when
// every name the store may keep one under is taken, the start ends at the file, said once, and the
// file stays as it is.
TEST_F(QOptsStoreTest, ADamagedOptionsFileIsNeverKeptOverAnother)
{
    const time_t now = 1767225600;  // 2026-01-01 00:00 UTC
    QVFixedClock clock(now);
    for (const char* bytes : {"the first damaged file", "the second damaged file"})
    {
        SCOPED_TRACE(bytes);
        WriteBytes(OptsPath(), bytes);
        QVMessageRecorder messages;
        QOpts opts;
        ASSERT_TRUE(opts.LoadOpts(m_resources.get()));
        EXPECT_EQ(messages.Messages().size(), 1u);
    }
    EXPECT_EQ(QVReadFileBytes(m_data.File(KeptName(now, 1))), "the first damaged file");
    EXPECT_EQ(QVReadFileBytes(m_data.File(KeptName(now, 2))), "the second damaged file");

    for (int n = 3; n <= QDataFolder::DAMAGED_KEPT_MOST; ++n)
        WriteBytes(m_data.File(KeptName(now, n)), "taken");
    const std::vector<std::string> files = FilesIn(m_data.Path());
    WriteBytes(OptsPath(), "the third damaged file");
    QVMessageRecorder messages;
    QOpts opts;
    EXPECT_FALSE(opts.LoadOpts(m_resources.get()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxT("cannot read ") + OptsPath());
    EXPECT_EQ(QVReadFileBytes(OptsPath()), "the third damaged file");
    EXPECT_EQ(FilesIn(m_data.Path()), files);
    EXPECT_EQ(QVReadFileBytes(m_data.File(KeptName(now, 1))), "the first damaged file");
    EXPECT_EQ(opts.GetInt(OPT_COUNT), 0);
}

namespace
{
// The locks another program may hold on the options file: every read waits for the first, every
// write for the second, whose change of "Batches" (OPT_COUNT, 5 before) is not yet in the file.
const struct
{
    const char* name;
    const char* statements;
    int countLetGo;  // "Batches" once the lock is let go
} OTHER_PROGRAMS_LOCKS[] = {
    {"locked whole", "BEGIN EXCLUSIVE;", 5},
    {"being changed", "BEGIN IMMEDIATE; UPDATE sysopts SET R_VALUE = '9' WHERE R_RID = 401;", 9},
};
}  // namespace

// An options file that another program holds locked through the wait, or that the folder's locks
// fail to reach, is no damaged file: the start ends at it with one box saying so and naming it,
// nothing beside it is made and its bytes stay as they were; once the lock is let go, the same
// file loads with the brewer's settings and no word.
TEST_F(QOptsStoreTest, AnOptionsFileInUseOrUnreadEndsTheStartAndStaysAsItIs)
{
    Open().SetString(OPT_NAME, wxT("Ana"));
    m_opts.reset();
    QVDiskFaults faults;
    faults.SetOnWait([] {});  // no lock is let go while the store waits
    struct Case
    {
        const char* name;
        const char* statements;  // null: no other program, the locks fail
        std::string told;        // the box's text before the path
    };
    std::vector<Case> cases;
    for (const auto& lock : OTHER_PROGRAMS_LOCKS)
        cases.push_back({lock.name, lock.statements, "in use "});
    cases.push_back({"locks that fail", nullptr, "not read "});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = QVReadFileBytes(OptsPath());
        std::unique_ptr<QVOtherProgramLock> holder;
        if (c.statements)
            holder.reset(new QVOtherProgramLock(OptsPath(), c.statements));
        const std::vector<std::string> files = FilesIn(m_data.Path());
        const int waits = faults.Waits();
        {
            QVMessageRecorder messages;
            faults.SetLocksFail(!c.statements);
            QOpts opts;
            EXPECT_FALSE(opts.LoadOpts(m_resources.get()));
            faults.SetLocksFail(false);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].title, wxT("Brewing"));
            EXPECT_EQ(messages.Messages()[0].text.ToStdString(), c.told + OptsPath().ToStdString());
            EXPECT_EQ(opts.GetInt(OPT_COUNT), 0);
        }
        if (c.statements)
        {
            EXPECT_GT(faults.Waits(), waits) << "the file in use was not waited for";
        }
        EXPECT_EQ(FilesIn(m_data.Path()), files);
        EXPECT_TRUE(QVReadFileBytes(OptsPath()) == bytes) << "the file's bytes changed";
        holder.reset();

        QVMessageRecorder later;
        EXPECT_EQ(Open().GetString(OPT_NAME), wxT("Ana"));
        m_opts.reset();
        EXPECT_TRUE(later.Messages().empty());
    }
}

// A lock another program lets go of while the store waits costs nothing: the options load as
// that program left them, without a box, and the file stays alone in the data folder.
TEST_F(QOptsStoreTest, AnOptionsFileLetGoWithinTheWaitLoadsAsUsual)
{
    Open();
    m_opts.reset();
    for (const auto& lock : OTHER_PROGRAMS_LOCKS)
    {
        SCOPED_TRACE(lock.name);
        StoreBehind(OptsPath(), OPT_COUNT, "5");
        QVOtherProgramLock holder(OptsPath(), lock.statements);
        QVDiskFaults faults;
        faults.SetOnWait([&] { holder.Release(); });
        QVMessageRecorder messages;
        QOpts opts;
        EXPECT_TRUE(opts.LoadOpts(m_resources.get()));
        EXPECT_GT(faults.Waits(), 0);
        EXPECT_TRUE(messages.Messages().empty());
        // The other program's change, committed when it let go, is read: the wait came first.
        EXPECT_EQ(opts.GetInt(OPT_COUNT), lock.countLetGo);
        EXPECT_EQ(FilesIn(m_data.Path()), std::vector<std::string>{"Opts.sqlite"});
    }
}

// A database browser that opens a query on the options file after the start holds its read
// lock, which every write needs gone before it commits. The start's wait is over by then: each
// settings write fails at once rather than wait for the browser (no wait at all, as SQLite's
// sleeps between tries show), and the first says, in the program's own box, that the settings
// cannot be stored. No database error box shows, none for the exit's writes grouped in one
// commit, and no second box for a write made while the first is open. The values set hold for
// the run; the file keeps what it held. Once the browser lets go, settings are stored again.
TEST_F(QOptsStoreTest, SettingsWrittenWhileAnotherProgramReadsTheFileAreSaidOnceAndHoldForTheRun)
{
    QVDiskFaults faults;
    faults.SetOnWait([] {});  // a wait would cost no time, and be counted
    QOpts& opts = Open();
    wxString wait;
    ASSERT_TRUE(opts.GetSql()->QueryOne(wxT("PRAGMA busy_timeout;"), wait));
    EXPECT_EQ(wait, wxT("0"));
    QVOtherProgramLock browser(OptsPath(), "BEGIN; SELECT count(*) FROM sysopts;");
    const std::map<int, std::string> stored = StoredValues(OptsPath());
    {
        QVMessageRecorder messages;
        // A sash dragged while the box is open: its loop runs the queued events.
        messages.BeforeAnswer([&] { opts.SetDouble(OPT_RATIO, 1.5); });
        opts.SetInt(OPT_COUNT, 7);
        opts.SetString(OPT_NAME, wxT("Ana"));
        opts.SetDate(OPT_BREWED, wxDateTime(1, wxDateTime::Mar, 2026));
        // The exit's writes: the size held since the window opened, and the window's state.
        ASSERT_TRUE(opts.GetSql()->BeginWrites());
        opts.SetOptValue(OPT_NAME, opts.GetOptValue(OPT_NAME));
        opts.SetInt(OPT_COUNT, 8);
        EXPECT_FALSE(opts.GetSql()->EndWrites(/*keep=*/true));
        EXPECT_EQ(faults.Waits(), 0) << "a write waited for the browser";
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Brewing"));
        EXPECT_EQ(messages.Messages()[0].text.ToStdString(),
                  "not stored " + OptsPath().ToStdString());
        EXPECT_EQ(opts.GetInt(OPT_COUNT), 8);
        EXPECT_EQ(opts.GetString(OPT_NAME), wxT("Ana"));
        EXPECT_DOUBLE_EQ(opts.GetDouble(OPT_RATIO), 1.5);
        EXPECT_EQ(opts.GetString(OPT_BREWED), wxT("2026-03-01"));
        EXPECT_EQ(StoredValues(OptsPath()), stored);
    }
    browser.Release();
    QVMessageRecorder later;
    opts.SetInt(OPT_COUNT, 9);
    EXPECT_EQ(StoredValues(OptsPath())[OPT_COUNT], "9");
    EXPECT_TRUE(later.Messages().empty());
}

// A settings file its owner may not write (the brewer made it read-only) loads, but takes no
// write: the first refused write says so, once, in the program's own box, with no database error
// box for the row of an option added since nor for any later write. Every value set holds for the
// run, and the option added since reads its default. The file keeps its bytes and its mode.
TEST_F(QOptsStoreTest, AReadOnlySettingsFileIsSaidOnceAndHoldsForTheRun)
{
    Open().SetInt(OPT_COUNT, 6);
    m_opts.reset();
    UseResources(/*later=*/true);
    ASSERT_EQ(chmod(OptsPath().fn_str(), 0400), 0);
    const std::string bytes = QVReadFileBytes(OptsPath());
    {
        QVMessageRecorder messages;
        QOpts& opts = Open();
        EXPECT_EQ(opts.GetInt(OPT_COUNT), 6);
        opts.SetInt(OPT_COUNT, 8);  // not the added option's default of 7, which must still show
        opts.SetDouble(OPT_RATIO, 1.5);
        opts.SetDate(OPT_BREWED, wxDateTime(1, wxDateTime::Mar, 2026));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Brewing"));
        EXPECT_EQ(messages.Messages()[0].text.ToStdString(),
                  "read-only " + OptsPath().ToStdString());
        EXPECT_EQ(opts.GetInt(OPT_LATER), 7);
        EXPECT_EQ(opts.GetInt(OPT_COUNT), 8);
        EXPECT_DOUBLE_EQ(opts.GetDouble(OPT_RATIO), 1.5);
        EXPECT_EQ(opts.GetString(OPT_BREWED), wxT("2026-03-01"));
    }
    EXPECT_TRUE(QVReadFileBytes(OptsPath()) == bytes) << "the file's bytes changed";
    EXPECT_EQ(Mode(OptsPath()), 0400);
}

TEST_F(QOptsStoreTest, OlderOptionsRecordTakesTheDefaults)
{
    QOpts& opts = Open();
    QData resourceOptions(m_resources.get(), m_resources->GetTopTable(QResource::RES_OPTION));
    opts.InitOldOptsSchema(resourceOptions);
    QData& old = opts.GetOldOpts();
    ASSERT_TRUE(old.IsValid());
    EXPECT_EQ(old.GetInt(OPT_COUNT), 5);
    EXPECT_DOUBLE_EQ(old.GetDouble(OPT_RATIO), 1.25);
    EXPECT_TRUE(old.IsDate(OPT_BREWED));
}

// The real resource options: every option the library reads has its row, and the readers the
// store installs read them.
TEST(QOptsStagedTest, TheLibrarysReadersReachTheStore)
{
    QVTempDir data;
    QResource res;
    QOpts* opts = new QOpts;
    SetOpts(opts);
    ASSERT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, *opts));

    for (int id : {O_GRAIN_VOLUME, O_GRAIN_HEAT, O_HOP_FIRST_WORT, O_HOP_MASH, O_HOP_LEAF,
                   O_HOP_PLUG, O_HOP_FORMS_ON, O_HOP_MODEL, O_HOP_PELLET, O_CLOUD_USER,
                   O_CLOUD_PASSWORD, O_PRINT_SCALE, O_CUSTOM_ALARM, O_CLOUD_SERVER})
    {
        SCOPED_TRACE(id);
        EXPECT_NE(opts->FindOpt(id), 0);
    }
    EXPECT_EQ(QReadIntOption(O_PRINT_SCALE, -1), 100);
    EXPECT_EQ(QReadIntOption(999999, -1), -1);
    EXPECT_EQ(QReadIntOption(999999, -2), -2);  // a missing option gives each caller's fallback
    // A value read is kept for the next read: every change of the option is read anew.
    const struct
    {
        const char* change;
        std::function<void()> make;
        int expected;
    } changes[] = {
        {"set to 90", [&] { opts->SetInt(O_PRINT_SCALE, 90); }, 90},
        {"set back to 100", [&] { opts->SetInt(O_PRINT_SCALE, 100); }, 100},
        {"no store", [] { SetOpts(nullptr); }, -1},
        {"the store again", [&] { SetOpts(opts); }, 100},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(QReadIntOption(O_PRINT_SCALE, -1), c.expected);
    }
    EXPECT_EQ(VCurl::GetBaseAddress(), opts->GetString(O_CLOUD_SERVER));

    // The address follows the option at the next start.
    opts->SetString(O_CLOUD_SERVER, wxT("https://brew.test/"));
    VLibCleanup();
    EXPECT_EQ(QGetOpt(), nullptr);
    QOpts again;
    SetOpts(&again);
    ASSERT_TRUE(again.LoadOpts(&res));
    EXPECT_EQ(VCurl::GetBaseAddress(), wxT("https://brew.test"));
    SetOpts(nullptr);
    EXPECT_EQ(QReadIntOption(O_PRINT_SCALE, -1), -1);  // no store: the fallback
    VCurl::SetBaseAddress(wxT("https://cloud.quillvane.example"));
    QOpts::SetAppDataDir(wxEmptyString);
}

// ---- Full disks and a failing random source ---------------------------------------------------

// Makes every change of "sysopts" fail as a full disk would (`full`), or ends that, through a
// second connection.
void SetDiskFull(const wxString& path, bool full)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    const char* sql = full ? "CREATE TRIGGER full BEFORE UPDATE ON sysopts "
                             "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END;"
                           : "DROP TRIGGER full;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

bool FailingRandomSource(unsigned char*, size_t)
{
    return false;
}

TEST_F(QOptsStoreTest, AWriteThatCannotReachTheFileIsReportedAndChangesNothing)
{
    // 1. A trigger refuses the update; 2. the file may not grow by the page a long text needs.
    QOpts& opts = Open();
    opts.SetString(OPT_NAME, wxT("Ana"));
    const wxString longText(wxT('x'), 20000);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        QVMessageRecorder messages;
        if (round == 0)
            SetDiskFull(OptsPath(), /*full=*/true);
        else
        {
            wxString pages;
            ASSERT_TRUE(opts.GetSql()->QueryOne(wxT("PRAGMA page_count;"), pages));
            ASSERT_TRUE(opts.GetSql()->Exec(wxT("PRAGMA max_page_count = ") + pages + wxT(";")));
        }
        EXPECT_FALSE(opts.SetOptValue(OPT_NAME, round == 0 ? wxString(wxT("Bea")) : longText));
        EXPECT_EQ(opts.GetString(OPT_NAME), wxT("Ana"));
        EXPECT_EQ(StoredValues(OptsPath())[OPT_NAME], "Ana");
        EXPECT_EQ(messages.Messages().size(), 1u);  // the database error box
        if (round == 0)
            SetDiskFull(OptsPath(), /*full=*/false);
    }
}

TEST_F(QOptsStoreTest, APasswordChangeThatCannotBeStoredKeepsTheOldPasswordAndKey)
{
    QOpts& opts = Open();
    wxString old = wxT("old secret");
    ASSERT_TRUE(opts.SetPassword(OPT_KEY, OPT_SECRET, old));
    const wxString keyPath = QOpts::GetKeyFilePath(OPT_KEY);
    const std::string oldKey = QVReadFileBytes(keyPath);
    const std::string oldCipher = StoredValues(OptsPath())[OPT_SECRET];

    struct Case
    {
        const char* what;
        long long keyRoom;  // bytes the disk takes; -1: no limit
        bool optionFails;
        bool randomFails;
    } cases[] = {
        {"the new key file finds no room", 0, false, false},
        {"the new key file is cut short", 5, false, false},
        {"the option store cannot be written", -1, true, false},
        {"no random bytes for a new key", -1, false, true},
        // The journal (a key, a line feed, 80 characters of text, a line feed) fits; the key
        // file that follows the stored text does not: the old text goes back.
        {"the key file finds no room after the text", 98, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVMessageRecorder messages;
        std::unique_ptr<QVFullDisk> disk;
        if (c.keyRoom >= 0)
            disk.reset(new QVFullDisk(m_data.Path(), c.keyRoom));
        if (c.optionFails)
            SetDiskFull(OptsPath(), /*full=*/true);
        VRandomSource previous = c.randomFails ? VSetRandomSource(FailingRandomSource) : nullptr;
        wxString fresh = wxT("new secret");
        EXPECT_FALSE(opts.SetPassword(OPT_KEY, OPT_SECRET, fresh));
        if (c.randomFails)
            VSetRandomSource(previous);
        disk.reset();
        EXPECT_EQ(QVReadFileBytes(keyPath), oldKey);
        EXPECT_EQ(StoredValues(OptsPath())[OPT_SECRET], oldCipher);
        EXPECT_FALSE(wxFileName::FileExists(keyPath + wxT(".new")));
        wxString read;
        opts.GetPassword(OPT_KEY, OPT_SECRET, read);
        EXPECT_EQ(read, old);
        if (c.optionFails)
            SetDiskFull(OptsPath(), /*full=*/false);
    }
    wxString fresh = wxT("new secret");
    EXPECT_TRUE(opts.SetPassword(OPT_KEY, OPT_SECRET, fresh));
    wxString read;
    opts.GetPassword(OPT_KEY, OPT_SECRET, read);
    EXPECT_EQ(read, fresh);
}

// A change of the password killed at each moment a file reaches the disk (the journal, the
// option store's commit, the key file, the folder): a start afterwards reads the old password or
// the new one, never a key that does not fit its text, and no journal is left once the pair has
// been read.
TEST_F(QOptsStoreTest, APasswordChangeKilledAtAnyMomentLeavesTheOldPairOrTheNew)
{
    QVDiskFaults faults;
    {
        QOpts& opts = Open();
        wxString old = wxT("old secret");
        ASSERT_TRUE(opts.SetPassword(OPT_KEY, OPT_SECRET, old));
        m_opts.reset();
    }
    const std::string oldKey = QVReadFileBytes(QOpts::GetKeyFilePath(OPT_KEY));
    const std::map<int, std::string> oldValues = StoredValues(OptsPath());
    // A child changes the password, killed after moment `kill` (0: never); it ends with the
    // number of moments the change had.
    auto change = [this, &faults](int kill)
    {
        return QVRunForked(
            [&]
            {
                QOpts& opts = Open();
                faults.KillAfter(kill);
                wxString fresh = wxT("new secret");
                const bool stored = opts.SetPassword(OPT_KEY, OPT_SECRET, fresh);
                return stored ? faults.Moments() : 255;
            });
    };
    const int whole = change(0);
    ASSERT_TRUE(WIFEXITED(whole));
    const int moments = WEXITSTATUS(whole);
    ASSERT_GT(moments, 3);
    ASSERT_LT(moments, 255);
    bool sawOld = false, sawNew = false;
    for (int kill = 1; kill <= moments + 1; ++kill)
    {
        SCOPED_TRACE(kill);
        // The state before the change, each time.
        {
            wxFFile key(QOpts::GetKeyFilePath(OPT_KEY), wxT("wb"));
            key.Write(oldKey.data(), oldKey.size());
        }
        StoreBehind(OptsPath(), OPT_SECRET, oldValues.at(OPT_SECRET).c_str());
        wxRemoveFile(QOpts::GetPasswordJournalPath(OPT_KEY));
        const int status = change(kill);
        EXPECT_TRUE(kill > moments ? WIFEXITED(status) : QVWasKilled(status)) << status;
        wxString read;
        Open().GetPassword(OPT_KEY, OPT_SECRET, read);
        EXPECT_TRUE(read == wxT("old secret") || read == wxT("new secret")) << read;
        sawOld = sawOld || read == wxT("old secret");
        sawNew = sawNew || read == wxT("new secret");
        EXPECT_FALSE(wxFileName::Exists(QOpts::GetPasswordJournalPath(OPT_KEY)));
        m_opts.reset();
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// A change that happened (the option store holds its text) but whose key could not follow yet
// keeps its journal, the only home of the key that fits the stored text. A new change while the
// disk is still full is refused and leaves that journal alone; once there is room, reading the
// pair finishes the earlier change.
TEST_F(QOptsStoreTest, ANewPasswordNeverReplacesAnUnfinishedChange)
{
    QOpts& opts = Open();
    const wxString keyPath = QOpts::GetKeyFilePath(OPT_KEY);
    const wxString journal = QOpts::GetPasswordJournalPath(OPT_KEY);
    wxString first = wxT("first secret"), second = wxT("second secret");
    ASSERT_TRUE(opts.SetPassword(OPT_KEY, OPT_SECRET, first));
    const std::string firstKey = QVReadFileBytes(keyPath);
    ASSERT_TRUE(opts.SetPassword(OPT_KEY, OPT_SECRET, second));
    // The state a full disk leaves after the second change's text was stored: its key only in
    // the journal, the first key still in the key file.
    const std::string journalBytes =
        QVReadFileBytes(keyPath) + "\n" + StoredValues(OptsPath())[OPT_SECRET] + "\n";
    {
        wxFFile file(journal, wxT("wb"));
        ASSERT_TRUE(file.Write(journalBytes.data(), journalBytes.size()));
        wxFFile key(keyPath, wxT("wb"));
        ASSERT_TRUE(key.Write(firstKey.data(), firstKey.size()));
    }
    {
        QVFullDisk disk(m_data.Path(), /*room=*/0);
        wxString third = wxT("third secret");
        EXPECT_FALSE(opts.SetPassword(OPT_KEY, OPT_SECRET, third));
    }
    EXPECT_EQ(QVReadFileBytes(journal), journalBytes);
    wxString read;
    opts.GetPassword(OPT_KEY, OPT_SECRET, read);
    EXPECT_EQ(read, second);
    EXPECT_FALSE(wxFileName::Exists(journal));
}

// The chooser's cloud box and printing through the browser had no option rows, so their state
// could never be kept; with their rows a written value reaches "Opts.sqlite".
TEST(QOptsStagedTest, TheChooserAndPrintingOptionsAreKept)
{
    QVTempDir data;
    QResource res;
    {
        QOpts opts;
        ASSERT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, opts));
        for (int id : {O_CLOUD_RECIPES, O_PRINT_IN_BROWSER})
        {
            SCOPED_TRACE(id);
            ASSERT_NE(opts.FindOpt(id), 0);
            EXPECT_EQ(opts.GetInt(id), 0);  // the rows' default
            opts.SetInt(id, 1);
        }
    }
    QOpts again;
    ASSERT_TRUE(again.LoadOpts(&res));
    EXPECT_EQ(again.GetInt(O_CLOUD_RECIPES), 1);
    EXPECT_EQ(again.GetInt(O_PRINT_IN_BROWSER), 1);
    QOpts::SetAppDataDir(wxEmptyString);
}
}  // namespace
