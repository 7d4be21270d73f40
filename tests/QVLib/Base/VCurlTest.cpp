// Tests of the HTTP client against the loopback stand-in of the cloud service: the form and
// headers on the wire, the reading of replies, the offline ping, the login, time-outs, and the
// worker threads with their shutdown.
#include "VCurl.h"

#include "QVFakeCloud.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>

class VCurlTest : public testing::Test
{
protected:
    typedef std::chrono::steady_clock Clock;

    void SetUp() override
    {
        ASSERT_TRUE(m_fake.IsListening());
        m_previousBase = VCurl::GetBaseAddress();
        VCurl::SetBaseAddress(m_fake.BaseAddress());
        VCurl::SetTimeouts(/*connectSeconds=*/5, /*stallSeconds=*/10);
    }

    void TearDown() override { VCurl::SetBaseAddress(m_previousBase); }

    static wxString Address(const char* path) { return VCurl::CloudAddress(path); }

    static VPostData* Form(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        VPostData* form = new VPostData();
        for (const auto& field : fields)
            form->AddPostData(wxString::FromUTF8(field.first), wxString::FromUTF8(field.second));
        return form;
    }

    // The next finished request, waiting at most `timeoutMs`; null when none came.
    static VCurlRequest* TakeFinished(VCurl& client, int timeoutMs = QV_TEST_PATIENCE_MS)
    {
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!client.PeekFinished())
        {
            if (Clock::now() > deadline)
                return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return client.GetFinished();
    }

    static double SecondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // A callback that counts its calls through the user data (an int).
    static bool CountCallback(QDocument*, VCurlRequest* request)
    {
        ++*static_cast<int*>(request->GetUserData());
        return true;
    }

    QVFakeCloud m_fake;
    wxString m_previousBase;
};

const wxString VCURLTEST_OFFLINE =
    wxT("Server is offline - you will be unable to save changes to cloud data");

TEST_F(VCurlTest, FormEncodingIsUtf8AndEscapedWhateverTheLocale)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> fields;
        std::string body;
    };
    const Case cases[] = {
        {{{"a", "1"}, {"b", "x y&z"}}, "a=1&b=x%20y%26z"},  // the example of the form rules
        {{}, ""},
        {{{"name", "M\xC3\xA4rzen"}}, "name=M%C3%A4rzen"},  // U+00E4 is C3 A4 in UTF-8
        {{{"s", "AZaz09-._~"}}, "s=AZaz09-._~"},            // RFC 3986 unreserved: kept
        {{{"p", "100%+=?/"}}, "p=100%25%2B%3D%3F%2F"},
        {{{"e", ""}, {"f", "\n"}}, "e=&f=%0A"},
    };
    // Under the C locale a conversion through the run-time library would lose the "ä".
    std::string previous = setlocale(LC_ALL, nullptr);
    setlocale(LC_ALL, "C");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        VPostData form;
        for (const auto& field : c.fields)
            form.AddPostData(wxString::FromUTF8(field.first), wxString::FromUTF8(field.second));
        std::string body = "stale";
        EXPECT_TRUE(form.EncodePostData(body));
        EXPECT_EQ(body, c.body);
    }
    setlocale(LC_ALL, previous.c_str());
}

TEST_F(VCurlTest, FormIsPostedWithTheFixedHeadersAndNoFormIsAGet)
{
    VCurl client(0);
    wxString reply;
    EXPECT_EQ(client.DoRequestNow(Address("/DNewPutData.php"), Form({{"a", "1"}, {"b", "x y&z"}}),
                                  reply, false, true, nullptr, nullptr),
              0);
    EXPECT_EQ(
        client.DoRequestNow(Address("/ping.php"), nullptr, reply, false, true, nullptr, nullptr),
        0);
    EXPECT_EQ(client.DoRequestNow(Address("/DGetNews.php"), new VPostData(), reply, false, true,
                                  nullptr, nullptr),
              0);

    std::vector<QVFakeCloud::Request> requests = m_fake.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const QVFakeCloud::Request& post = requests[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/DNewPutData.php");
    EXPECT_EQ(post.body, "a=1&b=x%20y%26z");
    EXPECT_EQ(post.fields, (QVFakeCloud::Pairs{{"a", "1"}, {"b", "x y&z"}}));
    for (const QVFakeCloud::Request& request : requests)
    {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.Header("Accept"), "*.*, *");
        EXPECT_EQ(request.Header("Accept-Charset"), "*");
        EXPECT_EQ(request.Header("Accept-Language"), "*");
        EXPECT_EQ(request.Header("User-Agent"), "Mozilla/5.0");
        // libcurl names the encodings it can decode instead of a blanket "*".
        EXPECT_NE(request.Header("Accept-Encoding").find("gzip"), std::string::npos);
    }
    for (size_t i = 1; i < requests.size(); ++i)
    {
        SCOPED_TRACE(requests[i].path);
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].body, "");
    }
}

