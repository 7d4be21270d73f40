// Figures of the SQLite layer under load, not a timed test: it is disabled and runs only when
// asked for (--gtest_also_run_disabled_tests --gtest_filter='*SqlBenchmark*'), best in an
// optimised build. It loads 100,000 stored records of a 40-field type (five times, printing the
// medians), and makes 10,000 single-record edits, each written at once; it does the same reads and
// writes with plain sqlite3 calls in the same run, printing both times and their ratio.
#include "QUndoOp.h"
#include "SqlTestTypes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

static double QSqlBenchSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// 40 user fields: 12 ints, 12 doubles, 6 bounded texts, 6 texts, 4 dates.
static void QSqlBenchDeclare(QDb& db)
{
    QSchema* type = new QSchema(db, 20940, wxT("Wide"));
    int id = 20941;
    for (int i = 0; i < 12; ++i)
        type->AddInt(id++, wxString::Format(wxT("I%d"), i).wc_str(), i, 0);
    for (int i = 0; i < 12; ++i)
        type->AddDouble(id++, wxString::Format(wxT("D%d"), i).wc_str(), i * 0.5, 0);
    for (int i = 0; i < 6; ++i)
        type->AddFixedText(id++, wxString::Format(wxT("F%d"), i).wc_str(), 64, wxT("Fixed"));
    for (int i = 0; i < 6; ++i)
        type->AddVText(id++, wxString::Format(wxT("T%d"), i).wc_str(), wxT("Some notes"));
    for (int i = 0; i < 4; ++i)
        type->AddDate(id++, wxString::Format(wxT("W%d"), i).wc_str(), 1700000000L, 0);
}

static bool QSqlBenchOpen(QDb& db, const wxString& path)
{
    static const int tables[] = {20999, -1};
    static const int types[] = {20940};
    return db.OpenAndLoadSql(path, tables, types, wxT("Wide"));
}

// The plain read: every column of every row by its declared type, into `rows`, which the caller
// keeps (so that the memory is in use as the loaded records' is).
struct QSqlBenchRow
{
    long long ids[4];
    int ints[12];
    double doubles[12];
    std::string texts[12];
    long long dates[4];
};

static double QSqlBenchPlainRead(const wxString& path, std::vector<QSqlBenchRow>& rows)
{
    auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Wide;", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        QSqlBenchRow row;
        for (int i = 0; i < 4; ++i)
            row.ids[i] = sqlite3_column_int64(statement, i);
        for (int i = 0; i < 12; ++i)
            row.ints[i] = sqlite3_column_int(statement, 4 + i);
        for (int i = 0; i < 12; ++i)
            row.doubles[i] = sqlite3_column_double(statement, 16 + i);
        for (int i = 0; i < 12; ++i)
            row.texts[i] = reinterpret_cast<const char*>(sqlite3_column_text(statement, 28 + i));
        for (int i = 0; i < 4; ++i)
            row.dates[i] = sqlite3_column_int64(statement, 40 + i);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return QSqlBenchSeconds(start);
}

// The plain write: one UPDATE of every column per record, each its own transaction.
static double QSqlBenchPlainEdits(const wxString& path, int count)
{
    auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    std::string sql = "UPDATE Wide SET _MOD_ = ?, _CLOUDID_ = ?, _EXTRA_ = ?";
    const char* prefixes[] = {"I", "D", "F", "T", "W"};
    const int counts[] = {12, 12, 6, 6, 4};
    for (int p = 0; p < 5; ++p)
        for (int i = 0; i < counts[p]; ++i)
            sql += std::string(", \"") + prefixes[p] + std::to_string(i) + "\" = ?";
    sql += " WHERE _PERMID_ = ?;";
    for (int n = 0; n < count; ++n)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        int param = 0;
        sqlite3_bind_text(statement, ++param, "1700000000", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, ++param, 0);
        sqlite3_bind_int(statement, ++param, 0);
        for (int i = 0; i < 12; ++i)
            sqlite3_bind_int(statement, ++param, n);
        for (int i = 0; i < 12; ++i)
            sqlite3_bind_double(statement, ++param, n + 0.25);
        for (int i = 0; i < 12; ++i)
            sqlite3_bind_text(statement, ++param, "Some notes", -1, SQLITE_TRANSIENT);
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_text(statement, ++param, "1700000000", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, ++param, n % 100000 + 1);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return QSqlBenchSeconds(start);
}

