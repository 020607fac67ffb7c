#pragma once

#include "board/model/board_mode.h"
#include "board/model/board_settings.h"
#include "storage/date_time.h"
#include "storage/month_schedules.h"
#include "storage/schedule_record.h"

#include <QWidget>

#include <string>
#include <vector>

class CGroup;
class DayView;
class HolidayCalendar;
class QGridLayout;
class TimeRuler;

// The board as the main window holds it: the time ruler across the top, the
// day view under it, and on the left a slot for the member column, with a
// blank corner above it so that the ruler's hours stand over the view's.
//
// The frame hands over the settings (setOptions) and, whenever the group,
// the date, the mode or the shown member change, the data (setData); the
// view's horizontal position goes back into Viewport from
// horizontalScroll() (or horizontalScrollChanged of dayView()).
class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(QWidget *parent = nullptr);

    void setOptions(const BoardSettings &settings);

    // What to show. group: the open group (nullptr or an unnamed file: none,
    // and the view shows how to open one); month: every current record of
    // the displayed month; shownMember: the frame's member selection, whose
    // month the personal mode shows. The month's schedules (and those of
    // the members that reference members point to, read from their groups'
    // files) are loaded anew when the group, its members, the month or the
    // records differ from the last call, or after refresh(); otherwise the
    // schedules are only placed anew. toMonthEnd: the personal mode went
    // back a month (with Pms the view then shows the month's last days).
    void setData(const CGroup *group, const MonthSchedules &month, BoardMode mode, const DateTime &date,
        int shownMember, const HolidayCalendar *holidays, bool toMonthEnd = false);
    // The next setData loads everything again, the referenced groups'
    // schedules included (F5 and the periodic refresh).
    void refresh() { m_reloadPending = true; }

    // Puts the member column in the left slot (the board takes ownership);
    // it scrolls with the view when connected to dayView()'s signals.
    void setMemberColumn(QWidget *column);
    QWidget *memberColumn() const { return m_column; }

    DayView *dayView() const { return m_view; }
    TimeRuler *timeRuler() const { return m_ruler; }
    int horizontalScroll() const;

private:
    bool needsReload(const CGroup *group, const MonthSchedules &month, const DateTime &date) const;

    QGridLayout *m_layout = nullptr;
    QWidget *m_corner = nullptr;
    QWidget *m_column = nullptr;
    TimeRuler *m_ruler = nullptr;
    DayView *m_view = nullptr;

    // What the loaded schedules came from.
    const CGroup *m_group = nullptr;
    std::string m_groupPath;
    std::vector<StoredText> m_memberCodes;
    int m_year = 0;
    int m_month = 0;
    MonthSchedules m_shownMonth;
    bool m_reloadPending = true;
};
