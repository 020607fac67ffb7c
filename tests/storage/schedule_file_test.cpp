/*
 * Tests ScheduleFile, which appends Add, Modify and Delete records to a month file and replays
 * them to find the current schedules. Writers each use their own object: they set a path, then
 * call add, modify, remove or append, which return the new record's index or kOverlap or kFailed.
 * Readers call load, then resolveAll, before asking isSuperseded, listForMember or current. A bad
 * target is reported once through the prompter, while busy and missing files give messages 15 and
 * 14. Several tests rewrite the file behind a loaded object to check that each load reads the file
 * as it is now, while an earlier object keeps its view.
 */
#include "storage/schedule_file.h"

#include "storage/month_log.h"

#include "platform/prompter.h"
#include "res/format.h"
#include "res/strings.h"
#include "storage_fixtures.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Kind = RecordKind;

class ScheduleFileTest : public testing::Test {
protected:
    std::string path() const { return m_dir.file("sales202607.sch"); }
    // Every test in this fixture uses one month file name, so helpers take no name.
    void writeFile(const std::string &bytes) const { m_dir.write("sales202607.sch", bytes); }
    std::string fileBytes() const { return m_dir.read("sales202607.sch"); }

    // Loads and replays the month; the indices of the records still current.
    std::vector<int> current(ScheduleFile &file) const
    {
        std::vector<int> out;
        for (int i = 0; i < file.recordCount(); ++i)
            if (!file.isSuperseded(i))
                out.push_back(i);
        return out;
    }
    // A new object on each call, so each call reads the file as it stands.
    std::vector<int> loadCurrent()
    {
        ScheduleFile file(&m_members);
        file.setPath(path());
        EXPECT_TRUE(file.load());
        file.resolveAll();
        return current(file);
    }

    TempDir m_dir;
    // Only A and B are known members. Any other code, R and ghost included, is treated as a room
    // and gets the overlap rule.
    FakeMembers m_members { "A", "B" };
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
};

TEST_F(ScheduleFileTest, MonthPathFromGroupPath)
{
    // The year and zero-padded month replace what follows the last dot: 2008 and 3 give 200803.
    EXPECT_EQ(ScheduleFile::monthPath("/share/sales.group", 2008, 3), "/share/sales200803.sch");
    EXPECT_EQ(ScheduleFile::monthPath("/share/v1.2/sales", 2026, 12), "/share/v1202612.sch");
    EXPECT_EQ(ScheduleFile::monthPath("noextension", 2026, 7), "202607.sch");
}

