/*
 * Keeps the day view's scroll position inside ranges derived from the geometry, the row count and
 * the client size. setLayout() and setClientSize() re-clamp the current position whenever those
 * inputs change. targetOf() computes where a request would lead, and apply() moves there through
 * setX() or setY().
 */
#include "board/model/day_scroll.h"

#include <algorithm>

void DayScroll::setLayout(const DayGeometry &geometry, int rowCount)
{
    m_geometry = geometry;
    m_rowCount = std::max(0, rowCount);
    // A smaller layout can shrink the range, so the position is pulled back into it.
    m_x = std::clamp(m_x, minX(), maxX());
    m_y = std::clamp(m_y, 0, maxY());
}

void DayScroll::setClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
    m_x = std::clamp(m_x, minX(), maxX());
    m_y = std::clamp(m_y, 0, maxY());
}

int DayScroll::minX() const
{
    return m_geometry.openX();
}

int DayScroll::maxX() const
{
    // With openX 0, closeX 1200 and a client 500 wide, maxX is 700. A client wider than the open
    // hours pins x at minX.
    return std::max(minX(), m_geometry.closeX() - m_clientWidth);
}

int DayScroll::maxY() const
{
    // With 40 rows of 30 and a client 500 high, maxY is 1200 - 500 = 700.
    return std::max(0, m_geometry.contentHeight(m_rowCount) - m_clientHeight);
}

bool DayScroll::setX(int x)
{
    const int old = m_x;
    m_x = std::clamp(x, minX(), maxX());
    return m_x != old;
}

bool DayScroll::setY(int y)
{
    const int old = m_y;
    m_y = std::clamp(y, 0, maxY());
    return m_y != old;
}

int DayScroll::targetOf(Action action) const
{
    // Returning the current x makes apply()'s setX() report no change.
    if (isAcross(action) && m_rowCount == 0)
        return m_x;
    int to = 0;
    switch (action) {
    case Action::LineUp:
        to = m_y - kLineDown;
        break;
    case Action::LineDown:
        to = m_y + kLineDown;
        break;
    case Action::PageUp:
        to = m_y - m_clientHeight;
        break;
    case Action::PageDown:
        to = m_y + m_clientHeight;
        break;
    case Action::Top:
        to = 0;
        break;
    case Action::Bottom:
        to = maxY();
        break;
    case Action::LineLeft:
        to = m_x - kLineAcross;
        break;
    case Action::LineRight:
        to = m_x + kLineAcross;
        break;
    case Action::PageLeft:
        // A page across is a fifth of the width: a client 500 wide moves 100.
        to = m_x - m_clientWidth / 5;
        break;
    case Action::PageRight:
        to = m_x + m_clientWidth / 5;
        break;
    case Action::Home:
        to = minX();
        break;
    case Action::End:
        to = maxX();
        break;
    }
    // Each request is clamped only in its own axis.
    return isAcross(action) ? std::clamp(to, minX(), maxX()) : std::clamp(to, 0, maxY());
}

bool DayScroll::apply(Action action)
{
    const int to = targetOf(action);
    return isAcross(action) ? setX(to) : setY(to);
}

int DayScroll::rowIntoViewY(int row) const
{
    const int top = row * m_geometry.rowHeight();
    const int bottom = top + m_geometry.rowHeight();
    // Example: with rows of 30, row 5 spans 150 to 180. At y 100 with a client 300 high, the row
    // lies inside and y stays 100.
    if (bottom < m_y + m_clientHeight && top > m_y && top <= maxY())
        return m_y;
    // A row that fits in the first page scrolls to the very top.
    if (bottom <= m_clientHeight)
        return 0;
    return std::min(maxY(), top);
}

bool DayScroll::scrollRowIntoView(int row)
{
    return setY(rowIntoViewY(row));
}

void DayScroll::showDayRow(int row, bool toMonthEnd)
{
    // Starting from 0 lets a row on the first page keep y at 0 rather than staying at the old
    // position.
    setY(0);
    scrollRowIntoView(row);
    // The bottom request overrides the row's position.
    if (toMonthEnd)
        apply(Action::Bottom);
}