TEST_F(VCurlTest, RepliesAreReadAsSuccessAndPayloadOrAsErrorText)
{
    struct Case
    {
        QVFakeCloud::Answer answer;
        bool checkSuccess;
        int result;
        wxString reply;
    };
    const Case cases[] = {
        {QVFakeCloud::Reply("Success\n12"), true, 0, wxT("12")},
        {QVFakeCloud::Reply("Success"), true, 0, wxT("")},
        {QVFakeCloud::Reply("success\n12"), true, -1, wxT("success\n12")},
        {QVFakeCloud::Reply("Error: Invalid user name or password"), true, -1,
         wxT("Error: Invalid user name or password")},
        {QVFakeCloud::Reply("Success\nM\xC3\xA4rzen"), true, 0,
         wxString::FromUTF8("M\xC3\xA4rzen")},
        // A stray byte (E9 is "é" in Latin-1, FC "ü") becomes U+FFFD and the UTF-8 around it is
        // kept: the whole reply was read as Latin-1, "Müller" as "MÃ¼ller".
        {QVFakeCloud::Reply("Error: caf\xE9"), true, -1, wxString(L"Error: caf\uFFFD")},
        {QVFakeCloud::Reply("Success\n[\"M\xC3\xBCller\",\"Gr\xFCn\"]"), true, 0,
         wxString(L"[\"M\u00FCller\",\"Gr\uFFFDn\"]")},
        {QVFakeCloud::Reply("Success\nM\xC3\xBCller \xC3"), true, 0,
         wxString(L"M\u00FCller \uFFFD")},
        // UTF-8 with damaged sequences: each becomes U+FFFD (F4 90 is already beyond U+10FFFF,
        // so its four bytes are four), the rest is kept. The toolkit took F4 90 80 80 as a
        // character without UTF-8 form, and every reader of the reply then refused it whole.
        {QVFakeCloud::Reply("Success\n[\"A\xF4\x90\x80\x80"
                            "B\",\"M\xC3\xA4rzen\"]"),
         true, 0, wxString(L"[\"A\uFFFD\uFFFD\uFFFD\uFFFDB\",\"M\u00E4rzen\"]")},
        {QVFakeCloud::Reply("Success\nx\xED\xA0\x80y\xF4\x90\x80\x80"), true, 0,
         wxString(L"x\uFFFD\uFFFD\uFFFDy\uFFFD\uFFFD\uFFFD\uFFFD")},
        // An HTTP error status with a body is a reply, not a transfer failure.
        {QVFakeCloud::Reply("Error: database down", 500), true, -1, wxT("Error: database down")},
        // Compressed by the server, decoded by libcurl.
        {QVFakeCloud::Gzip("Success\nzipped payload"), true, 0, wxT("zipped payload")},
        {QVFakeCloud::Slow("Success\nlate", 300), true, 0, wxT("late")},
        // Without the check the whole body comes back.
        {QVFakeCloud::Reply("Success\n12"), false, 0, wxT("Success\n12")},
        {QVFakeCloud::Reply("Error: x"), false, 0, wxT("Error: x")},
    };
    VCurl client(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer.body);
        m_fake.Script(c.answer);
        wxString reply;
        EXPECT_EQ(client.DoRequestNow(Address("/DGetMod.php"), Form({{"id", "5"}}), reply, false,
                                      c.checkSuccess, nullptr, nullptr),
                  c.result);
        EXPECT_EQ(reply, c.reply);
    }
}

TEST_F(VCurlTest, LargeReplyArrivesWholeAndTerminated)
{
    std::string body = "Success\n";
    for (size_t i = 0; body.size() < 5000000; ++i)
        body += char('a' + i % 26);
    m_fake.Script(QVFakeCloud::Reply(body));
    VCurl client(0);
    VCurlRequest request(&client, Address("/DNewGetItems.php"), nullptr, nullptr);
    EXPECT_EQ(client.DoRequestNow(&request), 0);
    ASSERT_EQ(request.GetReplyLength(), 5000000u);
    EXPECT_EQ(std::string(request.GetReply(), request.GetReplyLength()), body);
    EXPECT_EQ(request.GetReply()[request.GetReplyLength()], '\0');
    wxString payload;
    EXPECT_EQ(VCurl::ProcessSuccess(&request, payload), 0);
    EXPECT_EQ(payload.length(), 5000000u - 8u);
}

TEST_F(VCurlTest, OfflineServerFailsRequestsAtOnce)
{
    VCurl client(1);
    m_fake.Script(QVFakeCloud::Reply("Error: maintenance"));
    EXPECT_FALSE(client.Ping(Address("/ping.php"), /*setConnected=*/true));
    EXPECT_FALSE(client.IsConnected());
    m_fake.Stop();  // now nothing listens on the port

    int calls = 0;
    EXPECT_FALSE(client.StartRequest(Address("/DNewPutData.php"), Form({{"type", "40"}}),
                                     &VCurlTest::CountCallback, true, &calls));
    std::unique_ptr<VCurlRequest> finished(TakeFinished(client));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->GetResult(), 1);
    EXPECT_EQ(wxString::FromUTF8(finished->GetError()), wxT("Error: ") + VCURLTEST_OFFLINE);
    EXPECT_EQ(finished->GetCallback(), &VCurlTest::CountCallback);
    EXPECT_EQ(finished->GetUserData(), &calls);
    wxString text;
    EXPECT_EQ(VCurl::ProcessSuccess(finished.get(), text), -1);
    EXPECT_EQ(text, wxT("Error: ") + VCURLTEST_OFFLINE);
    EXPECT_EQ(calls, 0);  // the callback is the document's to run

    wxString reply;
    EXPECT_EQ(client.DoRequestNow(Address("/DGetMod.php"), Form({{"id", "5"}}), reply, true, true,
                                  nullptr, nullptr),
              1);
    EXPECT_EQ(reply, VCURLTEST_OFFLINE);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.PeekFinished());
}

