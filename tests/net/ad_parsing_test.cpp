/*
 * Tests parsing of the ad location response, the banner ad info text and the text ad info text,
 * then the registry caches that keep a location and an ad info between runs. The parse tests feed
 * literal bodies and check each field. The usability tests vary receipt time, set number and
 * expiry around one fixed now. The AdCaches fixture hands out a new Registry on every call, all
 * over the same two files in one temp dir, so a value saved through one instance is only seen by a
 * later load after it reaches disk. The tamper tests rewrite single stored values and expect the
 * loaded object to be refused, sometimes with a logged message.
 */
#include "net/ad_info.h"
#include "net/ad_info_cache.h"
#include "net/ad_location.h"
#include "net/text_ad_info.h"
#include "platform/registry.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Fixed "now" for every test here, so the hour-based and day-based cases below give the same
// result on any run.
const DateTime kNow = DateTime::fromFields(2024, 3, 7, 12, 0);

TEST(AdLocationList, Forms)
{
    // Each row is a response body and the fields parse must leave. The first and third rows expect
    // 0 and 72 hours with no hours line, and the third shows a bare "\n" accepted as the line
    // break.
    const struct {
        const char *body;
        AdLocation::ParseResult result;
        const char *adInfoUrl;
        int hours;
        const char *textAdUrl;
    } cases[] = {
        { "\r\nhttp://ads/info.txt\r\n", AdLocation::ParseResult::List, "http://ads/info.txt", 0, "" },
        { "\r\nhttp://ads/info.txt\r\n24\r\nhttp://ads/text.txt\r\n", AdLocation::ParseResult::List,
            "http://ads/info.txt", 24, "http://ads/text.txt" },
        { "\nhttp://ads/info.txt", AdLocation::ParseResult::List, "http://ads/info.txt", 72, "" },
        { "", AdLocation::ParseResult::Empty, "", 0, "" },
    };
    for (const auto &c : cases) {
        AdLocation location;
        std::string message;
        // Streaming the body labels a failed row with its input.
        EXPECT_EQ(location.parse(c.body, message), c.result) << c.body;
        EXPECT_EQ(location.adInfoUrl, c.adInfoUrl);
        EXPECT_EQ(location.hours, c.hours);
        EXPECT_EQ(location.textAdUrl, c.textAdUrl);
        // None of the list forms fills the message.
        EXPECT_TRUE(message.empty());
    }
    AdLocation location;
    std::string message;
    // This body does not start with a line break and is read as a message. The escaped backslash-n
    // becomes CRLF, the doubled backslash becomes one, and the trailing CRLF is dropped.
    EXPECT_EQ(location.parse("Service ends.\\nSee C:\\\\ads\r\n", message), AdLocation::ParseResult::Message);
    EXPECT_EQ(message, "Service ends.\r\nSee C:\\ads");
}

// Sample ad info: set number, expiry day, one free line, then tab-separated records keyed by their
// first field. The spaces around the "d" kind are tolerated, since preAuthPage comes out trimmed.
const char kAdInfo[] = "7\r\n"
                       "20240401\r\n"
                       "free text\r\n"
                       " d \thttp://ads/pre\r\n"
                       "b\t468\t60\t1\t20240301\t\tspring\thttp://ads/b1.html\r\n"
                       "b\t468\t60\t1\t20240301\t\tshort\r\n" // 7 fields: ignored
                       "t\t\t20240306\tx\told\thttp://ads/t0.html\r\n" // ended yesterday
                       "t\t20240301\t\tx\tNews\thttp://ads/t1.html\r\n"
                       "n\t1\t390\thttp://ads/new\thttp://ads/dl\tline 1\\nline 2 \\\\o/\r\n"
                       "f\t2\t385\thttp://ads/req\thttp://ads/dl2\tplease\r\n"
                       "z\tunknown kind\r\n"
                       "n\tshort\r\n";

