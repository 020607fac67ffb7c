#pragma once

#include "board/model/board_mode.h"
#include "board/model/board_rect.h"
#include "board/model/day_geometry.h"
#include "storage/date_time.h"

// The red cross that marks "now" for a few seconds after the view is shown
// or re-targeted: a vertical line at the current time when the displayed day
// is today (list mode) or today lies in the displayed month (personal mode),
// and in the personal mode a horizontal line through the middle of today's
// row. It blinks three times on a 500 ms tick and then stays hidden until the
// next restart.
class CurrentTimeCross {
public:
    static constexpr int kTickMs = 500;
    static constexpr int kLineWidth = 2;

    struct Lines {
        bool vertical = false;
        int x = 0;
        bool horizontal = false;
        int y = 0;
        bool operator==(const Lines &) const = default;
    };

    static Lines linesAt(
        BoardMode mode, const DateTime &displayed, const DateTime &now, const DayGeometry &geometry);
    // The rectangles the lines cover, for painting and repainting (empty
    // when a line is not there).
    static BoardRect verticalRect(const Lines &lines, const DayGeometry &geometry, int rowCount);
    static BoardRect horizontalRect(const Lines &lines, const DayGeometry &geometry);

    // Starts the blinking afresh: the count returns to 0.
    void restart();
    // One tick; false when the timer is to stop (the count passed 5 and
    // returned to 0).
    bool tick();
    bool isRunning() const { return m_running; }
    bool isShown() const { return m_count % 2 == 1; }
    int count() const { return m_count; }

private:
    int m_count = 0;
    bool m_running = false;
};
