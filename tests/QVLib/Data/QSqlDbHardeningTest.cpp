// SQLite files that other programs, older versions or damage have shaped: texts that are no valid
// UTF-8, sub-tables nested two levels deep in a column, tables without the system columns, inserts
// the file refuses, tables and columns taken away while open, numbers beyond what a field holds,
// and numbers and dates stored as text.
#include "SqlTestTypes.h"
#include "VLocale.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

TEST(QSqlDbHardeningTest, TextsThatAreNoValidUtf8ReadWithReplacementCharacters)
{
    // Each damaged part (a maximal subpart, as the Unicode standard counts them) reads as one
    // U+FFFD; nothing else of the text is lost, and writing the row back keeps it (a code beyond
    // U+10FFFF had no UTF-8 form, so the name was stored empty).
    const struct
    {
        const char* hex;  // bytes of the stored text
        const wchar_t* read;
    } cases[] = {
        {"41F490808042", L"A\uFFFD\uFFFD\uFFFD\uFFFDB"},  // beyond U+10FFFF
        {"418042", L"A\uFFFDB"},                          // a lone continuation byte
        {"41C08042", L"A\uFFFD\uFFFDB"},                  // an overlong form
        {"41EDA08042", L"A\uFFFD\uFFFD\uFFFDB"},          // a surrogate
        {"41E282", L"A\uFFFD"},                           // cut short at the end
        {"C3A9E282AC", L"\u00E9\u20AC"},                  // valid: unchanged
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hex);
        SqlTestDb t;
        ASSERT_TRUE(t.Open());
        {
            SqlPeek peek(t.path);
            ASSERT_TRUE(peek.Exec(std::string("INSERT INTO Grain (Name, Amount) VALUES (CAST(X'") +
                                  c.hex + "' AS TEXT), 1);"));
        }
        SqlTestDb reopened;
        reopened.path = t.path;
        ASSERT_TRUE(reopened.Open());
        QData table(&reopened.db, reopened.Table(GRAIN_TABLE));
        ASSERT_EQ(table.TGetSize(), 1);
        QData grain(&reopened.db, table.TGetItem(0));
        EXPECT_EQ(grain.GetString(GRAIN_NAME), wxString(c.read));

        grain.SetDouble(GRAIN_AMOUNT, 2);
        ASSERT_TRUE(reopened.db.GetSql()->Update(table, grain));
        SqlPeek peek(t.path);
        EXPECT_EQ(peek.One("SELECT Name FROM Grain;"), wxString(c.read).utf8_string());
    }
}

namespace
{
enum AnyBytesIds
{
    BYTES_BREW_TYPE = 20950,
    BYTES_BREW_NAME = 20951,
    BYTES_BREW_MASH = 20952,
    BYTES_BREW_ADDITIONS = 20953,
    BYTES_BREW_TABLE = 20954,
    BYTES_MASH_NAME = 20955,
    BYTES_MASH_GRAIN_TEMP = 20956,  // the stored form finds the steps array by the member after it
    BYTES_STEP_NAME = 20957,
};

// A file holding one brew with a mash sub-record (its steps table in the mash's own stored form)
// and a table of additions, kept in SQLite as local JSON texts; every text of it is "@", for a
// test to put other bytes in its place.
struct AnyBytesBrew
{
    AnyBytesBrew()
    {
        QDb db;
        Declare(db);
        EXPECT_TRUE(Open(db));
        QData table(&db, db.GetTopTable(BYTES_BREW_TABLE));
        QData brew(&db, db.New(BYTES_BREW_TYPE));
        brew.SetString(BYTES_BREW_NAME, wxT("@"));
        QData mash(&db, brew.GetObject(BYTES_BREW_MASH));
        mash.SetString(BYTES_MASH_NAME, wxT("@"));
        for (QData steps : {QData(&db, mash.GetObject(F_MH_STEPS)),
                            QData(&db, brew.GetObject(BYTES_BREW_ADDITIONS))})
        {
            QData step(&db, db.New(RT_MASH_STEP));
            step.SetString(BYTES_STEP_NAME, wxT("@"));
            steps.TAdd(step.GetId());
        }
        EXPECT_GT(db.GetSql()->Insert(table, brew), 0);
        table.BaseTAdd(brew.GetId());
    }
    static void Declare(QDb& db)
    {
        QSchema* step = new QSchema(db, RT_MASH_STEP, wxT("MashStep"));
        step->AddVText(BYTES_STEP_NAME, wxT("Name"), wxT(""));
        QSchema* mash = new QSchema(db, RT_MASH, wxT("Mash"));
        mash->AddVText(BYTES_MASH_NAME, wxT("Name"), wxT(""));
        mash->AddTable(F_MH_STEPS, wxT("steps"), RT_MASH_STEP);
        mash->AddDouble(BYTES_MASH_GRAIN_TEMP, wxT("GrainTemp"), 68, 0);
        QSchema* brew = new QSchema(db, BYTES_BREW_TYPE, wxT("Brew"));
        brew->AddVText(BYTES_BREW_NAME, wxT("Name"), wxT(""));
        brew->AddObject(BYTES_BREW_MASH, *mash, 0);
        brew->AddTable(BYTES_BREW_ADDITIONS, wxT("Additions"), RT_MASH_STEP);
    }
    bool Open(QDb& db)
    {
        static const int tables[] = {BYTES_BREW_TABLE, -1};
        static const int types[] = {BYTES_BREW_TYPE};
        return db.OpenAndLoadSql(path, tables, types, wxT("Brew"));
    }
    // The row's own columns (not the system ones); `where` narrows them.
    std::vector<std::string> Columns(const std::string& where = "1")
    {
        return SqlPeek(path).Rows(
            "SELECT name FROM pragma_table_info('Brew') WHERE substr(name, 1, 1) != '_' AND " +
            where + ";");
    }

