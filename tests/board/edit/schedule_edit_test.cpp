/*
 * Drives ScheduleEdit::apply, which writes a move, copy or end drag of a board schedule into month
 * files, against a three-member group kept in a temporary folder. Each test seeds December's file,
 * builds a Request with the kind, source record, member, day and minutes, and checks the result.
 * That result is the index of the written record or one of the kCancelled, kOverlap and kFailed
 * codes. Tests also check the prompts that ScriptedPrompter collected and the records read back.
 * The seeded add is never rewritten in place: changes append a modify or delete that targets it,
 * and a move to another month appends an add in that month's file.
 */
#include "board/board_fixtures.h"
#include "board/edit/schedule_edit.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/deny_write_file.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Kind = ScheduleEdit::Kind;

// Minutes since midnight, so 11:30 is 690.
int minutes(int hour, int minute)
{
    return hour * 60 + minute;
}

class ScheduleEditTest : public ::testing::Test {
protected:
    // Indices follow the order of addition: sato 0, roomA 1, suzuki 2, and only the room is added
    // with true. Clearing the prompter lets each test count only the prompts its own apply calls
    // raise.
    void SetUp() override
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 1);
        ASSERT_EQ(m_group.addMember("鈴木", "suzuki", "", false), 2);
        m_group.leaveEditMode();
        m_prompter.clear();
    }

    // The registrant callback always yields 山田, and the clock is fixed at 18:00 on the 12th, which
    // is why written records carry that name and update time. The last field is left empty; one
    // test fills it with a change-permission callback.
    ScheduleEdit edit(MemberRestrictions *restrictions = nullptr, ExtensionComponent *extension = nullptr)
    {
        return ScheduleEdit({ &m_group, restrictions, extension, [] { return std::string("山田"); },
            [] { return DateTime::fromFields(2026, 12, 12, 18, 0); }, {} });
    }

    // Month file path of the group for the given year and month, December by default.
    std::string monthPath(int year = 2026, int month = 12) const
    {
        return ScheduleFile::monthPath(m_group.path(), year, month);
    }

    // Adds a schedule to December and returns it as the board shows it.
    ScheduleRecord seed(const std::string &member, int day, int h1, int m1, int h2, int m2,
        const std::string &content = "会議", const std::string &registrant = "鈴木")
    {
        // index takes the position add returned, 0 in a fresh file. Requests later use it as the
        // target of a modify or delete.
        ScheduleRecord r = boardRecord(member, day, h1, m1, h2, m2, 0, content);
        r.registrant = registrant;
        ScheduleFile file(&m_group);
        file.setPath(monthPath());
        r.index = file.add(r);
        EXPECT_GE(r.index, 0);
        r.kindAndFlags = r.flags();
        return r;
    }

    // Loads the file afresh on every call, so repeated calls see each apply's appended records in
    // file order.
    std::vector<ScheduleRecord> records(int year = 2026, int month = 12) const
    {
        ScheduleFile file;
        file.setPath(monthPath(year, month));
        file.load();
        std::vector<ScheduleRecord> out;
        for (int i = 0; i < file.recordCount(); ++i)
            out.push_back(file.record(i));
        return out;
    }

    // Only the mode bits of the member's flags are replaced. The group must be in edit mode for
    // that single member around replaceMember, and it is left again afterwards.
    void setMode(int index, uint32_t bits)
    {
        GroupMember m = *m_group.member(index);
        m.flags = (m.flags & ~memberflags::ModeBits) | bits;
        ASSERT_TRUE(m_group.enterEditModeFor(index, false));
        ASSERT_TRUE(m_group.replaceMember(index, m));
        m_group.leaveEditMode();
    }

    // Year and month are fixed to December; cross-month tests overwrite them afterwards. For a
    // resize, -1 in startMinute or endMinute keeps that end as the source has it, and member and
    // day may be left empty and 0.
    ScheduleEdit::Request request(
        Kind kind, const ScheduleRecord &source, const std::string &member, int day, int start, int end)
    {
        ScheduleEdit::Request r;
        r.kind = kind;
        r.source = source;
        r.memberCode = member;
        r.year = 2026;
        r.month = 12;
        r.day = day;
        r.startMinute = start;
        r.endMinute = end;
        return r;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(ScheduleEditTest, EachKindAsksItsQuestionAndWritesItsTransaction)
{
    struct Case {
        const char *name;
        Kind kind;
        bool fromOutside;
        std::string member;
        int day, start, end;
        std::string_view question;
        RecordKind written;
        int target;
        DateTime writtenStart, writtenEnd;
    };
    // Each case returns 1, the index after the seeded add at 0. Move and Resize append a modify
    // targeting 0 with confirmMove or confirmChange. A Copy, or a Move whose source index is -1
    // because it came from outside the board, appends a new add after confirmCopy.
    const Case cases[] = {
        { "move", Kind::Move, false, "suzuki", 17, minutes(13, 0), minutes(14, 0), res::text::confirmMove,
            RecordKind::Modify, 0, DateTime::fromFields(2026, 12, 17, 13, 0),
            DateTime::fromFields(2026, 12, 17, 14, 0) },
        { "copy", Kind::Copy, false, "sato", 16, minutes(15, 0), minutes(16, 0), res::text::confirmCopy,
            RecordKind::Add, 0, DateTime::fromFields(2026, 12, 16, 15, 0),
            DateTime::fromFields(2026, 12, 16, 16, 0) },
        { "a drop from outside is an add", Kind::Move, true, "sato", 18, minutes(8, 0), minutes(9, 0),
            res::text::confirmCopy, RecordKind::Add, 0, DateTime::fromFields(2026, 12, 18, 8, 0),
            DateTime::fromFields(2026, 12, 18, 9, 0) },
        { "resize keeps the member and the day", Kind::Resize, false, "", 0, -1, minutes(11, 30),
            res::text::confirmChange, RecordKind::Modify, 0, DateTime::fromFields(2026, 12, 16, 9, 0),
            DateTime::fromFields(2026, 12, 16, 11, 30) },
    };
    for (const Case &c : cases) {
        // Removing the month file makes every case start from one seeded record at index 0.
        std::filesystem::remove(monthPath());
        ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
        // The key is set only on the request's source, after seeding, so the key a move writes
        // comes from that source.
        source.setProtection("key");
        if (c.fromOutside)
            source.index = -1;
        m_prompter.clear();
        ScheduleEdit e = edit();
        ScheduleRecord written;
        EXPECT_EQ(e.apply(request(c.kind, source, c.member, c.day, c.start, c.end), &written), 1) << c.name;
        ASSERT_EQ(m_prompter.prompts().size(), 1u) << c.name;
        EXPECT_EQ(m_prompter.prompts()[0].text, c.question) << c.name;
        EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Question) << c.name;

        const auto stored = records();
        ASSERT_EQ(stored.size(), 2u) << c.name;
        const ScheduleRecord &r = stored[1];
        EXPECT_EQ(r.kind(), c.written) << c.name;
        EXPECT_EQ(r.target, c.target) << c.name;
        EXPECT_EQ(r.memberCode, c.kind == Kind::Resize ? "sato" : c.member) << c.name;
        EXPECT_EQ(r.start, c.writtenStart) << c.name;
        EXPECT_EQ(r.end, c.writtenEnd) << c.name;
        EXPECT_EQ(r.registrant, "山田") << c.name;
        EXPECT_EQ(r.updated, DateTime::fromFields(2026, 12, 12, 18, 0)) << c.name;
        EXPECT_EQ(r.content, "会議") << c.name;
        // A move keeps the delete key; a copy is a new schedule without one.
        const bool copy = c.kind == Kind::Copy || c.fromOutside;
        EXPECT_EQ(r.protection, copy ? "" : "key") << c.name;
        EXPECT_EQ(r.flags() & scheduleflags::Protected, copy ? 0u : scheduleflags::Protected) << c.name;
        // The original record stays as it was.
        EXPECT_TRUE(stored[0].isAdd()) << c.name;
        EXPECT_EQ(stored[0].start, DateTime::fromFields(2026, 12, 16, 9, 0)) << c.name;
        EXPECT_EQ(stored[0].registrant, "鈴木") << c.name;
    }
}

