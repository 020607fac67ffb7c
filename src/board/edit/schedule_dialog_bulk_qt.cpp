// The schedule dialog's bulk registration: the period and member choices
// and the run with its progress.
#include "board/edit/schedule_dialog.h"

#include "storage/typed_text.h"

#include "board/edit/bulk_member_dialog.h"
#include "board/edit/bulk_period_dialog.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_popup_widget.h"
#include "board/popups/colour_popup_widget.h"
#include "board/popups/type_picker_widget.h"
#include "board/popups/typical_picker_widget.h"
#include "board/qt/colour_ref_qt.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/holiday_calendar.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/bulk_texts.h"
#include "res/dialog_texts.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "res/group_texts.h"
#include "res/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// A bulk run shows its progress once it has lasted this long.
constexpr int kProgressDelayMs = 1000;

} // namespace

// Without a stored period, the choice is built from the working record's current start, so the
// period dialog opens on the schedule's own date until a period has been set.
PeriodChoice ScheduleDialog::periodChoice() const
{
    return m_period ? *m_period : PeriodChoice::startingOn(m_form.record().start);
}

void ScheduleDialog::setPeriodChoice(const PeriodChoice &choice)
{
    // The choice is kept even when disabled, so reopening the period dialog shows the dates last
    // entered.
    m_period = choice;
    // An enabled period takes over from member mode. A disabled one only ends period mode, so a
    // member choice already in force stays active.
    if (choice.enabled)
        m_bulkMode = BulkMode::Period;
    else if (m_bulkMode == BulkMode::Period)
        m_bulkMode = BulkMode::None;
    showBulkMode();
}

void ScheduleDialog::setMemberChoice(const MemberChoice &choice)
{
    m_members = choice;
    // This mirrors the period case: chosen members replace period mode, while an empty choice only
    // leaves member mode and never cancels a period run.
    if (!choice.empty())
        m_bulkMode = BulkMode::Members;
    else if (m_bulkMode == BulkMode::Members)
        m_bulkMode = BulkMode::None;
    showBulkMode();
}

void ScheduleDialog::showBulkMode()
{
    // Both checks come from the single mode value, so at most one of the two menu actions is ever
    // checked.
    m_bulkPeriod->setChecked(m_bulkMode == BulkMode::Period);
    m_bulkMembers->setChecked(m_bulkMode == BulkMode::Members);
}

void ScheduleDialog::choosePeriod()
{
    showBulkMode(); // the menu's check follows the mode, not the click
    // Any open picker popup is closed before the modal period dialog takes over.
    m_popup.close();
    BulkPeriodDialog dialog(periodChoice(), m_context.holidays, this);
    // The calendar size pointer is passed on, so the period dialog's calendar shares the size the
    // dialog's own calendar keeps.
    dialog.setCalendarSize(m_context.calendarSize);
    if (dialog.exec() == QDialog::Accepted)
        setPeriodChoice(dialog.choice());
}

void ScheduleDialog::chooseMembers()
{
    showBulkMode();
    m_popup.close();
    // Without a group there are no candidates. The current choice and the member rule are passed
    // so the dialog can show them and apply the same rule.
    BulkMemberDialog dialog(m_context.group ? MemberChoice::candidates(*m_context.group)
                                            : std::vector<MemberChoice::Candidate> {},
        m_members, m_context.mayRegister, this);
    if (dialog.exec() == QDialog::Accepted)
        setMemberChoice(dialog.choice());
}

void ScheduleDialog::runBulk(BulkMode mode)
{
    // Every copy is made from a snapshot of the form's record taken at this moment.
    const ScheduleRecord working = m_form.record();
    // One registration object serves the whole run, and the writer refers to it by reference, so
    // it must outlive both run calls below.
    ScheduleRegistration registration(m_context.registration);
    const BulkRegistration::Writer write
        = [&registration](const ScheduleRecord &record) { return registration.addQuietly(record); };

    // Once shown, the progress window lets events through between writes;
    // the dialog itself takes no input until the run is over.
    m_bulkRunning = true;
    setEnabled(false);
    // The 0..1 range is only a starting value; proceed resets the maximum to the real total on
    // each step.
    QProgressDialog progress(qs(res::text::bulkProgress), qs(res::text::bulkProgressCancel), 0, 1, this);
    // The parent dialog has just been disabled, and disabling a widget disables its children, so
    // the progress window is re-enabled to keep its cancel button usable.
    progress.setEnabled(true);
    progress.setWindowModality(Qt::WindowModal);
    // Runs shorter than kProgressDelayMs never show the window at all.
    progress.setMinimumDuration(kProgressDelayMs);
    // With auto reset and auto close off, reaching the maximum neither hides nor resets the
    // window. It is closed explicitly after the run.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Checked between writes: a stopped run keeps what it wrote.
    const BulkRegistration::Proceed proceed = [&progress](int done, int total) {
        // Taking the larger of the total and 1 keeps a zero total from leaving the range at 0..0.
        progress.setMaximum(std::max(total, 1));
        progress.setValue(done);
        return !progress.wasCanceled();
    };

    // The wait cursor is restored before any report prompt appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (mode == BulkMode::Period) {
        m_bulkResult = BulkRegistration::runPeriod(working, periodChoice().dates(), write, proceed);
    } else {
        // This supplies member names for the report. An empty name is used when there is no group
        // or the code matches no member.
        const BulkRegistration::MemberName nameOf = [this](const StoredText &code) {
            const GroupMember *member = m_context.group ? m_context.group->findByCode(code) : nullptr;
            return member ? member->displayName() : std::string();
        };
        m_bulkResult = BulkRegistration::runMembers(working, m_members.entries(), nameOf, write, proceed);
    }
    QApplication::restoreOverrideCursor();
    progress.close();
    setEnabled(true);
    m_bulkRunning = false;

    const std::string report = m_bulkResult.report();
    // An empty report means there is nothing to tell the user, so no prompt is shown.
    if (!report.empty())
        Prompter::current().show(report, PromptIcon::Exclamation, PromptButtons::Ok);
    if (m_bulkResult.written.empty()) {
        // When nothing was written, the dialog closes as rejected and written() keeps its previous
        // value.
        reject();
        return;
    }
    // For a bulk run, written() and writtenIndex() describe the last copy that was written.
    m_written = m_bulkResult.written.back();
    m_writtenIndex = m_written.index;
    // The base class accept() is called directly, not this class's accept() override, because the
    // run has already done the writing.
    QDialog::accept();
}