    QVTempDir dir;
    wxString path = dir.File(wxT("Brews.sqlite"));
};
}  // namespace

// The sub-record and sub-table columns are read from their stored bytes: a text in them of any
// bytes, beyond ASCII or damaged UTF-8 as in the test above, reads as the same bytes in a plain
// text column read.
TEST(QSqlDbHardeningTest, SubRecordAndSubTableTextsOfAnyBytesReadAsTheirText)
{
    const struct
    {
        const char* hex;  // bytes of the stored text
        const wchar_t* read;
    } cases[] = {
        {"4DC3A4727A656E", L"M\u00E4rzen"},               // valid, two bytes a character
        {"E697A5E69CAC", L"\u65E5\u672C"},                // valid, three
        {"F09F8DBA2053746F7574", L"\U0001F37A Stout"},    // valid, four
        {"EFBFBD", L"\uFFFD"},                            // a real U+FFFD
        {"4269E87265", L"Bi\uFFFDre"},                    // ISO-8859-1
        {"41F490808042", L"A\uFFFD\uFFFD\uFFFD\uFFFDB"},  // beyond U+10FFFF
        {"418042", L"A\uFFFDB"},                          // a lone continuation byte
        {"41C08042", L"A\uFFFD\uFFFDB"},                  // an overlong form
        {"41EDA08042", L"A\uFFFD\uFFFD\uFFFDB"},          // a surrogate
        {"41E282", L"A\uFFFD"},                           // cut short by the closing quote
        {"E2824142", L"\uFFFDAB"},                        // cut short by ASCII
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hex);
        AnyBytesBrew file;
        for (const std::string& column : file.Columns())
            ASSERT_TRUE(SqlPeek(file.path).Exec("UPDATE Brew SET \"" + column + "\" = replace(\"" +
                                                column + "\", '@', CAST(X'" + c.hex +
                                                "' AS TEXT));"))
                << column;
        QVMessageRecorder boxes;
        QDb db;
        AnyBytesBrew::Declare(db);
        ASSERT_TRUE(file.Open(db));
        QData table(&db, db.GetTopTable(BYTES_BREW_TABLE));
        ASSERT_EQ(table.TGetSize(), 1);
        QData brew(&db, table.TGetItem(0));
        EXPECT_EQ(brew.GetString(BYTES_BREW_NAME), wxString(c.read));  // the plain column
        QData mash(&db, brew.GetObject(BYTES_BREW_MASH));
        EXPECT_EQ(mash.GetString(BYTES_MASH_NAME), wxString(c.read));
        EXPECT_DOUBLE_EQ(mash.GetDouble(BYTES_MASH_GRAIN_TEMP), 68);
        for (QData steps : {QData(&db, mash.GetObject(F_MH_STEPS)),
                            QData(&db, brew.GetObject(BYTES_BREW_ADDITIONS))})
        {
            SCOPED_TRACE(steps.TGetType());
            ASSERT_EQ(steps.TGetSize(), 1);
            EXPECT_EQ(QData(&db, steps.TGetItem(0)).GetString(BYTES_STEP_NAME), wxString(c.read));
        }
        EXPECT_TRUE(boxes.Messages().empty());
    }
}