// Seeds an unrelated add at 0 before the schedule at 1.
TEST_F(ScheduleEditTest, AMoveOfAChangedScheduleTargetsItsRootAdd)
{
    seed("sato", 16, 8, 0, 8, 30);
    ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    ScheduleFile file(&m_group);
    file.setPath(monthPath());
    source.start = DateTime::fromFields(2026, 12, 16, 9, 30);
    // modify appends a change of record 1 at index 2, so the source now stands for a modify rather
    // than an add.
    source.index = file.modify(source, 1);
    ASSERT_EQ(source.index, 2);
    ScheduleEdit::Request r = request(Kind::Move, source, "sato", 16, minutes(11, 0), minutes(12, 0));
    r.confirm = false; // the drop menu's "move here"
    // With confirm off, no question is asked and the move is appended at 3.
    EXPECT_EQ(edit().apply(r), 3);
    EXPECT_TRUE(m_prompter.prompts().empty());
    // The new modify targets the root add at 1, not the modify at 2 that the source came from.
    EXPECT_EQ(records()[3].target, 1);
}

TEST_F(ScheduleEditTest, CancelWritesNothing)
{
    // The file is not removed between kinds, so seeds pile up. before is taken after each seed,
    // and a Cancel answer to the question must leave the count unchanged.
    for (const Kind kind : { Kind::Move, Kind::Copy, Kind::Resize }) {
        const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
        const size_t before = records().size();
        m_prompter.queueAnswer(PromptAnswer::Cancel);
        EXPECT_EQ(edit().apply(request(kind, source, "sato", 16, minutes(11, 0), minutes(12, 0))),
            ScheduleEdit::kCancelled);
        EXPECT_EQ(records().size(), before);
    }
}

