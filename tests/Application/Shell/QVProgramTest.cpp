// Tests of the program itself, run as a process under the test's display with a fresh home: the
// data folder it makes, its settings file and log, the OpenGL driver and the web engine it does
// not load at start, a cloud that never answers, the first start's settings form centred on the
// main window, and its end by the Exit command (Control+Q, typed through the display's test
// extension) with status 0 and the list layouts written. A second run finds no splash picture and
// starts all the same; a box of the start shows without the splash and is answered. Second starts
// hand their files to the running instance (this test process)
// over the single-instance channel.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "FileTestTypes.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVDiskFaults.h"
#include "QVFakeCloud.h"
#include "QVResIds.h"
#include "QVProcessMemory.h"
#include "QVWindowManager.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVFrame.h"
#include "Shell/QVServer.h"
#include "VView.h"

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

#include <atomic>
#include <fstream>
#include <map>
#include <chrono>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "QVTestPaths.h"

extern char** environ;

namespace
{
// How long a wait for the program under test may take at most: a start or an exit of the
// sanitizer build while other test programs and builds share the processors can take minutes.
const int PROGRAM_PATIENCE_SECONDS = 3 * QV_TEST_PATIENCE_MS / 1000;

bool WaitFor(const std::function<bool()>& condition, int seconds = PROGRAM_PATIENCE_SECONDS)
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

// The first 32-bit value of the window's property `name` of type `type` (a number, an atom); 0
// when it has none.
long WindowProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom property = XInternAtom(display, name, True);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = 0;
    if (property &&
        XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && count == 1)
        value = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return value;
}

// The process that made a window, as the toolkit records it (0 when it does not).
long WindowProcess(Display* display, Window window)
{
    return WindowProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
}

bool HasTitle(Display* display, Window window, const char* name)
{
    char* title = nullptr;
    if (!XFetchName(display, window, &title) || !title)
        return false;
    const bool same = std::strcmp(title, name) == 0;
    XFree(title);
    return same;
}

// The first window from `window` down its tree for which `match` holds; 0 when none does (yet).
Window FindWindowWhere(Display* display, Window window, const std::function<bool(Window)>& match)
{
    if (match(window))
        return window;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindWindowWhere(display, children[i], match);
        XFree(children);
    }
    return found;
}

// The window of process `pid` titled `name`; 0 when there is none (yet).
Window FindWindowNamed(Display* display, Window window, const char* name, long pid)
{
    return FindWindowWhere(
        display, window,
        [&](Window w) { return HasTitle(display, w, name) && WindowProcess(display, w) == pid; });
}

// Whether process `pid` has a window on screen (mapped, in a mapped frame) for which `match`
// holds.
bool ShowsWindow(long pid, const std::function<bool(Display*, Window)>& match)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window found =
        FindWindowWhere(display, DefaultRootWindow(display),
                        [&](Window window)
                        {
                            XWindowAttributes attributes;
                            return WindowProcess(display, window) == pid &&
                                   XGetWindowAttributes(display, window, &attributes) &&
                                   attributes.map_state == IsViewable && match(display, window);
                        });
    XCloseDisplay(display);
    return found != 0;
}

bool ShowsWindowNamed(long pid, const char* name)
{
    return ShowsWindow(pid, [name](Display* display, Window window)
                       { return HasTitle(display, window, name); });
}

// Whether process `pid` shows a splash picture: a window of that kind, as its program declares it.
bool ShowsSplash(long pid)
{
    return ShowsWindow(
        pid,
        [](Display* display, Window window)
        {
            return Atom(WindowProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM)) ==
                   XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", False);
        });
}

typedef int (*FakeKeyFunc)(Display*, unsigned, int, unsigned long);

// Runs `send` with a connection to the display and the key function of its test extension, which
// sends real key events to the window with the focus; false when either cannot be reached, else
// what `send` returns. The library is opened by hand; its development headers are not needed for
// one function.
bool WithFakeKeys(const std::function<bool(Display*, FakeKeyFunc)>& send)
{
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeKey = xtst ? reinterpret_cast<FakeKeyFunc>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    Display* display = fakeKey ? XOpenDisplay(nullptr) : nullptr;
    const bool sent = display && send(display, fakeKey);
    if (display)
        XCloseDisplay(display);
    if (xtst)
        dlclose(xtst);
    return sent;
}

// Types a key (with Control when `control`) into the window as a keyboard would. With `held` the
// key is only pressed, as a finger rests on it while the program goes on, until ReleaseKey.
bool TypeKey(const char* windowName, long pid, KeySym key, bool control, bool held = false)
{
    return WithFakeKeys(
        [&](Display* display, FakeKeyFunc fakeKey)
        {
            Window window = FindWindowNamed(display, DefaultRootWindow(display), windowName, pid);
            if (!window)
                return false;
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            unsigned controlKey = XKeysymToKeycode(display, XK_Control_L);
            unsigned code = XKeysymToKeycode(display, key);
            if (control)
                fakeKey(display, controlKey, True, 0);
            fakeKey(display, code, True, 0);
            if (!held)
                fakeKey(display, code, False, 0);
            if (control)
                fakeKey(display, controlKey, False, 0);
            XSync(display, False);
            return true;
        });
}

