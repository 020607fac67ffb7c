#pragma once

#include "board/edit/bulk_registration.h"
#include "board/edit/schedule_form.h"
#include "board/edit/schedule_registration.h"
#include "board/popups/popup_anchor_qt.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class CGroup;
class HolidayCalendar;
class QAction;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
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
//
// A new schedule may also be registered in bulk: on chosen weekdays of a
// period, or for several members. OK then writes every copy and shows one
// report of the copies that failed.
class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog takes from the user's settings.
    struct Settings {
        std::string user; // `User`: the registrant of a new or changed schedule
        bool remark = false; // `Remark`: the remark section starts open
        bool confirm = false; // `Confirm`: ask before registering a new schedule
        bool random = false; // `Random`: new schedules take a random palette colour
        uint32_t defColour = ScheduleForm::kDefaultColour; // `DefColor`
        std::string customTime { ScheduleForm::kDefaultCustomTime }; // `CustomTime`
        std::string calFont; // `CalFont`: the calendar popup's days (empty: the dialog's font)
    };

    struct Context {
        const CGroup *group = nullptr;
        ScheduleRegistration::Context registration;
        // The member rule for a member the schedule moves to; nullptr: free.
        std::function<int(const StoredText &memberCode)> mayRegister;
        const HolidayCalendar *holidays = nullptr; // calendar popup; nullptr: no holidays marked
        const TypePalette *types = nullptr; // type colours in use; nullptr: the 64-colour palette
        const TypicalSchedules *typicals = nullptr; // nullptr: "定型▼" disabled
        // The typical picker's last row and its E key: the typical-schedule
        // editor on the loaded file, over the dialog.
        std::function<void(QWidget *parent)> editTypicals;
        std::function<int()> random; // 0..32767; std::rand when empty
        // The schedule's delete key, which the extension component keeps:
        // the key a new schedule starts with, and the key the protection
        // menu asks the user for (empty: none given). Both empty without
        // the component.
        std::function<StoredText()> newProtection;
        std::function<StoredText()> askProtection;
        // The calendar and clock popups' sizes (`CALSIZE`, `ClockSize`):
        // applied when they open, kept when they close. nullptr: defaults.
        int *calendarSize = nullptr;
        int *clockSize = nullptr;
        // Keeps a new `CustomTime` from the customisation dialog.
        std::function<void(const std::string &customTime)> saveCustomTime;
    };

    enum class BulkMode { None, Period, Members };

    // original: in change mode the record as stored (its index its position
    // in the month file); in new mode the pre-filled working record.
    ScheduleDialog(ScheduleForm::Mode mode, const ScheduleRecord &original, Context context,
        Settings settings, QWidget *parent = nullptr);

    const ScheduleForm &form() const { return m_form; }
    // The record written by OK and its index in its month file (after a
    // bulk run, the last record written).
    const ScheduleRecord &written() const { return m_written; }
    int writtenIndex() const { return m_writtenIndex; }

    // The controls, for tests and the screenshot.
    QPlainTextEdit *contentEdit() const { return m_content; }
    QPlainTextEdit *remarksEdit() const { return m_remarks; }
    QLineEdit *registrantEdit() const { return m_registrant; }
    QComboBox *memberBox() const { return m_member; }
    QComboBox *presetBox() const { return m_preset; }
    QCheckBox *tentativeBox() const { return m_tentative; }
    QPushButton *protectionButton() const { return m_protection; }
    QPushButton *typicalButton() const { return m_typical; }
    QToolButton *dateButton() const { return m_dateButton; }
    QToolButton *startButton() const { return m_startButton; }
    QWidget *remarksSection() const { return m_remarksSection; }

    QPushButton *bulkButton() const { return m_bulk; }
    QAction *bulkPeriodAction() const { return m_bulkPeriod; }
    QAction *bulkMembersAction() const { return m_bulkMembers; }

    // Bulk registration, as the period and member dialogs set it: an
    // enabled period puts the dialog into period mode, a disabled one back
    // to a single registration; chosen members put it into member mode.
    BulkMode bulkMode() const { return m_bulkMode; }
    void setPeriodChoice(const PeriodChoice &choice);
    void setMemberChoice(const MemberChoice &choice);
    // The period as last set; a week from the schedule's date until then.
    PeriodChoice periodChoice() const;
    const MemberChoice &memberChoice() const { return m_members; }
    // What OK in a bulk mode wrote and reported.
    const BulkRegistration::Result &bulkResult() const { return m_bulkResult; }

    // Clock and calendar results, as their popups deliver them.
    void setStartTime(int hour, int minute);
    void setEndTime(int hour, int minute);
    void setDate(int year, int month, int day);

public slots:
    void accept() override;
    void reject() override;

private:
    // The form's first values; then the dialog's rows, top to bottom.
    void initForm(bool isNew);
    void buildTextRows(QGridLayout *grid, int &row);
    void buildDateRow(QGridLayout *grid, int &row, bool isNew);
    void buildTimeRow(QGridLayout *grid, int &row);
    void buildColourRow(QGridLayout *grid, int &row, bool isNew);
    void buildBottomRow(QVBoxLayout *layout);
    void buildRemarks(QVBoxLayout *layout);
    void showValues();
    bool confirmRegistration(BulkMode bulk) const;
    bool takeTexts();
    void choosePreset(int index);
    void chooseMember(int index);
    void chooseColour();
    void chooseTypical();
    void buildProtectionMenu();
    void setColour(uint32_t colour);
    void openCalendar();
    void openClock(bool start);
    bool customiseTimes();
    bool assignMember(const StoredText &code);
    void choosePeriod();
    void chooseMembers();
    void showBulkMode();
    void runBulk(BulkMode mode);

    ScheduleForm m_form;
    ScheduleRecord m_original;
    Context m_context;
    Settings m_settings;
    ScheduleRecord m_written;
    int m_writtenIndex = -1;
    bool m_typeChosen = false;
    BulkMode m_bulkMode = BulkMode::None;
    std::optional<PeriodChoice> m_period;
    MemberChoice m_members;
    BulkRegistration::Result m_bulkResult;
    bool m_bulkRunning = false; // the dialog takes no input meanwhile

    QPlainTextEdit *m_content = nullptr;
    QPushButton *m_typical = nullptr;
    QLineEdit *m_registrant = nullptr;
    QComboBox *m_member = nullptr;
    QLabel *m_date = nullptr;
    QToolButton *m_dateButton = nullptr;
    QPushButton *m_bulk = nullptr;
    QAction *m_bulkPeriod = nullptr;
    QAction *m_bulkMembers = nullptr;
    QToolButton *m_startButton = nullptr;
    QToolButton *m_endButton = nullptr;
    QComboBox *m_preset = nullptr;
    QLabel *m_swatch = nullptr;
    QToolButton *m_colourButton = nullptr;
    QCheckBox *m_tentative = nullptr;
    QPushButton *m_remarksToggle = nullptr;
    QPushButton *m_protection = nullptr;
    QWidget *m_remarksSection = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    PopupAnchor m_popup;
};
