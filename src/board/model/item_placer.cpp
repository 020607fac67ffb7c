/*
 * Builds a placer for one display mode and applies it to items. A default or failed factory leaves
 * Kind::None, which hides every item. place() resets the item first, then filters by deletion,
 * member and start day before computing the row, minutes, bar and text colour from the geometry.
 */
#include "board/model/item_placer.h"

#include <utility>

ItemPlacer ItemPlacer::forDay(const DayGeometry &geometry, RowOfCode rowOfCode, const DateTime &date)
{
    ItemPlacer placer;
    placer.m_geometry = geometry;
    placer.m_rowOfCode = std::move(rowOfCode);
    int32_t second = 0;
    // An invalid date leaves Kind::None, so place() hides everything.
    if (date.dayAndSecond(placer.m_firstDay, second)) {
        placer.m_kind = Kind::Day;
        placer.m_dayCount = 1;
    }
    return placer;
}

ItemPlacer ItemPlacer::forMonth(
    const DayGeometry &geometry, std::optional<StoredText> memberCode, int year, int month)
{
    ItemPlacer placer;
    placer.m_geometry = geometry;
    placer.m_memberCode = std::move(memberCode);
    int32_t second = 0;
    // A missing member or an impossible month likewise leaves Kind::None.
    if (placer.m_memberCode && DateTime::fromFields(year, month, 1).dayAndSecond(placer.m_firstDay, second)) {
        placer.m_kind = Kind::Month;
        placer.m_dayCount = DateTime::daysInMonth(year, month);
    }
    return placer;
}

void ItemPlacer::place(ScheduleItem &item) const
{
    // The reset comes first so that every early return leaves a hidden item with row -1 and an
    // empty bar.
    item.visible = false;
    item.row = -1;
    item.bar = {};
    const ScheduleRecord r = item.placementView();
    if (m_kind == Kind::None || r.isDelete())
        return;

    int memberRow = 0;
    if (m_kind == Kind::Day) {
        // Wide codes are looked up by their cp932 form and others by their bytes, so both meet the
        // Shift-JIS keys.
        const auto found = r.memberCode.isWide() ? m_rowOfCode.find(r.memberCode.cp932())
                                                 : m_rowOfCode.find(r.memberCode.bytes());
        if (found == m_rowOfCode.end())
            return;
        memberRow = found->second;
    } else if (r.memberCode != *m_memberCode) {
        return;
    }

    int64_t startDay = 0, endDay = 0;
    int32_t startSecond = 0, endSecond = 0;
    if (!r.start.dayAndSecond(startDay, startSecond) || !r.end.dayAndSecond(endDay, endSecond))
        return;
    const int64_t dayIndex = startDay - m_firstDay;
    // Only the start day decides visibility, so a schedule that starts before the first day is
    // hidden even if it runs into it.
    if (dayIndex < 0 || dayIndex >= m_dayCount)
        return;

    // In month mode, a start on the 5th gives row 4.
    item.row = m_kind == Kind::Day ? memberRow : static_cast<int>(dayIndex);
    item.visible = true;
    item.startMinute = startSecond / 60;
    // A schedule that runs into a later day is shown up to the end of its
    // first one rather than from its end time back to its start.
    item.endMinute = endDay > startDay ? DayGeometry::kLastMinute : endSecond / 60;
    // barRect() orders the ends itself, so the bar is built before the minutes are swapped.
    item.bar = m_geometry.barRect(item.row, item.startMinute, item.endMinute);
    if (item.startMinute > item.endMinute)
        std::swap(item.startMinute, item.endMinute);
    item.textColour = DayGeometry::textColour(r.colour);
}
