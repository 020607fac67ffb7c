/*
 * Edits a copy of a PeriodChoice through three parts: a box that enables the period, two date
 * labels set from calendar popups, and seven weekday boxes. Every control writes straight into
 * m_choice as it changes, so choice() reflects the controls at any moment and the caller decides
 * whether to take it. Dates arrive through setFirstDate and setLastDate, which the popup's
 * callback calls, and showDates then repaints both labels from m_choice. The period group is
 * disabled while the period is off, and turning it off closes any open calendar popup.
 */
#include "board/edit/bulk_period_dialog.h"

#include "board/edit/schedule_form.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/qt/qt_strings.h"
#include "group/holiday_calendar.h"
#include "res/bulk_texts.h"
#include "res/dialog_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A stored text with CR LF line ends, as a label shows it.
QString lines(std::string_view text)
{
    // Only CR LF pairs become LF; a lone CR is left as it is.
    return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// holidays is kept only as a pointer and dereferenced each time a popup opens, so it must stay
// valid for as long as the dialog can open one.
BulkPeriodDialog::BulkPeriodDialog(
    const PeriodChoice &choice, const HolidayCalendar *holidays, QWidget *parent)
    : QDialog(parent)
    , m_choice(choice)
    , m_holidays(holidays)
{
    setWindowTitle(qs(res::dialog::periodTitle));
    auto *layout = new QVBoxLayout(this);

    m_enable = new QCheckBox(lines(res::dialog::periodEnable), this);
    m_enable->setChecked(m_choice.enabled);
    layout->addWidget(m_enable);

    m_group = new QWidget(this);
    auto *group = new QVBoxLayout(m_group);
    group->addWidget(new QLabel(qs(res::dialog::periodIntro), m_group));
    buildDateRow(group);
    buildWeekdayRow(group);
    layout->addWidget(m_group);

    auto *warning = new QLabel(qs(res::dialog::periodWarning), this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &BulkPeriodDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BulkPeriodDialog::reject);
    layout->addWidget(buttons);

    // The group's starting state follows the choice; the toggled handler keeps m_choice.enabled
    // and the group's state in step afterwards.
    m_group->setEnabled(m_choice.enabled);
    connect(m_enable, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.enabled = on;
        m_group->setEnabled(on);
        // A popup left open over a disabled group could still deliver a date, so it is closed.
        if (!on)
            m_popup.close();
    });
    // Fills both date labels once; after that only setFirstDate and setLastDate refresh them.
    showDates();
}

void BulkPeriodDialog::buildDateRow(QVBoxLayout *group)
{
    auto *dates = new QHBoxLayout;
    // Each label gets a minimum width of a sample long date text, measured in the label's own
    // font, plus 8 pixels, so a long date fits.
    const auto dateLabel = [this] {
        auto *label = new QLabel(m_group);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(
            label->fontMetrics().horizontalAdvance(QStringLiteral("0000年00月00日(日)")) + 8);
        return label;
    };
    const auto dateButton = [this] {
        auto *button = new QToolButton(m_group);
        button->setText(QStringLiteral("..."));
        return button;
    };
    m_firstDate = dateLabel();
    m_firstButton = dateButton();
    m_lastDate = dateLabel();
    m_lastButton = dateButton();
    dates->addWidget(m_firstDate);
    dates->addWidget(m_firstButton);
    dates->addWidget(new QLabel(qs(res::dialog::periodFrom), m_group));
    dates->addWidget(m_lastDate);
    dates->addWidget(m_lastButton);
    dates->addWidget(new QLabel(qs(res::dialog::periodUntil), m_group));
    dates->addStretch();
    group->addLayout(dates);
    // true picks the first date and its button; false picks the last.
    connect(m_firstButton, &QToolButton::clicked, this, [this] { openCalendar(true); });
    connect(m_lastButton, &QToolButton::clicked, this, [this] { openCalendar(false); });
}

void BulkPeriodDialog::buildWeekdayRow(QVBoxLayout *group)
{
    group->addWidget(new QLabel(qs(res::dialog::periodPattern), m_group));
    auto *weekdays = new QHBoxLayout;
    // w uses PeriodChoice's numbering, 1 for Sunday to 7 for Saturday, and box w sits at
    // m_weekdays[w - 1], which weekdayBox relies on.
    for (int w = 1; w <= 7; ++w) {
        auto *box = new QCheckBox(qs(res::text::bulkWeekdays[w - 1]), m_group);
        box->setChecked(m_choice.hasWeekday(w));
        // Each box sets or clears its own bit at once, so no read-back is needed when OK is
        // pressed.
        connect(box, &QCheckBox::toggled, this, [this, w](bool on) { m_choice.setWeekday(w, on); });
        m_weekdays[size_t(w - 1)] = box;
        weekdays->addWidget(box);
    }
    m_clear = new QPushButton(qs(res::dialog::periodClearWeekdays), m_group);
    // Without auto-default, this button does not become the dialog's default while it has focus,
    // so Enter keeps going to OK.
    m_clear->setAutoDefault(false);
    // Unchecking each box fires its toggled handler, which clears its bit. Boxes already unchecked
    // emit nothing, but their bits are already clear, so weekdays ends at 0.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        for (QCheckBox *box : m_weekdays)
            box->setChecked(false);
    });
    weekdays->addSpacing(12);
    weekdays->addWidget(m_clear);
    weekdays->addStretch();
    group->addLayout(weekdays);
}

void BulkPeriodDialog::showDates()
{
    m_firstDate->setText(qs(ScheduleForm::longDate(m_choice.first)));
    m_lastDate->setText(qs(ScheduleForm::longDate(m_choice.last)));
}

void BulkPeriodDialog::setFirstDate(int year, int month, int day)
{
    // Nothing is checked against last here; when last lies before first, PeriodChoice::dates
    // simply yields no dates.
    m_choice.first = DateTime::fromFields(year, month, day);
    showDates();
}

void BulkPeriodDialog::setLastDate(int year, int month, int day)
{
    m_choice.last = DateTime::fromFields(year, month, day);
    showDates();
}

void BulkPeriodDialog::openCalendar(bool first)
{
    // Static, so the reference handed to the popup stays valid even if no calendar was given.
    static const HolidayCalendar noHolidays;
    // When the date is invalid, f is empty and the popup gets 0 for year, month and day.
    const auto f = (first ? m_choice.first : m_choice.last).fields();
    QToolButton *button = first ? m_firstButton : m_lastButton;
    // m_popup.toggle gets the pressing button and a factory that builds the popup, places it under
    // that button and returns it.
    m_popup.toggle(button, [this, f, first, button]() -> QWidget * {
        auto *popup = new CalendarPopupWidget(
            m_holidays ? *m_holidays : noHolidays, f ? f->year : 0, f ? f->month : 0, f ? f->day : 0,
            [this, first](int y, int m, int d) { first ? setFirstDate(y, m, d) : setLastDate(y, m, d); },
            m_calendarSize ? uint32_t(*m_calendarSize) : CalendarPopupWidget::kDefaultPackedSize, this);
        // With a caller-supplied size, the popup starts at that packed size and writes any new
        // size back through the same int. Without one, it uses the default and keeps nothing.
        if (m_calendarSize)
            popup->setSizeKeeper([size = m_calendarSize](uint32_t packed) { *size = int(packed); });
        showPopupUnder(popup, button);
        return popup;
    });
}
