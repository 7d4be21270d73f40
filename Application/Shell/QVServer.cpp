// The single-instance channel at both ends: the running instance's socket in its private folder,
// the checks of each hand-over, and the second start's sending of its file.
#include "Shell/QVServer.h"

#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const wchar_t* const SOCKET_NAME = L"channel";
const wchar_t* const ACCEPTED_EXTENSIONS[] = {L"qvmx", L"xml", L"sqlite"};

// The running instance's folder: made owner-only when missing, and an existing one of this user
// put back to owner-only. False when it is not a directory of this user.
bool PrepareFolder(const wxString& folder)
{
    wxLogNull quiet;  // a folder that cannot be made is logged by the caller, not shown
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    struct stat info;
    if (lstat(folder.fn_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 0777) != 0700 && chmod(folder.fn_str(), 0700) != 0)
        return false;
    return QVServer::IsPrivateFolder(folder);
}
}  // namespace

// ---- Connection ---------------------------------------------------------------------------------

bool QVConnection::OnExec(const wxString& topic, const wxString& data)
{
    if (!IsPeerTheUser())
    {
        DLog(wxT("Server: refused a hand-over from another user's process"));
        return false;
    }
    return QVServer::TakeHandOver(topic, data);
}

bool QVConnection::OnDisconnect()
{
    if (m_server && m_server->m_connection == this)
        m_server->m_connection = nullptr;
    return wxTCPConnection::OnDisconnect();  // deletes this
}

void QVConnection::Drop(QVConnection*& connection, const wchar_t* logLine)
{
    if (!connection)
        return;
    connection->Disconnect();
    delete connection;
    connection = nullptr;
    DLogLine(logLine);
}

bool QVConnection::IsPeerTheUser() const
{
    wxSOCKET_T fd = m_sock ? m_sock->GetSocket() : wxSOCKET_T(-1);
    struct ucred peer;
    socklen_t length = sizeof peer;
    return fd != wxSOCKET_T(-1) && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == geteuid();
}

// ---- Server -------------------------------------------------------------------------------------

QVServer::~QVServer()
{
    Disconnect();
}

bool QVServer::Start()
{
    wxString folder = GetSocketFolder();
    if (!PrepareFolder(folder))
    {
        DLog(wxT("Server: the folder %s is not this user's own - no channel"), folder);
        return false;
    }
    return Create(GetServiceName());
}

wxConnectionBase* QVServer::OnAcceptConnection(const wxString& topic)
{
    if (topic != TOPIC)
    {
        DLog(wxT("Server: refused a connection for topic '%s'"), topic);
        return nullptr;
    }
    // The server keeps the latest connection; the toolkit deletes an earlier one on its
    // disconnect.
    QVConnection* connection = new QVConnection;
    connection->m_server = this;
    m_connection = connection;
    DLog(wxT("Server: Accepted connection"));
    return connection;
}

void QVServer::Disconnect()
{
    QVConnection::Drop(m_connection, wxT("Server: Disconnected server"));
}

wxString QVServer::GetSocketFolder()
{
    wxString runtime;
    if (wxGetEnv(wxT("XDG_RUNTIME_DIR"), &runtime) && wxIsAbsolutePath(runtime))
        return wxFileName::DirName(runtime + wxT("/QuillVane4")).GetPath(wxPATH_GET_SEPARATOR);
    return wxGetHomeDir() + wxT("/.QuillVane4/ipc/");
}

wxString QVServer::GetServiceName()
{
    return GetSocketFolder() + SOCKET_NAME;
}

bool QVServer::IsPrivateFolder(const wxString& folder)
{
    struct stat info;
    return lstat(folder.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 0077) == 0;
}

bool QVServer::IsAcceptedPath(const wxString& path)
{
    wxFileName file(path);
    if (!file.IsAbsolute())
        return false;
    struct stat info;
    if (stat(path.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    for (const wchar_t* extension : ACCEPTED_EXTENSIONS)
        if (file.GetExt().IsSameAs(extension, /*caseSensitive=*/false))
            return true;
    return false;
}

bool QVServer::TakeHandOver(const wxString& topic, const wxString& data)
{
    QVFrame* frame = QVFrame::GetMainFrame();
    if (topic != TOPIC || !frame || (!data.empty() && !IsAcceptedPath(data)))
    {
        DLog(wxT("Server: refused the hand-over of '%s' (topic '%s')"), data, topic);
        return false;
    }
    if (!data.empty())
    {
        DLog(wxT("Server: Opening file path '%s'"), data);
        if (frame->GetDoc())
            frame->GetDoc()->m_pendingFile = data;  // a later one before the tick replaces it
    }
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Raise();
    return true;
}

// ---- Client -------------------------------------------------------------------------------------

QVClient::~QVClient()
{
    Disconnect();
}

bool QVClient::Execute(const wxString& path)
{
    DLog(wxT("QVClient: Execute(%s)"), path);
    // A folder someone else could have put a socket into is not trusted with the path.
    if (!QVServer::IsPrivateFolder(QVServer::GetSocketFolder()))
    {
        DLog(wxT("QVClient::Execute - the channel's folder is not private"));
        return false;
    }
    if (!MakeConnection(wxT("localhost"), QVServer::GetServiceName(), QVServer::TOPIC))
    {
        DLog(wxT("QVClient::Execute - MakeConnection failed!"));
        return false;
    }
    bool accepted = m_connection && m_connection->Execute(path);
    DLog(wxT("QVClient::Execute: Path was passed to server"));
    return accepted;
}

wxConnectionBase* QVClient::OnMakeConnection()
{
    m_connection = new QVConnection;
    m_connection->m_client = this;
    return m_connection;
}

void QVClient::Disconnect()
{
    QVConnection::Drop(m_connection, wxT("Client: Disconnected server"));
}
