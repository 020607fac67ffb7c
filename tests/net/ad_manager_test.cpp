/*
 * Drives CAdManager against a loopback HTTP server. A location list at /ad/ names the banner
 * information and text-ad addresses. A worker thread fetches them, caches them under registry
 * keys, and reports through hooks, log lines and prompts. Each manager gets a Setup with a fixed
 * clock, a registry factory over the test's TempDir, and hooks that record display states and
 * readiness. Tests wait for the worker to end before reading results. A cache written by one
 * manager is seen by the next one, which is how reuse is tested.
 */
#include "loopback_server.h"
#include "net/ad_info_cache.h"
#include "net/ad_manager.h"
#include "net/log_file_link.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

// A fixed clock: the Received stamps are 202403071200, and each ad's period is judged against this
// moment.
const DateTime kNow = DateTime::fromFields(2024, 3, 7, 12, 0);

// Banner (b) and tab (t) lines each come as one entry whose period has not ended and one whose end
// has passed. The results test expects only the first of each to be used.
const char kAdInfo[] = "7\r\n20240401\r\nfree\r\n"
                       "d\thttp://ads/pre\r\n"
                       "b\t468\t60\t1\t20240301\t\tspring\thttp://ads/b1.html\r\n"
                       "b\t468\t60\t1\t20240101\t20240131\twinter\thttp://ads/b0.html\r\n"
                       "t\t20240301\t\tx\tNews\thttp://ads/t1.html\r\n"
                       "t\t20240101\t20240131\tx\tOld\thttp://ads/t0.html\r\n";
const char kTextAds[]
    = "2\n20240401\nx\n1\na\t20240301\t20240331\tx\t1\t<a>\x8c\xa9\x82\xe9</a>\thttp://ads/p\n";

class AdManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Keeps requests to the loopback server from going through a proxy set in the environment.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        // Handlers run on server threads, which is why the request counters are atomic.
        m_server.get("/ad/", [this](const httplib::Request &, httplib::Response &res) {
            ++locationRequests;
            res.status = locationStatus;
            res.set_content(locationBody, "text/plain");
        });
        m_server.get("/info.txt", [this](const httplib::Request &, httplib::Response &res) {
            ++infoRequests;
            res.set_content(kAdInfo, "text/plain");
        });
        m_server.get("/text.txt", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(kTextAds, "text/plain");
        });
        // Holds the request open for up to 5 seconds (200 × 25 ms) unless release is set, so
        // stopWorker can be tested in the middle of a request.
        m_server.get("/slow/", [this](const httplib::Request &, httplib::Response &res) {
            for (int i = 0; i < 200 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            res.set_content("", "text/plain");
        });
        m_server.start();
        // Set after start(), because url() needs the server's address. The list has an empty first
        // line, the banner information address, the hours, and the text-ad address.
        locationBody = "\n" + m_server.url("/info.txt") + "\n24\n" + m_server.url("/text.txt") + "\n";
        // Log-file lines come from the worker thread, so they are collected under m_logFileLock.
        // TearDown removes the writer so it does not outlive the fixture.
        logfilelink::setWriter([this](std::string_view line) {
            std::lock_guard<std::mutex> guard(m_logFileLock);
            m_logFile.emplace_back(line);
        });
    }
    void TearDown() override { logfilelink::setWriter(nullptr); }

    std::unique_ptr<Registry> registry() const
    {
        return std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg"));
    }

    std::unique_ptr<CAdManager> manager(const std::string &adLocation, bool bannerBrowser)
    {
        CAdManager::Setup setup;
        setup.adLocation = adLocation;
        setup.hasBannerBrowser = bannerBrowser;
        // A factory, so the manager opens the hive again each time and sees keys that the test
        // drops or edits.
        setup.registry = [this] { return registry(); };
        setup.now = [] { return kNow; };
        setup.prompter = &m_prompter;
        setup.hooks.displayState = [this](int state) {
            std::lock_guard<std::mutex> guard(m_logFileLock);
            states.push_back(state);
        };
        // Its return value tells the manager whether a text-ad window took the ads; false makes
        // them count as unusable.
        setup.hooks.refreshTextAd = [this] { return textAdWindow; };
        setup.hooks.adInfoReady = [this] { ++ready; };
        return std::make_unique<CAdManager>(std::move(setup));
    }

    static void waitFor(const CAdManager &m)
    {
        // Polls for up to 10 seconds (400 × 25 ms). The assert fails the test if the worker is
        // still running after that.
        for (int i = 0; i < 400 && m.workerRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_FALSE(m.workerRunning());
    }

    static bool hasLine(const CAdManager &m, std::string_view line)
    {
        // log() is not const, hence the cast.
        const auto lines = const_cast<CAdManager &>(m).log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Deletes a cache key and saves, so the next manager has to ask the server again.
    void dropKey(const char *key) const
    {
        auto r = registry();
        r->deleteKey(RegistryRoot::CurrentUser, key);
        r->saveUser();
    }

    std::optional<std::string> cached(const char *key, const char *name) const
    {
        return registry()->string(RegistryRoot::CurrentUser, key, name);
    }

    TempDir m_dir;
    LoopbackServer m_server;
    ScriptedPrompter m_prompter;
    std::mutex m_logFileLock;
    std::vector<std::string> m_logFile;
    std::vector<int> states;
    std::string locationBody;
    int locationStatus = 200;
    std::atomic<bool> release { false };
    std::atomic<int> locationRequests { 0 }, infoRequests { 0 }, ready { 0 };
    bool textAdWindow = true;
};

TEST_F(AdManagerTest, WithoutAnAddressNothingStartsAndTheLogSaysSoOnce)
{
    auto m = manager("", false);
    EXPECT_FALSE(m->StartAdWorker());
    // A second call must not log the missing address again.
    EXPECT_FALSE(m->StartAdWorker());
    EXPECT_FALSE(m->workerRunning());
    EXPECT_EQ(m->log().lines(), std::vector<std::string> { std::string(res::net::noAdLocation) });
    EXPECT_EQ(m_server.requestCount(), 0);
    EXPECT_EQ(ready, 0);
}

TEST_F(AdManagerTest, TextAdsFetchedCachedAndTheLocationReused)
{
    auto m = manager(m_server.url("/ad/"), false);
    ASSERT_TRUE(m->StartAdWorker());
    waitFor(*m);
    EXPECT_EQ(ready, 1);
    // With no banner browser, the worker reports one display state, 3.
    EXPECT_EQ(states, std::vector<int> { 3 });
    EXPECT_EQ(locationRequests, 1);
    EXPECT_EQ(m->adLocation().hours, 24);
    EXPECT_EQ(cached(AdLocation::kCacheKey, "URL"), m_server.url("/info.txt"));
    EXPECT_EQ(cached(AdLocation::kCacheKey, "URL2"), m_server.url("/text.txt"));
    // Received is the fixed clock written as year, month, day, hour and minute.
    EXPECT_EQ(cached(AdLocation::kCacheKey, "Received"), "202403071200");
    EXPECT_EQ(registry()->dword(RegistryRoot::CurrentUser, AdLocation::kCacheKey, "Hours"), 24u);
    const TextAdInfo text = m->textAdInfo();
    ASSERT_EQ(text.ads.size(), 1u);
    EXPECT_EQ(text.ads[0].link, "見る");
    EXPECT_TRUE(hasLine(*m, res::net::locationFromServer));
    EXPECT_TRUE(hasLine(*m, res::net::textAdFromServer));
    // The log file link frames the whole worker run with ThreadProc entry and exit lines.
    EXPECT_EQ(m_logFile.front(), "ThreadProc() ->");
    EXPECT_EQ(m_logFile.back(), "ThreadProc() <-");

    // A new worker (and a new manager, as after a restart) takes the list from the cache.
    auto again = manager(m_server.url("/ad/"), false);
    ASSERT_TRUE(again->StartAdWorker());
    waitFor(*again);
    // The request count stays at 1, because the cached list is used without asking the server.
    EXPECT_EQ(locationRequests, 1);
    EXPECT_TRUE(hasLine(*again, res::net::locationFromCache));
}

TEST_F(AdManagerTest, WithoutATextAdWindowTheTextAdsCountAsUnusable)
{
    textAdWindow = false;
    auto m = manager(m_server.url("/ad/"), false);
    m->StartAdWorker();
    waitFor(*m);
    EXPECT_TRUE(hasLine(*m, res::net::textAdUnusable));
    EXPECT_EQ(states, std::vector<int> { 2 });
}

TEST_F(AdManagerTest, BannersFetchedCachedAndReused)
{
    auto m = manager(m_server.url("/ad/"), true);
    m->StartAdWorker();
    waitFor(*m);
    EXPECT_EQ(infoRequests, 1);
    // With a banner browser, the worker sends no display state; states come later through
    // ProcessAdResults.
    EXPECT_TRUE(states.empty());
    // The banner information is cached exactly as the raw text received.
    EXPECT_EQ(cached(adinfocache::kKey, "Raw"), std::string(kAdInfo));
    EXPECT_EQ(cached(adinfocache::kKey, "Received"), "202403071200");

    m->StartAdWorker();
    waitFor(*m);
    EXPECT_EQ(infoRequests, 1);
    EXPECT_EQ(locationRequests, 1);
    EXPECT_TRUE(hasLine(*m, res::net::adInfoFromCache));
    // adInfoReady fires on both runs, whether the information came from the server or from the
    // cache.
    EXPECT_EQ(ready, 2);
}

TEST_F(AdManagerTest, LocationListForms)
{
    // An empty body logs locationEmpty. An address with no hours line still counts as a list from
    // the server. A body with a non-empty first line is a server message: its literal \n becomes
    // CRLF, and it is shown as a stop prompt.
    const struct {
        const char *what;
        std::string body;
        std::string_view logged;
        std::vector<int> states;
    } cases[] = {
        { "empty", "", res::net::locationEmpty, { 2 } },
        { "address, hours empty", "\n" + m_server.url("/info.txt") + "\n", res::net::locationFromServer, {} },
        { "message", "Moved to the new server.\\nAsk the desk.\n", res::net::locationFailed, { 2 } },
    };
    for (const auto &c : cases) {
        // Dropping the cached list for each case makes every manager ask the server again.
        dropKey(AdLocation::kCacheKey);
        states.clear();
        m_prompter.clear();
        locationBody = c.body;
        auto m = manager(m_server.url("/ad/"), false);
        m->StartAdWorker();
        waitFor(*m);
        EXPECT_TRUE(hasLine(*m, c.logged)) << c.what;
        EXPECT_EQ(states, c.states) << c.what;
    }
    // The last one was the server's message, shown once with the stop icon.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text,
        "下記のメッセージを、広告所在情報サーバーから取得しました。\r\nMoved to the new server.\r\nAsk the "
        "desk.");
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Stop);
}

