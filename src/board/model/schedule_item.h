#pragma once

#include "board/model/board_rect.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class MonthSchedules;

// One schedule as the board shows it: its current record and where and how
// the view draws it. Placing (ItemPlacer) fills in everything but the record,
// the selection and the pin.
//
// The record is not copied into the item: an item of the displayed month
// refers to the record's bytes in the month as read (and keeps them alive),
// so a month of a million schedules is not held twice. Other items (a
// reference member's, the clipboard's) keep the stored form of a record of
// their own.
struct ScheduleItem {
    ScheduleItem() = default;
    explicit ScheduleItem(const ScheduleRecord &record);
    // Schedule k of the month.
    ScheduleItem(const MonthSchedules &month, int k);

    // The record, as a copy of its own: what to keep or hand on.
    ScheduleRecord record() const;
    // The record with its texts viewing the item's bytes: valid while the
    // item (or a copy of it) lives. For reading a field or two.
    ScheduleRecord view() const;
    // The same with only the fields placing reads (times, colour, kind and
    // flags, content, member code).
    ScheduleRecord placementView() const;
    // Where the record lies in its month file.
    int fileIndex() const { return m_fileIndex; }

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

    bool operator==(const ScheduleItem &other) const;

    uint32_t flags() const;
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

private:
    std::shared_ptr<const void> m_keeper; // of the bytes
    std::string_view m_stored;
    int32_t m_fileIndex = 0;
};

// One item per schedule of the month, or per record, in their order.
std::vector<ScheduleItem> itemsOf(const MonthSchedules &month);
std::vector<ScheduleItem> itemsOf(const std::vector<ScheduleRecord> &records);
