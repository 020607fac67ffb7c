/*
 * Tests the window logic that needs no widgets: the banner placeholder frame sequence for each
 * display state, the text ad rotation, the link hit area and the web address filter. It also tests
 * the new-version checks, which keep a postponement as Version and Next values in a temp-dir
 * registry and pick one notice from the banner and text version records. Each check is a table of
 * inputs against expected results, with a fixed now for the date rules.
 */
#include "net/banner_frames.h"
#include "net/new_version.h"
#include "net/text_ad_rotation.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using bannerframe::Picture;

// In state 2 the counter runs from 0 to 22 and wraps to 0. The error label shows only at counters
// 0, 2, 4, 6 and 14, and a repaint is asked for at a wider set that covers the hides after them.
TEST(BannerFrames, ErrorLabelFlashesAtItsCounters)
{
    const std::set<int> shown { 0, 2, 4, 6, 14 };
    const std::set<int> repainted { 0, 1, 2, 3, 4, 5, 6, 7, 14, 19 };
    int counter = 0;
    // 23 steps walk exactly one cycle, which is why the counter ends back at 0.
    for (int step = 0; step < 23; ++step) {
        SCOPED_TRACE(counter);
        EXPECT_EQ(bannerframe::picture(2, counter) == Picture::ErrorLabel, shown.count(counter) == 1);
        EXPECT_EQ(bannerframe::repaints(2, counter), repainted.count(counter) == 1);
        counter = bannerframe::next(2, counter);
    }
    EXPECT_EQ(counter, 0); // 0 to 22 and back
    EXPECT_EQ(bannerframe::intervalMs(2), 100);
}

// State 1 cycles DotOn, DotOff, None and back to 0 every 300 ms. State 3 keeps the logo with
// counter 0 and a 0 ms interval.
TEST(BannerFrames, WaitingDotsAndLogo)
{
    const struct {
        int state, counter;
        Picture picture;
        int next;
    } rows[] = {
        { 1, 0, Picture::DotOn, 1 },
        { 1, 1, Picture::DotOff, 2 },
        { 1, 2, Picture::None, 0 },
        { 3, 0, Picture::Logo, 0 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << "/" << row.counter);
        EXPECT_EQ(bannerframe::picture(row.state, row.counter), row.picture);
        EXPECT_EQ(bannerframe::next(row.state, row.counter), row.next);
    }
    EXPECT_EQ(bannerframe::intervalMs(1), 300);
    EXPECT_EQ(bannerframe::intervalMs(3), 0);
}

// Builds a TextAd with only its text parts and flag set, enough for rotation checks that compare
// before.
TextAd ad(std::string before, std::string link = {}, std::string after = {}, bool flag = false)
{
    TextAd a;
    a.before = std::move(before);
    a.link = std::move(link);
    a.after = std::move(after);
    a.flag = flag;
    return a;
}

// With no ads, showNext keeps showing an empty TextAd and the index never leaves 0.
TEST(TextAdRotation, NoAdsGiveAnEmptyLineAtIndexZero)
{
    TextAdRotation rotation;
    rotation.refresh();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rotation.shown(), TextAd());
        EXPECT_EQ(rotation.index(), 0);
        rotation.showNext();
    }
}

// The ads are shown in the order given, wrapping from the last to the first, and refresh starts
// again from the first.
TEST(TextAdRotation, RotatesInFileOrderAndRefreshStartsAgain)
{
    TextAdRotation rotation;
    rotation.setAds({ ad("one"), ad("two"), ad("three") });
    rotation.refresh();
    std::vector<std::string> seen { rotation.shown().before };
    for (int i = 0; i < 4; ++i) {
        rotation.showNext();
        seen.push_back(rotation.shown().before);
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "one", "two", "three", "one", "two" }));
    rotation.refresh();
    EXPECT_EQ(rotation.shown().before, "one");
    // Fewer ads than the index: back to the first.
    rotation.setAds({ ad("only") });
    rotation.showNext();
    EXPECT_EQ(rotation.shown().before, "only");
    // The one-ad list shows its only ad with index 1, so the index counts from 1 whenever there
    // are ads.
    EXPECT_EQ(rotation.index(), 1);
}

