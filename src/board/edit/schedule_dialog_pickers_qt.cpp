// The schedule dialog's pickers: the date, clock, colour or type, and
// typical-schedule popups, and the time presets' customisation.
#include "board/edit/schedule_dialog.h"

#include "storage/typed_text.h"

#include "board/edit/bulk_member_dialog.h"
#include "board/edit/bulk_period_dialog.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_popup_widget.h"
#include "board/popups/colour_popup_widget.h"
#include "board/popups/type_picker_widget.h"
#include "board/popups/typical_picker_widget.h"
#include "board/qt/colour_ref_qt.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/holiday_calendar.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/bulk_texts.h"
#include "res/dialog_texts.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "res/group_texts.h"
#include "res/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

void ScheduleDialog::chooseColour()
{
    // When a type palette is given, the colour button opens the type picker. Otherwise it opens
    // the free colour popup, started on the record's current colour. Either way the choice goes
    // through setColour().
    if (m_context.types) {
        m_popup.toggle(m_colourButton, [this]() -> QWidget * {
            // The type picker places itself with showUnder, while the colour popup is placed by
            // showPopupUnder. Each factory returns the widget it built to m_popup.
            auto *picker = new TypePickerWidget(
                *m_context.types, font(), [this](uint32_t c) { setColour(c); }, this);
            picker->showUnder(m_colourButton);
            return picker;
        });
        return;
    }
    m_popup.toggle(m_colourButton, [this]() -> QWidget * {
        auto *popup = new ColourPopupWidget(
            m_form.record().colour, [this](uint32_t c) { setColour(c); }, this);
        showPopupUnder(popup, m_colourButton);
        return popup;
    });
}

void ScheduleDialog::chooseTypical()
{
    // Without typical schedules the button opens nothing.
    if (!m_context.typicals)
        return;
    m_popup.toggle(m_typical, [this]() -> QWidget * {
        auto *picker = new TypicalPickerWidget(
            *m_context.typicals, font(),
            [this](uint32_t colour, const std::string &text) {
                // Picking a typical replaces the whole content text and then applies that
                // typical's colour.
                m_content->setPlainText(qs(text));
                setColour(colour);
            },
            [this] {
                // The picker's edit row opens the editor over this dialog only when a callback was
                // supplied.
                if (m_context.editTypicals)
                    m_context.editTypicals(this);
            },
            this);
        picker->showUnder(m_typical);
        return picker;
    });
}

void ScheduleDialog::openCalendar()
{
    // The function-local static empty calendar stands in when no holidays are given, so the popup
    // always receives a reference that stays valid for as long as it lives.
    static const HolidayCalendar noHolidays;
    // The date fields are read now and captured by value. An unreadable start passes 0 for the
    // year, month and day.
    const auto f = m_form.record().start.fields();
    m_popup.toggle(m_dateButton, [this, f]() -> QWidget * {
        auto *popup = new CalendarPopupWidget(
            m_context.holidays ? *m_context.holidays : noHolidays, f ? f->year : 0, f ? f->month : 0,
            f ? f->day : 0, [this](int y, int m, int d) { setDate(y, m, d); },
            m_context.calendarSize ? uint32_t(*m_context.calendarSize)
                                   : CalendarPopupWidget::kDefaultPackedSize,
            this);
        // The size keeper writes resized dimensions back into the shared int, so the next calendar
        // opens at the kept size.
        if (m_context.calendarSize)
            popup->setSizeKeeper([size = m_context.calendarSize](uint32_t packed) { *size = int(packed); });
        // An empty calFont leaves the popup with the font it inherits from the dialog.
        if (!m_settings.calFont.empty())
            popup->setFont(QFont(qs(m_settings.calFont)));
        showPopupUnder(popup, m_dateButton);
        return popup;
    });
}

void ScheduleDialog::openClock(bool start)
{
    // The clock starts on the start or end time of the record. If that time cannot be read, it
    // starts at 9:00.
    const auto f = (start ? m_form.record().start : m_form.record().end).fields();
    QToolButton *button = start ? m_startButton : m_endButton;
    m_popup.toggle(button, [this, f, start, button]() -> QWidget * {
        auto *popup = new ClockPopupWidget(
            f ? f->hour : 9, f ? f->minute : 0,
            [this, start](int h, int m) { start ? setStartTime(h, m) : setEndTime(h, m); },
            m_context.clockSize ? uint32_t(*m_context.clockSize) : ClockPopupWidget::kDefaultPackedSize,
            this);
        if (m_context.clockSize)
            popup->setSizeKeeper([size = m_context.clockSize](uint32_t packed) { *size = int(packed); });
        showPopupUnder(popup, button);
        return popup;
    });
}

// The editor is a four-row grid, one row per preset, each with two edits and a label between them.
// The method returns true only when OK closed it with valid values.
bool ScheduleDialog::customiseTimes()
{
    QDialog dialog(this);
    dialog.setWindowTitle(qs(res::dialog::customTimeTitle));
    auto *layout = new QVBoxLayout(&dialog);
    auto *note = new QLabel(qs(res::dialog::customTimeNote), &dialog);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *form = new QGridLayout;
    layout->addLayout(form);
    const std::string_view labels[] = { res::dialog::customTimeAllDay, res::dialog::customTimeMorning,
        res::dialog::customTimeAfternoon, res::dialog::customTimeEvening };
    const ScheduleForm::CustomTimes values = ScheduleForm::parseCustomTime(m_settings.customTime);
    std::array<QLineEdit *, 8> edits {};
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(qs(labels[i]), &dialog), i, 0);
        for (int k = 0; k < 2; ++k) {
            // Edit i*2+k holds value i*2+k: k=0 goes to column 1 and k=1 to column 3. For example,
            // row 2 uses values 4 and 5.
            auto *edit = new QLineEdit(QString::number(values[size_t(i * 2 + k)]), &dialog);
            edit->setMaximumWidth(60);
            edits[size_t(i * 2 + k)] = edit;
            form->addWidget(edit, i, 1 + k * 2);
        }
        form->addWidget(new QLabel(qs(res::dialog::scheduleTimeTo), &dialog), i, 2);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Text that is not an integer is recorded as -1 and then checked with the rest by
    // customTimesValid.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        ScheduleForm::CustomTimes entered {};
        for (size_t i = 0; i < edits.size(); ++i) {
            bool ok = false;
            entered[i] = edits[i]->text().trimmed().toInt(&ok);
            if (!ok)
                entered[i] = -1;
        }
        if (!ScheduleForm::customTimesValid(entered)) {
            Prompter::current().show(
                res::text::customTimeOutOfRange, PromptIcon::Exclamation, PromptButtons::Ok);
            // With invalid values a warning is shown and the editor stays open, because accept()
            // is not reached.
            return;
        }
        // Valid values are formatted back into the setting, handed to saveCustomTime when one was
        // supplied, and only then is the editor accepted.
        m_settings.customTime = ScheduleForm::formatCustomTime(entered);
        if (m_context.saveCustomTime)
            m_context.saveCustomTime(m_settings.customTime);
        dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted;
}
