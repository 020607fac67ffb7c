/*
 * Turns a schedule record into the texts of its property sheet, leaving content and remarks empty
 * when their withheld marks say they must not be shown.
 */
#include "board/edit/schedule_sheet.h"

#include "board/edit/schedule_form.h"
#include "res/format.h"
#include "res/sheet_texts.h"

namespace {

bool textsShown(uint32_t flags)
{
    // The full tentative mark shows the texts. Its Withheld bit alone hides them, as does
    // ContentWithheld.
    const uint32_t mark = flags & scheduleflags::TentativeMark;
    if (mark == scheduleflags::TentativeMark)
        return true;
    return mark != scheduleflags::Withheld && !(flags & scheduleflags::ContentWithheld);
}

} // namespace

ScheduleSheet ScheduleSheet::of(const ScheduleRecord &record)
{
    ScheduleSheet sheet;
    const int start = record.start.minuteOfDay();
    const int end = record.end.minuteOfDay();
    sheet.when = ScheduleForm::longDate(record.start)
        + res::format(res::dialog::sheetTimes, start / 60, start % 60, end / 60, end % 60);
    if (textsShown(record.flags())) {
        sheet.content = record.content.utf8();
        sheet.remarks = record.remarks.utf8();
    }
    sheet.registrant = record.registrant.utf8();
    sheet.updated = ScheduleForm::longDate(record.updated);
    return sheet;
}
