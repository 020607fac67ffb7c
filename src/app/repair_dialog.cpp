/*
 * A dialog holding a file path and three repairs of a schedule file. Each repair runs on a fresh
 * ScheduleFileRepair opened on the path field's text. Every action follows the same order:
 * confirm, set the wait cursor, run the repair, then finish, which pauses, restores the cursor and
 * reports the outcome. Salvage also reports how many gaps were dropped and their total bytes
 * before finish adds its own message.
 */
#include "app/repair_dialog.h"

#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/format.h"
#include "storage/schedule_file_repair.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Message numbers passed to Prompter::showMessage: the first by confirm, the other two by finish.
constexpr int kAskBackup = 57434;
constexpr int kDone = 57435;
constexpr int kNothingToRepair = 57436;

} // namespace

ScheduleFileRepairDialog::ScheduleFileRepairDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::dialog::repair167Title));
    auto *layout = new QVBoxLayout(this);

    auto *pathRow = new QHBoxLayout;
    m_path = new QLineEdit(this);
    auto *browse = new QPushButton(qs(res::dialog::browseButton), this);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    // The file chooser starts at the current path. Cancelling returns an empty string, which
    // leaves the field unchanged.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(this, QString(), m_path->text(),
            QStringLiteral("スケジュールファイル (*.sch);;全てのファイル (*)"));
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });

    auto *targets = new QGroupBox(qs(res::dialog::repair167TargetsGroup), this);
    auto *targetsLayout = new QVBoxLayout(targets);
    auto *errors = new QLabel(
        qs(res::dialog::repair167TargetsError1) + QLatin1Char('\n') + qs(res::dialog::repair167TargetsError2),
        targets);
    errors->setWordWrap(true);
    targetsLayout->addWidget(errors);
    auto *runTargets = new QPushButton(qs(res::dialog::repair167TargetsRun), targets);
    targetsLayout->addWidget(runTargets, 0, Qt::AlignRight);
    layout->addWidget(targets);
    connect(runTargets, &QPushButton::clicked, this, &ScheduleFileRepairDialog::repairTargets);

    auto *tail = new QGroupBox(qs(res::dialog::repair167TailGroup), this);
    auto *tailLayout = new QVBoxLayout(tail);
    auto *explanation = new QLabel(qs(res::dialog::repair167TailExplanation), tail);
    explanation->setWordWrap(true);
    tailLayout->addWidget(explanation);
    m_keepLast = new QCheckBox(qs(res::dialog::repair167KeepLast), tail);
    tailLayout->addWidget(m_keepLast);
    auto *runTail = new QPushButton(qs(res::dialog::repair167TailRun), tail);
    tailLayout->addWidget(runTail, 0, Qt::AlignRight);
    layout->addWidget(tail);
    connect(runTail, &QPushButton::clicked, this, &ScheduleFileRepairDialog::truncateTail);

    auto *salvageBox = new QGroupBox(qs(res::dialog::repair167SalvageGroup), this);
    auto *salvageLayout = new QVBoxLayout(salvageBox);
    auto *salvageText = new QLabel(qs(res::dialog::repair167SalvageExplanation), salvageBox);
    salvageText->setWordWrap(true);
    salvageLayout->addWidget(salvageText);
    auto *runSalvage = new QPushButton(qs(res::dialog::repair167SalvageRun), salvageBox);
    salvageLayout->addWidget(runSalvage, 0, Qt::AlignRight);
    layout->addWidget(salvageBox);
    connect(runSalvage, &QPushButton::clicked, this, &ScheduleFileRepairDialog::salvage);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::closeButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 460, and the height follows the layout's hint.
    resize(460, sizeHint().height());
}

QString ScheduleFileRepairDialog::path() const
{
    return m_path->text();
}

void ScheduleFileRepairDialog::setPath(const QString &path)
{
    m_path->setText(path);
}

bool ScheduleFileRepairDialog::confirm()
{
    // Only Yes lets a repair run. Any other answer returns before the wait cursor is set or the
    // file is touched.
    return Prompter::current().showMessage(kAskBackup, PromptIcon::Exclamation, PromptButtons::YesNo)
        == PromptAnswer::Yes;
}

// A failed repair has said what happened and where the backup lies; the
// others end with "done" or "nothing to repair".
void ScheduleFileRepairDialog::finish(ScheduleFileRepair::Result result)
{
    using Result = ScheduleFileRepair::Result;
    // The pause comes before the cursor is restored, so the wait cursor stays visible for
    // m_pauseMs.
    if (m_pauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(m_pauseMs));
    // This balances the single setOverrideCursor of each action. A declined confirm returns before
    // setting the cursor, so finish is not reached.
    QApplication::restoreOverrideCursor();
    if (result != Result::Failed)
        Prompter::current().showMessage(
            result == Result::Changed ? kDone : kNothingToRepair, PromptIcon::Information);
}

void ScheduleFileRepairDialog::repairTargets()
{
    if (!confirm())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // encodeName gives the path in the local 8-bit file name encoding that the repair class opens.
    ScheduleFileRepair repair(QFile::encodeName(path()).toStdString());
    finish(repair.repairTargets());
}

void ScheduleFileRepairDialog::truncateTail()
{
    if (!confirm())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ScheduleFileRepair repair(QFile::encodeName(path()).toStdString());
    finish(repair.truncateTail(m_keepLast->isChecked()));
}

void ScheduleFileRepairDialog::salvage()
{
    if (!confirm())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ScheduleFileRepair repair(QFile::encodeName(path()).toStdString());
    const ScheduleFileRepair::Result result = repair.salvage();
    // The salvage summary is shown only when the file changed, and it appears before finish's own
    // message.
    if (result == ScheduleFileRepair::Result::Changed) {
        const recordscan::Salvage &salvaged = repair.salvaged();
        long long bytes = 0;
        // Gap lengths are summed in long long. For example, two gaps of 12 and 30 bytes report 2
        // gaps and 42 bytes.
        for (const recordscan::Salvage::Gap &gap : salvaged.dropped)
            bytes += static_cast<long long>(gap.length);
        Prompter::current().show(
            res::format(res::dialog::repair167SalvageDropped, static_cast<int>(salvaged.dropped.size()),
                bytes, static_cast<int>(salvaged.records)),
            PromptIcon::Information, PromptButtons::Ok);
    }
    finish(result);
}