TEST(TextAdLinkArea, Table)
{
    const struct {
        int before, link, after;
        bool wholeLine;
        // The area is x, y, width, height. With before 40 and link 30, x = 15 + 40 = 55 and width
        // 30. A whole-line link starts at 15 and is 40 + 30 + 20 = 90 wide. With no link it
        // becomes an empty area at 15 + 90 = 105.
        textad::LinkArea area;
    } rows[] = {
        { 40, 30, 20, false, { 55, 8, 30, 20 } }, { 40, 30, 20, true, { 15, 8, 90, 20 } },
        { 90, 0, 0, false, { 105, 8, 0, 20 } }, // no <a>: nothing to click
        { 90, 0, 0, true, { 15, 8, 90, 20 } }, // unless the whole line is the link
    };
    for (const auto &row : rows) {
        const textad::LinkArea area = textad::linkArea(row.before, row.link, row.after, 12, row.wholeLine);
        EXPECT_EQ(area, row.area);
    }
    EXPECT_TRUE(textad::linkArea(90, 0, 0, 12, false).isEmpty());
    EXPECT_FALSE(textad::linkArea(90, 0, 0, 12, false).contains(100, 10));
    // The left edge 55 is inside, but 55 + 30 = 85 is not, so the right edge is exclusive.
    EXPECT_TRUE(textad::linkArea(40, 30, 20, 12, false).contains(55, 8));
    EXPECT_FALSE(textad::linkArea(40, 30, 20, 12, false).contains(85, 8));
}

// Only http or https, in any case, with a host and no space or line break, counts as a web
// address. Other schemes and plain paths are refused.
TEST(TextAdLinks, OnlyWebAddresses)
{
    const std::pair<const char *, bool> rows[] = {
        { "http://intranet/a.html", true },
        { "HTTPS://intranet/a", true },
        { "http://", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "/usr/bin/xterm", false },
        { "", false },
        { "http://a b/", false },
        { "http://a/\n", false },
    };
    for (const auto &[address, web] : rows)
        EXPECT_EQ(textad::isWebAddress(address), web) << address;
}

// parseNext accepts 8, 12 or 14 digits and drops the seconds. It gives null for other lengths,
// impossible calendar fields, an hour of 24, a minute of 60, a non-digit character and both
// out-of-range years shown.
TEST(NewVersionNext, DateForms)
{
    const std::pair<const char *, DateTime> rows[] = {
        { "20240308", DateTime::fromFields(2024, 3, 8) },
        { "202403081530", DateTime::fromFields(2024, 3, 8, 15, 30) },
        { "20240308153059", DateTime::fromFields(2024, 3, 8, 15, 30) },
        { "202403081", DateTime::null() }, // 9 to 11 characters are no date
        { "2024030815", DateTime::null() },
        { "20240308153", DateTime::null() },
        { "20240230", DateTime::null() },
        { "15990101", DateTime::null() },
        { "24010101", DateTime::null() },
        { "20241301", DateTime::null() },
        { "202403082400", DateTime::null() },
        { "202403081260", DateTime::null() },
        { "2024o308", DateTime::null() },
        { "", DateTime::null() },
    };
    for (const auto &[text, date] : rows)
        EXPECT_EQ(newversion::parseNext(text), date) << text;
}

class NewVersionRegistry : public testing::Test {
protected:
    // Writes only the values passed, so a test can leave Version or Next unset.
    void store(std::optional<uint32_t> version, std::optional<std::string> next)
    {
        if (version)
            m_registry.setDword(RegistryRoot::CurrentUser, newversion::kKey, "Version", *version);
        if (next)
            m_registry.setString(RegistryRoot::CurrentUser, newversion::kKey, "Next", *next);
    }
    TempDir m_dir;
    Registry m_registry { m_dir.file("user.reg"), m_dir.file("machine.reg") };
};

const DateTime kNow = DateTime::fromFields(2024, 3, 7, 12, 0);

TEST_F(NewVersionRegistry, DueCheck)
{
    // With nothing stored the check is due. Version 0 makes any stored Next be ignored.
    EXPECT_TRUE(newversion::due(m_registry, kNow)); // nothing stored
    store(0, "20240308");
    EXPECT_TRUE(newversion::due(m_registry, kNow)); // Version 0 postpones nothing
    // With version 390, a Next one to five days ahead holds the check off, and six days ahead is
    // not trusted. A Next at or before kNow, or an unreadable one, makes it due.
    const std::pair<const char *, bool> rows[] = {
        { "20240308", false }, // tomorrow suppresses today
        { "20240312", false }, // five days ahead
        { "20240313", true }, // six days ahead is not believed
        { "20240307", true }, // today at 0:00 has come
        { "202403071300", false },
        { "202403071200", true },
        { "2024030812", true }, // no date
        { "garbage", true },
    };
    for (const auto &[next, due] : rows) {
        store(390, next);
        EXPECT_EQ(newversion::due(m_registry, kNow), due) << next;
    }
}

