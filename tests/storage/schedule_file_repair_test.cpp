/*
 * Tests ScheduleFileRepair on month files built from fixture records. repairTargets rewrites
 * records whose target does not point back to an earlier record. truncateTail cuts a partial
 * record, or also the last whole one, off the end. Each Changed result leaves a backup holding the
 * bytes from before, and a NothingToRepair run leaves both file and backup path untouched. The
 * fixture's ScriptedPrompter catches every message, so a busy file's refusal is checked without a
 * dialog.
 */
#include "storage/schedule_file_repair.h"

#include "platform/prompter.h"
#include "res/message_texts.h"
#include "res/strings.h"
#include "storage/month_log.h"
#include "storage/schedule_file.h"
#include "storage_fixtures.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordKind;
using Result = ScheduleFileRepair::Result;

// Each test gets its own directory and a guard that routes prompts into m_prompter for the test's
// lifetime.
class RepairTest : public testing::Test {
protected:
    std::string path() const { return m_dir.file("g202607.sch"); }
    std::string backup(const ScheduleFileRepair &repair) const
    {
        // backupPath is a full path inside the test directory. Stripping the directory and its
        // separator gives the name TempDir::read expects.
        return m_dir.read(repair.backupPath().substr(m_dir.path().size() + 1));
    }
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
};

TEST_F(RepairTest, TargetsThatDoNotPointBackBecomeMarkers)
{
    // A Modify at index 0 aimed at itself is damaged here, while the same record at index 5 with
    // target 0 is not.
    const std::vector<ScheduleRecord> records = {
        transaction(Kind::Modify, 0), // its own index: damaged
        transaction(Kind::Add, 0), transaction(Kind::Modify, 1), // fine
        transaction(Kind::Delete, 7), // forwards: damaged
        transaction(Kind::Add, -1), // an Add with a negative target
        transaction(Kind::Modify, 0), // a change to the first schedule: kept
    };
    const std::string original = serializeAll(records);
    m_dir.write("g202607.sch", original);

    ScheduleFileRepair repair(path());
    EXPECT_EQ(repair.repairTargets(), Result::Changed);
    EXPECT_EQ(backup(repair), original);

    ScheduleFile file;
    file.setPath(path());
    ASSERT_TRUE(file.load());
    ASSERT_EQ(file.recordCount(), 6);
    // Records 0 and 3 become marker Adds. They keep their dates but take the fixed repair texts
    // and an empty member code.
    for (int i : { 0, 3 }) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(file.record(i).isAdd());
        EXPECT_EQ(file.record(i).target, 0);
        EXPECT_EQ(file.record(i).content.utf8(), res::text::repairedRecordContent);
        EXPECT_EQ(file.record(i).remarks.utf8(), res::text::repairedRecordRemarks);
        EXPECT_EQ(file.record(i).memberCode, "");
        EXPECT_EQ(file.record(i).start, records[static_cast<size_t>(i)].start); // dates kept
    }
    EXPECT_EQ(file.record(4).target, 0);
    // Record 2 comes back equal to the original once index is set to its position in the file.
    EXPECT_EQ(file.record(2), ([&] {
        ScheduleRecord r = records[2];
        r.index = 2;
        return r;
    }()));
    // Record 5 now modifies record 0, which is a marker Add, so resolveAll raises no message.
    EXPECT_EQ(file.record(5).target, 0);
    EXPECT_TRUE(file.record(5).isModify());
    file.resolveAll();
    EXPECT_TRUE(m_prompter.prompts().empty()); // consistent now

    // A second run finds nothing and leaves the bytes alone.
    const std::string repaired = m_dir.read("g202607.sch");
    // A run that finds nothing writes nothing and makes no backup, so backupPath stays empty.
    ScheduleFileRepair again(path());
    EXPECT_EQ(again.repairTargets(), Result::NothingToRepair);
    EXPECT_EQ(m_dir.read("g202607.sch"), repaired);
    EXPECT_TRUE(again.backupPath().empty());
}

