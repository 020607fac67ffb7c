/*
 * Table tests for the check-value hash and the compact date helpers. The check value is compared
 * as the decimal string of a signed 32-bit result. It is computed over bytes read as signed chars,
 * and text input is hashed through its Shift-JIS bytes. Compact dates accept forms from year-month
 * up to full seconds, trim surrounding spaces and give null for anything else. Comparisons against
 * a null date come out false, while null bounds leave withinOpen open.
 */
#include "net/check_value.h"
#include "net/compact_date.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckValue, SignedBytesAndThirtyTwoBitWrap)
{
    const struct {
        std::string bytes;
        const char *expected;
    } cases[] = {
        { "", "53481" }, { "A", "1764938" }, { "\x7f", "1765000" },
        { "\x80", "1764745" }, // bytes from 0x80 up count as negative
        { "\xff", "1764872" }, { "\x82\xa0", "58236555" },
        { "72202401011http://intra.example/ad/info.txt", "-1626192422" }, // wraps below zero
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkvalue::checkValueOfBytes(c.bytes), c.expected) << c.bytes;
}

TEST(CheckValue, TextsCountTheirShiftJisBytes)
{
    // "あ" yields the same value as the bytes "\x82\xa0" above, tying the text form to its
    // Shift-JIS encoding.
    EXPECT_EQ(checkvalue::ComputeCheckValue("あ"), "58236555");
    EXPECT_EQ(checkvalue::ComputeCheckValue("広告情報"), "-983513054");
}

TEST(CompactDate, Forms)
{
    const struct {
        const char *text;
        DateTime expected;
    } cases[] = {
        { "", DateTime::null() },
        { "202403", DateTime::fromFields(2024, 3, 1) },
        { "2024037", DateTime::fromFields(2024, 3, 7) },
        { "20240307", DateTime::fromFields(2024, 3, 7) },
        { "202403071", DateTime::fromFields(2024, 3, 7, 1) },
        { "202403071530", DateTime::fromFields(2024, 3, 7, 15, 30) },
        { "20240307153045", DateTime::fromFields(2024, 3, 7, 15, 30, 45) },
        { " 20240307 ", DateTime::fromFields(2024, 3, 7) },
        // Not dates: null.
        { "2024", DateTime::null() },
        { "20241301", DateTime::null() },
        { "20240230", DateTime::null() },
        { "2024-3-7", DateTime::null() },
        { "202403072560", DateTime::null() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(compactdate::parse(c.text), c.expected) << c.text;

    const DateTime t = DateTime::fromFields(2024, 3, 7, 9, 5, 59);
    // formatMinute zero-pads each field to a 12-digit text and drops the seconds; formatDay keeps
    // 8 digits; a null date formats as empty.
    EXPECT_EQ(compactdate::formatMinute(t), "202403070905");
    EXPECT_EQ(compactdate::formatDay(t), "20240307");
    EXPECT_EQ(compactdate::formatMinute(DateTime::null()), "");
}

TEST(CompactDate, ComparisonsWithANullAreFalse)
{
    const DateTime a = DateTime::fromFields(2024, 1, 1), b = DateTime::fromFields(2024, 1, 2);
    EXPECT_TRUE(compactdate::before(a, b));
    EXPECT_FALSE(compactdate::before(DateTime::null(), b));
    EXPECT_FALSE(compactdate::after(DateTime::null(), a));
    // Null bounds count as open on both sides for withinOpen, but withinClosed with a null start
    // is false, and its bounds are inclusive.
    EXPECT_TRUE(compactdate::withinOpen(a, DateTime::null(), DateTime::null()));
    EXPECT_FALSE(compactdate::withinClosed(a, DateTime::null(), b));
    EXPECT_TRUE(compactdate::withinClosed(b, a, b)); // bounds inclusive
}

TEST(CompactDate, ReadInt)
{
    // readInt skips leading spaces, stops at the first non-digit, gives 0 for empty text and
    // clamps overflow to the 32-bit limits.
    EXPECT_EQ(compactdate::readInt(""), 0);
    EXPECT_EQ(compactdate::readInt(" 24x"), 24);
    EXPECT_EQ(compactdate::readInt("-3"), -3);
    EXPECT_EQ(compactdate::readInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(compactdate::readInt("-99999999999999999999"), -2147483647 - 1);
}

} // namespace