TEST_F(VCurlTest, ServerBelievedOfflineIsPingedBeforeEachRequest)
{
    VCurl client(1);
    client.SetConnected(false);
    wxString reply;
    EXPECT_EQ(client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, false, false, nullptr,
                                  nullptr),
              0);
    EXPECT_TRUE(client.IsConnected());

    client.SetConnected(false);
    EXPECT_TRUE(client.StartRequest(Address("/DSync.php"), nullptr, nullptr, false, nullptr));
    std::unique_ptr<VCurlRequest> finished(TakeFinished(client));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->GetResult(), 0);

    std::vector<std::string> paths;
    for (const QVFakeCloud::Request& request : m_fake.Requests())
        paths.push_back(request.path);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/ping.php", "/DGetMod.php", "/ping.php", "/DSync.php"}));
}

TEST_F(VCurlTest, LoginSetsQuotaFromANumberOnly)
{
    struct Case
    {
        std::string reply;
        bool accepted;
        int quota;
    };
    const Case cases[] = {
        {"Success\n25\n\n", true, 25},     // the payload is trimmed at its end
        {"Success\nunlimited", true, 25},  // not a number: the quota stays
        {"Error: Invalid user name or password", false, 25},
        {"Success\n40", true, 40},
    };
    VCurl client(0);
    EXPECT_EQ(client.GetQuota(), 15);
    client.SetLogin(wxT("brewer"), wxT("p&ss word"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        m_fake.Script(QVFakeCloud::Reply(c.reply));
        EXPECT_EQ(client.CheckLogin(Address("/Login.php"), /*setLoggedIn=*/true), c.accepted);
        EXPECT_EQ(client.IsLoggedIn(), c.accepted);
        EXPECT_EQ(client.GetQuota(), c.quota);
    }
    std::vector<QVFakeCloud::Request> requests = m_fake.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "/Login.php");
    EXPECT_EQ(requests[0].body, "uname=brewer&password=p%26ss%20word");

    // Without the set flag the logged-in state is left alone.
    m_fake.Script(QVFakeCloud::Reply("Error: no"));
    EXPECT_FALSE(client.CheckLogin(Address("/Login.php"), /*setLoggedIn=*/false));
    EXPECT_TRUE(client.IsLoggedIn());

    // No user name or no password: nothing is sent.
    for (const wxString& user : {wxString(), wxString(wxT("brewer"))})
    {
        client.SetLogin(user, user.empty() ? wxT("secret") : wxT(""));
        EXPECT_FALSE(client.CheckLogin(Address("/Login.php"), /*setLoggedIn=*/true));
        EXPECT_FALSE(client.IsLoggedIn());
    }
    EXPECT_EQ(m_fake.RequestCount(), 5u);
}

