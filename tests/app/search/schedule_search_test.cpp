/*
 * Tests the text search over a group's month files and the pieces it relies on. datefield parses
 * and formats YYYYMMDD and YYYYMMDDhhmm texts, SearchPeriod orders the two ends and keeps them in
 * the registry, ScheduleSearch walks the month files from the last month back, and SearchRow
 * formats a hit for the result list. Schedule tests write records through ScheduleFile into a
 * temporary group with a person M1 and a room R1, then search with typed period texts. Results
 * come newest first and carry the index of the record in its month file.
 */
#include "app/search/date_field.h"
#include "app/search/schedule_search.h"
#include "app/search/search_period.h"
#include "app/search/search_row.h"
#include "app/settings.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Builds a record with optional remarks, the other field a match can come from.
ScheduleRecord schedule(const std::string &member, DateTime start, DateTime end, const std::string &content,
    const std::string &remarks = {})
{
    ScheduleRecord r;
    r.memberCode = member;
    r.start = start;
    r.end = end;
    r.content = content;
    r.remarks = remarks;
    return r;
}

DateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return DateTime::fromFields(year, month, day, hour, minute);
}

// A group "sales" with a person and a room, and a way to add schedules to
// its month files.
class ScheduleSearchTest : public testing::Test {
protected:
    ScheduleSearchTest()
    {
        EXPECT_TRUE(m_group.create(m_path, "営業部", 0));
        EXPECT_GE(m_group.addMember("佐藤", "M1", "", false), 0);
        EXPECT_GE(m_group.addMember("会議室", "R1", "", true), 0);
        m_group.leaveEditMode();
    }

    // Returns the index the record gets in the month file of its start; each later record in the
    // same month gets the next index.
    int add(const ScheduleRecord &r)
    {
        const auto f = r.start.fields();
        ScheduleFile file;
        file.setMonth(f->year, f->month, m_path);
        return file.add(r);
    }

