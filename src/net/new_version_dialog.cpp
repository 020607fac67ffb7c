/*
 * Shows a version record against the running version, with its description, three radio choices
 * and a postponement list. The required flag decides the heading and labels. It also decides
 * whether the postponement list is shown, and whether "nothing" starts checked. accept first
 * stores the postponement through newversion::postpone and saves the user hive. Then it opens the
 * page or download address, or, for a required version with no address chosen, shows a prompt. The
 * Context's opener and now take the place of the desktop handler and the system clock when they
 * are set.
 */
#include "net/new_version_dialog.h"

#include "net/new_version.h"
#include "net/text_ad_rotation.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/net_texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLineEdit *readOnlyLine(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The record is copied into the dialog, so the caller's record need not outlive it.
CNewVerDlg::CNewVerDlg(const VersionRecord &record, bool required, Context context, QWidget *parent)
    : QDialog(parent)
    , m_record(record)
    , m_required(required)
    , m_context(std::move(context))
{
    setWindowTitle(qs(res::net::newVersionTitle));
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(qs(required ? res::net::requiredHeading : res::net::newVersionHeading), this);
    layout->addWidget(m_heading);

    auto *versions = new QFormLayout;
    versions->addRow(qs(required ? res::net::requiredVersionLabel : res::net::newVersionLabel),
        readOnlyLine(qs(newversion::formatVersion(record.version)), this));
    versions->addRow(qs(res::net::runningVersionLabel),
        readOnlyLine(qs(newversion::formatVersion(newversion::kRunningVersion)), this));
    layout->addLayout(versions);

    auto *description = new QPlainTextEdit(qs(record.description), this);
    description->setReadOnly(true);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(description, 1);

    auto *choices = new QButtonGroup(this);
    m_openPage = new QRadioButton(qs(res::net::openPageChoice), this);
    m_download = new QRadioButton(qs(res::net::downloadChoice), this);
    m_nothing = new QRadioButton(qs(res::net::nothingChoice), this);
    for (QRadioButton *button : { m_openPage, m_download, m_nothing }) {
        choices->addButton(button);
        layout->addWidget(button);
    }

    m_postpone = new QComboBox(this);
    m_postpone->addItems(
        { qs(res::net::showEveryTime), qs(res::net::notToday), qs(res::net::notForThreeDays) });
    layout->addWidget(m_postpone);
    // A required notice hides the postponement list and leaves every radio button unchecked.
    // Otherwise "nothing" starts checked, and index 0 means postpone stores nothing.
    if (required) {
        m_postpone->hide();
    } else {
        m_nothing->setChecked(true);
        m_postpone->setCurrentIndex(0);
        // A record of kind 2 keeps the list disabled at index 0, so accepting never postpones that
        // notice.
        m_postpone->setEnabled(record.kind != 2);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewVerDlg::accept);
    layout->addWidget(buttons);
    resize(420, 360);
}

QString CNewVerDlg::heading() const
{
    return m_heading->text();
}

void CNewVerDlg::open(const std::string &address)
{
    // An address that textad::isWebAddress rejects, including an empty one, opens nothing.
    if (!textad::isWebAddress(address))
        return;
    if (m_context.opener)
        m_context.opener(address);
    else
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void CNewVerDlg::accept()
{
    // The postponement is written even when the user also opens an address. saveUser runs even at
    // index 0, where postpone writes nothing.
    if (!m_required && m_context.registry) {
        const DateTime now = m_context.now ? m_context.now() : DateTime::now();
        newversion::postpone(*m_context.registry, m_record.version, m_postpone->currentIndex(), now);
        m_context.registry->saveUser();
    }
    if (m_openPage->isChecked()) {
        open(m_record.page);
    } else if (m_download->isChecked()) {
        open(m_record.download);
    } else if (m_required) {
        Prompter::current().show(m_record.kind == 1 ? res::net::versionRefused : res::net::upgradeSoon,
            PromptIcon::Information, PromptButtons::Ok);
    }
    // The dialog closes in every case, including when opening was skipped.
    QDialog::accept();
}