// Lifts a key TypeKey left held.
bool ReleaseKey(KeySym key)
{
    return WithFakeKeys(
        [key](Display* display, FakeKeyFunc fakeKey)
        {
            fakeKey(display, XKeysymToKeycode(display, key), False, 0);
            XSync(display, False);
            return true;
        });
}

// Where the window of process `pid` titled `name` shows on the screen, without its frame; false
// while there is no such window or it is not shown.
bool ShownRect(const char* name, long pid, wxRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window window = FindWindowNamed(display, DefaultRootWindow(display), name, pid);
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    const bool shown =
        window && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    if (shown)
        rect = wxRect(x, y, attributes.width, attributes.height);
    XCloseDisplay(display);
    return shown;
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
               const wxString& folder = wxString(),
               const std::string& path = QVTestPaths::Program())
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
        std::string program = path, given = argument.ToStdString();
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
    pid_t Pid() const { return m_pid; }
    wxString DataFolder() const { return m_home + wxT("/.QuillVane4/"); }
    wxString Log() const { return ShellReadText(DataFolder() + wxT("debug_log.txt")); }
    wxString Output() const { return ShellReadText(m_home + wxT("/output.txt")); }
    // True once the program has logged the end of its start-up; false at once when it ended
    // before. A fresh data folder is a first start: its settings dialog is closed with Escape, as
    // a brewer may.
    bool WaitUntilStarted()
    {
        auto started = [this] { return Log().Contains(wxT("QVApp::OnInit - Complete")); };
        return m_pid > 0 &&
               WaitFor(
                   [&]
                   {
                       if (started() || !Running())
                           return true;
                       if (Log().Contains(wxT("QVOptions::DoStartupOpts")))
                           CloseSettingsDialog();
                       return false;
                   }) &&
               started();
    }
    // Types Escape into a first start's settings dialog, when it shows.
    void CloseSettingsDialog() { TypeKey("Quick settings", m_pid, XK_Escape, false); }
    // Types the Exit command's key into the main window; true once the process has ended, with
    // its status in `status`.
    bool ExitWithControlQ(int& status)
    {
        return WaitFor([this] { return TypeControlQ("QuillVane 4", m_pid); }) && WaitForEnd(status);
    }
    // Closes the program's box titled `name` with Escape, as often as it takes, once it is up;
    // true once it is gone, or the process has ended (a key meant for an earlier box may have
    // closed it); false when neither happened.
    bool CloseBox(const char* name)
    {
        bool seen = false;
        return m_pid > 0 && WaitFor(
                                [&]
                                {
                                    if (!Running())
                                        return true;
                                    const bool up = TypeKey(name, m_pid, XK_Escape, false);
                                    seen = seen || up;
                                    return seen && !up;
                                });
    }
    // True while the process runs; an end is left for WaitForEnd to collect.
    bool Running() const
    {
        siginfo_t ended = {};
        return m_pid > 0 &&
               !(waitid(P_PID, id_t(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                 ended.si_pid == m_pid);
    }
    // True once the process has ended (its status in `status`), false when it goes on running.
    bool WaitForEnd(int& status)
    {
        bool ended = WaitFor([this] { return waitpid(m_pid, &m_status, WNOHANG) == m_pid; });
        m_ended = ended;
        status = m_status;
        return ended;
    }
    // The same while this process's own events run (it is the running instance a second start
    // talks to).
    bool WaitForEndServing()
    {
        m_ended =
            m_pid > 0 && PumpUntil([this] { return waitpid(m_pid, &m_status, WNOHANG) == m_pid; },
                                   PROGRAM_PATIENCE_SECONDS * 1000);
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

// Started under a window manager, as on a brewer's desktop, the program writes no critical
// message of the toolkit (a Gtk-CRITICAL is a layout the toolkit could not honour).
TEST(QVProgramTest, AFreshStartMakesTheDataFolderAndExitEndsItCleanly)
{
    QVTempDir home;
    QVWindowManager manager;
    ASSERT_TRUE(manager.IsRunning()) << "openbox, which the tests need, did not start";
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
    // The toolkit was kept from loading an OpenGL driver it would only have queried.
    const wxString maps = ShellReadText(wxString::Format(wxT("/proc/%d/maps"), int(program.Pid())));
    EXPECT_FALSE(maps.empty());
    EXPECT_EQ(maps.Find(wxT("libGLX_mesa")), wxNOT_FOUND);

    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
    EXPECT_TRUE(wxFileName::FileExists(data + wxT("Cols.txt")));
    EXPECT_NE(program.Log().Find(wxT("QVFrame::OnExit called")), wxNOT_FOUND);
    EXPECT_EQ(program.Output().Find(wxT("-CRITICAL")), wxNOT_FOUND) << program.Output();
    EXPECT_EQ(program.Log().Find(wxT("-CRITICAL")), wxNOT_FOUND);
}

// Under a window manager the first dialog of a run, the settings form of a first start, opens
// centred on the main window: its place was lost while the toolkit waited for the window manager to
// frame it, and openbox put it in the screen's top-left corner. The middles of
// the two windows' insides agree within a few pixels: their frames' title bars and borders may
// differ that much.
TEST(QVProgramTest, TheSettingsFormOfAFirstStartOpensCentredOnTheMainWindow)
{
    QVTempDir home;
    QVWindowManager manager;
    ASSERT_TRUE(manager.IsRunning()) << "openbox, which the tests need, did not start";
    ProgramRun program(home.Path(), StageFolder());
    const int slack = 4;  // pixels
    wxRect main, form;
    auto centred = [&]
    {
        if (!ShownRect("QuillVane 4", program.Pid(), main) ||
            !ShownRect("Quick settings", program.Pid(), form))
            return false;
        const wxPoint offset =
            (form.GetPosition() + form.GetSize() / 2) - (main.GetPosition() + main.GetSize() / 2);
        return std::abs(offset.x) <= slack && std::abs(offset.y) <= slack;
    };
    EXPECT_TRUE(WaitFor(centred)) << "form at " << form.x << "," << form.y << " " << form.width
                                  << "x" << form.height << ", main window at " << main.x << ","
                                  << main.y << " " << main.width << "x" << main.height;
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
}

// The program does not load the web engine, with its hundred libraries, when it starts: the
// dynamic loader's list of what it loads with the program (as ldd shows it) names neither the
// toolkit's web view library nor the engine; the first web view loads them.
TEST(QVProgramTest, TheWebEngineIsNotLoadedWithTheProgram)
{
    std::string command = "LD_TRACE_LOADED_OBJECTS=1 " + std::string(QVTestPaths::Program());
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string loaded;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
        loaded += line;
    pclose(pipe);
    EXPECT_NE(loaded.find("libwx_gtk3u_core"), std::string::npos) << loaded;
    for (const char* library : {"libwx_gtk3u_webview", "libwebkit2gtk", "QVWebView"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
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
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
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
    ASSERT_TRUE(program.WaitForEnd(status)) << program.Output();
    const wxString log = program.Log();
    EXPECT_TRUE(log.Contains(wxT("Sql='Can't open database file'")));
    const wxString stop = QGetRes()->GetString(S_DATA_NOT_OPENED).BeforeFirst(wxT('%'));
    EXPECT_TRUE(log.Contains(wxT("VPresentMessage: Message: ") + stop));
    EXPECT_FALSE(log.Contains(wxT("QVApp::OnInit - Launching Main Frame")));
    EXPECT_EQ(QVReadFileBytes(data + wxT("QuillVane.sqlite")), text);
}

// The end of a program's log as it grows, read from where the last look stopped: watching it
// closely costs the program being measured next to nothing.
class LogWatch
{
public:
    explicit LogWatch(const wxString& path) : m_path(path.fn_str()) {}
    bool Seen(const std::string& line)
    {
        std::ifstream file(m_path, std::ios::binary);
        if (!file)
            return false;
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        if (size > m_read)
        {
            std::string more(size_t(size - m_read), '\0');
            file.seekg(m_read);
            file.read(&more[0], std::streamsize(more.size()));
            m_text += more;
            m_read = size;
        }
        return m_text.find(line) != std::string::npos;
    }

private:
    std::string m_path;
    std::string m_text;
    std::streamoff m_read = 0;
};

// The mapping of the program's main window, as the display reports it: watched from before the
// program starts, so that no report is missed.
class MapWatch
{
public:
    MapWatch() : m_display(XOpenDisplay(nullptr))
    {
        if (m_display)
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    }
    ~MapWatch()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    // True once a window of process `pid` titled "QuillVane 4" has been mapped.
    bool Seen(long pid)
    {
        while (!m_seen && m_display && XPending(m_display))
        {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify &&
                FindWindowNamed(m_display, event.xmap.window, "QuillVane 4", pid))
                m_seen = true;
        }
        return m_seen;
    }

private:
    Display* m_display;
    bool m_seen = false;
};

// Sets the option `id` of a data folder's "Opts.sqlite" to `value`.
bool SetStoredOption(const wxString& data, int id, const wxString& value)
{
    QSqlDb opts;
    if (!opts.Open(data + wxT("Opts.sqlite")))
        return false;
    return opts.Exec(wxString::Format(
        wxT("UPDATE \"sysopts\" SET \"R_VALUE\" = '%s' WHERE \"R_RID\" = %d"), value, id));
}

// Fills `home` as a first start leaves it, with the cloud server at `cloud`; false when the start
// or its end failed.
bool HomeAfterAFirstStart(const wxString& home, const wxString& cloud)
{
    ProgramRun first(home, StageFolder());
    int status = -1;
    if (!first.WaitUntilStarted() || !first.ExitWithControlQ(status))
        return false;
    return SetStoredOption(first.DataFolder(), QOpts::CLOUD_SERVER_OPTION, cloud);
}

// Copies the grains, hops, yeasts and styles of a main database until each table holds at least
// its target, and adds `recipes` recipes of three grains, two hops and a yeast of its tables: the
// sizes a fuller seed or a brewer's years of recipes give.
bool EnlargeData(const wxString& path, const std::vector<std::pair<int, int>>& targets, int recipes)
{
    QDb db;
    QVRecipe::InitRecipeWithItsTypes(db);
    const int tables[] = {RT_GRAIN, RT_HOPS, RT_YEAST, RT_STYLE, RT_RECIPE, -1};
    if (!db.OpenAndLoadSql(path, tables, nullptr, nullptr))
        return false;
    for (const auto& target : targets)
    {
        QData table(&db, db.GetTopTable(target.first));
        const int seeded = table.TGetSize();
        for (int i = seeded; seeded > 0 && i < target.second; ++i)
        {
            QData copy(&db, QData(&db, table.TGetItem(i % seeded)).Clone());
            copy.SetName(copy.GetName() + wxString::Format(wxT(" %d"), i / seeded + 1));
            table.TAdd(copy.GetId());
        }
    }
    QData top(&db, db.GetTopTable(RT_RECIPE));
    const int kinds[][2] = {{RT_GRAIN, 3}, {RT_HOPS, 2}, {RT_YEAST, 1}};
    for (int r = 0; r < recipes; ++r)
    {
        QData recipe(&db, db.New(RT_RECIPE));
        recipe.SetName(wxString::Format(wxT("Recipe %04d"), r));
        QData list(&db, recipe.GetObject(F_R_INGREDIENTS));
        for (const auto& kind : kinds)
        {
            QData table(&db, db.GetTopTable(kind[0]));
            for (int k = 0; k < kind[1] && table.TGetSize() > 0; ++k)
                list.TAdd(QData(&db, table.TGetItem((r + k) % table.TGetSize())).Clone());
        }
        top.TAdd(recipe.GetId());
    }
    bool written = true;
    for (int i = 0; tables[i] > 0; ++i)
        written = db.GetSql()->InsertTopTable(&db, tables[i], /*emptyFirst=*/true) && written;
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

// A build of the program and its installation folder.
struct Build
{
    std::string name;
    std::string program;
    wxString install;
};

// The moments of one start, in seconds from the process's start (-1 when not seen): the main
// window mapped, its list first drawn, its first idle event; and the processor time spent by
// the first idle event.
struct StartFigures
{
    double map = -1, drawn = -1, idle = -1, cpu = 0;
};

// One start of `build` on a copy of `home` (a fresh home when empty), a first start's settings
// dialog closed with Escape once it shows; with `memory`, the program's and its helpers' memory
// 3 s after the start is over, with the count of the other web engine processes on the machine in
// `others`. Ends the program with its Exit command.
StartFigures TimeStart(const Build& build, const wxString& home,
                       std::vector<QVProcessFigures>* memory, int& others, wxString& log)
{
    QVTempDir run;
    if (!home.empty())
    {
        wxExecute(wxString::Format(wxT("cp -a %s/. %s/"), home, run.Path()), wxEXEC_SYNC);
        wxRemoveFile(run.Path() + wxT("/.QuillVane4/debug_log.txt"));  // the last run's
    }
    LogWatch watch(run.Path() + wxT("/.QuillVane4/debug_log.txt"));
    MapWatch map;
    const auto start = std::chrono::steady_clock::now();
    ProgramRun program(run.Path(), build.install, wxString(), wxString(), build.program);
    StartFigures figures;
    for (int waited = 0; waited < 120000 && figures.drawn < 0; waited += 2)
    {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (figures.map < 0 && map.Seen(program.Pid()))
            figures.map = now;
        if (figures.idle < 0 && watch.Seen("QVFrame::OnIdle - first idle"))
        {
            figures.idle = now;
            figures.cpu = QVCpuSeconds(program.Pid());
        }
        if (watch.Seen("QVFrame::OnListDrawn - the list is drawn"))
            figures.drawn = now;
        else if (waited % 100 == 0 && watch.Seen("QVOptions::DoStartupOpts"))
            program.CloseSettingsDialog();  // a first start shows it before its list
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(figures.idle, 0) << build.name << ": no first idle\n" << program.Output();
    EXPECT_GE(figures.drawn, 0) << build.name << ": no list drawn\n" << program.Output();
    EXPECT_GE(figures.map, 0) << build.name << ": no main window mapped";
    EXPECT_TRUE(program.WaitUntilStarted()) << program.Output();
    if (memory)
    {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        *memory = QVProcessTree(program.Pid());
        others = QVOtherWebEngineProcesses(*memory);
    }
    log = program.Log();
    int status = -1;
    EXPECT_TRUE(program.ExitWithControlQ(status)) << build.name;
    return figures;
}

// A cloud that takes the connection and never answers neither holds the window back nor stops
// it working: nothing reaches the cloud before the main window shows, the start ends while the
// ping still hangs, and the Exit command ends the program.
TEST(QVProgramTest, AHangingCloudNeitherHoldsTheWindowBackNorFreezesIt)
{
    QVFakeCloud cloud(/*lifetimeSeconds=*/120);
    QVTempDir home;
    ASSERT_TRUE(HomeAfterAFirstStart(home.Path(), cloud.BaseAddress()));
    const wxString log = home.Path() + wxT("/.QuillVane4/debug_log.txt");
    wxRemoveFile(log);
    std::atomic<int> beforeTheWindow{0};
    cloud.SetResponder(
        [&](const QVFakeCloud::Request&)
        {
            if (!ShellReadText(log).Contains(wxT("QVApp::OnInit - Showing main frame")))
                ++beforeTheWindow;
            return QVFakeCloud::Hang();
        });
    ProgramRun program(home.Path(), StageFolder());
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    ASSERT_TRUE(cloud.WaitForRequests(1));
    EXPECT_EQ(beforeTheWindow, 0);
    EXPECT_EQ(cloud.Requests()[0].path, "/ping.php");
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
    EXPECT_EQ(cloud.RequestCount(), 1u);  // the ping, still unanswered when the program ended
}

// A box the start shows while the splash picture is up (here: the main database is missing from
// a data folder used before) shows with the splash gone, and Return held on it for a moment, as
// a brewer's finger holds it while the program's loop turns, closes it: the start goes on to the
// main window with no report of the sanitizers, and the program ends with the status 0.
TEST(QVProgramTest, AStartBoxShowsWithoutTheSplashAndReturnHeldOnItLetsTheStartGoOn)
{
    QVTempDir home;
    QVWindowManager manager;
    ASSERT_TRUE(manager.IsRunning()) << "openbox, which the tests need, did not start";
    ASSERT_TRUE(HomeAfterAFirstStart(
        home.Path(), wxString::Format(wxT("http://127.0.0.1:%d"), ShellClosedPort())));
    ASSERT_TRUE(wxRemoveFile(home.Path() + wxT("/.QuillVane4/QuillVane.sqlite")));
    ProgramRun program(home.Path(), StageFolder());
    const long pid = program.Pid();
    ASSERT_TRUE(WaitFor([&] { return ShowsWindowNamed(pid, "QuillVane") || !program.Running(); }));
    ASSERT_TRUE(ShowsWindowNamed(pid, "QuillVane")) << program.Output();
    EXPECT_FALSE(ShowsSplash(pid)) << "the splash picture stays over the box";

    ASSERT_TRUE(TypeKey("QuillVane", pid, XK_Return, /*control=*/false, /*held=*/true));
    const bool closed =
        WaitFor([&] { return !ShowsWindowNamed(pid, "QuillVane") || !program.Running(); });
    ReleaseKey(XK_Return);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(program.Running()) << program.Output();
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    EXPECT_TRUE(program.Log().Contains(wxT("LoadDatabase: QuillVane.sqlite is missing")));
    EXPECT_TRUE(WaitFor([pid] { return ShowsWindowNamed(pid, "QuillVane 4"); }));
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
    EXPECT_FALSE(program.Output().Contains(wxT("AddressSanitizer"))) << program.Output();
}

// A start that finds a restore's swap journal older than the data (here naming the kept copy of
// an earlier restore) puts back the database that restore kept and moves the one in use aside
// into the backup folder. The brewer learned of it only from the log; now one box of the start,
// before the main window, names where the data used until then are kept, and the start goes on
// to the main window on the database put back.
TEST(QVProgramTest, AStartThatMovesTheDataInUseAsideSaysOnceWhereTheyAreKept)
{
    ShellWorld world(/*withTypes=*/false);  // the installed texts, for the box's
    QVTempDir home;
    QVWindowManager manager;
    ASSERT_TRUE(manager.IsRunning()) << "openbox, which the tests need, did not start";
    ASSERT_TRUE(HomeAfterAFirstStart(
        home.Path(), wxString::Format(wxT("http://127.0.0.1:%d"), ShellClosedPort())));
    const wxString data = home.Path() + wxT("/.QuillVane4/");
    const wxString main = data + wxT("QuillVane.sqlite");
    const wxString kept = data + wxT("Backups/QuillVane4-before-restore-20261215-043000.sqlite");
    const wxString aside = QFileSwap::AsideOf({main, data + wxT("restore-Ab12Cd/"), kept});
    // The earlier restore's copy is the database as the first start left it; the one in use has
    // a table more.
    ASSERT_TRUE(wxCopyFile(main, kept));
    {
        QSqlDb db;
        ASSERT_TRUE(db.Open(main));
        ASSERT_TRUE(db.Exec(wxT("CREATE TABLE InUse (note TEXT);")));
    }
    const std::string inUse = QVReadFileBytes(main);
    // The journal, and the restore's folder its put-back looks into.
    ASSERT_TRUE(wxMkdir(data + wxT("restore-Ab12Cd"), 0700));
    {
        const std::string journal =
            FileTestJournal({{main, data + wxT("restore-Ab12Cd/QuillVane.sqlite"), kept}});
        wxFFile file(data + wxT("swap.journal"), wxT("wb"));
        ASSERT_TRUE(file.Write(journal.data(), journal.size()) == journal.size());
    }

    ASSERT_TRUE(wxRemoveFile(data + wxT("debug_log.txt")));  // the first start's
    ProgramRun program(home.Path(), StageFolder());
    const long pid = program.Pid();
    // The box shows before the document opens, or not at all.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return ShowsWindowNamed(pid, "QuillVane") || !program.Running() ||
                   program.Log().Contains(wxT("QVApp::OnInit - Calling InitDocument"));
        }));
    ASSERT_TRUE(ShowsWindowNamed(pid, "QuillVane")) << program.Log();
    ASSERT_TRUE(program.CloseBox("QuillVane")) << program.Output();
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Output();
    const wxString log = program.Log();
    const wxString told = wxT("VPresentMessage: QuillVane: ") +
                          QGetRes()->GetString(S_DATA_KEPT_ASIDE).BeforeFirst(wxT('%'));
    const int at = log.Find(told);
    ASSERT_NE(at, wxNOT_FOUND) << log;
    EXPECT_TRUE(log.Mid(at).BeforeFirst(wxT('\n')).Contains(aside)) << log;
    EXPECT_EQ(log.Mid(at + 1).Find(told), wxNOT_FOUND) << "told more than once";
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
    EXPECT_TRUE(QVReadFileBytes(aside) == inUse) << "the database in use is not kept whole";
    QSqlDb db;
    ASSERT_TRUE(db.Open(main));
    wxString tables;
    EXPECT_TRUE(
        db.QueryOne(wxT("SELECT COUNT(*) FROM sqlite_master WHERE name = 'InUse';"), tables));
    EXPECT_EQ(tables, wxT("0"));  // the database put back
}

namespace
{
// A home that a first start left (its cloud at a closed port), and an installation of the
// resource store alone: no splash picture, whose window would share the title of the start's
// boxes. False when either cannot be made.
bool StartedHomeAndPlainInstall(const QVTempDir& home, const QVTempDir& install)
{
    return HomeAfterAFirstStart(home.Path(),
                                wxString::Format(wxT("http://127.0.0.1:%d"), ShellClosedPort())) &&
           wxCopyFile(StageFolder() + wxT("Resources.sqlite"),
                      install.File(wxT("Resources.sqlite")));
}
}  // namespace

// An options file of random bytes (a failing disk leaves one) is kept aside in the data folder
// byte for byte, and the program starts on the default settings: one box, the program's own, says
// where the file is kept; then the main window shows, with the settings form a first start shows
// (closed as a brewer may), and the program ends with the status 0. The installation has no
// splash picture, whose window would share a database error box's title.
TEST(QVProgramTest, AnOptionsFileThatIsNoDatabaseIsKeptAsideAndTheStartGoesOn)
{
    ShellWorld world(/*withTypes=*/false);  // the installed texts, for the box's
    QVTempDir home, install;
    ASSERT_TRUE(StartedHomeAndPlainInstall(home, install));
    const wxString data = home.Path() + wxT("/.QuillVane4/");
    std::mt19937 generator(20260101);
    std::string noise(16384, '\0');
    for (char& byte : noise)
        byte = char(generator() & 0xff);
    {
        wxFFile file(data + wxT("Opts.sqlite"), wxT("wb"));
        ASSERT_TRUE(file.Write(noise.data(), noise.size()) == noise.size());
    }
    ASSERT_TRUE(wxRemoveFile(data + wxT("debug_log.txt")));
    ProgramRun program(home.Path(), install.Path() + wxT("/"));
    const long pid = program.Pid();
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return ShowsWindowNamed(pid, "QuillVane") || ShowsWindowNamed(pid, "QuillVane4") ||
                   !program.Running();
        }));
    ASSERT_TRUE(ShowsWindowNamed(pid, "QuillVane")) << program.Log();
    ASSERT_TRUE(program.CloseBox("QuillVane")) << program.Output();
    ASSERT_TRUE(program.WaitUntilStarted()) << program.Log();
    const wxString log = program.Log();
    wxString boxes = log;
    EXPECT_EQ(boxes.Replace(wxT("VPresentMessage: "), wxEmptyString), 1u) << log;
    const wxString kept = QGetRes()->GetString(S_OPTS_KEPT_ASIDE).BeforeFirst(wxT('%'));
    EXPECT_TRUE(log.Contains(wxT("VPresentMessage: QuillVane: ") + kept)) << log;
    wxArrayString damaged;
    wxDir::GetAllFiles(data, &damaged, wxT("Opts-damaged-*.sqlite"), wxDIR_FILES);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(log.Contains(damaged[0]));
    EXPECT_TRUE(QVReadFileBytes(damaged[0]) == noise) << "the kept file's bytes differ";
    int status = -1;
    ASSERT_TRUE(program.ExitWithControlQ(status)) << program.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.Output();
}