    // Builds the period from two texts given in either order and runs the whole search at once;
    // the period must parse for the test to pass.
    std::vector<ScheduleRecord> search(
        const std::string &text, const std::string &from, const std::string &to)
    {
        const auto period = SearchPeriod::fromTexts(from, to);
        EXPECT_TRUE(period);
        ScheduleSearch s(m_path, text, *period);
        return s.searchAll();
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::string m_path = m_dir.file("sales.group");
    CGroup m_group;
};

TEST(DateField, ReadsDaysAndOptionalTimesWithinTheYearsShown)
{
    // Eight characters read as a day and twelve as a day and time. Years from 1600 to 2400 pass,
    // while an impossible date, month 13 or hour 24 gives no value.
    const struct {
        const char *text;
        std::optional<DateTime> expected;
    } cases[] = {
        { "20260105", at(2026, 1, 5) },
        { "202601051230", at(2026, 1, 5, 12, 30) },
        { "2026010512305", at(2026, 1, 5, 12, 30) }, // beyond twelve: ignored
        { "16000101", at(1600, 1, 1) },
        { "24001231", at(2400, 12, 31) },
        { "15991231", std::nullopt },
        { "24010101", std::nullopt },
        { "20260230", std::nullopt },
        { "20241301", std::nullopt },
        { "202601052400", std::nullopt },
        { "2026010", std::nullopt },
        { "202601051", std::nullopt }, // nine characters: neither form
        { "", std::nullopt },
        { "abcdefgh", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(datefield::parse(c.text), c.expected) << c.text;
    // format writes the day as eight digits, with leading zeros in month and day.
    EXPECT_EQ(datefield::format(at(987 + 1000, 3, 4)), "19870304");
}

TEST(SearchPeriod, EndsTheWrongWayRoundAreExchangedAndStoredInOrder)
{
    TempDir dir;
    Registry registry(dir.file("user.reg"), dir.file("machine.reg"));
    // First given after last: fromTexts swaps them.
    const auto period = SearchPeriod::fromTexts("20261231", "20260101");
    ASSERT_TRUE(period);
    EXPECT_EQ(period->first, at(2026, 1, 1));
    EXPECT_EQ(period->last, at(2026, 12, 31));
    // January to December is twelve month files.
    EXPECT_EQ(period->monthCount(), 12);
    period->store(registry);
    EXPECT_EQ(registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "SearchDts"), "20260101");
    EXPECT_EQ(registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "SearchDte"), "20261231");
    // Stored ends are offered again as they are, whatever today is.
    EXPECT_EQ(SearchPeriod::initialTexts(registry, at(2030, 1, 1)),
        (SearchPeriod::Texts { "20260101", "20261231" }));
    // A seven-character end makes the whole period fail.
    EXPECT_FALSE(SearchPeriod::fromTexts("20260101", "2026123"));
}

TEST(SearchPeriod, OpensOnTheYearUpToTodayWhenNoEndIsStored)
{
    const DateTime today = DateTime::fromFields(2026, 3, 1, 15, 20);
    // With nothing stored, the period runs from one year before today up to today, and the time of
    // day is dropped.
    EXPECT_EQ(SearchPeriod::initialTexts("", "", today), (SearchPeriod::Texts { "20250301", "20260301" }));
    EXPECT_EQ(
        SearchPeriod::initialTexts("20200101", "", today), (SearchPeriod::Texts { "20250301", "20260301" }));
    // A stored end without a start gives two empty texts.
    EXPECT_EQ(SearchPeriod::initialTexts("", "20200101", today), (SearchPeriod::Texts {}));
}

TEST_F(ScheduleSearchTest, FindsTextInContentOrRemarksWithinThePeriodNewestFirst)
{
    // These take indices 0, 1 and 2 of the January file; the dates need not be in order within it.
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 10, 9), at(2026, 1, 10, 10), "定例会議")), 0);
    ASSERT_EQ(add(schedule("R1", at(2026, 1, 20, 13), at(2026, 1, 20, 14), "来客", "会議の準備")), 1);
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 15, 9), at(2026, 1, 15, 10), "研修")), 2);
    ASSERT_EQ(add(schedule("M1", at(2026, 3, 2, 9), at(2026, 3, 2, 10), "月例会議")), 0);
    // Outside the period, and spanning its end.
    ASSERT_EQ(add(schedule("M1", at(2025, 12, 31, 9), at(2025, 12, 31, 10), "会議")), 0);
    ASSERT_EQ(add(schedule("M1", at(2026, 3, 31, 23), at(2026, 4, 1, 1), "夜間会議")), 1);

    // Newest first: 2 March, 20 January, then 10 January. 研修 has no match, and both schedules
    // outside the period are left out.
    const std::vector<ScheduleRecord> found = search("会議", "20260331", "20260101");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].content, "月例会議");
    EXPECT_EQ(found[1].content, "来客"); // by its remarks only
    EXPECT_EQ(found[1].index, 1);
    EXPECT_EQ(found[2].content, "定例会議");
    // Matching is exact: hiragana does not find the kanji, and an empty text finds nothing.
    EXPECT_TRUE(search("かいぎ", "20260101", "20261231").empty());
    EXPECT_TRUE(search("", "20260101", "20261231").empty());
}

TEST_F(ScheduleSearchTest, ASchedulePastThePeriodsEndIsNotFound)
{
    // Ending on 1 February at 1:00, this schedule is left out while the last day is 31 January and
    // found once the last day is 1 February.
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 31, 23), at(2026, 2, 1, 1), "夜勤")), 0);
    EXPECT_TRUE(search("夜勤", "20260101", "20260131").empty());
    EXPECT_EQ(search("夜勤", "20260101", "20260201").size(), 1u);
}

// Texts are compared as they are stored, a character at a time: the second
// byte of "ソ" (83 5C) is no backslash, while a backslash of its own is.
TEST_F(ScheduleSearchTest, AMatchStartsOnACharacterOfTheStoredText)
{
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 5, 9), at(2026, 1, 5, 10), "ソフト")), 0);
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 6, 9), at(2026, 1, 6, 10), "C:\\temp")), 1);
    // Only the record with a backslash of its own is found.
    const auto found = search("\\", "20260101", "20260131");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].content.utf8(), "C:\\temp");
    // A text that starts on a character of the stored text is still found.
    EXPECT_EQ(search("ソフ", "20260101", "20260131").size(), 1u);
}

