// The tests' SQLite file system over the real one (a full disk at commit, refused locks, waits
// for a lock that take no time, moments counted), children forked to be killed, and another
// program's connection holding a lock.
#include "QVDiskFaults.h"

#include "VSeams.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// SQLite's calls pass here through a layer of forwarding functions, and the one living object,
// found through s_current, changes what a few of them do. ShimOpen puts the real file's object
// behind a small header, and later calls on that file reach the real one through Real(). The
// faults are looked up at the moment of each call, so a test can switch them while a connection
// stays open. Syncs and deletions end in Moment(), which counts them and may kill the process.
QVDiskFaults* QVDiskFaults::s_current = nullptr;

namespace
{
// Set before the shim is registered: afterwards a search for the default would find the shim
// itself, and its calls would forward to themselves.
sqlite3_vfs* g_real = nullptr;  // the file system SQLite had as its default

// A file of ours: the real file's object follows it in the same block.
struct ShimFile
{
    // Must stay the first member: SQLite knows only the sqlite3_file pointer, and the casts to
    // ShimFile rely on both having the same address.
    sqlite3_file base;
    bool database;  // the main database file, not a journal
};

// Adding one to a ShimFile pointer steps over the whole header, to the bytes that szOsFile in
// InstallShim reserves for the real object.
sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<ShimFile*>(file) + 1);
}

void Moment()
{
    if (QVDiskFaults* faults = QVDiskFaults::Current())
        faults->Moment();
}

int ShimClose(sqlite3_file* file)
{
    sqlite3_file* real = Real(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int ShimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int ShimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    QVDiskFaults* faults = QVDiskFaults::Current();
    // The write is refused before the real file is touched, so the database keeps its old bytes
    // there, while the journal needed to roll back can still be written.
    if (faults && faults->IsDiskFull() && reinterpret_cast<ShimFile*>(file)->database)
        return SQLITE_FULL;
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int ShimTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int ShimSync(sqlite3_file* file, int flags)
{
    // Counted after the real sync, so a kill at this moment leaves the synced data on the disk. A
    // sync that fails counts too.
    const int rc = Real(file)->pMethods->xSync(Real(file), flags);
    Moment();
    return rc;
}

int ShimFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int ShimLock(sqlite3_file* file, int level)
{
    QVDiskFaults* faults = QVDiskFaults::Current();
    // An I/O error, unlike SQLITE_BUSY, does not make SQLite wait and try again.
    if (faults && faults->LocksFail() && reinterpret_cast<ShimFile*>(file)->database)
        return SQLITE_IOERR_LOCK;
    return Real(file)->pMethods->xLock(Real(file), level);
}

int ShimUnlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int ShimCheckReservedLock(sqlite3_file* file, int* out)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int ShimFileControl(sqlite3_file* file, int op, void* arg)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int ShimSectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int ShimDeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// Version 1: no shared memory and no memory mapping, which the program's rollback journals do
// not need.
const sqlite3_io_methods g_methods = {1,
                                      ShimClose,
                                      ShimRead,
                                      ShimWrite,
                                      ShimTruncate,
                                      ShimSync,
                                      ShimFileSize,
                                      ShimLock,
                                      ShimUnlock,
                                      ShimCheckReservedLock,
                                      ShimFileControl,
                                      ShimSectorSize,
                                      ShimDeviceCharacteristics,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    shim->base.pMethods = nullptr;
    // Later calls carry no open flags, so the kind of file is noted now.
    shim->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    sqlite3_file* real = Real(file);
    const int rc = g_real->xOpen(g_real, name, real, flags, outFlags);
    // Decided by the real file's methods and not by rc: SQLite closes a file whose methods are set
    // even when its opening failed, and that close must reach the real file.
    if (real->pMethods)
        shim->base.pMethods = &g_methods;
    return rc;
}

int ShimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    // Where SQLite commits by deleting the journal, a kill right after this leaves the transaction
    // committed; a kill one moment earlier leaves a journal to roll back from.
    const int rc = g_real->xDelete(g_real, name, syncDir);
    Moment();
    return rc;
}

int ShimAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int ShimFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

int ShimRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_real->xRandomness(g_real, size, out);
}

int ShimSleep(sqlite3_vfs*, int microseconds)
{
    QVDiskFaults* faults = QVDiskFaults::Current();
    // The whole time asked for is reported as slept, though none has passed.
    if (faults && faults->StandInForSleep())
        return microseconds;
    return g_real->xSleep(g_real, microseconds);
}