TEST_F(AdManagerTest, HoursZeroAndNoTextAdAddress)
{
    // An empty hours line stores Hours as 0, and with no text-ad address nothing is fetched for
    // text ads, but readiness still fires.
    locationBody = "\n" + m_server.url("/info.txt") + "\n\n";
    auto m = manager(m_server.url("/ad/"), false);
    m->StartAdWorker();
    waitFor(*m);
    EXPECT_EQ(registry()->dword(RegistryRoot::CurrentUser, AdLocation::kCacheKey, "Hours"), 0u);
    EXPECT_EQ(cached(AdLocation::kCacheKey, "URL2"), "");
    EXPECT_FALSE(hasLine(*m, res::net::textAdFromServer));
    EXPECT_EQ(ready, 1);
}

TEST_F(AdManagerTest, ThreeTriesThenGivesUp)
{
    locationStatus = 500;
    locationBody = "server trouble";
    auto m = manager(m_server.url("/ad/"), false);
    m->StartAdWorker();
    waitFor(*m);
    // A 500 response is tried three times in all, with a log line each time. After that the list
    // counts as empty, and the response body reaches the log file with CRLF added.
    EXPECT_EQ(locationRequests, 3);
    const std::string failure
        = m_server.url("/ad/") + "からの情報取得エラー：HTTP StatusCode 500 が発生しました。";
    const auto lines = m->log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), failure), 3);
    EXPECT_TRUE(hasLine(*m, res::net::locationEmpty));
    EXPECT_EQ(states, std::vector<int> { 2 });
    EXPECT_NE(std::find(m_logFile.begin(), m_logFile.end(), "server trouble\r\n"), m_logFile.end());
}

