/*
 * Tests CHttpClient against a LoopbackServer. They cover the headers and body it sends, how it
 * converts response line endings, and which statuses it hands back unchanged. Redirects and
 * authentication demands are reported rather than followed. They also cover address parsing,
 * rejection of CR/LF injection, refused and oversized answers, and ending a waiting request
 * through the abort flag. client() installs a log callback that collects each line in m_lines,
 * which tests then check. ProxyTest turns the server into a proxy demanding Basic auth and drives
 * the client's retry loop with a scripted account asker and prompter.
 */
#include "loopback_server.h"
#include "net/http_client.h"
#include "net/log_file_link.h"
#include "platform/prompter.h"
#include "res/net_texts.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace {

// Loopback requests go straight to the test server whatever proxy the
// machine names; a test that wants a proxy names its own.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Upper-case HTTPS_PROXY and ALL_PROXY are cleared too, since either spelling may be read
        // from the environment.
        for (const char *name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            unsetenv(name);
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        proxyaccount::setProgramAccount({});
    }

    CHttpClient &client()
    {
        // Reinstalled on every call, so any test reaching the client through client() gets its log
        // lines collected.
        m_client.SetLogCallback([this](std::string_view line) { m_lines.emplace_back(line); });
        return m_client;
    }
    bool logged(std::string_view line) const
    {
        // Matches one whole logged line, not a substring.
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }

    LoopbackServer m_server;
    CHttpClient m_client;
    std::vector<std::string> m_lines;
};

