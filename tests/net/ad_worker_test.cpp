/*
 * Tests that the ad worker host fetches on a worker thread but delivers every callback, prompt and
 * proxy-account dialog on the UI thread, and that stop returns promptly. Each test builds a host
 * whose registry factory opens two files in a temp dir. It stores the ad address there as the
 * machine-level ad location value and points it at a LoopbackServer. It then spins the Qt event
 * loop until results arrive. SetUp clears the proxy variables and the program account so that one
 * test's proxy cannot leak into the next; the proxy tests remove no_proxy themselves.
 */
#include "loopback_server.h"
#include "net/ad_worker_qt.h"
#include "net/proxy_account_dialog.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// Records prompts and the thread that showed them.
class ThreadNotingPrompter : public ScriptedPrompter {
public:
    // Notes the calling thread before delegating, so threads[i] pairs with the i-th recorded
    // prompt and can be compared with the application thread.
    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override
    {
        threads.push_back(QThread::currentThread());
        return ScriptedPrompter::show(text, icon, buttons);
    }
    std::vector<QThread *> threads;
};

class AdWorkerHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : { "http_proxy", "https_proxy", "all_proxy" })
            unsetenv(name);
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        proxyaccount::setProgramAccount({});
    }

    void setAdLocation(const std::string &url)
    {
        // Opens its own Registry over the same two files the host's factory opens, so the saved
        // value is what the host reads when start looks for the ad location.
        Registry r(m_dir.file("user.reg"), m_dir.file("machine.reg"));
        r.setString(RegistryRoot::LocalMachine, CAdManager::kMachineKey, CAdManager::kAdLocationValue, url);
        ASSERT_TRUE(r.save());
    }

    std::unique_ptr<AdWorkerHost> host()
    {
        AdWorkerHost::Options options;
        // The host gets a factory rather than a Registry, so it opens its own instance each time
        // it needs one; every instance points at this fixture's temp files.
        options.registry = [this] {
            return std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg"));
        };
        options.useDesktopSecrets = false;
        return std::make_unique<AdWorkerHost>(options);
    }

    // Runs the event loop until the condition holds (at most 10 s).
    static bool spinUntil(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        // Processing events in 20 ms slices lets calls queued by the worker run on this thread;
        // the condition is checked once more after the loop so the result reflects the state at
        // timeout.
        while (!condition() && timer.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    TempDir m_dir;
    LoopbackServer m_server;
};

// With no ad location stored, start returns false, no display state is emitted, the server sees no
// request, and the log holds only the no-location line.
TEST_F(AdWorkerHostTest, NoAddressNoWorkerNoConnection)
{
    m_server.start();
    auto h = host();
    std::vector<int> states;
    h->setDisplayStateHandler([&](int s) { states.push_back(s); });
    EXPECT_FALSE(h->start());
    // One event pass, so any queued state change would already have landed before states is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(m_server.requestCount(), 0);
    EXPECT_EQ(h->manager().log().lines(), std::vector<std::string> { std::string(res::net::noAdLocation) });
}

TEST_F(AdWorkerHostTest, ResultsAndStatesArriveOnTheUiThread)
{
    // The location answer puts the info and text-ad addresses on their own lines; the text file
    // holds a single ad whose dates run from 20000101 to 20991231.
    m_server.get("/ad/", [this](const httplib::Request &, httplib::Response &res) {
        res.set_content(
            "\n" + m_server.url("/info.txt") + "\n24\n" + m_server.url("/text.txt") + "\n", "text/plain");
    });
    m_server.get("/text.txt", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("1\n20991231\nx\n0\na\t20000101\t20991231\tx\t1\tad\thttp://ads/p\n", "text/plain");
    });
    m_server.start();
    setAdLocation(m_server.url("/ad/"));

    auto h = host();
    std::vector<int> states;
    std::vector<QThread *> threads;
    int results = 0;
    h->setDisplayStateHandler([&](int s) {
        states.push_back(s);
        threads.push_back(QThread::currentThread());
    });
    h->setTextAdHandler([&] {
        threads.push_back(QThread::currentThread());
        return true;
    });
    h->setResultsHandler([&] {
        ++results;
        threads.push_back(QThread::currentThread());
    });
    ASSERT_TRUE(h->start());
    ASSERT_TRUE(spinUntil([&] { return results == 1; }));
    // The display handler must see exactly state 1, then state 3, and nothing else for this run.
    EXPECT_EQ(states, (std::vector<int> { 1, 3 }));
    // All three handlers pushed into threads, so this checks every callback ran on the
    // application's thread.
    for (QThread *t : threads)
        EXPECT_EQ(t, QApplication::instance()->thread());
    EXPECT_EQ(h->manager().textAdInfo().ads.size(), 1u);
}

