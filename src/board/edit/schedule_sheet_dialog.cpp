/*
 * Builds a schedule's property sheet from ScheduleSheet::of and records which button closed it.
 * The confirm, delete and change buttons store their choice and accept the dialog. The close
 * button rejects it and leaves the choice at Close, so the caller reads choice after the dialog
 * returns.
 */
#include "board/edit/schedule_sheet_dialog.h"

#include "board/qt/qt_strings.h"
#include "res/sheet_texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *readOnlyText(const std::string &text, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(qs(text), parent);
    edit->setReadOnly(true);
    // A fixed height keeps the content and remarks boxes at the same small size whatever their
    // length.
    edit->setFixedHeight(64);
    return edit;
}

} // namespace

ScheduleSheetDialog::ScheduleSheetDialog(const ScheduleRecord &record, bool canConfirm, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::dialog::sheetTitle));
    const ScheduleSheet sheet = ScheduleSheet::of(record);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(qs(res::dialog::sheetWhen), new QLabel(qs(sheet.when), this));
    form->addRow(qs(res::dialog::sheetContent), readOnlyText(sheet.content, this));
    form->addRow(qs(res::dialog::sheetRemarks), readOnlyText(sheet.remarks, this));
    form->addRow(qs(res::dialog::sheetRegistrant), new QLabel(qs(sheet.registrant), this));
    form->addRow(qs(res::dialog::sheetUpdated), new QLabel(qs(sheet.updated), this));
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    m_confirm = new QPushButton(qs(res::dialog::sheetConfirm), this);
    // The confirm button is created even when hidden, so button() never returns null.
    m_confirm->setVisible(canConfirm);
    m_delete = new QPushButton(qs(res::dialog::sheetDelete), this);
    m_change = new QPushButton(qs(res::dialog::sheetChange), this);
    m_close = new QPushButton(qs(res::dialog::sheetClose), this);
    // Close is the default, so Enter closes without acting on the schedule.
    m_close->setDefault(true);
    buttons->addWidget(m_confirm);
    // The stretch puts confirm on the left, apart from the three buttons on the right.
    buttons->addStretch();
    for (QPushButton *b : { m_delete, m_change, m_close })
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, [this] { choose(Choice::Confirm); });
    connect(m_delete, &QPushButton::clicked, this, [this] { choose(Choice::Delete); });
    connect(m_change, &QPushButton::clicked, this, [this] { choose(Choice::Change); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
}

QPushButton *ScheduleSheetDialog::button(Choice choice) const
{
    switch (choice) {
    case Choice::Confirm:
        return m_confirm;
    case Choice::Delete:
        return m_delete;
    case Choice::Change:
        return m_change;
    case Choice::Close:
        break;
    }
    // Close, and any value outside the enum, give the close button.
    return m_close;
}

void ScheduleSheetDialog::choose(Choice choice)
{
    m_choice = choice;
    accept();
}
