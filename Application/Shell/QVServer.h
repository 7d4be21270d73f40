// The single-instance channel: a second start of the program hands the file it was given (or
// nothing, to bring the running window forward) to the running instance and ends. The channel is
// the toolkit's IPC over a UNIX-domain socket in a folder only the user may enter; the running
// instance checks who is calling and what it is sent before it takes a path.
#pragma once

#include <wx/sckipc.h>

class QVClient;
class QVServer;

// One connection, at either end. The running instance's end takes the hand-over; the second
// start's end sends it.
class QVConnection : public wxTCPConnection
{
public:
    bool OnExec(const wxString& topic, const wxString& data) override;
    bool OnDisconnect() override;

    // Either end's Disconnect: drops the connection, deletes it, clears the pointer and logs.
    static void Drop(QVConnection*& connection, const wchar_t* logLine);

    QVServer* m_server = nullptr;  // set by the running instance's end; not owned
    QVClient* m_client = nullptr;  // set by the second start's end; not owned

private:
    bool IsPeerTheUser() const;  // the process at the other end runs as this user
};

class QVServer : public wxTCPServer
{
public:
    static constexpr const wchar_t* TOPIC = L"open";

    ~QVServer() override;  // drops the connection first

    // Listens on the channel's socket, making its folder (mode 0700) when needed. False, logged,
    // when the folder is not the user's own or the socket cannot be made.
    bool Start();
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
    void Disconnect();

    // The folder of the socket: $XDG_RUNTIME_DIR/QuillVane4/, else ~/.QuillVane4/ipc/.
    static wxString GetSocketFolder();
    static wxString GetServiceName();  // the socket's path, which the toolkit takes as service
    // True when the folder is a real directory (no link) of this user that nobody else may
    // enter.
    static bool IsPrivateFolder(const wxString& folder);
    // A path the running instance opens: absolute, an existing regular file, ending ".qvmx",
    // ".xml" or ".sqlite".
    static bool IsAcceptedPath(const wxString& path);
    // What the running instance does with a hand-over: an empty text raises the main window; an
    // accepted path becomes the document's pending file (opened by the next timer tick) and
    // raises it. Anything else is refused, logged, and false.
    static bool TakeHandOver(const wxString& topic, const wxString& data);

    QVConnection* m_connection = nullptr;  // the latest accepted; deleted by the toolkit
};

class QVClient : public wxTCPClient
{
public:
    ~QVClient() override;  // drops the connection first

    // Sends `path` (empty: only raise) to the running instance; true when it accepted it. False,
    // logged, when the socket's folder is not private or nothing answers.
    bool Execute(const wxString& path);
    wxConnectionBase* OnMakeConnection() override;
    void Disconnect();

    QVConnection* m_connection = nullptr;  // owned
};
