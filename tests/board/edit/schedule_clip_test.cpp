#include "board/edit/schedule_clip.h"
#include "platform/extension_component.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

ScheduleRecord sample()
{
    ScheduleRecord r;
    r.content = "定例会議";
    r.remarks = "資料持参";
    r.colour = 0x00203040;
    r.registrant = "佐藤";
    r.memberCode = "sato";
    r.start = DateTime::fromFields(2026, 12, 16, 9, 0);
    r.end = DateTime::fromFields(2026, 12, 16, 10, 30);
    return r;
}

TEST(ScheduleClipTest, PayloadIsTheArchiveOfTheFieldsAndASpareByte)
{
    const ScheduleClip clip = ScheduleClip::fromRecord(sample(), "key");
    const std::string bytes = clip.encode();
    // version 300, content "定例会議" as 8 Shift-JIS bytes behind a one-byte length
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x2C\x01\x00\x00\x08", 5));
    EXPECT_EQ(bytes.back(), '\0');
    const auto back = ScheduleClip::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, clip);
    EXPECT_EQ(back->textColour, 0x00FFFFFFu); // a dark bar takes white text

    const ScheduleRecord record = back->toRecord();
    EXPECT_EQ(record.content, "定例会議");
    EXPECT_EQ(record.start, sample().start);
    EXPECT_EQ(record.protection, "key");
    EXPECT_TRUE(record.memberCode.empty());
    EXPECT_TRUE(record.registrant.empty());
    EXPECT_EQ(record.index, -1);
}

TEST(ScheduleClipTest, LongContentTakesTheSixteenBitLength)
{
    ScheduleRecord r = sample();
    r.content = std::string(300, 'a');
    const std::string bytes = ScheduleClip::fromRecord(r, {}).encode();
    EXPECT_EQ(bytes.substr(4, 3), std::string("\xFF\x2C\x01", 3));
    ASSERT_TRUE(ScheduleClip::decode(bytes));
    EXPECT_EQ(ScheduleClip::decode(bytes)->content, r.content);
}

TEST(ScheduleClipTest, DamagedPayloadsGiveNothing)
{
    const std::string good = ScheduleClip::fromRecord(sample(), "key").encode();
    // Every cut before the last field is complete.
    for (size_t size = 0; size + 1 < good.size(); ++size)
        EXPECT_FALSE(ScheduleClip::decode(std::string_view(good).substr(0, size))) << size;
    // A content length that claims far more than is there.
    std::string huge = good;
    huge.replace(4, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7));
    EXPECT_FALSE(ScheduleClip::decode(huge));
    // Any single flipped byte either decodes to something or to nothing; it
    // never reads outside the payload.
    for (size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
        (void)ScheduleClip::decode(flipped);
    }
    EXPECT_FALSE(ScheduleClip::decode("plain text from another program"));
}

TEST(ScheduleClipTest, TextFormNamesTheRemarkOnlyWhenThereIsOne)
{
    ScheduleRecord r = sample();
    EXPECT_EQ(ScheduleClip::textForm(r), "2026年12月16日(水) 9:00～10:30 定例会議 登録者:佐藤 備考:資料持参");
    r.remarks = StoredText();
    EXPECT_EQ(ScheduleClip::textForm(r), "2026年12月16日(水) 9:00～10:30 定例会議 登録者:佐藤");
}

// The stand-in extension answers as scripted.
class ProtectionToCarryTest : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("VELMORA_STANDIN_SCRIPT"); }
    ExtensionComponent m_extension { VELMORA_TEST_LIB_DIR "/stand_in/torex/" };
};

TEST_F(ProtectionToCarryTest, TheKeyTravelsAsTheComponentSays)
{
    ScheduleRecord r = sample();
    r.setProtection("key");
    struct Case {
        const char *script;
        bool cut;
        std::optional<std::string> carried;
    };
    const Case cases[] = {
        { "", true, "key" }, // a cut carries it unchanged
        { "11=6;8=1", false, "key" }, // the copy may carry it and the user confirms
        { "11=6;8=0", false, std::nullopt }, // the confirmation is refused: no copy at all
        { "11=0", false, "" }, // the copy goes without it
    };
    for (const Case &c : cases) {
        ::setenv("VELMORA_STANDIN_SCRIPT", c.script, 1);
        EXPECT_EQ(protectionToCarry(r, c.cut, &m_extension), c.carried) << c.script;
    }
    EXPECT_EQ(protectionToCarry(sample(), false, &m_extension), ""); // nothing to carry
}

TEST(ProtectionToCarryWithoutExtensionTest, NoKeyTravels)
{
    ScheduleRecord r = sample();
    r.setProtection("key");
    EXPECT_EQ(protectionToCarry(r, true, nullptr), "");
    ExtensionComponent absent("/nonexistent/");
    EXPECT_EQ(protectionToCarry(r, false, &absent), "");
}

} // namespace
