// The main window's network services: the advertisement worker and its three
// menu items, the banner area under the board (banner browser, placeholder,
// or the text-ad line), the advertisement tabs after the board's tabs, and
// the new-version notice.
#include "app/app_context.h"
#include "app/log_file.h"
#include "app/main_window.h"
#include "board/board_widget.h"
#include "net/ad_browser_widget.h"
#include "net/ad_worker_qt.h"
#include "net/banner_placeholder_widget.h"
#include "net/log_file_link.h"
#include "net/new_version.h"
#include "net/new_version_dialog.h"
#include "net/tab_ad_pages_widget.h"
#include "net/text_ad_window.h"
#include "platform/registry.h"
#include "res/net_texts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QTabBar>
#include <algorithm>
#include <functional>

using res::Command;

namespace {

// The banner area without a banner record: a full banner, or the text line.
constexpr int kDefaultBannerWidth = 468;
constexpr int kDefaultBannerHeight = 60;
// What a server may ask of the banner area.
constexpr int kMaxBannerWidth = 1600;
constexpr int kMaxBannerHeight = 300;
// The placeholder beside the text line holds the logo.
constexpr int kLogoWidth = 112;
constexpr int kLogoHeight = 45;

// Calls back when the watched widget changes size.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject *parent, std::function<void()> onResize)
        : QObject(parent)
        , m_onResize(std::move(onResize))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            m_onResize();
        return false;
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

// What the advertisement results change in the main window.
class MainWindow::AdvertisementWindows : public AdWindows {
public:
    explicit AdvertisementWindows(MainWindow &window)
        : m_window(window)
    {
    }

    bool hasBannerBrowser() const override { return m_window.m_bannerBrowser != nullptr; }

    void setDisplayState(int state) override
    {
        if (m_window.m_bannerBrowser)
            m_window.m_bannerBrowser->hide();
        m_window.m_placeholder->show();
        m_window.m_placeholder->setDisplayState(state);
    }

    void recomputeLayout() override { m_window.layoutBanner(); }

    void showBanner(const std::string &page) override
    {
        AdBrowser *browser = m_window.m_bannerBrowser;
        if (!browser)
            return;
        if (!browser->navigate(page)) {
            setDisplayState(2);
            return;
        }
        m_window.m_placeholder->hide();
        browser->show();
    }

    void setTabAds(const std::vector<std::string> &captions) override { m_window.putAdTabs(captions); }