TEST_F(ScheduleFileTest, TransactionsKeepOnlyTheLatestVersion)
{
    ScheduleFile file(&m_members);
    file.setPath(path());
    // add returns the index of its new record. The first write also creates the file.
    ASSERT_EQ(file.add(schedule("A", 1, 10, 0, 11, 0)), 0); // creates the file
    ScheduleFile second(&m_members);
    second.setPath(path());
    // modify's second argument is the record being changed. The new Modify lands at index 1.
    ASSERT_EQ(second.modify(schedule("A", 1, 11, 0, 12, 0), 0), 1);
    ScheduleFile third(&m_members);
    third.setPath(path());
    // Modifying the modified schedule still targets the root Add record.
    ASSERT_EQ(third.modify(schedule("A", 1, 12, 0, 13, 0), 1), 2);

    ScheduleFile reader(&m_members);
    reader.setPath(path());
    ASSERT_TRUE(reader.load());
    EXPECT_EQ(reader.record(2).target, 0);
    reader.resolveAll();
    // Only the latest version, record 2, survives replay. listForMember returns it with its 12:00
    // start.
    EXPECT_EQ(current(reader), (std::vector<int> { 2 }));
    std::vector<ScheduleRecord> listed;
    ASSERT_TRUE(reader.listForMember(listed, std::string("A")));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].start, DateTime::fromFields(2026, 7, 1, 12, 0));

    ScheduleFile remover(&m_members);
    remover.setPath(path());
    // remove appends a Delete at index 3, aimed at the root Add, carrying the registrant name
    // passed in.
    ASSERT_EQ(remover.remove(2, "佐藤"), 3);
    listed.clear();
    ScheduleFile after(&m_members);
    after.setPath(path());
    after.load();
    after.resolveAll();
    ASSERT_TRUE(after.listForMember(listed, std::string("A")));
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(after.record(3).registrant, "佐藤");
    EXPECT_EQ(after.record(3).target, 0);
    // No step of this clean chain raised a prompt.
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(ScheduleFileTest, ReplayOfDamagedAndForeignFiles)
{
    // An Add's target is not followed, so later Adds with target 0 are fine, but a negative one is
    // reported. A Modify or Delete aimed at itself or a later index is left current instead of
    // applied. Only the first bad record is reported, so two bad targets give one message naming
    // index 1. A Modify at index 0 aimed at itself counts as a root.
    const struct {
        const char *name;
        std::vector<ScheduleRecord> records;
        std::vector<int> current;
        int inconsistentIndex; // -1: no message
    } cases[] = {
        { "add at 0 with target 0 is fine", { transaction(Kind::Add, 0) }, { 0 }, -1 },
        { "modify pointing at itself is ignored",
            { transaction(Kind::Add, 0), transaction(Kind::Add, 0), transaction(Kind::Add, 0),
                transaction(Kind::Add, 0), transaction(Kind::Add, 0), transaction(Kind::Modify, 5) },
            { 0, 1, 2, 3, 4, 5 }, 5 },
        { "forward targets are reported once",
            { transaction(Kind::Add, 0), transaction(Kind::Modify, 7), transaction(Kind::Delete, 9) },
            { 0, 1, 2 }, 1 },
        { "chain through a modify that targets a modify",
            { transaction(Kind::Add, 0), transaction(Kind::Modify, 0), transaction(Kind::Modify, 1),
                transaction(Kind::Modify, 0) },
            { 3 }, -1 },
        { "delete ends the chain",
            { transaction(Kind::Add, 0), transaction(Kind::Modify, 0), transaction(Kind::Delete, 0) }, { 2 },
            -1 },
        { "first record a modify of itself", { transaction(Kind::Modify, 0), transaction(Kind::Modify, 0) },
            { 1 }, -1 },
        { "add with target -1 stays", { transaction(Kind::Add, 0), transaction(Kind::Add, -1) }, { 0, 1 },
            1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts are cleared for each case, so the counts below see only this case's load.
        m_prompter.clear();
        writeFile(serializeAll(c.records));
        EXPECT_EQ(loadCurrent(), c.current);
        if (c.inconsistentIndex < 0) {
            EXPECT_TRUE(m_prompter.prompts().empty());
        } else {
            ASSERT_EQ(m_prompter.prompts().size(), 1u);
            // The single message names the first bad index and uses the Stop icon.
            EXPECT_EQ(m_prompter.prompts()[0].text, res::format(res::message(57381), c.inconsistentIndex));
            EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Stop);
        }
    }
}

TEST_F(ScheduleFileTest, OverlapRuleForRoomsOnly)
{
    // Every case adds to the same file in turn, so later cases clash with earlier bookings. R is
    // booked nine to ten on day 1. Ten to eleven and eight to nine only touch its ends and are
    // accepted, while 9:30 to 9:45 falls inside and is refused. The same slot on day 2 is free. A
    // may add 9:30 to 9:45 twice. ghost is accepted once, then refused.
    const struct {
        const char *member;
        int h1, m1, h2, m2, day;
        int expected; // index or -2
    } cases[] = {
        { "R", 9, 0, 10, 0, 1, 0 }, { "R", 10, 0, 11, 0, 1, 1 }, // touching ends do not clash
        { "R", 8, 0, 9, 0, 1, 2 }, // touching the start
        { "R", 9, 30, 9, 45, 1, -2 }, // inside
        { "R", 8, 30, 9, 30, 1, -2 }, // over the start
        { "R", 10, 30, 12, 0, 1, -2 }, { "R", 9, 30, 9, 45, 2, 3 }, // another day
        { "A", 9, 30, 9, 45, 1, 4 }, // a person may overlap
        { "A", 9, 30, 9, 45, 1, 5 }, { "ghost", 9, 0, 10, 0, 1, 6 }, // unknown codes are rooms...
        { "ghost", 9, 0, 10, 0, 1, -2 }, // ...and refuse overlaps
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.h1) + ":" + std::to_string(c.m1));
        ScheduleFile file(&m_members);
        file.setPath(path());
        const std::string before = fileBytes();
        const int result = file.add(schedule(c.member, c.day, c.h1, c.m1, c.h2, c.m2));
        EXPECT_EQ(result, c.expected);
        // Whatever the result, add has released its lock by the time it returns.
        EXPECT_FALSE(file.isLocked());
        if (result == ScheduleFile::kOverlap) {
            // A refused add leaves the file byte for byte as it was.
            EXPECT_EQ(fileBytes(), before);
        }
    }
    // A code another writer stored in the wide form is the same room.
    ScheduleRecord wideRoom = schedule("R", 3, 9, 0, 10, 0);
    // The code is stored wide, as R followed by a zero byte, yet it still compares equal to R. So
    // the day 3 add below overlaps it.
    wideRoom.memberCode = StoredText::fromStored(std::string("R\0", 2), true);
    writeFile(fileBytes() + wideRoom.serialized());
    ScheduleFile file(&m_members);
    file.setPath(path());
    EXPECT_EQ(file.add(schedule("R", 3, 9, 30, 9, 45)), ScheduleFile::kOverlap);
}

