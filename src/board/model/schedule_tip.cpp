/*
 * Turns a schedule item into the one-line text of its tip: an optional tentative mark, the start
 * and end times, then whatever text the item allows to be shown.
 */
#include "board/model/schedule_tip.h"

#include "board/model/schedule_item.h"
#include "res/day_view_texts.h"
#include "res/format.h"

int ScheduleTip::displayHour(int hour, bool twelve)
{
    if (!twelve)
        return hour;
    // In 12-hour mode 0 and 12 both give 12, and 13 gives 1.
    return hour % 12 == 0 ? 12 : hour % 12;
}

std::string ScheduleTip::summary(const ScheduleItem &item, bool twelve)
{
    if (item.isConcealed())
        return {};
    const ScheduleRecord r = item.view();
    const auto start = r.start.fields();
    const auto end = r.end.fields();
    // If the start or the end has no calendar fields, there is no tip.
    if (!start || !end)
        return {};
    std::string text;
    if (item.isTentative())
        text = res::text::tentativeMark;
    text += res::format(res::text::scheduleTimes, displayHour(start->hour, twelve), start->minute,
        displayHour(end->hour, twelve), end->minute);
    text += item.shownText();
    return text;
}