TEST(AdInfoText, RecordKinds)
{
    AdInfo info;
    // parse takes only text; the receipt time is left for the caller.
    info.parse(kAdInfo);
    EXPECT_EQ(info.setNumber, 7);
    EXPECT_EQ(info.expiry, DateTime::fromFields(2024, 4, 1));
    EXPECT_EQ(info.preAuthPage, "http://ads/pre");
    // Only one banner survives, because the seven-field "b" row is dropped.
    ASSERT_EQ(info.banners.size(), 1u);
    // The empty end field of the banner reads as DateTime::null().
    EXPECT_EQ(info.banners[0],
        (BannerAd { 468, 60, 1, DateTime::fromFields(2024, 3, 1), DateTime::null(), "spring",
            "http://ads/b1.html" }));
    // Both tab records are kept here; dates are only applied by currentTabs.
    ASSERT_EQ(info.tabs.size(), 2u);
    // At kNow the tab whose end day was the day before is left out, while the tab with a past
    // start and no end stays.
    const auto tabs = info.currentTabs(kNow);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].caption, "News");
    // The unknown "z" record and the short "n" record are dropped, leaving the "n" and "f" records
    // in file order.
    ASSERT_EQ(info.versions.size(), 2u);
    // An "n" record gives required false. Its text has backslash-n turned into CRLF and a doubled
    // backslash turned into one.
    EXPECT_EQ(info.versions[0],
        (VersionRecord { false, 1, 390, "http://ads/new", "http://ads/dl", "line 1\r\nline 2 \\o/" }));
    EXPECT_TRUE(info.versions[1].required);
    EXPECT_EQ(info.versions[1].version, 385);

    // Fewer than three lines: an empty set, the text kept.
    info.parse("1\r\n20240401");
    // Re-parsing into the same object resets the set number to 0, although the text starts with 1.
    EXPECT_EQ(info.setNumber, 0);
    EXPECT_EQ(info.raw, "1\r\n20240401");
}

TEST(AdInfoText, Usable)
{
    // Gives a receipt time the given number of hours before kNow, with the product formed in 64
    // bits.
    const auto received = [](int hoursBeforeNow) { return kNow.addSeconds(-int64_t(hoursBeforeNow) * 3600); };
    const struct {
        const char *what;
        const char *text;
        DateTime received;
        bool usable;
    } cases[] = {
        { "fresh", kAdInfo, received(1), true },
        { "72 hours old", kAdInfo, received(72), true },
        { "73 hours old", kAdInfo, received(73), false },
        { "received in the future", kAdInfo, kNow.addSeconds(60), false },
        { "receipt unknown", kAdInfo, DateTime::null(), false },
        { "set number 0", "0\r\n20240401\r\nx\r\n", received(1), false },
        { "expired", "7\r\n20240307\r\nx\r\n", received(1), false },
        { "no expiry date", "7\r\n\r\nx\r\n", received(1), true },
        { "empty", "", received(1), false },
    };
    // The rows show a 72-hour limit: 72 hours old passes, 73 fails. A receipt after now or none at
    // all fails, as does set number 0. An expiry day equal to kNow's day already fails, while an
    // empty expiry line passes.
    for (const auto &c : cases) {
        AdInfo info;
        info.parse(c.text);
        // The receipt time is set after parse, since only the caller knows it.
        info.received = c.received;
        EXPECT_EQ(info.usable(kNow), c.usable) << c.what;
    }
}

TEST(TextAdInfoText, RecordsAndLinks)
{
    TextAdInfo info;
    // The fourth line, 5, becomes windowValue. Of the four "a" records, the one starting the day
    // after kNow and the one with no start day are dropped. The flag field gives 1 or 0, and the
    // text is split at <a> and </a>.
    info.parse("3\n20240401\nx\n5\n"
               "d\thttp://ads/more\n"
               "a\t20240301\t20240331\tx\t1\t新製品<a>こちら</a>をご覧下さい\thttp://ads/p1\n"
               "a\t20240301\t20240331\tx\t0\tplain text\thttp://ads/p2\n"
               "a\t20240308\t20240331\tx\t1\tnot yet\thttp://ads/p3\n"
               "a\t\t20240331\tx\t1\tno start\thttp://ads/p4\n"
               "f\t1\t400\thttp://ads/r\thttp://ads/d\tnow\n",
        kNow);
    EXPECT_EQ(info.setNumber, 3);
    EXPECT_EQ(info.windowValue, 5);
    EXPECT_EQ(info.page, "http://ads/more");
    ASSERT_EQ(info.ads.size(), 2u);
    EXPECT_TRUE(info.ads[0].flag);
    EXPECT_EQ(info.ads[0].before, "新製品");
    EXPECT_EQ(info.ads[0].link, "こちら");
    EXPECT_EQ(info.ads[0].after, "をご覧下さい");
    EXPECT_EQ(info.ads[1].before, "plain text");
    // Without <a> the whole text stays in before, and link is empty.
    EXPECT_EQ(info.ads[1].link, "");
    ASSERT_EQ(info.versions.size(), 1u);
    EXPECT_FALSE(info.expired(kNow));
    // The expiry day itself has passed by the day after it.
    EXPECT_TRUE(info.expired(DateTime::fromFields(2024, 4, 2)));
}

class AdCaches : public testing::Test {
protected:
    // Each call opens the same two files again, so what was saved by one instance and written out
    // is read back by the next.
    std::unique_ptr<Registry> registry()
    {
        return std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg"));
    }
    // Saves a location received an hour before kNow with the given hours, and returns it for
    // comparison.
    AdLocation savedLocation(int hours)
    {
        AdLocation location;
        location.adInfoUrl = "http://ads/info.txt";
        location.textAdUrl = "http://ads/text.txt";
        location.hours = hours;
        location.received = kNow.addSeconds(-3600);
        location.save(*registry());
        return location;
    }
    std::function<void(std::string_view)> logger()
    {
        // Collects every logged line in m_lines, in order.
        return [this](std::string_view line) { m_lines.emplace_back(line); };
    }
    TempDir m_dir;
    std::vector<std::string> m_lines;
};

