/*
 * Works out the pixel geometry and texts of the member column's cells: where each row's cell, text
 * and reference icon sit, which font size to use, the pale stripe tint, and the label and colour
 * of each day of a month. Every function is pure and takes its inputs as arguments. The icon's
 * place is derived from the unselected text rectangle, so the drawing code and the hit test agree
 * on the same square.
 */
#include "board/index_cells.h"

#include "group/holiday_calendar.h"
#include "storage/date_time.h"

namespace indexcells {

Rect cellRect(int row, int width, int rowHeight, int verticalOffset)
{
    // Row 3 with rowHeight 30 scrolled by 50 gives top 40 and bottom 70; rows above the offset get
    // negative tops.
    const int top = row * rowHeight - verticalOffset;
    return { 0, top, width, top + rowHeight };
}

Rect textRect(const Rect &cell, bool selected, bool reference)
{
    // For a cell from 0 to 200 the text spans 4 to 196, or 5 to 197 when selected, and starts at
    // 16 (17) for a reference member.
    Rect text { cell.left + kTextInset, cell.top, cell.right - kTextInset, cell.bottom };
    if (selected) {
        ++text.left;
        ++text.top;
        ++text.right;
        ++text.bottom;
    }
    if (reference)
        text.left += kIconSize;
    return text;
}

Rect iconRect(const Rect &cell, bool selected)
{
    // The reference flag is passed as false so the icon starts where unshifted text would, not
    // past itself.
    const Rect text = textRect(cell, selected, false);
    const int top = cell.top + kIconTop;
    return { text.left, top, text.left + kIconSize, top + kIconSize };
}

bool isOnIcon(const Rect &cell, int x, int y)
{
    return iconRect(cell, false).contains(x, y);
}

FontSize fontSize(const Options &options)
{
    if (options.autoFontSize) {
        // RowHeight 30 gives 15 pixels; anything below 2 truncates to 0 and is raised to 1.
        const int pixels = static_cast<int>(options.rowHeight * 0.5);
        return { pixels > 0 ? pixels : 1, true };
    }
    return { options.indexSize > 0 ? options.indexSize : 1, false };
}

uint32_t paleTint(uint32_t colour)
{
    uint32_t tinted = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (colour >> shift) & 0xFF;
        // Each channel moves two thirds of the way to 255: 0 becomes 170, 128 becomes 212, 255
        // stays 255; the top byte of the result is always zero.
        tinted |= ((channel + 510) / 3) << shift;
    }
    return tinted;
}

LabelColour dayLabelColour(
    int year, int month, int day, const HolidayCalendar *calendar, int weekend, bool colouring)
{
    if (!colouring)
        return LabelColour::Normal;
    // Without a calendar every day counts as Ordinary, so only weekdays 0 and 6 can be coloured.
    const int kind = calendar ? calendar->classify(year, month, day) : HolidayCalendar::Ordinary;
    if (kind == HolidayCalendar::NotHoliday)
        return LabelColour::Normal;
    const int weekday = HolidayCalendar::dayOfWeek(year, month, day);
    // The holiday file can turn weekend colouring off; holidays stay.
    const bool weekendsCount = !calendar || !calendar->weekendsOff();
    // A listed holiday takes the Sunday colour even when weekend colouring is turned off.
    if (kind == HolidayCalendar::Holiday || (weekday == 0 && weekendsCount))
        return (weekend & 0x1) ? LabelColour::Red : LabelColour::Normal;
    if (weekday == 6 && weekendsCount)
        return (weekend & 0x2) ? LabelColour::Blue : LabelColour::Normal;
    return LabelColour::Normal;
}

std::vector<DayLabel> monthDayLabels(
    int year, int month, const HolidayCalendar *calendar, int weekend, bool colouring)
{
    std::vector<DayLabel> labels;
    // A month outside 1 to 12 yields an empty list before any date is built.
    if (month < 1 || month > 12)
        return labels;
    const int days = DateTime::daysInMonth(year, month);
    labels.reserve(static_cast<size_t>(days));
    for (int day = 1; day <= days; ++day) {
        const DateTime date = DateTime::fromFields(year, month, day);
        labels.push_back({ date.formatShortDateWithWeekday(),
            dayLabelColour(year, month, day, calendar, weekend, colouring) });
    }
    return labels;
}

} // namespace indexcells
