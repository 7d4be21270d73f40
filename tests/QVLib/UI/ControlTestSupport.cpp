// Helpers of the control tests: event loop, screen grabs, saved pictures and the layout check.
#include "ControlTestSupport.h"

#include "QVTestSupport.h"
#include "VNetworkWait.h"
#include "VPanel.h"
#include "VToolbar.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/combo.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Tests the condition about every 5 ms and dispatches the program's events in between. The
// condition is looked at before the clock, so one that already holds gives true without any event
// being dispatched, even with a limit of 0. The limit is checked only between turns, so a handler
// that takes long can overrun it. The other waits in this file, such as PumpFor, GrabWhenDrawn and
// FocusForTyping, are built on this one.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    // The test main runs no loop of its own; one is made for the wait when none is active.
    wxEventLoop own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Declared after `own`, so it is destroyed first: the loop that was active before is put back
    // while `own` still exists, also on the early return.
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!loop)
    {
        activator.reset(new wxEventLoopActivator(&own));
        loop = &own;
    }
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > milliseconds)
            return false;
        loop->YieldFor(wxEVT_CATEGORY_ALL);
        wxMilliSleep(5);
    }
    return true;
}

void PumpFor(int milliseconds)
{
    // The condition never holds, so the wait ends by time alone and its result, false, says
    // nothing.
    PumpUntil([] { return false; }, milliseconds);
}

// Runs a real nested loop, where PumpUntil only yields, and looks at the condition from a timer.
// The first look therefore comes after the first tick, about 10 ms in, even when the condition
// holds from the start. The time limit is checked by the same tick, so while a handler runs a loop
// of its own the wait goes on until that loop has ended.
bool RunLoopUntil(const std::function<bool()>& condition, int milliseconds)
{
    wxGUIEventLoop loop;
    wxStopWatch watch;
    bool held = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  // Only this loop is ended, not one a handler runs inside it.
                  if (wxEventLoopBase::GetActive() != &loop || !loop.IsRunning())
                      return;
                  held = condition();
                  // The condition is read before the clock, so one that comes true on the very
                  // last look still gives true.
                  if (held || watch.Time() > milliseconds)
                      loop.Exit();
              });
    // Started before Run, which blocks until the timer's handler calls Exit. The handler uses the
    // locals by reference; the timer is declared last and so is gone before them.
    look.Start(10);
    loop.Run();
    return held;
}

// GTK keeps one cairo surface for the root window, and cairo keeps a snapshot of a surface once
// it has been read, so a second grab would return the first picture. Marking the surface dirty
// drops the snapshot. cairo is reached through the process's own symbols: the toolkit loaded it.
static void MarkScreenDirty(wxScreenDC& screen)
{
    typedef void* (*GetTarget)(void*);
    typedef void (*MarkDirty)(void*);
    // Looked up once for the process. If either function is missing, the null stays and the
    // marking is skipped, with no failure recorded.
    static GetTarget getTarget =
        reinterpret_cast<GetTarget>(dlsym(RTLD_DEFAULT, "cairo_get_target"));
    static MarkDirty markDirty =
        reinterpret_cast<MarkDirty>(dlsym(RTLD_DEFAULT, "cairo_surface_mark_dirty"));
    wxGraphicsContext* context = screen.GetGraphicsContext();
    if (getTarget && markDirty && context && context->GetNativeContext())
        markDirty(getTarget(context->GetNativeContext()));
}

// Takes the pixels from the screen, not from a window, so whatever lies over the area is in the
// picture too. The origin is in screen coordinates.
wxImage GrabScreen(const wxPoint& origin, const wxSize& size)
{
    // The inner block ends the memory DC before the conversion: a bitmap must no longer be
    // selected into a DC when its pixels are read.
    wxBitmap bitmap(size);
    {
        wxScreenDC screen;
        MarkScreenDirty(screen);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

bool HoldsTheFocus(wxWindow* window)
{
    return window && wxWindow::FindFocus() == window;
}

// Gives an empty text when the window lies wholly inside the client area of each window around it,
// else one line for each that cuts it off. A 20 pixel wide window at x 90 in a client area from 0
// to 99 reaches to 109 and is reported.
wxString OutOfView(wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return wxT("not shown\n");
    const wxRect place = window->GetScreenRect();
    wxString text;
    for (wxWindow* around = window->GetParent(); around; around = around->GetParent())
    {
        const wxRect shown(around->ClientToScreen(wxPoint(0, 0)), around->GetClientSize());
        if (!shown.Contains(place))
            text += wxString::Format(wxT("%s %d at %d,%d %dx%d lies outside what %s shows: "
                                         "%d,%d %dx%d\n"),
                                     window->GetClassInfo()->GetClassName(), window->GetId(),
                                     place.x, place.y, place.width, place.height,
                                     around->GetClassInfo()->GetClassName(), shown.x, shown.y,
                                     shown.width, shown.height);
        // The walk ends at the top window, whose own client area has been checked by then. A
        // dialog's parent is another window on the screen and does not clip it.
        if (around->IsTopLevel())
            break;
    }
    return text;
}

wxString FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? wxString(focus->GetClassInfo()->GetClassName()) + wxT(" ") +
                       wxString::Format(wxT("%d"), focus->GetId())
                 : wxString(wxT("nothing"));
}

// Windows join wxTopLevelWindows as they are created, so the last modal dialog found is the newest
// one. Gives null when no dialog is modal.
wxDialog* TopDialog()
{
    wxDialog* top = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal())
            top = dialog;
    return top;
}

