// The HTTP client of the cloud service: URL-encoded form requests, sent at once (the caller waits,
// the windows do not) or queued for a pool of worker threads whose finished requests the document
// completes on the GUI thread; and the cloud login (user name, password, connected and logged-in
// flags, quota).
#pragma once

#include "QVHook.h"
#include "TSQueue.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class QDocument;
class VCurl;
class VCurlRequest;
class VPanel;

// Completion of a request, run on the GUI thread with the client's document; the result is not
// used. It must neither delete the request nor keep pointers into it.
typedef bool (*VCurlCallback)(QDocument* document, VCurlRequest* request);
// Told on the GUI thread that a request is starting, so the document can show network activity.
typedef void (*VCurlActivityFunc)(QDocument* document, bool busy);

// A request the GUI thread must have answered before it goes on. It is performed on a thread of its
// own while the GUI thread waits in the waiter the user-interface floor installs (VCurl::Waiter):
// the windows keep painting, timers keep running and the brewer may cancel.
struct VCurlWait
{
    wxString host;                       // who is asked, for the brewer ("cloud.example")
    std::atomic<bool> done{false};       // set by the performing thread when the reply is in
    std::atomic<bool> cancelled{false};  // set by the waiter: the transfer stops within ~1 s
};

// The form fields of one request, in the order they were added, and values the caller carries to
// its completion callback.
class VPostData
{
public:
    VPostData();

    void AddPostData(const wxString& name, const wxString& value);
    size_t GetCount() const { return m_names.GetCount(); }
    const wxString& GetName(size_t index) const { return m_names[index]; }
    const wxString& GetValue(size_t index) const { return m_values[index]; }

    // The body "name=value&name=value": both in UTF-8 whatever the process locale, names as they
    // are (callers use plain identifiers), values URL-escaped by libcurl. Empty for a form without
    // fields. False, with `body` empty, when a value cannot be escaped.
    bool EncodePostData(std::string& body) const;

    void SetExtra(int extra) { m_extra = extra; }
    int GetExtra() const { return m_extra; }
    void SetExtra2(int extra) { m_extra2 = extra; }
    int GetExtra2() const { return m_extra2; }
    void SetExtra3(int extra) { m_extra3 = extra; }
    int GetExtra3() const { return m_extra3; }
    void SetExtraDialog(VPanel* panel) { m_extraDialog = panel; }
    VPanel* GetExtraDialog() const { return m_extraDialog; }
    // Kind 1: a request without a callback of its own, completed by the document's data-operation
    // completion.
    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }

private:
    wxArrayString m_names;
    wxArrayString m_values;
    int m_extra;
    int m_extra2;
    int m_extra3;
    VPanel* m_extraDialog;  // not owned: a panel the callback refreshes
    int m_type;
};

// One request and, once performed, its outcome. Made on the GUI thread; a queued request passes
// through one worker and comes back through the finished queue, and whoever takes it from there
// deletes it after running its callback.
class VCurlRequest
{
public:
    // `form` (may be null) is owned from now on; `userData` is the caller's and not owned.
    // Requests are numbered by their client from 1 upward.
    VCurlRequest(VCurl* owner, const wxString& address, VPostData* form, void* userData);
    ~VCurlRequest();
    VCurlRequest(const VCurlRequest&) = delete;
    VCurlRequest& operator=(const VCurlRequest&) = delete;

    // The marker that tells one worker to end: no address, no form, number -1. Caller owns it.
    static VCurlRequest* ShutdownRequest(VCurl* owner);
    bool IsShutdownRequest() const { return m_number < 0; }

