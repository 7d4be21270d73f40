// The wait of the GUI thread for a request performed at once: a loop that lets the toolkit paint,
// fire timers and read the display while a filter drops the brewer's input to the windows of
// before the wait, and the window that names the server and offers Cancel.
#include "VNetworkWait.h"

#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VModalLoops.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

const wchar_t* const VNetworkWait::WINDOW_NAME = L"networkWait";
const wchar_t* const VNetworkWait::MESSAGE_NAME = L"networkWaitMessage";

namespace
{
typedef std::chrono::steady_clock Clock;

// The toolkit's functions the filter needs, reached through the process's own symbols as the
// toolkit loaded them: the program is built without GTK's development headers.
struct Toolkit
{
    typedef void (*EventFunc)(void* event, void* data);
    void (*setEventHandler)(EventFunc func, void* data, void (*notify)(void*));
    void (*mainDoEvent)(void* event);
    int (*eventType)(const void* event);
    void* (*eventWindow)(const void* event);
    void* (*toplevelOf)(void* gdkWindow);
    void* (*widgetWindow)(void* widget);
    int (*iterate)(int blocking);

    // Null when a function is missing (then the wait keeps input back as the toolkit's yield does).
    static const Toolkit* Get()
    {
        static Toolkit toolkit;
        static const bool found = toolkit.Find();
        return found ? &toolkit : nullptr;
    }

private:
    template <typename F> static bool Find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        return function != nullptr;
    }
    bool Find()
    {
        return Find(setEventHandler, "gdk_event_handler_set") &&
               Find(mainDoEvent, "gtk_main_do_event") &&
               Find(eventType, "gdk_event_get_event_type") &&
               Find(eventWindow, "gdk_event_get_window") &&
               Find(toplevelOf, "gdk_window_get_toplevel") &&
               Find(widgetWindow, "gtk_widget_get_window") &&
               Find(iterate, "gtk_main_iteration_do");
    }
};

// GDK's event types (gdkevents.h) that carry the brewer's input or act on a window for them: the
// window manager's close, key and button presses and releases, drag and drop, scrolling,
// touches, touchpad gestures and tablet pads. Pointer motion, crossing and focus only change
// what a window shows.
bool IsInputEvent(int type)
{
    enum
    {
        DELETE_EVENT = 0,
        BUTTON_PRESS = 4,
        KEY_RELEASE = 9,
        DRAG_ENTER = 22,
        DROP_FINISHED = 27,
        SCROLL = 31,
        TOUCH_BEGIN = 37,
        PAD_GROUP_MODE = 47
    };
    return type == DELETE_EVENT || (type >= BUTTON_PRESS && type <= KEY_RELEASE) ||
           (type >= DRAG_ENTER && type <= DROP_FINISHED) || type == SCROLL ||
           (type >= TOUCH_BEGIN && type <= PAD_GROUP_MODE);
}

// While it lives, the toolkit's events are dispatched through it: input to the top-level windows
// that existed when it was made is dropped, everything else goes on to GTK. Windows made later (the
// wait's own, a box a timer shows) take input as usual. GTK's own dispatch is put back when it
// goes.
class InputShield
{
public:
    explicit InputShield(const Toolkit& toolkit) : m_toolkit(toolkit)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (void* gdkWindow = m_toolkit.widgetWindow(window->GetHandle()))
                m_shielded.push_back(gdkWindow);
    }
    ~InputShield()
    {
        m_toolkit.setEventHandler(reinterpret_cast<Toolkit::EventFunc>(m_toolkit.mainDoEvent),
                                  nullptr, nullptr);
    }
    InputShield(const InputShield&) = delete;
    InputShield& operator=(const InputShield&) = delete;

    // Runs what the toolkit has ready: painting, timers, the display's events. wx's own check for
    // pending work takes its idle source out first, so deferred calls and idle handlers wait.
    void Dispatch(wxEventLoopBase& loop)
    {
        while (loop.Pending())
        {
            // Set anew each turn: a yield run by a handler (a timer's) puts GTK's own back.
            m_toolkit.setEventHandler(&InputShield::Filter, this, nullptr);
            m_toolkit.iterate(/*blocking=*/0);
        }
    }

private:
    static void Filter(void* event, void* data)
    {
        InputShield* shield = static_cast<InputShield*>(data);
        if (!shield->Blocks(event))
            shield->m_toolkit.mainDoEvent(event);
    }

    bool Blocks(void* event) const
    {
        if (!IsInputEvent(m_toolkit.eventType(event)))
            return false;
        void* window = m_toolkit.eventWindow(event);
        void* top = window ? m_toolkit.toplevelOf(window) : nullptr;
        return top && std::find(m_shielded.begin(), m_shielded.end(), top) != m_shielded.end();
    }

    const Toolkit& m_toolkit;
    std::vector<void*> m_shielded;  // GdkWindow of each top-level window of before the wait
};

