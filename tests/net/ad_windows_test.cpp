/*
 * Tests the ad widgets under a running QApplication. The banner placeholder must paint each
 * state's picture centred at the top. The text ad window must place its link, switch the cursor,
 * open only web addresses on a left click and rotate on its timer. The tab pages must make one
 * browser per tab on first display and load each address once. The new-version dialog is checked
 * in both modes, with prompts caught by a scripted prompter and postponements read back from disk.
 * When the web engine is built in, a real browser loads a page from a loopback HTTP server.
 */
#include "loopback_server.h"
#include "net/ad_browser_widget.h"
#include "net/banner_placeholder_widget.h"
#include "net/new_version_dialog.h"
#include "net/tab_ad_pages_widget.h"
#include "net/text_ad_window.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// Whether any pixel of the area differs from white.
bool drawnIn(const QImage &image, const QRect &area)
{
    // The loops include bottom and right, since for QRect those are the last pixel row and column.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// Each row's ticks count from setDisplayState. The counters match the frame logic test, where
// state 2 shows its label at 0 and 14 and hides it at 1.
TEST(BannerPlaceholder, PaintsEachState)
{
    CBannerPlaceHolder holder;
    holder.resize(300, 60);
    const struct {
        int state, ticks;
        QSize picture; // empty: nothing drawn
    } rows[] = {
        { 1, 0, { 9, 9 } }, // first dot
        { 1, 1, { 9, 9 } }, // second dot
        { 1, 2, {} }, { 2, 0, { 84, 12 } }, // the error label
        { 2, 1, {} }, { 2, 14, { 84, 12 } }, { 3, 0, { 112, 45 } }, // the logo
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << "+" << row.ticks);
        holder.setDisplayState(row.state);
        for (int i = 0; i < row.ticks; ++i)
            holder.tick();
        const QImage image = holder.grab().toImage();
        const QRect picture = holder.pictureRect();
        if (row.picture.isEmpty()) {
            EXPECT_TRUE(picture.isEmpty());
            EXPECT_FALSE(drawnIn(image, image.rect()));
        } else {
            EXPECT_EQ(picture.size(), row.picture);
            // The picture is centred in the 300-pixel width: an 84-wide label starts at x = 150 -
            // 42 = 108, at the top.
            EXPECT_EQ(picture.topLeft(), QPoint(150 - row.picture.width() / 2, 0)); // centred at the top
            EXPECT_TRUE(drawnIn(image, picture));
            // The bottom ten rows stay white, since the tallest picture, the logo, is 45 high.
            EXPECT_FALSE(drawnIn(image, QRect(0, 50, 300, 10)));
        }
    }
}

// Four ads: one with a link, one without, a whole-line copy of the linkless one, and a linked one
// whose page is no web address. The interval goes into windowValue.
TextAdInfo textAds(int interval)
{
    TextAdInfo info;
    info.windowValue = interval;
    TextAd linked;
    linked.before = "Rooms move: ";
    linked.link = "see the plan";
    linked.after = " (April)";
    linked.page = "http://intranet/rooms.html";
    TextAd plain;
    plain.before = "No link here";
    plain.page = "http://intranet/plain.html";
    TextAd whole = plain;
    whole.flag = true;
    TextAd unsafe = linked;
    unsafe.page = "file:///etc/passwd";
    info.ads = { linked, plain, whole, unsafe };
    return info;
}

TEST(TextAdWindow, LinkAreaCursorAndClick)
{
    CTextAdWindow window(QStringLiteral("IPAPGothic"));
    window.resize(500, 30);
    std::vector<std::string> opened;
    window.setOpener([&](const std::string &address) { opened.push_back(address); });
    window.refresh(textAds(0));
    // An interval of 0 keeps the first ad with no timer.
    EXPECT_FALSE(window.rotating()); // 0: the first ad stays
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The link text alone is the link.
    const QRect link = window.linkRect();
    ASSERT_FALSE(link.isEmpty());
    // The link starts after the before text, so it is right of the 15-pixel start of the line.
    EXPECT_GT(link.left(), 15);
    EXPECT_EQ(link.top(), 8);
    QTest::mouseMove(&window, link.center());
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&window, QPoint(5, 5));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    // A left click beside the link and a right click on it must both open nothing.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(8, 15)); // before the link
    QTest::mouseClick(&window, Qt::RightButton, {}, link.center());
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(&window, Qt::LeftButton, {}, link.center());
    EXPECT_EQ(opened, std::vector<std::string> { "http://intranet/rooms.html" });

    // No <a>: nothing to click.
    window.showNext();
    EXPECT_EQ(window.rotation().shown().before, "No link here");
    EXPECT_TRUE(window.linkRect().isEmpty());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_EQ(opened.size(), 1u);

    // The whole-line flag: the line from x = 15 is the link.
    window.showNext();
    EXPECT_EQ(window.linkRect().left(), 15);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_EQ(opened.back(), "http://intranet/plain.html");

    // An address that is no web address is never opened.
    window.showNext();
    // The last ad has a link area, but its page fails the web address check, so the click opens
    // nothing.
    QTest::mouseClick(&window, Qt::LeftButton, {}, window.linkRect().center());
    EXPECT_EQ(opened.size(), 2u);

    // The rotation follows its timer and starts again at a refresh.
    window.refresh(textAds(20));
    EXPECT_TRUE(window.rotating());
    // With a non-zero interval the refresh starts at index 1, and reaching 3 within 5 s shows the
    // timer advancing.
    EXPECT_EQ(window.rotation().index(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.rotation().index() == 3; }, 5000));
    // An empty info leaves the empty line at index 0, as in the rotation logic test.
    window.refresh(TextAdInfo());
    EXPECT_EQ(window.rotation().shown(), TextAd());
    EXPECT_EQ(window.rotation().index(), 0);
}

