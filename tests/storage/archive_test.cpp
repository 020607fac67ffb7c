/*
 * Checks the binary archive format by writing values with ArchiveWriter, or building bytes by
 * hand, and reading them back with ArchiveReader. It covers the length prefix that writeRawText
 * emits at several lengths, a long prefix and the wide-text tag on input, refusal of truncated or
 * oversized input, and round trips of integers, date-times and text. Each read call returns false
 * once input runs short and leaves the reader in the failed() state.
 */
#include "storage/archive.h"

#include <gtest/gtest.h>

namespace {

// Returns only the length prefix that writeRawText puts before n bytes of text. It writes n 'x'
// characters and drops that many bytes from the end; for n = 254 the table expects one prefix
// byte, so one byte is left.
std::string prefixOf(size_t n)
{
    ArchiveWriter w;
    w.writeRawText(std::string(n, 'x'));
    return w.data().substr(0, w.data().size() - n);
}

TEST(Archive, LengthPrefixBoundaries)
{
    const struct {
        size_t length;
        std::string prefix;
    } cases[] = {
        { 0, std::string("\x00", 1) },
        { 254, "\xFE" },
        { 255, std::string("\xFF\xFF\x00", 3) },
        { 65533, "\xFF\xFD\xFF" },
        { 65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7) },
        { 70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7) },
    };
    // Each length is checked twice: once for the exact prefix bytes, and once as a round trip of
    // that many 'q' characters. The round trip must give back the same size and consume the whole
    // buffer, so a prefix that leaves extra bytes fails atEnd.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(prefixOf(c.length), c.prefix);
        ArchiveWriter w;
        w.writeRawText(std::string(c.length, 'q'));
        ArchiveReader r(w.data());
        std::string back;
        ASSERT_TRUE(r.readRawText(back));
        EXPECT_EQ(back.size(), c.length);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Archive, ReadsEightByteLengthPrefix)
{
    // The explicit length of 18 keeps the embedded zero bytes, which the C-string constructor
    // alone would stop at.
    std::string data("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00\x00\x00\x00\x00\x00\x00"
                     "abc",
        18);
    ArchiveReader r(data);
    std::string text;
    ASSERT_TRUE(r.readRawText(text));
    EXPECT_EQ(text, "abc");
}

TEST(Archive, WideTextTag)
{
    // Tag, then a one-byte count of UTF-16 units: "会A".
    const std::string data("\xFF\xFE\xFF\x02\x1A\x4F\x41\x00", 8);
    ArchiveReader r(data);
    std::string text;
    ASSERT_TRUE(r.readText(text));
    EXPECT_EQ(text, "会A");
    // A wide character without a Shift-JIS form reads as "?".
    const std::string hangul("\xFF\xFE\xFF\x01\x5C\xD5", 6);
    // The same string is reused, so the second read must replace its earlier contents for the
    // expectation to hold.
    ArchiveReader r2(hangul);
    ASSERT_TRUE(r2.readText(text));
    EXPECT_EQ(text, "?");
}

TEST(Archive, TruncatedDataFailsWithoutAllocating)
{
    // Every input ends before the bytes its prefix promises, including a length far too large to
    // allocate. Both readRawText and skipText must report failure.
    const std::string cases[] = {
        std::string("\xFF", 1), // cut inside the prefix
        std::string("\xFF\xFF\xFF\xFF\xFF", 5), // cut inside the 4-byte length
        std::string("\x05"
                    "abc",
            4), // text shorter than its length
        std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                    "ab",
            17), // 2^63 bytes claimed
        std::string("\xFF\xFE\xFF\x03"
                    "ab\0\0",
            8), // wide: 3 units claimed, 2 present
        std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 19),
    };
    for (const auto &data : cases) {
        SCOPED_TRACE(testing::PrintToString(data));
        ArchiveReader r(data);
        std::string text;
        EXPECT_FALSE(r.readRawText(text));
        EXPECT_TRUE(r.failed());
        // A fresh reader is needed because r is already failed and would return false whatever
        // skipText does.
        ArchiveReader s(data);
        EXPECT_FALSE(s.skipText());
    }
}

TEST(Archive, IntegersDatesAndTextsRoundTrip)
{
    ArchiveWriter w;
    w.writeInt32(-2);
    w.writeUInt32(0x00050002);
    w.writeDateTime(DateTime::fromFields(2026, 7, 1, 10, 30));
    w.writeDateTime(DateTime::null());
    w.writeText("会議 ～①");
    EXPECT_EQ(w.data().substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x02\x00\x05\x00", 8));
    EXPECT_EQ(w.data().substr(20, 4), std::string("\x02\x00\x00\x00", 4)); // null status first

    ArchiveReader r(w.data());
    int32_t i = 0;
    uint32_t u = 0;
    DateTime a, b;
    std::string text;
    ASSERT_TRUE(
        r.readInt32(i) && r.readUInt32(u) && r.readDateTime(a) && r.readDateTime(b) && r.readText(text));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x00050002u);
    EXPECT_EQ(a, DateTime::fromFields(2026, 7, 1, 10, 30));
    EXPECT_EQ(b.status(), DateTime::Status::Null);
    EXPECT_EQ(text, "会議 ～①");
    EXPECT_TRUE(r.atEnd());
    // Reading past the end fails and sets failed(), the same state that truncated input produces.
    EXPECT_FALSE(r.readInt32(i));
    EXPECT_TRUE(r.failed());
}

} // namespace
