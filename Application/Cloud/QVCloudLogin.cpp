// Logging in to the cloud service, the login dialog, changing the cloud user, and the reports of
// failed cloud requests.
#include "Cloud/QVCloudLogin.h"

#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudSync.h"
#include "Cloud/QVCloudTypes.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VView.h"

#include <wx/hyperlink.h>
#include <wx/stattext.h>

namespace
{
time_t g_lastNetworkError = 0;

wxString ResText(int id)
{
    return QGetRes()->GetString(id);
}

// The service's boxes: HTML, an OK button, 60 by 18 character cells.
void CloudBox(const wxString& html)
{
    VHtmlMessageBox(html, ResText(S_CLOUD_TITLE), wxOK, nullptr, VTextCellSize(60, 18));
}

// A link of the dialog opens its page through the program's browser seam.
wxHyperlinkCtrl* PageLink(wxWindow* parent, int id, const wchar_t* page)
{
    const wxString url = VCurl::CloudAddress(page);
    wxHyperlinkCtrl* link = new wxHyperlinkCtrl(parent, id, ResText(id), url, wxDefaultPosition,
                                                wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { VOpenInBrowser(event.GetURL()); });
    return link;
}

// A login the service neither accepted nor refused: it could not be reached, or answered with
// another error or an error page; a wait the brewer cancelled is only logged (NetworkError).
void TellNoAnswer(const VCurl& client)
{
    if (client.GetLoginAnswer() == VCurl::LoginAnswer::Unreached)
        CloudBox(ResText(S_CLOUD_UNREACHABLE));
    else
        NetworkError(wxT("StartLogin:CheckLogin"), client.GetLoginError());
}

QVDocument* ApplicationDocument()
{
    QVFrame* frame = QVFrame::GetMainFrame();
    return frame ? frame->GetDoc() : nullptr;
}

// The brewer's cloud account as it stands, to be put back after a login that did not go through:
// the logged-in flag, the stored user name and password, and the HTTP client's.
class SavedLogin
{
public:
    explicit SavedLogin(QVDocument& document)
        : m_client(document.GetCurl()), m_loggedIn(m_client->IsLoggedIn()),
          m_user(QGetOpt()->GetString(O_CLOUD_USER)), m_clientUser(m_client->GetUser()),
          m_clientPassword(m_client->GetPassword())
    {
        QGetOpt()->GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, m_password);
    }
    void Restore() const
    {
        m_client->SetLoggedIn(m_loggedIn);
        QGetOpt()->SetOptValue(O_CLOUD_USER, m_user);
        QVOptions::StoreCloudPassword(m_password);
        m_client->SetLogin(m_clientUser, m_clientPassword);
    }
    const wxString& User() const { return m_user; }

private:
    VCurl* m_client;
    bool m_loggedIn;
    wxString m_user, m_password, m_clientUser, m_clientPassword;
};
}  // namespace

bool NetworkError(const wxString& caller, const wxString& error)
{
    // The brewer stopped the wait for the server: no failure to tell them of.
    if (VCurl::IsCancelledError(error))
    {
        DLog(wxT("NetworkError: not shown, cancelled by the brewer: caller= %s"), caller);
        return false;
    }
    const time_t now = QNow();
    const bool suppressed = now - g_lastNetworkError < QVCloudLogin::QUIET_SECONDS;
    g_lastNetworkError = now;
    DLog(wxT("NetworkError: %s: caller= %s err=%s"),
         suppressed ? wxT("Suppressed") : wxT("Displayed"), caller, error);
    if (suppressed)
        return false;
    wxString message;
    if (VCurl::IsLoginRefusal(error))
    {
        message = ResText(S_CLOUD_REFUSED);
        if (QVDocument* document = ApplicationDocument())
            document->GetCurl()->SetLoggedIn(false);
    }
    else
    {
        // Server texts and labels are shown as text: a reply cannot put markup into the box.
        message =
            wxString::Format(ResText(S_NETWORK_ERROR), VEscapeHtml(error), VEscapeHtml(caller));
    }
    CloudBox(message);
    g_lastNetworkError = QNow();
    return true;
}

bool CancelledByBrewer(QVDocument& document, const wxString& caller)
{
    const VCurl* client = document.GetCurl();
    if (!client || !client->WasCancelled())
        return false;
    DLog(wxT("%s: not shown, cancelled by the brewer"), caller);
    return true;
}

time_t QVCloudLogin::GetLastNetworkError()
{
    return g_lastNetworkError;
}

void QVCloudLogin::SetLastNetworkError(time_t when)
{
    g_lastNetworkError = when;
}

