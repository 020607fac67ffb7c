/*
 * Builds a modal month calendar limited to the date field's year range and preselects the given
 * date. When the dialog is accepted, by OK or by activating a day, date() reads the calendar's
 * selected day back as a DateTime.
 */
#include "app/date_choice_dialog.h"

#include "app/search/date_field.h"
#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

DateChoiceDialog::DateChoiceDialog(const DateTime &date, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::dialog::chooseDateTitle));
    auto *layout = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setDateRange(QDate(datefield::kFirstYear, 1, 1), QDate(datefield::kLastYear, 12, 31));
    m_calendar->setGridVisible(true);
    // A date without fields leaves the calendar on its own default selection.
    if (const auto f = date.fields())
        m_calendar->setSelectedDate(QDate(f->year, f->month, f->day));
    layout->addWidget(m_calendar);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day, by double-click or Enter, accepts the dialog at once, just as OK does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    layout->addWidget(buttons);
}

DateTime DateChoiceDialog::date() const
{
    const QDate d = m_calendar->selectedDate();
    // The result is built from the calendar's selected day alone, not from the date the dialog was
    // opened with.
    return DateTime::fromFields(d.year(), d.month(), d.day());
}