namespace
{
// The text GTK's menu item shows, as a person reads it: its label's, the mnemonic marks taken out.
wxString ShownMenuLabel(wxMenuItem* item)
{
    typedef void* (*BinChild)(void* bin);           // GTK's gtk_bin_get_child
    typedef const char* (*LabelText)(void* label);  // GTK's gtk_label_get_text
    BinChild child = nullptr;
    LabelText text = nullptr;
    // A missing function is recorded as a failure, but the test goes on with wxWidgets' own label
    // text, as it also does when the item has no GTK widget yet.
    EXPECT_TRUE(QVFindLoadedFunction(child, "gtk_bin_get_child") &&
                QVFindLoadedFunction(text, "gtk_label_get_text"));
    void* label = child && text && item->GetMenuItem() ? child(item->GetMenuItem()) : nullptr;
    return label ? wxString::FromUTF8(text(label)) : item->GetItemLabelText();
}
}  // namespace

// Two parts work together: the event filter counts idle turns and open menus, and the 15 ms timer
// reads these counts to decide when to type Escape. A popup menu blocks its caller, so the menu
// has to be closed from a timer.
ToolkitMenuWatch::ToolkitMenuWatch(std::function<void()> atClose) : m_atClose(std::move(atClose))
{
    wxEvtHandler::AddFilter(this);
    Start(15);
}

ToolkitMenuWatch::~ToolkitMenuWatch()
{
    Stop();
    // wxWidgets keeps a plain pointer to each filter, so it must be taken out before this object
    // is gone.
    wxEvtHandler::RemoveFilter(this);
}

void ToolkitMenuWatch::Notify()
{
    // With no menu up the mark is cleared, so the next menu starts its own count of idle turns.
    if (m_up == 0)
    {
        m_seenAt = -1;
        return;
    }
    if (m_seenAt < 0)
        m_seenAt = m_idleTimes;
    // Waits for two idle turns after the menu was first seen: seen at count 7, Escape is typed at
    // 9 or later. m_escaped takes TypeKey's result, so a key that could not be sent is tried again
    // at the next tick, while one that was sent is not repeated until the last open menu has
    // closed.
    if (!m_escaped && m_idleTimes >= m_seenAt + 2)
        m_escaped = TypeKey(X_KEY_ESCAPE);
}

// Only watches: Event_Skip is returned for each event, so normal handling goes on.
int ToolkitMenuWatch::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // Windows can get idle events of their own; counting just the application's keeps one idle
    // turn from counting several times.
    if (type == wxEVT_IDLE && event.GetEventObject() == wxTheApp)
    {
        ++m_idleTimes;
    }
    else if (type == wxEVT_MENU_OPEN)
    {
        // Counts opens without a matching close, since a submenu can open while its parent menu is
        // up. The close branch asks for a count above 0, so a stray close cannot take it below
        // zero.
        ++m_up;
        std::vector<wxString> labels;
        if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu())
            for (wxMenuItem* item : menu->GetMenuItems())
                if (!item->IsSeparator())
                    labels.push_back(ShownMenuLabel(item));
        m_opened.push_back(labels);
    }
    else if (type == wxEVT_MENU_CLOSE && m_up > 0)
    {
        // Called before the count drops, at the close of a submenu as well as at that of the last
        // menu.
        if (m_atClose)
            m_atClose();
        if (--m_up == 0)
        {
            m_escaped = false;
            m_seenAt = -1;
        }
    }
    return Event_Skip;
}

// Looks for the waiting window every 20 ms, notes its texts, and, if `cancel` is set, presses its
// Cancel button once `ready` agrees. An empty `ready` means at once.
NetworkWaitWatch::NetworkWaitWatch(bool cancel, std::function<bool()> ready)
    : m_cancel(cancel), m_ready(std::move(ready))
{
    Start(20);
}

NetworkWaitWatch::~NetworkWaitWatch()
{
    Stop();
}

// Destroy only marks a top window and leaves it in the list until the program is idle, so windows
// being deleted are passed over; otherwise a finished wait could be taken for a running one.
wxWindow* NetworkWaitWatch::ShownWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == VNetworkWait::WINDOW_NAME && window->IsShown() &&
            !window->IsBeingDeleted())
            return window;
    return nullptr;
}

void NetworkWaitWatch::Notify()
{
    ++m_ticks;
    wxWindow* window = ShownWindow();
    if (!window)
        return;
    // The title and message are those of the first sight; texts the window shows later are not
    // taken over.
    if (!m_seen)
    {
        m_seen = true;
        m_title = window->GetLabel();
        if (wxWindow* message = wxWindow::FindWindowByName(VNetworkWait::MESSAGE_NAME, window))
            m_message = message->GetLabel();
    }
    // `ready` is asked again at each tick until it agrees. m_cancelled is set only when the button
    // was found, so a window whose button is not there yet gets another try.
    if (m_cancel && !m_cancelled && (!m_ready || m_ready()))
        m_cancelled = ClickButton(window, wxID_CANCEL);
}

