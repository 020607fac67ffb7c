/*
 * Lays out the board as a two-by-two grid and decides when the day view must reload its data.
 * setData compares the group pointer, its path and member codes, the year and month, and the
 * month's records with what the last load used. Only on a difference, or after refresh(), does it
 * pass them to DayView::loadData. Every call then hands the mode, date and member to setView. The
 * ruler follows the view's horizontal scroll through the signal connected in the constructor.
 */
#include "board/board_widget.h"

#include "board/day_view_widget.h"
#include "board/model/day_board.h"
#include "board/model/reference_months.h"
#include "board/view/time_ruler_widget.h"
#include "group/c_group.h"

#include <QGridLayout>

BoardWidget::BoardWidget(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_corner = new QWidget(this);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->setAutoFillBackground(true);
    // The corner takes the ruler's height, so row 0 is the same height in both columns.
    m_corner->setFixedHeight(TimeRuler::kHeight);
    m_ruler = new TimeRuler(this);
    m_view = new DayView(this);
    m_layout->addWidget(m_corner, 0, 0);
    m_layout->addWidget(m_ruler, 0, 1);
    m_layout->addWidget(m_view, 1, 1);
    // Only the view's column and row stretch; the corner, the ruler's height and the member column
    // keep their own sizes.
    m_layout->setColumnStretch(1, 1);
    m_layout->setRowStretch(1, 1);
    // Focus given to the board goes to the view, which handles the keys.
    setFocusProxy(m_view);
    connect(m_view, &DayView::horizontalScrollChanged, m_ruler, &TimeRuler::setScroll);
}

void BoardWidget::setOptions(const BoardSettings &settings)
{
    m_ruler->setOptions(settings);
    m_view->setOptions(settings);
    // Resyncs the ruler with the view's current scroll at once instead of waiting for a scroll
    // signal.
    m_ruler->setScroll(m_view->horizontalScroll());
}

void BoardWidget::setMemberColumn(QWidget *column)
{
    // Passing the same widget again does nothing. A different one deletes the old column, so no
    // pointer to it may be kept.
    if (m_column == column)
        return;
    if (m_column) {
        m_layout->removeWidget(m_column);
        delete m_column;
    }
    m_column = column;
    if (m_column)
        m_layout->addWidget(m_column, 1, 0);
}

int BoardWidget::horizontalScroll() const
{
    return m_view->horizontalScroll();
}

bool BoardWidget::needsReload(const CGroup *group, const MonthSchedules &month, const DateTime &date) const
{
    const auto f = date.fields();
    // A date without fields always forces a reload, as does a different group pointer, year or
    // month.
    if (m_reloadPending || group != m_group || !f || f->year != m_year || f->month != m_month)
        return true;
    // The same pointer is not enough: the group's path or member list may have changed in place,
    // so both are compared with what was loaded.
    if (group && (group->path() != m_groupPath || DayBoard::memberCodesOf(*group) != m_memberCodes))
        return true;
    return !(month == m_shownMonth);
}

void BoardWidget::setData(const CGroup *group, const MonthSchedules &month, BoardMode mode,
    const DateTime &date, int shownMember, const HolidayCalendar *holidays, bool toMonthEnd)
{
    // A group with neither path nor name counts as none. It becomes nullptr, so needsReload
    // compares it as no group.
    const bool hasGroup = group && !(group->path().empty() && group->name().empty());
    if (!hasGroup)
        group = nullptr;
    if (needsReload(group, month, date)) {
        const auto f = date.fields();
        m_group = group;
        m_groupPath = group ? group->path() : std::string();
        m_memberCodes = group ? DayBoard::memberCodesOf(*group) : std::vector<StoredText>();
        m_year = f ? f->year : 0;
        m_month = f ? f->month : 0;
        m_reloadPending = false;
        std::vector<ReferenceMonths::Member> references;
        // Reference members' schedules are read only with a group and a readable date; otherwise
        // the view gets an empty list.
        if (group && f)
            references = ReferenceMonths::load(*group, f->year, f->month);
        m_shownMonth = month;
        m_view->loadData(hasGroup, m_memberCodes, itemsOf(month), std::move(references));
    }
    // Placement runs on every call, reload or not, so a change of mode, date or member alone shows
    // at once.
    m_view->setView(mode, date, shownMember, holidays, toMonthEnd);
}