bool QVCloudLogin::StartLogin(QVDocument& document)
{
    VCurl* client = document.GetCurl();
    if (!client->Ping(VCurl::CloudAddress(QVCloudService::PING), /*setConnected=*/true))
    {
        // The brewer who stopped waiting learns nothing new: nothing is said or changed.
        if (client->WasCancelled())
            return false;
        CloudBox(ResText(S_CLOUD_UNREACHABLE));
        client->SetLoggedIn(false);
        client->SetConnected(false);
        return false;
    }
    const SavedLogin before(document);
    for (;;)
    {
        if (!ShowLoginDialog(document))
            return false;
        if (client->CheckLogin(VCurl::CloudAddress(QVCloudService::LOGIN), /*setLoggedIn=*/true))
            return true;
        // Neither accepted nor refused: the name and password typed are not kept, and the stored
        // ones are not blamed for an outage.
        if (client->GetLoginAnswer() != VCurl::LoginAnswer::Refused)
        {
            before.Restore();
            TellNoAnswer(*client);
            return false;
        }
        client->SetLoggedIn(false);
        QVOptions::StoreCloudPassword(wxEmptyString);
        CloudBox(ResText(S_CLOUD_REFUSED));
    }
}

bool QVCloudLogin::ShowLoginDialog(QVDocument& document)
{
    VCurl* client = document.GetCurl();
    QData record(document.GetDb(), document.GetDb()->New(RT_DLG_DATA));
    if (!record.IsValid())
        return false;
    record.SetString(F_LOGIN_USER, client->GetUser());
    record.SetString(F_LOGIN_PASSWORD, client->GetPassword());
    const bool ok = record.DoModalEdit(document.GetQVFrame(), S_LOGIN_DIALOG,
                                       ResText(S_LOGIN_TITLE), nullptr, /*closeOnly=*/false);
    if (ok)
    {
        const wxString user = record.GetString(F_LOGIN_USER);
        const wxString password = record.GetString(F_LOGIN_PASSWORD);
        client->SetLogin(user, password);
        QGetOpt()->SetOptValue(O_CLOUD_USER, user);
        QVOptions::StoreCloudPassword(password);
    }
    record.Free();
    return ok;
}

VSizer* QVCloudLogin::LoginDialogSizer(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(new wxStaticText(parent, S_LOGIN_EXPLAIN, ResText(S_LOGIN_EXPLAIN)), 0, false, 4);
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    factory.GetField(F_LOGIN_USER, 0, parent, grid);
    factory.GetField(F_LOGIN_PASSWORD, 0, parent, grid);
    box->Add(grid, 0, true, 4);
    VSizer* links = VSizer::NewBoxSizer(1);
    links->Add(PageLink(parent, S_LOGIN_NEW_USER, QVCloudService::NEW_USER_PAGE), 0, false, 2);
    links->AsSizer()->AddStretchSpacer(1);
    links->Add(PageLink(parent, S_LOGIN_LOST_PASSWORD, QVCloudService::LOST_PASSWORD_PAGE), 0,
               false, 2);
    box->Add(links, 0, true, 4);
    return box;
}

bool QVCloudLogin::DoChangeUser(QVDocument& document, const QVCommand& command)
{
    const SavedLogin before(document);
    if (!StartLogin(document))
    {
        before.Restore();
        return true;
    }
    if (QGetOpt()->GetString(O_CLOUD_USER) != before.User())
    {
        EmptyCloudTables(document);
        document.UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
    }
    // A sync's box runs the event loop, in which a list may close.
    document.ForEachView(
        [&](VView* view)
        {
            if (!view->IsCloudView())
                return;
            if (view->GetId() == T_CLOUD_RECIPES)
                document.NavFolder(view, 0, -1);
            QVCloudSync::DoCloudSync(document, command.event, view, command.modifiers);
        });
    return true;
}

void QVCloudLogin::EmptyCloudTables(QVDocument& document)
{
    QDb* db = document.GetDb();
    for (const int* id = QVCloudTypes::CloudTables(); *id > 0; ++id)
    {
        QData table(db, db->GetTopTable(*id));
        if (!table.IsTable())
            continue;
        if (db->IsStoredTable(table.GetId()))
            db->GetSql()->EmptyTable(table);
        else
            table.TEmpty(/*unlink=*/false);
        document.ForgetStepsNaming(db, table.GetId(), {});
    }
}

bool QVCloudLogin::DownloadFromURL(QVDocument& document, const wxString& url, wxString& reply)
{
    return document.GetCurl()->DoRequestNow(url, nullptr, reply, /*authenticated=*/false,
                                            /*checkSuccess=*/false, nullptr, nullptr) == 0;
}
