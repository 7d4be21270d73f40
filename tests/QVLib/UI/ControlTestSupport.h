// Helpers of the control tests: running the event loop for a while, grabbing what a window shows
// on the (virtual) screen, and saving pictures for a person to look at.
#pragma once

#include "QVTestSupport.h"

#include <wx/colour.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <ostream>
#include <vector>

class VToolbar;
class wxDialog;
class wxListCtrl;
class wxRect;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Runs the event loop until the condition holds or the time is up; false when time ran out.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds = QV_TEST_PATIENCE_MS);
void PumpFor(int milliseconds);
// Runs the toolkit's event loop as the program's main loop runs it (not a yield: timers fire, and
// deferred calls and idle work run, from the loop itself) until the condition holds or the time
// is up; false when time ran out. The condition is looked at every 10 ms.
bool RunLoopUntil(const std::function<bool()>& condition, int milliseconds = QV_TEST_PATIENCE_MS);
// Sends a character key event for `key` to the control, as typing it would.
void SendCharKey(wxWindow* control, int key);
// The box a date picker's day is typed into (the toolkit's picker is a combo box around it); null
// for none.
wxTextCtrl* DatePickerTextBox(wxWindow* picker);
// Types the text into the box key by key: each key changes the box's text, and the toolkit tells
// each change, as a person's typing does.
void TypeKeyByKey(wxTextCtrl* box, const wxString& text);
// The focus moving from the box to another window, as the toolkit tells it; then the calls queued
// meanwhile (a box for the brewer among them) run.
void LeaveTextBox(wxTextCtrl* box);
// Sends the click of the button `id` within the window, as a click would; false (with a test
// failure) when the window holds no such child.
bool ClickButton(wxWindow* within, int id);
// What the text box or label `id` within the window shows; empty for any other child or none.
wxString ShownText(wxWindow* within, int id);
// The text GTK's label shows, as a person reads it: the toolkit's mnemonic marks ("&") taken out.
wxString ShownLabel(wxStaticText* label);
// Real keys, typed through the display's test extension (XTest) as a keyboard types them: the X
// server sends them to the window that holds the input focus, and the toolkit reads them from the
// display as it reads a person's typing (with its accelerators, filters and focus rules).
// Key symbols are X's (X11/keysymdef.h); a Latin-1 letter's is its code ('q' is 0x71).
const unsigned long X_KEY_DELETE = 0xffff;
const unsigned long X_KEY_F9 = 0xffc6;  // a key nothing of the program takes
const unsigned long X_KEY_TAB = 0xff09;
const unsigned long X_KEY_SHIFT_TAB = 0xfe20;  // ISO_Left_Tab: Tab's symbol with Shift held
const unsigned long X_KEY_RETURN = 0xff0d;
const unsigned long X_KEY_ESCAPE = 0xff1b;
// Gives the display's input focus to `window`'s top window and runs the event loop until the
// toolkit takes that window for the active one, its focused child on the display; false when it
// does not in time, or when the display, Xlib or the extension cannot be reached.
bool FocusForTyping(wxWindow* window);
// The same in two halves, for a timer that may not run the loop itself (it fires while the
// program waits): the focus asked of the display, and whether the toolkit has taken the top
// window for the active one yet.
bool GiveInputFocus(wxWindow* window);
bool HasInputFocus(wxWindow* window);
// Presses and releases the key, with Control held when `control` and Shift when the symbol is its
// key's shifted one (an upper-case letter, X_KEY_SHIFT_TAB), and has the program's own
// display connection read the events, so that the event loop's next turn dispatches them. The
// loop is not run here: a timer may type while the program waits. False when the display or the
// extension cannot be reached.
bool TypeKey(unsigned long keySym, bool control = false);
// Clicks the first mouse button at the point of the screen, through the display's test extension,
// and has the program's own display connection read the events, as TypeKey does: the loop's next
// turns dispatch them, before its next idle time. The loop is not run here. False when the
// display or the extension cannot be reached.
bool ClickAt(const wxPoint& point);
// Clicks the overflow button at the end of the tool bar, as ClickAt does.
bool ClickOverflowButton(VToolbar* bar);
// True once the toolkit has taken every event the display sent the program (keys and clicks typed
// through it among them) and dispatched it; a dialog one of them opened may still be up.
bool DisplayEventsTaken();
// Two clicks there at once, which the toolkit reads as a double click.
bool DoubleClickAt(const wxPoint& point);
// Asks `window`'s top window to close as a window manager's close button does (the protocol's
// delete message, through the display), and has the program's own display connection read it, as
// TypeKey does; the loop is not run here. False when the display cannot be reached.
bool CloseThroughDisplay(wxWindow* window);
// Where GTK holds the keyboard focus of `window`'s top window: in no window, in a window it shows,
// or in one it does not show. It gives a window it does not show the focus all the same (a window
// moved into a shown one, which it shows at the next idle time, among them), and a key typed then
// reaches no window.
enum class ToolkitFocus
{
    NONE,
    SHOWN,
    HIDDEN
};
ToolkitFocus FindToolkitFocus(wxWindow* window);
std::ostream& operator<<(std::ostream& out, ToolkitFocus focus);
// Whether GTK's keyboard focus of `window`'s top window is in `window` (or a window inside it),
// where the keys typed next go. The program's own focus (HoldsTheFocus) may be asked of GTK and
// not given yet.
bool ToolkitFocusIn(wxWindow* window);
// Whether GTK has given `window` the place and size the program's layout gave it; until then the
// window shows, and takes clicks, where and as large as it was before.
bool PlacedByTheToolkit(wxWindow* window);
// Whether `window` has the keyboard focus; and what has it (its class and id, or "nothing"), for a
// failure's message.
bool HoldsTheFocus(wxWindow* window);
wxString FocusName();
// The modal dialog on top, or null.
wxDialog* TopDialog();
// Watches, while it lives, the menus the toolkit pops up in a loop of its own (a tool bar's
// overflow menu, the tabs' window list) and dismisses each as a person does, with Escape, once
// the application has been idle twice since it opened: by then the menu has taken the keyboard.
// It keeps the labels of the items of every menu that opened, as GTK shows them, and runs
// `atClose`, when given, as each menu closes, while its loop still runs.
class ToolkitMenuWatch : public wxTimer, public wxEventFilter
{
public:
    explicit ToolkitMenuWatch(std::function<void()> atClose = {});
    ~ToolkitMenuWatch() override;
    bool MenuUp() const { return m_up > 0; }
    int IdleTimes() const { return m_idleTimes; }  // the application's, since the watch began
    // The labels of the items of each menu that opened, separators left out, in their order, as
    // a person reads them: the toolkit's mnemonic marks taken out.
    const std::vector<std::vector<wxString>>& Opened() const { return m_opened; }

private:
    void Notify() override;
    int FilterEvent(wxEvent& event) override;

