/*
 * Tests the main window's advertisement features against a LoopbackServer that stands in for the
 * web server. SetUp points the registry at a temporary folder, registers four kinds of response
 * and starts the server. Each test calls open() with an ad location, or with none; open() writes
 * that location into the machine hive and then builds the context and window. The tests then wait
 * on the Qt event loop until the ad worker stops, and check the request count, the registry cache,
 * the widgets shown, the tabs and the commands. TearDown destroys the window before the context it
 * was built from.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "board/board_widget.h"
#include "loopback_server.h"
#include "net/ad_browser_widget.h"
#include "net/ad_worker_qt.h"
#include "net/banner_placeholder_widget.h"
#include "net/tab_ad_pages_widget.h"
#include "net/text_ad_window.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// The main window with its hives in a test folder and a loopback server that
// plays the organisation's web server.
class MainWindowAds : public testing::Test {
protected:
    void SetUp() override
    {
        // This must be set before any Registry is built: the default hive paths follow this
        // variable, so every hive the window and the tests touch lands in the temporary folder.
        setenv("VELMORA_REGISTRY_DIR", m_dir.path().c_str(), 1);
        // Keeps requests to the loopback server from going through any proxy set in the
        // environment.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        // The listing's URLs point back at this server, so every later fetch stays on the loopback
        // port and adds to requestCount.
        m_server.get("/ad/", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(
                "\n" + m_server.url("/info.txt") + "\n24\n" + m_server.url("/text.txt") + "\n", "text/plain");
        });
        // CRLF line ends with tab-separated fields: the line starting with b carries the banner
        // page URL, and the line starting with t carries the tab caption bytes and the tab page
        // URL.
        m_server.get("/info.txt", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content("5\r\n20991231\r\nfree\r\n"
                            "b\t300\t40\t0\t\t\tfirst\t"
                    + m_server.url("/banner.html")
                    + "\r\n"
                      "t\t\t\tx\t\x82\xa8\x92\x6d\x82\xe7\x82\xb9\t" // "お知らせ" in CP932
                    + m_server.url("/tab.html") + "\r\n",
                "text/plain");
        });
        // The anchor text plan inside the a tag is what the text-line branch later expects as the
        // shown link.
        m_server.get("/text.txt", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(
                "3\n20991231\nx\n0\na\t20000101\t20991231\tx\t0\tRooms: <a>plan</a>\thttp://intranet/p\n",
                "text/plain");
        });
        // A single regex pattern serves both the banner page and the tab page with the same HTML.
        m_server.get("/(banner|tab).html", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(
                "<html><body style='background:#2d6cdf;color:white'>page</body></html>", "text/html");
        });
        // start() comes last because the handlers must already be in place when listening begins.
        m_server.start();
    }
    void TearDown() override
    {
        // The window is built from *m_context, so it is destroyed first.
        m_window.reset();
        m_context.reset();
        unsetenv("VELMORA_REGISTRY_DIR");
    }

    void open(const std::string &adLocation)
    {
        // With an empty location nothing is written, so the machine hive holds no ad location at
        // all.
        if (!adLocation.empty()) {
            Registry r;
            r.setString(RegistryRoot::LocalMachine, CAdManager::kMachineKey, CAdManager::kAdLocationValue,
                adLocation);
            ASSERT_TRUE(r.save());
        }
        // The context is built only after the hive is saved, so the window reads the location that
        // was just written.
        m_context = std::make_unique<AppContext>(m_dir.path() + "/");
        m_window = std::make_unique<MainWindow>(*m_context);
        m_window->resize(800, 600);
        m_window->show();
    }

    bool logHas(std::string_view line) const
    {
        // Compares whole log lines for an exact match, not substrings.
        const auto lines = m_window->advertisements()->manager().log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Pictures of the window to look at, when a folder is named.
    void saveShot(const char *name)
    {
        if (const char *folder = std::getenv("VELMORA_AD_SHOTS")) {
            // The wait gives the pages time to render before the window is grabbed. Screenshots
            // are taken only when the folder variable is set.
            QTest::qWait(1500);
            m_window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
        }
    }

    TempDir m_dir;
    LoopbackServer m_server;
    ScriptedPrompter m_prompter;
    // While the guard lives, m_prompter is the current prompter, so prompts from the window are
    // recorded rather than shown. Members are destroyed in reverse order, so the window and
    // context go before the guard, the server and the folder.
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowAds, NothingConfiguredNothingSentNothingShown)
{
    open("");
    // Gives a worker time to send a request if one were wrongly started.
    QTest::qWait(300);
    EXPECT_EQ(m_server.requestCount(), 0);
    EXPECT_FALSE(m_window->advertisements()->manager().workerRunning());
    EXPECT_TRUE(logHas(res::net::noAdLocation));
    EXPECT_TRUE(m_window->bannerArea()->isHidden());
    EXPECT_EQ(m_window->bannerBrowser(), nullptr); // the browser engine is never started
    // The ad-related commands stay enabled even with no location configured.
    for (res::Command c :
        { res::Command::CommunicationLog, res::Command::ReloadAdvertisements, res::Command::ProxySettings })
        EXPECT_TRUE(m_window->commands().isEnabled(c));
    // Reloading sends nothing either.
    m_window->commands().execute(res::Command::ReloadAdvertisements);
    QTest::qWait(200);
    EXPECT_EQ(m_server.requestCount(), 0);
    // No fetch took place, so no cached info URL key exists in the user hive.
    EXPECT_FALSE(Registry().keyExists(RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\AdinfoUrl"));
}

TEST_F(MainWindowAds, FetchesCachesAndShows)
{
    open(m_server.url("/ad/"));
    AdWorkerHost *ads = m_window->advertisements();
    EXPECT_FALSE(m_window->bannerArea()->isHidden());
    // The wait ends once the worker has stopped and either the placeholder has left state 1 or the
    // banner browser has an address. It gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const bool shown = m_window->bannerPlaceholder()->displayState() != 1
                || (m_window->bannerBrowser() && !m_window->bannerBrowser()->address().empty());
            return !ads->manager().workerRunning() && shown;
        },
        20000));
    QTest::qWait(100); // the results' queued call
    const Registry hive;
    // The cached URL is the info.txt address taken from the /ad/ listing.
    EXPECT_EQ(hive.string(RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\AdinfoUrl", "URL"),
        m_server.url("/info.txt"));
    QTabBar *tabs = m_window->findChild<QTabBar *>();
    // Without a browser engine, the results are shown as a text line and no banner or tab is
    // checked.
    if (!AdBrowser::available()) {
        // The text line with the fetched ad, the logo beside it.
        ASSERT_NE(m_window->textAdWindow(), nullptr);
        // This is the anchor text from the text.txt line served in SetUp.
        EXPECT_EQ(m_window->textAdWindow()->rotation().shown().link, "plan");
        EXPECT_EQ(m_window->bannerPlaceholder()->displayState(), 3);
        EXPECT_TRUE(logHas(res::net::browserUnavailable1));
        saveShot("text_line.png");
        return;
    }
    // The banner in its browser, and the tab after the board's tabs.
    EXPECT_TRUE(hive.string(RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\Adinfo", "Raw"));
    ASSERT_NE(m_window->bannerBrowser(), nullptr);
    EXPECT_EQ(m_window->bannerBrowser()->address(), m_server.url("/banner.html"));
    EXPECT_TRUE(m_window->bannerPlaceholder()->isHidden());
    EXPECT_EQ(m_window->bannerArea()->maximumHeight(), 42);
    ASSERT_GE(tabs->count(), 3);
    // The ad tab comes after the board's tabs, so it is the last one.
    const int adTab = tabs->count() - 1;
    // The caption is the CP932 bytes from info.txt, decoded.
    EXPECT_EQ(tabs->tabText(adTab), QStringLiteral("お知らせ"));

    saveShot("banner.png");
    tabs->setCurrentIndex(adTab);
    EXPECT_EQ(int(m_window->mode()), 3);
    EXPECT_TRUE(m_window->board()->isHidden());
    EXPECT_EQ(m_window->statusText(), QStringLiteral("　"));
    AdBrowser *page = m_window->tabAdPages()->browser(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->address(), m_server.url("/tab.html"));
    saveShot("tab.png");
    // F5 on the tab loads its page again.
    const int navigations = page->navigations();
    m_window->commands().execute(res::Command::Refresh);
    EXPECT_EQ(page->navigations(), navigations + 1);
    EXPECT_EQ(page->address(), m_server.url("/tab.html"));

    // Reload is refused on an advertisement tab.
    m_window->commands().execute(res::Command::ReloadAdvertisements);
    // Exactly one prompt is recorded: the refusal, and nothing else.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::net::reloadOnAdTab);

    // F12 from the last tab returns to the list; the page is hidden, not reloaded.
    m_window->commands().execute(res::Command::NextMode);
    EXPECT_EQ(m_window->mode(), DisplayMode::List);
    EXPECT_FALSE(m_window->board()->isHidden());
    EXPECT_TRUE(page->isHidden());
    tabs->setCurrentIndex(adTab);
    EXPECT_EQ(page->navigations(), navigations + 1); // chosen again: not loaded again
    // Leaves the ad tab first, because a reload on it would be refused.
    tabs->setCurrentIndex(0);

    // Reload elsewhere drops the caches and the tabs until the new results.
    m_window->commands().execute(res::Command::ReloadAdvertisements);
    // The ad tab is removed at once, so the count falls back to the board's tabs.
    EXPECT_EQ(tabs->count(), adTab);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !ads->manager().workerRunning() && tabs->count() == adTab + 1; }, 20000));
}

} // namespace
