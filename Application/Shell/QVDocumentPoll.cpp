// The document's link to the outside while the program runs: the tasks of the first moments
// after the main window shows (first-run settings, the recipe list, and the cloud asked without
// waiting: ping, login, news, updates, orphaned cloud items), and the poll on every timer tick that
// opens a handed-over file, keeps the status bar's network texts current and completes finished
// network requests on the GUI thread.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/statusbr.h>

namespace
{
// Completed per poll: a burst of replies waits for later ticks instead of freezing the window.
const int MAX_COMPLETIONS = 3;
}  // namespace

// ---- Start-up tasks -----------------------------------------------------------------------------

void QVDocument::OnStartup()
{
    RunFirstRun();
    // One start in four fetches the news, one in five looks for a newer version: drawn now, asked
    // once the cloud has answered the ping.
    const bool news = QGetOpt()->GetInt(O_GET_NEWS) != 0 && (VNextDraw() & 3) == 0;
    const bool updates = QGetOpt()->GetInt(O_CHECK_UPDATES) != 0 && VNextDraw() % 5 == 0;
    StartCloudCheck(news, updates);
    DLog(wxT("QVDocument::OnStartup - Launching Recipe View"));
    bool cloud = QGetOpt()->GetInt(O_CLOUD_RECIPES) >= 1;
    LaunchList(GetDb(), cloud ? T_CLOUD_RECIPES : RT_RECIPE, /*singleView=*/false);
}

// The settings of a first start, once: the settings dialog and a word about an older version's
// data folder. Recipes chosen to live in the cloud open the cloud list, whose sync logs in once
// the cloud answers.
void QVDocument::RunFirstRun()
{
    if (QGetOpt()->GetInt(O_FIRST_RUN_DONE) != 0)
        return;
    QGetOpt()->SetInt(O_FIRST_RUN_DONE, 1);
    m_options->DoStartupOpts(GetQVFrame(), this);
    wxString folder;
    int version = 0;
    if (QOpts::GetOldQuillVaneDir(folder, version))
        VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_OLD_DATA_FOUND), folder),
                        wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}

void QVDocument::StartCloudCheck(bool news, bool updates)
{
    DLog(wxT("QVDocument::StartCloudCheck - Checking cloud status"));
    m_newsAtStart = news;
    m_updatesAtStart = updates;
    m_cloudCheckPending = true;
    GetCurl()->QueuePing(VCurl::CloudAddress(wxT("/ping.php")), StartupPingCallback);
}

bool QVDocument::StartupPingCallback(QDocument* document, VCurlRequest* request)
{
    QVDocument* doc = dynamic_cast<QVDocument*>(document);
    if (!doc)
        return false;
    VCurl* curl = doc->GetCurl();
    if (!curl->TakePingReply(request, /*setConnected=*/true))
    {
        DLog(wxT("QVDocument::StartupPingCallback: no answer - working offline"));
        doc->EndCloudCheck(/*answered=*/false);
        return true;
    }
    DLog(wxT("QVDocument::StartupPingCallback: Ping() good - checking login"));
    const bool loginSent =
        curl->QueueLogin(VCurl::CloudAddress(wxT("/Login.php")), StartupLoginCallback);
    if (doc->m_newsAtStart)
        doc->DoGetNews();
    if (doc->m_updatesAtStart)
        doc->DoCheckUpdates(/*asked=*/false);
    // Without stored credentials there is no login to wait for.
    if (!loginSent)
    {
        curl->TakeLoginReply(nullptr, /*setLoggedIn=*/true);
        doc->EndCloudCheck(/*answered=*/true);
    }
    return true;
}

bool QVDocument::StartupLoginCallback(QDocument* document, VCurlRequest* request)
{
    QVDocument* doc = dynamic_cast<QVDocument*>(document);
    if (!doc)
        return false;
    if (doc->GetCurl()->TakeLoginReply(request, /*setLoggedIn=*/true))
    {
        DLog(wxT("QVDocument::StartupLoginCallback: Login() good: Checking for orphans in cloud "
                 "data"));
        QData recipes(doc->GetDb(), doc->GetDb()->GetTopTable(T_CLOUD_RECIPES));
        QData folders(doc->GetDb(), doc->GetDb()->GetTopTable(RT_CLOUD_FOLDER));
        if (recipes.IsValid() && folders.IsValid())
            doc->FindOrphans(recipes, folders, /*cloud=*/true);
    }
    doc->EndCloudCheck(/*answered=*/true);
    return true;
}

