/*
 * Asks where and for whom to install, using a per-user/everyone radio pair, an editable folder
 * with a browse button, and a list of setup types, all seeded from the DestinationRequest.
 * Switching the scope swaps in the other scope's proposed folder unless the user has typed one.
 * Browsing refuses folders that are too deep and passes the chosen path through installplaces.
 * choice() reads the widgets back into a DestinationChoice, and cancelling asks for confirmation
 * before the dialog is rejected.
 */
#include "setup/destination_dialog.h"

#include "platform/prompter.h"
#include "res/setup_texts.h"
#include "res/strings.h"
#include "setup/install_places.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The explicit length lets views that are not NUL-terminated convert correctly from UTF-8.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

CDestinationDlg::CDestinationDlg(const SetupUi::DestinationRequest &request, QWidget *parent)
    : QDialog(parent)
    , m_request(request)
{
    setWindowTitle(qs(res::setuptext::destinationTitle));
    resize(520, 0);
    auto *layout = new QVBoxLayout(this);
    m_perUser = new QRadioButton(qs(res::setuptext::destinationPerUser), this);
    m_forEveryone = new QRadioButton(qs(res::setuptext::destinationForEveryone), this);
    (request.forEveryone ? m_forEveryone : m_perUser)->setChecked(true);
    layout->addWidget(m_perUser);
    layout->addWidget(m_forEveryone);
    layout->addWidget(new QLabel(qs(res::setuptext::destinationPrompt), this));
    auto *row = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    // The field starts with the proposal for the checked scope; scopeChanged later compares the
    // field against these same proposals.
    const std::string &folder = request.forEveryone ? request.forEveryoneProposal : request.perUserProposal;
    m_folder->setText(QString::fromStdString(folder));
    auto *browseButton = new QPushButton(qs(res::setuptext::destinationBrowse), this);
    row->addWidget(m_folder);
    row->addWidget(browseButton);
    layout->addLayout(row);
    auto *typeLabel = new QLabel(qs(res::setuptext::destinationTypePrompt), this);
    layout->addWidget(typeLabel);
    m_types = new QComboBox(this);
    for (const std::string &type : request.setupTypes)
        m_types->addItem(QString::fromStdString(type));
    // With no types, the combo stays empty and disabled. An unknown preferredType falls back to
    // the first entry.
    if (!request.setupTypes.empty()) {
        const int preferred = m_types->findText(QString::fromStdString(request.preferredType));
        m_types->setCurrentIndex(preferred >= 0 ? preferred : 0);
    }
    typeLabel->setEnabled(!request.setupTypes.empty());
    m_types->setEnabled(!request.setupTypes.empty());
    layout->addWidget(m_types);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(qs(res::setuptext::cancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel goes through the confirming reject below, while OK accepts directly.
    connect(buttons, &QDialogButtonBox::rejected, this, &CDestinationDlg::reject);
    connect(browseButton, &QPushButton::clicked, this, &CDestinationDlg::browse);
    // Only one radio is connected. Its toggled signal fires both when it is checked and when it is
    // unchecked, so every scope switch calls scopeChanged exactly once.
    connect(m_perUser, &QRadioButton::toggled, this, &CDestinationDlg::scopeChanged);
    layout->addWidget(buttons);
}

SetupUi::DestinationChoice CDestinationDlg::choice() const
{
    SetupUi::DestinationChoice result;
    // The text is trimmed and its final slash dropped, so " /opt/p/ " becomes "/opt/p".
    result.folder = installplaces::withoutFinalSlash(m_folder->text().trimmed().toStdString());
    // An empty combo has index -1 and gives "Setup".
    result.setupType
        = m_types->currentIndex() >= 0 ? m_types->currentText().toStdString() : std::string("Setup");
    result.forEveryone = m_forEveryone->isChecked();
    return result;
}

void CDestinationDlg::scopeChanged()
{
    // The folder follows the scope unless the user typed one of their own.
    const std::string shown = m_folder->text().toStdString();
    const bool forEveryone = m_forEveryone->isChecked();
    // The folder is replaced only while it still shows the proposal of the scope just left. For
    // example, switching to everyone while the field holds perUserProposal puts in
    // forEveryoneProposal.
    if (shown == (forEveryone ? m_request.perUserProposal : m_request.forEveryoneProposal))
        m_folder->setText(
            QString::fromStdString(forEveryone ? m_request.forEveryoneProposal : m_request.perUserProposal));
}

void CDestinationDlg::browse()
{
    // After the too-deep warning, the loop reopens the browser at the unchanged folder text.
    for (;;) {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, qs(res::setuptext::folderBrowserTitle), m_folder->text(), QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty())
            return; // cancelled: the previous folder stays
        const std::string path = chosen.toStdString();
        if (!installplaces::folderDepthAcceptable(path)) {
            Prompter::current().show(
                res::setuptext::folderTooDeep, PromptIcon::Exclamation, PromptButtons::Ok);
            continue;
        }
        m_folder->setText(QString::fromStdString(installplaces::destinationFromBrowser(path)));
        return;
    }
}

void CDestinationDlg::reject()
{
    // Only Yes closes the dialog; No leaves it open.
    if (Prompter::current().show(res::setupMessage(3), PromptIcon::Question, PromptButtons::YesNo)
        == PromptAnswer::Yes)
        QDialog::reject();
}