TEST_F(NewVersionRegistry, Postponement)
{
    // A postponement argument of 0 writes nothing at all, not even the key.
    newversion::postpone(m_registry, 390, 0, kNow);
    EXPECT_FALSE(m_registry.keyExists(RegistryRoot::CurrentUser, newversion::kKey));
    newversion::postpone(m_registry, 390, 1, kNow);
    EXPECT_EQ(m_registry.dword(RegistryRoot::CurrentUser, newversion::kKey, "Version"), 390u);
    EXPECT_EQ(m_registry.string(RegistryRoot::CurrentUser, newversion::kKey, "Next"), "20240308");
    EXPECT_FALSE(newversion::due(m_registry, kNow));
    // The argument is not a plain day count: 1 lands one day after kNow, while 2 from the 28th of
    // a leap-year February lands on the 2nd, past the 29th. The new version number replaces 390.
    newversion::postpone(m_registry, 391, 2, DateTime::fromFields(2024, 2, 28, 23, 59));
    EXPECT_EQ(m_registry.string(RegistryRoot::CurrentUser, newversion::kKey, "Next"), "20240302");
    EXPECT_EQ(m_registry.dword(RegistryRoot::CurrentUser, newversion::kKey, "Version"), 391u);
}

VersionRecord record(bool required, int kind, int version, std::string description = {})
{
    return { required, kind, version, "http://a/page", "http://a/dl", std::move(description) };
}

// The rows show choose looking at banner records before text records. Versions up to 381 are
// skipped. A postponement hides a new-version notice but not a required one. The first required
// record in that order gives the Required text.
TEST_F(NewVersionRegistry, WhichNoticeShows)
{
    using Mode = newversion::Notice::Mode;
    const struct {
        std::vector<VersionRecord> banner, text;
        bool postponed;
        Mode mode;
        std::string description;
    } rows[] = {
        { {}, {}, false, Mode::None, "" },
        { { record(false, 1, 381, "old") }, {}, false, Mode::None, "" }, // 381 is never shown
        { { record(false, 1, 382, "n") }, {}, false, Mode::NewVersion, "n" },
        { { record(false, 1, 382, "n") }, {}, true, Mode::None, "" }, // postponed
        { { record(true, 1, 381, "f"), record(false, 0, 390, "n") }, {}, false, Mode::NewVersion, "n" },
        { { record(false, 0, 390, "n") }, { record(true, 1, 382, "f") }, true, Mode::Required, "f" },
        { { record(true, 0, 383, "f1") }, { record(true, 1, 390, "f2") }, false, Mode::Required, "f1" },
        { {}, { record(false, 2, 400, "text n") }, false, Mode::NewVersion, "text n" },
        // The first "n" decides, even when it is the older one.
        { { record(false, 0, 380, "a"), record(false, 0, 390, "b") }, {}, false, Mode::None, "" },
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const auto &row = rows[i];
        // Each row gets its own user file, so the postponement from one row cannot reach the next.
        Registry registry(m_dir.file("u" + std::to_string(i)), m_dir.file("m"));
        if (row.postponed)
            newversion::postpone(registry, 390, 2, kNow);
        AdInfo banner;
        banner.versions = row.banner;
        TextAdInfo text;
        text.versions = row.text;
        const newversion::Notice notice = newversion::choose(banner, text, registry, kNow);
        EXPECT_EQ(notice.mode, row.mode);
        if (row.mode != Mode::None) {
            EXPECT_EQ(notice.record.description, row.description);
        }
    }
}

// The number is read as hundredths: 381 gives "3.81" and 1000 gives "10.00".
TEST(NewVersionText, Format)
{
    EXPECT_EQ(newversion::formatVersion(381), "3.81");
    EXPECT_EQ(newversion::formatVersion(405), "4.05");
    EXPECT_EQ(newversion::formatVersion(1000), "10.00");
}

} // namespace