    void SetCallback(VCurlCallback callback) { m_callback = callback; }
    VCurlCallback GetCallback() const { return m_callback; }
    VCurl* GetOwner() const { return m_owner; }
    const std::string& GetAddress() const { return m_address; }  // UTF-8
    VPostData* GetPostData() const { return m_postData; }
    void* GetUserData() const { return m_userData; }
    int GetNumber() const { return m_number; }
    // libcurl's result code of the transfer: 0 when a reply arrived, 1 when the request was not
    // sent because the server is offline.
    int GetResult() const { return m_result; }
    const std::string& GetError() const { return m_error; }   // why it failed; empty otherwise
    const char* GetReply() const { return m_reply.c_str(); }  // zero-terminated
    size_t GetReplyLength() const { return m_reply.size(); }

private:
    friend class VCurl;

    VCurl* m_owner;
    std::string m_address;
    VPostData* m_postData;  // owned, may be null
    void* m_userData;       // not owned
    int m_number;           // 1, 2, ... in order of creation; -1 marks a shutdown request
    int m_result;
    long m_status;  // HTTP status of the reply, 0 without one
    std::string m_error;
    std::string m_reply;
    VCurlCallback m_callback;
};

// The client. Its public functions are for the GUI thread, except Get, which the workers call.
class VCurl
{
public:
    // Starts `threadCount` workers (the document uses 8; 0 gives a client for synchronous
    // requests only).
    explicit VCurl(int threadCount);
    // Stops and joins every worker. Transfers in progress are aborted within about a second;
    // requests still queued or finished are deleted without their callbacks.
    ~VCurl();
    VCurl(const VCurl&) = delete;
    VCurl& operator=(const VCurl&) = delete;

    // The cloud service's base address ("https://host", without a final "/"), shared by every
    // client and filled from the options. CloudAddress joins it with a path such as "/ping.php".
    static void SetBaseAddress(const wxString& address);
    static const wxString& GetBaseAddress();
    static wxString CloudAddress(const wxString& path);
    // The address must be https: over plain http the password would go out in clear. Plain http
    // is allowed on this machine only (127.0.0.0/8, localhost, [::1]), where the tests' stand-in
    // for the cloud answers. SetBaseAddress keeps the old address when the new one is not allowed;
    // a request to an address that is not allowed is never sent and fails with code 3.
    static bool IsAllowedAddress(const std::string& address);
    // Seconds allowed to connect, and seconds a transfer may move less than 1 byte per second
    // before it fails; both shared by every client.
    static void SetTimeouts(long connectSeconds, long stallSeconds);
    // Seconds a whole request may take (a server sending a byte now and then is no stall), and the
    // bytes its decoded reply may have; shared by every client.
    static void SetRequestLimits(long totalSeconds, size_t maxReplyBytes);
    static constexpr long DEFAULT_TOTAL_SECONDS = 120;
    static constexpr size_t DEFAULT_MAX_REPLY = 64u << 20;

    void SetDocument(QDocument* document) { m_document = document; }
    QDocument* GetDocument() const { return m_document; }
    void SetActivityFunc(VCurlActivityFunc func) { m_activityFunc = func; }
    void SetLogin(const wxString& user, const wxString& password);
    const wxString& GetUser() const { return m_user; }
    const wxString& GetPassword() const { return m_password; }
    void SetConnected(bool connected) { m_connected = connected; }
    bool IsConnected() const { return m_connected; }
    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    bool IsLoggedIn() const { return m_loggedIn; }
    int GetQuota() const { return m_quota; }
    int GetNWorking() const { return m_nWorking; }  // workers holding a request
    // No request queued, held by a worker or waiting to be completed. A request counts from Start
    // until a worker has put it among the finished ones, so no moment (a worker that has taken a
    // request and not yet counted itself) looks idle.
    bool IsIdle() const { return m_nUnfinished == 0 && !PeekFinished(); }