TEST_F(ScheduleFileTest, MovingAScheduleNeverClashesWithItself)
{
    ScheduleFile file(&m_members);
    file.setPath(path());
    ASSERT_EQ(file.add(schedule("R", 1, 9, 0, 10, 0)), 0);
    ScheduleFile move1(&m_members);
    move1.setPath(path());
    // Overlap is checked against the current schedules other than the one being moved, so shifting
    // it half an hour is allowed.
    ASSERT_EQ(move1.modify(schedule("R", 1, 9, 30, 10, 30), 0), 1);
    ScheduleFile move2(&m_members);
    move2.setPath(path());
    ASSERT_EQ(move2.modify(schedule("R", 1, 9, 45, 10, 45), 1), 2);
    ScheduleFile other(&m_members);
    other.setPath(path());
    // After two moves the room is held 9:45 to 10:45. Nine to half past is free again, although
    // the root Add was written for that time.
    EXPECT_EQ(other.add(schedule("R", 1, 9, 0, 9, 30)), 3); // the old slot is free
    ScheduleFile clash(&m_members);
    clash.setPath(path());
    // Moving record 3 onto nine to ten would meet the schedule now starting at 9:45.
    EXPECT_EQ(clash.modify(schedule("R", 1, 9, 0, 10, 0), 3), ScheduleFile::kOverlap);
}

TEST_F(ScheduleFileTest, BusyFileShowsMessage15AndLeavesTheFileUnchanged)
{
    ScheduleFile first(&m_members);
    first.setPath(path());
    ASSERT_EQ(first.add(schedule("A", 1, 9, 0, 10, 0)), 0);
    const std::string before = fileBytes();

    DenyWriteFile holder;
    ASSERT_EQ(holder.open(path()), FileOpenResult::Ok);
    ScheduleFile blocked(&m_members);
    blocked.setPath(path());
    std::vector<int> pauses;
    // The pause records each attempt number and returns 0, so the retries cost no time.
    blocked.setRetryPause([&](int attempt) {
        pauses.push_back(attempt);
        return 0;
    });
    // With writes denied, add gives up with kFailed and shows one Information prompt of message
    // 15.
    EXPECT_EQ(blocked.add(schedule("A", 2, 9, 0, 10, 0)), ScheduleFile::kFailed);
    EXPECT_EQ(pauses.size(), 9u); // ten attempts
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(15));
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Information);
    holder.close();
    // After the holder closes, the file still holds only the first add.
    EXPECT_EQ(fileBytes(), before);

    ScheduleFile noFolder(&m_members);
    noFolder.setPath(m_dir.file("missing/sales202607.sch"));
    // A path in a folder that does not exist also fails, with message 14 as the latest prompt.
    EXPECT_EQ(noFolder.add(schedule("A", 2, 9, 0, 10, 0)), ScheduleFile::kFailed);
    EXPECT_EQ(m_prompter.prompts().back().text, res::message(14));
}

TEST_F(ScheduleFileTest, TargetsBeyondAnyMonthAreRefused)
{
    ScheduleFile file(&m_members);
    file.setPath(path());
    ScheduleRecord r = transaction(Kind::Modify, 10000001, "A");
    // The target is refused before anything is locked or written, and the prompt text includes the
    // number.
    EXPECT_EQ(file.append(r), ScheduleFile::kFailed);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_NE(m_prompter.prompts()[0].text.find("10000001"), std::string::npos);
    EXPECT_FALSE(file.isLocked());
}