TEST_F(AdWorkerHostTest, ServerMessageAndProxyDialogShownByTheUiThread)
{
    // A proxy that wants "alice:wonder" and then answers with a message.
    m_server.any([](const httplib::Request &req, httplib::Response &res) {
        // Without the expected Basic credential the server behaves as a proxy demanding
        // authentication with 407; with it, it answers with a one-line message body.
        if (req.get_header_value("Proxy-Authorization") != "Basic YWxpY2U6d29uZGVy") {
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"p\"");
            return;
        }
        res.set_content("Closed today.\n", "text/plain");
    });
    m_server.start();
    // Removing no_proxy and pointing http_proxy at the loopback server sends the request for the
    // example host through it as a proxy.
    unsetenv("no_proxy");
    setenv("http_proxy", m_server.url("").c_str(), 1);
    setAdLocation("http://ads.example/ad/");

    ThreadNotingPrompter prompter;
    PrompterGuard guard(prompter);
    // Fill in the account dialog when it comes up.
    int dialogs = 0;
    QThread *dialogThread = nullptr;
    QTimer filler;
    // Fired every 20 ms, the timer looks for the modal proxy dialog, fills its first two line
    // edits in order, accepts it and records the thread it ran on.
    QObject::connect(&filler, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CProxyAccountDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++dialogs;
        dialogThread = QThread::currentThread();
        const auto edits = dialog->findChildren<QLineEdit *>();
        edits.at(0)->setText(QStringLiteral("alice"));
        edits.at(1)->setText(QStringLiteral("wonder"));
        dialog->accept();
    });
    filler.start(20);

    auto h = host();
    int results = 0;
    h->setResultsHandler([&] { ++results; });
    ASSERT_TRUE(h->start());
    ASSERT_TRUE(spinUntil([&] { return results == 1; }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dialogThread, QApplication::instance()->thread());
    // The server's message reaches the user as exactly one prompt: a fixed lead sentence, CRLF,
    // then the body without its trailing newline, shown on the UI thread.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text,
        "下記のメッセージを、広告所在情報サーバーから取得しました。\r\nClosed today.");
    EXPECT_EQ(prompter.threads[0], QApplication::instance()->thread());
}

TEST_F(AdWorkerHostTest, StopDropsACallTheUiThreadHasNotBegun)
{
    // Every request gets 407, so the worker always needs an account and ends up waiting for the
    // dialog.
    m_server.any([](const httplib::Request &, httplib::Response &res) {
        res.status = 407;
        res.set_header("Proxy-Authenticate", "Basic realm=\"p\"");
    });
    m_server.start();
    unsetenv("no_proxy");
    setenv("http_proxy", m_server.url("").c_str(), 1);
    setAdLocation("http://ads.example/ad/");

    auto h = host();
    ASSERT_TRUE(h->start());
    // The worker now waits for the account dialog, which this thread never
    // shows: stopping must not hang.
    QThread::msleep(300);
    QElapsedTimer timer;
    timer.start();
    h->stop();
    // The 2 s bound shows stop did not wait on the dialog; afterwards the manager reports no
    // running worker.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(h->manager().workerRunning());
}

} // namespace
