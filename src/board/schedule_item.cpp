/*
 * Derives display state from flags(). An item is tentative when every TentativeMark bit is set and
 * concealed when the masked bits equal Withheld; shownText is empty for concealed or
 * content-withheld items.
 */
#include "board/schedule_item.h"

namespace {

const std::string kNoText;

} // namespace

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

const std::string &ScheduleItem::shownText() const
{
    return isConcealed() || isContentWithheld() ? kNoText : record.content;
}