// A browser that only counts what it is asked to load.
class CountingBrowser : public AdBrowser {
public:
    explicit CountingBrowser(QWidget *parent)
        : AdBrowser(parent)
    {
    }
    std::vector<std::string> loads;

protected:
    // Records the address in place of loading it, so no network is touched.
    void load(const std::string &address) override { loads.push_back(address); }
};

TEST(TabAdPages, MadeOnFirstUseAndNavigatedOnce)
{
    QWidget host;
    host.resize(400, 300);
    int made = 0;
    bool canMake = true;
    std::vector<std::string> log;
    // The factory can refuse by returning null, and the log receives a line for each connection
    // and each failure.
    TabAdPages pages(
        &host,
        [&](QWidget *parent) -> AdBrowser * {
            if (!canMake)
                return nullptr;
            ++made;
            return new CountingBrowser(parent);
        },
        [&](std::string_view line) { log.emplace_back(line); });
    pages.reset({ "http://ads/t1.html", "", "http://ads/t3.html" });
    EXPECT_EQ(pages.count(), 3);
    EXPECT_EQ(made, 0); // nothing until a tab is selected

    const QRect area(0, 30, 400, 200);
    ASSERT_TRUE(pages.show(0, area));
    auto *first = static_cast<CountingBrowser *>(pages.browser(0));
    EXPECT_EQ(first->loads, std::vector<std::string> { "http://ads/t1.html" });
    EXPECT_EQ(first->geometry(), area);
    EXPECT_FALSE(first->isHidden());
    // The connect line is the address followed by fixed Japanese text.
    EXPECT_EQ(log.back(), "http://ads/t1.html に接続します。");

    // An empty address: a browser, but nothing loaded.
    ASSERT_TRUE(pages.show(1, area));
    EXPECT_TRUE(first->isHidden());
    // A browser is still made for the empty address, but load is never called.
    EXPECT_TRUE(static_cast<CountingBrowser *>(pages.browser(1))->loads.empty());

    // The first tab again: the same browser, not loaded again.
    ASSERT_TRUE(pages.show(0, area));
    EXPECT_EQ(pages.browser(0), first);
    EXPECT_EQ(first->loads.size(), 1u);
    ASSERT_TRUE(pages.show(0, area));
    EXPECT_EQ(first->loads.size(), 1u);
    // Two browsers for three shows of tab 0 and one of tab 1: a browser is made once per tab.
    EXPECT_EQ(made, 2);

    // A browser that cannot be made: refused, the shown page stays.
    canMake = false;
    // When the factory refuses, show returns false, logs tabBrowserNotMade and leaves tab 0 shown.
    EXPECT_FALSE(pages.show(2, area));
    EXPECT_EQ(log.back(), res::net::tabBrowserNotMade);
    EXPECT_EQ(pages.shown(), 0);
    EXPECT_FALSE(first->isHidden());
    // Index 3 is past the three pages reset gave.
    EXPECT_FALSE(pages.show(3, area));

    pages.hide();
    EXPECT_TRUE(first->isHidden());
    pages.clear();
    EXPECT_EQ(pages.count(), 0);
    // clear removes the browsers from the host as well as from the list.
    EXPECT_EQ(host.findChildren<AdBrowser *>().size(), 0);
}

