/*
 * Checks ReferenceMonths::load. For each referenced member of a group, it returns the member's
 * row, code and that month's records, read from the referenced group's schedule file. The setup
 * writes a December file for a second group with two members, including one modified record. A
 * group with one member of its own then references both.
 */
#include "board/model/reference_months.h"
#include "board/board_fixtures.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(ReferenceMonthsTest, ReadsTheReferencedMembersSchedulesFromTheirGroup)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);

    CGroup other;
    ASSERT_TRUE(other.create(dir.file("other.group"), "総務部", 0));
    ASSERT_GE(other.addMember("田中", "tanaka", "", false), 0);
    ASSERT_GE(other.addMember("鈴木", "suzuki", "", false), 0);
    ScheduleFile month(&other);
    month.setMonth(2026, 12, other.path());
    ASSERT_GE(month.add(boardRecord("tanaka", 16, 9, 0, 10, 0, 0, "会議")), 0);
    ASSERT_GE(month.add(boardRecord("suzuki", 16, 9, 0, 10, 0, 0, "来客")), 0);
    const int changed = month.add(boardRecord("tanaka", 17, 9, 0, 10, 0, 0, "打合せ"));
    // The modify moves the 17th's meeting to 13:00. Load must return only the current version, so
    // tanaka has two records rather than three.
    ASSERT_GE(month.modify(boardRecord("tanaka", 17, 13, 0, 14, 0, 0, "打合せ"), changed), 0);

    CGroup group;
    ASSERT_TRUE(group.create(dir.file("sales.group"), "営業部", 0));
    ASSERT_GE(group.addMember("佐藤", "sato", "", false), 0);
    // References take the rows after the group's own member, 1 and 2, and load reports those same
    // rows.
    ASSERT_EQ(group.addReference(dir.file("other.group"), "tanaka"), 1);
    ASSERT_EQ(group.addReference(dir.file("other.group"), "suzuki"), 2);

    const auto december = ReferenceMonths::load(group, 2026, 12);
    ASSERT_EQ(december.size(), 2u);
    EXPECT_EQ(december[0].row, 1);
    EXPECT_EQ(december[0].code, "tanaka");
    ASSERT_EQ(december[0].records.size(), 2u); // the current versions only
    EXPECT_EQ(december[0].records[0].content, "会議");
    EXPECT_EQ(december[0].records[1].start, DateTime::fromFields(2026, 12, 17, 13, 0));
    EXPECT_EQ(december[1].row, 2);
    ASSERT_EQ(december[1].records.size(), 1u);
    EXPECT_EQ(december[1].records[0].content, "来客");

    // A month without a file: the members are there, without schedules.
    const auto january = ReferenceMonths::load(group, 2027, 1);
    ASSERT_EQ(january.size(), 2u);
    EXPECT_TRUE(january[0].records.empty());
}

} // namespace
