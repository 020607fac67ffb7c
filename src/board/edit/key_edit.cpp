/*
 * Steps a schedule's start or end to the neighbouring time a mouse drop would snap to, by probing
 * minute after minute through the drag machine's snapping. It then builds the same DragEdit a drag
 * would hand to the write path.
 */
#include "board/edit/key_edit.h"

#include <algorithm>

int KeyEdit::step(int minute, int direction, bool byFive, bool byFiveEx)
{
    const int delta = direction < 0 ? -1 : 1;
    // Each minute is tried in turn until snapping leaves one unchanged. For example, from 9:00
    // upward with byFive only, 9:01 to 9:04 snap back to 9:00 and 9:05 snaps to itself, so 9:05 is
    // returned.
    for (int m = minute + delta; m >= 0 && m <= DayGeometry::kLastMinute; m += delta) {
        // One pixel a minute: the snapping of a drop, on minutes.
        if (DragMachine::timeOfX(m, 60, byFive, byFiveEx) == m)
            return m;
    }
    // 23:59 is where every drop past the day ends.
    if (delta > 0 && minute < DayGeometry::kLastMinute)
        return DayGeometry::kLastMinute;
    return minute;
}

DragEdit KeyEdit::edit(int index, int row, int startMinute, int endMinute, int duration, bool changeEnd,
    int direction, bool byFive, bool byFiveEx)
{
    DragEdit e;
    e.sourceIndex = index;
    e.row = row;
    if (changeEnd) {
        const int end = step(endMinute, direction, byFive, byFiveEx);
        // An end that does not move, or that would reach or pass the start, gives an empty edit.
        if (end == endMinute || end <= startMinute)
            return {};
        e.kind = DragEdit::Kind::Resize;
        e.startMinute = -1;
        e.endMinute = end;
        return e;
    }
    const int start = step(startMinute, direction, byFive, byFiveEx);
    if (start == startMinute)
        return {};
    e.kind = DragEdit::Kind::Move;
    e.startMinute = start;
    // The end keeps the duration but stops at 23:59; a negative duration counts as zero.
    e.endMinute = std::min(start + std::max(duration, 0), DayGeometry::kLastMinute);
    return e;
}
