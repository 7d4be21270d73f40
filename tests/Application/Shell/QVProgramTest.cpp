// Tests of the program itself, run as a process under the test's display with a fresh home: the
// data folder it makes, its settings file and log, and its end by the Exit command (Control+Q,
// typed through the display's test extension) with status 0 and the list layouts written. A
// second run finds no splash picture and starts all the same. Second starts hand their files to
// the running instance (this test process) over the single-instance channel.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "Shell/QVFrame.h"
#include "Shell/QVServer.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

// After the test framework: Xlib defines macros (None, True, False) that would change it.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// Types a key (with Control when `control`) into the window as a keyboard would: the display's
// test extension sends real key events to the window with the focus. The library is opened by
// hand; its development headers are not needed for one function.
bool TypeKey(const char* windowName, long pid, KeySym key, bool control)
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
        unsigned controlKey = XKeysymToKeycode(display, XK_Control_L);
        unsigned code = XKeysymToKeycode(display, key);
        if (control)
            fakeKey(display, controlKey, True, 0);
        fakeKey(display, code, True, 0);
        fakeKey(display, code, False, 0);
        if (control)
            fakeKey(display, controlKey, False, 0);
        XSync(display, False);
    }
    XCloseDisplay(display);
    dlclose(xtst);
    return window != 0;
}

bool TypeControlQ(const char* windowName, long pid)
{
    return TypeKey(windowName, pid, XK_q, /*control=*/true);
}

