/*
 * Checks ScheduleRecord's stored form: the exact bytes of an Add, a field-for-field round trip,
 * records laid out by writers with more or fewer fields, rejection of every truncated prefix, and
 * how kind and protection bits share kindAndFlags.
 */
#include "storage/schedule_record.h"

#include <gtest/gtest.h>

namespace {

ScheduleRecord sample()
{
    ScheduleRecord r;
    // Per KindAndProtectionFlags below, 0x1201 is the Modify kind over flag bits 0x1200.
    r.kindAndFlags = 0x1201;
    r.content = "定例会議";
    r.remarks = "第2会議室";
    r.colour = 0x80FF00;
    r.registrant = "佐藤";
    r.memberCode = "M01";
    r.start = DateTime::fromFields(2026, 7, 1, 10, 0);
    r.end = DateTime::fromFields(2026, 7, 1, 11, 30);
    r.updated = DateTime::fromFields(2026, 6, 30, 17, 5, 9);
    r.protection = "key";
    r.target = 3;
    return r;
}

TEST(ScheduleRecord, StoredLayout)
{
    ScheduleRecord r;
    r.setKind(RecordKind::Add);
    const std::string bytes = r.serialized();
    // So an empty text costs exactly one byte beyond the fixed part.
    ASSERT_EQ(bytes.size(), ScheduleRecord::kFixedSize + 5); // five empty texts
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x2C\x01\x00\x00\x02\x00\x05\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(bytes.substr(52, 4), std::string(4, '\0')); // target 0 of an Add

    // The format version written is always 300, whatever was read.
    ScheduleRecord old = sample();
    old.formatVersion = 250;
    EXPECT_EQ(old.serialized().substr(0, 4), std::string("\x2C\x01\x00\x00", 4));
}

TEST(ScheduleRecord, RoundTrip)
{
    const ScheduleRecord r = sample();
    const std::string bytes = r.serialized();
    ArchiveReader in(bytes);
    ScheduleRecord back;
    // The second argument becomes the record's index, which is why expected differs from r only in
    // index 7.
    ASSERT_TRUE(back.read(in, 7));
    EXPECT_TRUE(in.atEnd());
    ScheduleRecord expected = r;
    expected.index = 7;
    EXPECT_EQ(back, expected);
}

// Writes a record with another writer's layout word and extra fields.
std::string withLayout(uint32_t layoutWord, int extraInts, const std::vector<std::string> &texts)
{
    // Writes version 300, the given layout word, dates for 1 to 3 July and colour 0xFF, then the
    // extra integers and texts in order.
    ArchiveWriter w;
    w.writeInt32(300);
    w.writeUInt32(layoutWord);
    w.writeUInt32(1);
    for (int i = 0; i < 3; ++i)
        w.writeDateTime(DateTime::fromFields(2026, 7, 1 + i));
    w.writeUInt32(0xFF);
    w.writeInt32(0);
    for (int i = 0; i < extraInts; ++i)
        w.writeInt32(1000 + i);
    for (const auto &t : texts)
        w.writeText(t);
    return w.take();
}

TEST(ScheduleRecord, LayoutsOfOlderAndNewerWriters)
{
    // Texts past the fifth are skipped and absent ones read as empty; the high half of each layout
    // word matches its text count.
    const struct {
        uint32_t layout;
        int extraInts;
        std::vector<std::string> texts;
        std::string remarks, protection;
    } cases[] = {
        { 0x00050002, 0, { "c", "m", "r", "rem", "prot" }, "rem", "prot" },
        { 0x00070005, 3, { "c", "m", "r", "rem", "prot", "x6", "x7" }, "rem", "prot" }, // newer
        { 0x00030002, 0, { "c", "m", "r" }, "", "" }, // older
        { 0x00040000, 0, { "c", "m", "r", "rem" }, "rem",
            "" }, // low half below 2: colour and target still read
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Two records back to back: the second must start right after the first.
        const std::string bytes = withLayout(c.layout, c.extraInts, c.texts) + sample().serialized();
        ArchiveReader in(bytes);
        ScheduleRecord first, second;
        ASSERT_TRUE(first.read(in, 0));
        EXPECT_EQ(first.content, "c");
        EXPECT_EQ(first.memberCode, "m");
        EXPECT_EQ(first.registrant, "r");
        EXPECT_EQ(first.remarks, c.remarks);
        EXPECT_EQ(first.protection, c.protection);
        // 0xFF is the colour withLayout writes, expected even when the layout word's low half is
        // 0.
        EXPECT_EQ(first.colour, 0xFFu);
        ASSERT_TRUE(second.read(in, 1));
        EXPECT_EQ(second.content, "定例会議");
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(ScheduleRecord, EveryCutInsideARecordIsDetected)
{
    const std::string bytes = sample().serialized();
    // cut stops at size minus one, so every proper prefix, the empty one included, must fail to
    // read.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ArchiveReader in(std::string_view(bytes).substr(0, cut));
        ScheduleRecord r;
        EXPECT_FALSE(r.read(in, 0)) << cut;
    }
}

TEST(ScheduleRecord, KindAndProtectionFlags)
{
    ScheduleRecord r;
    r.kindAndFlags = 0x1200;
    // setKind replaces only the kind bits: 0x1200 becomes 0x1201 with the flags untouched.
    r.setKind(RecordKind::Modify);
    EXPECT_EQ(r.kindAndFlags, 0x1201u);
    EXPECT_TRUE(r.isModify());
    // A non-empty key sets the 0x100 bit, 0x1201 to 0x1301; an empty key clears it again.
    r.setProtection("k");
    EXPECT_EQ(r.kindAndFlags, 0x1301u);
    r.setProtection("");
    EXPECT_EQ(r.kindAndFlags, 0x1201u);
    r.target = 9;
    // Switching to Add also zeroes target, matching the zero target bytes checked in StoredLayout,
    // and flags() drops the kind.
    r.setKind(RecordKind::Add);
    EXPECT_EQ(r.target, 0);
    EXPECT_EQ(r.flags(), 0x1200u);
}

} // namespace
