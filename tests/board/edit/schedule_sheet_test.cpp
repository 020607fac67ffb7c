/*
 * Tests ScheduleSheet::of, which turns a record into display texts: the date with start and end
 * times, the registrant and the update date, plus content and remarks that are blanked when the
 * flags withhold them.
 */
#include "board/edit/schedule_sheet.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleSheetTest, ShowsTheTextsUnlessTheyAreWithheld)
{
    ScheduleRecord r;
    r.content = "定例会議";
    r.remarks = "資料";
    r.registrant = "佐藤";
    r.start = DateTime::fromFields(2026, 12, 16, 9, 5);
    r.end = DateTime::fromFields(2026, 12, 16, 10, 30);
    r.updated = DateTime::fromFields(2026, 12, 1, 8, 0);
    const ScheduleSheet plain = ScheduleSheet::of(r);
    EXPECT_EQ(plain.when, "2026年12月16日(水)  9:05 ～ 10:30");
    EXPECT_EQ(plain.registrant, "佐藤");
    EXPECT_EQ(plain.updated, "2026年12月1日(火)");

    struct Case {
        uint32_t flags;
        bool shown;
    };
    // Withheld or ContentWithheld alone blank both texts, but combined with TentativeMark the
    // texts are shown.
    const Case cases[] = {
        { 0, true },
        { scheduleflags::TentativeMark, true },
        { scheduleflags::Withheld, false },
        { scheduleflags::ContentWithheld, false },
        { scheduleflags::TentativeMark | scheduleflags::ContentWithheld, true },
    };
    for (const Case &c : cases) {
        r.kindAndFlags = c.flags;
        const ScheduleSheet sheet = ScheduleSheet::of(r);
        EXPECT_EQ(sheet.content, c.shown ? "定例会議" : "") << c.flags;
        EXPECT_EQ(sheet.remarks, c.shown ? "資料" : "") << c.flags;
    }
}

} // namespace
