#include "board/model/day_scroll.h"

#include <gtest/gtest.h>

namespace {

using Action = DayScroll::Action;

// 50 pixels an hour, rows of 30, a client of 600 x 300.
DayScroll scrollOf(int rows, int x = 400, int y = 0, int open = 0, int close = DayGeometry::kLastMinute)
{
    DayScroll s;
    s.setLayout(DayGeometry(50, 30, open, close), rows);
    s.setClientSize(600, 300);
    s.setX(x);
    s.setY(y);
    return s;
}

TEST(DayScrollTest, Requests)
{
    struct Case {
        Action action;
        int x, y; // before
        int toX, toY;
    };
    // 100 rows: 3000 high, so y runs 0..2700; x runs 0..599 (1199 - 600).
    const Case cases[] = {
        { Action::LineDown, 400, 0, 400, 20 },
        { Action::LineUp, 400, 10, 400, 0 },
        { Action::PageDown, 400, 100, 400, 400 },
        { Action::PageDown, 400, 2600, 400, 2700 },
        { Action::PageUp, 400, 100, 400, 0 },
        { Action::Bottom, 400, 0, 400, 2700 },
        { Action::Top, 400, 900, 400, 0 },
        { Action::LineRight, 400, 0, 405, 0 },
        { Action::LineLeft, 2, 0, 0, 0 },
        { Action::PageRight, 400, 0, 520, 0 }, // a fifth of 600
        { Action::PageLeft, 400, 0, 280, 0 },
        { Action::PageRight, 500, 0, 599, 0 },
        { Action::Home, 400, 0, 0, 0 },
        { Action::End, 0, 0, 599, 0 },
    };
    for (const Case &c : cases) {
        DayScroll s = scrollOf(100, c.x, c.y);
        s.apply(c.action);
        EXPECT_EQ(s.x(), c.toX) << int(c.action);
        EXPECT_EQ(s.y(), c.toY) << int(c.action);
    }
}

TEST(DayScrollTest, RangesFollowOpenAndCloseTimesAndTheClient)
{
    // 7:00 to 18:00: x from 350 to 900 - 600.
    DayScroll s = scrollOf(10, 0, 0, 7 * 60, 18 * 60);
    EXPECT_EQ(s.x(), 350);
    s.apply(Action::End);
    EXPECT_EQ(s.x(), 350); // never below the start
    s.setClientSize(400, 300);
    s.apply(Action::End);
    EXPECT_EQ(s.x(), 500);
    // A wider client pulls the position back.
    s.setClientSize(700, 300);
    EXPECT_EQ(s.x(), 350);
    // Ten rows in a client of 300: nothing to scroll down.
    s.apply(Action::PageDown);
    EXPECT_EQ(s.y(), 0);
}

TEST(DayScrollTest, NoRowsNoScrollingAcross)
{
    DayScroll s = scrollOf(0, 400);
    EXPECT_FALSE(s.apply(Action::LineRight));
    EXPECT_FALSE(s.apply(Action::Home));
    EXPECT_EQ(s.x(), 400);
    EXPECT_EQ(s.maxY(), 0);
}

TEST(DayScrollTest, RowIntoView)
{
    struct Case {
        int y, row, toY;
    };
    // 100 rows of 30 in a client of 300: the largest position is 2700.
    const Case cases[] = {
        { 0, 3, 0 }, // wholly inside: the top is 90 > 0, the bottom 120 < 300
        { 300, 12, 300 }, // 360..390 inside 300..600
        { 300, 2, 0 }, // above: fits in the first page
        { 300, 9, 0 }, // 270..300 fits in the first page
        { 300, 10, 300 }, // 300 is not strictly below 300: to the top, 300
        { 0, 10, 300 }, // below: to the top of the row
        { 0, 9, 0 }, // 270..300: its bottom is not above 300, but it fits
        { 0, 99, 2700 }, // the last row as far as the range allows
        { 2700, 99, 2700 }, { 2700, 95, 2700 }, // 2850 > 2700: the range caps it
    };
    for (const Case &c : cases) {
        DayScroll s = scrollOf(100, 400, c.y);
        ASSERT_EQ(s.y(), c.y);
        EXPECT_EQ(s.rowIntoViewY(c.row), c.toY) << "from " << c.y << " row " << c.row;
    }
}

TEST(DayScrollTest, PersonalDayRows)
{
    // 31 days of 30 in 300: the largest position is 630.
    DayScroll s = scrollOf(31, 400, 500);
    s.showDayRow(4, false);
    EXPECT_EQ(s.y(), 0);
    s.showDayRow(20, false);
    EXPECT_EQ(s.y(), 600);
    // Back a month with Pms: the month's end in sight.
    s.showDayRow(2, true);
    EXPECT_EQ(s.y(), 630);
}

} // namespace
