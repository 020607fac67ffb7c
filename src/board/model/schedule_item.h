#pragma once

#include "board/model/board_rect.h"
#include "storage/schedule_record.h"

#include <cstdint>

// One schedule as the board shows it: a copy of its current record and where
// and how the view draws it. Placing (ItemPlacer) fills in everything but the
// record, the selection and the pin.
struct ScheduleItem {
    ScheduleRecord record;
    bool visible = false;
    int row = -1; // -1 when not placed
    BoardRect bar; // content pixels
    // The time span the bar covers, minutes of the day, start <= end: what
    // overlap marks compare.
    int startMinute = 0;
    int endMinute = 0;
    uint32_t textColour = 0; // COLORREF
    bool selected = false;
    bool pinned = false; // in the front or the back list of its list
    int listIndex = -1; // position in its list

    bool operator==(const ScheduleItem &) const = default;

    uint32_t flags() const { return record.kindAndFlags; }
    // Minutes from start to end (which may run past its day); spans beyond
    // the int range are held at its ends.
    int durationMinutes() const;
    // Tentative schedules (0x0200 with 0x1000) are outlined, not filled.
    bool isTentative() const;
    // 0x0200 without 0x1000: nothing of the schedule is drawn, and its tip is empty.
    bool isConcealed() const;
    // The content is not shown, on the bar nor in the tip (0x0400).
    bool isContentWithheld() const;
    // The text drawn on (or after) the bar (UTF-8): empty when withheld.
    std::string shownText() const;
};
