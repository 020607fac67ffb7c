/*
 * Shows the dialog for the name, the file and three sharing choices of a group, used both to
 * create a group and to edit the open one. setForm fills the fields, and form reads them back,
 * turning the three check boxes into flag bits through kShareBits and the typed file into an
 * absolute path. accept checks the typed name, then the whole form, and then calls the commit
 * function; the dialog closes only when each step passes. The widgets are children of the dialog
 * and are deleted with it.
 */
#include "board/members/group_dialog.h"

#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/member_texts.h"
#include "storage/typed_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed in the same order as m_share and the share texts: holidays, types, typicals.
constexpr uint32_t kShareBits[3]
    = { groupflags::ShareHolidays, groupflags::ShareTypes, groupflags::ShareTypicals };

} // namespace

CGroupDlg::CGroupDlg(Purpose purpose, QWidget *parent)
    : QDialog(parent)
    , m_purpose(purpose)
{
    setWindowTitle(qs(res::dialog::newGroupTitle));
    auto *layout = new QVBoxLayout(this);

    auto *fields = new QGridLayout;
    auto *nameLabel = new QLabel(qs(res::dialog::groupName), this);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(memberforms::kMaxGroupNameLength);
    nameLabel->setBuddy(m_name);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);

    auto *fileLabel = new QLabel(qs(res::dialog::groupFile), this);
    m_file = new QLineEdit(this);
    fileLabel->setBuddy(m_file);
    m_browse = new QPushButton(qs(res::dialog::browseButton), this);
    // Without auto-default, pressing Enter in the file field activates OK instead of Browse.
    m_browse->setAutoDefault(false);
    connect(m_browse, &QPushButton::clicked, this, &CGroupDlg::browse);
    fields->addWidget(fileLabel, 1, 0);
    fields->addWidget(m_file, 1, 1);
    fields->addWidget(m_browse, 1, 2);
    layout->addLayout(fields);

    const std::string_view shareTexts[3] = { res::dialog::newGroupShareHolidays,
        res::dialog::newGroupShareTypes, res::dialog::newGroupShareTypicals };
    for (int i = 0; i < 3; ++i) {
        m_share[i] = new QCheckBox(qs(shareTexts[i]), this);
        layout->addWidget(m_share[i]);
    }

    // The file of an open group is where it is.
    const bool creating = purpose == Purpose::Create;
    fileLabel->setEnabled(creating);
    m_file->setEnabled(creating);
    m_browse->setEnabled(creating);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGroupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGroupDlg::reject);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}

void CGroupDlg::setForm(const memberforms::GroupForm &form)
{
    const QString name = qs(form.name.utf8());
    // The stored name is kept so that an unchanged name goes back exactly as it was read.
    m_givenName = form.name;
    // A longer name written by another program is shown whole, not cut.
    m_name->setMaxLength(std::max<int>(memberforms::kMaxGroupNameLength, int(name.size())));
    m_name->setText(name);
    m_file->setText(QFile::decodeName(QByteArray::fromStdString(form.file)));
    for (int i = 0; i < 3; ++i)
        m_share[i]->setChecked(form.sharing & kShareBits[i]);
}

memberforms::GroupForm CGroupDlg::form() const
{
    memberforms::GroupForm form;
    const std::string typedName = m_name->text().toStdString();
    // fromEdit yields nothing when the typed text cannot reuse the stored name, and the typed
    // UTF-8 is then taken as it is.
    form.name = StoredText::fromEdit(m_givenName, typedName).value_or(StoredText::fromUtf8(typedName));
    const QString typed = m_file->text().trimmed();
    // A blank or whitespace-only file stays empty, which leaves it to groupFormError to report.
    if (!typed.isEmpty()) {
        const std::string path = memberforms::groupFilePath(QFile::encodeName(typed).toStdString());
        // QFileInfo makes a relative path absolute from the current working directory; encodeName
        // and decodeName convert between QString and the local file name encoding.
        form.file = QFile::encodeName(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath())
                        .toStdString();
    }
    for (int i = 0; i < 3; ++i) {
        if (m_share[i]->isChecked())
            form.sharing |= kShareBits[i];
    }
    return form;
}

void CGroupDlg::accept()
{
    StoredText taken;
    // A name that cannot be taken keeps the dialog open with the name field focused.
    if (!typedtext::take(m_givenName, m_name->text().toStdString(), taken)) {
        m_name->setFocus();
        return;
    }
    const memberforms::GroupForm entered = form();
    // A nonzero result is a message number; with an empty name the name field is focused,
    // otherwise the file field.
    if (const int message = memberforms::groupFormError(entered, m_purpose == Purpose::Create)) {
        Prompter::current().showMessage(message, PromptIcon::Exclamation);
        (entered.name.empty() ? m_name : m_file)->setFocus();
        return;
    }
    // A refused commit leaves the dialog open with all entries intact; without a commit function
    // the form is accepted as soon as it passes the checks.
    if (m_commit && !m_commit(entered))
        return;
    QDialog::accept();
}

void CGroupDlg::browse()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), m_startFolder,
        qtFileFilter(res::dialog::groupFileFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}
