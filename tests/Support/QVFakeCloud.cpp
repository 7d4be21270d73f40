// The loopback stand-in for the cloud service: one thread accepts connections, a fixed pool of
// handler threads reads each request, records it and answers it as the script says. Every wait is
// bounded, by its own deadline and by the fake's lifetime.
#include "QVFakeCloud.h"

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace
{
// Plays a small HTTP server on the loopback address. AcceptLoop queues connections, and a handler
// takes each through Serve: ReadRequest parses it, Record stores it and picks the answer, and
// SendAnswer writes that answer after any delay or hold. The mutex guards the recorded requests,
// the script, the responder, the fallback and the hold flag; m_changed wakes those who wait for a
// request, a release or the stop. At the end the acceptor queues one end marker per handler, so it
// must finish before the handlers can be joined.
const size_t QVFAKE_MAX_HEADER = 64 * 1024;
// A request announcing a longer body is closed without an answer and is not recorded.
const size_t QVFAKE_MAX_BODY = 16 * 1024 * 1024;
// A request must arrive whole within this, and its answer leave within it: generous, since the
// program at the other end may be slowed by everything else a shared machine runs.
const int QVFAKE_READ_SECONDS = QV_TEST_PATIENCE_MS / 1000;
const int QVFAKE_WRITE_SECONDS = QV_TEST_PATIENCE_MS / 1000;
const int QVFAKE_POLL_MS = 100;  // how often waits look at the stop flag
}  // namespace

// Names match in any case, as HTTP has it. The first of several equal headers wins, and a missing
// header reads the same as an empty one.
std::string QVFakeCloud::Request::Header(const std::string& name) const
{
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return header.second;
    return std::string();
}

// Unlike Header, this minds upper and lower case; the first of several equal fields wins.
std::string QVFakeCloud::Request::Field(const std::string& name) const
{
    for (const auto& field : fields)
        if (field.first == name)
            return field.second;
    return std::string();
}

std::string QVFakeCloud::Request::Route() const
{
    // Without a question mark find gives npos, and substr then takes the whole path; "/a/b?x=1"
    // gives "/a/b".
    return path.substr(0, path.find('?'));
}

std::string QVFakeCloud::Request::Query(const std::string& name) const
{
    const size_t mark = path.find('?');
    if (mark == std::string::npos)
        return std::string();
    // The path is stored undecoded, so its pairs are decoded here at each call: for
    // "/list?a=1&b=x+y", Query("b") gives "x y".
    for (const auto& pair : ParsePairs(path.substr(mark + 1)))
        if (pair.first == name)
            return pair.second;
    return std::string();
}

QVFakeCloud::Answer QVFakeCloud::Reply(const std::string& body, int status)
{
    Answer answer;
    answer.body = body;
    answer.status = status;
    return answer;
}

// The delay passes before the first byte, status line included, whereas Trickle sends its headers
// at once.
QVFakeCloud::Answer QVFakeCloud::Slow(const std::string& body, int delayMs)
{
    Answer answer = Reply(body);
    answer.delayMs = delayMs;
    return answer;
}

// The body stays plain text here; SendAnswer compresses it.
QVFakeCloud::Answer QVFakeCloud::Gzip(const std::string& body)
{
    Answer answer = Reply(body);
    answer.gzip = true;
    return answer;
}

// The wait comes before each byte: 20 bytes at 50 ms take at least a second.
QVFakeCloud::Answer QVFakeCloud::Trickle(const std::string& body, int everyMs)
{
    Answer answer = Reply(body);
    answer.trickleMs = everyMs;
    return answer;
}

// With tellLength the headers still announce the whole body: "abcdef" cut at 2 says 6 and sends
// "ab", so a client can tell that bytes are missing. Without it the body just ends with the
// connection.
QVFakeCloud::Answer QVFakeCloud::Cut(const std::string& body, int sent, bool tellLength)
{
    Answer answer = Reply(body);
    answer.cutAt = sent;
    answer.tellLength = tellLength;
    return answer;
}

