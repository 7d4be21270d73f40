// Helpers shared by every test program: a temporary folder per test, and recorders that stand in
// for the person at the screen and for the clock through the program's own seams.
#pragma once

#include "VSeams.h"

#include <wx/string.h>

#include <dlfcn.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

// How long a test waits at most for an event it needs (a window drawn, a page loaded, a request
// arrived, a reply handled, a process ended). A wait ends as soon as its event comes; the cap only
// decides how late a real fault is reported. Test programs run side by side on machines shared
// with builds, where the toolkit, the X server, the web view's helpers and the fake cloud's peers
// can take many seconds for what takes milliseconds alone.
const int QV_TEST_PATIENCE_MS = 60000;

// "min / median / max" of a benchmark's figures, each printed with the printf `format` ("%.1f");
// empty when there are none.
std::string QVSpread(std::vector<double> values, const char* format);

// A fresh folder, removed with everything in it when the object goes.
class QVTempDir
{
public:
    QVTempDir();
    ~QVTempDir();
    const wxString& Path() const { return m_path; }  // ends without a separator
    wxString File(const wxString& name) const { return m_path + wxT("/") + name; }

private:
    wxString m_path;
};

// What a recorder of the person's answers does in the event loop of its next question, once,
// before it answers (BeforeAnswer below): emptied first, so that it may set another.
void QVRunBeforeAnswer(std::function<void()>& beforeAnswer);

// Records every message box and answers from a script (wxOK, wxYES ...), or with `fallback`
// once the script is used up. Only one recorder may live at a time.
class QVMessageRecorder
{
public:
    struct Message
    {
        wxString text, title;  // text: the HTML shown
        long style;
        bool customButtons;
        wxString first, second, other;
    };
    explicit QVMessageRecorder(int fallback = 4 /* wxOK */);
    ~QVMessageRecorder();
    void Script(int answer) { m_answers.push_back(answer); }
    const std::vector<Message>& Messages() const { return m_messages; }
    // Something that happens in the event loop of the next box, once, after it is recorded and
    // before it is answered: what a queued close or a completed reply would do there.
    void BeforeAnswer(std::function<void()> act) { m_beforeAnswer = std::move(act); }
    // The next box runs the events queued meanwhile before it is answered, as its loop would.
    void RunQueuedBeforeAnswer();

private:
    static int Present(const VMessageRequest& request);
    static QVMessageRecorder* s_current;
    VMessagePresenter m_previous;
    std::vector<Message> m_messages;
    std::deque<int> m_answers;
    int m_fallback;
    std::function<void()> m_beforeAnswer;
};

// Answers file, folder and text questions from a script; an empty script cancels.
class QVAskScript
{
public:
    QVAskScript();
    ~QVAskScript();
    void Answer(const wxString& answer) { m_answers.push_back(answer); }
    const std::vector<VAskRequest>& Requests() const { return m_requests; }
    // Something that happens in the event loop of the next question, once, after it is recorded
    // and before it is answered (as QVMessageRecorder::BeforeAnswer).
    void BeforeAnswer(std::function<void()> act) { m_beforeAnswer = std::move(act); }

private:
    static bool Ask(const VAskRequest& request, wxString& answer);
    static QVAskScript* s_current;
    VAskAnswerer m_previous;
    std::deque<wxString> m_answers;
    std::vector<VAskRequest> m_requests;
    std::function<void()> m_beforeAnswer;
};

// Stops the clock at a chosen time while it lives.
class QVFixedClock
{
public:
    explicit QVFixedClock(time_t now);
    ~QVFixedClock();
    void Set(time_t now) { s_now = now; }

private:
    static time_t Now() { return s_now; }
    static time_t s_now;
    VClock m_previous;
};

// GUI test programs only: a function of a library the toolkit loaded into the process (GTK,
// WebKit), found by its name, as the tests are built without those libraries' headers; false
// when the process has none of that name.
template <typename F> bool QVFindLoadedFunction(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
}

// GUI test programs only: the warnings GTK has logged so far in this program (its critical
// messages fail the running test at once).
int QVToolkitWarnings();

// Lets a GUI test show a real modal dialog while it lives (the test main otherwise fails any modal
// dialog); the test must end the dialog itself, and a guard timer cancels it after `seconds`. The
// guard is there so that nothing hangs: test programs run side by side, and on a busy machine a
// dialog a test works through can stay open for well over ten seconds.
class QVAllowModal
{
public:
    explicit QVAllowModal(int seconds = 60);
    ~QVAllowModal();
    static bool IsAllowed() { return s_allowed; }
    static int GuardSeconds() { return s_seconds; }

private:
    static bool s_allowed;
    static int s_seconds;
};

// Sets the local time zone (TZ) while it lives and puts the old one back.
class QVTimeZone
{
public:
    explicit QVTimeZone(const char* zone);
    ~QVTimeZone();

private:
    bool m_had = false;
    std::string m_old;
};

// A desktop of another language while it lives: LC_ALL and LANG name `locale` ("de_DE.UTF-8")
// and the program takes the desktop's dates from them (QUseDesktopDates), as it does at its start.
// Where the system lacks that locale it is made with localedef, once per test program, in a folder
// of the program's own that LOCPATH names; the locale's source comes with Debian's `locales`
// package, which the set-up installs. Made() is false, with a test failure, when it cannot be had.
// The environment is put back afterwards and the program takes the desktop's dates from it again.
class QVDesktopLocale
{
public:
    explicit QVDesktopLocale(const std::string& locale);
    ~QVDesktopLocale();
    QVDesktopLocale(const QVDesktopLocale&) = delete;
    QVDesktopLocale& operator=(const QVDesktopLocale&) = delete;
    bool Made() const { return m_made; }

private:
    // The folder holding the locale made for this program; empty when it could not be made.
    static std::string MadeLocaleFolder(const std::string& locale);
    struct Saved
    {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
    bool m_made = false;
};

// Stands in for a disk that fills up while it lives: the program's own file writers may put
// `room` more bytes into files below `folder`, then every write there fails with ENOSPC; files
// elsewhere (the debug log) are left alone. It also notes the path of every file below the folder
// that is synced to disk, at the moment of the sync, so a test can tell a sync from a rename.
// Only one may live at a time.
class QVFullDisk
{
public:
    QVFullDisk(const wxString& folder, long long room);
    ~QVFullDisk();
    void SetRoom(long long room) { m_room = room; }
    long long Room() const { return m_room; }  // bytes the disk still takes
    const std::vector<wxString>& Synced() const { return m_synced; }

private:
    static long Write(int fd, const void* bytes, size_t n);
    static int Sync(int fd);
    static wxString PathOf(int fd);
    bool Below(int fd) const;
    static QVFullDisk* s_current;
    wxString m_folder;
    long long m_room;
    std::vector<wxString> m_synced;
    VFileWriter m_previousWriter;
    VFileSyncer m_previousSyncer;
};

// A random text of Unicode scalar values of up to 40 characters: mostly from the ranges where
// trouble lives (controls, markup, Latin-1, the Windows-1252 block, named entities, astral
// planes), otherwise anywhere in the code space. Never NUL; carriage returns only when asked.
wxString QVRandomText(std::mt19937& random, bool carriageReturns);

// The bytes of a file; empty when it cannot be read.
std::string QVReadFileBytes(const wxString& path);

// Gives the test process its own folder, removed at exit, before anything reads the environment:
// its HOME (with XDG data, settings, cache, runtime folders) and TMPDIR, where QVTempDir works.
void QVTestUseTemporaryHome();