// A mash whose steps member comes twice, with other damaged bytes where the first has one: both
// read as one U+FFFD, so both members are the same text and both give way to the steps read
// apart, as when the whole column was decoded before it was read.
TEST(QSqlDbHardeningTest, AMashWithItsStepsTwiceInOtherDamagedBytesReads)
{
    AnyBytesBrew file;
    const std::vector<std::string> mashColumn = file.Columns("name NOT IN ('Name', 'Additions')");
    ASSERT_EQ(mashColumn.size(), 1u);
    auto member = [](const char* hex)
    {
        return "'\"steps\":\"[{\"_Schema_\":\"" + std::to_string(RT_MASH_STEP) +
               "\",\"Name\":\"A' || CAST(X'" + hex + "' AS TEXT) || '\"}]\"'";
    };
    ASSERT_TRUE(SqlPeek(file.path).Exec(
        "UPDATE Brew SET \"" + mashColumn[0] + "\" = '{\"_Schema_\":\"" + std::to_string(RT_MASH) +
        "\",\"Name\":\"Twice\",' || " + member("E8") + " || ',' || " + member("FF") +
        " || ',\"GrainTemp\":\"66\"}';"));
    QDb db;
    AnyBytesBrew::Declare(db);
    ASSERT_TRUE(file.Open(db));
    QData table(&db, db.GetTopTable(BYTES_BREW_TABLE));
    ASSERT_EQ(table.TGetSize(), 1);
    QData mash(&db, QData(&db, table.TGetItem(0)).GetObject(BYTES_BREW_MASH));
    EXPECT_EQ(mash.GetString(BYTES_MASH_NAME), wxT("Twice"));
    EXPECT_DOUBLE_EQ(mash.GetDouble(BYTES_MASH_GRAIN_TEMP), 66);
    QData steps(&db, mash.GetObject(F_MH_STEPS));
    ASSERT_EQ(steps.TGetSize(), 1);
    EXPECT_EQ(QData(&db, steps.TGetItem(0)).GetString(BYTES_STEP_NAME), wxT("A\uFFFD"));
}