TEST_F(ScheduleFileTest, TornTailIsReadQuietlyAndKeptAsideBeforeTheNextAppend)
{
    const std::string complete
        = serializeAll({ schedule("A", 1, 9, 0, 10, 0), schedule("A", 2, 9, 0, 10, 0) });
    // The first 30 bytes of a third record make a tail that load skips without a prompt and
    // reports by length.
    const std::string torn = schedule("A", 3, 9, 0, 10, 0).serialized().substr(0, 30);
    writeFile(complete + torn);

    ScheduleFile reader(&m_members);
    reader.setPath(path());
    ASSERT_TRUE(reader.load());
    EXPECT_EQ(reader.recordCount(), 2);
    EXPECT_EQ(reader.tornTailBytes(), 30u);
    EXPECT_TRUE(m_prompter.prompts().empty());

    ScheduleFile writer(&m_members);
    writer.setPath(path());
    // The new record gets index 2, right after the complete records. The tail is saved to
    // savedTailPath first, so a later load sees three whole records and no torn bytes.
    ASSERT_EQ(writer.add(schedule("A", 4, 9, 0, 10, 0, "after the tear")), 2);
    ASSERT_FALSE(writer.savedTailPath().empty());
    EXPECT_EQ(m_dir.read(writer.savedTailPath().substr(m_dir.path().size() + 1)), torn);

    ScheduleFile again(&m_members);
    again.setPath(path());
    ASSERT_TRUE(again.load());
    ASSERT_EQ(again.recordCount(), 3);
    EXPECT_EQ(again.record(2).content, "after the tear");
    EXPECT_EQ(again.tornTailBytes(), 0u);
}

TEST_F(ScheduleFileTest, LoadsFollowRewritesOfTheFile)
{
    // The process keeps what it parsed; a file rewritten by someone else must
    // still be read as it is now.
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "one"), schedule("A", 2, 9, 0, 10, 0, "two") }));
    EXPECT_EQ(loadCurrent().size(), 2u);
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "uno") }));
    ScheduleFile file(&m_members);
    file.setPath(path());
    ASSERT_TRUE(file.load());
    ASSERT_EQ(file.recordCount(), 1);
    EXPECT_EQ(file.record(0).content, "uno");
    writeFile(fileBytes() + schedule("A", 3, 9, 0, 10, 0, "tres").serialized());
    ScheduleFile grown(&m_members);
    grown.setPath(path());
    ASSERT_TRUE(grown.load());
    ASSERT_EQ(grown.recordCount(), 2);
    EXPECT_EQ(grown.record(1).content, "tres");
    EXPECT_EQ(file.recordCount(), 1); // an earlier object keeps its view
    // Once the file is deleted, load still succeeds and reports an empty month.
    std::remove(path().c_str());
    ScheduleFile gone(&m_members);
    gone.setPath(path());
    EXPECT_TRUE(gone.load());
    EXPECT_EQ(gone.recordCount(), 0);
}

TEST_F(ScheduleFileTest, AReplayCarriedForwardAsTheMonthGrowsIsThatOfTheWholeFile)
{
    // Long histories: transactions on any earlier record, so chains run
    // through modifies. Damage may arrive late, after views were shared.
    std::mt19937 random(3);
    std::vector<ScheduleRecord> history;
    // 400 records from a fixed seed: about six in ten are Adds, three Modifies and one a Delete.
    // Each Modify or Delete is aimed at a random earlier record, so chains run through Modifies.
    for (int i = 0; i < 400; ++i) {
        const unsigned roll = random() % 10;
        const int target = i == 0 ? 0 : int(random() % unsigned(i));
        history.push_back(transaction(i == 0 || roll < 6 ? Kind::Add
                : roll < 9                               ? Kind::Modify
                                                         : Kind::Delete,
            i == 0 || roll < 6 ? 0 : target));
    }
    const struct {
        const char *name;
        std::vector<ScheduleRecord> late;
        int inconsistentIndex; // -1: no message
    } cases[] = {
        { "every transaction points backwards", {}, -1 },
        { "a forward target arrives late", { transaction(Kind::Modify, 999), transaction(Kind::Delete, 3) },
            400 },
    };
    // Each fresh file gets a new name, so its replay cannot draw on anything this process holds
    // for path().
    int freshFiles = 0;
    // The current records as a process that never saw the file reads them.
    const auto replayedAfresh = [&](const std::string &bytes) {
        const std::string name = "fresh" + std::to_string(freshFiles++) + "202607.sch";
        m_dir.write(name, bytes);
        ScheduleFile file(&m_members);
        file.setPath(m_dir.file(name));
        EXPECT_TRUE(file.load(false));
        file.resolveAll();
        return current(file);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScheduleRecord> all = history;
        all.insert(all.end(), c.late.begin(), c.late.end());
        // An early view reads the first 150 records. The rest arrive in chunks of at most 60.
        // After each chunk, loadCurrent must match a replay of the same bytes under an unseen
        // name.
        std::string bytes = serializeAll({ all.begin(), all.begin() + 150 });
        writeFile(bytes);
        ScheduleFile early(&m_members);
        early.setPath(path());
        ASSERT_TRUE(early.load());
        early.resolveAll();
        const std::vector<int> earlyCurrent = current(early);
        EXPECT_EQ(earlyCurrent, replayedAfresh(bytes));
        // Another installation appends; every view of this process replays
        // what it reads as if it had read the file whole.
        for (size_t end = 150; end < all.size();) {
            const size_t next = std::min(all.size(), end + 60);
            bytes += serializeAll({ all.begin() + long(end), all.begin() + long(next) });
            writeFile(bytes);
            end = next;
            EXPECT_EQ(loadCurrent(), replayedAfresh(bytes)) << end << " records";
        }
        // A view taken earlier still answers for the records it read.
        early.resolveAll();
        EXPECT_EQ(current(early), earlyCurrent);
        if (c.inconsistentIndex < 0) {
            EXPECT_TRUE(m_prompter.prompts().empty());
        } else {
            ASSERT_FALSE(m_prompter.prompts().empty());
            EXPECT_EQ(m_prompter.prompts()[0].text, res::format(res::message(57381), c.inconsistentIndex));
        }
        m_prompter.clear();
        // Clears this path's MonthLog entry before the next case rewrites the file with other
        // records.
        MonthLog::forget(path());
    }
}

