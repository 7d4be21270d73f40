// Figures of the SQLite layer under load, not a timed test: it is disabled and runs only when
// asked for (--gtest_also_run_disabled_tests --gtest_filter='*SqlBenchmark*'), best in an
// optimised build. It loads 100,000 stored records of a 40-field type (five times in fresh
// processes and five times in one, printing the medians), and makes 10,000 single-record edits,
// each written at once; it does the same reads and writes with plain sqlite3 calls in the same
// run, printing both times and their ratio.
#include "QUndoOp.h"
#include "SqlTestTypes.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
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

// The plain read: every column of every row by its declared type, into memory.
static double QSqlBenchPlainRead(const wxString& path, long& checksum)
{
    auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open(path.utf8_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Wide;", -1, &statement, nullptr);
    struct Row
    {
        long long ids[4];
        int ints[12];
        double doubles[12];
        std::string texts[12];
        long long dates[4];
    };
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        Row row;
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
    checksum = long(rows.size());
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

// Runs `work` in a child process, a copy of this one, and gives what it returned; -1 when the
// child failed. The child ends without tearing anything down.
static double QSqlBenchInChild(const std::function<double()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        double result = work();
        bool sent = write(channel[1], &result, sizeof result) == ssize_t(sizeof result);
        _exit(sent && !::testing::Test::HasFailure() ? 0 : 1);
    }
    close(channel[1]);
    double result = -1;
    bool got = child > 0 && read(channel[0], &result, sizeof result) == ssize_t(sizeof result);
    close(channel[0]);
    int status = 0;
    bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0;
    return got && ended ? result : -1;
}

// The plain read and the load, each giving its seconds (-1 when it read the wrong row count).
static double QSqlBenchTimedPlainRead(const wxString& path)
{
    long rows = 0;
    double seconds = QSqlBenchPlainRead(path, rows);
    return rows == QSQL_BENCH_RECORDS ? seconds : -1;
}

static double QSqlBenchTimedLoad(const wxString& path)
{
    QDb db;
    QSqlBenchDeclare(db);
    auto start = std::chrono::steady_clock::now();
    bool opened = QSqlBenchOpen(db, path);
    double seconds = QSqlBenchSeconds(start);
    QData table(&db, db.GetTopTable(20999));
    return opened && table.TGetSize() == QSQL_BENCH_RECORDS ? seconds : -1;
}

static double QSqlBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Prints the medians of the rounds: times and the ratio of each round.
static void QSqlBenchPrint(const char* where, const std::vector<double>& loads,
                           const std::vector<double>& plains)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < loads.size(); ++i)
        ratios.push_back(loads[i] / plains[i]);
    std::printf("Load 100,000 records of 40 fields %s: %.3f s, plain sqlite3 read %.3f s, "
                "ratio %.2f (medians of %d)\n",
                where, QSqlBenchMedian(loads), QSqlBenchMedian(plains), QSqlBenchMedian(ratios),
                int(loads.size()));
}

// Five rounds of a plain read and a load of the same file: first each in a fresh process of its
// own, as when the program starts and every page of memory is new; then one after the other in
// this process, each freeing its memory before the next, on a heap that keeps what it has.
TEST(QSqlBenchmark, DISABLED_LoadAHundredThousandRecords)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("Bench.sqlite"));
    // Written by a child, so that this process's heap stays small for the fresh ones.
    ASSERT_GE(QSqlBenchInChild(
                  [&]
                  {
                      QSqlBenchMakeFile(path);
                      return 0.0;
                  }),
              0);
    const int rounds = 5;
    std::vector<double> loads, plains;
    for (int round = 0; round < rounds; ++round)
    {
        plains.push_back(QSqlBenchInChild([&] { return QSqlBenchTimedPlainRead(path); }));
        loads.push_back(QSqlBenchInChild([&] { return QSqlBenchTimedLoad(path); }));
        ASSERT_GT(plains.back(), 0);
        ASSERT_GT(loads.back(), 0);
    }
    QSqlBenchPrint("in a fresh process", loads, plains);
    // Here memory freed by one round is kept for the next (the heap neither hands pages back to
    // the system nor maps new ones), so that after a first round that fills it, the rounds
    // measure the work itself.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    loads.clear();
    plains.clear();
    for (int round = 0; round <= rounds; ++round)
    {
        double plain = QSqlBenchTimedPlainRead(path), load = QSqlBenchTimedLoad(path);
        ASSERT_GT(plain, 0);
        ASSERT_GT(load, 0);
        if (round == 0)
            continue;
        plains.push_back(plain);
        loads.push_back(load);
    }
    QSqlBenchPrint("in one process", loads, plains);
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