TEST_F(ScheduleEditTest, ResizePastTheOtherEndSwapsThem)
{
    const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    // The start is dragged from 9:00 to 11:00 while the end stays at 10:00 through -1. The ends
    // swap, and the modify runs 10:00 to 11:00.
    ScheduleEdit::Request r = request(Kind::Resize, source, "", 0, minutes(11, 0), -1);
    EXPECT_EQ(edit().apply(r), 1);
    EXPECT_EQ(records()[1].start, DateTime::fromFields(2026, 12, 16, 10, 0));
    EXPECT_EQ(records()[1].end, DateTime::fromFields(2026, 12, 16, 11, 0));
}

TEST_F(ScheduleEditTest, ResizeKeepsTheOtherEndOfAScheduleOverSeveralDays)
{
    // The file holds 22:00 to 23:00 on the 15th; only the request's source is stretched to 2:00 on
    // the 16th.
    ScheduleRecord source = seed("sato", 15, 22, 0, 23, 0);
    source.end = DateTime::fromFields(2026, 12, 16, 2, 0);
    // Shown on the 16th from 0:00; its end is dragged to 3:00.
    EXPECT_EQ(edit().apply(request(Kind::Resize, source, "", 0, -1, minutes(3, 0))), 1);
    // start -1 keeps the source's own start on the 15th rather than reading it as 0:00 on the
    // shown day.
    EXPECT_EQ(records()[1].start, DateTime::fromFields(2026, 12, 15, 22, 0));
    EXPECT_EQ(records()[1].end, DateTime::fromFields(2026, 12, 16, 3, 0));
}