// The request is recorded, then its connection stays open without a byte until the fake stops or
// its lifetime ends. Meanwhile it occupies one of the handlers.
QVFakeCloud::Answer QVFakeCloud::Hang()
{
    Answer answer;
    answer.action = Action::Hang;
    return answer;
}

// Recorded like any other request, then closed at once without a byte.
QVFakeCloud::Answer QVFakeCloud::Drop()
{
    Answer answer;
    answer.action = Action::Drop;
    return answer;
}

QVFakeCloud::QVFakeCloud(int lifetimeSeconds)
    : m_listener(-1), m_port(0), m_end(Clock::now() + std::chrono::seconds(lifetimeSeconds)),
      m_stopping(false), m_fallback(Reply("Success"))
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // getsockname comes after bind and overwrites the zero in `address` with the port the system
    // chose. From listen on the system queues clients, so one may connect before AcceptLoop runs.
    if (m_listener < 0 || bind(m_listener, (sockaddr*)&address, sizeof address) != 0 ||
        listen(m_listener, 128) != 0 || getsockname(m_listener, (sockaddr*)&address, &length) != 0)
    {
        ADD_FAILURE() << "QVFakeCloud: cannot listen on 127.0.0.1, errno " << errno;
        if (m_listener >= 0)
            close(m_listener);
        // No thread has been started here, so Stop finds nothing to join.
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    // The threads start last, as they use the listener and the end time without a lock.
    m_acceptor = std::thread(&QVFakeCloud::AcceptLoop, this);
    for (int i = 0; i < HANDLER_COUNT; ++i)
        m_handlers.emplace_back(&QVFakeCloud::HandlerLoop, this);
}

QVFakeCloud::~QVFakeCloud()
{
    // The threads use this object's members, so they must have ended before those are destroyed.
    Stop();
}

wxString QVFakeCloud::BaseAddress() const
{
    return wxString::Format(wxT("http://127.0.0.1:%d"), m_port);
}

void QVFakeCloud::Script(const Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.push_back(answer);
}

void QVFakeCloud::SetResponder(const Responder& responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Record copies the responder before calling it, so a request already being answered may still
    // get the previous one.
    m_responder = responder;
}

void QVFakeCloud::SetFallback(const Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = answer;
}

std::vector<QVFakeCloud::Request> QVFakeCloud::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy, since handlers may add to the list while the caller reads it.
    return m_requests;
}

size_t QVFakeCloud::RequestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool QVFakeCloud::WaitForRequests(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A count already reached returns at once, and false means the time ran out. A counted request
    // has been recorded, but its answer may not have been sent yet.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= count; });
}

void QVFakeCloud::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex although it is atomic: otherwise a waiter that had just checked its
        // condition could miss the notification and sleep on to its deadline.
        m_stopping = true;
    }
    m_changed.notify_all();
    // The acceptor goes first because it queues the markers that end the handlers. A second call
    // finds nothing left to join. A responder must not call Stop, since it runs on a handler and
    // would wait for its own thread.
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& handler : m_handlers)
        handler.join();
    m_handlers.clear();
}

void QVFakeCloud::AcceptLoop()
{
    while (!m_stopping && Clock::now() < m_end)
    {
        pollfd ready = {m_listener, POLLIN, 0};
        // accept4 is called only when a connection is ready, so the loop gets back to the stop
        // flag and the end time at least every 100 ms or so.
        if (poll(&ready, 1, QVFAKE_POLL_MS) <= 0)
            continue;
        int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            m_connections.push(connection);
    }
    // Stopped or out of time: no new connections, hanging ones close, and every handler ends
    // once it has worked through the connections queued before its marker.
    close(m_listener);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // A handler ends at the first marker it takes, so there must be one for each; accept4 never
    // yields a valid connection below 0.
    for (int i = 0; i < HANDLER_COUNT; ++i)
        m_connections.push(-1);
}

void QVFakeCloud::HandlerLoop()
{
    for (int connection = m_connections.pop(); connection >= 0; connection = m_connections.pop())
        Serve(connection);
}