EveryTick::EveryTick(std::function<void(int tick)> step) : m_step(std::move(step))
{
    Start(20);
}

EveryTick::~EveryTick()
{
    Stop();
}

void EveryTick::Notify()
{
    // The count is raised first, so the step sees 1 at the first tick.
    m_step(++m_ticks);
}

IntoNextDialog::IntoNextDialog(std::function<bool(wxDialog*)> act) : m_act(std::move(act))
{
    Start(20);
}

IntoNextDialog::~IntoNextDialog()
{
    Stop();
}

// Goes one stage per tick: ask for the input focus, wait until it has arrived, then act. A key
// typed before the focus arrives would go to another window. Both the asking and the action are
// repeated at later ticks until they return true; after that the object does nothing more.
void IntoNextDialog::Notify()
{
    wxDialog* dialog = TopDialog();
    if (m_done || !dialog || !dialog->IsShownOnScreen())
        return;
    if (!m_focused)
        m_focused = GiveInputFocus(dialog);
    else if (HasInputFocus(dialog))
    {
        // Read before the action, which may close the dialog.
        m_title = dialog->GetTitle();
        m_done = m_act(dialog);
    }
}

// TypeKey returns true once the key is sent, which ends the watch, so the dialog gets the key one
// time.
KeyIntoNextDialog::KeyIntoNextDialog(unsigned long keySym)
    : IntoNextDialog([keySym](wxDialog*) { return TypeKey(keySym); })
{
}

// Both ways go through the display, as a person's key or click would, and return whether the
// request was sent, not whether the dialog closed. The list is built at the first call and lives
// as long as the process, so the reference can be kept.
const std::vector<BackOutWay>& BackOutWays()
{
    static const std::vector<BackOutWay> ways = {
        {"Escape", [](wxDialog*) { return TypeKey(X_KEY_ESCAPE); }},
        {"the close button", [](wxDialog* dialog) { return CloseThroughDisplay(dialog); }},
    };
    return ways;
}

// Looks only at the picker's direct children and takes the first combo control. Gives null for a
// null picker or one without such a child.
wxTextCtrl* DatePickerTextBox(wxWindow* picker)
{
    if (!picker)
        return nullptr;
    for (wxWindow* child : picker->GetChildren())
        if (wxComboCtrl* combo = wxDynamicCast(child, wxComboCtrl))
            return combo->GetTextCtrl();
    return nullptr;
}

// Typing "5.2" gives the box the values "", "5", "5." and "5.2" in turn, so a handler meets each
// half-typed text. An empty text only clears the box.
void TypeKeyByKey(wxTextCtrl* box, const wxString& text)
{
    box->SetValue(wxString());
    for (size_t n = 1; n <= text.length(); ++n)
        box->SetValue(text.Left(n));  // one text event, as one key gives
}

// Hands the box a focus-lost event without moving the real focus, then waits for the work its
// handlers put off with CallAfter.
void LeaveTextBox(wxTextCtrl* box)
{
    wxFocusEvent left(wxEVT_KILL_FOCUS, box->GetId());
    left.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(left);
    // Calls run in the order they were queued: once this one has run, so have those before it.
    auto ran = std::make_shared<bool>(false);
    // The flag is shared, not a local taken by reference: if the wait times out, the queued call
    // may still run after this function has returned.
    wxTheApp->CallAfter([ran] { *ran = true; });
    EXPECT_TRUE(PumpUntil([ran] { return *ran; }));
}

// The action usually blocks in the dialog's modal loop, so the answer is queued first and runs
// inside that loop. `answer` is the id of the button to click. When no dialog came up, a failure
// is recorded and the title is empty.
wxString AnswerDialog(const std::function<void()>& action, int answer)
{
    // Shared with the answer, which may come after the action when it shows no dialog.
    auto title = std::make_shared<wxString>();
    auto shown = std::make_shared<bool>(false);
    wxTheApp->CallAfter(
        [title, shown, answer]
        {
            wxDialog* dialog = TopDialog();
            if (!dialog)
                return;
            *shown = true;
            *title = dialog->GetTitle();
            ClickButton(dialog, answer);
        });
    {
        QVAllowModal allow;
        action();
    }
    EXPECT_TRUE(*shown) << "no dialog was shown";
    return *title;
}