int ShimCurrentTime(sqlite3_vfs*, double* now)
{
    return g_real->xCurrentTime(g_real, now);
}

int ShimGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}

void InstallShim()
{
    // SQLite keeps the pointer it is given, so the structure must outlive every connection; being
    // static, it also starts with all fields zero.
    static sqlite3_vfs shim;
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    // Version 1 promises none of the later functions, so SQLite takes the time from xCurrentTime.
    shim.iVersion = 1;
    // SQLite allocates this many bytes per file. With 8-byte pointers the header takes 16, so the
    // real object starts at byte 16; a smaller sum would let the real xOpen write past the block.
    shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    shim.mxPathname = g_real->mxPathname;
    shim.zName = "qvfaults";
    shim.xOpen = ShimOpen;
    shim.xDelete = ShimDelete;
    shim.xAccess = ShimAccess;
    shim.xFullPathname = ShimFullPathname;
    shim.xDlOpen = nullptr;
    shim.xDlError = nullptr;
    shim.xDlSym = nullptr;
    shim.xDlClose = nullptr;
    shim.xRandomness = ShimRandomness;
    shim.xSleep = ShimSleep;
    shim.xCurrentTime = ShimCurrentTime;
    shim.xGetLastError = ShimGetLastError;
    EXPECT_EQ(sqlite3_vfs_register(&shim, /*makeDflt=*/1), SQLITE_OK);
}
}  // namespace

QVDiskFaults::QVDiskFaults()
{
    EXPECT_EQ(s_current, nullptr) << "two sets of disk faults at once";
    InstallShim();
    s_current = this;
    // The program's own syncs, made outside SQLite, then count as moments as well.
    m_previousSyncer = VSetFileSyncer(&QVDiskFaults::Sync);
}

// The shim stays registered, since open connections may still use its methods; with s_current null
// it only forwards.
QVDiskFaults::~QVDiskFaults()
{
    VSetFileSyncer(m_previousSyncer);
    s_current = nullptr;
}

void QVDiskFaults::KillAfter(int moment)
{
    // KillAfter(2) lets the next sync or deletion pass and ends the process right after the one
    // that follows, whatever was counted before.
    m_killAt = moment;
    m_moments = 0;
}

void QVDiskFaults::Moment()
{
    // The count is raised before it is compared, so it is at least 1 here and an m_killAt of 0
    // never matches.
    if (++m_moments == m_killAt)
        kill(getpid(), SIGKILL);
}

bool QVDiskFaults::StandInForSleep()
{
    if (!m_onWait)
        return false;
    // Counted before the function runs, so during the first wait it already reads 1 from Waits().
    ++m_waits;
    m_onWait();
    return true;
}

// The seam takes a plain function pointer, so the object is found through s_current.
int QVDiskFaults::Sync(int fd)
{
    const int rc = fsync(fd);
    if (s_current)
        s_current->Moment();
    return rc;
}

int QVRunForked(const std::function<int()>& work)
{
    fflush(nullptr);  // nothing the parent has buffered is written twice
    const pid_t child = fork();
    if (child == 0)
    {
        const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (DIR* fds = opendir("/proc/self/fd"))
        {
            while (dirent* entry = readdir(fds))
            {
                const int fd = atoi(entry->d_name);
                struct stat info;
                // Standard input, output and error stay as they are. dup2 reuses the socket's own
                // number, so code holding that number still has an open descriptor, and the
                // parent's copy of the socket is untouched.
                if (fd > 2 && fd != nothing && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode))
                    dup2(nothing, fd);
            }
            closedir(fds);
        }
        // Only the low eight bits of the result reach the wait status: 256 would read as 0.
        _exit(work());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        ADD_FAILURE() << "no child process";
    return status;
}

bool QVWasKilled(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QVOtherProgramLock::QVOtherProgramLock(const wxString& path, const char* statements)
{
    // This opens through SQLite's default file system, so once a QVDiskFaults has been made, this
    // connection goes through the shim too and its syncs count as moments.
    sqlite3_open(path.utf8_str(), &m_db);
    EXPECT_EQ(sqlite3_exec(m_db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(m_db);
}

QVOtherProgramLock::~QVOtherProgramLock()
{
    // Closing with a transaction open would roll it back, so it is committed first.
    Release();
    sqlite3_close(m_db);
}

void QVOtherProgramLock::Release()
{
    // Autocommit is off only inside a transaction, so the destructor's call after a test's own
    // Release does nothing.
    if (sqlite3_get_autocommit(m_db))
        return;
    EXPECT_EQ(sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(m_db);
}
