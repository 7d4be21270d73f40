// The wait of the GUI thread for a request performed at once: a loop that lets the toolkit paint
// and fire timers but keeps the brewer's input for later, and the progress window with Cancel.
#include "VNetworkWait.h"

#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>

const wchar_t* const VNetworkWait::WINDOW_NAME = L"networkWait";

namespace
{
// Pulsed, not filled: nobody knows how long a server takes.
std::unique_ptr<wxProgressDialog> NewProgress(const wxString& host)
{
    std::unique_ptr<wxProgressDialog> progress(
        new wxProgressDialog(QGetRes()->GetString(S_NETWORK_WAIT_TITLE),
                             wxString::Format(QGetRes()->GetString(S_NETWORK_WAIT), host), 100,
                             nullptr, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME));
    progress->SetName(VNetworkWait::WINDOW_NAME);
    return progress;
}
}  // namespace

void VNetworkWait::Wait(VCurlWait& wait)
{
    // Before the main loop runs (a test, the start) a loop is made for the wait: the progress
    // window needs one, and it must go before the loop does (declared after it).
    std::unique_ptr<wxEventLoopBase> ownLoop;
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!wxEventLoopBase::GetActive() && wxTheApp)
    {
        ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        activator.reset(new wxEventLoopActivator(ownLoop.get()));
    }
    std::unique_ptr<wxProgressDialog> progress;
    const auto showAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(SHOW_AFTER_MS);
    while (!wait.done)
    {
        if (!progress && !wait.cancelled && std::chrono::steady_clock::now() >= showAt)
            progress = NewProgress(wait.host);
        if (progress && !progress->Pulse())
        {
            wait.cancelled = true;
            progress.reset();
        }
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
        wxMilliSleep(STEP_MS);
    }
}