// The client area only; GrabFrame takes the window's whole outer rectangle.
wxImage GrabWindow(wxWindow* window)
{
    return GrabScreen(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

wxImage GrabFrame(wxWindow* frame)
{
    return GrabScreen(frame->GetScreenPosition(), frame->GetSize());
}

// Returns the last grab also when the time ran out and records no failure, so the caller still has
// to check the picture.
wxImage GrabWhenDrawn(wxWindow* window, const std::function<bool(const wxImage&)>& drawn)
{
    wxImage picture;
    PumpUntil(
        [&]
        {
            picture = GrabWindow(window);
            return drawn(picture);
        });
    return picture;
}

wxImage GrabListRows(wxListCtrl* list, int count)
{
    // A negative count means all rows, and a larger count than the list has is cut down to it.
    const int rows = count < 0 ? list->GetItemCount() : std::min(count, list->GetItemCount());
    wxRect shown;
    for (int i = 0; i < rows; ++i)
    {
        wxRect row;
        list->GetItemRect(i, row);
        shown.Union(row);
    }
    // Rows scrolled out of view have rectangles beyond the client area, and GetSubImage needs one
    // inside the picture. Five rows of 20 pixels in a list 70 high give 100, cut to 70.
    return GrabWindow(list).GetSubImage(shown.Intersect(wxRect(list->GetClientSize())));
}

// The rows count as drawn when two grabs in a row are equal and hold a dark pixel, so neither a
// blank list nor one still being painted passes. On a timeout `rows` holds the last grab.
bool GrabListRowsDrawn(wxListCtrl* list, wxImage& rows, int count)
{
    // An invalid image equals nothing in SamePixels, so the first look can never settle and at
    // least two grabs are made, whatever the caller passed in.
    rows = wxImage();
    return PumpUntil(
        [&]
        {
            const wxImage now = GrabListRows(list, count);
            const bool settled = HasDarkPixel(now) && SamePixels(now, rows);
            rows = now;
            return settled;
        });
}

// Compares the three colour bytes of each pixel; alpha and masks are not looked at. The sizes are
// compared first, because the length read from both comes from `a` alone. Two invalid images are
// not the same.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Saving needs wxWidgets' PNG handler to be registered. A picture saved earlier under the same
// name is overwritten.
wxString SaveScreenshot(const wxImage& image, const wxString& name)
{
    // The test program lives in build/test/tests; the pictures go beside it, in build/test.
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    folder.RemoveLastDir();
    folder.AppendDir(wxT("screenshots"));
    // With wxPATH_MKDIR_FULL missing parent folders are made too, and a folder that already exists
    // is no error.
    folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString path = folder.GetPath(wxPATH_GET_SEPARATOR) + name + wxT(".png");
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The match is exact, so pixels blended by smoothing do not count; ask for a colour that fills an
// area.
bool ImageHas(const wxImage& image, const wxColour& colour)
{
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if (Pixel(image, x, y) == colour)
                return true;
    return false;
}

// Dark means that red, green and blue add up to less than 200: a grey of 60 gives 180 and counts,
// one of 70 gives 210 and does not, nor does pure red with 255.
bool HasDarkPixel(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200)
                return true;
    return false;
}

// GoogleTest finds this by its name and argument type, and so prints colours as readable text in
// its failure messages.
void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

// Runs the control's character handlers directly, without display or focus. No key-down or key-up
// event goes along; TypeKey sends a key the whole way.
void SendCharKey(wxWindow* control, int key)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = key;
    event.SetId(control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

namespace
{
// Xlib, its test extension and GDK's X11 functions, reached by name: the tests are built without
// their headers (Xlib's macros would also leak into the unity batches). Xlib and GDK are in the
// process already; the extension's library is opened once.
struct XTyping
{
    // These types repeat the C signatures by hand. The casts from dlsym's pointers are not checked
    // by the compiler, so a wrong parameter here would show only when the call is made.
    typedef void* (*OpenDisplay)(const char* name);
    typedef int (*Sync)(void* display, int discard);
    typedef int (*SetInputFocus)(void* display, unsigned long window, int revertTo,
                                 unsigned long time);
    typedef unsigned char (*KeysymToKeycode)(void* display, unsigned long keySym);
    typedef int (*FakeKeyEvent)(void* display, unsigned keyCode, int press, unsigned long delay);
    typedef int (*FakeMotionEvent)(void* display, int screen, int x, int y, unsigned long delay);
    typedef int (*FakeButtonEvent)(void* display, unsigned button, int press, unsigned long delay);
    typedef void* (*WidgetWindow)(void* widget);
    typedef unsigned long (*WindowXid)(void* window);
    typedef void* (*DefaultDisplay)();
    typedef int (*IsActive)(void* window);
    typedef void* (*FocusOf)(void* window);
    typedef int (*IsRealized)(void* widget);
    typedef unsigned long (*InternAtom)(void* display, const char* name, int onlyIfExists);
    typedef int (*SendEvent)(void* display, unsigned long window, int propagate, long mask,
                             void* event);

    OpenDisplay openDisplay = nullptr;
    Sync sync = nullptr;
    SetInputFocus setInputFocus = nullptr;
    KeysymToKeycode keysymToKeycode = nullptr;
    FakeKeyEvent fakeKeyEvent = nullptr;
    FakeMotionEvent fakeMotionEvent = nullptr;
    FakeButtonEvent fakeButtonEvent = nullptr;
    WidgetWindow widgetWindow = nullptr;
    WindowXid windowXid = nullptr;
    DefaultDisplay programDisplay = nullptr;
    IsActive isActive = nullptr;
    FocusOf focusOf = nullptr;
    IsRealized isRealized = nullptr;
    InternAtom internAtom = nullptr;
    SendEvent sendEvent = nullptr;
    void* display = nullptr;  // the tests' own connection, kept for the process

    // Load runs once and its result is kept: after a failure each later call gives null too,
    // without another attempt.
    static XTyping* Get()
    {
        static XTyping typing;
        static const bool ready = typing.Load();
        return ready ? &typing : nullptr;
    }

private:
    bool Load()
    {
        // The library is left open, since the function pointers taken from it are used until the
        // process ends.
        void* extension = dlopen("libXtst.so.6", RTLD_NOW);
        if (!extension)
            return false;
        fakeKeyEvent = reinterpret_cast<FakeKeyEvent>(dlsym(extension, "XTestFakeKeyEvent"));
        fakeMotionEvent =
            reinterpret_cast<FakeMotionEvent>(dlsym(extension, "XTestFakeMotionEvent"));
        fakeButtonEvent =
            reinterpret_cast<FakeButtonEvent>(dlsym(extension, "XTestFakeButtonEvent"));
        // All or nothing: one missing function makes Get return null, so callers test that pointer
        // alone and not each function.
        if (!fakeKeyEvent || !fakeMotionEvent || !fakeButtonEvent ||
            !QVFindLoadedFunction(openDisplay, "XOpenDisplay") ||
            !QVFindLoadedFunction(sync, "XSync") ||
            !QVFindLoadedFunction(setInputFocus, "XSetInputFocus") ||
            !QVFindLoadedFunction(keysymToKeycode, "XKeysymToKeycode") ||
            !QVFindLoadedFunction(widgetWindow, "gtk_widget_get_window") ||
            !QVFindLoadedFunction(windowXid, "gdk_x11_window_get_xid") ||
            !QVFindLoadedFunction(programDisplay, "gdk_x11_get_default_xdisplay") ||
            !QVFindLoadedFunction(isActive, "gtk_window_is_active") ||
            !QVFindLoadedFunction(focusOf, "gtk_window_get_focus") ||
            !QVFindLoadedFunction(isRealized, "gtk_widget_get_realized") ||
            !QVFindLoadedFunction(internAtom, "XInternAtom") ||
            !QVFindLoadedFunction(sendEvent, "XSendEvent"))
            return false;
        // A null name means the display named by the DISPLAY environment variable. On a connection
        // apart from the program's own, the sent input reaches the program through the server, as
        // real input does.
        display = openDisplay(nullptr);
        return display != nullptr;
    }
};

// The X window of `window`'s top window; 0, a failure saying there is no display to `what`, when
// there is none.
unsigned long TopWindowXid(XTyping* x, wxWindow* window, const char* what)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    // GTK gives no window for a widget not yet realized, so a top window that is not on the
    // display yet is reported in the same way as a missing display.
    void* gdkWindow = x && top ? x->widgetWindow(top->GetHandle()) : nullptr;
    EXPECT_NE(gdkWindow, nullptr) << "no display to " << what;
    return gdkWindow ? x->windowXid(gdkWindow) : 0;
}

// What the tests sent goes through the server, then into the program's own connection's queue,
// so that the event loop's next turn dispatches it.
void PassToProgram(XTyping* x)
{
    // The order matters. The first round trip ends when the server has handled the tests'
    // requests, and the second then brings the resulting events into the program's queue. The
    // other way round, the second could return before there was anything to fetch. A discard of 0
    // keeps the events already queued.
    x->sync(x->display, /*discard=*/0);
    x->sync(x->programDisplay(), /*discard=*/0);
}
}  // namespace

// True means that the focus was asked for, not that it has arrived; HasInputFocus tells that. X
// refuses the focus to a window that is not viewable, so the window must be shown first.
bool GiveInputFocus(wxWindow* window)
{
    XTyping* x = XTyping::Get();
    const unsigned long xid = TopWindowXid(x, window, "type on");
    if (!xid)
        return false;
    const int revertToParent = 2;
    x->setInputFocus(x->display, xid, revertToParent, /*CurrentTime*/ 0);
    x->sync(x->display, /*discard=*/0);
    return true;
}

bool HasInputFocus(wxWindow* window)
{
    XTyping* x = XTyping::Get();
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!x || !top || !x->isActive(top->GetHandle()))
        return false;
    // A window laid out at its first idle time may hold the focus in a child not yet on the
    // display, which cannot take keys yet.
    void* focus = x->focusOf(top->GetHandle());
    // With no focused child the window takes the keys itself, which counts as ready.
    return !focus || x->isRealized(focus);
}

bool FocusForTyping(wxWindow* window)
{
    return GiveInputFocus(window) && PumpUntil([window] { return HasInputFocus(window); });
}

// The key goes to whatever holds the input focus, so call FocusForTyping first. True means that
// the press and release were sent; the program handles them when its event loop next turns.
bool TypeKey(unsigned long keySym, bool control)
{
    XTyping* x = XTyping::Get();
    EXPECT_NE(x, nullptr) << "no display to type on";
    if (!x)
        return false;
    const unsigned long controlKey = 0xffe3;  // XK_Control_L
    const unsigned long shiftKey = 0xffe1;    // XK_Shift_L
    const unsigned code = x->keysymToKeycode(x->display, keySym);
    // The symbol a key gives without a modifier is its first level's, in the first group.
    typedef unsigned long (*LevelSymbol)(void* display, unsigned char keyCode, int group,
                                         int level);
    LevelSymbol levelSymbol = nullptr;
    // Shift is needed when the key's plain symbol differs from the one asked for. For "A" the key
    // gives "a" without a modifier, so Shift is held; Escape is its key's plain symbol and goes
    // alone. If the lookup function is missing, no Shift is added.
    const bool shift = QVFindLoadedFunction(levelSymbol, "XkbKeycodeToKeysym") &&
                       levelSymbol(x->display, static_cast<unsigned char>(code), 0, 0) != keySym;
    std::vector<unsigned long> held;
    if (control)
        held.push_back(controlKey);
    if (shift)
        held.push_back(shiftKey);
    // Modifiers go down before the key and come up after it; one left down would change whatever
    // is typed next.
    for (unsigned long modifier : held)
        x->fakeKeyEvent(x->display, x->keysymToKeycode(x->display, modifier), 1, 0);
    x->fakeKeyEvent(x->display, code, 1, 0);
    x->fakeKeyEvent(x->display, code, 0, 0);
    for (unsigned long modifier : held)
        x->fakeKeyEvent(x->display, x->keysymToKeycode(x->display, modifier), 0, 0);
    PassToProgram(x);
    return true;
}

namespace
{
bool ClickTimesAt(const wxPoint& point, int clicks)
{
    XTyping* x = XTyping::Get();
    EXPECT_NE(x, nullptr) << "no display to click on";
    if (!x)
        return false;
    const int currentScreen = -1;
    const unsigned firstButton = 1;
    // A button event carries no position and acts where the pointer stands, so the pointer is
    // moved first. The point is in screen coordinates.
    x->fakeMotionEvent(x->display, currentScreen, point.x, point.y, 0);
    // The clicks follow each other without delay, so two of them fall within the toolkit's
    // double-click time.
    for (int i = 0; i < clicks; ++i)
    {
        x->fakeButtonEvent(x->display, firstButton, 1, 0);
        x->fakeButtonEvent(x->display, firstButton, 0, 0);
    }
    PassToProgram(x);
    return true;
}
}  // namespace

bool DisplayEventsTaken()
{
    typedef int (*EventsPending)();
    EventsPending pending = nullptr;
    EXPECT_TRUE(QVFindLoadedFunction(pending, "gdk_events_pending"));
    // When the function cannot be found, the failure is recorded and the events count as taken, so
    // that a wait on this does not run to its limit as well.
    return !pending || !pending();
}

bool ClickAt(const wxPoint& point)
{
    return ClickTimesAt(point, 1);
}

bool ClickOverflowButton(VToolbar* bar)
{
    // The button stands at the bar's end, as wide as the bar's art makes it.
    const wxSize size = bar->GetClientSize();
    const int width = bar->GetArtProvider()->GetElementSize(wxAUI_TBART_OVERFLOW_SIZE);
    // Aims at the middle of the button: in a bar of 200 by 30 with a button 16 wide, the point is
    // 192,15.
    return ClickAt(bar->ClientToScreen(wxPoint(size.x - width / 2, size.y / 2)));
}

bool DoubleClickAt(const wxPoint& point)
{
    return ClickTimesAt(point, 2);
}

// Sends the request a window manager sends when the close button is pressed, so the window's own
// close handling runs and may refuse. True means sent, not closed.
bool CloseThroughDisplay(wxWindow* window)
{
    XTyping* x = XTyping::Get();
    const unsigned long xid = TopWindowXid(x, window, "close the window on");
    if (!xid)
        return false;
    // Xlib's client message event (X11/Xlib.h, whose macros the toolkit's headers must not meet),
    // inside the room of any event.
    struct ClientMessage
    {
        // The fields, their types and their order must match Xlib's own structure, as the library
        // reads this memory by position.
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window;
        unsigned long messageType;
        int format;
        long data[5];
    };
    // XSendEvent takes a pointer to a whole XEvent, which has room for 24 longs; the union keeps
    // the shorter message from being read past its end.
    union
    {
        ClientMessage message;
        long room[24];
    } event = {};
    // Format 32 says that the data are 32-bit items, yet Xlib takes them as longs, also where a
    // long has 64 bits; hence the type of `data`.
    const int clientMessage = 33, longs = 32;
    event.message.type = clientMessage;
    event.message.window = xid;
    event.message.messageType = x->internAtom(x->display, "WM_PROTOCOLS", /*onlyIfExists=*/0);
    event.message.format = longs;
    event.message.data[0] = long(x->internAtom(x->display, "WM_DELETE_WINDOW", 0));
    event.message.data[1] = 0;  // CurrentTime
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program under test.
    x->sendEvent(x->display, xid, /*propagate=*/0, /*NoEventMask*/ 0, &event);
    PassToProgram(x);
    return true;
}

// Tells a focus widget that is mapped from one that is set but not on view, where typed keys would
// seem to vanish. NONE is also the answer when the focus cannot be read, but then a failure is
// recorded with it.
ToolkitFocus FindToolkitFocus(wxWindow* window)
{
    typedef void* (*GetFocus)(void* window);
    typedef int (*IsMapped)(void* widget);
    GetFocus getFocus = nullptr;
    IsMapped isMapped = nullptr;
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !QVFindLoadedFunction(getFocus, "gtk_window_get_focus") ||
        !QVFindLoadedFunction(isMapped, "gtk_widget_get_mapped"))
    {
        ADD_FAILURE() << "no toolkit focus to read";
        return ToolkitFocus::NONE;
    }
    void* focus = getFocus(top->GetHandle());
    if (!focus)
        return ToolkitFocus::NONE;
    return isMapped(focus) ? ToolkitFocus::SHOWN : ToolkitFocus::HIDDEN;
}

