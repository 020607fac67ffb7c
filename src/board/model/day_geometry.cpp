/*
 * Turns board settings into pixel positions on the day view. The constructors clamp the scales to
 * at least one pixel and keep the close minute between the open minute and 23:59. The bar, text
 * and font helpers scale the row height by the header's factors and truncate the result. The two
 * colour helpers work channel by channel on COLORREF values.
 */
#include "board/model/day_geometry.h"

#include "board/model/board_settings.h"

#include <algorithm>
#include <utility>

namespace {

int minuteOf(int hour, int minute)
{
    // An out-of-range time is pulled into the day: 25:00 gives 1500, which becomes 1439, and a
    // negative sum becomes 0.
    return std::clamp(hour * 60 + minute, 0, DayGeometry::kLastMinute);
}

} // namespace

DayGeometry::DayGeometry(int pixelPerHour, int rowHeight, int openMinute, int closeMinute)
    : m_pixelPerHour(std::max(1, pixelPerHour))
    , m_rowHeight(std::max(1, rowHeight))
    , m_openMinute(std::clamp(openMinute, 0, kLastMinute))
    , m_closeMinute(std::clamp(closeMinute, m_openMinute, kLastMinute))
{
}

DayGeometry::DayGeometry(const BoardSettings &s)
    : DayGeometry(
        s.pixelPerHour, s.rowHeight, minuteOf(s.openHour, s.openMinute), minuteOf(s.closeHour, s.closeMinute))
{
}

int DayGeometry::xOfTime(int hour, int minute, int pixelPerHour)
{
    // The multiplication comes before the division by 60, so minutes are not lost to truncation.
    // With p 50, 9:30 gives 450 + 1500 / 60 = 475.
    return pixelPerHour * hour + pixelPerHour * minute / 60;
}

int DayGeometry::rowOfY(int y, int rowCount) const
{
    if (y < 0)
        return -1;
    // With rowHeight 30, y 59 gives row 1. With y 90 and rowCount 3, the row would be 3, so the
    // result is -1.
    const int row = y / m_rowHeight;
    return row < rowCount ? row : -1;
}

int DayGeometry::barTop(int row) const
{
    // With rowHeight 30, row 2 gives 30 * 2.15 = 64.5, which truncates to 64.
    return static_cast<int>(m_rowHeight * (row + kBarTopFactor));
}

int DayGeometry::barBottom(int top) const
{
    // Top is added in double arithmetic before truncating, so the bar height is never rounded
    // separately.
    return static_cast<int>(m_rowHeight * kBarHeightFactor + top);
}

BoardRect DayGeometry::barRect(int row, int startMinute, int endMinute) const
{
    BoardRect r;
    r.top = barTop(row);
    r.bottom = barBottom(r.top);
    r.left = xOfMinute(startMinute);
    r.right = xOfMinute(endMinute);
    // barRect's own guard for reversed ends: the end-before-start case is handled here, so callers
    // need not order their minutes.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    // A zero-length bar is widened to one pixel so it stays drawable and can be hit.
    if (r.left == r.right)
        r.right = r.left + 1;
    return r;
}

int DayGeometry::textInset() const
{
    return static_cast<int>(m_rowHeight * kTextInsetFactor);
}

int DayGeometry::scheduleFontPixels() const
{
    // Tiny rows still get a font at least one pixel high.
    return std::max(1, static_cast<int>(m_rowHeight * kScheduleFontFactor));
}

int DayGeometry::indexFontPixels() const
{
    return std::max(1, static_cast<int>(m_rowHeight * kIndexFontFactor));
}

BoardRect DayGeometry::rowBand(int first, int count) const
{
    return { 0, first * m_rowHeight, contentWidth(), (first + count) * m_rowHeight };
}

uint32_t DayGeometry::textColour(uint32_t colour)
{
    // Red is the low byte and blue is bits 16 to 23, as in COLORREF.
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // Green is weighted by 2.3. Pure red sums to 255, which is below 573, so it gets white text.
    // Pure green sums to 586.5, so it gets black text.
    return green * 2.3 + red + blue < 573 ? 0xFFFFFFu : 0x000000u;
}

uint32_t DayGeometry::paleTint(uint32_t colour)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= ((((colour >> shift) & 0xFF) + 510) / 3) << shift;
    return out;
}
