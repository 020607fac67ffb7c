#pragma once

#include <QWidget>
#include <functional>
#include <string>

// An embedded web browser for one advertisement page: the banner, or the
// page of one advertisement tab. Built on Qt WebEngine when the program has
// it; without it there is no browser (create() gives nullptr) and the
// program shows text ads instead. Only web addresses are loaded; a link the
// user follows opens in the user's own web browser, never inside the program,
// and nothing is downloaded.
class AdBrowser : public QWidget {
    Q_OBJECT
public:
    // Makes a browser for a parent; nullptr when none can be made.
    using Factory = std::function<AdBrowser *(QWidget *parent)>;

    // Whether this build has an embedded browser.
    static bool available();
    // A browser on Qt WebEngine, or nullptr without it.
    static AdBrowser *create(QWidget *parent);
    static Factory standardFactory() { return &AdBrowser::create; }

    // Loads a page; false (nothing loaded) for an address that is not a web address.
    bool navigate(const std::string &address);
    int navigations() const { return m_navigations; }
    // The address last loaded.
    const std::string &address() const { return m_address; }

signals:
    // The page finished loading (true) or failed to (false).
    void loadFinished(bool ok);

protected:
    explicit AdBrowser(QWidget *parent);
    virtual void load(const std::string &address) = 0;

private:
    int m_navigations = 0;
    std::string m_address;
};
