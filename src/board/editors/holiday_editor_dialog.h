#pragma once

#include "board/editors/holiday_editor_form.h"
#include "group/held_file.h"

#include <QDialog>
#include <string>

class HolidayCalendar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// "休日ファイルの編集": the four lists of a holiday file, its includes and
// its two switches. The file is held against other writers while it is
// edited, so two people cannot overwrite each other's holidays. OK asks
// before writing, writes the file in place and reloads the calendar from
// the file the views use.
class HolidayEditorDialog : public QDialog {
    Q_OBJECT
public:
    HolidayEditorDialog(HolidayCalendar &calendar, const std::string &file, QWidget *parent = nullptr);

    // Edits another file. Unsaved changes are given up only after message
    // 57414; a file that cannot be held leaves the current one in place.
    bool openTarget(const std::string &path);
    const std::string &target() const { return m_held.path(); }
    bool isHeld() const { return m_held.isOpen(); }

    HolidayEditorForm form() const;
    void setForm(const HolidayEditorForm &form);

    QPlainTextEdit *yearlyEdit() const { return m_yearly; }
    QPlainTextEdit *datedEdit() const { return m_dated; }
    QPlainTextEdit *yearlyExclusionsEdit() const { return m_yearlyExclusions; }
    QPlainTextEdit *datedExclusionsEdit() const { return m_datedExclusions; }
    QPlainTextEdit *includesEdit() const { return m_includes; }
    QCheckBox *weekendsOffBox() const { return m_weekendsOff; }
    QCheckBox *builtInOffBox() const { return m_builtInOff; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void accept() override;
    // The hold ends with the dialog, however it ends.
    void done(int result) override;

private:
    void buildDayLists(QVBoxLayout *layout);
    void buildIncludeRows(QVBoxLayout *layout);
    void chooseTarget();
    void showTarget();

    HolidayCalendar &m_calendar;
    HeldFile m_held;
    HolidayEditorForm m_loaded;
    QLabel *m_current = nullptr;
    QLineEdit *m_target = nullptr;
    QPlainTextEdit *m_yearly = nullptr;
    QPlainTextEdit *m_dated = nullptr;
    QPlainTextEdit *m_yearlyExclusions = nullptr;
    QPlainTextEdit *m_datedExclusions = nullptr;
    QPlainTextEdit *m_includes = nullptr;
    QCheckBox *m_weekendsOff = nullptr;
    QCheckBox *m_builtInOff = nullptr;
    QPushButton *m_ok = nullptr;
};

// Runs the holiday editor on a file (empty: the file the calendar was
// loaded from, else the user's own). True when a file was written and the
// calendar reloaded, so the views need repainting.
bool runHolidayEditor(QWidget *parent, HolidayCalendar &calendar, const std::string &file = {});