    std::function<void()> m_atClose;
    int m_up = 0;            // menus up
    bool m_escaped = false;  // Escape typed at the menus up
    int m_idleTimes = 0;
    int m_seenAt = -1;  // the idle times when a menu was first seen up; -1: none is up
    std::vector<std::vector<wxString>> m_opened;
};
// Watches, while it lives, the window that shows while the window's thread waits for a network
// request (VNetworkWait): ticking every 20 ms, it counts its ticks (a timer that fires while the
// thread waits), keeps the window's title and message the first time it sees it and, unless told
// not to, presses its Cancel as a brewer would: at once, or once `ready` holds (a request the
// test counts has reached its server, which a busy machine may take longer to do than the window
// takes to show).
class NetworkWaitWatch : public wxTimer
{
public:
    explicit NetworkWaitWatch(bool cancel = true, std::function<bool()> ready = {});
    ~NetworkWaitWatch() override;
    int Ticks() const { return m_ticks; }
    bool Seen() const { return m_seen; }
    const wxString& Title() const { return m_title; }
    const wxString& Message() const { return m_message; }
    bool Cancelled() const { return m_cancelled; }
    // The wait's window when one is shown; null otherwise.
    static wxWindow* ShownWindow();

private:
    void Notify() override;

    bool m_cancel;
    std::function<bool()> m_ready;
    int m_ticks = 0;
    bool m_seen = false;
    bool m_cancelled = false;
    wxString m_title, m_message;
};

// Runs `step` with the tick's number (1, 2, ...) on each tick of a 20 ms timer while it lives: a
// timer fires while the window's thread waits for the network, so a test acts through it then.
class EveryTick : public wxTimer
{
public:
    explicit EveryTick(std::function<void(int tick)> step);
    ~EveryTick() override;

private:
    void Notify() override;