void QVFakeCloud::Serve(int connection)
{
    Request request;
    // Connections still queued at the stop are closed unread, and a request that does not arrive
    // whole is neither recorded nor answered.
    if (!m_stopping && ReadRequest(connection, request))
    {
        // Recorded before any waiting, so a test can see a request whose answer is still delayed
        // or held.
        Answer answer = Record(request);
        if (answer.action == Action::Hang)
            WaitUnlessStopping(m_end);
        if (answer.action == Action::Reply)
        {
            // A delay of 0 names a time already reached, so this returns at once.
            WaitUnlessStopping(Clock::now() + std::chrono::milliseconds(answer.delayMs));
            WaitWhileHeld();
            SendAnswer(connection, answer);
        }
    }
    // Each connection carries one request. For an answer without a length, this close is what
    // marks the end of the body.
    shutdown(connection, SHUT_RDWR);
    close(connection);
}

// Appends what one read yields, at most 64 KiB. False covers a closed connection, an error, the
// deadline and the stop alike.
bool QVFakeCloud::ReadMore(int connection, std::string& data, Clock::time_point deadline)
{
    while (!m_stopping && Clock::now() < deadline)
    {
        pollfd ready = {connection, POLLIN, 0};
        if (poll(&ready, 1, QVFAKE_POLL_MS) <= 0)
            continue;
        char buffer[65536];
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data.append(buffer, size_t(got));
        return true;
    }
    return false;
}

bool QVFakeCloud::ReadRequest(int connection, Request& request)
{
    // One deadline for headers and body together, so a slow sender does not gain time with each
    // piece.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(QVFAKE_READ_SECONDS);
    std::string data;
    size_t headerEnd = std::string::npos;
    // The search covers all the data again each round, as the blank line may be split between two
    // reads.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (data.size() > QVFAKE_MAX_HEADER || !ReadMore(connection, data, deadline))
            return false;

    // "POST /path HTTP/1.1", then "Name: value" lines.
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    size_t space = line.find(' ');
    request.method = line.substr(0, space);
    // For "POST /v1/list HTTP/1.1" the spaces are at 4 and 13, so 13 - 4 - 1 = 8 characters are
    // taken from 5: "/v1/list".
    request.path = line.substr(space + 1, line.rfind(' ') - space - 1);
    // headerEnd is also where the last header line ends, so the loop stops there and does not read
    // the blank line as a header.
    while (lineEnd < headerEnd)
    {
        size_t start = lineEnd + 2;
        lineEnd = data.find("\r\n", start);
        line = data.substr(start, lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t value = line.find_first_not_of(' ', colon + 1);
        request.headers.emplace_back(line.substr(0, colon),
                                     value == std::string::npos ? "" : line.substr(value));
    }

    // A missing header gives an empty text, which strtoul turns into 0: no body is then waited
    // for.
    size_t length = strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
    if (length > QVFAKE_MAX_BODY)
        return false;
    // A client that sent this header may hold its body back until it hears the interim answer, so
    // that goes out before the body is awaited.
    if (strcasecmp(request.Header("Expect").c_str(), "100-continue") == 0)
        SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    // The last read of the headers may have brought part or all of the body along.
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < length)
        if (!ReadMore(connection, body, deadline))
            return false;
    request.body = body.substr(0, length);
    ParseForm(request);
    return true;
}

bool QVFakeCloud::SendAll(int connection, const std::string& data)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(QVFAKE_WRITE_SECONDS);
    size_t sent = 0;
    while (sent < data.size() && !m_stopping && Clock::now() < deadline)
    {
        pollfd ready = {connection, POLLOUT, 0};
        if (poll(&ready, 1, QVFAKE_POLL_MS) <= 0)
            continue;
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE, which by
        // default ends the test program. The call may also take only part of the data, hence the
        // loop.
        ssize_t count = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        sent += size_t(count);
    }
    return sent == data.size();
}

