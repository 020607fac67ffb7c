#pragma once

#include "board/model/board_mode.h"
#include "board/model/board_rect.h"
#include "board/model/board_settings.h"
#include "board/model/day_geometry.h"
#include "board/model/day_schedule_list.h"
#include "board/model/item_placer.h"
#include "board/model/month_days.h"
#include "board/model/overlap_marks.h"
#include "board/model/reference_months.h"
#include "board/model/schedule_tip.h"
#include "storage/date_time.h"

#include <optional>
#include <string>
#include <vector>

class CGroup;
class HolidayCalendar;

// What the day view shows, without the view: the rows (members of the open
// group in the list mode, days of the month in the personal mode), the
// schedules of the displayed month placed in them, the overlap marks, and
// the answers to the view's questions (what lies under a point, what to
// repaint when the selection moves, which tip to show).
//
// The month's schedules are loaded when the group or the month changes or
// on refresh; a new date within the month, another shown member or other
// settings only place them anew.
class DayBoard {
public:
    DayBoard() = default;
    DayBoard(const DayBoard &) = delete;
    DayBoard &operator=(const DayBoard &) = delete;

    // The codes of the group's members in display order (rows of the list
    // mode); empty when hasGroup is false.
    static std::vector<StoredText> memberCodesOf(const CGroup &group);

    // Takes new data: the member codes in row order, an item for every
    // current record of the displayed month (itemsOf()), and the schedules of the reference members.
    // Selection and pins start afresh. Call setView (or placeAll) afterwards.
    void load(bool hasGroup, std::vector<StoredText> memberCodes, std::vector<ScheduleItem> month,
        std::vector<ReferenceMonths::Member> references = {});
    // Mode, date and the member of the personal mode (a row of the group);
    // rebuilds the day rows and places every item.
    void setView(
        BoardMode mode, const DateTime &date, int shownMember, const HolidayCalendar *holidays = nullptr);
    // New sizes and switches; places every item.
    void setSettings(const BoardSettings &settings);
    // Places every item of every list and recomputes the overlap marks.
    void placeAll();

    const BoardSettings &settings() const { return m_settings; }
    const DayGeometry &geometry() const { return m_geometry; }
    BoardMode mode() const { return m_mode; }
    const DateTime &date() const { return m_date; }
    int shownMember() const { return m_shownMember; }
    bool hasGroup() const { return m_hasGroup; }
    int memberCount() const { return static_cast<int>(m_memberCodes.size()); }
    // The member codes in row order (list mode).
    const std::vector<StoredText> &memberCodes() const { return m_memberCodes; }
    // Members (list mode), days of the month (personal mode), none without a
    // group and in the calendar component's mode.
    int rowCount() const;
    // The row the member column marks: the shown member (list mode) or the
    // displayed day (personal mode); -1 for none.
    int selectedRow() const;
    const std::vector<MonthDays::Day> &days() const { return m_days; }

    DayScheduleList &list() { return m_list; }
    const DayScheduleList &list() const { return m_list; }
    const OverlapMarks &overlaps() const { return m_overlaps; }
    // Whether overlap marks are drawn (the Check setting, list and personal mode).
    bool showsOverlaps() const;
    // The placing rule of a list (the day list or one of its children).
    ItemPlacer placerFor(const DayScheduleList &list) const;

    // A schedule from the clipboard as the bar in hand: its times of day on
    // the displayed date, in the first row. Nothing without rows (no group,
    // the calendar component's mode) or without valid times.
    std::optional<ScheduleItem> pastedItem(const ScheduleRecord &record) const;

    // What lies under a content point (see DayScheduleList::hitTest).
    ScheduleHit hitTest(int x, int y);
    // The item under a point, an end of the selected bar counting as the bar.
    ScheduleHit itemAt(int x, int y);
    // The selected item of the day list or of a child list.
    ScheduleHit selection();

    // A click at a content point: the selected item loses its selection, the
    // item under the point (if any) becomes the selection and is brought to
    // the front. Returns the rectangles to repaint.
    std::vector<BoardRect> selectByClick(int x, int y);
    // Makes an item the selection without pinning it (a search result).
    std::vector<BoardRect> select(const ScheduleHit &hit);
    // Brings the selected item to the front or sends it to the back.
    std::vector<BoardRect> pinSelection(bool toFront);
    // The item of the day list stored at this index of the month file.
    ScheduleHit findRecord(int fileIndex);

    // What to repaint for an item: its bar grown by 3 pixels; with NoClip or
    // when the whole band is asked for, its row and the next across the day.
    BoardRect invalidRect(const ScheduleItem &item, bool wholeBand = false) const;
    // The tip at a content point.
    ScheduleTip tipAt(int x, int y);

private:
    void rebuildDays();

    BoardSettings m_settings;
    DayGeometry m_geometry;
    bool m_hasGroup = false;
    std::vector<StoredText> m_memberCodes;
    DayScheduleList m_list;
    BoardMode m_mode = BoardMode::List;
    DateTime m_date;
    int m_shownMember = -1;
    const HolidayCalendar *m_holidays = nullptr;
    std::vector<MonthDays::Day> m_days;
    OverlapMarks m_overlaps;
};
