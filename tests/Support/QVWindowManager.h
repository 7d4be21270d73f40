// A window manager on the test's display while a test needs one, as on a brewer's desktop, and
// the frame it puts round a window of the test program. For the GUI test programs that link Xlib.
#pragma once

#include <wx/gdicmn.h>

#include <sys/types.h>

class wxWindow;

// Openbox, one of the packages the tests need (Makefile), on the display of DISPLAY while the
// object lives: it frames, places and maximises windows, and tells each new window the size of its
// frame, for which the toolkit holds a new window back. Stopped when the object goes.
class QVWindowManager
{
public:
    QVWindowManager();  // waits until the manager has taken the display (IsRunning)
    ~QVWindowManager();
    QVWindowManager(const QVWindowManager&) = delete;
    QVWindowManager& operator=(const QVWindowManager&) = delete;
    bool IsRunning() const { return m_running; }

private:
    pid_t m_pid = 0;
    bool m_running = false;
};

// GUI test programs only: where the window manager's frame of `window`'s top window lies on the
// screen, title bar and borders included, as the X server places it: the top window's own place
// widened by the frame's extents that the manager declares on it. False while the top window is
// not on the display or no manager has framed it yet.
bool QVFramedRect(wxWindow* window, wxRect& frame);
