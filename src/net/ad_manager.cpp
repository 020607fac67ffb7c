/*
 * Drives the advertisement fetch on one background thread. StartAdWorker launches AdWorker, which
 * reads the cached advertisement information. When that is not usable, or there is no banner
 * browser, it gets the ad location from its cache or the server and then fetches either the banner
 * information or the text ads. Results go into m_adInfo, m_textAdInfo and m_location under
 * m_dataLock, and the hooks report display states and completion, after which the user-interface
 * thread reads copies in ProcessAdResults. m_stopRequest is both the stop signal and the HTTP
 * abort flag.
 */
#include "net/ad_manager.h"

#include "net/ad_info_cache.h"
#include "net/compact_date.h"
#include "net/http_client.h"
#include "net/log_file_link.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/format.h"
#include "res/net_texts.h"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

#ifndef VELMORA_NET_VERSION
#define VELMORA_NET_VERSION 381
#endif

namespace {

// Interval at which stopWorker rechecks whether the worker has cleared m_workerRunning.
constexpr auto kStopPoll = std::chrono::milliseconds(50);

// The lowest nice value for this thread alone (on Linux a thread has its
// own). SCHED_IDLE would starve the worker for seconds while the machine is
// busy; nice 19 still yields to everything else.
void lowerToIdlePriority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

bool isIpAddress(std::string_view host)
{
    // A bracketed host is taken as an IPv6 literal.
    if (!host.empty() && host.front() == '[')
        return true;
    const size_t colon = host.find(':');
    // Any port is cut off before the digit-and-dot test, so a numeric host with a port still
    // counts.
    host = host.substr(0, colon);
    return !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace

CAdManager::CAdManager(Setup setup)
    : m_setup(std::move(setup))
{
    // Empty factories are replaced by the standard registry and the system clock.
    if (!m_setup.registry)
        m_setup.registry = [] { return std::make_unique<Registry>(); };
    if (!m_setup.now)
        m_setup.now = [] { return DateTime::now(); };
}

CAdManager::~CAdManager()
{
    stopWorker();
}

std::string CAdManager::configuredAdLocation(const Registry &registry)
{
    return registry.string(RegistryRoot::LocalMachine, kMachineKey, kAdLocationValue).value_or("");
}

DateTime CAdManager::now() const
{
    return m_setup.now();
}

void CAdManager::stopWorker()
{
    // The flag stays set on return and only StartAdWorker clears it, so a stopped manager keeps
    // suppressing display states.
    m_stopRequest = true;
    // The worker clears m_workerRunning as its last step, so after this loop the join returns
    // almost at once.
    while (m_workerRunning.load())
        std::this_thread::sleep_for(kStopPoll);
    if (m_worker.joinable())
        m_worker.join();
}

bool CAdManager::StartAdWorker()
{
    stopWorker();
    m_stopRequest = false;
    if (m_setup.adLocation.empty()) {
        // m_toldNoAdLocation limits the notice to the first refused start; later calls still
        // return false.
        if (!m_toldNoAdLocation)
            AddLogLine(res::net::noAdLocation);
        m_toldNoAdLocation = true;
        return false;
    }
    AddLogLine(res::net::workerStarting);
    // Marked here, not in the thread, so that a start right after this one
    // already waits for it.
    m_workerRunning = true;
    // The thread captures this, so the manager must outlive it; the destructor's stopWorker waits
    // for it.
    m_worker = std::thread([this] { AdWorker(); });
    return true;
}

bool CAdManager::reload(bool adTabSelected)
{
    if (adTabSelected) {
        Prompter &prompter = m_setup.prompter ? *m_setup.prompter : Prompter::current();
        prompter.show(res::net::reloadOnAdTab, PromptIcon::Exclamation, PromptButtons::Ok);
        return false;
    }
    // The running worker goes first, so that it cannot write a cache after
    // the caches were dropped.
    stopWorker();
    AddLogLine(res::net::reloadRequested);
    auto registry = m_setup.registry();
    // Deleting the location key leaves the new worker with an empty check, so it cannot take the
    // location from its cache.
    registry->deleteKey(RegistryRoot::CurrentUser, adinfocache::kKey);
    registry->deleteKey(RegistryRoot::CurrentUser, AdLocation::kCacheKey);
    registry->saveUser();
    // The result of StartAdWorker is not passed on; true only means the caches were dropped.
    StartAdWorker();
    return true;
}

bool CAdManager::FetchText(const std::string &address, std::string &body, std::string &error)
{
    body.clear();
    CHttpClient client;
    client.SetLogCallback([this](std::string_view line) { AddLogLine(line); });
    // Every request of the worker shares m_stopRequest as its abort flag, and so does the HEAD
    // request in ProcessAdResults.
    client.SetAbortFlag(&m_stopRequest);
    client.setPrompter(m_setup.prompter);
    client.setProxyAccountAsker(m_setup.asker);
    client.Connect(address);
    // The version query is appended to the address's object path, while Connect is given the full
    // address.
    const std::string path
        = CHttpClient::objectPathOf(address) + "?ver=" + std::to_string(VELMORA_NET_VERSION);
    std::string response, message;
    const RequestResult result = client.SendRequest(HttpVerb::Get, path, {}, response, message);
    // Only a received answer with status 200 counts; any other status, including other 2xx codes,
    // is a failure.
    if (result == RequestResult::Received && client.statusCode() == 200) {
        body = std::move(response);
        error.clear();
        return true;
    }
    // A nonzero status is named in the error; without a status code the generic failure text is
    // used.
    error = client.statusCode() != 0 ? res::format(res::net::statusCodeError, client.statusCode())
                                     : std::string(res::net::requestFailed);
    logfilelink::write(error);
    if (!response.empty())
        logfilelink::write(response);
    // Unlike the error, the body is returned even on failure; the callers here ignore it.
    body = std::move(response);
    return false;
}

std::string CAdManager::wwwVariant(const std::string &url)
{
    size_t hostStart = url.find("://");
    // Without a scheme the host starts at index 0.
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    // Without a path the host runs to the end of the string.
    const size_t hostEnd = std::min(url.find('/', hostStart), url.size());
    const std::string_view host = std::string_view(url).substr(hostStart, hostEnd - hostStart);
    if (host.starts_with("www.") || isIpAddress(host))
        return url;
    return url.substr(0, hostStart) + "www." + url.substr(hostStart);
}

bool CAdManager::FetchAdLocation(Registry &registry)
{
    {
        std::lock_guard<std::mutex> guard(m_dataLock);
        // m_location is cleared first, so every early return leaves an empty, unusable location
        // for runWorker's second check.
        m_location = AdLocation();
    }
    const std::string &first = m_setup.adLocation;
    // Three tries: the configured address, its www form, then the configured address again.
    const std::string tries[] = { first, wwwVariant(first), first };
    std::string body, error;
    bool fetched = false;
    for (const std::string &address : tries) {
        if (FetchText(address, body, error)) {
            fetched = true;
            break;
        }
        AddLogLine(address + std::string(res::net::fetchErrorFrom) + error);
        // A stop request ends the tries at once, before the next address.
        if (stopped())
            return false;
    }
    // After three failures the body is dropped, so parse sees an empty body rather than an error
    // page.
    if (!fetched)
        body.clear();

    AdLocation location;
    std::string message;
    switch (location.parse(body, message)) {
    case AdLocation::ParseResult::Empty:
        AddLogLine(res::net::locationEmpty);
        return false;
    case AdLocation::ParseResult::Message: {
        const std::string text = std::string(res::net::serverMessage) + "\r\n" + message;
        Prompter &prompter = m_setup.prompter ? *m_setup.prompter : Prompter::current();
        prompter.show(text, PromptIcon::Stop, PromptButtons::Ok);
        AddLogLine(text);
        return false;
    }
    case AdLocation::ParseResult::List:
        break;
    }
    // parse leaves the receipt time to the caller; it is set here, before save computes the check
    // over it.
    location.received = now();
    location.save(registry);
    std::lock_guard<std::mutex> guard(m_dataLock);
    // m_location is published only after the cache was written.
    m_location = location;
    return true;
}

void CAdManager::requestDisplayState(int state)
{
    // After a stop request no display state is reported.
    if (!stopped() && m_setup.hooks.displayState)
        m_setup.hooks.displayState(state);
}

void CAdManager::AdWorker()
{
    lowerToIdlePriority();
    logfilelink::write("ThreadProc() ->");
    auto registry = m_setup.registry();
    // The registry object is made on this thread and lives for the whole run.
    runWorker(*registry);
    // A stopped worker's results are stale: only a finished run reports.
    if (!stopped()) {
        if (m_setup.hooks.adInfoReady)
            m_setup.hooks.adInfoReady();
        logfilelink::write("ThreadProc() <-");
    }
    // Cleared last, after the hooks, so the wait in stopWorker covers them too.
    m_workerRunning = false;
}

void CAdManager::runWorker(Registry &registry)
{
    const auto logLine = [this](std::string_view line) { AddLogLine(line); };
    AdInfo cached;
    // The cached information is published even when it turns out unusable.
    adinfocache::load(registry, cached, logLine);
    {
        std::lock_guard<std::mutex> guard(m_dataLock);
        m_adInfo = cached;
    }
    // The cache ends the run only with a banner browser; text-ad setups always go on to the
    // location and the text ads.
    if (cached.usable(now()) && m_setup.hasBannerBrowser) {
        AddLogLine(res::net::adInfoFromCache);
        return;
    }

    AdLocation location;
    location.load(registry);
    {
        std::lock_guard<std::mutex> guard(m_dataLock);
        m_location = location;
    }
    // A location from the cache is not saved again; only a server answer is written, by
    // FetchAdLocation.
    if (location.usable(now(), logLine)) {
        AddLogLine(res::net::locationFromCache);
    } else {
        AddLogLine(res::net::locationFromServer);
        FetchAdLocation(registry);
    }
    if (stopped())
        return;
    // Re-checked through the published copy, which FetchAdLocation replaced or emptied.
    if (!adLocation().usable(now(), logLine)) {
        AddLogLine(res::net::locationFailed);
        // State 2 is the error display.
        requestDisplayState(2);
        return;
    }
    if (m_setup.hasBannerBrowser)
        fetchAdInfo(registry);
    else
        fetchTextAds();
}

void CAdManager::fetchAdInfo(Registry &registry)
{
    AddLogLine(res::net::adInfoFromServer);
    std::string body, error;
    if (!FetchText(adLocation().adInfoUrl, body, error)) {
        AddLogLine(res::net::adInfoFailed);
        requestDisplayState(2);
        return;
    }
    AdInfo info;
    info.parse(body);
    info.received = now();
    {
        std::lock_guard<std::mutex> guard(m_dataLock);
        m_adInfo = info;
    }
    // Expired information shows state 3 and is not cached. Usable information is saved, and its
    // display is left to ProcessAdResults after adInfoReady.
    if (info.expired(now())) {
        AddLogLine(res::net::adInfoExpired);
        requestDisplayState(3);
    } else if (info.usable(now())) {
        adinfocache::save(registry, info);
    } else {
        AddLogLine(res::net::adInfoUnusable);
        requestDisplayState(2);
    }
}

void CAdManager::fetchTextAds()
{
    const std::string address = adLocation().textAdUrl;
    // An address shorter than two characters means no text ads. The run then ends with no display
    // state and no log line, and adInfoReady still follows.
    if (address.size() < 2)
        return;
    AddLogLine(res::net::textAdFromServer);
    std::string body, error;
    if (!FetchText(address, body, error)) {
        AddLogLine(res::net::textAdFailed);
        requestDisplayState(2);
        return;
    }
    TextAdInfo info;
    info.parse(body, now());
    info.received = now();
    {
        std::lock_guard<std::mutex> guard(m_dataLock);
        m_textAdInfo = info;
    }
    if (info.expired(now())) {
        AddLogLine(res::net::textAdExpired);
        requestDisplayState(3);
    } else if (!stopped() && m_setup.hooks.refreshTextAd && m_setup.hooks.refreshTextAd()) {
        requestDisplayState(3);
    } else {
        AddLogLine(res::net::textAdUnusable);
        requestDisplayState(2);
    }
}

void CAdManager::ProcessAdResults(AdWindows &windows)
{
    // Copies are taken under the lock; the worker may replace the results meanwhile.
    const AdInfo info = adInfo();
    const DateTime present = now();
    if (windows.hasBannerBrowser()) {
        if (!info.usable(present)) {
            // Unusable information skips the banners, the tabs and processVersions alike: state 3
            // when expired, otherwise 2.
            windows.setDisplayState(info.expired(present) ? 3 : 2);
            return;
        }
        windows.recomputeLayout();
        for (const BannerAd &banner : info.banners) {
            // A banner outside its time range sets state 3, but the loop goes on, so a later
            // banner can still be shown.
            if (!compactdate::withinOpen(present, banner.start, banner.end)) {
                AddLogLine(res::net::bannerExpired);
                windows.setDisplayState(3);
                continue;
            }
            // With a program proxy user and a pre-authentication page, a HEAD request is sent
            // before each banner is shown.
            if (!proxyaccount::programAccount().user.empty() && !info.preAuthPage.empty()) {
                CHttpClient client;
                client.SetLogCallback([this](std::string_view line) { AddLogLine(line); });
                client.SetAbortFlag(&m_stopRequest);
                client.SendHeadRequest(info.preAuthPage);
            }
            AddLogLine(banner.page + std::string(res::net::connectingTo));
            windows.showBanner(banner.page);
        }
        // m_tabPages is rebuilt in the same order as captions, so a tab's index finds its page.
        m_tabPages.clear();
        std::vector<std::string> captions;
        for (const TabAd &tab : info.currentTabs(present)) {
            captions.push_back(tab.caption);
            m_tabPages.push_back(tab.page);
        }
        windows.setTabAds(captions);
    }
    // Reached also without a banner browser, for the version notice.
    windows.processVersions(info, textAdInfo());
}

AdInfo CAdManager::adInfo() const
{
    std::lock_guard<std::mutex> guard(m_dataLock);
    return m_adInfo;
}

TextAdInfo CAdManager::textAdInfo() const
{
    std::lock_guard<std::mutex> guard(m_dataLock);
    return m_textAdInfo;
}

AdLocation CAdManager::adLocation() const
{
    std::lock_guard<std::mutex> guard(m_dataLock);
    return m_location;
}
