// Stored texts survive every write byte for byte: a record read and
// written back, a Modify built from it, repair 1 of its file.
#include "platform/prompter.h"
#include "storage/schedule_file.h"
#include "storage/schedule_file_repair.h"
#include "storage/typed_text.h"
#include "storage_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Texts no decode and re-encode keeps: bytes that are no Shift-JIS (a
// protection key is the extension component's data), the NEC code of a
// character that also has an IBM code, lead bytes without their trail,
// trail bytes where none belongs, and the wide form of another writer.
struct OddText {
    const char *name;
    StoredText text;
};

std::vector<OddText> oddTexts()
{
    return {
        { "not Shift-JIS", StoredText::fromStored(std::string("\x80\xA0\xFD\xFF", 4)) },
        { "NEC code ED40", StoredText::fromStored(std::string("\xED\x40", 2)) },
        { "IBM code FA5C", StoredText::fromStored(std::string("\xFA\x5C", 2)) },
        { "lead byte at the end", StoredText::fromStored(std::string("ab\x81", 3)) },
        { "lead byte with a bad trail", StoredText::fromStored(std::string("\x81\x20x", 3)) },
        { "lone trail bytes", StoredText::fromStored(std::string("\x40\x7F\xFC", 3)) },
        { "zero bytes", StoredText::fromStored(std::string("a\0b", 3)) },
        { "wide form", StoredText::fromStored(std::string("\x1A\x4F\x41\x00", 4), true) },
        { "wide, no Shift-JIS form", StoredText::fromStored(std::string("\x5C\xD5", 2), true) },
    };
}

ScheduleRecord recordWith(const StoredText &text)
{
    ScheduleRecord r = schedule("M", 1, 9, 0, 10, 0);
    r.setKind(RecordKind::Add);
    r.target = 0;
    r.content = text;
    r.remarks = text;
    r.registrant = text;
    r.setProtection(text);
    return r;
}

class StoredBytesTest : public testing::Test {
protected:
    std::string path() const { return m_dir.file("g202607.sch"); }
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
};

TEST(StoredText, ReadAndWrittenBackByteForByte)
{
    for (const OddText &odd : oddTexts()) {
        SCOPED_TRACE(odd.name);
        const std::string bytes = recordWith(odd.text).serialized();
        ArchiveReader in(bytes);
        ScheduleRecord read;
        ASSERT_TRUE(read.read(in, 0));
        EXPECT_EQ(read.protection.bytes(), odd.text.bytes());
        EXPECT_EQ(read.content.isWide(), odd.text.isWide());
        EXPECT_EQ(read.serialized(), bytes);
        // Read as views into the bytes, the same.
        ArchiveReader again(bytes);
        ScheduleRecord viewed;
        ASSERT_TRUE(viewed.read(again, 0, true));
        EXPECT_TRUE(viewed.content.isView());
        EXPECT_EQ(viewed.serialized(), bytes);
        const ScheduleRecord copy = viewed; // a copy owns its texts
        EXPECT_FALSE(copy.content.isView());
        EXPECT_EQ(copy.serialized(), bytes);
    }
}

TEST(StoredText, TwoCodesOfOneCharacterStayApart)
{
    const StoredText nec = StoredText::fromStored(std::string("\xED\x40", 2));
    const StoredText ibm = StoredText::fromStored(std::string("\xFA\x5C", 2));
    EXPECT_EQ(nec.utf8(), ibm.utf8());
    EXPECT_FALSE(nec == ibm); // codes compare by their bytes
    // A wide text compares by its Shift-JIS form.
    EXPECT_EQ(StoredText::fromStored(std::string("\x1A\x4F\x41\x00", 4), true), StoredText("会A"));
}

TEST(StoredText, TypedTextWithoutShiftJisFormIsRefusedNamingTheCharacter)
{
    std::string character;
    EXPECT_FALSE(StoredText::fromTyped("会議😀です", &character));
    EXPECT_EQ(character, "😀");
    EXPECT_FALSE(StoredText::fromTyped("한", &character));
    EXPECT_EQ(character, "한");
    const auto typed = StoredText::fromTyped("会議①～", &character);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->utf8(), "会議①～");

    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    StoredText out = "before";
    EXPECT_FALSE(typedtext::take(StoredText(), "a😀", out));
    EXPECT_EQ(out, StoredText("before"));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_NE(prompter.prompts()[0].text.find("😀"), std::string::npos);
    EXPECT_NE(prompter.prompts()[0].text.find("U+1F600"), std::string::npos);

    // A field left as shown keeps its bytes, even those that show as "?".
    const StoredText nec = StoredText::fromStored(std::string("\xED\x40\x80", 3));
    EXPECT_TRUE(typedtext::take(nec, nec.utf8(), out));
    EXPECT_EQ(out.bytes(), nec.bytes());
    EXPECT_TRUE(typedtext::take(nec, "新", out));
    EXPECT_EQ(out.utf8(), "新");
}

TEST_F(StoredBytesTest, ModifyKeepsEveryTextItDidNotChange)
{
    for (const OddText &odd : oddTexts()) {
        SCOPED_TRACE(odd.name);
        ScheduleRecord original = recordWith(odd.text);
        original.memberCode = odd.text;
        m_dir.write("g202607.sch", original.serialized());
        ScheduleFile file;
        file.setPath(path());
        ASSERT_TRUE(file.load());
        // A move: the times change, nothing else.
        ScheduleRecord moved = file.record(0);
        moved.start = DateTime::fromFields(2026, 7, 2, 11, 0);
        moved.end = DateTime::fromFields(2026, 7, 2, 12, 0);
        ScheduleFile writer;
        writer.setPath(path());
        ASSERT_EQ(writer.modify(moved, 0), 1);
        ScheduleFile after;
        after.setPath(path());
        ASSERT_TRUE(after.load());
        ASSERT_EQ(after.recordCount(), 2);
        const ScheduleRecord written = after.record(1);
        for (const StoredText *text : { &written.content, &written.remarks, &written.registrant,
                 &written.memberCode, &written.protection }) {
            EXPECT_EQ(text->bytes(), odd.text.bytes());
            EXPECT_EQ(text->isWide(), odd.text.isWide());
        }
        // Record 0 is untouched on disk.
        EXPECT_EQ(m_dir.read("g202607.sch").substr(0, original.serialized().size()), original.serialized());
    }
}

TEST_F(StoredBytesTest, RepairOneKeepsTheTextsOfTheRecordsItTurnsIntoMarkers)
{
    for (const OddText &odd : oddTexts()) {
        SCOPED_TRACE(odd.name);
        ScheduleRecord damaged = recordWith(odd.text);
        damaged.setKind(RecordKind::Modify);
        damaged.target = 0; // its own index: impossible
        m_dir.write("g202607.sch", damaged.serialized());
        ScheduleFileRepair repair(path());
        ASSERT_EQ(repair.repairTargets(), ScheduleFileRepair::Result::Changed);
        ScheduleFile file;
        file.setPath(path());
        ASSERT_TRUE(file.load());
        ASSERT_EQ(file.recordCount(), 1);
        EXPECT_EQ(file.record(0).protection.bytes(), odd.text.bytes());
        EXPECT_EQ(file.record(0).registrant.bytes(), odd.text.bytes());
        EXPECT_EQ(file.record(0).protection.isWide(), odd.text.isWide());
    }
}

} // namespace
