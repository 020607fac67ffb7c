/*
 * Builds the modal licence dialog: a prompt, the licence text shown read-only, and an
 * agree/disagree button pair whose accepted and rejected signals close it through QDialog::accept
 * and reject, so exec() reports agreement as Accepted.
 */
#include "setup/licence_dialog.h"

#include "res/setup_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString qs(std::string_view text)
{
    // Uses the view's explicit size, so the text does not need to be NUL-terminated.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

CLicenceDlg::CLicenceDlg(const std::optional<std::string> &text, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::setuptext::licenceTitle));
    resize(560, 420);
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(qs(res::setuptext::licencePrompt), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto *box = new QPlainTextEdit(this);
    box->setReadOnly(true);
    box->setPlainText(
        text ? QString::fromUtf8(text->data(), qsizetype(text->size())) : qs(res::setuptext::licenceMissing));
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *agree = buttons->addButton(qs(res::setuptext::licenceAgree), QDialogButtonBox::AcceptRole);
    buttons->addButton(qs(res::setuptext::licenceDisagree), QDialogButtonBox::RejectRole);
    // With no licence text the agree button stays disabled, so the dialog can then only end
    // rejected.
    agree->setEnabled(text.has_value());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