TEST_F(ScheduleEditTest, ARefusedOverlapNamesTheScheduleHoldingTheSlot)
{
    seed("roomA", 16, 9, 0, 10, 0, "部長会", "鈴木");
    const ScheduleRecord source = seed("sato", 16, 13, 0, 14, 0);
    // Touching the end does not clash.
    EXPECT_EQ(edit().apply(request(Kind::Copy, source, "roomA", 16, minutes(10, 0), minutes(11, 0))), 2);
    // The first copy went to index 2. The second, 9:30 to 10:30, overlaps the held 9:00 to 10:00,
    // and it is asked about before the clash is found, hence two prompts.
    m_prompter.clear();
    EXPECT_EQ(edit().apply(request(Kind::Copy, source, "roomA", 16, minutes(9, 30), minutes(10, 30))),
        ScheduleEdit::kOverlap);
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    // The message lists the holder's times, content and registrant.
    EXPECT_EQ(m_prompter.prompts()[1].text,
        "スケジュールが重複するため、登録できません。\n9:00～10:00 部長会（登録者：鈴木）");
    EXPECT_EQ(m_prompter.prompts()[1].icon, PromptIcon::Exclamation);
    // Three records: the two seeds and the first copy.
    EXPECT_EQ(records().size(), 3u);
}

TEST_F(ScheduleEditTest, TheHolderOfAWithheldScheduleKeepsItsContentHidden)
{
    // The holder carries ContentWithheld, so the clash message replaces 人事面談 with a withheld
    // placeholder but still names the times and registrant.
    ScheduleRecord hidden = boardRecord("roomA", 16, 9, 0, 10, 0, scheduleflags::ContentWithheld, "人事面談");
    hidden.registrant = "鈴木";
    ScheduleFile file(&m_group);
    file.setPath(monthPath());
    ASSERT_EQ(file.add(hidden), 0);
    const ScheduleRecord source = seed("sato", 16, 13, 0, 14, 0);
    // Ok answers the copy question that comes before the clash is found.
    m_prompter.queueAnswer(PromptAnswer::Ok);
    EXPECT_EQ(edit().apply(request(Kind::Copy, source, "roomA", 16, minutes(9, 0), minutes(9, 30))),
        ScheduleEdit::kOverlap);
    EXPECT_EQ(m_prompter.prompts().back().text,
        "スケジュールが重複するため、登録できません。\n9:00～10:00 （内容非公開）（登録者：鈴木）");
}

TEST_F(ScheduleEditTest, AScheduleNeverClashesWithItsOwnOlderVersion)
{
    const ScheduleRecord room = seed("roomA", 16, 9, 0, 10, 0);
    // 9:30 to 10:30 overlaps only the room's own add at 0, which the modify targets, so it is
    // written at 1.
    EXPECT_EQ(edit().apply(request(Kind::Move, room, "roomA", 16, minutes(9, 30), minutes(10, 30))), 1);
    // slotHolder, called for the modify at index 1, finds no other schedule in its slot.
    EXPECT_FALSE(ScheduleEdit::slotHolder(monthPath(), records()[1], 1).has_value());
}

TEST_F(ScheduleEditTest, AMoveIntoAnotherMonthIsAnAddThereAndADeleteHere)
{
    const ScheduleRecord source = seed("sato", 31, 9, 0, 10, 0);
    ScheduleEdit::Request r = request(Kind::Move, source, "sato", 4, minutes(9, 0), minutes(10, 0));
    r.year = 2027;
    r.month = 1;
    // 0 is the add's index in January's fresh file.
    EXPECT_EQ(edit().apply(r), 0);
    const auto january = records(2027, 1);
    ASSERT_EQ(january.size(), 1u);
    EXPECT_TRUE(january[0].isAdd());
    EXPECT_EQ(january[0].start, DateTime::fromFields(2027, 1, 4, 9, 0));
    const auto december = records();
    ASSERT_EQ(december.size(), 2u);
    // December gains a delete targeting the seeded add, registered by 山田.
    EXPECT_TRUE(december[1].isDelete());
    EXPECT_EQ(december[1].target, 0);
    EXPECT_EQ(december[1].registrant, "山田");
}

