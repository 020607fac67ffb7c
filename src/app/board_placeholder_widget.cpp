/*
 * Fills a list widget with text rows built from the context's month schedules, in one of two
 * layouts chosen by showBoard; all rows are rebuilt on each call.
 */
#include "app/board_placeholder_widget.h"

#include "app/app_context.h"
#include "app/shell_logic.h"

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// False when either date has no fields, so a schedule with an invalid start is never shown.
bool sameDay(const DateTime &a, const DateTime &b)
{
    const auto fa = a.fields(), fb = b.fields();
    return fa && fb && fa->year == fb->year && fa->month == fb->month && fa->day == fb->day;
}

// Gives the time range, then the tentative marker, then the content unless either withheld flag is
// set.
QString line(const ScheduleRecord &r)
{
    QString text = qs(r.start.formatTime() + "～" + r.end.formatTime() + "  ");
    if (r.kindAndFlags & scheduleflags::Tentative)
        text += QStringLiteral("[仮登録]");
    if (!(r.kindAndFlags & (scheduleflags::ContentWithheld | scheduleflags::Withheld)))
        text += qs(r.content);
    return text;
}

} // namespace

BoardPlaceholderWidget::BoardPlaceholderWidget(AppContext &context, QWidget *parent)
    : QListWidget(parent)
    , m_context(context)
{
}

void BoardPlaceholderWidget::showBoard(DisplayMode mode, int memberIndex)
{
    clear();
    if (!m_context.hasGroup())
        return;
    const CGroup &group = m_context.group();
    if (mode == DisplayMode::List) {
        // One row per member: the name, then that member's schedules that start on the displayed
        // date, joined by four spaces.
        for (const GroupMember &member : group.members()) {
            QStringList today;
            for (const ScheduleRecord &r : m_context.monthSchedules())
                if (r.memberCode == member.code && sameDay(r.start, m_context.date()))
                    today << line(r);
            addItem(qs(member.displayName()) + QStringLiteral("    ") + today.join(QStringLiteral("    ")));
        }
        return;
    }
    const GroupMember *member = group.member(memberIndex);
    const auto f = m_context.date().fields();
    // Nothing is shown for an index with no member, or for a date without fields.
    if (!member || !f)
        return;
    // One row per day of the month, 28 to 31 rows; each row scans the whole month's schedules.
    for (int day = 1; day <= DateTime::daysInMonth(f->year, f->month); ++day) {
        const DateTime date = DateTime::fromFields(f->year, f->month, day);
        QStringList lines;
        for (const ScheduleRecord &r : m_context.monthSchedules())
            if (r.memberCode == member->code && sameDay(r.start, date))
                lines << line(r);
        addItem(qs(date.formatShortDateWithWeekday()) + QStringLiteral("    ")
            + lines.join(QStringLiteral("    ")));
    }
}
