#pragma once

#include "board/edit/schedule_sheet.h"

#include <QDialog>

class QPushButton;

// "スケジュールのプロパティ": a schedule's details, and the buttons that close
// the sheet and hand the schedule to the frame's confirm, delete or change
// command.
class ScheduleSheetDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Close, Confirm, Delete, Change };

    // canConfirm shows "本登録にする" (a tentative schedule the user may confirm).
    ScheduleSheetDialog(const ScheduleRecord &record, bool canConfirm, QWidget *parent = nullptr);

    Choice choice() const { return m_choice; }
    QPushButton *button(Choice choice) const;

private:
    void choose(Choice choice);

    Choice m_choice = Choice::Close;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_close = nullptr;
};