void QVFakeCloud::SendAnswer(int connection, const Answer& answer)
{
    std::string body = answer.gzip ? Compress(answer.body) : answer.body;
    // Measured after compression and before the cut below, so a cut answer announces more than it
    // sends.
    const std::string length =
        answer.tellLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "";
    std::string head =
        "HTTP/1.1 " + std::to_string(answer.status) + (answer.status == 200 ? " OK" : " Failed") +
        "\r\nContent-Type: text/plain; charset=utf-8\r\n" + length +
        (answer.gzip ? "Content-Encoding: gzip\r\n" : "") + "Connection: close\r\n\r\n";
    // A negative cutAt sends everything, as does one at or past the end. For a gzip answer the cut
    // counts compressed bytes.
    if (answer.cutAt >= 0 && size_t(answer.cutAt) < body.size())
        body.resize(size_t(answer.cutAt));
    if (answer.trickleMs <= 0)
    {
        SendAll(connection, head + body);
        return;
    }
    // A server that keeps the line alive with a byte now and then: never too slow to count as
    // stalled, never done.
    SendAll(connection, head);
    for (size_t i = 0; i < body.size() && !m_stopping; ++i)
    {
        WaitUnlessStopping(Clock::now() + std::chrono::milliseconds(answer.trickleMs));
        if (!SendAll(connection, body.substr(i, 1)))
            return;
    }
}

QVFakeCloud::Answer QVFakeCloud::Record(const Request& request)
{
    Responder responder;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recording and taking the scripted answer share one lock, so the n-th recorded request
        // gets the n-th scripted answer even when several handlers work at once.
        m_requests.push_back(request);
        m_changed.notify_all();
        if (!m_script.empty())
        {
            answer = m_script.front();
            m_script.pop_front();
            return answer;
        }
        responder = m_responder;
        answer = m_fallback;
    }
    // The responder runs unlocked so that it may look at the fake itself.
    return responder ? responder(request) : answer;
}

void QVFakeCloud::WaitUnlessStopping(Clock::time_point until)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Each recorded request notifies m_changed too, so the condition sends such a wake-up back to
    // waiting. The end of the lifetime caps every wait.
    m_changed.wait_until(lock, std::min(until, m_end), [this] { return m_stopping.load(); });
}

void QVFakeCloud::WaitWhileHeld()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The stop overrides a hold, so a test that never releases its replies cannot block the join.
    m_changed.wait_until(lock, m_end, [this] { return m_stopping.load() || !m_held; });
}

void QVFakeCloud::HoldReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Requests are still read and recorded while replies are held; an answer already past
    // WaitWhileHeld goes out regardless.
    m_held = true;
}

void QVFakeCloud::ReleaseReplies()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

void QVFakeCloud::ParseForm(Request& request)
{
    request.fields = ParsePairs(request.body);
}

QVFakeCloud::Pairs QVFakeCloud::ParsePairs(const std::string& text)
{
    Pairs pairs;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        std::string pair = text.substr(start, end - start);
        size_t equals = pair.find('=');
        // Split at the first equals sign before decoding, so encoded separators stay in the value:
        // "a=1&b&c=x%3Dy" gives a with "1", b with an empty value and c with "x=y".
        pairs.emplace_back(UrlDecode(pair.substr(0, equals)),
                           equals == std::string::npos ? "" : UrlDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

std::string QVFakeCloud::UrlDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && isxdigit((unsigned char)text[i + 1]) &&
                 isxdigit((unsigned char)text[i + 2]))
        {
            // Only a percent sign with two hex digits after it is decoded; otherwise it stays as
            // it is, so "%41%2" gives "A%2".
            out += char(strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::string QVFakeCloud::Compress(const std::string& body)
{
    wxMemoryOutputStream memory;
    {
        // The gzip format, to match the Content-Encoding header that SendAnswer sends.
        wxZlibOutputStream zip(memory, wxZ_DEFAULT_COMPRESSION, wxZLIB_GZIP);
        zip.Write(body.data(), body.size());
        // The compressor holds data back until it is finished, so it is closed before the length
        // is read below.
        zip.Close();
    }
    std::string packed(memory.GetLength(), '\0');
    memory.CopyTo(&packed[0], packed.size());
    return packed;
}
