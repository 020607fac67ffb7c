/*
 * Builds one result line from a record: its member is looked up by code in the group, and its when
 * text is empty if the start has no date.
 */
#include "app/search/search_row.h"

#include "group/c_group.h"

SearchRow SearchRow::of(const ScheduleRecord &record, const CGroup &group)
{
    const GroupMember *member = group.findByCode(record.memberCode);
    return { whenText(record), member ? member->displayName() : std::string(kUnknownMember), record.content.utf8() };
}

std::string SearchRow::whenText(const ScheduleRecord &record)
{
    const auto f = record.start.fields();
    if (!f)
        return {};
    // The weekday letter comes from the start's day of the week.
    return record.start.formatLongDate() + "(" + DateTime::weekdayLetter(f->dayOfWeek) + ") "
        + record.start.formatTime() + "～" + record.end.formatTime();
}
