// Shared test helpers: temporary folders and recorders behind the program's seams.
#include "QVTestSupport.h"

#include "VLocale.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <ftw.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Where temporary folders go: TMPDIR, which the test process sets to a folder of its own.
std::string TemporaryRoot()
{
    // Read anew at each call, so folders made after QVTestUseTemporaryHome has changed TMPDIR go
    // into the process's own folder. An empty value counts as unset.
    const char* root = getenv("TMPDIR");
    return root && *root ? root : "/tmp";
}

// Called by nftw for each entry. A result other than 0 ends the walk, so the first entry that
// cannot be removed stops the removal.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// Removes a folder with everything in it.
void RemoveTree(const std::string& path)
{
    // FTW_DEPTH visits a folder after its contents, as remove() refuses a folder that is not
    // empty. FTW_PHYS keeps the walk from following symbolic links, so a link is removed and its
    // target stays. At most 16 folders are held open at once.
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The test process's own folder, removed with everything in it when the process ends (after the
// toolkit is gone).
struct ProcessFolder
{
    std::string path;
    ~ProcessFolder()
    {
        if (!path.empty())
            RemoveTree(path);
    }
};
}  // namespace

// Sorts its own copy and gives the least, middle and greatest value: 3, 1, 2 with "%.0f" become "1
// / 2 / 3". For an even count the middle is the upper of the two, index 2 of four values. `format`
// must take one double.
std::string QVSpread(std::vector<double> values, const char* format)
{
    if (values.empty())
        return std::string();
    std::sort(values.begin(), values.end());
    std::string text;
    char number[64];
    for (double value : {values.front(), values[values.size() / 2], values.back()})
    {
        std::snprintf(number, sizeof number, format, value);
        text += (text.empty() ? "" : " / ") + std::string(number);
    }
    return text;
}

QVTempDir::QVTempDir()
{
    std::string pattern = TemporaryRoot() + "/qvtest-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    const char* made = mkdtemp(&pattern[0]);
    if (!made)
        ADD_FAILURE() << "mkdtemp failed in " << TemporaryRoot();
    // After a failure the path is the temporary root itself, which the destructor recognises and
    // leaves in place.
    m_path = wxString::FromUTF8(made ? made : TemporaryRoot().c_str());
}

QVTempDir::~QVTempDir()
{
    if (m_path.utf8_string() != TemporaryRoot())
        RemoveTree(m_path.utf8_string());
}

QVFullDisk* QVFullDisk::s_current = nullptr;

// The writer and syncer are plain functions that carry no object, so they find this one through
// s_current; hence only one may live at a time. `folder` is given without a closing slash, as
// Below adds it.
QVFullDisk::QVFullDisk(const wxString& folder, long long room) : m_folder(folder), m_room(room)
{
    EXPECT_EQ(s_current, nullptr) << "two full disks at once";
    s_current = this;
    m_previousWriter = VSetFileWriter(&QVFullDisk::Write);
    m_previousSyncer = VSetFileSyncer(&QVFullDisk::Sync);
}

QVFullDisk::~QVFullDisk()
{
    // The earlier functions go back in before s_current is cleared, because Write and Sync use it
    // without a check.
    VSetFileWriter(m_previousWriter);
    VSetFileSyncer(m_previousSyncer);
    s_current = nullptr;
}

// Asks the kernel which file the descriptor is open on. readlink does not terminate its text, so
// the length it returns is passed on; a failure gives an empty path, which lies below no folder.
wxString QVFullDisk::PathOf(int fd)
{
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? wxString::FromUTF8(path, size_t(length)) : wxString();
}

bool QVFullDisk::Below(int fd) const
{
    // The added slash keeps a neighbour out: with the folder "/t/full", the file "/t/fuller/a"
    // does not match.
    return PathOf(fd).StartsWith(m_folder + wxT("/"));
}

// Files outside the folder are written as usual. With room for 10 bytes, a write of 16 stores 10
// and returns 10; the next one fails with ENOSPC, so the caller meets both a short write and a
// full disk.
long QVFullDisk::Write(int fd, const void* bytes, size_t n)
{
    QVFullDisk* self = s_current;
    if (!self->Below(fd))
        return long(write(fd, bytes, n));
    // A disk with a little room left takes what fits, then refuses the rest.
    size_t fits = size_t(std::max(0LL, std::min<long long>(self->m_room, (long long)n)));
    if (fits == 0 && n > 0)
    {
        errno = ENOSPC;
        return -1;
    }
    long written = long(write(fd, bytes, fits));
    // Only bytes really written use up room; a failed write leaves it as it was.
    if (written > 0)
        self->m_room -= written;
    return written;
}

// Notes the path of each file synced below the folder, in order and with repeats, then syncs for
// real, so the result is that of fsync.
int QVFullDisk::Sync(int fd)
{
    QVFullDisk* self = s_current;
    if (self->Below(fd))
        self->m_synced.push_back(PathOf(fd));
    return fsync(fd);
}