TEST(QSqlDbHardeningTest, SubTablesTwoLevelsDeepAreValidJsonAndReadBack)
{
    // A grain holds a table of grains, each holding a table of grains again. The column text was
    // no JSON, and the next start dropped the whole column with an error box.
    QVMessageRecorder boxes;
    SqlTestDb first(/*later=*/true);
    ASSERT_TRUE(first.Open());
    QData table(&first.db, first.Table(GRAIN_TABLE));
    QData top(&first.db, first.NewGrain(wxT("Top \"quoted\""), 1));
    QData middle(&first.db, first.NewGrain(wxT("Middle"), 2));
    QData deep(&first.db, first.NewGrain(wxT("Deep \\ back"), 3));
    QData(&first.db, middle.GetObject(GRAIN_PARTS)).TAdd(deep.GetId());
    QData(&first.db, top.GetObject(GRAIN_PARTS)).TAdd(middle.GetId());
    ASSERT_GT(first.db.GetSql()->Insert(table, top), 0);
    table.BaseTAdd(top.GetId());

    SqlPeek peek(first.path);
    const std::string column = peek.One("SELECT Parts FROM Grain;");
    rapidjson::Document document;
    document.Parse(column.c_str());
    EXPECT_FALSE(document.HasParseError()) << column;

    SqlTestDb second(/*later=*/true);
    second.path = first.path;
    ASSERT_TRUE(second.Open());
    QData loaded(&second.db, second.Table(GRAIN_TABLE));
    ASSERT_EQ(loaded.TGetSize(), 1);
    QData parts(&second.db, QData(&second.db, loaded.TGetItem(0)).GetObject(GRAIN_PARTS));
    ASSERT_EQ(parts.TGetSize(), 1);
    QData readMiddle(&second.db, parts.TGetItem(0));
    EXPECT_EQ(readMiddle.GetString(GRAIN_NAME), wxT("Middle"));
    QData deepParts(&second.db, readMiddle.GetObject(GRAIN_PARTS));
    ASSERT_EQ(deepParts.TGetSize(), 1);
    EXPECT_EQ(QData(&second.db, deepParts.TGetItem(0)).GetString(GRAIN_NAME), wxT("Deep \\ back"));
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(QSqlDbHardeningTest, ATableWithoutTheSystemColumnsGetsThemAndTakesEdits)
{
    // Made by hand or by another program: the rows loaded, but every insert and update failed
    // without a word.
    QVMessageRecorder boxes;
    SqlTestDb t;
    {
        QSqlDb other;
        ASSERT_TRUE(other.Open(t.path));
        ASSERT_TRUE(other.Exec(wxT("CREATE TABLE Grain (Name TEXT, Amount REAL, BrewDate INT);")
                                   wxT("INSERT INTO Grain VALUES ('Pale', 1, 1700000000);")
                                       wxT("INSERT INTO Grain VALUES ('Rye', 2, 1700000000);")));
    }
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    ASSERT_EQ(table.TGetSize(), 2);
    QData pale(&t.db, table.TGetItem(0));
    EXPECT_GT(pale.GetPermId(), 0);

    QData oats(&t.db, t.NewGrain(wxT("Oats"), 3));
    EXPECT_GT(t.db.GetSql()->Insert(table, oats), 0);
    table.BaseTAdd(oats.GetId());
    pale.SetDouble(GRAIN_AMOUNT, 4);
    EXPECT_TRUE(t.db.GetSql()->Update(table, pale));
    EXPECT_TRUE(boxes.Messages().empty());

    SqlPeek peek(t.path);
    EXPECT_EQ(peek.Rows("SELECT Name, Amount FROM Grain ORDER BY _PERMID_;"),
              (std::vector<std::string>{"Pale|4.0", "Rye|2.0", "Oats|3.0"}));
    EXPECT_EQ(peek.One("SELECT count(*) FROM pragma_table_info('Grain') WHERE name IN "
                       "('_PERMID_', '_MOD_', '_CLOUDID_', '_EXTRA_');"),
              "4");
}

TEST(QSqlDbHardeningTest, InsertsTheFileRefusesShowTheDatabaseErrorBox)
{
    QVMessageRecorder boxes;
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    {
        SqlPeek peek(t.path);
        ASSERT_TRUE(peek.Exec("CREATE TRIGGER refuse BEFORE INSERT ON Grain "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"));
    }
    QData table(&t.db, t.Table(GRAIN_TABLE));
    QData grain(&t.db, t.NewGrain(wxT("Spelt"), 1));
    EXPECT_EQ(t.db.GetSql()->Insert(table, grain), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].text.Contains(wxT("database or disk is full")));
    // A whole table written at once, too.
    QData batch(&t.db, t.db.NewTable(20925, GRAIN_TYPE, wxT("Grain"), true, 8));
    batch.BaseTAdd(grain.GetId());
    EXPECT_FALSE(t.db.GetSql()->InsertTable(batch, /*emptyFirst=*/false));
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_TRUE(boxes.Messages()[1].text.Contains(wxT("database or disk is full")));
    batch.Free();
}

TEST(QSqlDbHardeningTest, WritesToATableTheFileNoLongerHasShowTheDatabaseErrorBox)
{
    // Another program renamed the table, or took a column away, while the document was open:
    // the statements no longer prepare, and each write failed with a log line alone.
    const struct
    {
        const char* what;
        const char* change;
        const wchar_t* error;  // in SQLite's message, shown in the box
    } cases[] = {
        {"table renamed", "ALTER TABLE Grain RENAME TO Gone;", L"no such table: Grain"},
        {"column gone", "ALTER TABLE Grain DROP COLUMN Amount;", L"Amount"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVMessageRecorder boxes;
        SqlTestDb t;
        ASSERT_TRUE(t.Open());
        QData table(&t.db, t.Table(GRAIN_TABLE));
        QData kept(&t.db, t.NewGrain(wxT("Kept"), 1));
        ASSERT_GT(t.db.GetSql()->Insert(table, kept), 0);
        table.BaseTAdd(kept.GetId());
        {
            SqlPeek peek(t.path);
            ASSERT_TRUE(peek.Exec(c.change));
        }
        QSqlDb& sql = *t.db.GetSql();
        QData grain(&t.db, t.NewGrain(wxT("Spelt"), 2));
        const std::function<bool()> writes[] = {
            [&] { return sql.Insert(table, grain) != 0; },
            [&] { return sql.Update(table, kept); },
            [&] { return sql.InsertTable(table, /*emptyFirst=*/false); },
        };
        for (size_t i = 0; i < sizeof writes / sizeof writes[0]; ++i)
        {
            SCOPED_TRACE(i);
            const size_t shown = boxes.Messages().size();
            EXPECT_FALSE(writes[i]());
            ASSERT_EQ(boxes.Messages().size(), shown + 1);
            EXPECT_TRUE(boxes.Messages().back().text.Contains(c.error))
                << boxes.Messages().back().text;
        }
        grain.Free();
    }
}

TEST(QSqlDbHardeningTest, NumbersBeyondTheirFieldsReadWithoutOverflow)
{
    // The largest 64-bit integer in a date column overflowed the conversion to milliseconds; like
    // a date text that does not parse it reads as now. An integer beyond 32 bits is held in
    // range instead of being cut to its low bits.
    QVFixedClock clock{1750000000};
    SqlTestDb t(/*later=*/true);
    ASSERT_TRUE(t.Open());
    {
        SqlPeek peek(t.path);
        ASSERT_TRUE(peek.Exec("INSERT INTO Grain (Name, BrewDate, Color) VALUES "
                              "('Max', 9223372036854775807, 4294967297),"
                              "('Min', -9223372036854775808, -4294967297);"));
    }
    SqlTestDb reopened(/*later=*/true);
    reopened.path = t.path;
    ASSERT_TRUE(reopened.Open());
    QData table(&reopened.db, reopened.Table(GRAIN_TABLE));
    ASSERT_EQ(table.TGetSize(), 2);
    const int colors[] = {INT_MAX, INT_MIN};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        QData grain(&reopened.db, table.TGetItem(i));
        wxDateTime date;
        grain.GetDate(GRAIN_BREWDATE, date);
        EXPECT_EQ(date.GetTicks(), 1750000000);
        EXPECT_EQ(grain.GetInt(GRAIN_COLOR), colors[i]);
    }
}

// Writes rows into the grain table of `t`'s file as another program would, `values` each a list
// of SQL literals for `columns`, and opens the file again in `reopened`.
static void QSqlHardeningWriteAndReopen(SqlTestDb& t, const std::string& columns,
                                        const std::vector<std::string>& values, SqlTestDb& reopened)
{
    {
        SqlPeek peek(t.path);
        for (const std::string& row : values)
            ASSERT_TRUE(peek.Exec("INSERT INTO Grain (" + columns + ") VALUES (" + row + ");"));
    }
    reopened.path = t.path;
    ASSERT_TRUE(reopened.Open());
}

TEST(QSqlDbHardeningTest, NumbersAndDatesStoredAsTextReadAsIntoANewRecord)
{
    // Another program may leave text or nothing in a number or date column. Such a value is read
    // over the field's default, as into a new record: text that is no number leaves an int at its
    // default (Color 3), an empty one reads as 0, a date that does not parse reads as now.
    QVFixedClock clock{1750000000};
    SqlTestDb t(/*later=*/true);
    ASSERT_TRUE(t.Open());
    struct Case
    {
        const char* values;  // Name, Amount, BrewDate, Color as SQL literals
        const wchar_t* amount;
        const wchar_t* date;
        const wchar_t* color;
        int expectedColor;
    };
    const Case cases[] = {
        {"'words', 'lots', 'never', 'dark'", wxT("lots"), wxT("never"), wxT("dark"), 3},
        {"'nulls', NULL, NULL, NULL", wxT(""), wxT(""), wxT(""), 0},
        {"'empties', '', '', ''", wxT(""), wxT(""), wxT(""), 0},
        {"'numbers', 2.5, 1700000000, 12", wxT("2.5"), wxT("1700000000"), wxT("12"), 12},
    };
    std::vector<std::string> rows;
    for (const Case& c : cases)
        rows.push_back(c.values);
    SqlTestDb reopened(/*later=*/true);
    ASSERT_NO_FATAL_FAILURE(
        QSqlHardeningWriteAndReopen(t, "Name, Amount, BrewDate, Color", rows, reopened));
    QData table(&reopened.db, reopened.Table(GRAIN_TABLE));
    ASSERT_EQ(table.TGetSize(), int(std::size(cases)));
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.values);
        QData loaded(&reopened.db, table.TGetItem(i));
        QData fresh(reopened.db, *reopened.db.GetSchema(GRAIN_TYPE));
        fresh.SetField(GRAIN_AMOUNT, c.amount, QV_TEXT_STORAGE);
        fresh.SetField(GRAIN_BREWDATE, c.date, QV_TEXT_STORAGE);
        fresh.SetField(GRAIN_COLOR, c.color, QV_TEXT_STORAGE);
        EXPECT_EQ(loaded.GetInt(GRAIN_COLOR), c.expectedColor);
        EXPECT_EQ(loaded.GetInt(GRAIN_COLOR), fresh.GetInt(GRAIN_COLOR));
        EXPECT_EQ(loaded.GetDouble(GRAIN_AMOUNT), fresh.GetDouble(GRAIN_AMOUNT));
        wxDateTime got, expected;
        loaded.GetDate(GRAIN_BREWDATE, got);
        fresh.GetDate(GRAIN_BREWDATE, expected);
        EXPECT_EQ(got.GetTicks(), expected.GetTicks());
        fresh.Free();
    }
}

