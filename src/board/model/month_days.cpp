/*
 * Builds one Day per date of a month, deriving each weekday from the first day's weekday and each
 * tone from toneOf(). colourOf() turns a tone into the colour a label is drawn in.
 */
#include "board/model/month_days.h"

#include "group/holiday_calendar.h"

std::vector<MonthDays::Day> MonthDays::build(
    int year, int month, const HolidayCalendar *holidays, bool sundayRed, bool saturdayBlue)
{
    std::vector<Day> days;
    const DateTime first = DateTime::fromFields(year, month, 1);
    if (!first.isValid())
        return days;
    const int count = DateTime::daysInMonth(year, month);
    const int firstWeekday = first.fields()->dayOfWeek;
    days.reserve(count);
    for (int d = 1; d <= count; ++d) {
        Day day;
        day.date = DateTime::fromFields(year, month, d);
        day.day = d;
        // If the 1st is a Saturday (6), the 2nd gives 7 % 7 = 0, Sunday.
        day.dayOfWeek = (firstWeekday + d - 1) % 7;
        day.label = day.date.formatShortDateWithWeekday();
        day.tone = toneOf(year, month, d, day.dayOfWeek, holidays, sundayRed, saturdayBlue);
        days.push_back(std::move(day));
    }
    return days;
}

MonthDays::Tone MonthDays::toneOf(int year, int month, int day, int dayOfWeek,
    const HolidayCalendar *holidays, bool sundayRed, bool saturdayBlue)
{
    // Without a calendar every day is Ordinary, so only the weekday rules apply.
    const int kind = holidays ? holidays->classify(year, month, day) : HolidayCalendar::Ordinary;
    if (kind == HolidayCalendar::NotHoliday)
        return Tone::Normal;
    const bool weekendsOff = holidays && holidays->weekendsOff();
    if (kind == HolidayCalendar::Holiday || (dayOfWeek == 0 && !weekendsOff))
        return sundayRed ? Tone::Red : Tone::Normal;
    // When the calendar takes weekends off, Saturdays and Sundays fall through to normal.
    if (dayOfWeek == 6 && !weekendsOff)
        return saturdayBlue ? Tone::Blue : Tone::Normal;
    return Tone::Normal;
}

uint32_t MonthDays::colourOf(Tone tone, uint32_t normalColour)
{
    switch (tone) {
    case Tone::Red:
        return kRed;
    case Tone::Blue:
        return kBlue;
    case Tone::Normal:
        break;
    }
    // Normal returns the caller's colour unchanged.
    return normalColour;
}
