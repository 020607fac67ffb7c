/*
 * Builds the welcome dialog from resource texts and records which of the two usable options was
 * picked when OK is pressed. Pressing OK with nothing picked only shows a warning and keeps the
 * dialog open. Every widget is created with the dialog as its parent, so Qt deletes them together.
 */
#include "setup/welcome_dialog.h"

#include "platform/prompter.h"
#include "res/setup_texts.h"
#include "res/strings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString qs(std::string_view text)
{
    // The length is passed explicitly, since a string_view need not end in a NUL.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

CWelcomeDlg::CWelcomeDlg(bool initFlag, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::setupMessage(1)));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qs(res::setuptext::welcome), this));
    m_install = new QRadioButton(qs(res::setuptext::welcomeInstall), this);
    m_read = new QRadioButton(qs(res::setuptext::welcomeReadDocuments), this);
    auto *configured = new QRadioButton(qs(res::setuptext::welcomeConfigured), this);
    configured->setEnabled(false);
    // Reading the documents is offered only when initFlag is set, and initFlag also picks which of
    // two setup messages explains the options.
    m_read->setEnabled(initFlag);
    layout->addWidget(m_install);
    layout->addWidget(m_read);
    layout->addWidget(configured);
    auto *explanation = new QPlainTextEdit(qs(res::setupMessage(initFlag ? 13 : 14)), this);
    explanation->setReadOnly(true);
    explanation->setMaximumHeight(90);
    layout->addWidget(explanation);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(qs(res::setuptext::cancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CWelcomeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CWelcomeDlg::accept()
{
    if (m_install->isChecked())
        m_choice = SetupUi::WelcomeChoice::Install;
    else if (m_read->isChecked())
        m_choice = SetupUi::WelcomeChoice::ReadDocuments;
    else {
        Prompter::current().show(res::setuptext::welcomeNoChoice, PromptIcon::Exclamation, PromptButtons::Ok);
        // Returning without QDialog::accept keeps the dialog open; if the user then cancels,
        // m_choice stays Cancel.
        return;
    }
    QDialog::accept();
}