// Only the service's own refusal refuses a login, whatever HTTP status it comes with; its other
// error texts, an error page, a body that is none of its answers or no answer at all says nothing
// of the user name and password, and tells why.
TEST_F(VCurlTest, OnlyTheServicesOwnAnswerRefusesALogin)
{
    typedef VCurl::LoginAnswer Answer;
    VCurl::SetTimeouts(/*connectSeconds=*/2, /*stallSeconds=*/1);
    const std::string refusal = "Error: Invalid user name or password";
    const std::string portal =
        "<html><body><form action=\"/portal\">Free WiFi</form></body></html>";
    struct Case
    {
        const char* what;
        QVFakeCloud::Answer reply;
        Answer answer;
        const char* error;  // null: libcurl's text, whatever it is
    };
    const Case cases[] = {
        {"accepted", QVFakeCloud::Reply("Success\n25"), Answer::Accepted, ""},
        {"refused", QVFakeCloud::Reply(refusal), Answer::Refused, refusal.c_str()},
        {"refused, 401", QVFakeCloud::Reply(refusal, 401), Answer::Refused, refusal.c_str()},
        {"refused, 403", QVFakeCloud::Reply(refusal, 403), Answer::Refused, refusal.c_str()},
        {"another error", QVFakeCloud::Reply("Error: no such user"), Answer::Failed,
         "Error: no such user"},
        {"maintenance, 503", QVFakeCloud::Reply("Error: The service is down for maintenance", 503),
         Answer::Failed, "Error: The service is down for maintenance"},
        {"error page, 503", QVFakeCloud::Reply("<html>Service Unavailable</html>", 503),
         Answer::Failed, "Error: HTTP 503"},
        {"error page, 502", QVFakeCloud::Reply("<html>Bad Gateway</html>", 502), Answer::Failed,
         "Error: HTTP 502"},
        {"error page, 401", QVFakeCloud::Reply("<html>Unauthorized</html>", 401), Answer::Failed,
         "Error: HTTP 401"},
        // A body in the service's place is no answer of it; the error is the body that came.
        {"login page", QVFakeCloud::Reply(portal), Answer::Unreached, portal.c_str()},
        {"broken JSON", QVFakeCloud::Reply("{\"quota\":"), Answer::Unreached, "{\"quota\":"},
        {"empty", QVFakeCloud::Reply(""), Answer::Unreached, ""},
        // The refusal cut after 20 bytes. Without a length the body seems whole, and the first
        // words of the refusal are not the refusal; with one, libcurl tells the transfer was cut.
        {"cut", QVFakeCloud::Cut(refusal, 20, /*tellLength=*/false), Answer::Failed,
         "Error: Invalid user "},
        {"cut, its length told", QVFakeCloud::Cut(refusal, 20, /*tellLength=*/true),
         Answer::Unreached, nullptr},
        {"dropped", QVFakeCloud::Drop(), Answer::Unreached, nullptr},
        {"silent", QVFakeCloud::Hang(), Answer::Unreached, nullptr},  // "Operation too slow"
    };
    VCurl client(0);
    client.SetLogin(wxT("brewer"), wxT("hops"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_fake.Script(c.reply);
        const bool accepted = c.answer == Answer::Accepted;
        EXPECT_EQ(client.CheckLogin(Address("/Login.php"), /*setLoggedIn=*/true), accepted);
        EXPECT_EQ(client.IsLoggedIn(), accepted);
        EXPECT_EQ(int(client.GetLoginAnswer()), int(c.answer));
        if (c.error)
            EXPECT_EQ(client.GetLoginError(), wxString::FromUTF8(c.error));
        else
            EXPECT_FALSE(client.GetLoginError().empty());
    }
    EXPECT_EQ(m_fake.RequestCount(), std::size(cases));

    // Nothing to send is the refusal it always was: the brewer has a name or password to type.
    client.SetLogin(wxT("brewer"), wxT(""));
    EXPECT_FALSE(client.CheckLogin(Address("/Login.php"), /*setLoggedIn=*/true));
    EXPECT_TRUE(client.GetLoginAnswer() == Answer::Refused);
    EXPECT_EQ(m_fake.RequestCount(), std::size(cases));
}

// The queued ping and login read their replies as the waiting ones do, and the caller is back
// before the server has answered.
TEST_F(VCurlTest, QueuedPingAndLoginAreReadAsTheWaitingOnes)
{
    struct Case
    {
        QVFakeCloud::Answer ping;
        QVFakeCloud::Answer login;  // asked only after a ping that answered
        bool connected;
        bool loggedIn;
        int quota;
    };
    const Case cases[] = {
        {QVFakeCloud::Reply("Success"), QVFakeCloud::Reply("Success\n25\n"), true, true, 25},
        {QVFakeCloud::Reply("Success"), QVFakeCloud::Reply("Error: Invalid user"), true, false, 25},
        {QVFakeCloud::Reply("Error: down"), QVFakeCloud::Reply(""), false, false, 25},
        {QVFakeCloud::Drop(), QVFakeCloud::Reply(""), false, false, 25},
    };
    VCurl client(2);
    client.SetLogin(wxT("brewer"), wxT("hops"));
    int seen = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(seen);
        client.SetLoggedIn(false);
        m_fake.Script(c.ping);
        client.QueuePing(Address("/ping.php"), CountCallback);
        std::unique_ptr<VCurlRequest> ping(TakeFinished(client));
        ASSERT_TRUE(ping);
        EXPECT_EQ(ping->GetCallback(), &VCurlTest::CountCallback);
        EXPECT_EQ(client.TakePingReply(ping.get(), /*setConnected=*/true), c.connected);
        EXPECT_EQ(client.IsConnected(), c.connected);
        ++seen;
        if (!c.connected)
            continue;
        m_fake.Script(c.login);
        ASSERT_TRUE(client.QueueLogin(Address("/Login.php"), CountCallback));
        std::unique_ptr<VCurlRequest> login(TakeFinished(client));
        ASSERT_TRUE(login);
        EXPECT_EQ(client.TakeLoginReply(login.get(), /*setLoggedIn=*/true), c.loggedIn);
        EXPECT_EQ(client.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(client.GetQuota(), c.quota);
    }
    EXPECT_EQ(m_fake.Requests()[1].body, "uname=brewer&password=hops");

    // A ping that hangs: the caller is back at once, the reply still out.
    const size_t before = m_fake.RequestCount();
    m_fake.Script(QVFakeCloud::Hang());
    client.QueuePing(Address("/ping.php"), nullptr);
    ASSERT_TRUE(m_fake.WaitForRequests(before + 1));
    EXPECT_FALSE(client.PeekFinished());
    EXPECT_EQ(client.GetNWorking(), 1);

    // Without a password no login goes out, and reading none logs out.
    client.SetLogin(wxT("brewer"), wxEmptyString);
    client.SetLoggedIn(true);
    EXPECT_FALSE(client.QueueLogin(Address("/Login.php"), CountCallback));
    EXPECT_FALSE(client.TakeLoginReply(nullptr, /*setLoggedIn=*/true));
    EXPECT_FALSE(client.IsLoggedIn());
    EXPECT_EQ(m_fake.RequestCount(), before + 1);
}

TEST_F(VCurlTest, AuthenticatedRequestsAppendUserAndPasswordLast)
{
    VCurl client(1);
    client.SetLogin(wxT("brewer"), wxT("secret"));
    EXPECT_TRUE(
        client.StartRequest(Address("/DSync.php"), Form({{"type", "1"}}), nullptr, true, nullptr));
    EXPECT_TRUE(client.StartRequest(Address("/DSync.php"), nullptr, nullptr, true, nullptr));
    for (int i = 0; i < 2; ++i)
        delete TakeFinished(client);
    std::vector<QVFakeCloud::Request> requests = m_fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].fields,
              (QVFakeCloud::Pairs{{"type", "1"}, {"uname", "brewer"}, {"password", "secret"}}));
    EXPECT_EQ(requests[1].fields,
              (QVFakeCloud::Pairs{{"uname", "brewer"}, {"password", "secret"}}));
}