TEST_F(AdManagerTest, StopEndsTheWorkerWithoutResults)
{
    auto m = manager(m_server.url("/slow/"), false);
    m->StartAdWorker();
    // The pause lets the worker reach the /slow/ request before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto started = std::chrono::steady_clock::now();
    // stopWorker must return long before the server answers. release is set afterwards so the
    // server's handler ends too.
    m->stopWorker();
    release = true;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_FALSE(m->workerRunning());
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(hasLine(*m, res::net::aborting));
}

TEST_F(AdManagerTest, Reload)
{
    auto m = manager(m_server.url("/ad/"), false);
    m->StartAdWorker();
    waitFor(*m);
    ASSERT_TRUE(registry()->keyExists(RegistryRoot::CurrentUser, AdLocation::kCacheKey));

    // Refused while an advertisement tab is selected: nothing changes.
    EXPECT_FALSE(m->reload(true));
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::net::reloadOnAdTab);
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(m->workerRunning());

    auto r = registry();
    // A value placed under adinfocache::kKey lets the test show that reload deletes the banner
    // cache key.
    r->setString(RegistryRoot::CurrentUser, adinfocache::kKey, "Raw", "x");
    r->saveUser();
    EXPECT_TRUE(m->reload(false));
    waitFor(*m);
    EXPECT_TRUE(hasLine(*m, res::net::reloadRequested));
    // A second location request shows that the cached location list was dropped too.
    EXPECT_EQ(locationRequests, 2);
    EXPECT_FALSE(registry()->keyExists(RegistryRoot::CurrentUser, adinfocache::kKey));
}

TEST(AdManagerAddresses, WwwVariant)
{
    const std::pair<const char *, const char *> cases[] = {
        { "http://intra.example/ad/", "http://www.intra.example/ad/" },
        { "https://intra.example:8443/ad/", "https://www.intra.example:8443/ad/" },
        { "http://www.intra.example/ad/", "http://www.intra.example/ad/" },
        { "http://10.0.0.5:8080/ad/", "http://10.0.0.5:8080/ad/" },
        { "http://[::1]/ad/", "http://[::1]/ad/" },
    };
    for (const auto &[url, expected] : cases)
        EXPECT_EQ(CAdManager::wwwVariant(url), expected);
}

// The main window's side, recorded.
class RecordingWindows : public AdWindows {
public:
    bool hasBannerBrowser() const override { return true; }
    void setDisplayState(int state) override { states.push_back(state); }
    void recomputeLayout() override { ++layouts; }
    void showBanner(const std::string &page) override { pages.push_back(page); }
    void setTabAds(const std::vector<std::string> &c) override { captions = c; }
    void processVersions(const AdInfo &, const TextAdInfo &) override { ++versionRuns; }
    std::vector<int> states;
    std::vector<std::string> pages, captions;
    int layouts = 0, versionRuns = 0;
};

TEST_F(AdManagerTest, ResultsReachTheWindows)
{
    auto m = manager(m_server.url("/ad/"), true);
    m->StartAdWorker();
    waitFor(*m);
    RecordingWindows windows;
    // ProcessAdResults runs on the test thread once the worker has ended.
    m->ProcessAdResults(windows);
    // Only the banner whose period includes the fixed clock is shown.
    EXPECT_EQ(windows.pages, std::vector<std::string> { "http://ads/b1.html" });
    EXPECT_EQ(windows.states, std::vector<int> { 3 }); // the winter banner is over
    EXPECT_TRUE(hasLine(*m, res::net::bannerExpired));
    EXPECT_EQ(windows.captions, std::vector<std::string> { "News" });
    EXPECT_EQ(m->tabPages(), std::vector<std::string> { "http://ads/t1.html" });
    EXPECT_EQ(windows.versionRuns, 1);

    // Unusable information: the placeholder, and no version processing.
    dropKey(adinfocache::kKey);
    dropKey(AdLocation::kCacheKey);
    // Nothing listens on port 1 of the loopback address, so every fetch fails and no information
    // is usable.
    auto failing = manager("http://127.0.0.1:1/ad/", true);
    failing->StartAdWorker();
    waitFor(*failing);
    RecordingWindows empty;
    failing->ProcessAdResults(empty);
    EXPECT_EQ(empty.states, std::vector<int> { 2 });
    EXPECT_EQ(empty.versionRuns, 0);
}

} // namespace