TEST_F(ScheduleSearchTest, OnlyTheLatestVersionOfASchedule)
{
    ScheduleFile file;
    file.setMonth(2026, 5, m_path);
    const ScheduleRecord first = schedule("M1", at(2026, 5, 1, 9), at(2026, 5, 1, 10), "打ち合わせA");
    ASSERT_EQ(file.add(first), 0);
    ScheduleRecord changed = first;
    changed.content = "打ち合わせB";
    // modify writes the changed version at index 1, and only that version is found.
    ASSERT_EQ(file.modify(changed, 0), 1);
    ASSERT_EQ(file.add(schedule("M1", at(2026, 5, 2, 9), at(2026, 5, 2, 10), "打ち合わせC")), 2);
    // C is added at index 2 and then removed, and remove returns 3; C is not found afterwards.
    ASSERT_EQ(file.remove(2, "鈴木"), 3);

    const std::vector<ScheduleRecord> found = search("打ち合わせ", "20260501", "20260531");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].content, "打ち合わせB");
    // The hit carries the index of the latest version, not of the first one.
    EXPECT_EQ(found[0].index, 1);
}

TEST_F(ScheduleSearchTest, ReferenceMembersAreNotSearched)
{
    CGroup other;
    const std::string otherPath = m_dir.file("other.group");
    ASSERT_TRUE(other.create(otherPath, "開発部", 0));
    ASSERT_GE(other.addMember("田中", "T1", "", false), 0);
    other.leaveEditMode();
    ScheduleFile file;
    file.setMonth(2026, 6, otherPath);
    ASSERT_EQ(file.add(schedule("T1", at(2026, 6, 1, 9), at(2026, 6, 1, 10), "出張")), 0);
    // The reference brings T1 into sales, yet T1's schedules are still not searched.
    ASSERT_GE(m_group.addReference(otherPath, "T1"), 0);
    m_group.leaveEditMode();

    EXPECT_TRUE(search("出張", "20260101", "20261231").empty());
}

TEST_F(ScheduleSearchTest, GoesAMonthAtATimeFromTheLast)
{
    ASSERT_EQ(add(schedule("M1", at(2026, 1, 5, 9), at(2026, 1, 5, 10), "会議1")), 0);
    ASSERT_EQ(add(schedule("M1", at(2026, 3, 5, 9), at(2026, 3, 5, 10), "会議3")), 0);
    // One call per month file, from March back to January; February has nothing and returns empty.
    ScheduleSearch s(m_path, "会議", *SearchPeriod::fromTexts("20260101", "20260331"));
    EXPECT_EQ(s.monthCount(), 3);
    EXPECT_EQ(s.searchNextMonth().at(0).content, "会議3");
    EXPECT_TRUE(s.searchNextMonth().empty());
    EXPECT_EQ(s.searchNextMonth().at(0).content, "会議1");
    // After three calls the search is done, and further calls return nothing.
    EXPECT_TRUE(s.isDone());
    EXPECT_TRUE(s.searchNextMonth().empty());
    EXPECT_TRUE(s.unreadableFiles().empty());
}

TEST_F(ScheduleSearchTest, RowsNameTheMemberOrSayItIsGone)
{
    // The start hour has no leading zero, so 9:05 shows as "9:05", while the minutes keep theirs.
    const ScheduleRecord known = schedule("R1", at(2026, 1, 5, 9, 5), at(2026, 1, 5, 10, 30), "来客");
    EXPECT_EQ(
        SearchRow::of(known, m_group), (SearchRow { "2026年1月5日(月) 9:05～10:30", "会議室", "来客" }));
    EXPECT_EQ(SearchRow::of(schedule("X9", at(2026, 1, 5), at(2026, 1, 5), "x"), m_group).member, "?????");
}

} // namespace
