#pragma once

#include "net/ad_browser_widget.h"

#include <QPointer>
#include <QRect>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pages of the advertisement tabs, one entry per tab in tab order. An
// entry's browser is made when its tab is first selected, lies over the
// board's area, and loads its page once; selecting the tab again shows the
// same page without loading it again.
class TabAdPages {
public:
    using LogLine = std::function<void(std::string_view)>;

    TabAdPages(QWidget *host, AdBrowser::Factory factory, LogLine log);
    ~TabAdPages();
    TabAdPages(const TabAdPages &) = delete;
    TabAdPages &operator=(const TabAdPages &) = delete;

    // One empty entry per page address (its tab's page; may be empty).
    void reset(const std::vector<std::string> &pages);
    // Drops every entry and its browser.
    void clear() { reset({}); }
    int count() const { return int(m_entries.size()); }

    // Shows entry k over the area, hiding the one shown before. False (and
    // the one shown before stays) when the entry has no browser and none can
    // be made.
    bool show(int k, const QRect &area);
    // Hides the shown entry's browser.
    void hide();
    // The entry shown now, -1 for none.
    int shown() const { return m_shown; }
    // Follows the board's area when the window is resized.
    void setArea(const QRect &area);
    AdBrowser *browser(int k) const;

private:
    struct Entry {
        std::string page;
        QPointer<AdBrowser> view;
    };

    QWidget *m_host;
    AdBrowser::Factory m_factory;
    LogLine m_log;
    std::vector<Entry> m_entries;
    int m_shown = -1;
};
