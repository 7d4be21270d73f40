// Faults of the disk and of the process for storage tests: an SQLite file system of the tests'
// own that fills the disk when a transaction commits, refuses locks or stands in for the waits
// on a lock another connection holds, a count of the moments at which files reach the disk that
// ends the process at a chosen one, a child process forked to be killed, and another program's
// connection holding a file locked.
#pragma once

#include <wx/string.h>

#include <functional>
#include <utility>

struct sqlite3;

// Stands in for SQLite's file system while it lives (installed as the default on first use and
// left in place; without a living object it only passes every call on). Only connections opened
// after its first construction go through it. One may live at a time.
//  - SetDiskFull: writes into database files (not their journals) fail with SQLITE_FULL, as a
//    disk that fills while SQLite writes the pages it kept in memory, at the commit.
//  - Moments: every sync of a file and every deletion SQLite makes, and every sync the program
//    makes through its file seam, is a moment at which the disk holds a new state. KillAfter(n)
//    ends the process by SIGKILL right after the n-th moment (from 1) since the call: for
//    children forked to be killed.
//  - SetLocksFail: every lock taken on a database file fails with SQLITE_IOERR_LOCK, as in a
//    folder whose file system refuses locks.
//  - SetOnWait: while a function is set, every sleep SQLite takes between tries at a lock
//    another connection holds calls it instead and returns at once, as though the time had
//    passed: a busy wait costs no time, and its first sleep is the moment a test may let go of
//    its lock. Waits() counts the sleeps so stood in for.
class QVDiskFaults
{
public:
    QVDiskFaults();
    ~QVDiskFaults();
    QVDiskFaults(const QVDiskFaults&) = delete;
    QVDiskFaults& operator=(const QVDiskFaults&) = delete;

    void SetDiskFull(bool full) { m_full = full; }
    void SetLocksFail(bool fail) { m_locksFail = fail; }
    void SetOnWait(std::function<void()> onWait) { m_onWait = std::move(onWait); }
    int Waits() const { return m_waits; }
    void KillAfter(int moment);  // 0: never; restarts the count
    int Moments() const { return m_moments; }

    static QVDiskFaults* Current() { return s_current; }
    bool IsDiskFull() const { return m_full; }
    bool LocksFail() const { return m_locksFail; }
    bool StandInForSleep();  // false when no wait function is set: the sleep is real
    void Moment();           // counts one, and kills the process when it is the chosen one

private:
    static int Sync(int fd);
    static QVDiskFaults* s_current;
    bool m_full = false;
    bool m_locksFail = false;
    std::function<void()> m_onWait;  // empty: SQLite's sleeps are real
    int m_waits = 0;
    int m_moments = 0;
    int m_killAt = 0;
    int (*m_previousSyncer)(int) = nullptr;
};

// Runs `work` in a child forked from this process and waits for the child to end; the child ends
// with `work`'s result through _exit, running no destructor or exit handler of the parent's
// objects. The child never reaches the parent's display: its sockets are replaced by /dev/null
// before `work` runs, so a window it tried to show would end it (with a status other than a
// kill) rather than disturb the parent's connection. Returns the wait status.
int QVRunForked(const std::function<int()>& work);
bool QVWasKilled(int status);  // the child ended by SIGKILL

// Another program's connection to a database file, as a database browser or a sync tool keeps
// one: it runs `statements` (a transaction begun, perhaps a change made) and holds the locks they
// took until Release commits them. "BEGIN EXCLUSIVE;" keeps every other connection out;
// "BEGIN IMMEDIATE;", or a change begun, lets others read but not write; a query in a
// transaction lets others write but not commit. The connection closes with the object.
class QVOtherProgramLock
{
public:
    QVOtherProgramLock(const wxString& path, const char* statements);
    ~QVOtherProgramLock();
    QVOtherProgramLock(const QVOtherProgramLock&) = delete;
    QVOtherProgramLock& operator=(const QVOtherProgramLock&) = delete;
    void Release();  // commits; nothing when it holds no transaction (any more)

private:
    sqlite3* m_db = nullptr;
};
