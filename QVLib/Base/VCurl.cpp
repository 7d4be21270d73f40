// The HTTP client: form encoding, the worker threads and their queues, synchronous requests, the
// reading of "Success" replies, and the ping and login of the cloud service. Every transfer goes
// through the HTTP seam (VHttpPerform), so tests can stand a loopback server behind it.
#include "VCurl.h"

#include "VGlobals.h"
#include "VSeams.h"
#include "QVResIds.h"

#include <curl/curl.h>

#include <wx/thread.h>

#include <cctype>
#include <climits>
#include <iterator>
#include <memory>

namespace
{
// Fixed request headers. Accept-Encoding is left to libcurl, which offers exactly the encodings
// it can decode.
const char* const VCURL_HEADERS[] = {"Accept: *.*, *", "Accept-Charset: *", "Accept-Language: *",
                                     "User-Agent: Mozilla/5.0"};

const wchar_t VCURL_OFFLINE_TEXT[] =
    L"Server is offline - you will be unable to save changes to cloud data";

// The service's error texts begin so; a body that does not is not the service speaking.
const wchar_t VCURL_ERROR_PREFIX[] = L"Error:";

// The host of an address, as the brewer knows it: "cloud.example" of "https://cloud.example/x".
wxString HostOf(const std::string& address)
{
    const size_t scheme = address.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    return wxString::FromUTF8(address.substr(start, address.find_first_of("/?#", start) - start));
}
}  // namespace

const char VCurl::CANCELLED_ERROR[] = "Error: cancelled";
const char VCurl::LOGIN_REFUSED[] = "Error: Invalid user name or password";

std::atomic<long> VCurl::s_connectTimeout{10};
std::atomic<long> VCurl::s_stallTimeout{30};
std::atomic<long> VCurl::s_totalTimeout{VCurl::DEFAULT_TOTAL_SECONDS};
std::atomic<size_t> VCurl::s_maxReply{VCurl::DEFAULT_MAX_REPLY};

// ---------------------------------------------------------------------------------------------
// VPostData

VPostData::VPostData() : m_extra(0), m_extra2(0), m_extra3(0), m_extraDialog(nullptr), m_type(0) {}

void VPostData::AddPostData(const wxString& name, const wxString& value)
{
    m_names.Add(name);
    m_values.Add(value);
}

