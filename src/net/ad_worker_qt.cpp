/*
 * Bridges the CAdManager worker thread and the Qt user-interface thread. The constructor builds
 * the manager's Setup with this object's prompter, proxy-account asker and hooks. Display states
 * and the results notice are posted as queued calls that the worker does not wait for. Message
 * boxes, the proxy dialog and the text-ad refresh go through runOnUiThread, which blocks the
 * worker until the user-interface thread has run them or a stop request drops them.
 */
#include "net/ad_worker_qt.h"

#include "net/error_log_dialog.h"
#include "net/http_client.h"
#include "net/proxy_account_dialog.h"
#include "net/secret_store.h"
#include "platform/prompter.h"
#include "platform/registry.h"

#include <QMetaObject>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// One call handed to the user-interface thread.
struct PendingCall {
    std::mutex lock;
    std::condition_variable doneSignal;
    // Set by the user-interface thread once it begins fn; from then on the caller waits for done.
    bool started = false;
    bool done = false;
    // Set by the waiting caller when it gives up; a queued call that sees it returns without
    // running fn.
    bool dropped = false;
};

} // namespace

// Message boxes of the worker, shown by the user-interface thread.
class AdWorkerHost::WorkerPrompter : public Prompter {
public:
    explicit WorkerPrompter(AdWorkerHost &host)
        : m_host(host)
    {
    }
    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override
    {
        // The default answer stands when the call is dropped at a stop request.
        PromptAnswer answer = defaultAnswer(buttons);
        const std::string copy(text);
        m_host.runOnUiThread([&] { answer = Prompter::current().show(copy, icon, buttons); });
        return answer;
    }

private:
    AdWorkerHost &m_host;
};

// The account dialog after a 407, shown by the user-interface thread.
class AdWorkerHost::WorkerAsker : public ProxyAccountAsker {
public:
    explicit WorkerAsker(AdWorkerHost &host)
        : m_host(host)
    {
    }
    bool askProxyAccount(ProxyAccount &account, bool &save) override
    {
        bool accepted = false;
        // A fresh registry view is made on the user-interface thread for the dialog.
        m_host.runOnUiThread([&] {
            auto registry = m_host.registry();
            CProxyAccountDlg dialog(
                *registry, m_host.m_options.secrets, false, save, m_host.m_options.window);
            accepted = dialog.exec() == QDialog::Accepted;
            // account and save change only when the dialog is accepted.
            if (accepted) {
                account = dialog.account();
                save = dialog.saveFlag();
            }
        });
        return accepted;
    }

private:
    AdWorkerHost &m_host;
};

AdWorkerHost::AdWorkerHost(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_prompter(std::make_unique<WorkerPrompter>(*this))
    , m_asker(std::make_unique<WorkerAsker>(*this))
{
    if (!m_options.registry)
        m_options.registry = [] { return std::make_unique<Registry>(); };
    if (m_options.useDesktopSecrets && !m_options.secrets)
        m_options.secrets = SecretStore::desktop();

    CAdManager::Setup setup;
    setup.adLocation = CAdManager::configuredAdLocation(*registry());
    setup.hasBannerBrowser = m_options.hasBannerBrowser;
    setup.registry = m_options.registry;
    setup.prompter = m_prompter.get();
    setup.asker = m_asker.get();
    // The queued calls look up the handlers when they run, so handlers set after construction
    // still receive them.
    setup.hooks.displayState = [this](int state) {
        QMetaObject::invokeMethod(
            this,
            [this, state] {
                if (m_onDisplayState)
                    m_onDisplayState(state);
            },
            Qt::QueuedConnection);
    };
    setup.hooks.adInfoReady = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_onResults)
                    m_onResults();
            },
            Qt::QueuedConnection);
    };
    // This hook needs an answer, so it waits on the user-interface thread instead of posting; a
    // dropped call yields false.
    setup.hooks.refreshTextAd = [this] {
        bool shown = false;
        runOnUiThread([&] { shown = m_onTextAds && m_onTextAds(); });
        return shown;
    };
    m_manager = std::make_unique<CAdManager>(std::move(setup));
}

AdWorkerHost::~AdWorkerHost()
{
    stop();
}

std::unique_ptr<Registry> AdWorkerHost::registry() const
{
    return m_options.registry();
}

void AdWorkerHost::loadProgramAccount()
{
    proxyaccount::setProgramAccount(proxyaccount::LoadProxyAccount(*registry(), m_options.secrets));
}

bool AdWorkerHost::start()
{
    // The program-wide proxy account is in place before the worker's first request.
    loadProgramAccount();
    if (!m_manager->StartAdWorker())
        return false;
    // Before anything the worker reports: its reports are queued behind this.
    if (m_onDisplayState)
        m_onDisplayState(1);
    return true;
}

bool AdWorkerHost::reload(bool adTabSelected)
{
    if (!m_manager->reload(adTabSelected))
        return false;
    // State 1 is shown only when a worker actually started again; without an ad-location address
    // the display is left as is.
    if (m_onDisplayState && m_manager->workerRunning())
        m_onDisplayState(1);
    return true;
}

void AdWorkerHost::stop()
{
    m_manager->stopWorker();
}

void AdWorkerHost::showCommunicationLog()
{
    CErrorLogDlg dialog(m_manager->log(), m_options.window);
    dialog.exec();
}

void AdWorkerHost::showProxySettings()
{
    auto hive = registry();
    CProxyAccountDlg dialog(*hive, m_options.secrets, true, true, m_options.window);
    if (dialog.exec() == QDialog::Accepted)
        loadProgramAccount();
}

bool AdWorkerHost::runOnUiThread(const std::function<void()> &fn)
{
    // On its own thread fn runs directly, because a queued call would wait for the very thread
    // that waits on it.
    if (QThread::currentThread() == thread()) {
        fn();
        return true;
    }
    // Shared ownership keeps the call's state alive for a queued lambda that runs after this
    // function has returned.
    auto call = std::make_shared<PendingCall>();
    QMetaObject::invokeMethod(
        this,
        [call, &fn] {
            {
                std::lock_guard<std::mutex> guard(call->lock);
                // fn is held by reference, so it may only run while the caller is still waiting;
                // the dropped check under the lock ensures that.
                if (call->dropped)
                    return;
                call->started = true;
            }
            fn();
            std::lock_guard<std::mutex> guard(call->lock);
            call->done = true;
            call->doneSignal.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> wait(call->lock);
    while (!call->done) {
        // Once started, the call is waited for to the end, even after a stop request. Example: at
        // exit, stop() blocks the user-interface thread in stopWorker, so a queued message box
        // would never run. Within about 50 ms the worker sees the stop flag, drops the call and
        // returns false, and the prompter returns its default answer.
        if (!call->started && m_manager && m_manager->stopFlag().load()) {
            call->dropped = true;
            return false;
        }
        // The timed wait lets the loop see the stop flag, which nothing notifies.
        call->doneSignal.wait_for(wait, std::chrono::milliseconds(50));
    }
    return true;
}
