/*
 * Checks MonthDays. build gives one entry per day of a month with a label such as "2月1日(火)", and
 * returns nothing for month 13. toneOf picks Red, Blue or Normal for a date from its weekday, a
 * HolidayCalendar and the Sunday-red and Saturday-blue flags. colourOf turns a tone into a colour,
 * keeping the given colour for Normal.
 */
#include "board/model/month_days.h"
#include "group/holiday_calendar.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Tone = MonthDays::Tone;

TEST(MonthDaysTest, LabelsAndCounts)
{
    const auto days = MonthDays::build(2028, 2, nullptr, true, true);
    ASSERT_EQ(days.size(), 29u);
    EXPECT_EQ(days[0].label, "2月1日(火)");
    EXPECT_EQ(days[28].label, "2月29日(火)");
    EXPECT_EQ(days[28].day, 29);
    EXPECT_EQ(MonthDays::build(2026, 11, nullptr, true, true).size(), 30u);
    EXPECT_TRUE(MonthDays::build(2026, 13, nullptr, true, true).empty());
}

TEST(MonthDaysTest, TonesFromTheCalendarAndTheWeekendBits)
{
    // Holiday.txt lists dates as yyyymmdd, and a leading '-' marks a working day. loadHolidays
    // must run before toneOf consults the calendar.
    TempDir dir;
    // 2026-12-05 is a Saturday made a holiday, 2026-12-13 a Sunday made a
    // working day; 1 January is a built-in holiday.
    dir.write("Holiday.txt", "20261205\r\n-20261213\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    struct Case {
        int month, day;
        bool sundayRed, saturdayBlue;
        Tone tone;
    };
    // A holiday is red even on a Saturday, but only while the Sunday-red flag is on. A date listed
    // as a working day is Normal even on a Sunday.
    const Case cases[] = {
        { 12, 6, true, true, Tone::Red }, // Sunday
        { 12, 12, true, true, Tone::Blue }, // Saturday
        { 12, 11, true, true, Tone::Normal }, // Friday
        { 12, 5, true, true, Tone::Red }, // a holiday on a Saturday is red
        { 12, 5, false, true, Tone::Normal }, { 12, 13, true, true, Tone::Normal }, // listed as a working day
        // Weekend = 1: Saturdays in the normal colour, Sundays red.
        { 12, 12, true, false, Tone::Normal }, { 12, 6, true, false, Tone::Red },
        // Weekend = 2.
        { 12, 6, false, true, Tone::Normal }, { 1, 1, true, true, Tone::Red }, // 2026-01-01, a Thursday
    };
    for (const Case &c : cases) {
        const int year = 2026;
        // The weekday is passed in separately, and the tests later give 0 for Sunday and 6 for
        // Saturday.
        const int dow = HolidayCalendar::dayOfWeek(year, c.month, c.day);
        EXPECT_EQ(
            MonthDays::toneOf(year, c.month, c.day, dow, &calendar, c.sundayRed, c.saturdayBlue), c.tone)
            << c.month << "/" << c.day;
    }
    // With red in the low byte, 0x0000FF is pure red and 0xFF0000 pure blue.
    EXPECT_EQ(MonthDays::colourOf(Tone::Red, 0x123456), 0x0000FFu);
    EXPECT_EQ(MonthDays::colourOf(Tone::Blue, 0x123456), 0xFF0000u);
    EXPECT_EQ(MonthDays::colourOf(Tone::Normal, 0x123456), 0x123456u);
}

TEST(MonthDaysTest, WeekendsOffLeavesOnlyHolidaysRed)
{
    TempDir dir;
    // The "-weekend" line stops Saturdays and Sundays being coloured by weekday. Listed and
    // built-in holidays such as 1 January (weekday 4) stay red.
    dir.write("Holiday.txt", "-weekend\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    EXPECT_EQ(MonthDays::toneOf(2026, 12, 6, 0, &calendar, true, true), Tone::Normal);
    EXPECT_EQ(MonthDays::toneOf(2026, 12, 12, 6, &calendar, true, true), Tone::Normal);
    EXPECT_EQ(MonthDays::toneOf(2026, 1, 1, 4, &calendar, true, true), Tone::Red);
}

} // namespace