namespace
{
// A start after a first one while another program (a database browser in a transaction) holds the
// data folder's file `name` locked by `lock`, from before the start until the program has ended:
// the start ends at one box, titled `title`, which the brewer closes. `path` gets the file's path
// and `log` the program's log. The file keeps its bytes, and nothing is kept aside as damaged.
void StartWhileAnotherProgramHolds(const wxString& name, const char* lock, const char* title,
                                   wxString& path, wxString& log)
{
    QVTempDir home, install;
    ASSERT_TRUE(StartedHomeAndPlainInstall(home, install));
    const wxString data = home.Path() + wxT("/.QuillVane4/");
    path = data + name;
    const std::string bytes = QVReadFileBytes(path);
    ASSERT_TRUE(wxRemoveFile(data + wxT("debug_log.txt")));
    QVOtherProgramLock other(path, lock);
    ProgramRun program(home.Path(), install.Path() + wxT("/"));
    ASSERT_TRUE(program.CloseBox(title)) << program.Output();
    int status = -1;
    ASSERT_TRUE(program.WaitForEnd(status)) << program.Output();
    other.Release();
    EXPECT_TRUE(WIFEXITED(status)) << program.Output();
    log = program.Log();
    wxString boxes = log;
    EXPECT_EQ(boxes.Replace(wxT("VPresentMessage: "), wxEmptyString), 1u) << log;
    EXPECT_TRUE(QVReadFileBytes(path) == bytes) << "the file's bytes changed";
    wxArrayString damaged;
    wxDir::GetAllFiles(data, &damaged, wxT("*-damaged-*"), wxDIR_FILES);
    EXPECT_TRUE(damaged.empty());
}
}  // namespace

