/*
 * Tracks one mouse gesture on the board and turns its release into a DragEdit measured in minutes.
 * The gesture can create a bar on the background, move or copy an existing bar, or drag one of its
 * ends. A press method (pressBackground, pressBar or pressEnd, or startCarry or startPaste for a
 * bar that is already travelling) sets the state and the saved geometry. move updates m_bar and
 * returns the area to repaint, and release or cancel ends the gesture, both calling reset. Pixels
 * become minutes only through timeOfX, using pixels per hour and the five-minute options.
 */
#include "board/edit/drag_machine.h"

#include <algorithm>
#include <cstdlib>

// Example at 60 pixels per hour: x 125 gives hour 2 and minute 5. byFive keeps 5, and byFiveEx
// turns it to 0, giving 120. With byFiveEx, 23:55 becomes hour 24 and so kLastMinute.
int DragMachine::timeOfX(int x, int pixelPerHour, bool byFive, bool byFiveEx)
{
    // Guards against division by zero when the geometry reports fewer than one pixel per hour.
    const int p = std::max(pixelPerHour, 1);
    int hour = x / p;
    int minute = (x % p) * 60 / p;
    if (byFive)
        minute = minute / 5 * 5;
    // byFiveEx only rewrites minutes 5, 25, 35 and 55; every other minute keeps its byFive or raw
    // value.
    if (byFiveEx) {
        if (minute == 5)
            minute = 0;
        else if (minute == 25 || minute == 35)
            minute = 30;
        else if (minute == 55) {
            minute = 0;
            ++hour;
        }
    }
    if (hour >= 24)
        return DayGeometry::kLastMinute;
    // A small negative x truncates to hour 0 with a negative minute; x < 0 catches that and
    // returns 0.
    if (hour < 0 || x < 0)
        return 0;
    return hour * 60 + std::max(minute, 0);
}

DragMachine::DragMachine() = default;

DragMachine::DragMachine(Options options)
    : m_options(options)
{
}

int DragMachine::snapped(int x) const
{
    return timeOfX(x, m_options.geometry.pixelPerHour(), m_options.byFive, m_options.byFiveEx);
}

// Press positions, grab offsets and minutes are not cleared here; every press method sets the ones
// its state uses.
void DragMachine::reset()
{
    m_state = State::None;
    m_started = false;
    m_sourceIndex = -1;
    m_savedBar = {};
    m_bar = {};
}

bool DragMachine::pressBackground(int x, int y)
{
    const DayGeometry &g = m_options.geometry;
    // A press past closeX or outside the rows is refused before reset, so any gesture already in
    // progress is left untouched.
    if (x > g.closeX() || y < 0 || y >= g.contentHeight(m_options.rowCount))
        return false;
    reset();
    const int row = y / g.rowHeight();
    const int top = g.barTop(row);
    m_state = State::Creating;
    m_pressX = x;
    m_pressY = y;
    m_anchorX = x;
    m_towardsRight = true;
    // The new bar starts 3 pixels wide at the press point, in the bar band of the pressed row.
    m_bar = { x, top, x + 3, g.barBottom(top) };
    return true;
}

void DragMachine::pressBar(
    int x, int y, int index, const BoardRect &bar, int startMinute, int durationMinutes, bool ctrl)
{
    // A new press discards whatever gesture was in progress.
    reset();
    m_state = ctrl ? State::Copying : State::Moving;
    m_pressX = x;
    m_pressY = y;
    m_sourceIndex = index;
    m_savedBar = bar;
    m_bar = bar;
    // The grab offset keeps the same point of the bar under the cursor while it travels.
    m_grabX = x - bar.left;
    m_grabY = y - bar.top;
    m_startMinute = startMinute;
    // A damaged file may hold ends centuries apart; a drop ends the bar at
    // 23:59 anyway, so a longer span changes nothing and cannot overflow.
    m_duration = std::clamp(durationMinutes, 0, kLongestDuration);
}

void DragMachine::startCarry(
    int x, int y, int index, const BoardRect &bar, int startMinute, int durationMinutes, bool copy)
{
    // Pressing at the bar's own top-left gives a zero grab offset, and m_started skips the drag
    // threshold, so move places the bar's top-left at x, y at once.
    pressBar(bar.left, bar.top, index, bar, startMinute, durationMinutes, copy);
    m_started = true;
    move(x, y);
}

void DragMachine::startPaste(int x, int y, const BoardRect &bar, int startMinute, int durationMinutes)
{
    // A pasted bar has no source record (index -1) and is held kPasteGrab pixels inside its
    // corner.
    pressBar(bar.left + kPasteGrab, bar.top + kPasteGrab, -1, bar, startMinute, durationMinutes, false);
    m_started = true;
    move(x, y);
}

void DragMachine::pressEnd(int x, bool start, int index, const BoardRect &bar, int startMinute, int endMinute)
{
    reset();
    m_state = start ? State::ResizingStart : State::ResizingEnd;
    m_pressX = x;
    m_pressY = bar.top;
    m_sourceIndex = index;
    m_savedBar = bar;
    m_bar = bar;
    m_startMinute = startMinute;
    m_endMinute = endMinute;
}

