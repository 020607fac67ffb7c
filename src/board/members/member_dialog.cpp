#include "board/members/member_dialog.h"

#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageNameAndCode = 9;

} // namespace

CMemberDlg::CMemberDlg(Purpose purpose, const CGroup &group, int self, QWidget *parent)
    : QDialog(parent)
    , m_group(group)
    , m_self(self)
{
    setWindowTitle(
        qs(purpose == Purpose::Add ? res::dialog::memberAddTitle : res::dialog::memberChangeTitle));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_name = new QLineEdit(this);
    m_code = new QLineEdit(this);
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setTabChangesFocus(true);
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 4);
    fields->addRow(qs(res::dialog::memberName), m_name);
    fields->addRow(qs(res::dialog::memberCode), m_code);
    fields->addRow(qs(res::dialog::memberRemarks), m_remarks);
    layout->addLayout(fields);

    auto *kind = new QGroupBox(qs(res::dialog::memberKind), this);
    auto *kindLayout = new QVBoxLayout(kind);
    m_person = new QRadioButton(qs(res::dialog::memberKindPerson), kind);
    m_room = new QRadioButton(qs(res::dialog::memberKindRoom), kind);
    m_person->setChecked(true);
    kindLayout->addWidget(m_person);
    kindLayout->addWidget(m_room);
    layout->addWidget(kind);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMemberDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMemberDlg::reject);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

void CMemberDlg::setForm(const memberforms::MemberForm &form)
{
    m_name->setText(qs(form.name));
    m_code->setText(qs(form.code));
    m_remarks->setPlainText(qs(form.remarks));
    m_storedRemarks = form.remarks;
    m_shownRemarks = m_remarks->toPlainText();
    (form.noOverlap ? m_room : m_person)->setChecked(true);
}

memberforms::MemberForm CMemberDlg::form() const
{
    memberforms::MemberForm form;
    form.name = m_name->text().toStdString();
    form.code = m_code->text().toStdString();
    const QString remarks = m_remarks->toPlainText();
    form.remarks = remarks == m_shownRemarks ? m_storedRemarks : remarks.toStdString();
    form.noOverlap = m_room->isChecked();
    return form;
}

void CMemberDlg::accept()
{
    const memberforms::MemberForm entered = form();
    if (const int message = memberforms::memberFormError(entered, m_group.members(), m_self)) {
        Prompter::current().showMessage(message, PromptIcon::Exclamation);
        QLineEdit *field = message == kMessageNameAndCode && entered.name.empty() ? m_name : m_code;
        field->setFocus();
        field->selectAll();
        return;
    }
    if (m_commit && !m_commit(entered))
        return;
    QDialog::accept();
}
