/*
 * Works out where the now-cross lines fall and steps its blink count.
 */
#include "board/view/current_time_cross.h"

CurrentTimeCross::Lines CurrentTimeCross::linesAt(
    BoardMode mode, const DateTime &displayed, const DateTime &now, const DayGeometry &geometry)
{
    Lines lines;
    const auto shown = displayed.fields();
    const auto today = now.fields();
    // Nothing is drawn unless now lies in the displayed year and month.
    if (!shown || !today || shown->year != today->year || shown->month != today->month)
        return lines;
    if (mode == BoardMode::List && shown->day == today->day) {
        lines.vertical = true;
    } else if (mode == BoardMode::Personal) {
        lines.vertical = true;
        lines.horizontal = true;
        // This is the middle of today's row: day 10 with 20 px rows gives (10 - 0.5) * 20 = 190.
        lines.y = static_cast<int>((today->day - 0.5) * geometry.rowHeight());
    }
    if (lines.vertical)
        lines.x = geometry.xOfTime(today->hour, today->minute);
    return lines;
}

BoardRect CurrentTimeCross::verticalRect(const Lines &lines, const DayGeometry &geometry, int rowCount)
{
    if (!lines.vertical)
        return {};
    // With kLineWidth 2, the line spans x - 1 to x + 1 down the full content height.
    return { lines.x - kLineWidth / 2, 0, lines.x + kLineWidth / 2, geometry.contentHeight(rowCount) };
}

BoardRect CurrentTimeCross::horizontalRect(const Lines &lines, const DayGeometry &geometry)
{
    if (!lines.horizontal)
        return {};
    return { 0, lines.y - kLineWidth / 2, geometry.contentWidth(), lines.y + kLineWidth / 2 };
}

void CurrentTimeCross::restart()
{
    m_count = 0;
    m_running = true;
}

bool CurrentTimeCross::tick()
{
    if (!m_running)
        return false;
    // Counts 1 to 5 keep running and show the cross on 1, 3 and 5; the sixth tick resets the count
    // to 0 and returns false.
    if (++m_count > 5) {
        m_count = 0;
        m_running = false;
    }
    return m_running;
}
