#pragma once

#include "net/ad_manager.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;
class SecretStore;

// The main window's side of the advertisement worker: owns the one
// CAdManager, starts the worker when this machine names an ad-location
// address, brings what the worker reports back to the user-interface thread
// (queued calls), shows the worker's message boxes and the proxy dialog
// there while the worker waits, and stops the worker when it goes away.
// Lives on the user-interface thread.
class AdWorkerHost : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Parent of the dialogs (the main window).
        QWidget *window = nullptr;
        // Whether the main window shows banners in a browser.
        bool hasBannerBrowser = false;
        // Fresh views of the settings hives; the standard ones when empty.
        CAdManager::RegistryFactory registry;
        // The desktop's secret store for the proxy password (SecretStore::desktop()
        // when left as is; nullptr in tests).
        SecretStore *secrets = nullptr;
        bool useDesktopSecrets = true;
    };

    explicit AdWorkerHost(Options options, QObject *parent = nullptr);
    // Stops the worker and waits for it.
    ~AdWorkerHost() override;

    // Called on the user-interface thread.
    // The results are ready (WM_ADINFO_READY): call manager().ProcessAdResults.
    void setResultsHandler(std::function<void()> handler) { m_onResults = std::move(handler); }
    // The banner placeholder's state: 1 waiting, 2 error, 3 nothing to show.
    void setDisplayStateHandler(std::function<void(int)> handler) { m_onDisplayState = std::move(handler); }
    // Fresh text ads are in manager().textAdInfo(); false when there is no text-ad window.
    void setTextAdHandler(std::function<bool()> handler) { m_onTextAds = std::move(handler); }

    // Loads the program-wide proxy account and starts the worker (state 1
    // first). Without an ad-location address nothing starts; false then.
    bool start();
    // "広告の再読込み(&A)": false when refused (an advertisement tab is
    // selected; the message was shown); true when the caches were dropped
    // and the worker started again.
    bool reload(bool adTabSelected);
    // "通信ログ(&L)": the log window, modal.
    void showCommunicationLog();
    // "プロキシサーバーの設定(&X)...": the account dialog in menu mode; the saved
    // account becomes the program-wide one.
    void showProxySettings();
    // Stops the worker and waits for it (at exit).
    void stop();

    CAdManager &manager() { return *m_manager; }

    // Runs fn on this object's thread and waits for it; from that thread it
    // runs at once. A call the user-interface thread has not yet begun is
    // dropped when the worker is asked to stop; false then.
    bool runOnUiThread(const std::function<void()> &fn);

private:
    class WorkerPrompter;
    class WorkerAsker;

    std::unique_ptr<Registry> registry() const;
    void loadProgramAccount();

    Options m_options;
    std::unique_ptr<WorkerPrompter> m_prompter;
    std::unique_ptr<WorkerAsker> m_asker;
    std::unique_ptr<CAdManager> m_manager;
    std::function<void()> m_onResults;
    std::function<void(int)> m_onDisplayState;
    std::function<bool()> m_onTextAds;
};
