/*
 * Keeps one browser slot per advertisement tab and shows at most one of them over the board's
 * area. Browsers come from the factory when a tab is first shown. Their page is navigated only
 * then, and reset or destruction deletes them.
 */
#include "net/tab_ad_pages_widget.h"

#include "res/net_texts.h"

#include <QFrame>

TabAdPages::TabAdPages(QWidget *host, AdBrowser::Factory factory, LogLine log)
    : m_host(host)
    , m_factory(std::move(factory))
    , m_log(std::move(log))
{
}

TabAdPages::~TabAdPages()
{
    clear();
}

void TabAdPages::reset(const std::vector<std::string> &pages)
{
    // QPointer is null for a browser already destroyed elsewhere, so only live browsers are
    // deleted.
    for (Entry &entry : m_entries)
        delete entry.view.data();
    m_entries.clear();
    m_shown = -1;
    for (const std::string &page : pages)
        m_entries.push_back({ page, nullptr });
}

AdBrowser *TabAdPages::browser(int k) const
{
    return k >= 0 && k < count() ? m_entries[size_t(k)].view.data() : nullptr;
}

bool TabAdPages::show(int k, const QRect &area)
{
    if (k < 0 || k >= count())
        return false;
    Entry &entry = m_entries[size_t(k)];
    if (!entry.view) {
        // A missing factory, or a factory returning nullptr, is logged, and the entry stays
        // without a browser so a later show tries again.
        AdBrowser *view = m_factory ? m_factory(m_host) : nullptr;
        if (!view) {
            m_log(res::net::tabBrowserNotMade);
            return false;
        }
        entry.view = view;
        view->setGeometry(area);
        // An empty page makes a blank browser that never navigates.
        if (!entry.page.empty()) {
            m_log(entry.page + std::string(res::net::connectingTo));
            view->navigate(entry.page);
        }
    }
    // The previous browser is hidden only when it is a different entry. hide resets m_shown, which
    // is set right after.
    if (m_shown != k)
        hide();
    m_shown = k;
    entry.view->setGeometry(area);
    entry.view->show();
    entry.view->raise();
    entry.view->update();
    return true;
}

void TabAdPages::hide()
{
    if (AdBrowser *view = browser(m_shown))
        view->hide();
    m_shown = -1;
}

void TabAdPages::setArea(const QRect &area)
{
    if (AdBrowser *view = browser(m_shown))
        view->setGeometry(area);
}
