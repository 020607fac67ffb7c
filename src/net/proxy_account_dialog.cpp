/*
 * Asks for the proxy user name and password. The fields are pre-filled from the stored account,
 * and the account is stored again on OK. The status label warns when strong protection is
 * unavailable, or notes that the secret store will hold the password. Those two cases match the
 * order in which SaveProxyAccount chooses a protection. accept keeps the entered account for
 * account(), and writes it to the hive in menu mode or when the save box is checked. Cancel leaves
 * m_account empty and the save flag as passed in.
 */
#include "net/proxy_account_dialog.h"

#include "net/account_protection.h"
#include "res/dialog_texts.h"
#include "res/net_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel *wrappedLabel(std::string_view text, QWidget *parent)
{
    auto *label = new QLabel(qs(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The registry is held by reference, so it must outlive the dialog.
CProxyAccountDlg::CProxyAccountDlg(
    Registry &registry, SecretStore *secrets, bool menuMode, bool saveFlag, QWidget *parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_secrets(secrets)
    , m_menuMode(menuMode)
    , m_save(saveFlag)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_saveBox(new QCheckBox(qs(res::dialog::proxySave), this))
    , m_status(new QLabel(this))
{
    setWindowTitle(qs(res::dialog::proxyTitle));
    m_password->setEchoMode(QLineEdit::Password);
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(qs(res::dialog::proxyUser), m_user);
    form->addRow(qs(res::dialog::proxyPassword), m_password);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(qs(res::dialog::cancelButtonFullWidth), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(res::dialog::proxyIntro, this));
    layout->addWidget(wrappedLabel(res::dialog::proxyExplanation, this));
    layout->addLayout(form);
    layout->addWidget(m_saveBox);
    layout->addWidget(wrappedLabel(res::dialog::proxyNoteAccount, this));
    layout->addWidget(wrappedLabel(res::dialog::proxyNoteAddress, this));
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // In menu mode the account is always saved.
    m_saveBox->setChecked(m_menuMode || m_save);
    // Disabling the box in menu mode keeps the user from unchecking it.
    m_saveBox->setEnabled(!m_menuMode);

    // Strong protection is tried on a throwaway text. If it fails, saving will fall back to weaker
    // protection and the warning takes the status line.
    std::string probe = "test";
    if (protection::ProtectStrong(probe) != protection::Ok)
        m_status->setText(qs(res::dialog::proxyWeakProtection));
    else if (m_secrets)
        m_status->setText(qs(res::net::proxySecretStore));

    // With nothing stored, both fields start empty.
    const ProxyAccount stored = proxyaccount::LoadProxyAccount(m_registry, m_secrets);
    m_user->setText(QString::fromStdString(stored.user));
    m_password->setText(QString::fromStdString(stored.password));
    m_user->setFocus();
}

QString CProxyAccountDlg::statusText() const
{
    return m_status->text();
}

void CProxyAccountDlg::accept()
{
    // The account is kept even when it is not saved, so the caller can use it for this session.
    m_account = { m_user->text().toStdString(), m_password->text().toStdString() };
    m_save = m_saveBox->isChecked();
    if (m_menuMode || m_save)
        proxyaccount::SaveProxyAccount(m_registry, m_account, m_secrets);
    QDialog::accept();
}