static const int QSQL_BENCH_RECORDS = 100000;

// Writes the benchmark's file: records of the wide type, named, every other field its default.
static void QSqlBenchMakeFile(const wxString& path)
{
    QDb db;
    QSqlBenchDeclare(db);
    ASSERT_TRUE(QSqlBenchOpen(db, path));
    QData table(&db, db.GetTopTable(20999));
    for (int i = 0; i < QSQL_BENCH_RECORDS; ++i)
    {
        QData record(&db, db.New(20940));
        record.SetString(20965, wxString::Format(wxT("Record %d"), i));
        table.BaseTAdd(record.GetId());
    }
    ASSERT_TRUE(db.GetSql()->InsertTable(table, /*emptyFirst=*/true));
}

// The file is written by a child process, so that the benchmark's own heap is still fresh when
// the first load runs, as it is when the program starts.
static bool QSqlBenchWriteFile(const wxString& path)
{
    pid_t child = fork();
    if (child == 0)
    {
        QSqlBenchMakeFile(path);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

static double QSqlBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Five rounds of a load and a plain read of the same file. The first round is that of a fresh
// process, whose heap must still get its pages from the system; later rounds reuse freed memory.
TEST(QSqlBenchmark, DISABLED_LoadAHundredThousandRecords)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("Bench.sqlite"));
    ASSERT_TRUE(QSqlBenchWriteFile(path));
    const int rounds = 5;
    std::vector<double> loads, plains, ratios;
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<QSqlBenchRow> plainRows;
        double plainRead = QSqlBenchPlainRead(path, plainRows);
        QDb db;
        QSqlBenchDeclare(db);
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(QSqlBenchOpen(db, path));
        double load = QSqlBenchSeconds(start);
        QData table(&db, db.GetTopTable(20999));
        ASSERT_EQ(table.TGetSize(), QSQL_BENCH_RECORDS);
        ASSERT_EQ(plainRows.size(), size_t(QSQL_BENCH_RECORDS));
        loads.push_back(load);
        plains.push_back(plainRead);
        ratios.push_back(load / plainRead);
        std::printf("round %d: load %.3f plain %.3f\n", round, load, plainRead);
    }
    std::printf("Load 100,000 records of 40 fields: %.3f s, plain sqlite3 read %.3f s, ratio %.2f "
                "(medians of %d); first load of the process %.3f s, ratio %.2f\n",
                QSqlBenchMedian(loads), QSqlBenchMedian(plains), QSqlBenchMedian(ratios), rounds,
                loads[0], ratios[0]);
}

TEST(QSqlBenchmark, DISABLED_TenThousandSingleRecordEdits)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("Bench.sqlite"));
    ASSERT_NO_FATAL_FAILURE(QSqlBenchMakeFile(path));
    const int edits = 10000;
    QDb db;
    QSqlBenchDeclare(db);
    ASSERT_TRUE(QSqlBenchOpen(db, path));
    QData table(&db, db.GetTopTable(20999));
    ASSERT_EQ(table.TGetSize(), QSQL_BENCH_RECORDS);

    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < edits; ++n)
    {
        int target = table.TGetItem(n % QSQL_BENCH_RECORDS);
        QData values(&db, QData(&db, target).Clone());
        values.SetDouble(20953, n + 0.25);
        std::unique_ptr<QUndoOp> step(QUndoOp::NewEdit(&db, table.GetId(), target, values.GetId()));
        ASSERT_TRUE(step->Do());
    }
    double edit = QSqlBenchSeconds(start);
    double plainEdit = QSqlBenchPlainEdits(path, edits);
    std::printf("10,000 single-record edits written at once: %.3f s, plain sqlite3 updates %.3f s, "
                "ratio %.2f\n",
                edit, plainEdit, edit / plainEdit);
}