// Draws up to 39 code points, each from a range picked with equal chance, so the few control
// characters turn up as often as whole planes. The text depends only on the generator's state, so
// the same seed gives the same text.
wxString QVRandomText(std::mt19937& random, bool carriageReturns)
{
    static const wxUint32 ranges[][2] = {
        {0x01, 0x1F},        {0x20, 0x7F},     {0x80, 0x9F},     {0xA0, 0xFF},
        {0x390, 0x3D2},      {0x2000, 0x2200}, {0xE000, 0xFFFF}, {0x10000, 0x1FFFF},
        {0xF0000, 0x10FFFF}, {0x1, 0x10FFFF},
    };
    wxString text;
    for (int n = int(random() % 40); n > 0; --n)
    {
        const wxUint32* range = ranges[random() % (sizeof ranges / sizeof ranges[0])];
        wxUint32 code = range[0] + random() % (range[1] - range[0] + 1);
        // Surrogates, which only the last range can reach, are not characters on their own. A
        // skipped code is not drawn again, so the text just gets shorter.
        if ((code == '\r' && !carriageReturns) || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        text += wxUniChar(code);
    }
    return text;
}

void QVRunBeforeAnswer(std::function<void()>& beforeAnswer)
{
    std::function<void()> act;
    // Emptying the caller's function before running it makes it run once only, even if it brings
    // up another message that comes back here, and lets it set a new one for the next answer.
    act.swap(beforeAnswer);
    if (act)
        act();
}

QVMessageRecorder* QVMessageRecorder::s_current = nullptr;

QVMessageRecorder::QVMessageRecorder(int fallback) : m_fallback(fallback)
{
    EXPECT_EQ(s_current, nullptr) << "two message recorders at once";
    s_current = this;
    m_previous = VSetMessagePresenter(&QVMessageRecorder::Present);
}

QVMessageRecorder::~QVMessageRecorder()
{
    VSetMessagePresenter(m_previous);
    s_current = nullptr;
}

// The message is recorded before the waiting action runs, and the answer is taken after it, so the
// action can look at the message and still queue its answer. With no answer left, the fallback is
// returned.
int QVMessageRecorder::Present(const VMessageRequest& request)
{
    QVMessageRecorder* self = s_current;
    self->m_messages.push_back({request.html, request.title, request.style, request.customButtons,
                                request.first, request.second, request.other});
    QVRunBeforeAnswer(self->m_beforeAnswer);
    if (self->m_answers.empty())
        return self->m_fallback;
    int answer = self->m_answers.front();
    self->m_answers.pop_front();
    return answer;
}

void QVMessageRecorder::RunQueuedBeforeAnswer()
{
    // Events queued before the message came up are handled while it waits for its answer, as they
    // would be under a real dialog's event loop.
    BeforeAnswer([] { wxTheApp->ProcessPendingEvents(); });
}

QVAskScript* QVAskScript::s_current = nullptr;

QVAskScript::QVAskScript()
{
    EXPECT_EQ(s_current, nullptr) << "two ask scripts at once";
    s_current = this;
    m_previous = VSetAskAnswerer(&QVAskScript::Ask);
}

QVAskScript::~QVAskScript()
{
    VSetAskAnswerer(m_previous);
    s_current = nullptr;
}

// Follows the same order as QVMessageRecorder::Present, but without a queued answer it returns
// false and leaves `answer` untouched.
bool QVAskScript::Ask(const VAskRequest& request, wxString& answer)
{
    QVAskScript* self = s_current;
    self->m_requests.push_back(request);
    QVRunBeforeAnswer(self->m_beforeAnswer);
    if (self->m_answers.empty())
        return false;
    answer = self->m_answers.front();
    self->m_answers.pop_front();
    return true;
}

time_t QVFixedClock::s_now = 0;

// The time is kept in a static member because the clock installed is a plain function without an
// object.
QVFixedClock::QVFixedClock(time_t now)
{
    s_now = now;
    m_previous = VSetClock(&QVFixedClock::Now);
}

QVFixedClock::~QVFixedClock()
{
    VSetClock(m_previous);
}

bool QVAllowModal::s_allowed = false;
int QVAllowModal::s_seconds = 10;

QVAllowModal::QVAllowModal(int seconds)
{
    s_allowed = true;
    s_seconds = seconds;
}

QVAllowModal::~QVAllowModal()
{
    // This is a flag and not a count: once any of these objects ends, modal dialogs are no longer
    // allowed.
    s_allowed = false;
}

void QVTestUseTemporaryHome()
{
    // Being static, it is destroyed at process exit, and the folder is removed then.
    static ProcessFolder folder;
    std::string pattern = TemporaryRoot() + "/qvprocess-XXXXXX";
    if (!mkdtemp(&pattern[0]))
    {
        fprintf(stderr, "QVTestUseTemporaryHome: no folder in %s\n", TemporaryRoot().c_str());
        return;
    }
    // Set only once the folder exists, so after a failure there is nothing to remove and the
    // environment stays unchanged.
    folder.path = pattern;
    const std::string& root = folder.path;
    const std::string home = root + "/home";
    const std::string temporary = root + "/tmp";
    // The runtime folder holds sockets (the program's single-instance channel) and the desktop
    // settings' shared memory, which must be private to their owner.
    const std::string runtime = root + "/runtime";
    // Mode 0700 gives access to the owner alone. The data, configuration and cache folders named
    // below are not created here.
    for (const std::string& made : {home, temporary, runtime})
        mkdir(made.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // From here on TemporaryRoot gives this folder, so what later QVTempDir objects leave behind
    // goes away with the process's folder.
    setenv("TMPDIR", temporary.c_str(), 1);
}

QVTimeZone::QVTimeZone(const char* zone)
{
    const char* old = getenv("TZ");
    m_had = old != nullptr;
    // The old value is copied before setenv, which may invalidate the pointer from getenv. m_had
    // tells an unset TZ from an empty one, which mean different zones.
    if (m_had)
        m_old = old;
    setenv("TZ", zone, 1);
    // The C library takes up the changed variable for localtime and its like only through tzset,
    // so the destructor calls it again.
    tzset();
}

QVTimeZone::~QVTimeZone()
{
    if (m_had)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

QVDesktopLocale::QVDesktopLocale(const std::string& locale)
{
    // Saved before anything else, because MadeLocaleFolder below may already change LOCPATH.
    for (const char* name : {"LC_ALL", "LANG", "LOCPATH"})
    {
        const char* value = getenv(name);
        m_saved.push_back({name, value != nullptr, value ? value : ""});
    }
    // Loading the locale only shows whether the system has it; the object is freed at once, and
    // the variables below do the selecting.
    if (locale_t installed = newlocale(LC_ALL_MASK, locale.c_str(), nullptr))
    {
        freelocale(installed);
        m_made = true;
    }
    else
    {
        const std::string folder = MadeLocaleFolder(locale);
        m_made = !folder.empty();
        if (m_made)
            setenv("LOCPATH", folder.c_str(), 1);
    }
    EXPECT_TRUE(m_made) << "the locale " << locale << " could not be made with localedef";
    setenv("LC_ALL", locale.c_str(), 1);
    setenv("LANG", locale.c_str(), 1);
    QUseDesktopDates();
}

QVDesktopLocale::~QVDesktopLocale()
{
    for (const Saved& saved : m_saved)
    {
        // A variable that was not set is removed again instead of being left empty.
        if (saved.had)
            setenv(saved.name, saved.value.c_str(), 1);
        else
            unsetenv(saved.name);
    }
    QUseDesktopDates();
}

// Returns the folder that holds the locale, as LOCPATH needs, not the locale's own folder; empty
// if the name has no character set or the locale cannot be made and loaded.
std::string QVDesktopLocale::MadeLocaleFolder(const std::string& locale)
{
    // "de_DE.UTF-8": the source "de_DE" in the character set "UTF-8".
    const size_t dot = locale.find('.');
    if (dot == std::string::npos)
        return std::string();
    static const QVTempDir folder;  // lives as long as the test program
    const std::string root = std::string(folder.Path().utf8_str());
    const std::string made = root + "/" + locale;
    struct stat info;
    // A locale made earlier in this process is used again without running localedef.
    if (stat(made.c_str(), &info) == 0)
        return root;
    const std::string source = locale.substr(0, dot), charset = locale.substr(dot + 1);
    // For "de_DE.UTF-8" this runs localedef -i de_DE -f UTF-8 with the output path last. The
    // slashes in that path make localedef write there and not into the system's locales.
    const char* arguments[] = {"localedef",     "-i",         source.c_str(), "-f",
                               charset.c_str(), made.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(arguments),
                     environ) != 0)
        return std::string();
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    // localedef also ends with 1 for mere warnings: what counts is the locale it left.
    locale_t loaded = nullptr;
    if (stat(made.c_str(), &info) == 0)
    {
        // newlocale looks in LOCPATH, so it must name the new folder before the trial load.
        setenv("LOCPATH", root.c_str(), 1);
        loaded = newlocale(LC_ALL_MASK, locale.c_str(), nullptr);
    }
    if (!loaded)
        return std::string();
    freelocale(loaded);
    return root;
}

// Reads in binary, so line ends and zero bytes arrive unchanged. A file that cannot be opened
// gives the same empty string as an empty file.
std::string QVReadFileBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, wxT("rb"));
    char block[4096];
    for (size_t got; file.IsOpened() && (got = file.Read(block, sizeof block)) > 0;)
        bytes.append(block, got);
    return bytes;
}