// A file another program holds locked (a database browser in a transaction, whether it keeps
// every other program out or has only begun a change) is no damaged file: the start ends at one
// box, the program's own, that names the file in use and advises no restore from a backup; no
// database error box comes before it, no window of the program's data shows, the file keeps its
// bytes and nothing is kept aside. The settings file is waited for before that; a recipe database
// is named at once. The installation has no splash picture, whose window would share the box's
// title.
TEST(QVProgramTest, AFileInUseEndsTheStartNamedInUseAndStaysAsItIs)
{
    ShellWorld world(/*withTypes=*/false);  // the installed texts, for the box's
    const struct
    {
        const wchar_t* file;
        const char* lock;
        int told;
        const wchar_t* notReached;
    } cases[] = {{L"Opts.sqlite", "BEGIN EXCLUSIVE;", S_OPTS_IN_USE,
                  L"QVApp::OnInit - Calling InitDocument"},
                 {L"QuillVane.sqlite", "BEGIN EXCLUSIVE;", S_DATA_IN_USE,
                  L"QVApp::OnInit - Launching Main Frame"},
                 {L"DefRecipe.sqlite", "BEGIN IMMEDIATE;", S_DATA_IN_USE,
                  L"QVApp::OnInit - Launching Main Frame"}};
    const char* const title = "QuillVane";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.file).utf8_string() + " " + c.lock);
        wxString path, log;
        ASSERT_NO_FATAL_FAILURE(StartWhileAnotherProgramHolds(c.file, c.lock, title, path, log));
        const wxString told = QGetRes()->GetString(c.told).BeforeFirst(wxT('%'));
        EXPECT_TRUE(
            log.Contains(wxT("VPresentMessage: ") + wxString(title) + wxT(": ") + told + path))
            << log;
        EXPECT_FALSE(log.Contains(QGetRes()->GetString(S_DATA_NOT_OPENED).BeforeFirst(wxT('%'))))
            << log;
        EXPECT_FALSE(log.Contains(c.notReached)) << log;
    }
}

