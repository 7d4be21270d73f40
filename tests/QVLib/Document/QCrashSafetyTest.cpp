// Crash safety: a child process makes a series of edits through undo steps and is killed with
// SIGKILL, once while it waits between two edits, once while it edits as fast as it can, and at
// random moments of steps of many operations. Reopening the file must show every edit that had
// completed and no part of any other.
#include "QUndoOp.h"
#include "SqlTestTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

// Edit n: every third one changes the amount of the grain inserted last to n + 0.5, the others
// insert "Edit n" with amount n.
static bool QCrashIsChange(int n)
{
    return n % 3 == 2;
}

// The rows, "name|amount" in row order, after the first `count` edits.
static std::vector<std::string> QCrashExpected(int count)
{
    std::vector<std::string> rows;
    for (int n = 0; n < count; ++n)
    {
        if (QCrashIsChange(n))
            rows.back() =
                rows.back().substr(0, rows.back().find('|')) + "|" + std::to_string(n) + ".5";
        else
            rows.push_back("Edit " + std::to_string(n) + "|" + std::to_string(n) + ".0");
    }
    return rows;
}

// A child's database: the grain table open on `path`; the child ends when it cannot be opened.
static int QCrashOpenGrains(QDb& db, const wxString& path)
{
    SqlTestGrainType(db, /*later=*/false);
    static const int tables[] = {GRAIN_TABLE, -1};
    static const int types[] = {GRAIN_TYPE};
    if (!db.OpenAndLoadSql(path, tables, types, wxT("Grain")))
        _exit(2);
    return db.GetTopTable(GRAIN_TABLE);
}

// Tells the parent that `finished` steps are done.
static void QCrashReport(int report, int finished)
{
    if (write(report, &finished, sizeof finished) != sizeof finished)
        _exit(4);
}

// The child: makes edits for ever, reporting each finished one on `report`; with `go` >= 0 it
// waits for one byte from it before each next edit. It never returns.
[[noreturn]] static void QCrashChild(const wxString& path, int report, int go)
{
    QDb db;
    int table = QCrashOpenGrains(db, path);
    std::vector<std::unique_ptr<QUndoOp>> done;
    int last = 0;
    for (int n = 0;; ++n)
    {
        QUndoOp* step;
        if (QCrashIsChange(n))
        {
            QData values(&db, QData(&db, last).Clone());
            values.SetDouble(GRAIN_AMOUNT, n + 0.5);
            step = QUndoOp::NewEdit(&db, table, last, values.GetId());
        }
        else
        {
            QData grain(db, *db.GetSchema(GRAIN_TYPE));
            grain.SetString(GRAIN_NAME, wxString::Format(wxT("Edit %d"), n));
            grain.SetDouble(GRAIN_AMOUNT, n);
            last = grain.GetId();
            step = QUndoOp::NewInsert(&db, table, last);
        }
        if (!step->Do())
            _exit(3);
        done.emplace_back(step);
        QCrashReport(report, n + 1);
        char byte;
        if (go >= 0 && read(go, &byte, 1) != 1)
            _exit(5);
    }
}

// Runs a child until it has reported `until` edits (then, when `waits`, it is held between two
// edits) and kills it. Returns the last count the child reported.
static int QCrashRun(const wxString& path, int until, bool waits)
{
    int report[2], go[2];
    if (pipe(report) != 0 || pipe(go) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        close(go[1]);
        QCrashChild(path, report[1], waits ? go[0] : -1);
    }
    close(report[1]);
    close(go[0]);
    int reported = 0;
    while (reported < until && read(report[0], &reported, sizeof reported) == sizeof reported)
        if (waits && reported < until && write(go[1], "g", 1) != 1)
            break;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports written before the kill are still in the pipe.
    int more = 0;
    while (read(report[0], &more, sizeof more) == sizeof more)
        reported = more;
    close(report[0]);
    close(go[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return reported;
}

TEST(QCrashSafetyTest, KilledBetweenEditsKeepsEveryEdit)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("Crash.sqlite"));
    int reported = QCrashRun(path, 20, /*waits=*/true);
    ASSERT_EQ(reported, 20);
    SqlPeek peek(path);
    EXPECT_EQ(peek.Rows("SELECT Name, Amount FROM Grain ORDER BY _PERMID_;"), QCrashExpected(20));
}

