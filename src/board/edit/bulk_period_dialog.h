#pragma once

#include "board/edit/bulk_registration.h"
#include "board/popups/popup_anchor_qt.h"

#include <QDialog>

#include <array>

class HolidayCalendar;
class QCheckBox;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// "期間指定": the period and weekdays over which the registration dialog
// registers its schedule. OK with the period enabled puts the registration
// dialog into period mode; without, it registers one schedule as usual.
class BulkPeriodDialog : public QDialog {
    Q_OBJECT
public:
    // holidays marks the calendar popups; nullptr: none marked.
    BulkPeriodDialog(const PeriodChoice &choice, const HolidayCalendar *holidays, QWidget *parent = nullptr);

    // The choice as the controls show it.
    const PeriodChoice &choice() const { return m_choice; }

    // Calendar results, as the popups of the "..." buttons deliver them.
    void setFirstDate(int year, int month, int day);
    void setLastDate(int year, int month, int day);

    // The controls, for tests.
    QCheckBox *enableBox() const { return m_enable; }
    QWidget *periodGroup() const { return m_group; }
    QLabel *firstDateLabel() const { return m_firstDate; }
    QLabel *lastDateLabel() const { return m_lastDate; }
    QToolButton *firstDateButton() const { return m_firstButton; }
    QToolButton *lastDateButton() const { return m_lastButton; }
    // weekday 1 (Sunday) .. 7 (Saturday)
    QCheckBox *weekdayBox(int weekday) const { return m_weekdays.at(size_t(weekday - 1)); }
    QPushButton *clearWeekdaysButton() const { return m_clear; }
    QWidget *popup() const { return m_popup.popup(); }

    // The calendar popup's size (`CALSIZE`): applied when it opens, kept
    // when it closes. nullptr: the default.
    void setCalendarSize(int *packed) { m_calendarSize = packed; }

private:
    int *m_calendarSize = nullptr;
    void buildDateRow(QVBoxLayout *group);
    void buildWeekdayRow(QVBoxLayout *group);
    void showDates();
    void openCalendar(bool first);

    PeriodChoice m_choice;
    const HolidayCalendar *m_holidays;
    QCheckBox *m_enable = nullptr;
    QWidget *m_group = nullptr;
    QLabel *m_firstDate = nullptr;
    QLabel *m_lastDate = nullptr;
    QToolButton *m_firstButton = nullptr;
    QToolButton *m_lastButton = nullptr;
    std::array<QCheckBox *, 7> m_weekdays {};
    QPushButton *m_clear = nullptr;
    PopupAnchor m_popup;
};
