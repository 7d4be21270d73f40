// Entry point of the GUI test programs: starts the toolkit for real (under Xvfb), turns toolkit
// assertions and critical messages of GTK into test failures, counts its warnings, and fails any
// modal dialog that a test did not answer through the program's seams, so that nothing can hang
// waiting for a person.
#include "QVTestShard.h"
#include "QVTestSupport.h"
#include "VInstall.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <dlfcn.h>

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";  // the toolkit keeps caches until exit
}

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }
};

// A modal dialog that a test allowed gets a guard timer that cancels it, so even a test that
// forgets to end it cannot hang.
class FailOnModal : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        // The toolkit's own message boxes (its error log shown at idle time, wxMessageBox) run a
        // native loop the guard timer cannot end: always a failure, never shown, even while a
        // test allows its own dialogs.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            ADD_FAILURE() << "toolkit message box: " << box->GetTitle().utf8_string() << ": "
                          << box->GetMessage().utf8_string();
            return wxID_CANCEL;
        }
        if (QVAllowModal::IsAllowed())
        {
            wxWeakRef<wxDialog> weak(dialog);
            wxTimer* guard = new wxTimer();
            guard->Bind(wxEVT_TIMER,
                        [weak, guard](wxTimerEvent&)
                        {
                            if (weak && weak->IsModal())
                            {
                                ADD_FAILURE()
                                    << "modal dialog left open: " << weak->GetTitle().utf8_string();
                                weak->EndModal(wxID_CANCEL);
                            }
                            guard->Stop();
                            wxTheApp->CallAfter([guard] { delete guard; });
                        });
            guard->StartOnce(QVAllowModal::GuardSeconds() * 1000);
            return wxID_NONE;
        }
        ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// wx 3.2's wake-up pipe asserts, in debug builds, when several wake-ups were written before the
// event loop read the pipe; on a loaded machine that happens between any two idle events and
// harms nothing (the loop drains the pipe and wakes once). Only that one check is let through.
bool IsBenignWakeUpCheck(const wxString& file, const wxString& cond, const wxString& msg)
{
    return file.EndsWith(wxT("wakeuppipe.cpp")) && cond == wxT("size == 1") &&
           msg == wxT("Too many writes to wake-up pipe?");
}

// GLib's log, reached through the process's own symbols as the toolkit loaded it.
typedef void (*GLogHandler)(const char* domain, int level, const char* message, void* data);
typedef unsigned (*GLogSetHandler)(const char* domain, int levels, GLogHandler handler, void* data);
const int GLIB_LEVEL_CRITICAL = 1 << 3;
const int GLIB_LEVEL_WARNING = 1 << 4;

int g_toolkitWarnings = 0;

void OnToolkitMessage(const char* domain, int level, const char* message, void*)
{
    const bool critical = (level & GLIB_LEVEL_CRITICAL) != 0;
    fprintf(stderr, "%s-%s **: %s\n", domain, critical ? "CRITICAL" : "WARNING", message);
    if (critical)
        ADD_FAILURE() << domain << "-CRITICAL: " << message;
    else
        ++g_toolkitWarnings;
}

void ListenToToolkitMessages()
{
    auto setHandler = reinterpret_cast<GLogSetHandler>(dlsym(RTLD_DEFAULT, "g_log_set_handler"));
    if (!setHandler)
        return;
    for (const char* domain : {"Gtk", "Gdk", "GLib-GObject"})
        setHandler(domain, GLIB_LEVEL_CRITICAL | GLIB_LEVEL_WARNING, &OnToolkitMessage, nullptr);
}

void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    if (IsBenignWakeUpCheck(file, cond, msg))
        return;
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}
}  // namespace

int QVToolkitWarnings()
{
    return g_toolkitWarnings;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!QVTestSelectShard())
        return 1;
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QVTestUseTemporaryHome();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr,
                "The toolkit did not start: GUI tests need a display (run under xvfb-run).\n");
        return 1;
    }
    wxSetAssertHandler(AssertToFailure);
    ListenToToolkitMessages();
    VInstallUILookups();  // as the program's module list does
    FailOnModal hook;
    hook.Register();
    int result = RUN_ALL_TESTS();
    hook.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