// The program in a process of its own: `home` as HOME, `install` as its installation folder.
class ProgramRun
{
public:
    // `argument`, when not empty, is the program's one argument; `folder`, when not empty, its
    // working folder.
    ProgramRun(const wxString& home, const wxString& install, const wxString& argument = wxString(),
               const wxString& folder = wxString())
        : m_home(home)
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
        std::string program = QV_PROGRAM, given = argument.ToStdString();
        std::vector<char*> argv = {&program[0]};
        if (!given.empty())
            argv.push_back(&given[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string output = (home + wxT("/output.txt")).ToStdString();
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string cwd = folder.ToStdString();
        if (!cwd.empty())
            posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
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
    // True once the program has logged the end of its start-up. A fresh data folder is a first
    // start: its settings dialog is closed with Escape, as a brewer may.
    bool WaitUntilStarted()
    {
        return m_pid > 0 && WaitFor(
                                [this]
                                {
                                    const wxString log = Log();
                                    if (log.Contains(wxT("QVApp::OnInit - Complete")))
                                        return true;
                                    if (log.Contains(wxT("QVOptions::DoStartupOpts")))
                                        TypeKey("Quick settings...", m_pid, XK_Escape, false);
                                    return false;
                                },
                                60);
    }
    // Types the Exit command's key into the main window; true once the process has ended, with
    // its status in `status`.
    bool ExitWithControlQ(int& status)
    {
        return WaitFor([this] { return TypeControlQ("QuillVane 4", m_pid); }, 10) &&
               WaitForEnd(60, status);
    }
    // Closes the program's box titled `name` with Escape, as often as it takes, once it is up;
    // true once it is gone, or the process has ended (a key meant for an earlier box may have
    // closed it); false when neither happened.
    bool CloseBox(const char* name)
    {
        bool seen = false;
        return m_pid > 0 &&
               WaitFor(
                   [&]
                   {
                       siginfo_t ended = {};
                       if (waitid(P_PID, id_t(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                           ended.si_pid == m_pid)
                           return true;
                       const bool up = TypeKey(name, m_pid, XK_Escape, false);
                       seen = seen || up;
                       return seen && !up;
                   },
                   60);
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
    // The same while this process's own events run (it is the running instance a second start
    // talks to).
    bool WaitForEndServing(int seconds)
    {
        m_ended =
            m_pid > 0 && PumpUntil([this] { return waitpid(m_pid, &m_status, WNOHANG) == m_pid; },
                                   seconds * 1000);
        return m_ended;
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

// A main database that is no database ends the start once that is said: the database's error,
// then why the program stops, each closed by the brewer; no main window, and the file as it was.
// The installation has no splash picture, whose window would share the first box's title.
TEST(QVProgramTest, AMainDatabaseThatIsNoDatabaseEndsTheStartAndStaysAsItIs)
{
    ShellWorld world(/*withTypes=*/false);  // the installed texts, for the second box's
    QVTempDir home, install;
    ASSERT_TRUE(
        wxCopyFile(StageFolder() + wxT("Resources.sqlite"), install.File(wxT("Resources.sqlite"))));
    const wxString data = home.Path() + wxT("/.QuillVane4/");
    ASSERT_TRUE(wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL));
    const std::string text = "Pale ale, 5 gallons, Cascade at 60 minutes\n";
    {
        wxFFile file(data + wxT("QuillVane.sqlite"), wxT("wb"));
        ASSERT_TRUE(file.Write(text.data(), text.size()) == text.size());
    }
    ProgramRun program(home.Path(), install.Path() + wxT("/"));
    ASSERT_TRUE(program.CloseBox("QuillVane4")) << program.Output();
    ASSERT_TRUE(program.CloseBox("Message")) << program.Output();
    int status = -1;
    ASSERT_TRUE(program.WaitForEnd(60, status)) << program.Output();
    const wxString log = program.Log();
    EXPECT_TRUE(log.Contains(wxT("Sql='Can't open database file'")));
    const wxString stop = QGetRes()->GetString(S_DATA_NOT_OPENED).BeforeFirst(wxT('%'));
    EXPECT_TRUE(log.Contains(wxT("VPresentMessage: Message: ") + stop));
    EXPECT_FALSE(log.Contains(wxT("QVApp::OnInit - Launching Main Frame")));
    EXPECT_EQ(QVReadFileBytes(data + wxT("QuillVane.sqlite")), text);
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
// recipes count 0 until the recipe type is declared). Medians of five starts.
TEST(QVProgramBenchmark, DISABLED_StartsOnFifteenHundredIngredients)
{
    // The tables' SQL and column names come from the installed resource store, which only a
    // world loads: without it (this test run alone) no table had a name and nothing was written.
    ShellWorld world(/*withTypes=*/false);
    const int rounds = 5;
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

namespace
{
std::vector<wxString> g_handed;

void RecordHandedFile(QVDocument&, wxString& path, bool, bool)
{
    g_handed.push_back(path);
}

// This process as the running instance: the world's main frame and document, the channel's
// socket in a private runtime folder, and the instance lock where a second start looks for it.
class QVChannelTest : public ShellTickedFrameTest
{
protected:
    void SetUp() override
    {
        g_handed.clear();
        QVDocument::Hooks().openFileInTab.Set(RecordHandedFile);
        m_hadRuntime = wxGetEnv(wxT("XDG_RUNTIME_DIR"), &m_oldRuntime);
        wxSetEnv(wxT("XDG_RUNTIME_DIR"), runtime.Path());
        checker.Create(wxT("QuillVane4-") + wxGetUserId(), home.Path());
        ASSERT_TRUE(checker.IsAnotherRunning() == false);
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            wxSetEnv(wxT("XDG_RUNTIME_DIR"), m_oldRuntime);
        else
            wxUnsetEnv(wxT("XDG_RUNTIME_DIR"));
    }
    // A second start with `argument`, run in `folder`; true once it has ended.
    bool SecondStart(const wxString& argument, const wxString& folder = wxString())
    {
        ProgramRun second(home.Path(), StageFolder(), argument, folder);
        return second.WaitForEndServing(60);
    }
    void Tick() { ShellTickFrame(frame); }
    // What is in the second start's home: only the instance lock and its output.
    std::vector<wxString> HomeEntries()
    {
        std::vector<wxString> names;
        wxDir dir(home.Path());
        wxString name;
        for (bool more =
                 dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name))
            if (name != wxT("output.txt"))
                names.push_back(name);
        return names;
    }

    QVTempDir home, runtime, files;
    wxSingleInstanceChecker checker;
    QVServer server;

private:
    bool m_hadRuntime = false;
    wxString m_oldRuntime;
};

mode_t ModeOf(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
}  // namespace

TEST_F(QVChannelTest, ASecondStartHandsOverTheAbsolutePathAndMakesNothing)
{
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(ModeOf(QVServer::GetSocketFolder()), mode_t(0700));
    wxString recipe = files.File(wxT("Stout.qvmx"));
    ASSERT_TRUE(wxFFile(recipe, wxT("w")).Write(wxT("<QuillVane/>")));
    wxArrayString before;
    wxDir::GetAllFiles(runtime.Path(), &before, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    ASSERT_TRUE(SecondStart(wxT("Stout.qvmx"), files.Path()));  // a relative path
    EXPECT_EQ(doc.m_pendingFile, recipe);
    Tick();
    Tick();
    EXPECT_EQ(g_handed, std::vector<wxString>{recipe});
    // The second start made no data folder and nothing in the runtime folder.
    EXPECT_EQ(HomeEntries(), std::vector<wxString>{wxT("QuillVane4-") + wxGetUserId()});
    wxArrayString after;
    wxDir::GetAllFiles(runtime.Path(), &after, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    EXPECT_EQ(after, before);
    EXPECT_NE(world.Log().Find(wxT("Server: Opening file path '") + recipe + wxT("'")),
              wxNOT_FOUND);
}

TEST_F(QVChannelTest, WithoutAnArgumentTheRunningWindowIsOnlyRaised)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(SecondStart(wxString()));
    EXPECT_NE(world.Log().Find(wxT("Server: Accepted connection")), wxNOT_FOUND);
    EXPECT_TRUE(doc.m_pendingFile.empty());
    Tick();
    EXPECT_TRUE(g_handed.empty());
}

TEST_F(QVChannelTest, TwoHandOversBeforeATickLeaveTheLater)
{
    ASSERT_TRUE(server.Start());
    wxString first = files.File(wxT("first.xml")), later = files.File(wxT("later.sqlite"));
    ASSERT_TRUE(wxFFile(first, wxT("w")).Write(wxT("<RECIPES/>")));
    ASSERT_TRUE(wxFFile(later, wxT("w")).Write(wxT("x")));
    ASSERT_TRUE(SecondStart(first));
    ASSERT_TRUE(SecondStart(later));
    Tick();
    EXPECT_EQ(g_handed, std::vector<wxString>{later});
}

TEST_F(QVChannelTest, OnlyAnExistingDataFileByItsAbsolutePathIsTaken)
{
    wxString recipe = files.File(wxT("Stout.QVMX")), text = files.File(wxT("notes.txt"));
    ASSERT_TRUE(wxFFile(recipe, wxT("w")).Write(wxT("<QuillVane/>")));
    ASSERT_TRUE(wxFFile(text, wxT("w")).Write(wxT("x")));
    ASSERT_TRUE(wxMkdir(files.File(wxT("folder.qvmx"))));
    struct Case
    {
        const wchar_t* topic;
        wxString data;
        bool taken;
    };
    const Case cases[] = {{L"open", recipe, true},
                          {L"open", wxString(), true},  // only raises
                          {L"open", files.File(wxT("missing.qvmx")), false},
                          {L"open", files.File(wxT("folder.qvmx")), false},
                          {L"open", text, false},
                          {L"open", wxT("Stout.QVMX"), false},  // relative
                          {L"execute", recipe, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.data + wxT(" ") + c.topic);
        doc.m_pendingFile.clear();
        EXPECT_EQ(QVServer::TakeHandOver(c.topic, c.data), c.taken);
        EXPECT_EQ(doc.m_pendingFile, c.taken ? c.data : wxString());
    }
    EXPECT_NE(world.Log().Find(wxT("Server: refused the hand-over")), wxNOT_FOUND);
    EXPECT_EQ(server.OnAcceptConnection(wxT("execute")), nullptr);
}

TEST_F(QVChannelTest, ASocketFolderOthersMayEnterIsRefused)
{
    wxString folder = QVServer::GetSocketFolder();
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
    ASSERT_EQ(chmod(folder.fn_str(), 0755), 0);
    // A second start does not trust it with its path.
    QVClient client;
    EXPECT_FALSE(client.Execute(files.File(wxT("a.qvmx"))));
    EXPECT_NE(world.Log().Find(wxT("QVClient::Execute - the channel's folder is not private")),
              wxNOT_FOUND);
    // The running instance takes its own folder back.
    EXPECT_TRUE(server.Start());
    EXPECT_EQ(ModeOf(folder), mode_t(0700));
}

TEST_F(QVChannelTest, AFileWhereTheFolderShouldBeStopsTheChannel)
{
    wxString folder = QVServer::GetSocketFolder();
    ASSERT_TRUE(wxFFile(folder.BeforeLast('/'), wxT("w")).Write(wxT("x")));
    EXPECT_FALSE(server.Start());
    EXPECT_NE(world.Log().Find(wxT("is not this user's own - no channel")), wxNOT_FOUND);
}

TEST_F(QVChannelTest, TheSocketACrashLeftBehindDoesNotBlockTheNextStart)
{
    ASSERT_TRUE(wxFileName::Mkdir(QVServer::GetSocketFolder(), 0700, wxPATH_MKDIR_FULL));
    std::string path = QVServer::GetServiceName().ToStdString();
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(s);  // the socket file stays, with nobody listening
    ASSERT_TRUE(wxFileName::Exists(QVServer::GetServiceName()));
    EXPECT_TRUE(server.Start());
    ASSERT_TRUE(SecondStart(wxString()));
    EXPECT_NE(world.Log().Find(wxT("Server: Accepted connection")), wxNOT_FOUND);
}