BoardRect DragMachine::move(int x, int y)
{
    const BoardRect old = m_bar;
    switch (m_state) {
    case State::None:
        return {};
    case State::ResizingStart:
        // The moving end may pass the other one. left > right is allowed here and normalised
        // wherever the bar is drawn or repainted.
        m_bar.left = x;
        break;
    case State::ResizingEnd:
        m_bar.right = x;
        break;
    case State::Moving:
    case State::Copying:
        if (!m_started) {
            const int dx = x - m_pressX;
            const int dy = y - m_pressY;
            // Movement within kDragThreshold pixels of the press point, measured as a squared
            // distance, is treated as a click: nothing moves and nothing is repainted.
            if (dx * dx + dy * dy <= kDragThreshold * kDragThreshold)
                return {};
            m_started = true;
        }
        m_bar = { x - m_grabX, y - m_grabY, x - m_grabX + m_savedBar.width(),
            y - m_grabY + m_savedBar.height() };
        break;
    case State::Creating:
        // The anchor stays at the press point, so the bar can grow to either side. m_towardsRight
        // records which edge follows the cursor, for indicatorX.
        m_bar.left = std::min(m_anchorX, x);
        m_bar.right = std::max(m_anchorX, x);
        m_towardsRight = x >= m_anchorX;
        break;
    }
    auto normal = [](BoardRect r) {
        if (r.left > r.right)
            std::swap(r.left, r.right);
        return r;
    };
    // Old and new bars are normalised, united and grown by 3 pixels so that edges and outlines are
    // repainted too.
    BoardRect area = normal(old).united(normal(m_bar)).grown(3);
    // An unchanged bar needs no repaint, so the area computed above is dropped.
    if (old == m_bar)
        return {};
    // The source comes back into view (or goes) when the move starts.
    if (m_started && old == m_savedBar && m_state == State::Moving)
        area = area.united(m_savedBar.grown(3));
    return area;
}

// Returns true only when the state actually switched, so the caller knows to repaint. In any other
// state Ctrl has no effect.
bool DragMachine::setCtrl(bool down)
{
    if (m_state == State::Moving && down) {
        m_state = State::Copying;
        return true;
    }
    if (m_state == State::Copying && !down) {
        m_state = State::Moving;
        return true;
    }
    return false;
}

DragEdit DragMachine::release(int x, int y)
{
    // The final position counts, as if the mouse had moved there before release.
    move(x, y);
    const DayGeometry &g = m_options.geometry;
    DragEdit edit;
    edit.sourceIndex = m_sourceIndex;
    switch (m_state) {
    case State::None:
        break;
    case State::Creating:
        // A bar no wider than kMinimumBand yields no edit, so a plain click on the background
        // creates nothing.
        if (m_bar.width() > kMinimumBand) {
            edit.kind = DragEdit::Kind::Create;
            // The row comes from the press point, not the release point, so a creating drag stays
            // on the row where it began.
            edit.row = m_pressY / g.rowHeight();
            edit.startMinute = snapped(m_bar.left);
            edit.endMinute = snapped(m_bar.right);
        }
        break;
    case State::Moving:
    case State::Copying: {
        if (!m_started)
            break; // a click: the selection is all it did
        // List mode: the member under the cursor. Personal mode: the day
        // under the bar's top.
        edit.row = g.rowOfY(m_options.personal ? m_bar.top : y, m_options.rowCount);
        if (edit.row < 0)
            break;
        edit.kind = m_state == State::Copying ? DragEdit::Kind::Copy : DragEdit::Kind::Move;
        edit.startMinute = snapped(m_bar.left);
        // A schedule pushed past midnight ends at 23:59 of its day.
        edit.endMinute = std::min(edit.startMinute + m_duration, DayGeometry::kLastMinute);
        break;
    }
    case State::ResizingStart:
    case State::ResizingEnd: {
        // Only the dragged end changes: the other keeps its stored value
        // (and its date, for a schedule that runs over several days).
        const int t = snapped(x);
        const bool start = m_state == State::ResizingStart;
        const int other = start ? m_endMinute : m_startMinute;
        edit.row = g.rowOfY(m_savedBar.top, m_options.rowCount);
        // -1 marks the end that this edit leaves unchanged.
        edit.startMinute = start ? t : -1;
        edit.endMinute = start ? -1 : t;
        // A bar one pixel wide, or ends that snap onto each other, would
        // store a schedule of no length.
        edit.kind
            = std::abs(m_bar.width()) > 1 && t != other ? DragEdit::Kind::Resize : DragEdit::Kind::ZeroLength;
        break;
    }
    }
    reset();
    // When no edit results, a default DragEdit is returned, so not even sourceIndex is carried
    // out.
    return edit.kind == DragEdit::Kind::None ? DragEdit {} : edit;
}

BoardRect DragMachine::cancel()
{
    BoardRect area;
    if (m_state != State::None) {
        BoardRect bar = m_bar;
        if (bar.left > bar.right)
            std::swap(bar.left, bar.right);
        // Covers both the bar's last position and its saved place, so the source is redrawn where
        // it was.
        area = bar.united(m_savedBar).grown(3);
    }
    reset();
    return area;
}

BoardRect DragMachine::shownBar() const
{
    // Nothing is drawn while idle, or while holdsBar() is true and the drag has not yet passed the
    // threshold.
    if (m_state == State::None || (holdsBar() && !m_started))
        return {};
    BoardRect bar = m_bar;
    if (bar.left > bar.right)
        std::swap(bar.left, bar.right);
    return bar;
}

int DragMachine::indicatorX() const
{
    switch (m_state) {
    case State::None:
        return -1;
    case State::ResizingStart:
        return m_bar.left;
    case State::ResizingEnd:
        return m_bar.right;
    case State::Creating:
        // Follows the edge under the cursor: the right one when dragging rightwards from the
        // anchor, otherwise the left one.
        return m_towardsRight ? m_bar.right : m_bar.left;
    case State::Moving:
    case State::Copying:
        return m_started ? m_bar.left : -1;
    }
    return -1;
}

int DragMachine::indicatorMinute() const
{
    const int x = indicatorX();
    // Returns -1 under the same conditions in which shownBar is empty; otherwise the snapped
    // minute at the indicator.
    return m_state == State::None || (holdsBar() && !m_started) ? -1 : snapped(x);
}
