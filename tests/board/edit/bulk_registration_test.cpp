/*
 * Tests bulk registration. PeriodChoice turns a date range and a weekday mask into YYYYMMDD dates,
 * MemberChoice collects members subject to each member's restriction, and BulkRegistration runs a
 * writer once per date or per member, collecting the written records and a report of failures. The
 * writer takes a record and returns its index, or a negative value on failure, so most tests fake
 * it. BulkFilesTest instead writes through ScheduleRegistration into real month files and reads
 * them back. The report is returned rather than shown, and the caller's prompter must be in place
 * after a run.
 */
#include "board/board_fixtures.h"
#include "board/edit/bulk_registration.h"
#include "board/edit/schedule_registration.h"
#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Weekday bits run from Sunday as 0x01 to Saturday as 0x40, and 0x7F selects all seven, as used
// below.
constexpr uint8_t kSunday = 0x01;
constexpr uint8_t kSaturday = 0x40;

// Enabled, with the time of day zero at both ends.
PeriodChoice period(int y1, int m1, int d1, int y2, int m2, int d2, uint8_t weekdays)
{
    PeriodChoice choice;
    choice.enabled = true;
    choice.first = DateTime::fromFields(y1, m1, d1);
    choice.last = DateTime::fromFields(y2, m2, d2);
    choice.weekdays = weekdays;
    return choice;
}

TEST(BulkPeriodTest, DatesAreTheChosenWeekdaysOfThePeriod)
{
    struct Case {
        const char *name;
        PeriodChoice choice;
        std::vector<int> dates;
    };
    const Case cases[] = {
        // 1 June 2026 is a Monday.
        { "weekends of two weeks", period(2026, 6, 1, 2026, 6, 14, kSaturday | kSunday),
            { 20260606, 20260607, 20260613, 20260614 } },
        { "last before first", period(2026, 6, 14, 2026, 6, 1, PeriodChoice::kAllWeekdays), {} },
        { "one day", period(2026, 6, 3, 2026, 6, 3, PeriodChoice::kAllWeekdays), { 20260603 } },
        { "one day, its weekday off", period(2026, 6, 3, 2026, 6, 3, 0x7F & ~0x08), {} },
        { "no weekday", period(2026, 6, 1, 2026, 6, 30, 0), {} },
        { "across the year", period(2026, 12, 30, 2027, 1, 2, PeriodChoice::kAllWeekdays),
            { 20261230, 20261231, 20270101, 20270102 } },
        { "leap day", period(2028, 2, 28, 2028, 3, 1, PeriodChoice::kAllWeekdays),
            { 20280228, 20280229, 20280301 } },
        { "invalid last date", period(2026, 6, 1, 2026, 2, 30, PeriodChoice::kAllWeekdays), {} },
    };
    // An empty list is expected when last precedes first, when no chosen weekday falls in the
    // range, and when an end is no valid date.
    for (const Case &c : cases)
        EXPECT_EQ(c.choice.dates(), c.dates) << c.name;
}

TEST(BulkPeriodTest, StartsAsAWeekFromTheScheduleWithEveryWeekday)
{
    // 28 December 2026 is a Monday, so the week ends on Sunday 3 January of the next year.
    const PeriodChoice choice = PeriodChoice::startingOn(DateTime::fromFields(2026, 12, 28, 9, 30));
    EXPECT_FALSE(choice.enabled);
    EXPECT_EQ(choice.first, DateTime::fromFields(2026, 12, 28));
    EXPECT_EQ(choice.last, DateTime::fromFields(2027, 1, 3));
    EXPECT_EQ(choice.dates().size(), 7u);

    PeriodChoice weekdays = choice;
    weekdays.setWeekday(1, false); // Sunday
    weekdays.setWeekday(7, false); // Saturday
    // Clearing weekdays 1 and 7 removes 0x01 and 0x40 from 0x7F, leaving 0x3E.
    EXPECT_EQ(weekdays.weekdays, 0x3E);
    EXPECT_FALSE(weekdays.hasWeekday(1));
    EXPECT_TRUE(weekdays.hasWeekday(2));
    EXPECT_EQ(weekdays.dates(), (std::vector<int> { 20261228, 20261229, 20261230, 20261231, 20270101 }));
}

