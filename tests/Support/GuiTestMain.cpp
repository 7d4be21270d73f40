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

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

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

// GLib's structured log, reached through the process's own symbols as the toolkit loaded it. GTK 3
// logs its own warnings and critical messages through it, past any handler of g_log_set_handler;
// older callers' messages come to it through GLib's default handler.
struct GLogField
{
    const char* key;
    const void* value;
    long length;  // -1: a text ending in a null character
};
typedef int (*GLogWriter)(int level, const GLogField* fields, size_t count, void* data);
typedef void (*GLogSetWriter)(GLogWriter writer, void* data, void (*freeData)(void*));
const int GLIB_LEVEL_CRITICAL = 1 << 3;
const int GLIB_LEVEL_WARNING = 1 << 4;
const int GLIB_WRITER_UNHANDLED = 0;
const int GLIB_WRITER_HANDLED = 1;
const char* const TOOLKIT_DOMAINS[] = {"Gtk", "Gdk", "GLib-GObject"};

std::atomic<int> g_toolkitWarnings{0};  // GLib may log from the web engine's threads
GLogWriter g_defaultWriter = nullptr;

// The field `key` of a message; empty when it has none.
std::string LogField(const GLogField* fields, size_t count, const char* key)
{
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].value)
        {
            const char* text = static_cast<const char*>(fields[i].value);
            return fields[i].length < 0 ? std::string(text) : std::string(text, fields[i].length);
        }
    return std::string();
}

int WriteLogMessage(int level, const GLogField* fields, size_t count, void* data)
{
    const std::string domain = LogField(fields, count, "GLIB_DOMAIN");
    const bool toolkit = std::find(std::begin(TOOLKIT_DOMAINS), std::end(TOOLKIT_DOMAINS),
                                   domain) != std::end(TOOLKIT_DOMAINS);
    if (!toolkit || !(level & (GLIB_LEVEL_CRITICAL | GLIB_LEVEL_WARNING)))
        return g_defaultWriter ? g_defaultWriter(level, fields, count, data)
                               : GLIB_WRITER_UNHANDLED;
    const bool critical = (level & GLIB_LEVEL_CRITICAL) != 0;
    const std::string message = LogField(fields, count, "MESSAGE");
    fprintf(stderr, "%s-%s **: %s\n", domain.c_str(), critical ? "CRITICAL" : "WARNING",
            message.c_str());
    if (critical)
        ADD_FAILURE() << domain << "-CRITICAL: " << message;
    else
        ++g_toolkitWarnings;
    return GLIB_WRITER_HANDLED;
}

void ListenToToolkitMessages()
{
    GLogSetWriter setWriter = nullptr;
    if (QVFindLoadedFunction(setWriter, "g_log_set_writer_func") &&
        QVFindLoadedFunction(g_defaultWriter, "g_log_writer_default"))
        setWriter(&WriteLogMessage, nullptr, nullptr);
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
