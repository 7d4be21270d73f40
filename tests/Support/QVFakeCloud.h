// A stand-in for the cloud service in tests: a small HTTP/1.1 server on 127.0.0.1, on a port it
// picks itself, that records every request and answers from a script (replies, error texts, slow
// replies, gzip-compressed replies, replies that trickle in or are cut off, connections that hang
// or are dropped).
#pragma once

#include "QVTestSupport.h"
#include "TSQueue.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QVFakeCloud
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Pairs;

    // One request as it arrived.
    struct Request
    {
        std::string method;  // "GET", "POST"
        std::string path;    // "/ping.php"
        Pairs headers;       // in arrival order, names as sent
        std::string body;    // raw
        Pairs fields;        // the form body decoded, in order
        // Values by name ("" when absent); header names are compared without case.
        std::string Header(const std::string& name) const;
        std::string Field(const std::string& name) const;
        // A GET with a query, as the spreadsheet service's values path is asked for: the path
        // before "?", and one value of the query decoded ("" when absent).
        std::string Route() const;
        std::string Query(const std::string& name) const;
    };

    enum class Action
    {
        Reply,  // answer after `delayMs`
        Hang,   // read the request, never answer; the connection closes when the fake stops
        Drop    // read the request, close the connection without a word
    };

    struct Answer
    {
        Action action = Action::Reply;
        int status = 200;
        std::string body;
        int delayMs = 0;    // a slow server
        bool gzip = false;  // send the body gzip-compressed, with "Content-Encoding: gzip"
        int trickleMs = 0;  // send the body one byte at a time, this long apart
        // A reply cut off: only the body's first `cutAt` bytes go out before the connection
        // closes (-1: the whole body). With `tellLength` the head still promises the whole body;
        // without, it names no length, and the body ends where the connection closes.
        int cutAt = -1;
        bool tellLength = true;
    };
    static Answer Reply(const std::string& body, int status = 200);
    static Answer Slow(const std::string& body, int delayMs);
    static Answer Gzip(const std::string& body);
    static Answer Trickle(const std::string& body, int everyMs);
    static Answer Cut(const std::string& body, int sent, bool tellLength);
    static Answer Hang();
    static Answer Drop();

    // Called on the fake's own threads, several at once: it must be safe for that.
    typedef std::function<Answer(const Request&)> Responder;

    // Starts listening at once. After `lifetimeSeconds` the fake stops by itself: it accepts
    // nothing more and closes hanging connections. The default outlasts any test on a loaded
    // machine (a folder tree synchronised under load takes well over a minute); a test that ends
    // earlier stops the fake as it goes.
    explicit QVFakeCloud(int lifetimeSeconds = 900);
    ~QVFakeCloud();
    QVFakeCloud(const QVFakeCloud&) = delete;
    QVFakeCloud& operator=(const QVFakeCloud&) = delete;

    bool IsListening() const { return m_port > 0 && !m_stopping; }
    int Port() const { return m_port; }
    wxString BaseAddress() const;  // "http://127.0.0.1:<port>"

    // Answers in order of arrival: the script first, then the responder, then the fallback
    // (a reply "Success" with an empty payload unless set).
    void Script(const Answer& answer);
    void SetResponder(const Responder& responder);
    void SetFallback(const Answer& answer);

    // While held, replies wait before they are sent, however long, until released: a server that
    // answers late, at the moment the test chooses. Hanging and dropped connections are not
    // affected; the fake's end releases the replies too.
    void HoldReplies();
    void ReleaseReplies();

    std::vector<Request> Requests() const;
    size_t RequestCount() const;
    // True once `count` requests have arrived; false after `timeoutMs`.
    bool WaitForRequests(size_t count, int timeoutMs = QV_TEST_PATIENCE_MS) const;

    // Closes the port and every connection and joins the fake's threads; the destructor calls it.
    void Stop();

private:
    typedef std::chrono::steady_clock Clock;

    void AcceptLoop();
    void HandlerLoop();
    void Serve(int socket);
    bool ReadRequest(int socket, Request& request);
    bool ReadMore(int socket, std::string& data, Clock::time_point deadline);
    bool SendAll(int socket, const std::string& data);
    void SendAnswer(int socket, const Answer& answer);
    Answer Record(const Request& request);
    void WaitUnlessStopping(Clock::time_point until);
    void WaitWhileHeld();
    static void ParseForm(Request& request);
    static Pairs ParsePairs(const std::string& text);  // "a=1&b=2", decoded
    static std::string UrlDecode(const std::string& text);
    static std::string Compress(const std::string& body);

    static const int HANDLER_COUNT = 16;

    int m_listener;
    int m_port;
    Clock::time_point m_end;  // the fake's lifetime
    std::atomic<bool> m_stopping;
    bool m_held = false;  // replies wait (HoldReplies); under m_mutex
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;  // a request arrived, or the fake is stopping
    std::deque<Answer> m_script;
    Responder m_responder;
    Answer m_fallback;
    std::vector<Request> m_requests;
    TSQueue<int> m_connections;  // accepted sockets; -1 tells a handler to end
    std::thread m_acceptor;
    std::vector<std::thread> m_handlers;
};