    void processVersions(const AdInfo &adInfo, const TextAdInfo &textAdInfo) override
    {
        Registry &registry = m_window.m_context.registry();
        const newversion::Notice notice = newversion::choose(adInfo, textAdInfo, registry, DateTime::now());
        if (notice.mode == newversion::Notice::Mode::None)
            return;
        const bool required = notice.mode == newversion::Notice::Mode::Required;
        CNewVerDlg dialog(notice.record, required, { &registry, nullptr, nullptr }, &m_window);
        dialog.exec();
        if (required && notice.record.kind == 1)
            QMetaObject::invokeMethod(
                &m_window, [window = &m_window] { window->close(); }, Qt::QueuedConnection);
    }

private:
    MainWindow &m_window;
};

void MainWindow::registerNetworkCommands()
{
    CCommandHandler &c = m_commands;
    const auto ready = [this] { return m_ads != nullptr; };
    c.add(
        Command::CommunicationLog, [this] { m_ads->showCommunicationLog(); }, ready);
    c.add(
        Command::ReloadAdvertisements,
        [this] {
            if (m_ads->reload(onAdTab()))
                putAdTabs({});
        },
        ready);
    c.add(
        Command::ProxySettings, [this] { m_ads->showProxySettings(); }, ready);
}

// The banner browser (when this build has one) and the placeholder share a
// slot of the banner's size; without a browser the text-ad line fills the
// area and the placeholder stands at its right end.
void MainWindow::buildBannerArea(QBoxLayout *layout)
{
    m_bannerArea = new QWidget(m_board->parentWidget());
    auto *row = new QHBoxLayout(m_bannerArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_bannerSlot = new QWidget(m_bannerArea);
    m_placeholder = new CBannerPlaceHolder(m_bannerSlot);
    auto *stack = new QHBoxLayout(m_bannerSlot);
    stack->setContentsMargins(1, 1, 1, 1);
    stack->addWidget(m_placeholder);
    row->addWidget(m_bannerSlot);
    layout->addWidget(m_bannerArea);
    // Nothing configured: the window looks as it does without the network.
    m_bannerArea->hide();

    // An advertisement tab's page takes the board's place: the board keeps
    // its space while hidden, so the tab strip and the banner stay put.
    QSizePolicy boardPolicy = m_board->sizePolicy();
    boardPolicy.setRetainSizeWhenHidden(true);
    m_board->setSizePolicy(boardPolicy);

    m_tabAds = std::make_unique<TabAdPages>(
        m_board->parentWidget(), AdBrowser::standardFactory(), [this](std::string_view line) {
            if (m_ads)
                m_ads->manager().AddLogLine(line);
        });
    m_board->parentWidget()->installEventFilter(new ResizeWatcher(this, [this] {
        if (m_tabAds)
            m_tabAds->setArea(adTabArea());
    }));
}

// The banner browser is made only when this machine names a server: a program
// that shows no advertisements never starts the browser engine. Without a
// browser the text-ad line fills the area and the placeholder stands at its
// right end.
void MainWindow::makeBannerWindows(bool serverConfigured)
{
    if (serverConfigured)
        m_bannerBrowser = AdBrowser::create(m_bannerSlot);
    if (m_bannerBrowser) {
        m_bannerBrowser->hide();
        m_bannerSlot->layout()->addWidget(m_bannerBrowser);
    } else {
        m_textAd = new CTextAdWindow(QString::fromStdString(m_context.settings().font), m_bannerArea);
        static_cast<QHBoxLayout *>(m_bannerArea->layout())->insertWidget(0, m_textAd, 1);
    }
    m_placeholder->show();
    layoutBanner();
}

// The banner's size and place from the first banner record, else the default
// size; the text line takes the area's width beside the logo.
void MainWindow::layoutBanner()
{
    int width = kDefaultBannerWidth, height = kDefaultBannerHeight, placement = 0;
    if (m_ads && m_bannerBrowser) {
        const AdInfo info = m_ads->manager().adInfo();
        if (!info.banners.empty()) {
            width = std::clamp(info.banners.front().width, 1, kMaxBannerWidth);
            height = std::clamp(info.banners.front().height, 1, kMaxBannerHeight);
            placement = info.banners.front().placement;
        }
    }
    if (!m_bannerBrowser) {
        width = kLogoWidth;
        height = std::max(kLogoHeight, m_textAd->sizeHint().height());
    }
    m_bannerSlot->setFixedSize(width + 2, height + 2);
    m_bannerArea->setFixedHeight(height + 2);
    auto *row = static_cast<QHBoxLayout *>(m_bannerArea->layout());
    if (m_bannerBrowser) {
        // 1: at the left, 2: at the right, anything else centred.
        row->setAlignment(m_bannerSlot,
            placement == 1       ? Qt::AlignLeft
                : placement == 2 ? Qt::AlignRight
                                 : Qt::AlignHCenter);
    }
}

void MainWindow::startAdvertisements()
{
    logfilelink::setWriter([](std::string_view text) { writeLog(text); });
    makeBannerWindows(!CAdManager::configuredAdLocation(Registry()).empty());
    AdWorkerHost::Options options;
    options.window = this;
    options.hasBannerBrowser = m_bannerBrowser != nullptr;
    m_ads = std::make_unique<AdWorkerHost>(options);
    m_adWindows = std::make_unique<AdvertisementWindows>(*this);
    if (!m_bannerBrowser)
        m_ads->manager().AddLogLine(res::net::browserUnavailable1);
    m_ads->setDisplayStateHandler([this](int state) {
        m_bannerArea->show();
        m_adWindows->setDisplayState(state);
    });
    m_ads->setTextAdHandler([this] {
        if (!m_textAd)
            return false;
        m_textAd->refresh(m_ads->manager().textAdInfo());
        return true;
    });
    m_ads->setResultsHandler([this] { m_ads->manager().ProcessAdResults(*m_adWindows); });
    m_ads->start();
    updateCommandStates();
}

void MainWindow::stopAdvertisements()
{
    if (m_ads)
        m_ads->stop();
    // The setting keeps the board's mode, never an advertisement tab.
    if (onAdTab())
        m_context.settings().mode = static_cast<int>(m_boardMode);
}

int MainWindow::boardTabs() const
{
    return m_tabs->count() - m_adTabCount;
}

int MainWindow::tabOfMode(DisplayMode mode) const
{
    const int m = static_cast<int>(mode);
    const int firstAd = static_cast<int>(DisplayMode::TabAdvertisement);
    if (m < firstAd)
        return m < boardTabs() ? m : m_tabs->count();
    return boardTabs() + (m - firstAd);
}

DisplayMode MainWindow::modeOfTab(int index) const
{
    if (index < boardTabs())
        return static_cast<DisplayMode>(index);
    return static_cast<DisplayMode>(static_cast<int>(DisplayMode::TabAdvertisement) + index - boardTabs());
}

bool MainWindow::onAdTab() const
{
    return static_cast<int>(m_mode) >= static_cast<int>(DisplayMode::TabAdvertisement);
}

// Where an advertisement tab's page lies: the board's place, between the tab
// strip and the banner area.
QRect MainWindow::adTabArea() const
{
    const QWidget *centre = m_board->parentWidget();
    const int top = m_tabs->geometry().bottom() + 1;
    const int bottom
        = m_bannerArea && m_bannerArea->isVisible() ? m_bannerArea->geometry().top() : centre->height();
    return QRect(0, top, centre->width(), std::max(0, bottom - top));
}

// Replaces the advertisement tabs: captions after the board's tabs, one
// empty page entry each.
void MainWindow::putAdTabs(const std::vector<std::string> &captions)
{
    if (onAdTab())
        setMode(m_boardMode);
    m_updating = true;
    while (m_adTabCount > 0) {
        m_tabs->removeTab(m_tabs->count() - 1);
        --m_adTabCount;
    }
    for (const std::string &caption : captions) {
        m_tabs->addTab(QString::fromStdString(caption));
        ++m_adTabCount;
    }
    m_tabs->setCurrentIndex(tabOfMode(m_mode));
    m_updating = false;
    if (m_ads && m_adTabCount > 0)
        m_tabAds->reset(m_ads->manager().tabPages());
    else
        m_tabAds->clear();
}

bool MainWindow::enterAdTab(DisplayMode mode)
{
    const int k = static_cast<int>(mode) - static_cast<int>(DisplayMode::TabAdvertisement);
    if (k < 0) {
        if (m_tabAds)
            m_tabAds->hide();
        m_board->show();
        return true;
    }
    if (!m_tabAds || !m_tabAds->show(k, adTabArea())) {
        m_updating = true;
        m_tabs->setCurrentIndex(tabOfMode(m_mode));
        m_updating = false;
        return false;
    }
    if (!onAdTab())
        m_boardMode = m_mode;
    m_board->hide();
    return true;
}