TEST(BulkPeriodTest, CopiesKeepTimesMarksAndProtection)
{
    // The times 9:15 to 10:45, the tentative mark, the protection key and the registrant must all
    // survive the move to each date.
    ScheduleRecord working = boardRecord("sato", 16, 9, 15, 10, 45, scheduleflags::TentativeMark, "研修");
    working.setProtection("key");
    working.registrant = "山田";
    std::vector<ScheduleRecord> seen;
    // The fake writer stores each copy and returns its position as the index.
    const auto result
        = BulkRegistration::runPeriod(working, { 20261231, 20270104 }, [&seen](const ScheduleRecord &r) {
              seen.push_back(r);
              return int(seen.size()) - 1;
          });
    ASSERT_EQ(seen.size(), 2u);
    ScheduleRecord expected = working;
    expected.start = DateTime::fromFields(2027, 1, 4, 9, 15);
    expected.end = DateTime::fromFields(2027, 1, 4, 10, 45);
    // Only the date differs from the working record.
    EXPECT_EQ(seen[1], expected);
    EXPECT_EQ(seen[0].start, DateTime::fromFields(2026, 12, 31, 9, 15));
    EXPECT_EQ(result.written.size(), 2u);
    EXPECT_EQ(result.written[1].index, 1);
    EXPECT_EQ(result.report(), "");
}