    std::function<void(int)> m_step;
    int m_ticks = 0;
};

// Acts on the next modal dialog through the display, once, as a brewer does: while it lives, a
// 20 ms timer (which fires in the dialog's own loop) waits for a modal dialog on the screen, gives
// it the display's input focus and, once the toolkit has taken it for the active window, runs
// `act` on it (a key typed, the window manager's close button), again on the next tick while
// `act` fails. Title() is that dialog's title.
class IntoNextDialog : public wxTimer
{
public:
    explicit IntoNextDialog(std::function<bool(wxDialog*)> act);
    ~IntoNextDialog() override;
    bool Done() const { return m_done; }
    const wxString& Title() const { return m_title; }

private:
    void Notify() override;

    std::function<bool(wxDialog*)> m_act;
    bool m_focused = false;
    bool m_done = false;
    wxString m_title;
};

// Types a key through the display into the next modal dialog, as a brewer at the keyboard does.
class KeyIntoNextDialog : public IntoNextDialog
{
public:
    explicit KeyIntoNextDialog(unsigned long keySym);
    bool Typed() const { return Done(); }
};

// The two ways a brewer backs out of a dialog through the display without pressing one of its
// buttons: Escape typed into it, and the close button of its title bar (CloseThroughDisplay).
struct BackOutWay
{
    const char* name;
    std::function<bool(wxDialog*)> act;  // for IntoNextDialog
};
const std::vector<BackOutWay>& BackOutWays();

// Runs `action`, which shows a modal dialog, and answers that dialog with its button `answer` (a
// test failure when none is shown); returns the dialog's title.
wxString AnswerDialog(const std::function<void()>& action, int answer);
// The pixels of a part of the screen as it shows them now, window managers' frames included.
wxImage GrabScreen(const wxPoint& origin, const wxSize& size);
// The pixels of the window as the screen shows them now.
wxImage GrabWindow(wxWindow* window);
// The pixels of a frame with its menu and status bars (and its border, when it has one).
wxImage GrabFrame(wxWindow* frame);
// The pixels of the list's first `count` rows (every row with -1) as the screen shows them now.
wxImage GrabListRows(wxListCtrl* list, int count = -1);
// Those rows once drawn, in `rows`: text in them, and the same picture twice in a row, since the
// X server draws a list shown or changed some time later and a part at a time. False when time
// runs out before.
bool GrabListRowsDrawn(wxListCtrl* list, wxImage& rows, int count = -1);
// Whether two pictures hold the same pixels.
bool SamePixels(const wxImage& a, const wxImage& b);
// The pixels of the window once `drawn` holds for them: the picture is taken again while the
// event loop runs, since the X server draws what was just shown or changed some time later (on a
// busy machine, seconds later). The last picture when time runs out.
wxImage GrabWhenDrawn(wxWindow* window, const std::function<bool(const wxImage&)>& drawn);
// Saves the picture as build/test/screenshots/<name>.png (the folder is made when missing) and
// returns the path.
wxString SaveScreenshot(const wxImage& image, const wxString& name);

// Where `window` lies outside what a window round it shows, up to its top window (a part scrolled
// out of a panel's view, or beyond a dialog's edge), one line each naming both; "not shown" for a
// window not shown on the screen; empty when it lies whole in view.
wxString OutOfView(wxWindow* window);

// What a person could not see whole of a window laid out on a screen whose usable area is
// `screen`: the window reaching beyond the screen, or a shown control that lies outside the room
// its parent shows or scrolls to, is squeezed below its least size (a list or a text box may be
// smaller than it would like, as it scrolls), or is a text wider than its room. Each fault names
// the window it is about; empty when everything can be seen.
struct LayoutFault
{
    wxWindow* window;
    wxString what;
};
std::vector<LayoutFault> LayoutFaults(wxWindow* window, const wxRect& screen);
// The faults one per line, for a test's message.
wxString LayoutFaultsText(const std::vector<LayoutFault>& faults);

// A pixel of a picture, whether the picture holds a colour anywhere, and whether it holds a dark
// pixel (text).
wxColour Pixel(const wxImage& image, int x, int y);
bool ImageHas(const wxImage& image, const wxColour& colour);
bool HasDarkPixel(const wxImage& image);
// Lets test failures print colours as "rgb(r, g, b)".
void PrintTo(const wxColour& colour, std::ostream* out);