TEST(QCrashSafetyTest, KilledWhileEditingKeepsEveryFinishedEditAndNoPartOfAnother)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("Crash.sqlite"));
    int reported = QCrashRun(path, 150, /*waits=*/false);
    ASSERT_GE(reported, 150);
    // The edit under way when the signal came may or may not have reached the file, whole.
    SqlPeek peek(path);
    std::vector<std::string> rows = peek.Rows("SELECT Name, Amount FROM Grain ORDER BY _PERMID_;");
    EXPECT_TRUE(rows == QCrashExpected(reported) || rows == QCrashExpected(reported + 1))
        << rows.size() << " rows after " << reported << " edits";
    EXPECT_EQ(peek.One("PRAGMA integrity_check;"), "ok");
}

// ---- Bulk steps -------------------------------------------------------------------------------
// Step n inserts 40 grains named "Step n" in one undo step, except that every third step deletes
// the grains of the step before it. A step is one SQL transaction: killed at any moment, the file
// holds each step whole or not at all.

static const int QCRASH_BULK = 40;

static bool QCrashIsBulkDelete(int n)
{
    return n % 3 == 2;
}

[[noreturn]] static void QCrashBulkChild(const wxString& path, int report)
{
    QDb db;
    int table = QCrashOpenGrains(db, path);
    std::vector<std::unique_ptr<QUndoOp>> done;
    wxArrayInt last;
    for (int n = 0;; ++n)
    {
        QUndoOp* step;
        if (QCrashIsBulkDelete(n))
            step = QUndoOp::NewBulkDelete(&db, table, last, 0, nullptr);
        else
        {
            last.Clear();
            for (int i = 0; i < QCRASH_BULK; ++i)
            {
                QData grain(db, *db.GetSchema(GRAIN_TYPE));
                grain.SetString(GRAIN_NAME, wxString::Format(wxT("Step %d"), n));
                last.Add(grain.GetId());
            }
            step = QUndoOp::NewBulkInsert(&db, table, last);
        }
        if (!step->Do())
            _exit(3);
        done.emplace_back(step);
        QCrashReport(report, n + 1);
    }
}

TEST(QCrashSafetyTest, KilledAtRandomMomentsEveryBulkStepIsWholeOrAbsent)
{
    std::mt19937 random(1993);
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        QVTempDir dir;
        const wxString path = dir.File(wxT("Bulk.sqlite"));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        if (child == 0)
        {
            close(report[0]);
            QCrashBulkChild(path, report[1]);
        }
        close(report[1]);
        // Some steps finish, then the signal comes at a random moment of the ones that follow.
        const int until = 1 + int(random() % 6);
        int reported = 0;
        while (reported < until && read(report[0], &reported, sizeof reported) == sizeof reported)
        {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int more = 0; read(report[0], &more, sizeof more) == sizeof more;)
            reported = more;
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        SqlPeek peek(path);
        EXPECT_EQ(peek.One("PRAGMA integrity_check;"), "ok");
        std::map<std::string, int> counts;
        for (const std::string& name : peek.Rows("SELECT Name FROM Grain;"))
            ++counts[name];
        for (int n = 0; n <= reported; ++n)
        {
            if (QCrashIsBulkDelete(n))
                continue;
            const std::string name = "Step " + std::to_string(n);
            // Inserted when its step finished, gone once the deleting step after it finished;
            // the step under way at the kill (n == reported, or its delete) either way.
            const bool inserted = n < reported;
            const bool deleted = QCrashIsBulkDelete(n + 1) && n + 1 < reported;
            const bool underWay = n == reported || (QCrashIsBulkDelete(n + 1) && n + 1 == reported);
            const int count = counts.count(name) ? counts[name] : 0;
            if (underWay)
                EXPECT_TRUE(count == 0 || count == QCRASH_BULK) << name << ": " << count << " rows";
            else
                EXPECT_EQ(count, inserted && !deleted ? QCRASH_BULK : 0) << name;
        }
    }
}
