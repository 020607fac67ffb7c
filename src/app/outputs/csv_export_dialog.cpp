/*
 * Shows the CSV export options, set up from settings, and then runs the export the user chooses.
 * runInteractiveCsvExport builds the dialog from the stored options, saves the accepted choices in
 * settings, asks for a file name, then builds the bytes with csvexport and writes them. The dialog
 * only maps options onto its controls in the constructor and reads them back in options(), so the
 * two must agree on which control stands for which choice.
 */
#include "app/outputs/csv_export_dialog.h"

#include "app/settings.h"
#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageWritten = 57388;
constexpr const char *kProposedName = "Schedule.csv";

} // namespace

CCsvExportDlg::CCsvExportDlg(const CsvExportOptions &options, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::dialog::csvExport143Title));
    auto *layout = new QVBoxLayout(this);

    m_longDate = new QRadioButton(qs(res::dialog::csvExport143DateLong), this);
    m_slashDate = new QRadioButton(qs(res::dialog::csvExport143DateSlash), this);
    (options.dateStyle == CsvExportOptions::DateStyle::Slash ? m_slashDate : m_longDate)->setChecked(true);
    layout->addWidget(m_longDate);
    layout->addWidget(m_slashDate);

    auto *delimiterRow = new QHBoxLayout;
    auto *delimiterLabel = new QLabel(qs(res::dialog::csvExport143Delimiter), this);
    m_delimiter = new QComboBox(this);
    m_delimiter->addItem(qs(res::dialog::csvExport143Comma));
    m_delimiter->addItem(qs(res::dialog::csvExport143Tab));
    // Index 0 is comma and index 1 is tab, following the order of the two addItem calls. options()
    // reads index 1 as tab, so reordering the items changes both places.
    m_delimiter->setCurrentIndex(options.tabSeparated ? 1 : 0);
    delimiterLabel->setBuddy(m_delimiter);
    delimiterRow->addWidget(delimiterLabel);
    delimiterRow->addWidget(m_delimiter, 1);
    layout->addLayout(delimiterRow);

    m_withUpdated = new QCheckBox(qs(res::dialog::csvExport143WithUpdated), this);
    m_withUpdated->setChecked(options.withUpdated);
    layout->addWidget(m_withUpdated);

    auto *commandLine = new QLabel(qs(res::dialog::csvExport143CommandLine), this);
    // The command-line text can be selected with the mouse so it can be copied, though it cannot
    // be edited.
    commandLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addSpacing(8);
    layout->addWidget(commandLine);
    auto *note = new QLabel(qs(res::dialog::csvExport143CommandLineNote), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

CsvExportOptions CCsvExportDlg::options() const
{
    CsvExportOptions options;
    options.dateStyle
        = m_slashDate->isChecked() ? CsvExportOptions::DateStyle::Slash : CsvExportOptions::DateStyle::Long;
    options.tabSeparated = m_delimiter->currentIndex() == 1;
    options.withUpdated = m_withUpdated->isChecked();
    return options;
}

bool runInteractiveCsvExport(QWidget *parent, Settings &settings, const CsvExportInput &input)
{
    CCsvExportDlg dialog(CsvExportOptions::fromSettings(settings), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const CsvExportOptions options = dialog.options();
    // The choices are saved as soon as OK is pressed, so they are kept even if the save dialog is
    // cancelled afterwards.
    options.store(settings);

    const QString chosen = QFileDialog::getSaveFileName(
        parent, QString(), QString::fromLatin1(kProposedName), qtFileFilter(res::dialog::csvFileFilter));
    if (chosen.isEmpty())
        return false;
    // encodeName turns the chosen name into the local 8-bit file name encoding, giving the byte
    // path that the writer takes.
    const std::string path = QFile::encodeName(chosen).toStdString();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string bytes = csvexport::fileBytes(
        csvexport::interactiveHeader(input.mode, options), csvexport::interactiveLines(input, options));
    std::string errorText;
    const bool written = csvexport::writeFile(path, bytes, errorText);
    // The cursor is restored before any failure is reported, so the report does not appear under
    // the wait cursor.
    QApplication::restoreOverrideCursor();

    if (!written) {
        csvexport::reportWriteFailure(path, errorText);
        return false;
    }
    Prompter::current().showMessage(kMessageWritten, PromptIcon::Information);
    return true;
}