// GTK remembers a focus widget for each top window, so this also works while that window is not
// the active one. Where nothing can be read it returns false without a failure, unlike
// FindToolkitFocus.
bool ToolkitFocusIn(wxWindow* window)
{
    typedef void* (*GetFocus)(void* window);
    typedef int (*IsAncestor)(void* widget, void* ancestor);
    GetFocus getFocus = nullptr;
    IsAncestor isAncestor = nullptr;
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !QVFindLoadedFunction(getFocus, "gtk_window_get_focus") ||
        !QVFindLoadedFunction(isAncestor, "gtk_widget_is_ancestor"))
        return false;
    void* focus = getFocus(top->GetHandle());
    // The focus may sit in a GTK widget inside the control's own, as in controls built from
    // several widgets, so descendants count as well.
    return focus && (focus == window->GetHandle() || isAncestor(focus, window->GetHandle()));
}

bool PlacedByTheToolkit(wxWindow* window)
{
    // Has the layout of GTK's GtkAllocation, four ints in this order, which
    // gtk_widget_get_allocation fills in.
    struct Allocation
    {
        int x, y, width, height;
    } allocation{0, 0, 0, 0};
    void (*getAllocation)(void*, Allocation*) = nullptr;
    if (!window || !QVFindLoadedFunction(getAllocation, "gtk_widget_get_allocation"))
        return false;
    getAllocation(window->GetHandle(), &allocation);
    // wxWidgets knows a new position at once, while GTK takes it over in its next layout pass;
    // until then the two rectangles differ.
    return wxRect(allocation.x, allocation.y, allocation.width, allocation.height) ==
           window->GetRect();
}