TEST_F(ScheduleEditTest, AMoveIntoAnotherMonthThatIsRefusedLeavesTheOriginal)
{
    seed("roomA", 31, 9, 0, 10, 0); // December
    ScheduleFile january(&m_group);
    january.setPath(monthPath(2027, 1));
    // January already holds the room from 9:00 to 10:00 on the 4th, so the move there clashes.
    ASSERT_EQ(january.add(boardRecord("roomA", 4, 9, 0, 10, 0, 0, "来客", 0, 2027, 1)), 0);
    const ScheduleRecord source = records()[0];
    ScheduleEdit::Request r = request(Kind::Move, source, "roomA", 4, minutes(9, 0), minutes(10, 0));
    r.year = 2027;
    r.month = 1;
    EXPECT_EQ(edit().apply(r), ScheduleEdit::kOverlap);
    // The clash is found before anything is written, so neither month gains a record.
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(records(2027, 1).size(), 1u);
}

TEST_F(ScheduleEditTest, AFailedWriteSaysWhyOnce)
{
    const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    // January's file cannot be opened for writing: a folder stands in its place.
    std::filesystem::create_directory(monthPath(2027, 1));
    ScheduleEdit::Request r = request(Kind::Copy, source, "sato", 4, minutes(9, 0), minutes(10, 0));
    r.year = 2027;
    r.month = 1;
    EXPECT_EQ(edit().apply(r), ScheduleEdit::kFailed);
    // The month file's own account of the failure, and no general write
    // error after it.
    ASSERT_EQ(m_prompter.prompts().size(), 2u); // the copy's question, then the failure
    EXPECT_EQ(m_prompter.prompts().back().text, res::message(14));
}

TEST_F(ScheduleEditTest, AMoveIntoAnotherMonthWhoseOldMonthIsHeldSaysWhereTheScheduleNowLives)
{
    const ScheduleRecord source = seed("sato", 31, 9, 0, 10, 0);
    ScheduleEdit::Request r = request(Kind::Move, source, "sato", 4, minutes(9, 0), minutes(10, 0));
    r.year = 2027;
    r.month = 1;
    // Another copy holds December while the move is written.
    DenyWriteFile held;
    ASSERT_EQ(held.open(monthPath()), FileOpenResult::Ok);
    EXPECT_EQ(edit().apply(r), 0); // written in January: the board refreshes
    held.close();
    EXPECT_EQ(records(2027, 1).size(), 1u);
    EXPECT_EQ(records().size(), 1u);
    ASSERT_FALSE(m_prompter.prompts().empty());
    // The warning names the file written to first, then the file the delete failed on, each built
    // from the group name and year and month.
    EXPECT_EQ(m_prompter.prompts().back().text,
        "変更したスケジュールを変更先のsales202701.schに書き込みましたが、変更元のsales202612."
        "schからの削除に失敗しました。");
    // message 7 must not appear: the partial failure is reported once, through the text above.
    for (const auto &prompt : m_prompter.prompts())
        EXPECT_NE(prompt.text, res::message(7));
}

TEST_F(ScheduleEditTest, RestrictedMembers)
{
    const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    // sato is restricted in tentative mode and suzuki in password mode; roomA stays free.
    setMode(0, memberflags::Restricted | memberflags::Restricted2 | memberflags::ModeTentative);
    setMode(2, memberflags::Restricted | memberflags::Restricted2 | memberflags::ModePassword);
    m_prompter.clear();
    // The component's folder is never created, so the restrictions run without the extension.
    ExtensionComponent absent(m_dir.file("nowhere/"));
    MemberRestrictions restrictions(m_group, absent);
    ScheduleEdit e = edit(&restrictions, &absent);

    // A move between two restricted members is refused outright.
    EXPECT_EQ(e.apply(request(Kind::Move, source, "suzuki", 16, minutes(11, 0), minutes(12, 0))),
        ScheduleEdit::kCancelled);
    // The refusal is a single membersRestricted prompt, with no move question before it.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::membersRestricted);

    // Without the extension a restricted member takes nothing new, and no
    // question is asked first.
    m_prompter.clear();
    EXPECT_EQ(e.apply(request(Kind::Copy, source, "suzuki", 16, minutes(11, 0), minutes(12, 0))),
        ScheduleEdit::kCancelled);
    for (const auto &p : m_prompter.prompts())
        EXPECT_NE(p.text, res::text::confirmCopy);
    // Still only the seeded record.
    EXPECT_EQ(records().size(), 1u);

    // A free member still may.
    m_prompter.clear();
    // The copy to the free room is written at index 1.
    EXPECT_EQ(e.apply(request(Kind::Copy, source, "roomA", 16, minutes(11, 0), minutes(12, 0))), 1);

    // An end drag changes the times where the schedule is: only its change
    // permission is asked, not the member's registration rule.
    m_prompter.clear();
    // With both ends given, 9:00 to 12:00 is written at 2. It carries no TentativeMark although
    // sato is in tentative mode.
    EXPECT_EQ(e.apply(request(Kind::Resize, source, "", 0, minutes(9, 0), minutes(12, 0))), 2);
    EXPECT_EQ(records()[2].end, DateTime::fromFields(2026, 12, 16, 12, 0));
    EXPECT_EQ(records()[2].flags() & scheduleflags::TentativeMark, 0u);
}

