#pragma once

#include "board/model/board_rect.h"

#include <cstdint>

struct BoardSettings;

// Where things lie on the day view: the time axis across (24 hours of
// pixelPerHour each), rows of rowHeight down, and the bar of a schedule
// inside its row.
//
// The fractional factors are the double constants the board has always
// used, multiplied in double arithmetic and truncated toward zero; several
// are one unit in the last place away from the short decimal, and rounding
// them would move bars and texts by a pixel (an inset of 7 instead of 6 for
// rows of 50).
class DayGeometry {
public:
    static constexpr double kBarTopFactor = 0.15000000000000002;
    static constexpr double kBarHeightFactor = 0.7;
    static constexpr double kTextInsetFactor = 0.13999999999999999;
    static constexpr double kScheduleFontFactor = 0.5249999999999999;
    static constexpr double kIndexFontFactor = 0.5;
    static constexpr int kLastMinute = 23 * 60 + 59;

    // Sizes below one pixel are taken as one: a zero scale from a damaged
    // setting must not divide by zero.
    DayGeometry(int pixelPerHour = 50, int rowHeight = 30, int openMinute = 0, int closeMinute = kLastMinute);
    explicit DayGeometry(const BoardSettings &settings);

    int pixelPerHour() const { return m_pixelPerHour; }
    int rowHeight() const { return m_rowHeight; }
    // Minutes of the day; the close time is never later than 23:59 nor
    // earlier than the open time.
    int openMinute() const { return m_openMinute; }
    int closeMinute() const { return m_closeMinute; }
    bool closesBeforeMidnight() const { return m_closeMinute != kLastMinute; }

    // x = p * hour + p * minute / 60, in integers (the division truncates).
    static int xOfTime(int hour, int minute, int pixelPerHour);
    int xOfTime(int hour, int minute) const { return xOfTime(hour, minute, m_pixelPerHour); }
    int xOfMinute(int minuteOfDay) const { return xOfTime(minuteOfDay / 60, minuteOfDay % 60); }
    int openX() const { return xOfMinute(m_openMinute); }
    int closeX() const { return xOfMinute(m_closeMinute); }

    // The row a content y lies in; -1 above the first row and beyond the last.
    int rowOfY(int y, int rowCount) const;

    // A bar fills roughly the middle 70 % of its row.
    int barTop(int row) const;
    int barBottom(int top) const;
    // The bar of a schedule from startMinute to endMinute (minutes of the
    // day) in a row: swapped ends are put in order, and a zero-length
    // schedule is still one pixel wide.
    BoardRect barRect(int row, int startMinute, int endMinute) const;
    // Where a bar's text starts, right and down from the bar's corner.
    int textInset() const;
    // Font heights in pixels when the sizes follow the row height.
    int scheduleFontPixels() const;
    int indexFontPixels() const;

    int contentWidth() const { return 24 * m_pixelPerHour; }
    int contentHeight(int rowCount) const { return rowCount * m_rowHeight; }
    // Rows first .. first + count - 1 across the whole day.
    BoardRect rowBand(int first, int count = 1) const;

    // Bar text colour for a bar colour (COLORREF 0x00BBGGRR): white on
    // dark bars, black on light ones.
    static uint32_t textColour(uint32_t colour);
    // The pale tint of a colour (stripes, ghosts): each channel c becomes
    // (c + 510) / 3.
    static uint32_t paleTint(uint32_t colour);

private:
    int m_pixelPerHour;
    int m_rowHeight;
    int m_openMinute;
    int m_closeMinute;
};
