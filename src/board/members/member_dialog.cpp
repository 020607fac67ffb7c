/*
 * Builds and checks the member dialog. The constructor lays out the name, code and remarks fields
 * and the person/room choice. setForm fills them and remembers the stored form. form() turns the
 * shown text back into StoredText, keeping the stored bytes where the text was not edited.
 * accept() makes sure each edited field can be stored, checks the form against the group's
 * members, then calls the commit callback and closes only when that succeeds.
 */
#include "board/members/member_dialog.h"

#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "storage/typed_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The message number memberFormError answers for an empty name or code; accept() uses it to choose
// which field gets focus.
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
    // Tab moves focus out of the remarks instead of typing a tab character into them.
    m_remarks->setTabChangesFocus(true);
    // Four lines of text high.
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 4);
    fields->addRow(qs(res::dialog::memberName), m_name);
    fields->addRow(qs(res::dialog::memberCode), m_code);
    fields->addRow(qs(res::dialog::memberRemarks), m_remarks);
    layout->addLayout(fields);

    auto *kind = new QGroupBox(qs(res::dialog::memberKind), this);
    auto *kindLayout = new QVBoxLayout(kind);
    m_person = new QRadioButton(qs(res::dialog::memberKindPerson), kind);
    m_room = new QRadioButton(qs(res::dialog::memberKindRoom), kind);
    // A person is the default, so an added member allows overlap unless the room button is chosen.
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
    m_name->setText(qs(form.name.utf8()));
    m_code->setText(qs(form.code.utf8()));
    m_remarks->setPlainText(qs(form.remarks.utf8()));
    // Kept so that form() and accept() can compare each shown field with the stored bytes.
    m_given = form;
    // Read back from the editor rather than taken from form.remarks, since the editor may have
    // changed line ends; comparing against this text finds real edits only.
    m_shownRemarks = m_remarks->toPlainText();
    (form.noOverlap ? m_room : m_person)->setChecked(true);
}

memberforms::MemberForm CMemberDlg::form() const
{
    // Untouched fields keep their stored bytes; accept() has refused what
    // cannot be stored.
    const auto edited = [](const StoredText &given, const QString &shown) {
        const std::string typed = shown.toStdString();
        return StoredText::fromEdit(given, typed).value_or(StoredText::fromUtf8(typed));
    };
    memberforms::MemberForm form;
    form.name = edited(m_given.name, m_name->text());
    form.code = edited(m_given.code, m_code->text());
    const QString remarks = m_remarks->toPlainText();
    // Unedited remarks keep their stored bytes exactly, line ends included.
    form.remarks = remarks == m_shownRemarks ? m_given.remarks : edited(m_given.remarks, remarks);
    form.noOverlap = m_room->isChecked();
    return form;
}

void CMemberDlg::accept()
{
    StoredText taken;
    const QString remarks = m_remarks->toPlainText();
    // The name is checked first, then the code; the first field that cannot be stored gets focus
    // and the dialog stays open. taken is only scratch space here.
    for (auto [given, field] : { std::pair { &m_given.name, m_name }, std::pair { &m_given.code, m_code } }) {
        if (!typedtext::take(*given, field->text().toStdString(), taken)) {
            field->setFocus();
            return;
        }
    }
    // The remarks are checked only when they were edited.
    if (remarks != m_shownRemarks && !typedtext::take(m_given.remarks, remarks.toStdString(), taken)) {
        m_remarks->setFocus();
        return;
    }
    const memberforms::MemberForm entered = form();
    if (const int message = memberforms::memberFormError(entered, m_group.members(), m_self)) {
        Prompter::current().showMessage(message, PromptIcon::Exclamation);
        // Message 9 with an empty name focuses the name; every other message (an empty code, or a
        // code already used) focuses and selects the code.
        QLineEdit *field = message == kMessageNameAndCode && entered.name.empty() ? m_name : m_code;
        field->setFocus();
        field->selectAll();
        return;
    }
    // A refused commit keeps the dialog open; without a commit function, OK simply closes.
    if (m_commit && !m_commit(entered))
        return;
    QDialog::accept();
}