// The window shown while the wait goes on: what is awaited, a pulsing bar, the time waited, and
// Cancel. Its Cancel, Escape and its close button all cancel.
class WaitWindow : public wxDialog
{
public:
    explicit WaitWindow(const wxString& host)
        : wxDialog(ShownTop(), wxID_ANY, QGetRes()->GetString(S_NETWORK_WAIT_TITLE),
                   wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX,
                   VNetworkWait::WINDOW_NAME),
          m_start(Clock::now())
    {
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(
                       this, wxID_ANY, wxString::Format(QGetRes()->GetString(S_NETWORK_WAIT), host),
                       wxDefaultPosition, wxDefaultSize, 0, VNetworkWait::MESSAGE_NAME),
                   0, wxALL, 10);
        m_gauge =
            new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(GetCharWidth() * 40, -1));
        sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
        m_time = new wxStaticText(this, wxID_ANY, TimeText(0));
        sizer->Add(m_time, 0, wxALL, 10);
        sizer->Add(new wxButton(this, wxID_CANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
        SetSizerAndFit(sizer);
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { m_cancelled = true; }, wxID_CANCEL);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_cancelled = true; });
        CentreOnParent();
        Show();
    }

    bool IsCancelled() const { return m_cancelled; }

    void Pulse()
    {
        m_gauge->Pulse();
        const long seconds =
            long(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_start).count());
        if (seconds != m_shownSeconds)
        {
            m_shownSeconds = seconds;
            m_time->SetLabel(TimeText(seconds));
        }
    }

private:
    // Over the window the brewer works in (a dialog that began the wait), else the main window.
    static wxWindow* ShownTop()
    {
        auto shown = [](wxWindow* top) { return top && top->IsShown() && !top->IsBeingDeleted(); };
        wxWindow* active = wxGetActiveWindow();
        wxWindow* top = active ? wxGetTopLevelParent(active) : nullptr;
        if (!shown(top))
            top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        return shown(top) ? top : nullptr;
    }
    static wxString TimeText(long seconds)
    {
        return wxString::Format(QGetRes()->GetString(S_NETWORK_WAIT_TIME),
                                wxString::Format(wxT("%ld:%02ld:%02ld"), seconds / 3600,
                                                 seconds / 60 % 60, seconds % 60));
    }

    Clock::time_point m_start;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_time = nullptr;
    long m_shownSeconds = 0;
    bool m_cancelled = false;
};

// What the waits under way share: a wait begun inside another (by a timer) runs on the same
// shield and window, and Cancel ends them all, the innermost first.
struct WaitState
{
    std::vector<VCurlWait*> waits;  // innermost last
    std::unique_ptr<InputShield> shield;
    Clock::time_point showAt;
    WaitWindow* window = nullptr;  // destroyed through the toolkit
    std::unique_ptr<wxWindowDisabler> disabler;

    void ShowWindow()
    {
        window = new WaitWindow(waits.front()->host);
        disabler.reset(new wxWindowDisabler(window));
    }
    void CloseWindow()
    {
        disabler.reset();
        if (window)
            window->Destroy();
        window = nullptr;
    }
    void CancelAll()
    {
        for (VCurlWait* wait : waits)
            wait->cancelled = true;
        CloseWindow();
    }
    bool AnyCancelled() const
    {
        return std::any_of(waits.begin(), waits.end(),
                           [](const VCurlWait* wait) { return wait->cancelled.load(); });
    }
};

WaitState& State()
{
    static WaitState state;
    return state;
}

// One turn of the wait: the window when it is due, the brewer's cancel, then the toolkit's events.
void WaitStep(WaitState& state, wxEventLoopBase& loop)
{
    if (!state.window && !state.AnyCancelled() && Clock::now() >= state.showAt)
        state.ShowWindow();
    if (state.window && state.window->IsCancelled())
        state.CancelAll();
    else if (state.window)
        state.window->Pulse();
    if (state.shield)
        state.shield->Dispatch(loop);
    else
        loop.YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
}
}  // namespace

void VNetworkWait::Wait(VCurlWait& wait)
{
    // Before the main loop runs (a test, the start) a loop is made for the wait: the toolkit's
    // events need one, and it must go before the loop does (declared after it).
    std::unique_ptr<wxEventLoopBase> ownLoop;
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!wxEventLoopBase::GetActive() && wxTheApp)
    {
        ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        activator.reset(new wxEventLoopActivator(ownLoop.get()));
    }
    VModalLoops::Scope loop;
    WaitState& state = State();
    if (state.waits.empty())
    {
        state.showAt = Clock::now() + std::chrono::milliseconds(SHOW_AFTER_MS);
        if (const Toolkit* toolkit = Toolkit::Get())
            state.shield.reset(new InputShield(*toolkit));
        else
            DLog(wxT("VNetworkWait::Wait: no input filter; input waits for the loop's next turn"));
    }
    state.waits.push_back(&wait);
    while (!wait.done)
    {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            WaitStep(state, *loop);
        if (!wait.done)
            wxMilliSleep(STEP_MS);
    }
    state.waits.pop_back();
    if (!state.waits.empty())
        return;
    state.CloseWindow();
    state.shield.reset();
    // What was deferred meanwhile runs at the loop's next turn.
    wxWakeUpIdle();
}
