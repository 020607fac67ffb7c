/*
 * Wraps a schedule's stored bytes as a board item and decodes fields from them when asked. An item
 * either shares a month's byte buffer through that month's keeper or owns a serialized copy of a
 * record. Each view reads the bytes again.
 */
#include "board/model/schedule_item.h"

#include "storage/archive.h"
#include "storage/month_schedules.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {
// The kind-and-flags word follows the version and the layout word.
constexpr size_t kFlagsOffset = 8;
} // namespace

ScheduleItem::ScheduleItem(const ScheduleRecord &record)
    : m_fileIndex(record.index)
{
    // The string_view is taken before the shared_ptr is moved into the keeper. Moving the pointer
    // does not move the string, so the view stays valid.
    auto stored = std::make_shared<const std::string>(record.serialized());
    m_stored = *stored;
    m_keeper = std::move(stored);
}

ScheduleItem::ScheduleItem(const MonthSchedules &month, int k)
    : m_keeper(month.keeper())
    , m_stored(month.stored(k))
    , m_fileIndex(month.fileIndex(k))
{
}

ScheduleRecord ScheduleItem::view() const
{
    ScheduleRecord record;
    ArchiveReader reader(m_stored);
    record.read(reader, m_fileIndex, true);
    return record;
}

ScheduleRecord ScheduleItem::placementView() const
{
    ScheduleRecord record;
    ArchiveReader reader(m_stored);
    record.readHead(reader, m_fileIndex);
    return record;
}

ScheduleRecord ScheduleItem::record() const
{
    const ScheduleRecord shown = view();
    ScheduleRecord copy = shown; // a copy owns its texts (a returned view would not)
    return copy;
}

uint32_t ScheduleItem::flags() const
{
    // Bytes too short to hold the word give 0, so every flag test reads false.
    if (m_stored.size() < kFlagsOffset + 4)
        return 0;
    const auto *u = reinterpret_cast<const unsigned char *>(m_stored.data() + kFlagsOffset);
    // The word is little-endian: the bytes 00 02 00 00 at the offset read as 0x0200.
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

bool ScheduleItem::operator==(const ScheduleItem &other) const
{
    // The bytes are compared by content, not by address, and the keeper is left out. A month item
    // and a record item with equal bytes and equal placing are therefore equal.
    return m_stored == other.m_stored && m_fileIndex == other.m_fileIndex && visible == other.visible
        && row == other.row && bar == other.bar && startMinute == other.startMinute
        && endMinute == other.endMinute && textColour == other.textColour && selected == other.selected
        && pinned == other.pinned && listIndex == other.listIndex;
}

bool ScheduleItem::isTentative() const
{
    return (flags() & scheduleflags::TentativeMark) == scheduleflags::TentativeMark;
}

bool ScheduleItem::isConcealed() const
{
    return (flags() & scheduleflags::TentativeMark) == scheduleflags::Withheld;
}

bool ScheduleItem::isContentWithheld() const
{
    return flags() & scheduleflags::ContentWithheld;
}

std::string ScheduleItem::shownText() const
{
    return isConcealed() || isContentWithheld() ? std::string() : view().content.utf8();
}

int ScheduleItem::durationMinutes() const
{
    const ScheduleRecord r = view();
    // Integer division truncates toward zero. From 9:00 to 10:30 is 5400 s, which gives 90
    // minutes. An end before its start gives a negative count.
    const int64_t minutes = (r.end.toSeconds() - r.start.toSeconds()) / 60;
    return static_cast<int>(
        std::clamp<int64_t>(minutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<ScheduleItem> itemsOf(const MonthSchedules &month)
{
    std::vector<ScheduleItem> items;
    items.reserve(static_cast<size_t>(month.size()));
    for (int k = 0; k < month.size(); ++k)
        items.emplace_back(month, k);
    return items;
}

std::vector<ScheduleItem> itemsOf(const std::vector<ScheduleRecord> &records)
{
    std::vector<ScheduleItem> items;
    items.reserve(records.size());
    for (const ScheduleRecord &record : records)
        items.emplace_back(record);
    return items;
}
