// The tests' window manager, started and stopped as a process of its own, and the frames it puts
// round windows, read from the X server.
#include "QVWindowManager.h"

#include "QVTestSupport.h"

#include <wx/toplevel.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

// After the toolkit's headers: Xlib defines macros (None, True, False) that would change them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
// The window a running manager names on the root window; 0 when none does.
Window ManagerWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found;
}

// The X window of the toolkit's top window `top`; 0 while it has none.
Window XWindowOf(wxWindow* top)
{
    void* (*getWindow)(void*) = nullptr;
    unsigned long (*getXid)(void*) = nullptr;
    const bool found = QVFindLoadedFunction(getWindow, "gtk_widget_get_window") &&
                       QVFindLoadedFunction(getXid, "gdk_x11_window_get_xid");
    void* window = found && top ? getWindow(top->GetHandle()) : nullptr;
    return window ? getXid(window) : 0;
}

// The four extents (left, right, top, bottom) a window manager declares of its frame round
// `window`; false while it declares none.
bool FrameExtents(Display* display, Window window, long extents[4])
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 4;
    for (int i = 0; found && i < 4; ++i)
        extents[i] = reinterpret_cast<long*>(data)[i];
    if (data)
        XFree(data);
    return found;
}
}  // namespace

QVWindowManager::QVWindowManager()
{
    std::string program = "/usr/bin/openbox";
    char* argv[] = {&program[0], nullptr};
    if (access(program.c_str(), X_OK) != 0 ||
        posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    {
        m_pid = 0;
        return;
    }
    // A process of its own, which takes the display without waiting on this one.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(QV_TEST_PATIENCE_MS);
    while (!(m_running = ManagerWindow() != 0) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

QVWindowManager::~QVWindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool QVFramedRect(wxWindow* window, wxRect& frame)
{
    const Window xWindow = XWindowOf(window ? wxGetTopLevelParent(window) : nullptr);
    Display* display = xWindow ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        return false;
    XWindowAttributes attributes;
    long extents[4] = {0, 0, 0, 0};
    int x = 0, y = 0;
    Window child = 0;
    const bool framed =
        XGetWindowAttributes(display, xWindow, &attributes) && attributes.map_state == IsViewable &&
        FrameExtents(display, xWindow, extents) &&
        XTranslateCoordinates(display, xWindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    if (framed)
        frame = wxRect(x - int(extents[0]), y - int(extents[2]),
                       attributes.width + int(extents[0] + extents[1]),
                       attributes.height + int(extents[2] + extents[3]));
    XCloseDisplay(display);
    return framed;
}
