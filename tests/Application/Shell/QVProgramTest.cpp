// Tests of the program itself, run as a process under the test's display with a fresh home: the
// data folder it makes, its settings file and log, and its end by the Exit command (Control+Q,
// typed through the display's test extension) with status 0 and the list layouts written. A
// second run finds no splash picture and starts all the same.
#include "ShellTestWorld.h"
#include "QSqlDb.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

// After the test framework: Xlib defines macros (None, True, False) that would change it.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
bool WaitFor(const std::function<bool()>& condition, int seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The process that made a window, as the toolkit records it (0 when it does not).
long WindowProcess(Display* display, Window window)
{
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (pidAtom &&
        XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The window of process `pid` titled `name`; 0 when there is none (yet).
Window FindWindowNamed(Display* display, Window window, const char* name, long pid)
{
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title)
    {
        bool match = std::strcmp(title, name) == 0 && WindowProcess(display, window) == pid;
        XFree(title);
        if (match)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindWindowNamed(display, children[i], name, pid);
        XFree(children);
    }
    return found;
}

// Types Control+Q into the window as a keyboard would: the display's test extension sends real
// key events to the window with the focus. The library is opened by hand; its development
// headers are not needed for one function.
bool TypeControlQ(const char* windowName, long pid)
{
    typedef int (*FakeKey)(Display*, unsigned, int, unsigned long);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    FakeKey fakeKey = xtst ? reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!fakeKey || !display)
        return false;
    Window window = FindWindowNamed(display, DefaultRootWindow(display), windowName, pid);
    if (window)
    {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        unsigned control = XKeysymToKeycode(display, XK_Control_L);
        unsigned q = XKeysymToKeycode(display, XK_q);
        fakeKey(display, control, True, 0);
        fakeKey(display, q, True, 0);
        fakeKey(display, q, False, 0);
        fakeKey(display, control, False, 0);
        XSync(display, False);
    }
    XCloseDisplay(display);
    dlclose(xtst);
    return window != 0;
}

// The program in a process of its own: `home` as HOME, `install` as its installation folder.
class ProgramRun
{
public:
    ProgramRun(const wxString& home, const wxString& install) : m_home(home)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "QV_INSTALL_DIR=", 15) &&
                std::strncmp(*e, "ASAN_OPTIONS=", 13))
                env.push_back(*e);
        env.push_back("HOME=" + home.ToStdString());
        env.push_back("QV_INSTALL_DIR=" + install.ToStdString());
        env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the toolkit keeps caches until exit
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        std::string program = QV_PROGRAM;
        char* argv[] = {&program[0], nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string output = (home + wxT("/output.txt")).ToStdString();
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun()
    {
        if (m_pid > 0 && !m_ended)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    wxString DataFolder() const { return m_home + wxT("/.QuillVane4/"); }
    wxString Log() const { return ShellReadText(DataFolder() + wxT("debug_log.txt")); }
    wxString Output() const { return ShellReadText(m_home + wxT("/output.txt")); }
    // True once the program has logged the end of its start-up.
    bool WaitUntilStarted()
    {
        return m_pid > 0 &&
               WaitFor([this] { return Log().Contains(wxT("QVApp::OnInit - Complete")); }, 60);
    }
    // Types the Exit command's key into the main window; true once the process has ended, with
    // its status in `status`.
    bool ExitWithControlQ(int& status)
    {
        return WaitFor([this] { return TypeControlQ("QuillVane 4", m_pid); }, 10) &&
               WaitForEnd(60, status);
    }
    // True once the process has ended (its status in `status`), false after `seconds`.
    bool WaitForEnd(int seconds, int& status)
    {
        bool ended =
            WaitFor([this] { return waitpid(m_pid, &m_status, WNOHANG) == m_pid; }, seconds);
        m_ended = ended;
        status = m_status;
        return ended;
    }

private:
    wxString m_home;
    pid_t m_pid = 0;
    int m_status = -1;
    bool m_ended = false;
};

wxString StageFolder()
{
    wxString folder;
    wxGetEnv(wxT("QV_INSTALL_DIR"), &folder);
    return folder;
}
}  // namespace