    // Queues a request for the workers; takes `form` (may be null). `authenticated` adds the user
    // name and password. False when the server is offline: the request is then already on the
    // finished queue with result 1 and the offline text as its error; or, when the brewer
    // cancelled the wait for the ping that asks whether it is offline, with CANCELLED and
    // CANCELLED_ERROR (nothing was sent, and nobody need be told).
    bool StartRequest(const wxString& address, VPostData* form, VCurlCallback callback,
                      bool authenticated, void* userData);
    // Performs a request at once (see the other DoRequestNow); takes `form` (may be null). Returns
    // 0 with the reply (or, with `checkSuccess`, its payload) in `reply`; 1 with the offline text
    // when the server is offline; libcurl's code with its error text after a failed transfer
    // (CANCELLED after the brewer's cancel); -1 with the whole reply when `checkSuccess` finds no
    // "Success". `callback`, when given, runs with the request before it is deleted, unless the
    // request failed or the success check did.
    int DoRequestNow(const wxString& address, VPostData* form, wxString& reply, bool authenticated,
                     bool checkSuccess, void* userData, VCurlCallback callback);
    // Performs `request` and returns its result; the caller keeps it. On the GUI thread, with a
    // waiter installed, the transfer runs on a thread of its own while the waiter lets the event
    // loop run; a wait the brewer cancels returns CANCELLED (see WasCancelled).
    int DoRequestNow(VCurlRequest* request);
    // How the GUI thread waits for a request it performs at once: returns once `wait.done` is
    // set, having set `wait.cancelled` when the brewer cancels. Unset (no windows), the request
    // is performed on the calling thread.
    typedef QVHook<void(VCurlWait& wait)> WaitHook;
    static WaitHook& Waiter();
    static constexpr int CANCELLED = 42;  // libcurl's code for a transfer its caller stopped
    static const char CANCELLED_ERROR[];  // "Error: cancelled", the error of a cancelled request
    static bool IsCancelledError(const wxString& error);
    // True when the last request performed at once was cancelled by the brewer; the flags that
    // request would have set (connected, logged in) are left as they were.
    bool WasCancelled() const { return m_cancelled; }
    // True while the GUI thread waits for a request performed at once; whatever runs meanwhile
    // (a timer's poll) leaves finished requests for later.
    bool IsWaiting() const { return m_waiting > 0; }
    // True when `address` answers with "Success"; with `setConnected` the connected flag follows.
    // A wait the brewer cancels gives false and leaves the flag as it was.
    bool Ping(const wxString& address, bool setConnected);
    // Logs in at `address` with the stored user name and password (nothing is sent when either is
    // empty). On success the payload, when a number, becomes the quota. With `setLoggedIn` the
    // logged-in flag follows the result; a wait the brewer cancels gives false and leaves it.
    // GetLoginAnswer tells why a login gave false.
    bool CheckLogin(const wxString& address, bool setLoggedIn);
    // How the last login read (CheckLogin, TakeLoginReply) ended. Only the service's own refusal
    // refuses: any other reply (an error page while the service is down, a network's own login
    // page, an empty or cut body, another error text) or no answer at all says nothing of the
    // user name and password.
    enum class LoginAnswer
    {
        Accepted,   // a reply beginning with "Success"
        Refused,    // a reply beginning with LOGIN_REFUSED, whatever its HTTP status; or nothing
                    // sent, the user name or the password being empty
        Unreached,  // no reply of the service: no connection, the server offline or stalled past
                    // the limits, or a body in its place that is none of its answers (a network's
                    // login page, an empty, cut or garbled body) without an HTTP error status
        Failed,     // another error text of the service ("Error: ..."), or an HTTP error status
                    // (300 and above) with a body that is none of its answers
        Cancelled   // the brewer stopped the wait
    };
    LoginAnswer GetLoginAnswer() const { return m_loginAnswer; }
    // Why the last login was not accepted: the service's error text after Refused, and after
    // Failed when it sent one, else "Error: HTTP " and the status; after Unreached the error text
    // of the request, or the body that came in the service's place; CANCELLED_ERROR after
    // Cancelled.
    const wxString& GetLoginError() const { return m_loginError; }
    // The beginning of the service's refusal of a user name and password.
    static const char LOGIN_REFUSED[];  // "Error: Invalid user name or password"
    static bool IsLoginRefusal(const wxString& reply);
    // The same two questions without waiting: the request goes to the workers and `callback`
    // gets it back on the GUI thread, where TakePingReply or TakeLoginReply reads it as Ping and
    // CheckLogin would. QueuePing sends whatever the connected flag says (it is the question that
    // flag answers); QueueLogin sends nothing and returns false when the user name or the
    // password is empty, otherwise it queues as StartRequest does.
    void QueuePing(const wxString& address, VCurlCallback callback);
    bool QueueLogin(const wxString& address, VCurlCallback callback);
    bool TakePingReply(VCurlRequest* request, bool setConnected);
    bool TakeLoginReply(VCurlRequest* request, bool setLoggedIn);  // null: nothing was sent
    // 0 with the payload (the reply after "Success" and one separator) in `text`; -1 with the
    // error text, or the whole reply when it does not begin with "Success".
    static int ProcessSuccess(VCurlRequest* request, wxString& text);
    // A finished request read as DoRequestNow reads one without the success check: 0 with the
    // whole reply in `text`, else its result code with the error text.
    static int TakeReply(VCurlRequest* request, wxString& text);
    // Appends the fields "uname" and "password".
    void AddPasswordToPostData(VPostData* form) const;
    // A reply's text. Replies are UTF-8: each damaged sequence (a stray byte, a code beyond
    // U+10FFFF, a surrogate, an overlong form) becomes U+FFFD and the rest is kept. One stray byte
    // never turns the whole reply into another encoding, which sync or a merge would then store.
    static wxString Decode(const std::string& bytes);

