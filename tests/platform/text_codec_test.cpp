#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
    const char *utf8;
    const char *cp932;
};

// Characters where code page 932 and plain Shift-JIS disagree must take the
// code page 932 bytes, since that is what other installations read and write.
const CodecCase kRoundTrips[] = {
    { "", "" }, { "plain ASCII \\ ~", "plain ASCII \\ ~" }, { "会議室", "\x89\xEF\x8B\x63\x8E\xBA" },
    { "～", "\x81\x60" }, // FULLWIDTH TILDE
    { "－", "\x81\x7C" }, // FULLWIDTH HYPHEN-MINUS
    { "①", "\x87\x40" }, // circled digit, an NEC extension
    { "ｱｲｳ", "\xB1\xB2\xB3" }, // half-width katakana
};

TEST(TextCodec, RoundTripsThroughCodePage932)
{
    for (const auto &c : kRoundTrips) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(textcodec::utf8ToCp932(c.utf8), c.cp932);
        EXPECT_EQ(textcodec::cp932ToUtf8(c.cp932), c.utf8);
    }
}

TEST(TextCodec, UnmappableAndBrokenInputBecomesQuestionMark)
{
    // An emoji and a Hangul syllable have no code page 932 form.
    EXPECT_EQ(textcodec::utf8ToCp932("a😀b한c"), "a?b?c");
    // WAVE DASH is taken as the tilde of code page 932.
    EXPECT_EQ(textcodec::utf8ToCp932("〜"), "\x81\x60");
    // Broken UTF-8: a lone continuation byte and a cut sequence.
    EXPECT_EQ(textcodec::utf8ToCp932("x\x80y\xE4\xBC"), "x?y?");
    // A lead byte at the end and an unassigned double-byte code.
    EXPECT_EQ(textcodec::cp932ToUtf8("a\x82"), "a?");
    EXPECT_EQ(textcodec::cp932ToUtf8("\x85\x40z"), "?z");
}

TEST(TextCodec, WideTextToUtf8)
{
    EXPECT_EQ(textcodec::utf16leToUtf8(std::string("A\0\x1A\x4F", 4)), "A会");
    // An odd trailing byte is dropped as a broken unit.
    EXPECT_EQ(textcodec::utf16leToUtf8(std::string("A\0B", 3)), "A?");
}

} // namespace