bool VPostData::EncodePostData(std::string& body) const
{
    body.clear();
    for (size_t i = 0; i < m_names.GetCount(); ++i)
    {
        wxScopedCharBuffer value = m_values[i].utf8_str();
        if (value.length() > size_t(INT_MAX))
        {
            body.clear();
            return false;
        }
        // libcurl ignores the handle argument of its escaping function since 7.82.
        char* escaped = curl_easy_escape(nullptr, value.data(), int(value.length()));
        if (!escaped)
        {
            body.clear();
            return false;
        }
        if (i > 0)
            body += '&';
        body += m_names[i].utf8_str().data();
        body += '=';
        body += escaped;
        curl_free(escaped);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// VCurlRequest

VCurlRequest::VCurlRequest(VCurl* owner, const wxString& address, VPostData* form, void* userData)
    : m_owner(owner), m_address(address.utf8_str().data()), m_postData(form), m_userData(userData),
      m_number(0), m_result(0), m_status(0), m_callback(nullptr)
{
    QV_ASSERT(owner != nullptr, wxT("VCurl"));
    if (owner)
        m_number = owner->NextRequestNumber();
}

VCurlRequest::~VCurlRequest()
{
    delete m_postData;
}

VCurlRequest* VCurlRequest::ShutdownRequest(VCurl* owner)
{
    VCurlRequest* request = new VCurlRequest(owner, wxString(), nullptr, nullptr);
    request->m_number = -1;
    return request;
}

// ---------------------------------------------------------------------------------------------
// VCurl: set-up and shutdown

VCurl::VCurl(int threadCount)
    : m_threadCount(threadCount > 0 ? threadCount : 0), m_connected(true), m_loggedIn(false),
      m_quota(15), m_document(nullptr), m_activityFunc(nullptr), m_nWorking(0), m_nUnfinished(0),
      m_shutdown(false), m_requestCount(0)
{
    QV_ASSERT(threadCount >= 0, wxT("VCurl"));
    DLog(wxT("VCurl: Starting %d threads"), m_threadCount);
    m_threads.reserve(m_threadCount);
    for (int i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back(&VCurl::WorkerFunction, this);
}

VCurl::~VCurl()
{
    // The flag aborts running transfers and makes every worker end at its next request; the
    // markers wake the workers that are waiting for one.
    m_shutdown = true;
    DLog(wxT("VCurl: Shutting down %d threads"), m_threadCount);
    for (size_t i = 0; i < m_threads.size(); ++i)
        Start(VCurlRequest::ShutdownRequest(this));
    for (auto thread = m_threads.rbegin(); thread != m_threads.rend(); ++thread)
        thread->join();
    DLog(wxT("VCurl Complete"));
    for (TSQueue<VCurlRequest*>* queue : {&m_requests, &m_finished})
    {
        while (queue->peek())
            delete queue->pop();
    }
}

wxString& VCurl::BaseAddress()
{
    static wxString address(O_CLOUD_SERVER_DEFAULT);
    return address;
}

void VCurl::SetBaseAddress(const wxString& address)
{
    wxString base = address;
    while (base.EndsWith(wxT("/")))
        base.RemoveLast();
    if (!IsAllowedAddress(base.utf8_string()))
    {
        DLog(wxT("VCurl::SetBaseAddress: %s refused, it is not https"), base);
        return;
    }
    BaseAddress() = base;
}

bool VCurl::IsAllowedAddress(const std::string& address)
{
    std::string lower(address);
    for (char& c : lower)
        c = char(tolower((unsigned char)c));
    if (lower.compare(0, 8, "https://") == 0)
        return lower.size() > 8;
    if (lower.compare(0, 7, "http://") != 0)
        return false;
    // The host runs to the port, the path or the end; "127.0.0.1.example" is no loopback.
    const std::string rest = lower.substr(7);
    const std::string host = rest[0] == '[' ? rest.substr(0, rest.find(']') + 1)
                                            : rest.substr(0, rest.find_first_of(":/?#"));
    const size_t after = host.size();
    if (after < rest.size() && rest.find_first_of(":/?#", after) != after)
        return false;
    return host == "localhost" || host == "[::1]" ||
           (host.compare(0, 4, "127.") == 0 &&
            host.find_first_not_of("0123456789.") == std::string::npos);
}

const wxString& VCurl::GetBaseAddress()
{
    return BaseAddress();
}

wxString VCurl::CloudAddress(const wxString& path)
{
    return BaseAddress() + path;
}

void VCurl::SetTimeouts(long connectSeconds, long stallSeconds)
{
    s_connectTimeout = connectSeconds;
    s_stallTimeout = stallSeconds;
}

void VCurl::SetRequestLimits(long totalSeconds, size_t maxReplyBytes)
{
    s_totalTimeout = totalSeconds;
    s_maxReply = maxReplyBytes;
}

void VCurl::SetLogin(const wxString& user, const wxString& password)
{
    m_user = user;
    m_password = password;
}

// ---------------------------------------------------------------------------------------------
// VCurl: transfers

// The address as it may be logged: a query can carry a key, so it is cut off.
wxString VCurl::LoggedAddress(const std::string& address)
{
    return wxString::FromUTF8(address.substr(0, address.find('?')));
}

wxString VCurl::Decode(const std::string& bytes)
{
    return QFromUTF8Lossy(bytes.data(), bytes.size());
}

void VCurl::WorkerFunction(VCurl* client)
{
    for (;;)
    {
        VCurlRequest* request = client->Get();
        ++client->m_nWorking;
        if (client->m_shutdown || request->IsShutdownRequest())
        {
            // A request taken after shutdown began is dropped unperformed, without its callback.
            --client->m_nWorking;
            --client->m_nUnfinished;
            delete request;
            return;
        }
        DLog(wxT("VCurl::WorkerFunction - Thread requesting url %s"),
             LoggedAddress(request->m_address));
        DoCurlRequest(request, &client->m_shutdown);
        client->PutFinished(request);
        --client->m_nUnfinished;
        --client->m_nWorking;
    }
}

void VCurl::DoCurlRequest(VCurlRequest* request, const std::atomic<bool>* cancel)
{
    if (!IsAllowedAddress(request->m_address))
    {
        request->m_result = CURLE_URL_MALFORMAT;
        request->m_error = "Error: only https addresses are allowed";
        DLog(wxT("VCurl::DoCurlRequest: %s not sent, it is not https"),
             LoggedAddress(request->m_address));
        return;
    }
    VHttpExchange exchange;
    exchange.url = request->m_address;
    exchange.headers.assign(std::begin(VCURL_HEADERS), std::end(VCURL_HEADERS));
    // A form that cannot be encoded is not sent at all: sent without its body it would reach the
    // server as a different request.
    if (request->m_postData && !request->m_postData->EncodePostData(exchange.postFields))
    {
        request->m_result = CURLE_OUT_OF_MEMORY;
        request->m_error = "Error: the form could not be encoded";
        DLog(wxT("VCurl::DoCurlRequest: form of %s not encoded"),
             LoggedAddress(request->m_address));
        return;
    }
    exchange.connectTimeout = s_connectTimeout;
    exchange.stallTimeout = s_stallTimeout;
    exchange.totalTimeout = s_totalTimeout;
    exchange.maxReply = s_maxReply;
    exchange.cancel = cancel;
    if (!VHttpPerform(exchange))
        DLog(wxT("VCurl::DoCurlRequest: %s failed: rc=%d %s"), LoggedAddress(request->m_address),
             exchange.code, wxString::FromUTF8(exchange.error));
    request->m_result = exchange.code;
    request->m_status = exchange.status;
    request->m_error = exchange.error;
    request->m_reply = std::move(exchange.reply);
}

VCurl::WaitHook& VCurl::Waiter()
{
    static WaitHook waiter(L"VCurl::Waiter");
    return waiter;
}

int VCurl::DoRequestNow(VCurlRequest* request)
{
    m_cancelled = false;
    if (Waiter().IsSet() && wxThread::IsMain())
        WaitForRequest(request);
    else
        DoCurlRequest(request, &m_shutdown);
    return request->m_result;
}

// The transfer on a thread of its own, the GUI thread in the waiter meanwhile. The thread is
// joined before the request goes back to its caller: after a cancel the transfer stops within
// about a second, and the waiter keeps the windows painting until then.
void VCurl::WaitForRequest(VCurlRequest* request)
{
    VCurlWait wait;
    wait.host = HostOf(request->m_address);
    ++m_waiting;
    std::thread transfer(
        [request, &wait]
        {
            DoCurlRequest(request, &wait.cancelled);
            wait.done = true;
        });
    Waiter()(wait);
    transfer.join();
    --m_waiting;
    if (!wait.cancelled)
        return;
    m_cancelled = true;
    request->m_result = CANCELLED;
    request->m_error = CANCELLED_ERROR;
    request->m_reply.clear();
    DLog(wxT("VCurl::DoRequestNow: the wait for %s was cancelled"),
         LoggedAddress(request->m_address));
}

int VCurl::ProcessSuccess(VCurlRequest* request, wxString& text)
{
    QV_ASSERT(request != nullptr, wxT("VCurl"));
    if (!request)
    {
        text.clear();
        return -1;
    }
    if (request->m_result != 0)
    {
        text = Decode(request->m_error);
        return -1;
    }
    text = Decode(request->m_reply);
    if (!text.StartsWith(wxT("Success")))
        return -1;
    // One character, whatever it is, separates "Success" from the payload.
    text = text.Mid(8);
    return 0;
}

int VCurl::TakeReply(VCurlRequest* request, wxString& text)
{
    QV_ASSERT(request != nullptr, wxT("VCurl"));
    if (!request)
    {
        text.clear();
        return -1;
    }
    text = Decode(request->m_result != 0 ? request->m_error : request->m_reply);
    return request->m_result;
}

void VCurl::AddPasswordToPostData(VPostData* form) const
{
    form->AddPostData(wxT("uname"), m_user);
    form->AddPostData(wxT("password"), m_password);
}

VPostData* VCurl::WithPassword(VPostData* form) const
{
    if (!form)
        form = new VPostData();
    AddPasswordToPostData(form);
    return form;
}

void VCurl::ReportActivity()
{
    if (m_activityFunc)
        m_activityFunc(m_document, true);
}

// While the server is taken to be offline, every request pings it first.
bool VCurl::IsServerReachable()
{
    return m_connected || Ping(CloudAddress(wxT("/ping.php")), /*setConnected=*/true);
}

bool VCurl::StartRequest(const wxString& address, VPostData* form, VCurlCallback callback,
                         bool authenticated, void* userData)
{
    ReportActivity();
    if (authenticated)
        form = WithPassword(form);
    VCurlRequest* request = new VCurlRequest(this, address, form, userData);
    request->SetCallback(callback);
    if (!IsServerReachable())
    {
        // Finished at once, so that its callback still learns of the failure on the GUI thread.
        request->m_result = m_cancelled ? CANCELLED : 1;
        request->m_error =
            m_cancelled ? std::string(CANCELLED_ERROR)
                        : "Error: " + std::string(QTrans(VCURL_OFFLINE_TEXT).utf8_str().data());
        PutFinished(request);
        return false;
    }
    Start(request);
    return true;
}

int VCurl::DoRequestNow(const wxString& address, VPostData* form, wxString& reply,
                        bool authenticated, bool checkSuccess, void* userData,
                        VCurlCallback callback)
{
    ReportActivity();
    m_cancelled = false;
    if (!IsServerReachable())
    {
        delete form;
        if (m_cancelled)
        {
            reply = wxString::FromUTF8(CANCELLED_ERROR);
            return CANCELLED;
        }
        reply = QTrans(VCURL_OFFLINE_TEXT);
        return 1;
    }
    if (authenticated)
        form = WithPassword(form);
    std::unique_ptr<VCurlRequest> request(new VCurlRequest(this, address, form, userData));
    int result = DoRequestNow(request.get());
    if (TakeReply(request.get(), reply) != 0)
        return result;
    if (checkSuccess)
    {
        int success = ProcessSuccess(request.get(), reply);
        if (success != 0 || !callback)
            return success;
    }
    if (callback)
        callback(m_document, request.get());
    return 0;
}

bool VCurl::Ping(const wxString& address, bool setConnected)
{
    VCurlRequest request(this, address, nullptr, nullptr);
    DoRequestNow(&request);
    if (m_cancelled)
        return false;  // no answer, and no news of the server either
    return TakePingReply(&request, setConnected);
}

bool VCurl::CheckLogin(const wxString& address, bool setLoggedIn)
{
    m_cancelled = false;
    if (m_user.empty() || m_password.empty())
        return TakeLoginReply(nullptr, setLoggedIn);
    VCurlRequest request(this, address, WithPassword(nullptr), nullptr);
    DoRequestNow(&request);
    // Neither accepted nor refused: the flag stays as it was.
    return TakeLoginReply(&request, setLoggedIn && !m_cancelled);
}

void VCurl::QueuePing(const wxString& address, VCurlCallback callback)
{
    ReportActivity();
    VCurlRequest* request = new VCurlRequest(this, address, nullptr, nullptr);
    request->SetCallback(callback);
    Start(request);
}

bool VCurl::QueueLogin(const wxString& address, VCurlCallback callback)
{
    if (m_user.empty() || m_password.empty())
        return false;
    return StartRequest(address, nullptr, callback, /*authenticated=*/true, nullptr);
}

bool VCurl::TakePingReply(VCurlRequest* request, bool setConnected)
{
    wxString payload;
    const bool answered = request && ProcessSuccess(request, payload) == 0;
    if (setConnected)
        m_connected = answered;
    return answered;
}

bool VCurl::TakeLoginReply(VCurlRequest* request, bool setLoggedIn)
{
    wxString text;
    m_loginAnswer = ReadLoginReply(request, text);
    const bool accepted = m_loginAnswer == LoginAnswer::Accepted;
    m_loginError = accepted ? wxString() : text;
    if (accepted)
        ReadQuota(text);
    if (setLoggedIn)
        m_loggedIn = accepted;
    return accepted;
}

// The payload of an accepted login in `text`, else why it was not accepted.
VCurl::LoginAnswer VCurl::ReadLoginReply(VCurlRequest* request, wxString& text) const
{
    text.clear();
    if (!request)
        return LoginAnswer::Refused;
    if (ProcessSuccess(request, text) == 0)
        return LoginAnswer::Accepted;
    if (request->m_result == CANCELLED)
        return LoginAnswer::Cancelled;
    if (request->m_result != 0)
        return LoginAnswer::Unreached;
    // An HTTP error status with a body is still a reply: the service may refuse with 401 or 403.
    if (IsLoginRefusal(text))
        return LoginAnswer::Refused;
    if (text.StartsWith(VCURL_ERROR_PREFIX))
        return LoginAnswer::Failed;
    // An error page of the server or of a proxy before it.
    if (request->m_status >= 300)
    {
        text = wxString::Format(wxT("Error: HTTP %ld"), request->m_status);
        return LoginAnswer::Failed;
    }
    // Something else answered in the service's place: a hotel's or a train's login page, or a
    // body empty, cut or garbled on its way.
    DLog(wxT("VCurl::ReadLoginReply: HTTP %ld, %d bytes that are no answer of the service"),
         request->m_status, int(request->m_reply.size()));
    return LoginAnswer::Unreached;
}

bool VCurl::IsCancelledError(const wxString& error)
{
    return error == wxString::FromUTF8(CANCELLED_ERROR);
}

bool VCurl::IsLoginRefusal(const wxString& reply)
{
    return reply.StartsWith(wxString::FromUTF8(LOGIN_REFUSED));
}

// The login payload is the recipe quota; anything that is not a number leaves the quota alone.
void VCurl::ReadQuota(wxString payload)
{
    long quota = 0;
    payload.Trim(/*fromRight=*/true);
    if (payload.ToLong(&quota, 10) && quota >= INT_MIN && quota <= INT_MAX)
        m_quota = int(quota);
}