TEST_F(ScheduleFileTest, ARewriteOfTheSameSizeRightAfterALoadIsSeen)
{
    // File times tick coarsely: the rewrite may leave the file's stamp as
    // the load saw it.
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "one"), schedule("A", 2, 9, 0, 10, 0, "two") }));
    EXPECT_EQ(loadCurrent().size(), 2u);
    // uno and dos are as long as one and two, so the size is unchanged and only the bytes differ.
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "uno"), schedule("A", 2, 9, 0, 10, 0, "dos") }));
    ScheduleFile file(&m_members);
    file.setPath(path());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.record(0).content, "uno");
    EXPECT_EQ(file.record(1).content, "dos");
    // And after an append of this process's own.
    ASSERT_EQ(file.add(schedule("B", 3, 9, 0, 10, 0, "tres")), 2);
    std::string bytes = fileBytes();
    // TRES keeps the length, so only the content of this process's own append changes behind it.
    bytes.replace(bytes.find("tres"), 4, "TRES");
    writeFile(bytes);
    ScheduleFile after(&m_members);
    after.setPath(path());
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.record(2).content, "TRES");
}

TEST_F(ScheduleFileTest, TheCurrentSchedulesOutliveTheFileThatReadThem)
{
    ScheduleRecord wide = schedule("B", 2, 9, 0, 10, 0);
    wide.content = StoredText::fromStored(std::string("\x42\x30\x44\x30", 4), true); // "あい" stored wide
    // Record 2 deletes record 0. Replay leaves records 1 and 2 current, the Delete included.
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "one"), wide, transaction(Kind::Delete, 0) }));
    MonthSchedules month;
    {
        ScheduleFile file(&m_members);
        file.setPath(path());
        ASSERT_TRUE(file.load());
        file.resolveAll();
        // month is taken out of a file object that is then destroyed. After that, MonthLog forgets
        // the path and the file is rewritten, so month must rest on its own data.
        month = file.current();
    }
    MonthLog::forget(path());
    writeFile(serializeAll({ schedule("A", 1, 9, 0, 10, 0, "other") }));
    ASSERT_EQ(month.size(), 2); // record 0 was deleted
    EXPECT_EQ(month.fileIndex(0), 1);
    const ScheduleRecord shown = month.view(0);
    EXPECT_TRUE(shown.content.isView()); // not copied
    EXPECT_EQ(shown.content.bytes(), wide.content.bytes());
    EXPECT_TRUE(shown.content.isWide());
    EXPECT_EQ(shown.content.utf8(), "あい");
    // copies returns owned texts equal to the stored ones, and stored returns record 1's bytes as
    // serialized.
    const std::vector<ScheduleRecord> copies = month.copies();
    EXPECT_FALSE(copies[0].content.isView());
    EXPECT_EQ(copies[0].content, wide.content);
    EXPECT_EQ(month.stored(0), wide.serialized());
}

TEST_F(ScheduleFileTest, ShortPathsListNothing)
{
    ScheduleFile file(&m_members);
    file.setPath("a.sch");
    std::vector<ScheduleRecord> out;
    // listForMember returns false for this short path even with nullopt as the member.
    EXPECT_FALSE(file.listForMember(out, std::nullopt));
}

} // namespace
