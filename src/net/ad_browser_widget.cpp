#include "net/ad_browser_widget.h"

#include "net/text_ad_rotation.h"

#ifdef VELMORA_HAVE_WEBENGINE
#include <QDesktopServices>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {

#ifdef VELMORA_HAVE_WEBENGINE

// Opens a followed link in the user's browser (web addresses only).
void openOutside(const QUrl &url)
{
    if (textad::isWebAddress(url.toString().toStdString()))
        QDesktopServices::openUrl(url);
}

// A page that loads what the program asks for, and hands every link the user
// follows, and every window the page opens, to the user's browser.
class AdPage : public QWebEnginePage {
public:
    AdPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!textad::isWebAddress(url.toString().toStdString()))
            return false;
        if (!isMainFrame)
            return true; // frames of the page itself
        switch (type) {
        case NavigationTypeTyped: // the program's own load
        case NavigationTypeRedirect:
        case NavigationTypeReload:
            return true;
        case NavigationTypeLinkClicked:
            openOutside(url);
            return false;
        default:
            return false;
        }
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        // A page made only to learn the address, then handed outside.
        auto *catcher = new QWebEnginePage(profile(), this);
        connect(catcher, &QWebEnginePage::urlChanged, this, [catcher](const QUrl &url) {
            openOutside(url);
            catcher->deleteLater();
        });
        return catcher;
    }
};

// One profile for every advertisement page: nothing kept on disk, no downloads.
QWebEngineProfile *adProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(); // off the record
        p->setHttpUserAgent(QStringLiteral("Velmora"));
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        QObject::connect(
            p, &QWebEngineProfile::downloadRequested, p, [](QWebEngineDownloadRequest *d) { d->cancel(); });
        return p;
    }();
    return profile;
}

class WebAdBrowser : public AdBrowser {
public:
    explicit WebAdBrowser(QWidget *parent)
        : AdBrowser(parent)
        , m_view(new QWebEngineView(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        m_view->setPage(new AdPage(adProfile(), m_view));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_view, &QWebEngineView::loadFinished, this, &AdBrowser::loadFinished);
    }

protected:
    void load(const std::string &address) override { m_view->setUrl(QUrl(QString::fromStdString(address))); }

private:
    QWebEngineView *m_view;
};

#endif

} // namespace

AdBrowser::AdBrowser(QWidget *parent)
    : QWidget(parent)
{
}

bool AdBrowser::available()
{
#ifdef VELMORA_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

AdBrowser *AdBrowser::create(QWidget *parent)
{
#ifdef VELMORA_HAVE_WEBENGINE
    return new WebAdBrowser(parent);
#else
    (void)parent;
    return nullptr;
#endif
}

bool AdBrowser::navigate(const std::string &address)
{
    if (!textad::isWebAddress(address))
        return false;
    ++m_navigations;
    m_address = address;
    load(address);
    return true;
}