    void Start(VCurlRequest* request)
    {
        ++m_nUnfinished;
        m_requests.push(request);
    }
    VCurlRequest* Get() { return m_requests.pop(); }  // waits for a request
    bool PeekRequests() const { return m_requests.peek(); }
    void PutFinished(VCurlRequest* request) { m_finished.push(request); }
    // Waits until a request has finished: call it only after PeekFinished said true. The caller
    // runs the callback and deletes the request.
    VCurlRequest* GetFinished() { return m_finished.pop(); }
    bool PeekFinished() const { return m_finished.peek(); }

private:
    friend class VCurlRequest;

    static void WorkerFunction(VCurl* client);
    // `cancel` (not owned) stops the transfer when it becomes true.
    static void DoCurlRequest(VCurlRequest* request, const std::atomic<bool>* cancel);
    void WaitForRequest(VCurlRequest* request);
    static wxString& BaseAddress();
    static wxString LoggedAddress(const std::string& address);
    int NextRequestNumber() { return ++m_requestCount; }
    void ReportActivity();
    bool IsServerReachable();
    VPostData* WithPassword(VPostData* form) const;
    void ReadQuota(wxString payload);
    LoginAnswer ReadLoginReply(VCurlRequest* request, wxString& text) const;

    int m_threadCount;
    bool m_connected;
    bool m_loggedIn;
    int m_quota;
    wxString m_user;
    wxString m_password;  // never logged
    QDocument* m_document;
    VCurlActivityFunc m_activityFunc;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_nWorking;
    std::atomic<int> m_nUnfinished;   // started and not yet among the finished (see IsIdle)
    std::atomic<bool> m_shutdown;     // set by the destructor; aborts running transfers
    std::atomic<int> m_requestCount;  // the last request number handed out
    bool m_cancelled = false;         // the last request performed at once was cancelled
    int m_waiting = 0;                // requests performed at once that the GUI thread awaits
    LoginAnswer m_loginAnswer = LoginAnswer::Refused;  // of the last login read
    wxString m_loginError;                             // why it was not accepted
    TSQueue<VCurlRequest*> m_requests;
    TSQueue<VCurlRequest*> m_finished;

    static std::atomic<long> s_connectTimeout;
    static std::atomic<long> s_stallTimeout;
    static std::atomic<long> s_totalTimeout;
    static std::atomic<size_t> s_maxReply;
};
