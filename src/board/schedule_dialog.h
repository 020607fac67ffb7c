#pragma once

#include "board/popup_anchor_qt.h"
#include "board/schedule_form.h"
#include "board/schedule_registration.h"

#include <QDialog>

#include <functional>
#include <string>

class CGroup;
class HolidayCalendar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QCheckBox;
class QWidget;
class TypePalette;
class TypicalSchedules;

// The registration dialog: a new schedule (pre-filled by a band drawn on the
// board) or a change of an existing one. OK writes the schedule to its month
// file; the dialog stays open when the user can still put things right (an
// overlap, a zero-length schedule, a refused member) and closes after a
// failed write.
class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog takes from the user's settings.
    struct Settings {
        std::string user; // `User`: the registrant of a new schedule
        bool remark = false; // `Remark`: the remark section starts open
        bool confirm = false; // `Confirm`: ask before registering a new schedule
        bool random = false; // `Random`: new schedules take a random palette colour
        uint32_t defColour = ScheduleForm::kDefaultColour; // `DefColor`
        std::string customTime { ScheduleForm::kDefaultCustomTime }; // `CustomTime`
    };

    struct Context {
        const CGroup *group = nullptr;
        ScheduleRegistration::Context registration;
        // The member rule for a member the schedule moves to; nullptr: free.
        std::function<int(const std::string &memberCode)> mayRegister;
        const HolidayCalendar *holidays = nullptr; // calendar popup; nullptr: no holidays marked
        const TypePalette *types = nullptr; // type colours in use; nullptr: the 64-colour palette
        const TypicalSchedules *typicals = nullptr; // nullptr: "定型▼" disabled
        std::function<int()> random; // 0..32767; std::rand when empty
        // Keeps a new `CustomTime` from the customisation dialog.
        std::function<void(const std::string &customTime)> saveCustomTime;
    };

    // original: in change mode the record as stored (its index its position
    // in the month file); in new mode the pre-filled working record.
    ScheduleDialog(ScheduleForm::Mode mode, const ScheduleRecord &original, Context context,
        Settings settings, QWidget *parent = nullptr);

    const ScheduleForm &form() const { return m_form; }
    // The record written by OK and its index in its month file.
    const ScheduleRecord &written() const { return m_written; }
    int writtenIndex() const { return m_writtenIndex; }

    // The controls, for tests and the screenshot.
    QPlainTextEdit *contentEdit() const { return m_content; }
    QPlainTextEdit *remarksEdit() const { return m_remarks; }
    QLineEdit *registrantEdit() const { return m_registrant; }
    QComboBox *memberBox() const { return m_member; }
    QComboBox *presetBox() const { return m_preset; }
    QCheckBox *tentativeBox() const { return m_tentative; }
    QWidget *remarksSection() const { return m_remarksSection; }

    // Clock and calendar results, as their popups deliver them.
    void setStartTime(int hour, int minute);
    void setEndTime(int hour, int minute);
    void setDate(int year, int month, int day);

public slots:
    void accept() override;

private:
    void showValues();
    void choosePreset(int index);
    void chooseMember(int index);
    void chooseColour();
    void chooseTypical();
    void setColour(uint32_t colour);
    void openCalendar();
    void openClock(bool start);
    bool customiseTimes();

    ScheduleForm m_form;
    ScheduleRecord m_original;
    Context m_context;
    Settings m_settings;
    ScheduleRecord m_written;
    int m_writtenIndex = -1;
    bool m_typeChosen = false;

    QPlainTextEdit *m_content = nullptr;
    QPushButton *m_typical = nullptr;
    QLineEdit *m_registrant = nullptr;
    QComboBox *m_member = nullptr;
    QLabel *m_date = nullptr;
    QToolButton *m_dateButton = nullptr;
    QToolButton *m_startButton = nullptr;
    QToolButton *m_endButton = nullptr;
    QComboBox *m_preset = nullptr;
    QLabel *m_swatch = nullptr;
    QToolButton *m_colourButton = nullptr;
    QCheckBox *m_tentative = nullptr;
    QPushButton *m_remarksToggle = nullptr;
    QWidget *m_remarksSection = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    PopupAnchor m_popup;
};