class NewVersionDialog : public testing::Test {
protected:
    CNewVerDlg::Context context()
    {
        // Registry, an opener that records addresses, and a clock fixed at the tests' now.
        return { &m_registry, [this](const std::string &a) { opened.push_back(a); },
            [] { return DateTime::fromFields(2024, 3, 7, 12, 0); } };
    }
    static VersionRecord record(bool required, int kind)
    {
        return { required, kind, 390, "http://a/page", "http://a/dl", "line 1\r\nline 2" };
    }
    std::optional<std::string> next() const
    {
        // Reads Next through a fresh Registry over the same files, so only values the dialog has
        // already written out are seen.
        return Registry(m_dir.file("user.reg"), m_dir.file("machine.reg"))
            .string(RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\NewVerInfo", "Next");
    }

    TempDir m_dir;
    Registry m_registry { m_dir.file("user.reg"), m_dir.file("machine.reg") };
    std::vector<std::string> opened;
    ScriptedPrompter m_prompter;
    // Declared after m_prompter, so the guard is built after it and gone before it.
    PrompterGuard m_guard { m_prompter };
};

TEST_F(NewVersionDialog, NewVersionMode)
{
    // A new-version dialog starts on "nothing" with the first postpone entry, which stores no
    // date.
    CNewVerDlg dialog(record(false, 0), false, context());
    EXPECT_EQ(dialog.heading().toStdString(), res::net::newVersionHeading);
    EXPECT_TRUE(dialog.nothingButton()->isChecked());
    EXPECT_EQ(dialog.postponeList()->currentIndex(), 0);
    EXPECT_TRUE(dialog.postponeList()->isEnabled());
    dialog.accept();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(next()); // "every time" stores nothing

    CNewVerDlg later(record(false, 0), false, context());
    later.postponeList()->setCurrentIndex(2);
    later.openPageButton()->setChecked(true);
    later.accept();
    EXPECT_EQ(opened, std::vector<std::string> { "http://a/page" });
    // Entry 2 is written at accept as three days after the fixed clock.
    EXPECT_EQ(next(), "20240310"); // saved at once

    CNewVerDlg forced(record(false, 2), false, context());
    // Kind 2 cannot be postponed, so the list is disabled; choosing download opens the download
    // address with no prompt.
    EXPECT_FALSE(forced.postponeList()->isEnabled()); // kind 2 may not be postponed
    forced.downloadButton()->setChecked(true);
    forced.accept();
    EXPECT_EQ(opened.back(), "http://a/dl");
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(NewVersionDialog, RequiredMode)
{
    // Nothing is preselected in required mode. Declining prompts with upgradeSoon for kind 0 and
    // versionRefused for kind 1, while a choice opens its address without a prompt.
    const struct {
        int kind;
        int choice; // 0 page, 1 download, -1 none
        std::string opened, message;
    } rows[] = {
        { 0, -1, "", std::string(res::net::upgradeSoon) },
        { 1, -1, "", std::string(res::net::versionRefused) },
        { 1, 0, "http://a/page", "" },
        { 0, 1, "http://a/dl", "" },
    };
    for (const auto &row : rows) {
        opened.clear();
        m_prompter.clear();
        CNewVerDlg dialog(record(true, row.kind), true, context());
        EXPECT_EQ(dialog.heading().toStdString(), res::net::requiredHeading);
        EXPECT_TRUE(dialog.postponeList()->isHidden());
        EXPECT_FALSE(dialog.openPageButton()->isChecked() || dialog.downloadButton()->isChecked()
            || dialog.nothingButton()->isChecked());
        if (row.choice == 0)
            dialog.openPageButton()->setChecked(true);
        if (row.choice == 1)
            dialog.downloadButton()->setChecked(true);
        dialog.accept();
        EXPECT_EQ(opened.empty() ? "" : opened.front(), row.opened);
        EXPECT_EQ(m_prompter.prompts().empty() ? "" : m_prompter.prompts().front().text, row.message);
        // Next is still unset after every row.
        EXPECT_FALSE(next()); // a required version is never postponed
    }
}

#ifdef VELMORA_HAVE_WEBENGINE
TEST(AdBrowserWebEngine, ShowsAPageFromTheLoopbackServer)
{
    LoopbackServer server;
    server.get("/banner.html", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html><body style='background:#ff0000'>banner</body></html>", "text/html");
    });
    server.start();
    QWidget parent;
    parent.resize(300, 100);
    AdBrowser *browser = AdBrowser::create(&parent);
    ASSERT_NE(browser, nullptr);
    browser->setGeometry(0, 0, 300, 100);
    bool finished = false, ok = false;
    QObject::connect(browser, &AdBrowser::loadFinished, [&](bool result) {
        finished = true;
        ok = result;
    });
    parent.show();
    // The file address is refused before any load, and only the accepted call counts: navigations
    // ends at 1.
    EXPECT_FALSE(browser->navigate("file:///etc/passwd"));
    ASSERT_TRUE(browser->navigate(server.url("/banner.html")));
    // Waits up to 30 s for loadFinished, since the engine loads asynchronously.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    EXPECT_TRUE(ok);
    EXPECT_GE(server.requestCount(), 1);
    EXPECT_EQ(browser->navigations(), 1);
}
#endif

} // namespace
