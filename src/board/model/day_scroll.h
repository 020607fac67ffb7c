#pragma once

#include "board/model/day_geometry.h"

// The scroll position of the day view in content pixels and the arithmetic
// of the scroll requests: lines, pages, the ends, and bringing a row into
// view. Across, the range runs from the open time to the close time less the
// client width; down, from the first row to the last row's bottom less the
// client height.
class DayScroll {
public:
    enum class Action {
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        Top,
        Bottom,
        LineLeft,
        LineRight,
        PageLeft,
        PageRight,
        Home, // the open time at the left edge
        End, // the close time at the right edge
    };

    static constexpr int kLineAcross = 5;
    static constexpr int kLineDown = 20;

    // Geometry and the number of rows; the position is pulled back into range.
    void setLayout(const DayGeometry &geometry, int rowCount);
    void setClientSize(int width, int height);

    int x() const { return m_x; }
    int y() const { return m_y; }
    int clientWidth() const { return m_clientWidth; }
    int clientHeight() const { return m_clientHeight; }
    int rowCount() const { return m_rowCount; }
    const DayGeometry &geometry() const { return m_geometry; }

    int minX() const;
    int maxX() const;
    int maxY() const;
    // Page sizes of the scroll bars; a page request across moves a fifth.
    int pageAcross() const { return m_clientWidth; }
    int pageDown() const { return m_clientHeight; }

    // Moves to a position, clamped; true when it changed.
    bool setX(int x);
    bool setY(int y);
    // Applies a request; true when the position changed. Requests across do
    // nothing while there are no rows.
    bool apply(Action action);
    // The position a request leads to (clamped), without moving.
    int targetOf(Action action) const;

    // The vertical position that brings a row into view: unchanged when the
    // row is already wholly inside; else the top when the row fits in the
    // first page, otherwise the row at the top as far as the range allows.
    int rowIntoViewY(int row) const;
    bool scrollRowIntoView(int row);
    // The personal view after its date was set: from the top, the day's row
    // brought into view; toMonthEnd (moved back a month with Pms) ends at
    // the bottom instead, with the month's last days in sight.
    void showDayRow(int row, bool toMonthEnd);

private:
    bool isAcross(Action action) const { return action >= Action::LineLeft; }

    DayGeometry m_geometry;
    int m_rowCount = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_x = 0;
    int m_y = 0;
};
