/*
 * Checks OverlapMarks, which collects for each row the minute intervals where two or more of that
 * row's placed bars overlap. marksOf turns spans on 2026-12-16 into a DayScheduleList, places A in
 * row 0 and B in row 1, and computes marks for 2 rows. row returns an interval span per row, and
 * contains asks whether a pixel falls inside a mark, given a DayGeometry.
 */
#include "board/board_fixtures.h"
#include "board/model/day_schedule_list.h"
#include "board/model/item_placer.h"
#include "board/model/overlap_marks.h"

#include <gtest/gtest.h>

namespace {

using Interval = OverlapMarks::Interval;

// One schedule on the 16th for a member, from h1:m1 to h2:m2.
struct Span {
    const char *member;
    int h1, m1, h2, m2;
};

OverlapMarks marksOf(const std::vector<Span> &spans)
{
    std::vector<ScheduleRecord> records;
    for (const Span &s : spans)
        records.push_back(boardRecord(s.member, 16, s.h1, s.m1, s.h2, s.m2));
    DayScheduleList list(itemsOf(records));
    list.placeAll(
        ItemPlacer::forDay(DayGeometry(), { { "A", 0 }, { "B", 1 } }, DateTime::fromFields(2026, 12, 16)));
    OverlapMarks marks;
    // The row count bounds the computation, and a row beyond it reads back as empty, as row 5
    // shows later.
    marks.compute(list, 2);
    return marks;
}

std::vector<Interval> rowOf(const OverlapMarks &marks, int row)
{
    // The span is copied into a vector so that EXPECT_EQ can compare and print it.
    const auto span = marks.row(row);
    return { span.begin(), span.end() };
}

TEST(OverlapMarksTest, PairsOfARowGiveTheTimeBothCover)
{
    struct Case {
        const char *what;
        std::vector<Span> spans;
        std::vector<Interval> rowA;
    };
    // Intervals are in minutes and ends that only touch do not overlap. For the three mutually
    // overlapping spans, the pairs cover 600-720, 660-720 and 720-780, which merge into 600-780.
    const Case cases[] = {
        { "10:00-11:00 and 10:30-12:00", { { "A", 10, 0, 11, 0 }, { "A", 10, 30, 12, 0 } },
            { { 630, 660 } } },
        { "one inside the other", { { "A", 9, 0, 17, 0 }, { "A", 12, 0, 13, 0 } }, { { 720, 780 } } },
        // The time two or more cover, as one mark (the pairs' marks overlapped).
        { "three mutually overlapping",
            { { "A", 9, 0, 12, 0 }, { "A", 10, 0, 13, 0 }, { "A", 11, 0, 14, 0 } }, { { 600, 780 } } },
        { "two apart stretches",
            { { "A", 9, 0, 11, 0 }, { "A", 10, 0, 12, 0 }, { "A", 14, 0, 16, 0 }, { "A", 15, 0, 15, 30 } },
            { { 600, 660 }, { 900, 930 } } },
        { "a chain that only touches", { { "A", 9, 0, 10, 0 }, { "A", 10, 0, 11, 0 }, { "A", 11, 0, 12, 0 } },
            {} },
        { "back to back", { { "A", 9, 0, 10, 0 }, { "A", 10, 0, 11, 0 } }, {} },
        { "apart", { { "A", 9, 0, 10, 0 }, { "A", 13, 0, 14, 0 } }, {} },
        { "same times", { { "A", 9, 0, 10, 0 }, { "A", 9, 0, 10, 0 } }, { { 540, 600 } } },
        { "swapped times still overlap", { { "A", 11, 0, 10, 0 }, { "A", 10, 30, 12, 0 } },
            { { 630, 660 } } },
        // Rows are never compared with each other.
        { "other rows", { { "A", 9, 0, 10, 0 }, { "B", 9, 0, 10, 0 } }, {} },
    };
    for (const Case &c : cases) {
        const OverlapMarks marks = marksOf(c.spans);
        EXPECT_EQ(rowOf(marks, 0), c.rowA) << c.what;
        EXPECT_TRUE(rowOf(marks, 1).empty()) << c.what;
    }
}

TEST(OverlapMarksTest, MarksSpanTheRowAndTheirTimes)
{
    const OverlapMarks marks = marksOf({ { "B", 10, 0, 11, 0 }, { "B", 10, 30, 12, 0 } });
    const DayGeometry g;
    // Under the default geometry, 10:30 lies at x 525 and row 1 runs from y 30 to 59. A mark's
    // right edge at 550 (11:00) is outside it.
    EXPECT_TRUE(marks.contains(525, 30, g)); // 10:30, the row's top pixel
    EXPECT_TRUE(marks.contains(549, 59, g)); // the row's bottom pixel
    EXPECT_FALSE(marks.contains(550, 45, g)); // 11:00 ends it
    EXPECT_FALSE(marks.contains(524, 45, g));
    EXPECT_FALSE(marks.contains(530, 15, g)); // row A
    EXPECT_TRUE(marks.row(5).empty());
}

TEST(OverlapMarksTest, AReferenceMembersScheduleCountsInItsRow)
{
    DayScheduleList list(itemsOf({ boardRecord("A", 16, 9, 0, 10, 0) }));
    const DateTime day = DateTime::fromFields(2026, 12, 16);
    list.placeAll(ItemPlacer::forDay(DayGeometry(), { { "A", 0 } }, day));
    // A child list attached to row 0 counts with that row's own bars. A at 9:00-10:00 against X at
    // 9:30-11:00 gives 570-600.
    DayScheduleList &child = list.addChild(0, "X", { boardRecord("X", 16, 9, 30, 11, 0) });
    child.placeAll(ItemPlacer::forDay(DayGeometry(), { { "X", 0 } }, day));
    OverlapMarks marks;
    marks.compute(list, 1);
    EXPECT_EQ(rowOf(marks, 0), (std::vector<Interval> { { 570, 600 } }));
}

} // namespace