void QVDocument::EndCloudCheck(bool answered)
{
    m_cloudCheckPending = false;
    if (!answered)
        return;
    ForEachView(
        [this](VView* view)
        {
            if (!view->IsCloudView())
                return;
            const int viewKey = GetViewKey(view);
            wxCommandEvent none;
            DoCloudSync(none, view, 0);
            // A box of the synchronisation runs the event loop, in which a tab may close.
            view = FindViewByKey(viewKey);
            if (view && view->GetList() && view->GetList()->GetNSelected() == 0)
                view->GetList()->SelectFirstItem();
        });
}

// ---- Network poll -------------------------------------------------------------------------------

void QVDocument::CheckCurlQueue()
{
    // While the window's thread waits for a request it performs at once, the poll only keeps the
    // status current: a handed-over file or a completion would run in the middle of the work
    // that waits.
    VCurl* curl = GetCurl();
    const bool waiting = curl->IsWaiting();
    // 1. A file a second start handed over opens once, outside the channel's event.
    if (!waiting && !m_pendingFile.empty())
    {
        wxString path = m_pendingFile;
        m_pendingFile.clear();
        OpenFileInTab(path, /*progress=*/true, /*backupTab=*/false);
    }
    // 2-4. The status bar's texts, written only when they change.
    bool busy = waiting || !curl->IsIdle();
    ShowNetworkStatus(ConnectionText(), busy ? QGetRes()->GetString(S_NETWORK_BUSY) : wxString());
    // 5. The views' activity indicators.
    UpdateActivityIndicators(busy);
    // 6. Finished requests, completed on this thread.
    for (int done = 0; !waiting && done < MAX_COMPLETIONS && curl->PeekFinished(); ++done)
        CompleteRequest(curl->GetFinished());
}

wxString QVDocument::ConnectionText()
{
    VCurl* curl = GetCurl();
    // Not known to be online until the start's ping has been answered.
    if (!curl->IsConnected() || m_cloudCheckPending)
        return QGetRes()->GetString(S_OFFLINE);
    wxString text = QGetRes()->GetString(S_ONLINE);
    if (!curl->IsLoggedIn())
        return text + wxT(" ") + QGetRes()->GetString(S_NOT_LOGGED_IN);
    text += wxT(" ") + QGetRes()->GetString(S_LOGGED_IN_AS) + wxT(" ") + curl->GetUser();
    VView* view = GetCurView(nullptr);
    if (view && view->GetId() == T_CLOUD_RECIPES)
    {
        QData recipes(GetDb(), GetDb()->GetTopTable(T_CLOUD_RECIPES));
        text += wxString::Format(QTrans(wxT(" (%d of %d used)")),
                                 recipes.IsValid() ? recipes.TGetSize() : 0, curl->GetQuota());
    }
    return text;
}

void QVDocument::ShowNetworkStatus(const wxString& connection, const wxString& activity)
{
    QVFrame* frame = GetQVFrame();
    if (!frame)
        return;
    if (connection != m_shownConnection)
    {
        frame->SetStatus(connection, QVFrame::STATUS_ONLINE);
        m_shownConnection = connection;
    }
    if (activity != m_shownActivity)
    {
        frame->SetStatus(activity, QVFrame::STATUS_NETWORK);
        m_shownActivity = activity;
        // Painted at once, without letting other events (a command) run inside the poll.
        if (frame->GetStatusBar())
            frame->GetStatusBar()->Update();
    }
}

void QVDocument::CompleteRequest(VCurlRequest* request)
{
    VPostData* form = request->GetPostData();
    if (request->GetCallback())
        request->GetCallback()(this, request);
    else if (form && form->GetType() == 1)
        DbOpCallback(this, request);
    else
    {
        QV_ASSERT(false, wxT("QVDocument"));
        DLog(wxT("CheckCurlQueue - Bad request!!"));
    }
    delete request;
}

bool QVDocument::CurlTestCallback(QDocument* document, VCurlRequest* request)
{
    DLog(wxT("CurlTestCallback: %s"),
         QFromUTF8Lossy(request->GetReply(), request->GetReplyLength()));
    return true;
}
