#pragma once

#include "net/ad_info.h"
#include "net/ad_location.h"
#include "net/communication_log.h"
#include "net/text_ad_info.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Prompter;
class ProxyAccountAsker;
class Registry;

// What the main window offers the advertisement results: the banner area,
// the tab strip and the new-version notice. Called on the user-interface
// thread only.
class AdWindows {
public:
    virtual ~AdWindows() = default;
    virtual bool hasBannerBrowser() const = 0;
    // 1 waiting, 2 error, 3 nothing to show; also hides the banner page.
    virtual void setDisplayState(int state) = 0;
    virtual void recomputeLayout() = 0;
    // Shows the banner browser on the page.
    virtual void showBanner(const std::string &page) = 0;
    // Replaces the advertisement tabs (empty entries for now) with these captions.
    virtual void setTabAds(const std::vector<std::string> &captions) = 0;
    // The new-version processing, after the advertisement results.
    virtual void processVersions(const AdInfo &adInfo, const TextAdInfo &textAdInfo) = 0;
};

// Fetches the advertisement information on a worker thread, keeps it in the
// per-user caches and hands it to the user-interface thread. One object for
// the life of the process; one worker at a time.
class CAdManager {
public:
    using Clock = std::function<DateTime()>;
    using RegistryFactory = std::function<std::unique_ptr<Registry>()>;
    using LogSink = std::function<void(std::string_view)>;

    static constexpr const char *kMachineKey = "Software\\Velmora\\Plannora";
    static constexpr const char *kAdLocationValue = "AdLocation";

    // What the worker reports while it runs, each from the worker thread.
    struct Hooks {
        std::function<void(int state)> displayState;
        // Tells the text-ad window to show fresh text ads; false when there is none.
        std::function<bool()> refreshTextAd;
        // The results are ready (the window message WM_ADINFO_READY).
        std::function<void()> adInfoReady;
    };

    struct Setup {
        // The ad-location address, a full URL ending in "/ad/"; empty: the
        // worker never starts and nothing is sent.
        std::string adLocation;
        // Whether the main window shows banners in a browser (else text ads).
        bool hasBannerBrowser = false;
        // A fresh view of the settings hives for each worker run.
        RegistryFactory registry;
        Clock now;
        // The server's message box; the process-wide prompter when null.
        Prompter *prompter = nullptr;
        ProxyAccountAsker *asker = nullptr;
        Hooks hooks;
    };

    explicit CAdManager(Setup setup);
    // Stops a running worker and waits for it.
    ~CAdManager();
    CAdManager(const CAdManager &) = delete;
    CAdManager &operator=(const CAdManager &) = delete;

    // The ad-location address of this machine (machine hive, empty when unset).
    static std::string configuredAdLocation(const Registry &registry);

    // Stops a running worker, waits for it and starts a new one. Without an
    // ad-location address nothing starts and the log says so (once); false then.
    bool StartAdWorker();
    // Requests a stop and waits for the worker (at exit).
    void stopWorker();
    bool workerRunning() const { return m_workerRunning.load(); }
    const std::atomic<bool> &stopFlag() const { return m_stopRequest; }

    // The reload command. Refused with a message while an advertisement tab
    // is selected; otherwise drops the caches and starts the worker again.
    bool reload(bool adTabSelected);

    void AddLogLine(std::string_view line) { m_log.addLine(line); }
    CommunicationLog &log() { return m_log; }

    // One GET of the address with "?ver=" and the program's version; true on
    // an answer 200. On failure error names it and body holds what arrived.
    bool FetchText(const std::string &address, std::string &body, std::string &error);
    // Fetches the ad-location list (three tries) and saves its cache.
    bool FetchAdLocation(Registry &registry);

    // The user-interface thread's part once the results are ready.
    void ProcessAdResults(AdWindows &windows);

    // Copies of the results, for the user-interface thread.
    AdInfo adInfo() const;
    TextAdInfo textAdInfo() const;
    AdLocation adLocation() const;
    const std::vector<std::string> &tabPages() const { return m_tabPages; }

    // The second address to try: the host with "www." in front (unchanged
    // for an IP address or a host that has it already).
    static std::string wwwVariant(const std::string &url);

private:
    void AdWorker();
    void runWorker(Registry &registry);
    void fetchAdInfo(Registry &registry);
    void fetchTextAds();
    void requestDisplayState(int state);
    DateTime now() const;
    bool stopped() const { return m_stopRequest.load(); }

    Setup m_setup;
    CommunicationLog m_log;
    std::atomic<bool> m_stopRequest { false };
    std::atomic<bool> m_workerRunning { false };
    std::thread m_worker;
    bool m_toldNoAdLocation = false;

    mutable std::mutex m_dataLock; // guards the three results below
    AdInfo m_adInfo;
    TextAdInfo m_textAdInfo;
    AdLocation m_location;

    std::vector<std::string> m_tabPages; // user-interface thread only
};