TEST(QVProgramTest, AFreshStartMakesTheDataFolderAndExitEndsItCleanly)
{
    QVTempDir home;
    ProgramRun program(home.Path(), StageFolder());
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    wxString data = program.DataFolder();
    for (const wchar_t* folder : {L"Archive", L"Reports", L"Backups", L"Recover"})
        EXPECT_TRUE(wxFileName::DirExists(data + folder)) << folder;
    EXPECT_NE(ShellReadText(data + wxT("QuillVane4.txt")).Find(wxT("Directory=") + data),
              wxNOT_FOUND);
    wxString log = program.Log();
    EXPECT_TRUE(log.StartsWith(wxT("QVApp::Log File Initialized: Version: Version 4.0.20\n")));
    EXPECT_NE(log.Find(wxT("QVApp::OnInit - Calling QInit for globals")), wxNOT_FOUND);
    EXPECT_FALSE(wxFileName::FileExists(data + wxT("Cols.txt")));

    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
    EXPECT_TRUE(wxFileName::FileExists(data + wxT("Cols.txt")));
    EXPECT_NE(program.Log().Find(wxT("QVFrame::OnExit called")), wxNOT_FOUND);
}

TEST(QVProgramTest, WithoutASplashPictureTheProgramStillStarts)
{
    QVTempDir home, install;
    ASSERT_TRUE(
        wxCopyFile(StageFolder() + wxT("Resources.sqlite"), install.File(wxT("Resources.sqlite"))));
    ProgramRun program(home.Path(), install.Path() + wxT("/"));
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    EXPECT_EQ(program.Log().Find(wxT("Calling QInit")), wxNOT_FOUND);
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace
{
// A main database of `each` grains, hops and miscellaneous items, written as the program writes
// it. Recipes are left out until the recipe type exists.
bool WriteIngredients(const wxString& path, int each)
{
    QDb db;
    QVMisc::InitMiscSchema(db);
    QVHops::InitHopsSchema(db);
    QVGrain::InitGrainSchema(db);
    const int tables[] = {RT_MISC, RT_HOPS, RT_GRAIN, -1};
    const int names[] = {F_M_NAME, F_H_NAME, F_G_NAME};
    if (!db.OpenAndLoadSql(path, tables, nullptr, nullptr))
        return false;
    bool written = true;
    for (int t = 0; t < 3; ++t)
    {
        QData table(&db, db.GetTopTable(tables[t]));
        for (int i = 0; i < each; ++i)
        {
            QData item(&db, db.New(tables[t]));
            item.SetString(names[t], wxString::Format(wxT("Ingredient %d-%03d"), t, i));
            table.TAdd(item.GetId());
        }
        written = written && db.GetSql()->InsertTopTable(&db, tables[t], /*emptyFirst=*/true);
    }
    db.GetSql()->Close();
    return written;
}

// The number the program logged for a table when it loaded the main database; -1 when none.
int LoggedCount(const wxString& log, int tableId)
{
    const wxString line = wxString::Format(wxT("LoadDatabase: table %d holds "), tableId);
    const int at = log.Find(line);
    long count = -1;
    if (at == wxNOT_FOUND || !log.Mid(at + line.length()).BeforeFirst(wxT(' ')).ToLong(&count))
        return -1;
    return int(count);
}
}  // namespace

// Figures, not a timed test: run with --gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*' from an optimised build under Xvfb. Starts the program on a data
// folder of 1,500 ingredients (500 grains, hops and miscellaneous items) and prints the time from
// the start of the process to the main frame's first idle event, with the counts it loaded (the
// recipes count 0 until the recipe type is declared). Medians of three starts.
TEST(QVProgramBenchmark, DISABLED_StartsOnFifteenHundredIngredients)
{
    const int rounds = 3;
    std::vector<double> times;
    wxString log;
    for (int round = 0; round < rounds; ++round)
    {
        QVTempDir home;
        const wxString data = home.Path() + wxT("/.QuillVane4/");
        ASSERT_TRUE(wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(WriteIngredients(data + wxT("QuillVane.sqlite"), 500));
        const auto start = std::chrono::steady_clock::now();
        ProgramRun program(home.Path(), StageFolder());
        ASSERT_TRUE(WaitFor(
            [&] { return program.Log().Contains(wxT("QVFrame::OnIdle - first idle")); }, 120))
            << program.Output();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        log = program.Log();
        int status = -1;
        EXPECT_TRUE(program.ExitWithControlQ(status));
    }
    std::sort(times.begin(), times.end());
    std::printf("Start to first idle: %.2f s (median of %d; %.2f to %.2f); loaded %d grains, %d "
                "hops, %d miscellaneous items, %d recipes\n",
                times[rounds / 2], rounds, times.front(), times.back(), LoggedCount(log, RT_GRAIN),
                LoggedCount(log, RT_HOPS), LoggedCount(log, RT_MISC),
                std::max(0, LoggedCount(log, RT_RECIPE)));
}
