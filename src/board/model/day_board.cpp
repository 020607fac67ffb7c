/*
 * Holds the loaded month's schedules in a DayScheduleList whose child lists carry the reference
 * members, together with the member codes, mode, date and settings. load takes new data. setView
 * and setSettings rebuild the personal mode's day rows and then call placeAll. placeAll asks
 * placerFor for each list's placing rule and recomputes or clears the overlap marks. Hit tests,
 * selection, pinning and tips work on the placed items, and the methods that change the selection
 * return the rectangles the view must repaint.
 */
#include "board/model/day_board.h"

#include "group/c_group.h"
#include "res/day_view_texts.h"

#include <unordered_map>

namespace {

// The repaint margin around a bar: its edges and the selection's wider outline.
constexpr int kRepaintMargin = 3;
// The tip area around the pointer over an overlap mark.
constexpr int kTipMargin = 3;

// Depth-first search: the day list is checked before its children, children in index order, and
// the search stops at the first list with a selection.
void collectSelection(DayScheduleList &list, ScheduleHit &found)
{
    if (!found.list && list.selection() >= 0)
        found = { &list, list.selection() };
    for (int i = 0; i < list.childCount() && !found.list; ++i)
        collectSelection(list.child(i), found);
}

} // namespace

std::vector<StoredText> DayBoard::memberCodesOf(const CGroup &group)
{
    std::vector<StoredText> codes;
    codes.reserve(group.members().size());
    for (const GroupMember &member : group.members())
        codes.push_back(member.code);
    return codes;
}

void DayBoard::load(bool hasGroup, std::vector<StoredText> memberCodes, std::vector<ScheduleItem> month,
    std::vector<ReferenceMonths::Member> references)
{
    m_hasGroup = hasGroup;
    // Without a group, codes and schedules are dropped, so memberCount and rowCount stay 0.
    m_memberCodes = hasGroup ? std::move(memberCodes) : std::vector<StoredText>();
    m_list.load(hasGroup ? std::move(month) : std::vector<ScheduleItem>());
    if (hasGroup) {
        for (ReferenceMonths::Member &reference : references) {
            // A reference whose row is not a member row of the group is dropped.
            if (reference.row >= 0 && reference.row < memberCount())
                m_list.addChild(reference.row, std::move(reference.code), std::move(reference.records));
        }
    }
}

void DayBoard::setView(BoardMode mode, const DateTime &date, int shownMember, const HolidayCalendar *holidays)
{
    m_mode = mode;
    m_date = date;
    // A shown member outside the group becomes -1, and then the personal mode places nothing.
    m_shownMember = shownMember >= 0 && shownMember < memberCount() ? shownMember : -1;
    m_holidays = holidays;
    rebuildDays();
    placeAll();
}

void DayBoard::setSettings(const BoardSettings &settings)
{
    m_settings = settings;
    m_geometry = DayGeometry(settings);
    rebuildDays();
    placeAll();
}

void DayBoard::rebuildDays()
{
    m_days.clear();
    const auto f = m_date.fields();
    // An unreadable date (no fields) leaves the personal mode without day rows.
    if (m_mode == BoardMode::Personal && m_hasGroup && f)
        m_days
            = MonthDays::build(f->year, f->month, m_holidays, m_settings.sundayRed, m_settings.saturdayBlue);
}

int DayBoard::rowCount() const
{
    if (!m_hasGroup)
        return 0;
    switch (m_mode) {
    case BoardMode::List:
        return memberCount();
    case BoardMode::Personal:
        return static_cast<int>(m_days.size());
    case BoardMode::Calendar:
        break;
    }
    return 0;
}

int DayBoard::selectedRow() const
{
    if (m_mode == BoardMode::List)
        return m_shownMember;
    const auto f = m_date.fields();
    // Day 15 marks row 14, but only if the month has that many rows.
    if (m_mode == BoardMode::Personal && f && f->day <= rowCount())
        return f->day - 1;
    return -1;
}

bool DayBoard::showsOverlaps() const
{
    return m_settings.check && (m_mode == BoardMode::List || m_mode == BoardMode::Personal);
}

ItemPlacer DayBoard::placerFor(const DayScheduleList &list) const
{
    // A list with a member row is a reference child; the day list itself is placed by the codes of
    // all members.
    const bool child = list.memberRow() >= 0;
    if (!m_hasGroup)
        return {};
    if (m_mode == BoardMode::List) {
        ItemPlacer::RowOfCode rows;
        if (child) {
            // A child's schedules belong to its one member row, keyed by the referenced code.
            rows.emplace(list.referencedCode().cp932(), list.memberRow());
        } else {
            rows.reserve(m_memberCodes.size());
            // The first member with a code takes its schedules.
            for (int row = 0; row < memberCount(); ++row)
                rows.emplace(m_memberCodes[row].cp932(), row);
        }
        return ItemPlacer::forDay(m_geometry, std::move(rows), m_date);
    }
    const auto f = m_date.fields();
    if (m_mode != BoardMode::Personal || !f || m_shownMember < 0)
        return {};
    // In the personal mode a reference child of another member than the shown one places nothing.
    if (child && list.memberRow() != m_shownMember)
        return {};
    const StoredText &code = child ? list.referencedCode() : m_memberCodes[m_shownMember];
    return ItemPlacer::forMonth(m_geometry, code, f->year, f->month);
}

