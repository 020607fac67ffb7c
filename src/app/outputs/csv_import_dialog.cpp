/*
 * A window that picks a CSV file and a member, runs CsvImport over the file and lists one result
 * per line. start asks for the member's rule, reads the lines and calls run with lineDone as its
 * callback. lineDone appends the result, updates the progress bar and processes events so that
 * Stop and Close are handled between lines. m_running and m_stopRequested are shared state:
 * setRunning locks the inputs during a run, while stop or a close only set the flag that lineDone
 * returns to end the run.
 */
#include "app/outputs/csv_import_dialog.h"

#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "res/dialog_texts.h"
#include "res/format.h"
#include "res/output_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Below this many lines the import is over before a progress bar could say anything.
constexpr int kProgressFromLines = 200;

} // namespace

CCsvImportDlg::CCsvImportDlg(CsvImport::Context context, std::function<void()> refresh, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_refresh(std::move(refresh))
{
    setWindowTitle(qs(res::dialog::csvImport161Title));
    auto *layout = new QVBoxLayout(this);
    auto *format = new QLabel(qs(res::dialog::csvImport161Format), this);
    format->setTextFormat(Qt::PlainText);
    layout->addWidget(format);
    auto *caution = new QLabel(qs(res::dialog::csvImport161Caution), this);
    caution->setTextFormat(Qt::PlainText);
    caution->setWordWrap(true);
    layout->addWidget(caution);

    auto *fileRow = new QHBoxLayout;
    m_path = new QLineEdit(this);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CCsvImportDlg::chooseFile);
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto *memberRow = new QHBoxLayout;
    memberRow->addWidget(new QLabel(qs(res::dialog::csvImport161Member), this));
    m_member = new QComboBox(this);
    if (m_context.group) {
        for (const GroupMember &member : m_context.group->members())
            m_member->addItem(QString::fromStdString(member.displayName()), member.index);
    }
    memberRow->addWidget(m_member, 1);
    layout->addLayout(memberRow);

    auto *buttons = new QHBoxLayout;
    m_start = new QPushButton(qs(res::dialog::csvImport161Start), this);
    m_stop = new QPushButton(qs(res::dialog::csvImport161Stop), this);
    m_close = new QPushButton(qs(res::text::importClose), this);
    // No button is auto-default, so pressing Enter in the path field does not press Start or
    // Close.
    for (QPushButton *button : { m_start, m_stop, m_close }) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    connect(m_start, &QPushButton::clicked, this, &CCsvImportDlg::start);
    connect(m_stop, &QPushButton::clicked, this, &CCsvImportDlg::stop);
    connect(m_close, &QPushButton::clicked, this, &CCsvImportDlg::reject);
    layout->addLayout(buttons);

    m_results = new QListWidget(this);
    m_results->setMinimumSize(480, 200);
    layout->addWidget(m_results, 1);
    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progressText = new QLabel(this);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_progressText);
    layout->addLayout(progressRow);
    m_progress->hide();
    m_progressText->hide();
    // Puts the buttons and inputs into their idle state before the window is first shown.
    setRunning(false);
}

void CCsvImportDlg::setPath(const QString &path)
{
    m_path->setText(path);
}

void CCsvImportDlg::setMember(int position)
{
    m_member->setCurrentIndex(position);
}

QStringList CCsvImportDlg::results() const
{
    QStringList lines;
    for (int i = 0; i < m_results->count(); ++i)
        lines << m_results->item(i)->text();
    return lines;
}

void CCsvImportDlg::chooseFile()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(res::dialog::csvFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The path changes only when a file was accepted; cancelling keeps the typed path.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_path->setText(dialog.selectedFiles().constFirst());
}

void CCsvImportDlg::setRunning(bool running)
{
    m_running = running;
    m_start->setEnabled(!running);
    m_close->setEnabled(!running);
    m_stop->setEnabled(running);
    m_path->setEnabled(!running);
    m_member->setEnabled(!running);
}

void CCsvImportDlg::stop()
{
    m_stopRequested = true;
}

void CCsvImportDlg::reject()
{
    // Closing the window while lines are imported stops the import first.
    if (m_running) {
        // Only the flag is set here. lineDone returns it after the current line, and the window
        // stays open.
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
}

bool CCsvImportDlg::lineDone(int line, int total, const std::string &result)
{
    m_results->addItem(QString::fromStdString(result));
    m_results->scrollToBottom();
    // The bar is updated only for runs of 200 lines or more, the same test start uses to show it.
    if (total >= kProgressFromLines) {
        m_progress->setValue(line);
        m_progressText->setText(qs(res::format(res::text::importProgress, line, total)));
    }
    // Lets clicks on Stop and Close reach stop and reject during the import loop, which otherwise
    // never returns to the event loop.
    QApplication::processEvents();
    return !m_stopRequested;
}

void CCsvImportDlg::start()
{
    // Does nothing while a run is going or when no member is listed.
    if (m_running || m_member->currentIndex() < 0)
        return;
    m_results->clear();
    m_stopRequested = false;
    setRunning(true);
    // The member's code as stored, whatever its bytes.
    const GroupMember *chosen = m_context.group ? m_context.group->member(m_member->currentData().toInt()) : nullptr;
    const StoredText code = chosen ? chosen->code : StoredText();
    CsvImport import(m_context);
    const int rule = import.memberRule(code);
    std::vector<std::string> lines;
    // A refused member or an unreadable file ends the run with an empty results list. In both
    // cases the user has already been told why.
    if (rule != MemberRestrictions::kRefused
        && CsvImport::readLines(m_path->text().toStdString(), lines) == CsvImport::ReadStatus::Ok) {
        const int total = static_cast<int>(lines.size());
        const bool showProgress = total >= kProgressFromLines;
        // The maximum is at least 1, because a 0..0 range makes QProgressBar show a busy
        // indicator.
        m_progress->setRange(0, std::max(total, 1));
        m_progress->setValue(0);
        m_progress->setVisible(showProgress);
        m_progressText->setVisible(showProgress);
        import.run(lines, code, rule == MemberRestrictions::kTentativeOnly,
            [this](int line, int count, const std::string &result) { return lineDone(line, count, result);
    });
}
setRunning(false);
// Called after every run, including a refusal or a read failure, so the board shows whatever was
// registered.
if (m_refresh)
    m_refresh();
}