// Figures, not a timed test: run with --gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*' from an optimised build under Xvfb (best pinned to two cores:
// taskset -c 0,1). Starts the program until its main window has drawn its recipe list, and times
// the window's map (as the display reports it), the list drawn (as the program logs it, from
// within that drawing; a first start's includes its settings dialog) and the first idle event: a
// first start on a fresh home (its settings dialog closed once it shows), a second start on the
// home a first start left, the same with the recipe list's report preview turned off, with tables
// the size of a fuller seed (250 grains, 120 hops, 150 yeasts, 120 styles and 30 recipes) and
// with 1,000 recipes; and the memory 3 s after a second start, the one without preview and the
// fuller one (whose first recipe's report is shown): RSS and PSS of the program and of each of
// the web engine's helper processes, and how many other web engine processes run on the machine
// (sharing the engine's libraries with ours, they lower its PSS). With QV_BENCH_OTHER_PROGRAM
// and QV_BENCH_OTHER_INSTALL set, another build (the landed tree, say) runs too, in pairs with
// this one on copies of the same homes, the order alternating from round to round. Seven
// rounds; min, median and max.
TEST(QVProgramBenchmark, DISABLED_StartUpFirstSecondAndLarge)
{
    // The tables' SQL and column names come from the installed resource store, which only a
    // world loads.
    ShellWorld world(/*withTypes=*/false);
    std::vector<Build> builds = {{"this build", QVTestPaths::Program(), StageFolder()}};
    wxString otherProgram, otherInstall;
    if (wxGetEnv(wxT("QV_BENCH_OTHER_PROGRAM"), &otherProgram) &&
        wxGetEnv(wxT("QV_BENCH_OTHER_INSTALL"), &otherInstall))
        builds.push_back({"other build", otherProgram.ToStdString(), otherInstall});

    // The homes: one a first start left (its cloud at a closed port), and copies of it grown.
    QVTempDir second, previewOff, seedSized, thousand;
    ASSERT_TRUE(HomeAfterAFirstStart(
        second.Path(), wxString::Format(wxT("http://127.0.0.1:%d"), ShellClosedPort())));
    for (const QVTempDir* copy : {&previewOff, &seedSized, &thousand})
        wxExecute(wxString::Format(wxT("cp -a %s/. %s/"), second.Path(), copy->Path()),
                  wxEXEC_SYNC);
    ASSERT_TRUE(SetStoredOption(previewOff.Path() + wxT("/.QuillVane4/"), O_PREVIEW_MODE,
                                wxString::Format(wxT("%d"), VView::SPLIT_NONE)));
    const std::vector<std::pair<int, int>> fuller = {
        {RT_GRAIN, 250}, {RT_HOPS, 120}, {RT_YEAST, 150}, {RT_STYLE, 120}};
    ASSERT_TRUE(EnlargeData(seedSized.Path() + wxT("/.QuillVane4/QuillVane.sqlite"), fuller, 30));
    ASSERT_TRUE(EnlargeData(thousand.Path() + wxT("/.QuillVane4/QuillVane.sqlite"), {}, 1000));

    struct Scenario
    {
        const char* name;
        wxString home;  // empty: a fresh home
        bool memory;
    };
    const Scenario scenarios[] = {{"first start", wxString(), false},
                                  {"second start", second.Path(), true},
                                  {"preview off", previewOff.Path(), true},
                                  {"fuller seed", seedSized.Path(), true},
                                  {"1,000 recipes", thousand.Path(), false}};
    const int rounds = 7;
    std::map<std::string, std::vector<double>> maps, drawn, times, cpus;
    std::map<std::string, QVMemorySeries> memories;
    std::map<std::string, wxString> logs;
    for (int round = 0; round < rounds; ++round)
        for (const Scenario& scenario : scenarios)
            for (size_t b = 0; b < builds.size(); ++b)
            {
                const Build& build = builds[(b + round) % builds.size()];
                const std::string key = build.name + " " + scenario.name;
                std::vector<QVProcessFigures> memory;
                int otherEngines = 0;
                const StartFigures figures =
                    TimeStart(build, scenario.home, scenario.memory ? &memory : nullptr,
                              otherEngines, logs[key]);
                maps[key].push_back(figures.map);
                drawn[key].push_back(figures.drawn - figures.map);
                times[key].push_back(figures.idle);
                cpus[key].push_back(figures.cpu);
                if (scenario.memory)
                    memories[key].Add(memory, otherEngines);
            }
    for (const Build& build : builds)
    {
        std::printf("%s (%s):\n", build.name.c_str(), build.program.c_str());
        for (const Scenario& scenario : scenarios)
        {
            const std::string key = build.name + " " + scenario.name;
            const wxString& log = logs[key];
            std::printf("  %-14s %s s to the main window's map, the list drawn %s s after it; "
                        "%s s to the first idle, processor %s s (min / median / max); "
                        "%d grains, %d hops, %d yeasts, %d styles, %d recipes loaded\n",
                        scenario.name, QVSpread(maps[key], "%.3f").c_str(),
                        QVSpread(drawn[key], "%.3f").c_str(), QVSpread(times[key], "%.3f").c_str(),
                        QVSpread(cpus[key], "%.2f").c_str(), LoggedCount(log, RT_GRAIN),
                        LoggedCount(log, RT_HOPS), LoggedCount(log, RT_YEAST),
                        LoggedCount(log, RT_STYLE), LoggedCount(log, RT_RECIPE));
            if (scenario.memory)
                std::printf("  %-14s 3 s later, min / median / max:\n%s", "",
                            memories[key].Describe(std::string(19, ' ')).c_str());
        }
    }
}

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
        return second.WaitForEndServing();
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
}  // namespace