TEST(QSqlDbHardeningTest, ModifiedDatesStoredAsTextReadAsIntoANewRecord)
{
    // "_MOD_" is a text column: the program writes the decimal seconds there, other programs may
    // write anything. Each text reads as the general text form of a date reads it into a new
    // record; `expected` is that rule worked by hand (now is the fixed clock's 1750000000).
    const long long now = 1750000000;
    QVFixedClock clock{now};
    SqlTestDb t(/*later=*/true);
    ASSERT_TRUE(t.Open());
    const long long mayDay = wxDateTime(1, wxDateTime::May, 2024).GetTicks();  // local midnight
    struct Case
    {
        const char* text;
        long long expected;
    };
    const Case cases[] = {
        {"1700000000", 1700000000},     // the program's own form
        {"0042", 42},                   // leading zeros are still decimal
        {"+5", 5},                      // a sign the number reader takes
        {"-1", now},                    // the toolkit's "no time", stored as now
        {"253402300800", now},          // a second past 9999-12-31: out of the calendar
        {"1234567890123456", now},      // 16 digits: out of the calendar
        {"99999999999999999999", now},  // beyond 64 bits: does not parse
        {"12abc", now},
        {"-", now},
        {"", now},
        {"2024-05-01", mayDay},  // a date text of the ISO form
    };
    std::vector<std::string> rows;
    for (const Case& c : cases)
        rows.push_back(std::string("'m', '") + c.text + "'");
    SqlTestDb reopened(/*later=*/true);
    ASSERT_NO_FATAL_FAILURE(QSqlHardeningWriteAndReopen(t, "Name, _MOD_", rows, reopened));
    QData table(&reopened.db, reopened.Table(GRAIN_TABLE));
    ASSERT_EQ(table.TGetSize(), int(std::size(cases)));
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        QData loaded(&reopened.db, table.TGetItem(i));
        QData fresh(reopened.db, *reopened.db.GetSchema(GRAIN_TYPE));
        fresh.SetField(F_MOD, wxString::FromUTF8(c.text), QV_TEXT_STORAGE);
        wxDateTime got, general;
        loaded.GetDate(F_MOD, got);
        fresh.GetDate(F_MOD, general);
        EXPECT_EQ(got.GetTicks(), c.expected);
        EXPECT_EQ(got.GetTicks(), general.GetTicks());
        fresh.Free();
    }
}