TEST_F(ScheduleEditTest, WithTheExtensionItTellsOfRestrictedMovesAndHasASayOnTentativeSources)
{
    ScheduleRecord tentative = boardRecord("sato", 16, 9, 0, 10, 0, 0, "仮");
    // The seeded record itself carries TentativeMark, which makes it a tentative source.
    tentative.kindAndFlags |= scheduleflags::TentativeMark;
    {
        ScheduleFile file(&m_group);
        file.setPath(monthPath());
        tentative.index = file.add(tentative);
        ASSERT_EQ(tentative.index, 0);
    }
    // As in seed, kindAndFlags keeps only flags() once the record is written.
    tentative.kindAndFlags = tentative.flags();
    setMode(0, memberflags::Restricted | memberflags::Restricted2 | memberflags::ModePassword);
    setMode(2, memberflags::Restricted | memberflags::Restricted2 | memberflags::ModePassword);
    // The component appends each call it gets to torex.log and answers from
    // VELMORA_STANDIN_SCRIPT; both variables are cleared once the applies are done.
    const std::string log = m_dir.file("torex.log");
    ::setenv("VELMORA_STANDIN_LOG", log.c_str(), 1);
    ::setenv("VELMORA_STANDIN_SCRIPT", "23=0;11=2", 1);
    ExtensionComponent component(VELMORA_TEST_LIB_DIR "/stand_in/torex/");
    ScheduleEdit e = edit(nullptr, &component);
    m_prompter.clear();
    // Between two restricted members: the extension is told, no message.
    EXPECT_EQ(e.apply(request(Kind::Move, tentative, "suzuki", 16, minutes(11, 0), minutes(12, 0))),
        ScheduleEdit::kCancelled);
    // A tentative source whose change the extension refuses (2).
    EXPECT_EQ(e.apply(request(Kind::Resize, tentative, "", 0, minutes(9, 0), minutes(12, 0))),
        ScheduleEdit::kCancelled);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    ::unsetenv("VELMORA_STANDIN_LOG");
    // No prompt at all: both refusals come through the extension, and neither apply writes a
    // record.
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_EQ(records().size(), 1u);
    std::ifstream in(log);
    const std::string calls((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The log is read whole. The second find needs the two calls next to each other, with none
    // between them.
    EXPECT_NE(calls.find("ParseCommand 11 2 48"), std::string::npos) << calls;
    EXPECT_NE(calls.find("ParseCommand 23 0 0\nParseCommand 11 8 33"), std::string::npos) << calls;
}

TEST_F(ScheduleEditTest, TheScheduleProtectionHasASayInMovesAndTimeChangesOnly)
{
    using Permission = ScheduleEdit::ChangePermission;
    struct Case {
        Kind kind;
        Permission permission;
        int result;
        std::vector<std::string_view> prompts;
    };
    // NotChangeable cancels a Move or a Resize with scheduleNotChangeable. RefusedQuietly cancels
    // with no prompt. A Copy never consults the permission, so it is written at 1 after its usual
    // question.
    const Case cases[] = {
        { Kind::Move, Permission::NotChangeable, ScheduleEdit::kCancelled,
            { res::text::scheduleNotChangeable } },
        { Kind::Resize, Permission::NotChangeable, ScheduleEdit::kCancelled,
            { res::text::scheduleNotChangeable } },
        { Kind::Move, Permission::RefusedQuietly, ScheduleEdit::kCancelled, {} },
        { Kind::Copy, Permission::NotChangeable, 1, { res::text::confirmCopy } },
        { Kind::Move, Permission::Allowed, 1, { res::text::confirmMove } },
    };
    for (const Case &c : cases) {
        std::filesystem::remove(monthPath());
        const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
        m_prompter.clear();
        int asked = 0;
        // Built by hand with no restrictions or extension. The permission callback counts its
        // calls, checks it is handed the seeded record at index 0, and returns the case's
        // permission.
        ScheduleEdit e({ &m_group, nullptr, nullptr, [] { return std::string("山田"); }, {},
            [&](const ScheduleRecord &r) {
                ++asked;
                EXPECT_EQ(r.index, 0);
                return c.permission;
            } });
        EXPECT_EQ(e.apply(request(c.kind, source, "sato", 16, minutes(11, 0), minutes(12, 0))), c.result);
        EXPECT_EQ(asked, c.kind == Kind::Copy ? 0 : 1);
        std::vector<std::string_view> texts;
        for (const auto &p : m_prompter.prompts())
            texts.push_back(p.text);
        // The prompts must match the list exactly and in order, so a refused permission comes
        // before any move question.
        EXPECT_EQ(texts, c.prompts);
    }
}

TEST_F(ScheduleEditTest, ATentativeOnlyMemberGetsATentativeSchedule)
{
    const ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    // suzuki becomes restricted in tentative mode, while sato stays free.
    setMode(2, memberflags::Restricted | memberflags::Restricted2 | memberflags::ModeTentative);
    m_prompter.clear();
    // The component knows the group, the personal password is not given,
    // and the member's choice is "tentative" (2).
    ::setenv("VELMORA_STANDIN_SCRIPT", "23=1;26=0;4=0;5=2", 1);
    ExtensionComponent component(VELMORA_TEST_LIB_DIR "/stand_in/torex/");
    MemberRestrictions restrictions(m_group, component);
    ScheduleEdit e = edit(&restrictions, &component);
    // The copy is still written, at 1, but the member's choice marks it tentative under suzuki.
    EXPECT_EQ(e.apply(request(Kind::Copy, source, "suzuki", 16, minutes(11, 0), minutes(12, 0))), 1);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    EXPECT_EQ(records()[1].flags() & scheduleflags::TentativeMark, scheduleflags::TentativeMark);
    EXPECT_EQ(records()[1].memberCode, "suzuki");
}

TEST_F(ScheduleEditTest, ACopyTakesTheUsersUsualDeleteKeyAndAMoveKeepsItsOwn)
{
    ScheduleRecord source = seed("sato", 16, 9, 0, 10, 0);
    m_prompter.clear();
    ::setenv("VELMORA_STANDIN_SCRIPT", "10=0|KEY;23=1", 1);
    ExtensionComponent component(VELMORA_TEST_LIB_DIR "/stand_in/torex/");
    MemberRestrictions restrictions(m_group, component);
    ScheduleEdit e = edit(&restrictions, &component);
    // The copy at 1 takes KEY, the delete key the component hands out for the user.
    EXPECT_EQ(e.apply(request(Kind::Copy, source, "sato", 16, minutes(11, 0), minutes(12, 0))), 1);
    // The move at 2 uses the same source and keeps source.protection instead of taking KEY.
    EXPECT_EQ(e.apply(request(Kind::Move, source, "sato", 16, minutes(13, 0), minutes(14, 0))), 2);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    EXPECT_EQ(records()[1].protection, "KEY");
    EXPECT_EQ(records()[2].protection, source.protection);
}

} // namespace