TEST_F(HttpClientTest, GetSendsTheFormHeadersAndReadsTheBodyAsLines)
{
    httplib::Headers seen;
    std::string seenBody, seenTarget;
    m_server.get("/ad/.*", [&](const httplib::Request &req, httplib::Response &res) {
        seen = req.headers;
        seenBody = req.body;
        seenTarget = req.target;
        // Mixes LF, CRLF and a final line with no break; the client must hand back every line
        // ending as CRLF, add one at the end, and turn the Shift-JIS bytes into the program's
        // text.
        res.set_content("first\nsecond\r\n\x8d\x4c\x8d\x90", "text/plain"); // 広告 in Shift-JIS, no line end
    });
    m_server.start();

    ASSERT_TRUE(client().Connect(m_server.url("/ad/")));
    std::string response, message;
    EXPECT_EQ(
        m_client.SendRequest(HttpVerb::Get, "ad/?ver=381", "", response, message), RequestResult::Received);
    EXPECT_EQ(m_client.statusCode(), 200);
    EXPECT_EQ(response, "first\r\nsecond\r\n広告\r\n");
    EXPECT_EQ(seenTarget, "/ad/?ver=381");
    EXPECT_TRUE(seenBody.empty());
    // A missing header reads as "(none)", so a failed check names what was absent.
    auto header = [&](const char *name) {
        const auto it = seen.find(name);
        return it == seen.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(header("User-Agent"), "Velmora");
    EXPECT_EQ(header("Accept"), "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    EXPECT_EQ(header("Accept-Language"), "ja");
    EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded; charset=Shift-JIS");
    EXPECT_EQ(header("Cache-Control"), "no-cache");
    // Exactly four log lines in order: connecting to the host, request sent, status code received,
    // response received.
    EXPECT_EQ(m_lines,
        (std::vector<std::string> { m_server.host() + " に接続中です。", std::string(res::net::requestSent),
            "HTTPステータスコード 200 を受信しました。", std::string(res::net::responseReceived) }));
}

TEST_F(HttpClientTest, StatusesTheClientLeavesToTheCaller)
{
    m_server.get("/empty",
        [](const httplib::Request &, httplib::Response &res) { res.set_content("", "text/plain"); });
    m_server.get("/missing", [](const httplib::Request &, httplib::Response &res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    m_server.get("/broken", [](const httplib::Request &, httplib::Response &res) {
        res.status = 500;
        res.set_content("oops\n", "text/plain");
    });
    m_server.start();
    const struct {
        const char *path;
        int status;
        const char *body;
    } cases[] = { { "empty", 200, "" }, { "missing", 404, "not here\r\n" }, { "broken", 500, "oops\r\n" } };
    for (const auto &c : cases) {
        m_lines.clear();
        ASSERT_TRUE(client().Connect(m_server.url("/")));
        std::string response = "stale", message;
        EXPECT_EQ(
            m_client.SendRequest(HttpVerb::Get, c.path, "", response, message), RequestResult::Received);
        EXPECT_EQ(m_client.statusCode(), c.status);
        EXPECT_EQ(response, c.body);
        // The response-received line is logged only when the body is non-empty, so it is absent
        // for the empty 200 case.
        EXPECT_EQ(logged(res::net::responseReceived), *c.body != '\0') << c.path;
    }
}

TEST_F(HttpClientTest, RedirectAndAuthenticationAreReportedNotFollowed)
{
    int followed = 0;
    m_server.get("/moved", [](const httplib::Request &, httplib::Response &res) {
        res.status = 302;
        res.set_header("Location", "/elsewhere");
    });
    m_server.get("/elsewhere", [&](const httplib::Request &, httplib::Response &) { ++followed; });
    m_server.get("/secret", [](const httplib::Request &, httplib::Response &res) {
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"x\"");
    });
    m_server.start();
    // Connect with a bare host:port; later paths are relative to it.
    ASSERT_TRUE(client().Connect(m_server.host()));
    std::string response, message;
    // A 302 returns Redirected with the Location value in response and the logged message; the
    // followed counter staying 0 shows no second request went out.
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "moved", "", response, message), RequestResult::Redirected);
    EXPECT_EQ(response, "/elsewhere");
    EXPECT_EQ(message, "リダイレクトの要求を受信しました(302):/elsewhere");
    EXPECT_TRUE(logged(message));
    EXPECT_EQ(followed, 0);

    EXPECT_EQ(
        m_client.SendRequest(HttpVerb::Get, "secret", "", response, message), RequestResult::AuthRequired);
    EXPECT_EQ(response, "Basic realm=\"x\"");
    EXPECT_EQ(message, "認証情報の付加要求を受信しました：Basic realm=\"x\"");
}

TEST_F(HttpClientTest, PostSendsTheFormData)
{
    std::string body, method;
    LoopbackServer &server = m_server;
    server.any([&](const httplib::Request &req, httplib::Response &res) {
        method = req.method;
        body = req.body;
        res.set_content("ok", "text/plain");
    });
    server.start();
    ASSERT_TRUE(client().Connect(server.url("/form")));
    std::string response, message;
    EXPECT_EQ(
        m_client.SendRequest(HttpVerb::Post, "form", "a=1&b=2", response, message), RequestResult::Received);
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(body, "a=1&b=2");
}

TEST_F(HttpClientTest, AddressForms)
{
    // objectPathOf drops the scheme, host and port plus the leading slash; text with no slash
    // after the host yields an empty path.
    EXPECT_EQ(CHttpClient::objectPathOf("http://host/ad/list"), "ad/list");
    EXPECT_EQ(CHttpClient::objectPathOf("https://host:8443/"), "");
    EXPECT_EQ(CHttpClient::objectPathOf("host"), "");
    EXPECT_EQ(CHttpClient::objectPathOf("host/a/b"), "a/b");

    // A text without scheme and "/" is the whole host name.
    EXPECT_TRUE(client().Connect("intranet-server"));
    EXPECT_EQ(m_client.server(), "intranet-server");
    EXPECT_TRUE(m_client.Connect("https://intranet:8443/ad/"));
    EXPECT_EQ(m_client.server(), "intranet:8443");

    // Nothing that could smuggle a header or another request is sent.
    EXPECT_FALSE(m_client.Connect("http://evil\r\nX-Injected: 1/"));
    std::string response, message;
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "a", "", response, message), RequestResult::Failed);
    ASSERT_TRUE(m_client.Connect("http://127.0.0.1:1/"));
    // A path holding a space and CRLF fails as well, leaving the status at 0.
    EXPECT_EQ(
        m_client.SendRequest(HttpVerb::Get, "a b\r\nX: y", "", response, message), RequestResult::Failed);
    EXPECT_EQ(m_client.statusCode(), 0);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithCurlsText)
{
    std::string url;
    {
        // Letting the server go out of scope frees its port, so the request is refused; the last
        // log line must hold the transport's own error text, matched by "onnect" to cover either
        // capitalisation.
        LoopbackServer closed; // gone: nobody listens at its port
        closed.start();
        url = closed.url("/");
    }

    ASSERT_TRUE(client().Connect(url));
    std::string response, message;
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "", "", response, message), RequestResult::Failed);
    EXPECT_EQ(m_client.statusCode(), 0);
    ASSERT_FALSE(m_lines.empty());
    EXPECT_NE(m_lines.back().find("onnect"), std::string::npos) << m_lines.back();
}

TEST_F(HttpClientTest, AnOversizedAnswerFails)
{
    m_server.get("/big", [](const httplib::Request &, httplib::Response &res) {
        // One byte past kMaxResponseBytes makes the request fail and log responseTooLarge.
        res.set_content(std::string(CHttpClient::kMaxResponseBytes + 1, 'x'), "text/plain");
    });
    m_server.start();
    ASSERT_TRUE(client().Connect(m_server.url("/")));
    std::string response, message;
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "big", "", response, message), RequestResult::Failed);
    EXPECT_TRUE(logged(res::net::responseTooLarge));
}

