#include "board/model/schedule_item.h"

#include <algorithm>
#include <limits>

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
    return isConcealed() || isContentWithheld() ? std::string() : record.content.utf8();
}

int ScheduleItem::durationMinutes() const
{
    const int64_t minutes = (record.end.toSeconds() - record.start.toSeconds()) / 60;
    return static_cast<int>(
        std::clamp<int64_t>(minutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