void DayBoard::placeAll()
{
    m_list.placeAll(placerFor(m_list));
    for (int i = 0; i < m_list.childCount(); ++i)
        m_list.child(i).placeAll(placerFor(m_list.child(i)));
    // The marks are computed from the day list over the current row count, and are cleared when
    // Check is off or the mode has no rows.
    if (showsOverlaps())
        m_overlaps.compute(m_list, rowCount());
    else
        m_overlaps.clear();
}

ScheduleHit DayBoard::hitTest(int x, int y)
{
    if (rowCount() == 0)
        return {};
    return m_list.hitTest(x, y);
}

ScheduleHit DayBoard::itemAt(int x, int y)
{
    ScheduleHit hit = hitTest(x, y);
    // Grabbing an end handle of the selected bar counts as hitting that bar, so the index becomes
    // the selection's.
    if (hit.isEnd())
        hit.index = hit.list->selection();
    return hit;
}

ScheduleHit DayBoard::selection()
{
    ScheduleHit found;
    collectSelection(m_list, found);
    return found;
}

std::vector<BoardRect> DayBoard::select(const ScheduleHit &hit)
{
    std::vector<BoardRect> dirty;
    const ScheduleHit old = selection();
    // The old bar's area is collected before the selections are cleared, so both the old and the
    // new bar get repainted.
    if (old.isItem())
        dirty.push_back(invalidRect(old.list->item(old.index)));
    m_list.clearSelections();
    if (hit.isItem()) {
        hit.list->select(hit.index);
        dirty.push_back(invalidRect(hit.list->item(hit.index)));
    }
    m_list.setDirty();
    return dirty;
}

std::vector<BoardRect> DayBoard::selectByClick(int x, int y)
{
    const ScheduleHit hit = itemAt(x, y);
    std::vector<BoardRect> dirty = select(hit);
    // Pinning comes after selecting, so the clicked bar is drawn in front of the bars that overlap
    // it.
    if (hit.isItem())
        hit.list->pinToFront(hit.index);
    return dirty;
}

std::vector<BoardRect> DayBoard::pinSelection(bool toFront)
{
    const ScheduleHit hit = selection();
    if (!hit.isItem())
        return {};
    if (toFront)
        hit.list->pinToFront(hit.index);
    else
        hit.list->pinToBack(hit.index);
    m_list.setDirty();
    return { invalidRect(hit.list->item(hit.index)) };
}

ScheduleHit DayBoard::findRecord(int fileIndex)
{
    // Only the day list is searched; reference children are not.
    for (int i = 0; i < m_list.count(); ++i) {
        if (m_list.item(i).fileIndex() == fileIndex)
            return { &m_list, i };
    }
    return {};
}

BoardRect DayBoard::invalidRect(const ScheduleItem &item, bool wholeBand) const
{
    if (!item.visible)
        return {};
    // With NoClip, texts run past their bars, so the band of the item's row and the next is
    // repainted.
    if (wholeBand || m_settings.noClip)
        return m_geometry.rowBand(item.row, 2);
    return item.bar.grown(kRepaintMargin);
}

ScheduleTip DayBoard::tipAt(int x, int y)
{
    if (showsOverlaps() && m_overlaps.contains(x, y, m_geometry))
        return { std::string(res::text::schedulesOverlap), BoardRect { x, y, x, y }.grown(kTipMargin) };
    const ScheduleHit hit = itemAt(x, y);
    if (!hit.isItem())
        return {};
    const ScheduleItem &item = hit.list->item(hit.index);
    return { ScheduleTip::summary(item, m_settings.twelve), item.bar };
}

std::optional<ScheduleItem> DayBoard::pastedItem(const ScheduleRecord &record) const
{
    int64_t startDay = 0, endDay = 0, shownDay = 0;
    int32_t startSecond = 0, endSecond = 0, shownSecond = 0;
    if (rowCount() == 0 || !record.start.dayAndSecond(startDay, startSecond)
        || !record.end.dayAndSecond(endDay, endSecond) || !m_date.dayAndSecond(shownDay, shownSecond))
        return std::nullopt;
    ScheduleRecord shifted = record;
    // Both ends move by whole days, so a schedule over midnight keeps its length.
    const int64_t shift = (shownDay - startDay) * 86400;
    shifted.start = DateTime::fromSeconds(record.start.toSeconds() + shift);
    shifted.end = DateTime::fromSeconds(record.end.toSeconds() + shift);
    ScheduleItem item(shifted);
    item.visible = true;
    item.row = 0;
    // The whole-day shift keeps the time of day, so a start at 9:30 gives minute 570.
    item.startMinute = startSecond / 60;
    // A schedule running past midnight is drawn up to the last minute of the shown day.
    item.endMinute = endDay > startDay ? DayGeometry::kLastMinute : endSecond / 60;
    if (item.startMinute > item.endMinute)
        std::swap(item.startMinute, item.endMinute);
    item.bar = m_geometry.barRect(0, item.startMinute, item.endMinute);
    item.textColour = DayGeometry::textColour(record.colour);
    return item;
}