TEST_F(HttpClientTest, StopFlagEndsAWaitingRequest)
{
    std::vector<std::string> logFile;
    std::mutex logLock;
    // The logfilelink writer is process-wide, so it is reset to nullptr afterwards to stop later
    // tests writing into this local vector.
    logfilelink::setWriter([&](std::string_view line) {
        std::lock_guard<std::mutex> guard(logLock);
        logFile.emplace_back(line);
    });
    std::atomic<bool> release { false };
    // The handler holds for up to 200 × 25 ms = 5 s unless released, so a return before 1.3 s can
    // only come from the abort flag.
    m_server.get("/slow", [&](const httplib::Request &, httplib::Response &res) {
        for (int i = 0; i < 200 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        res.set_content("late", "text/plain");
    });
    m_server.start();

    std::atomic<bool> stop { false };
    // The client is given a pointer to the flag; the stopper thread sets it 300 ms into the
    // request, and SendRequest must then return Failed.
    client().SetAbortFlag(&stop);
    ASSERT_TRUE(m_client.Connect(m_server.url("/slow")));
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    std::string response, message;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "slow", "", response, message), RequestResult::Failed);
    const auto took = std::chrono::steady_clock::now() - started;
    stopper.join();
    // Released only after the request has returned, so the handler ends and the server can shut
    // down.
    release = true;
    logfilelink::setWriter(nullptr);

    EXPECT_LT(took, std::chrono::milliseconds(300 + 1000)); // well before the server would answer
    EXPECT_TRUE(logged(res::net::aborting));
    // The abort writes exactly one line to the log file besides the aborting line in the client
    // log.
    EXPECT_EQ(logFile, std::vector<std::string> { "Session terminated from Callback func." });
}

// Asks for the account from a list, answering Cancel once the list is used up.
class ListAsker : public ProxyAccountAsker {
public:
    // Records the save flag it is offered, then hands out the next account and clears save; with
    // the list used up it returns false, which stands for Cancel.
    bool askProxyAccount(ProxyAccount &account, bool &save) override
    {
        offeredSave.push_back(save);
        if (answers.empty())
            return false;
        account = answers.front();
        answers.erase(answers.begin());
        save = false;
        return true;
    }
    std::vector<ProxyAccount> answers;
    std::vector<bool> offeredSave;
};

class ProxyTest : public HttpClientTest {
protected:
    void SetUp() override
    {
        HttpClientTest::SetUp();
        // The proxy: accepts "alice:wonder" in Basic, refuses everything else.
        m_server.any([this](const httplib::Request &req, httplib::Response &res) {
            // Requests through a proxy carry the absolute address as their target, so targets
            // holds full URLs.
            targets.push_back(req.target);
            if (req.get_header_value("Proxy-Authorization") == "Basic YWxpY2U6d29uZGVy") {
                res.set_content("through", "text/plain");
                return;
            }
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
        });
        m_server.start();
        unsetenv("no_proxy");
        // Pointing http_proxy at the loopback server, with no_proxy removed, sends every
        // example-host request through this proxy.
        setenv("http_proxy", m_server.url("").c_str(), 1);
        client().setProxyAccountAsker(&asker);
        client().setPrompter(&prompter);
    }
    ListAsker asker;
    ScriptedPrompter prompter;
    std::vector<std::string> targets;
};

TEST_F(ProxyTest, AcceptedOnTheSecondTry)
{
    asker.answers = { { "alice", "wrong" }, { "alice", "wonder" } };
    ASSERT_TRUE(m_client.Connect("http://ads.example/ad/"));
    std::string response, message;
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "ad/", "", response, message), RequestResult::Received);
    EXPECT_EQ(response, "through\r\n");
    // Three requests reach the proxy: none with credentials, the wrong pair, then the right one.
    EXPECT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets.front(), "http://ads.example/ad/");
    // The failure box precedes the second dialog only; the save flag starts set.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::net::proxyAuthFailed);
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Exclamation);
    // The second offer is false because the asker cleared the flag on its first answer and the
    // client passed that value back.
    EXPECT_EQ(asker.offeredSave, (std::vector<bool> { true, false }));
}

TEST_F(ProxyTest, CancelEndsTheRequest)
{
    ASSERT_TRUE(m_client.Connect("http://ads.example/ad/"));
    std::string response, message;
    // With no answers the asker cancels at once, the request fails with proxyAuthGivenUp, and no
    // failure box appears because no account was tried.
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "ad/", "", response, message), RequestResult::Failed);
    EXPECT_EQ(message, res::net::proxyAuthGivenUp);
    EXPECT_TRUE(logged(res::net::proxyAuthGivenUp));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(ProxyTest, TheProgramAccountGoesWithEveryRequest)
{
    // The program account goes out with each request, so each target is reached once and the asker
    // is never consulted; SendHeadRequest takes a full address and logs its own connecting line.
    proxyaccount::setProgramAccount({ "alice", "wonder" });
    EXPECT_EQ(m_client.SendHeadRequest("http://ads.example/banner/pre"), RequestResult::Received);
    ASSERT_TRUE(m_client.Connect("http://ads.example/ad/"));
    std::string response, message;
    EXPECT_EQ(m_client.SendRequest(HttpVerb::Get, "ad/", "", response, message), RequestResult::Received);
    EXPECT_EQ(
        targets, (std::vector<std::string> { "http://ads.example/banner/pre", "http://ads.example/ad/" }));
    EXPECT_TRUE(asker.offeredSave.empty());
    EXPECT_TRUE(logged("http://ads.example/banner/pre に接続します。"));
}

} // namespace