std::ostream& operator<<(std::ostream& out, ToolkitFocus focus)
{
    return out << (focus == ToolkitFocus::NONE    ? "in no window"
                   : focus == ToolkitFocus::SHOWN ? "in a shown window"
                                                  : "in a window not shown");
}

// Hands the button's event straight to its handlers, with no mouse and no display. FindWindow
// searches all levels below `within`. True means that the event was handed over, whether or not a
// handler took it.
bool ClickButton(wxWindow* within, int id)
{
    wxWindow* button = within->FindWindow(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

// An unknown id or another kind of control gives an empty text and no failure, so a test expecting
// an empty text cannot tell these cases apart.
wxString ShownText(wxWindow* within, int id)
{
    wxWindow* control = within->FindWindow(id);
    if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control))
        return box->GetValue();
    if (wxStaticText* label = dynamic_cast<wxStaticText*>(control))
        return ShownLabel(label);
    return wxString();
}

// Asks GTK for the text it really shows, not the label wxWidgets remembers; that one is used only
// when GTK cannot be asked.
wxString ShownLabel(wxStaticText* label)
{
    typedef const char* (*LabelText)(void* label);  // GTK's gtk_label_get_text
    LabelText text = nullptr;
    EXPECT_TRUE(QVFindLoadedFunction(text, "gtk_label_get_text"));
    return text && label->GetHandle() ? wxString::FromUTF8(text(label->GetHandle()))
                                      : label->GetLabelText();
}

