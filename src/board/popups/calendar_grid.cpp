/*
 * Keeps the popup calendar's shown month and selected date, and maps between days and a grid of 7
 * by 6 cells below a header, with 5-pixel margins at the sides. The selection is stored with its
 * own year and month. Stepping months therefore leaves it in place, and it shows again when that
 * month comes back.
 */
#include "board/popups/calendar_grid.h"

#include "group/holiday_calendar.h"
#include "storage/date_time.h"

#include <algorithm>

void CalendarGrid::setDate(int year, int month, int day)
{
    // A year before the range shows its first January, and a year after it shows the last
    // December, whatever month was asked for.
    if (year < kFirstYear) {
        year = kFirstYear;
        month = 1;
    } else if (year > kLastYear) {
        year = kLastYear;
        month = 12;
    }
    month = std::clamp(month, 1, 12);
    m_year = year;
    m_month = month;
    select(day);
}

void CalendarGrid::resize(int width, int height)
{
    m_width = width;
    m_height = height;
}

int CalendarGrid::selectedDay() const
{
    return m_selectedYear == m_year && m_selectedMonth == m_month ? m_selectedDay : 0;
}

void CalendarGrid::select(int day)
{
    m_selectedYear = m_year;
    m_selectedMonth = m_month;
    // The day is clamped to the month: asking for the 31st of February 2001 selects the 28th.
    m_selectedDay = std::clamp(day, 1, DateTime::daysInMonth(m_year, m_month));
}

bool CalendarGrid::stepMonth(int delta)
{
    // Months are counted from year 0. January 2000 stepped back gives 23999, which is December
    // 1999.
    int index = m_year * 12 + (m_month - 1) + delta;
    if (index < kFirstYear * 12 || index > kLastYear * 12 + 11)
        return false;
    m_year = index / 12;
    m_month = index % 12 + 1;
    return true;
}

int CalendarGrid::cellWidth() const
{
    // The result is at least 1, so hit testing never divides by zero in a tiny window.
    return std::max(1, (m_width - 10) / 7);
}

int CalendarGrid::cellHeight() const
{
    return std::max(1, (m_height - kGridTop) / 6);
}

CalendarGrid::Rect CalendarGrid::cell(int k) const
{
    const int left = (k % 7) * cellWidth() + 5;
    const int top = (k / 7) * cellHeight() + kGridTop;
    return { left, top, left + cellWidth(), top + cellHeight() };
}

int CalendarGrid::cellOfDay(int day) const
{
    // The weekday of the 1st is the number of empty cells before day 1. If dayOfWeek gives 3 for
    // the 1st, day 10 sits in cell 12.
    return HolidayCalendar::dayOfWeek(m_year, m_month, 1) + day - 1;
}

int CalendarGrid::fontHeight() const
{
    return std::min(cellWidth(), cellHeight());
}

int CalendarGrid::fontWidth() const
{
    return int(fontHeight() * 0.37037037037037035);
}

CalendarGrid::Hit CalendarGrid::hitTest(int x, int y, int *day) const
{
    if (previousArrow().contains(x, y))
        return Hit::Previous;
    if (nextArrow().contains(x, y))
        return Hit::Next;
    if (x < 5 || y < kGridTop)
        return Hit::None;
    const int column = (x - 5) / cellWidth();
    const int row = (y - kGridTop) / cellHeight();
    if (column > 6 || row > 5)
        return Hit::None;
    // This undoes cellOfDay. Cells before day 1 or after the month's last day hit nothing.
    const int found = row * 7 + column - HolidayCalendar::dayOfWeek(m_year, m_month, 1) + 1;
    if (found < 1 || found > DateTime::daysInMonth(m_year, m_month))
        return Hit::None;
    if (day)
        *day = found;
    return Hit::Day;
}

CalendarGrid::DayColour CalendarGrid::dayColour(const HolidayCalendar &calendar, int year, int month, int day)
{
    // A colour no day gets stands for "normal", so the calendar's own rule
    // decides and is not repeated here.
    constexpr uint32_t kNormal = 0x01020304;
    switch (calendar.dayColour(DateTime::fromFields(year, month, day), kNormal)) {
    case HolidayCalendar::kHolidayColour:
        return DayColour::Holiday;
    case HolidayCalendar::kSaturdayColour:
        return DayColour::Saturday;
    default:
        return DayColour::Normal;
    }
}