// Records what the synchronous callback saw.
struct VCurlTestSeen
{
    int calls = 0;
    QDocument* document = nullptr;
    std::string reply;
};

static bool VCurlTestRecordCallback(QDocument* document, VCurlRequest* request)
{
    VCurlTestSeen* seen = static_cast<VCurlTestSeen*>(request->GetUserData());
    ++seen->calls;
    seen->document = document;
    seen->reply = request->GetReply();
    return true;
}

static int g_vcurlTestActivity = 0;
static void VCurlTestActivity(QDocument*, bool busy)
{
    g_vcurlTestActivity += busy ? 1 : 100;
}

TEST_F(VCurlTest, SynchronousCallbackRunsUnlessTheSuccessCheckFails)
{
    struct Case
    {
        std::string body;
        bool checkSuccess;
        int result;
        int calls;
    };
    const Case cases[] = {
        {"Success\n3", true, 0, 1},
        {"Error: x", true, -1, 0},
        {"Error: x", false, 0, 1},
    };
    int documentStandIn = 0;
    QDocument* document = reinterpret_cast<QDocument*>(&documentStandIn);
    VCurl client(0);
    client.SetDocument(document);
    client.SetActivityFunc(&VCurlTestActivity);
    g_vcurlTestActivity = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        m_fake.Script(QVFakeCloud::Reply(c.body));
        VCurlTestSeen seen;
        wxString reply;
        EXPECT_EQ(client.DoRequestNow(Address("/DNewPutData.php"), nullptr, reply, false,
                                      c.checkSuccess, &seen, &VCurlTestRecordCallback),
                  c.result);
        EXPECT_EQ(seen.calls, c.calls);
        if (c.calls)
        {
            EXPECT_EQ(seen.document, document);
            EXPECT_EQ(seen.reply, c.body);
        }
    }
    EXPECT_EQ(g_vcurlTestActivity, 3);  // one "busy" per request
}

TEST_F(VCurlTest, FailedTransfersGiveLibcurlsCodeAndText)
{
    VCurl::SetTimeouts(/*connectSeconds=*/2, /*stallSeconds=*/1);
    VCurl client(0);
    struct Case
    {
        QVFakeCloud::Answer answer;
        const char* what;
    };
    const Case cases[] = {{QVFakeCloud::Drop(), "dropped connection"},
                          {QVFakeCloud::Hang(), "server that never answers"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_fake.Script(c.answer);
        Clock::time_point start = Clock::now();
        wxString reply;
        int result = client.DoRequestNow(Address("/DGetMod.php"), Form({{"id", "1"}}), reply, false,
                                         true, nullptr, nullptr);
        EXPECT_GT(result, 1);  // a libcurl code, neither success nor the offline code
        EXPECT_FALSE(reply.empty());
        // A stall limit of 1 s (libcurl averages the speed over about five seconds); without it
        // the hanging server would hold the call for ever.
        EXPECT_LT(SecondsSince(start), 12.0);
    }
    EXPECT_EQ(m_fake.RequestCount(), 2u);
    EXPECT_TRUE(client.IsConnected());  // a failed transfer is not a failed ping
}

TEST_F(VCurlTest, ThousandRequestsThroughEightWorkersEachCompleteOnce)
{
    // The server echoes the field "n", so each reply can be matched with its request.
    m_fake.SetResponder([](const QVFakeCloud::Request& request)
                        { return QVFakeCloud::Reply("Success\n" + request.Field("n")); });
    const int count = 1000;
    std::vector<int> calls(count, 0);
    std::set<int> numbers;
    int mismatches = 0;
    {
        VCurl client(8);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(client.StartRequest(Address("/DNewPutData.php"),
                                            Form({{"n", std::to_string(i).c_str()}}),
                                            &VCurlTest::CountCallback, false, &calls[i]));
        // Complete them as the document's timer does: callback on this thread, then delete.
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        for (int done = 0; done < count && Clock::now() < deadline; ++done)
        {
            std::unique_ptr<VCurlRequest> request(TakeFinished(client));
            ASSERT_TRUE(request) << "after " << done << " requests";
            wxString payload;
            if (VCurl::ProcessSuccess(request.get(), payload) != 0 ||
                payload != request->GetPostData()->GetValue(0))
                ++mismatches;
            numbers.insert(request->GetNumber());
            request->GetCallback()(nullptr, request.get());
        }
        EXPECT_FALSE(client.PeekFinished());
        EXPECT_FALSE(client.PeekRequests());
    }
    EXPECT_EQ(mismatches, 0);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(calls[i], 1) << "request " << i;
    EXPECT_EQ(numbers.size(), size_t(count));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), count);
    EXPECT_EQ(m_fake.RequestCount(), size_t(count));
}