// Each row overwrites one stored value after a fresh save. Changed hours or one changed character
// of the address are logged as broken. A receipt two hours ahead, or an empty receipt or address,
// is refused without a log line.
TEST_F(AdCaches, LocationUsability)
{
    const struct {
        const char *what;
        const char *value;
        RegistryValue stored;
        bool usable;
        std::string_view logged;
    } cases[] = {
        { "as saved", nullptr, {}, true, "" },
        { "received two hours ahead", "Received", { RegistryValue::Type::String, 0, "202403071400" }, false,
            "" },
        { "received empty", "Received", { RegistryValue::Type::String, 0, "" }, false, "" },
        { "hours 721 read as 3", "Hours", { RegistryValue::Type::Dword, 721, "" }, false,
            res::net::locationBroken },
        { "one character of the address", "URL", { RegistryValue::Type::String, 0, "http://ads/info.txT" },
            false, res::net::locationBroken },
        { "no address", "URL", { RegistryValue::Type::String, 0, "" }, false, "" },
    };
    for (const auto &c : cases) {
        // Saving again each pass undoes the change made by the previous row.
        savedLocation(24);
        if (c.value) {
            auto r = registry();
            if (c.stored.type == RegistryValue::Type::Dword)
                r->setDword(RegistryRoot::CurrentUser, AdLocation::kCacheKey, c.value, c.stored.dword);
            else
                r->setString(RegistryRoot::CurrentUser, AdLocation::kCacheKey, c.value, c.stored.text);
            // Written to the user file so the next registry() instance reads the change.
            r->saveUser();
        }
        m_lines.clear();
        AdLocation loaded;
        loaded.load(*registry());
        EXPECT_EQ(loaded.usable(kNow, logger()), c.usable) << c.what;
        // Only the first logged line is compared; no line compares as "".
        EXPECT_EQ(m_lines.empty() ? "" : m_lines.front(), c.logged) << c.what;
    }
}

TEST_F(AdCaches, LocationHoursAndExpiry)
{
    // The location is received one hour before kNow, so at kNow + 720 hours it is 721 hours old,
    // past its 720 hours.
    const AdLocation saved = savedLocation(720);
    AdLocation loaded;
    loaded.load(*registry());
    EXPECT_EQ(loaded, saved);
    EXPECT_TRUE(loaded.usable(kNow, logger()));
    // Past its hours: expired.
    EXPECT_FALSE(loaded.usable(kNow.addSeconds(720 * 3600), logger()));
    // Only the expired check logs, and only one line.
    EXPECT_EQ(m_lines, std::vector<std::string> { std::string(res::net::locationExpired) });
}

TEST_F(AdCaches, AdInfoCacheRoundTripAndTampering)
{
    AdInfo info;
    info.parse(kAdInfo);
    info.received = DateTime::fromFields(2024, 3, 7, 11, 0);
    // Received an hour before kNow, so the loaded copy is still usable.
    ASSERT_TRUE(adinfocache::save(*registry(), info));

    AdInfo loaded;
    adinfocache::load(*registry(), loaded, logger());
    EXPECT_EQ(loaded, info);
    EXPECT_TRUE(loaded.usable(kNow));
    EXPECT_TRUE(m_lines.empty());

    // One changed character of "Raw": broken, taken as empty.
    auto r = registry();
    std::string raw = *r->string(RegistryRoot::CurrentUser, adinfocache::kKey, "Raw");
    // Raises the first letter of the banner caption inside the stored text, one character that
    // load must notice.
    raw[raw.find("spring")] = 'S';
    r->setString(RegistryRoot::CurrentUser, adinfocache::kKey, "Raw", raw);
    r->saveUser();
    adinfocache::load(*registry(), loaded, logger());
    EXPECT_EQ(m_lines, std::vector<std::string> { std::string(res::net::adInfoBroken) });
    // A broken cache is cleared rather than partly kept.
    EXPECT_TRUE(loaded.raw.empty());
    EXPECT_FALSE(loaded.usable(kNow));

    // Nothing stored: empty, and nothing to report.
    m_lines.clear();
    // After deleting the key, the load reads a separate, empty registry in another temp dir, so no
    // stored key at all is the case checked.
    registry()->deleteKey(RegistryRoot::CurrentUser, adinfocache::kKey);
    TempDir other;
    Registry empty(other.file("user.reg"), other.file("machine.reg"));
    adinfocache::load(empty, loaded, logger());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(loaded.usable(kNow));
}

} // namespace