// ---- The layout check ---------------------------------------------------------------------------

namespace
{
const int LAYOUT_SLACK = 2;  // pixels of rounding a layout may take

// Windows whose children are laid out by the program: panels, boxes, notebooks and splitters.
// Any other window is a control, whose own children are its business.
bool HoldsLaidOutControls(wxWindow* window)
{
    // VPanel is tested first, so such a panel counts as a holder even if it scrolls, while a plain
    // wxPanel that scrolls does not.
    if (dynamic_cast<VPanel*>(window) || dynamic_cast<wxStaticBox*>(window) ||
        dynamic_cast<wxBookCtrlBase*>(window) || dynamic_cast<wxSplitterWindow*>(window))
        return true;
    // A panel that scrolls what it draws itself (an HTML window) is a control.
    return dynamic_cast<wxPanel*>(window) && !dynamic_cast<wxScrollHelper*>(window);
}

// Controls that show part of their content and scroll to the rest: smaller than they would
// like is fine, smaller than their declared least size is not.
bool ScrollsItsContent(wxWindow* window)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    return (text && text->IsMultiLine()) || dynamic_cast<wxScrollHelper*>(window) ||
           dynamic_cast<wxListBox*>(window) || dynamic_cast<wxListCtrl*>(window) ||
           dynamic_cast<wxTreeCtrl*>(window);
}

wxString Describe(wxWindow* window)
{
    wxString label = window->GetLabel();
    // Keeps each fault on one line of the report; the label is cut to 60 characters for the same
    // reason.
    label.Replace(wxT("\n"), wxT(" "));
    return wxString::Format(wxT("%s %d '%s' at %d,%d %dx%d"),
                            window->GetClassInfo()->GetClassName(), window->GetId(), label.Left(60),
                            window->GetPosition().x, window->GetPosition().y, window->GetSize().x,
                            window->GetSize().y);
}