TEST(BulkPeriodTest, ReportNamesEachFailedDateByItsCause)
{
    const ScheduleRecord working = boardRecord("roomA", 16, 9, 0, 10, 0);
    // Day 2 fails as an overlap (-2) and day 4 as another failure (-1); every other day succeeds
    // with index 7.
    const std::map<int, int> answers { { 2, -2 }, { 4, -1 } }; // by day
    int attempts = 0;
    const auto result = BulkRegistration::runPeriod(
        working, { 20261201, 20261202, 20261203, 20261204 }, [&](const ScheduleRecord &r) {
            ++attempts;
            const auto found = answers.find(r.start.fields()->day);
            return found == answers.end() ? 7 : found->second;
        });
    EXPECT_EQ(attempts, 4); // a failure does not stop the run
    EXPECT_EQ(result.written.size(), 2u);
    // Each failed date gets its own line, worded by its cause, and a closing line asks to check
    // for overlaps.
    EXPECT_EQ(result.report(),
        "2026年12月2日(水)分のスケジュールが重複のために登録失敗しました。\r\n"
        "2026年12月4日(金)分のスケジュールの登録に失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
}

TEST(BulkMemberTest, EachMemberGetsItsOwnCopyAndRule)
{
    ScheduleRecord working = boardRecord("sato", 16, 9, 0, 10, 0, scheduleflags::TentativeMark);
    working.setProtection("key");
    std::vector<ScheduleRecord> seen;
    const std::vector<MemberChoice::Entry> members { { "suzuki", false }, { "gone", false },
        { "tanaka", true }, { "sato", false } };
    // The name function knows only suzuki. The writer gives tanaka index 3, suzuki -2 and every
    // other member -1.
    const auto result = BulkRegistration::runMembers(
        working, members,
        [](const StoredText &code) { return code == "suzuki" ? std::string("鈴木") : std::string(); },
        [&seen](const ScheduleRecord &r) {
            seen.push_back(r);
            return r.memberCode == "tanaka" ? 3 : -1 - int(r.memberCode == "suzuki");
        });
    ASSERT_EQ(seen.size(), 4u);
    // Moving to a member drops the marks of the old member's rule; the new
    // member's rule decides.
    EXPECT_EQ(seen[0].memberCode, "suzuki");
    EXPECT_EQ(seen[0].flags(), scheduleflags::Protected);
    EXPECT_EQ(seen[0].protection, "key");
    // tanaka's entry flag is true, which adds the tentative mark to the protection.
    EXPECT_EQ(seen[2].flags(), scheduleflags::Protected | scheduleflags::TentativeMark);
    EXPECT_EQ(seen[3], working); // the working record's own member
    ASSERT_EQ(result.written.size(), 1u);
    EXPECT_EQ(result.written[0].index, 3);
    // Overlap or not, a member's failure reads the same; a member that no
    // longer exists has no name.
    EXPECT_EQ(result.report(),
        "メンバー“鈴木”のスケジュールの登録に失敗しました。\r\n"
        "メンバー“”のスケジュールの登録に失敗しました。\r\n"
        "メンバー“”のスケジュールの登録に失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
}

TEST(BulkMemberTest, ChoiceAsksTheRuleOnceAndNeverTwice)
{
    std::map<std::string, int> rules { { "roomA", MemberRestrictions::kRefused },
        { "tanaka", MemberRestrictions::kTentativeOnly },
        { "kato", MemberRestrictions::kAllowedWithPassword } };
    std::vector<std::string> asked;
    const MemberChoice::Check check = [&](const StoredText &code) {
        asked.push_back(code.utf8());
        const auto found = rules.find(code.utf8());
        return found == rules.end() ? MemberRestrictions::kAllowed : found->second;
    };
    const std::vector<MemberChoice::Candidate> all { { "sato", "佐藤" }, { "roomA", "会議室A" },
        { "tanaka", "田中" }, { "kato", "加藤" } };

    MemberChoice choice;
    EXPECT_EQ(choice.add("tanaka", check), MemberChoice::Added::Yes);
    EXPECT_EQ(choice.add("tanaka", check), MemberChoice::Added::AlreadyChosen);
    EXPECT_EQ(choice.add("roomA", check), MemberChoice::Added::Refused);
    // A second add of tanaka asks nothing, so the check has run only twice.
    EXPECT_EQ(asked, (std::vector<std::string> { "tanaka", "roomA" }));
    // addAll adds only sato and kato: tanaka is already chosen and roomA is refused.
    EXPECT_EQ(choice.addAll(all, check), 2);
    // The flag is true for the member whose rule allows tentative schedules only; the password
    // rule gives false.
    const std::vector<MemberChoice::Entry> expected { { "tanaka", true }, { "sato", false },
        { "kato", false } };
    EXPECT_EQ(choice.entries(), expected);

    EXPECT_TRUE(choice.remove(0));
    // After tanaka is removed two entries remain, so index 2 is out of range and remove fails.
    EXPECT_FALSE(choice.remove(2));
    EXPECT_FALSE(choice.contains("tanaka"));
    EXPECT_EQ(choice.size(), 2);
}

TEST(BulkMemberTest, CandidatesLeaveOutReferences)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup other;
    ASSERT_TRUE(other.create(dir.file("other.group"), "総務部", 0));
    ASSERT_GE(other.addMember("田中", "tanaka", "", false), 0);
    CGroup group;
    ASSERT_TRUE(group.create(dir.file("sales.group"), "営業部", 0));
    ASSERT_GE(group.addMember("佐藤", "sato", "", false), 0);
    ASSERT_GE(group.addReference(dir.file("other.group"), "tanaka"), 0);
    ASSERT_GE(group.addMember("会議室A", "roomA", "", true), 0);
    const std::vector<MemberChoice::Candidate> expected { { "sato", "佐藤" }, { "roomA", "会議室A" } };
    // The referenced tanaka is left out, and the members keep their group order.
    EXPECT_EQ(MemberChoice::candidates(group), expected);
}

// Runs over real month files of a group with a person and a room.
class BulkFilesTest : public ::testing::Test {
protected:
    // The prompter is cleared after setup, so tests see only the prompts of their own runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 1);
        m_group.leaveEditMode();
        m_prompter.clear();
    }

    // Writes each record through addQuietly; its result becomes the run's index or failure for
    // that record.
    BulkRegistration::Writer writer()
    {
        return [this](const ScheduleRecord &r) { return m_registration.addQuietly(r); };
    }

    // The days of the current schedules of one month, in file order.
    std::vector<int> days(int year, int month) const
    {
        // A separate ScheduleFile loads the month file from disk and resolves it, so the check
        // sees what the run wrote.
        ScheduleFile file(&m_group);
        file.setPath(ScheduleFile::monthPath(m_group.path(), year, month));
        file.load();
        file.resolveAll();
        std::vector<ScheduleRecord> current;
        file.listForMember(current, std::nullopt);
        std::vector<int> out;
        for (const ScheduleRecord &r : current)
            out.push_back(r.start.fields()->day);
        return out;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
    ScheduleRegistration m_registration { { &m_group, nullptr, [] { return std::string("山田"); } } };
};

TEST_F(BulkFilesTest, ARoomTakenOnOneDateRefusesOnlyThatDate)
{
    // The room is already booked from 9:00 to 11:00 on 30 December.
    ScheduleRecord held = boardRecord("roomA", 30, 9, 0, 11, 0);
    ASSERT_EQ(m_registration.add(held), 0);
    // The period gives 28 to 31 December and Friday 1 January; 10:00 to 12:00 on the 30th overlaps
    // the booking.
    const ScheduleRecord working = boardRecord("roomA", 16, 10, 0, 12, 0, 0, "定例");
    // Monday 28 December to Sunday 3 January, weekends off.
    const auto result
        = BulkRegistration::runPeriod(working, period(2026, 12, 28, 2027, 1, 3, 0x3E).dates(), writer());

    // The earlier booking stays first in the December file, followed by the new 28th, 29th and
    // 31st.
    EXPECT_EQ(days(2026, 12), (std::vector<int> { 30, 28, 29, 31 }));
    EXPECT_EQ(days(2027, 1), (std::vector<int> { 1 }));
    EXPECT_EQ(result.written.size(), 4u);
    EXPECT_EQ(result.report(),
        "2026年12月30日(水)分のスケジュールが重複のために登録失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
    EXPECT_TRUE(m_prompter.prompts().empty()); // the caller shows the report
}

TEST_F(BulkFilesTest, AStoppedRunKeepsWhatItWrote)
{
    const ScheduleRecord working = boardRecord("sato", 16, 10, 0, 12, 0);
    std::vector<std::pair<int, int>> asked;
    // The progress function is called before each date with the count written so far; returning
    // false at 2 stops the run before the third date.
    const auto result = BulkRegistration::runPeriod(
        working, period(2026, 12, 7, 2026, 12, 11, 0x7F).dates(), writer(), [&asked](int done, int total) {
            asked.emplace_back(done, total);
            return done < 2;
        });
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>> { { 0, 5 }, { 1, 5 }, { 2, 5 } }));
    EXPECT_TRUE(result.cancelled);
    // The two dates written before the stop stay in the file.
    EXPECT_EQ(days(2026, 12), (std::vector<int> { 7, 8 }));
    EXPECT_EQ(result.report(),
        "一括登録を中止しました。5件中2件が登録済みです。\r\n"
        "スケジュールが重複していないか確認して下さい。");
}

TEST_F(BulkFilesTest, AMonthFileThatCannotBeOpenedIsToldOnce)
{
    // The January file cannot be created: its name is taken by a folder.
    std::filesystem::create_directory(ScheduleFile::monthPath(m_group.path(), 2027, 1));
    const ScheduleRecord working = boardRecord("sato", 16, 10, 0, 12, 0);
    const auto result
        = BulkRegistration::runPeriod(working, period(2026, 12, 31, 2027, 1, 2, 0x7F).dates(), writer());

    EXPECT_EQ(days(2026, 12), (std::vector<int> { 31 }));
    // The open failure is shown once, though two January dates fail.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(14));
    EXPECT_EQ(result.report(),
        "2027年1月1日(金)分のスケジュールの登録に失敗しました。\r\n"
        "2027年1月2日(土)分のスケジュールの登録に失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
    // The prompter of the caller is back in place.
    Prompter::current().show("後", PromptIcon::Information, PromptButtons::Ok);
    EXPECT_EQ(m_prompter.prompts().size(), 2u);
}

} // namespace
