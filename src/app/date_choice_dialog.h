#pragma once

#include "storage/date_time.h"

#include <QDialog>

class QCalendarWidget;

// "日付を選択" outside the list mode: a month calendar on the displayed date;
// the chosen day is applied on OK.
class DateChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateChoiceDialog(const DateTime &date, QWidget *parent = nullptr);

    DateTime date() const;
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QCalendarWidget *m_calendar = nullptr;
};