TEST_F(VCurlTest, ShutdownWithHangingAndQueuedRequestsIsPrompt)
{
    // Long limits, so that only the shutdown itself can end the hanging transfers.
    VCurl::SetTimeouts(/*connectSeconds=*/30, /*stallSeconds=*/60);
    m_fake.SetFallback(QVFakeCloud::Hang());
    int calls = 0;
    std::unique_ptr<VCurl> client(new VCurl(8));
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(client->StartRequest(Address("/DSync.php"), Form({{"type", "1"}}),
                                         &VCurlTest::CountCallback, false, &calls));
    ASSERT_TRUE(m_fake.WaitForRequests(8));
    EXPECT_EQ(client->GetNWorking(), 8);
    Clock::time_point start = Clock::now();
    client.reset();
    EXPECT_LT(SecondsSince(start), 5.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_fake.RequestCount(), 8u);  // the four queued ones were never sent
}

TEST_F(VCurlTest, IdleWorkersEndOnShutdown)
{
    Clock::time_point start = Clock::now();
    {
        VCurl client(8);
        EXPECT_EQ(client.GetNWorking(), 0);
    }
    EXPECT_LT(SecondsSince(start), 2.0);
}

// A worker takes a request off the queue before it counts itself as working: in that moment the
// queues are empty and no worker is counted, yet the request is not done. Without workers the test
// takes the request as a worker would and holds it there.
TEST_F(VCurlTest, ARequestTakenByAWorkerIsNotIdleUntilItIsCompleted)
{
    VCurl client(0);
    EXPECT_TRUE(client.IsIdle());
    client.QueuePing(Address("/ping.php"), nullptr);
    EXPECT_FALSE(client.IsIdle());
    std::unique_ptr<VCurlRequest> taken(client.Get());
    ASSERT_TRUE(taken);
    EXPECT_FALSE(client.PeekRequests());
    EXPECT_EQ(client.GetNWorking(), 0);
    EXPECT_FALSE(client.IsIdle());
}

TEST_F(VCurlTest, RequestsAreNumberedPerClientAndTheMarkerIsNegative)
{
    VCurl client(0);
    VCurlRequest first(&client, Address("/a"), nullptr, nullptr);
    VCurlRequest second(&client, Address("/b"), nullptr, nullptr);
    EXPECT_EQ(first.GetNumber(), 1);
    EXPECT_EQ(second.GetNumber(), 2);
    EXPECT_FALSE(second.IsShutdownRequest());
    std::unique_ptr<VCurlRequest> marker(VCurlRequest::ShutdownRequest(&client));
    EXPECT_TRUE(marker->IsShutdownRequest());
    EXPECT_EQ(marker->GetAddress(), "");
    EXPECT_EQ(marker->GetPostData(), nullptr);
}

TEST_F(VCurlTest, BaseAddressLosesItsFinalSlash)
{
    VCurl::SetBaseAddress(wxT("https://cloud.quillvane.example/"));
    EXPECT_EQ(VCurl::CloudAddress(wxT("/ping.php")),
              wxT("https://cloud.quillvane.example/ping.php"));
}

TEST_F(VCurlTest, NeitherPasswordNorKeyReachesTheLog)
{
    QVTempDir folder;
    wxString previousLog = DGetLogFile();
    DSetLogFile(folder.File(wxT("debug_log.txt")));
    {
        VCurl client(2);
        client.SetLogin(wxT("brewer"), wxT("Hops4Ever!"));
        m_fake.Script(QVFakeCloud::Reply("Success\n20"));
        EXPECT_TRUE(client.CheckLogin(Address("/Login.php"), true));
        EXPECT_TRUE(client.StartRequest(Address("/DSync.php"), nullptr, nullptr, true, nullptr));
        EXPECT_TRUE(client.StartRequest(Address("/v4/values?key=AIzaKey123"), nullptr, nullptr,
                                        false, nullptr));
        m_fake.Script(QVFakeCloud::Drop());
        wxString reply;
        client.DoRequestNow(Address("/DGetMod.php?key=AIzaKey123"), nullptr, reply, true, true,
                            nullptr, nullptr);
        for (int i = 0; i < 2; ++i)
            delete TakeFinished(client);
    }
    DSetLogFile(previousLog);

    wxString log;
    wxFFile file(folder.File(wxT("debug_log.txt")));
    ASSERT_TRUE(file.IsOpened());
    ASSERT_TRUE(file.ReadAll(&log, wxConvUTF8));
    EXPECT_NE(log.Find(wxT("VCurl::WorkerFunction - Thread requesting url")), wxNOT_FOUND);
    EXPECT_NE(log.Find(wxT("VCurl::DoCurlRequest")), wxNOT_FOUND);  // the failure is logged
    EXPECT_EQ(log.Find(wxT("Hops4Ever")), wxNOT_FOUND);
    EXPECT_EQ(log.Find(wxT("AIzaKey123")), wxNOT_FOUND);
}