// The room a parent gives its children: its client area, or what it scrolls to.
wxSize Room(wxWindow* parent)
{
    wxSize room = parent->GetClientSize();
    if (auto* scrolled = dynamic_cast<wxScrollHelper*>(parent))
    {
        int unitX = 0, unitY = 0;
        // A unit of 0 means no scrolling in that direction, so the room stays the client size
        // there. A client area of 200x100 with a virtual size of 300x400 that scrolls only
        // downwards gives 200x400, and a child 300 wide is a fault.
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxSize virtualSize = parent->GetVirtualSize();
        if (unitX > 0)
            room.x = std::max(room.x, virtualSize.x);
        if (unitY > 0)
            room.y = std::max(room.y, virtualSize.y);
    }
    return room;
}

wxPoint PlaceInRoom(wxWindow* parent, wxWindow* child)
{
    auto* scrolled = dynamic_cast<wxScrollHelper*>(parent);
    // Positions in a scrolled window move with the view: scrolled down by 50, a child at y -20
    // really stands at 30, and that is what must fit the room.
    return scrolled ? scrolled->CalcUnscrolledPosition(child->GetPosition()) : child->GetPosition();
}

bool Ellipsized(wxWindow* window)
{
    return window->HasFlag(wxST_ELLIPSIZE_START) || window->HasFlag(wxST_ELLIPSIZE_MIDDLE) ||
           window->HasFlag(wxST_ELLIPSIZE_END);
}

// The widest line of a text in the window's font.
int TextWidth(wxWindow* window, const wxString& text)
{
    int widest = 0;
    wxStringTokenizer lines(text, wxT("\n"));
    while (lines.HasMoreTokens())
        widest = std::max(widest, window->GetTextExtent(lines.GetNextToken()).x);
    return widest;
}

// Static texts are judged by the width of their words, other controls by their least size. Texts
// that shorten themselves with an ellipsis are passed over, as being cut off is their purpose.
void CheckControl(wxWindow* control, std::vector<LayoutFault>& faults)
{
    const wxSize size = control->GetSize();
    auto* text = dynamic_cast<wxStaticText*>(control);
    if (text && !Ellipsized(control))
    {
        const int width = TextWidth(control, text->GetLabelText());
        if (width > control->GetClientSize().x + LAYOUT_SLACK)
            faults.push_back(
                {control, wxString::Format(wxT("text %d wide in %s"), width, Describe(control))});
        return;
    }
    if (text)
        return;
    // GetMinSize gives only what was declared and -1 where nothing was, which the tests for > 0
    // below skip. GetEffectiveMinSize fills such gaps with the best size, so an ordinary control
    // may not be smaller than its content needs. With a least width of 80, 78 passes and 77 is a
    // fault.
    wxSize least =
        ScrollsItsContent(control) ? control->GetMinSize() : control->GetEffectiveMinSize();
    if ((least.x > 0 && size.x < least.x - LAYOUT_SLACK) ||
        (least.y > 0 && size.y < least.y - LAYOUT_SLACK))
        faults.push_back({control, wxString::Format(wxT("squeezed below %dx%d: %s"), least.x,
                                                    least.y, Describe(control))});
}

// Goes down through the holders and stops at controls. Hidden children are skipped, such as
// notebook pages not in front, so each page must be shown to be checked.
void CheckChildren(wxWindow* parent, std::vector<LayoutFault>& faults)
{
    const wxSize room = Room(parent);
    for (wxWindow* child : parent->GetChildren())
    {
        // A frame places its status bar outside its client area itself.
        if (child->IsTopLevel() || !child->IsShown() || dynamic_cast<wxStatusBar*>(child))
            continue;
        const wxRect place(PlaceInRoom(parent, child), child->GetSize());
        // An empty child is a fault as well. GetRight is the last pixel inside, hence the + 1: in
        // a room 100 wide, a child at x 10 may be 92 wide, ending at 102 with the slack, but not
        // 93.
        if (place.width <= 0 || place.height <= 0 || place.x < -LAYOUT_SLACK ||
            place.y < -LAYOUT_SLACK || place.GetRight() + 1 > room.x + LAYOUT_SLACK ||
            place.GetBottom() + 1 > room.y + LAYOUT_SLACK)
        {
            faults.push_back(
                {child, wxString::Format(wxT("outside the %dx%d room of %s: %s"), room.x, room.y,
                                         Describe(parent), Describe(child))});
            // What is inside a misplaced child is not checked, so one mistake does not bring a row
            // of further faults.
            continue;
        }
        if (HoldsLaidOutControls(child))
            CheckChildren(child, faults);
        else
            CheckControl(child, faults);
    }
}
}  // namespace

// The window must already be laid out and shown at its place. It is treated as a holder whatever
// its type, and against the screen it gets no slack. The faults point to the windows themselves,
// so use them while these exist.
std::vector<LayoutFault> LayoutFaults(wxWindow* window, const wxRect& screen)
{
    std::vector<LayoutFault> faults;
    if (!screen.Contains(window->GetScreenRect()))
        faults.push_back({window, wxString::Format(wxT("beyond the screen %dx%d: %s"), screen.width,
                                                   screen.height, Describe(window))});
    CheckChildren(window, faults);
    return faults;
}

// No faults give an empty text, so a test can compare with that and have the whole list in its
// failure message.
wxString LayoutFaultsText(const std::vector<LayoutFault>& faults)
{
    wxString text;
    for (const LayoutFault& fault : faults)
        text += fault.what + wxT("\n");
    return text;
}
