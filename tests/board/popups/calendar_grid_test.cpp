/*
 * Checks the month grid behind the calendar popup on its own, with no widgets. Each case builds a
 * grid with resize and setDate, then reads back cell rectangles, hit results, month steps and day
 * colours. Day colours come from a HolidayCalendar loaded from a Holiday.txt written into a
 * temporary directory, so the order write, loadHolidays, dayColour matters.
 */
#include "board/popups/calendar_grid.h"

#include "group/holiday_calendar.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Hit = CalendarGrid::Hit;
using Colour = CalendarGrid::DayColour;

CalendarGrid may2008()
{
    CalendarGrid grid;
    // At 180 by 150 the grid gives 24 by 20 pixel cells, seven columns by six rows, starting at
    // (5, 25).
    grid.resize(180, 150);
    grid.setDate(2008, 5, 14); // 1 May 2008 was a Thursday
    return grid;
}

TEST(CalendarGrid, CellsOfTheClientSize)
{
    const CalendarGrid grid = may2008();
    EXPECT_EQ(grid.cellWidth(), 24);
    EXPECT_EQ(grid.cellHeight(), 20);
    // Cell n sits in column n % 7 and row n / 7: cell 41 is column 6, row 5, so 5 + 6 * 24 = 149
    // and 25 + 5 * 20 = 125.
    EXPECT_EQ(grid.cell(0), (CalendarGrid::Rect { 5, 25, 29, 45 }));
    EXPECT_EQ(grid.cell(41), (CalendarGrid::Rect { 149, 125, 173, 145 }));
    // Sunday is column 0, so a Thursday first puts day 1 in cell 4 and day 31 in cell 4 + 30 = 34.
    EXPECT_EQ(grid.cellOfDay(1), 4);
    EXPECT_EQ(grid.cellOfDay(31), 34);
    EXPECT_EQ(grid.fontHeight(), 20);
    EXPECT_EQ(grid.fontWidth(), 7);
    EXPECT_EQ(grid.nextArrow(), (CalendarGrid::Rect { 163, 6, 175, 18 }));

    CalendarGrid tiny;
    // An 8 by 20 client has no room for seven columns, yet the cell sizes come out as one pixel
    // here rather than zero.
    tiny.resize(8, 20);
    EXPECT_EQ(tiny.cellWidth(), 1);
    EXPECT_EQ(tiny.cellHeight(), 1);
}

struct HitCase {
    int x, y;
    Hit hit;
    int day;
};

class CalendarGridHits : public testing::TestWithParam<HitCase> { };

TEST_P(CalendarGridHits, FindArrowsAndDays)
{
    int day = 0;
    EXPECT_EQ(may2008().hitTest(GetParam().x, GetParam().y, &day), GetParam().hit);
    EXPECT_EQ(day, GetParam().day);
}

// Columns 4 and 6 of row 0 hold days 1 and 3, and the offsets +23 and +19 still fall inside a
// cell. Cell 35 lies past day 31. x = 4 and x = 176 fall outside the columns, which span 5 to 173.
INSTANTIATE_TEST_SUITE_P(Table, CalendarGridHits,
    testing::Values(HitCase { 10, 10, Hit::Previous, 0 }, HitCase { 170, 10, Hit::Next, 0 },
        HitCase { 90, 10, Hit::None, 0 }, HitCase { 6, 26, Hit::None, 0 }, // before the 1st
        HitCase { 5 + 4 * 24, 25, Hit::Day, 1 }, HitCase { 5 + 6 * 24 + 23, 25 + 19, Hit::Day, 3 },
        HitCase { 5 + 6 * 24, 25 + 4 * 20, Hit::Day, 31 }, HitCase { 5, 25 + 5 * 20, Hit::None, 0 },
        HitCase { 4, 60, Hit::None, 0 }, HitCase { 176, 60, Hit::None, 0 }));

TEST(CalendarGrid, MonthsStepWithinTheYearsShown)
{
    CalendarGrid grid = may2008();
    // Five months back crosses into December 2007, where the chosen day is not shown, so
    // selectedDay reads 0 until the step back to May.
    EXPECT_TRUE(grid.stepMonth(-5));
    EXPECT_EQ(grid.year(), 2007);
    EXPECT_EQ(grid.month(), 12);
    EXPECT_EQ(grid.selectedDay(), 0);
    EXPECT_TRUE(grid.stepMonth(5));
    EXPECT_EQ(grid.selectedDay(), 14);

    // Years stay within 1600 to 2400. A step past either end fails and keeps the date, and setDate
    // clamps an earlier year to January 1600.
    grid.setDate(1600, 1, 1);
    EXPECT_FALSE(grid.stepMonth(-1));
    EXPECT_EQ(grid.year(), 1600);
    grid.setDate(2400, 12, 31);
    EXPECT_FALSE(grid.stepMonth(1));
    EXPECT_EQ(grid.month(), 12);
    grid.setDate(1200, 7, 4);
    EXPECT_EQ(grid.year(), 1600);
    EXPECT_EQ(grid.month(), 1);
    // A day past the end of the month is clamped to its last day, 28 for February 2009.
    grid.setDate(2009, 2, 31);
    EXPECT_EQ(grid.selectedDay(), 28);
}

TEST(CalendarGrid, DayColoursFollowTheHolidayCalendar)
{
    TempDir dir;
    // A plain MMDD line adds a holiday and a leading minus marks that day as a working day; May 3
    // is a holiday without being listed.
    dir.write("Holiday.txt", "0514\r\n-0505\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 14), Colour::Holiday); // listed
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 3), Colour::Holiday); // built in
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 5), Colour::Normal); // listed as working
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 10), Colour::Saturday);
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 11), Colour::Holiday); // Sunday
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 12), Colour::Normal);

    // A -weekend line, once the file is loaded again, turns Saturdays and Sundays into normal
    // days.
    dir.write("Holiday.txt", "-weekend\r\n");
    calendar.loadHolidays();
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 10), Colour::Normal);
    EXPECT_EQ(CalendarGrid::dayColour(calendar, 2008, 5, 11), Colour::Normal);
}

} // namespace