// A replacement transfer that fails without saying how.
static bool VCurlTestSilentFailure(VHttpExchange& exchange)
{
    exchange.reply = "half a reply";
    return false;
}

TEST_F(VCurlTest, TransferFailingWithoutACodeIsStillAFailure)
{
    VHttpTransfer previous = VSetHttpTransfer(&VCurlTestSilentFailure);
    VCurl client(0);
    wxString reply;
    // Without the check of "Success" only the result code tells the caller that nothing came.
    EXPECT_GT(client.DoRequestNow(Address("/DGetNews.php"), nullptr, reply, false,
                                  /*checkSuccess=*/false, nullptr, nullptr),
              1);
    VSetHttpTransfer(previous);
    EXPECT_EQ(m_fake.RequestCount(), 0u);
}

// ---- Limits of a request ----------------------------------------------------------------------

TEST_F(VCurlTest, AServerTricklingBytesIsCutOffAtTheOverallTimeLimit)
{
    // Two bytes a second never count as a stall, so a synchronous request (and the program with
    // it) waited for the whole reply: a minute here, for ever from a hostile server.
    VCurl::SetRequestLimits(/*totalSeconds=*/2, /*maxReplyBytes=*/1 << 20);
    VCurl client(0);
    m_fake.Script(QVFakeCloud::Trickle(std::string(120, 'x'), 500));
    wxString reply;
    int result = client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, false,
                                     /*checkSuccess=*/false, nullptr, nullptr);
    EXPECT_EQ(result, 28);  // CURLE_OPERATION_TIMEDOUT
    VCurl::SetRequestLimits(VCurl::DEFAULT_TOTAL_SECONDS, VCurl::DEFAULT_MAX_REPLY);
}

TEST_F(VCurlTest, ADecodedReplyBeyondTheCapIsRefused)
{
    // 40 MB of one letter travel as about 40 KB of gzip; decoded without a cap they all landed
    // in memory.
    VCurl::SetRequestLimits(/*totalSeconds=*/60, /*maxReplyBytes=*/1 << 20);
    VCurl client(0);
    m_fake.Script(QVFakeCloud::Gzip("Success\n" + std::string(40 << 20, 'a')));
    wxString reply;
    int result = client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, false,
                                     /*checkSuccess=*/false, nullptr, nullptr);
    EXPECT_EQ(result, 23);  // CURLE_WRITE_ERROR
    EXPECT_LT(reply.length(), size_t(1 << 20));
    m_fake.Script(QVFakeCloud::Gzip("Success\n" + std::string(1000, 'a')));
    EXPECT_EQ(
        client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, false, true, nullptr, nullptr),
        0);
    EXPECT_EQ(reply, wxString(wxT('a'), 1000));
    VCurl::SetRequestLimits(VCurl::DEFAULT_TOTAL_SECONDS, VCurl::DEFAULT_MAX_REPLY);
}

// A transfer that counts the requests that reached it.
static int s_vcurlTestTransfers = 0;
static bool VCurlTestCountingTransfer(VHttpExchange& exchange)
{
    ++s_vcurlTestTransfers;
    exchange.reply = "Success";
    return true;
}