TEST_F(RepairTest, ARepairInPlaceChangesTheStampOtherProcessesTook)
{
    // A month beyond the bytes a reload compares whole, whose one broken
    // target lies in the middle and is mended at the same size: only the
    // file's stamp tells another process that it changed.
    std::vector<ScheduleRecord> records(1000, schedule("A", 1, 9, 0, 10, 0));
    // A thousand records put the file past the 64 KiB checked below. The one broken record, an Add
    // with target -1, sits at index 500.
    records[500] = transaction(Kind::Add, -1);
    m_dir.write("g202607.sch", serializeAll(records));
    const auto stampNow = [this] {
        ReadOnlyFile file;
        file.open(path());
        return file.stamp();
    };
    ScheduleFile reader;
    reader.setPath(path());
    ASSERT_TRUE(reader.load()); // this process keeps what it read
    ASSERT_EQ(reader.record(500).target, -1);
    const FileStamp before = stampNow();
    ASSERT_GT(before.size, 64 << 10);

    // The repair runs in a child process, so this process's loaded reader is untouched. The child
    // silences its own prompts and maps Changed to exit 0.
    EXPECT_EQ(runInChild([this] {
        ScriptedPrompter quiet;
        PrompterGuard guard(quiet);
        return ScheduleFileRepair(path()).repairTargets() == Result::Changed ? 0 : 1;
    }),
        0);
    const FileStamp after = stampNow();
    // The size is the same but the modification time is later, and a fresh load reads the mended
    // target 0.
    EXPECT_EQ(after.size, before.size);
    EXPECT_GT(after.modifiedNs, before.modifiedNs);
    ScheduleFile again;
    again.setPath(path());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.record(500).target, 0);
    // Drops MonthLog's entry for this path, so state held for it does not reach later tests.
    MonthLog::forget(path());
}

TEST_F(RepairTest, TruncateTail)
{
    const std::string complete
        = serializeAll({ schedule("A", 1, 9, 0, 10, 0), schedule("A", 2, 9, 0, 10, 0) });
    const std::string lastRecord = schedule("A", 2, 9, 0, 10, 0).serialized();
    // Six bytes follow the two complete records and are read as a torn tail.
    const std::string torn = complete + std::string("\x2C\x01\x00\x00\x02\x00", 6);
    // With keepLast only the bytes after the last complete record go. Without it the last complete
    // record goes too, even when nothing is torn. Eight bytes of garbage hold no complete record
    // and are cut to nothing, while an empty file needs nothing.
    const struct {
        std::string before;
        bool keepLast;
        Result result;
        std::string after;
    } cases[] = {
        { torn, true, Result::Changed, complete },
        { torn, false, Result::Changed, complete.substr(0, complete.size() - lastRecord.size()) },
        { complete, true, Result::NothingToRepair, complete },
        { complete, false, Result::Changed, complete.substr(0, complete.size() - lastRecord.size()) },
        { "garbage!", true, Result::Changed, "" },
        { "", true, Result::NothingToRepair, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.size() << " bytes, keepLast " << c.keepLast);
        m_dir.write("g202607.sch", c.before);
        ScheduleFileRepair repair(path());
        EXPECT_EQ(repair.truncateTail(c.keepLast), c.result);
        EXPECT_EQ(m_dir.read("g202607.sch"), c.after);
        // Only a Changed run writes a backup, so only then is it read.
        if (c.result == Result::Changed) {
            EXPECT_EQ(backup(repair), c.before);
        }
    }
}

TEST_F(RepairTest, BusyFileIsLeftAlone)
{
    const std::string original = serializeAll({ transaction(Kind::Modify, 0) });
    m_dir.write("g202607.sch", original);
    // A handle that denies writes keeps the repair from taking its write hold. The repair then
    // reports NothingToRepair, leaves the bytes as they were, and its last prompt is message 15.
    DenyWriteFile holder;
    ASSERT_EQ(holder.open(path()), FileOpenResult::Ok);
    ScheduleFileRepair repair(path());
    // The retries of the write hold pause up to half a second each; this
    // test accepts that wait once.
    EXPECT_EQ(repair.truncateTail(false), Result::NothingToRepair);
    EXPECT_EQ(m_dir.read("g202607.sch"), original);
    ASSERT_FALSE(m_prompter.prompts().empty());
    EXPECT_EQ(m_prompter.prompts().back().text, res::message(15));
}

} // namespace