TEST_F(VCurlTest, TheCloudIsReachedOnlyOverHttpsOrOnThisMachine)
{
    // Over plain http the password went out in clear.
    struct Case
    {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://cloud.quillvane.example", true},
        {"HTTPS://Brew.Test:8443/x", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9", true},
        {"http://[::1]:9", true},
        {"http://cloud.quillvane.example", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://localhost.evil.example/", false},
        {"ftp://cloud.quillvane.example", false},
        {"file:///etc/passwd", false},
        {"cloud.quillvane.example", false},
        {"", false},
    };
    VHttpTransfer previous = VSetHttpTransfer(&VCurlTestCountingTransfer);
    VCurl client(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        const wxString address = wxString::FromUTF8(c.address);
        VCurl::SetBaseAddress(wxT("https://before.example"));
        VCurl::SetBaseAddress(address);
        EXPECT_EQ(VCurl::GetBaseAddress(), c.allowed ? address : wxT("https://before.example"));
        s_vcurlTestTransfers = 0;
        wxString reply;
        int result = client.DoRequestNow(address + wxT("/ping.php"), nullptr, reply, false, false,
                                         nullptr, nullptr);
        EXPECT_EQ(result == 0, c.allowed);
        EXPECT_EQ(s_vcurlTestTransfers, c.allowed ? 1 : 0);
    }
    VSetHttpTransfer(previous);
}

namespace
{
// A waiter of the tests' own, standing in for the windows' (VNetworkWait): it checks that the
// request is under way elsewhere while the calling thread waits, and cancels once the server
// holds the request, as a brewer would press Cancel.
struct CancellingWaiter
{
    static QVFakeCloud* server;
    static size_t requestsBefore;  // the server's count before the call
    static int waits;
    static wxString host;

    static void Wait(VCurlWait& wait)
    {
        ++waits;
        host = wait.host;
        // The server that never answers has the request, and the reply is not in.
        EXPECT_TRUE(server->WaitForRequests(requestsBefore + 1));
        EXPECT_FALSE(wait.done);
        wait.cancelled = true;
        while (!wait.done)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};
QVFakeCloud* CancellingWaiter::server = nullptr;
size_t CancellingWaiter::requestsBefore = 0;
int CancellingWaiter::waits = 0;
wxString CancellingWaiter::host;
}  // namespace

// A request performed at once goes to a thread of its own while the caller's thread waits in the
// waiter; a wait the brewer cancels ends the request long before the limits would, runs no
// callback, and leaves the connected and logged-in flags as they were.
TEST_F(VCurlTest, AWaitTheBrewerCancelsEndsTheRequestAndLeavesTheFlags)
{
    // Limits far beyond the test's patience: only the cancel can end these requests in time.
    const long limit = 3 * QV_TEST_PATIENCE_MS / 1000;
    VCurl::SetTimeouts(/*connectSeconds=*/limit, /*stallSeconds=*/limit);
    VCurl::SetRequestLimits(limit, VCurl::DEFAULT_MAX_REPLY);
    m_fake.SetFallback(QVFakeCloud::Hang());
    CancellingWaiter::server = &m_fake;
    CancellingWaiter::waits = 0;
    VCurl::Waiter().Set(&CancellingWaiter::Wait);
    VCurl client(0);
    client.SetLogin(wxT("brewer"), wxT("hops"));
    int calls = 0;
    wxString reply;
    struct Case
    {
        const char* what;
        bool connected, loggedIn;    // the flags before
        std::function<bool()> call;  // true when it failed as a cancel should
        size_t sent;                 // requests the server gets
    };
    const Case cases[] = {
        {"ping", true, true, [&] { return !client.Ping(Address("/ping.php"), true); }, 1},
        {"ping offline", false, false, [&] { return !client.Ping(Address("/ping.php"), true); }, 1},
        {"login", true, true, [&] { return !client.CheckLogin(Address("/Login.php"), true); }, 1},
        {"request", true, false,
         [&]
         {
             return client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, true, true, &calls,
                                        &VCurlTest::CountCallback) == VCurl::CANCELLED;
         },
         1},
        // Offline, the ping before the request is what waits: the request is never sent.
        {"request offline", false, false,
         [&]
         {
             return client.DoRequestNow(Address("/DGetMod.php"), nullptr, reply, true, true, &calls,
                                        &VCurlTest::CountCallback) == VCurl::CANCELLED;
         },
         1},
        // A queued request finishes at once as cancelled, not as one the offline server refused.
        {"queued offline", false, false,
         [&]
         {
             if (client.StartRequest(Address("/DPutData.php"), nullptr, nullptr, true, nullptr) ||
                 !client.PeekFinished())
                 return false;
             std::unique_ptr<VCurlRequest> queued(client.GetFinished());
             wxString text;
             return VCurl::TakeReply(queued.get(), text) == VCurl::CANCELLED &&
                    text == wxString::FromUTF8(VCurl::CANCELLED_ERROR);
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        client.SetConnected(c.connected);
        client.SetLoggedIn(c.loggedIn);
        const int waits = CancellingWaiter::waits;
        CancellingWaiter::requestsBefore = m_fake.RequestCount();
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(c.call());
        EXPECT_LT(SecondsSince(start), limit / 2.0);  // ended by the cancel, not by a limit
        EXPECT_EQ(CancellingWaiter::waits, waits + 1);
        EXPECT_TRUE(client.WasCancelled());
        EXPECT_EQ(client.IsConnected(), c.connected);
        EXPECT_EQ(client.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(m_fake.RequestCount(), CancellingWaiter::requestsBefore + c.sent);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(CancellingWaiter::host,
              m_fake.BaseAddress().AfterFirst(wxT('/')).AfterFirst(wxT('/')));
    // The next request answered is not taken for a cancelled one.
    m_fake.SetFallback(QVFakeCloud::Reply("Success"));
    VCurl::Waiter().Set(nullptr);
    EXPECT_TRUE(client.Ping(Address("/ping.php"), true));
    EXPECT_FALSE(client.WasCancelled());
    VCurl::SetRequestLimits(VCurl::DEFAULT_TOTAL_SECONDS, VCurl::DEFAULT_MAX_REPLY);
}
