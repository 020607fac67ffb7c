/*
 * Binds the schedule command ids to handlers and enable tests on a CCommandHandler. Each handler
 * reads the selection through the Frame's view, checks the member restrictions, then runs a dialog
 * or a ScheduleRegistration and, after a write, calls the Frame's refresh. The settings, group and
 * extension are shared through AppContext. registerWith must run before showSheet and showMenu,
 * which return early while m_commands is unset.
 */
#include "app/schedule_commands_qt.h"

#include "app/configured_font_qt.h"

#include "board/editors/type_editor_dialog.h"

#include "app/app_context.h"
#include "app/settings.h"
#include "board/day_view_widget.h"
#include "board/edit/schedule_clip.h"
#include "board/edit/schedule_clipboard_qt.h"
#include "board/edit/schedule_dialog.h"
#include "board/edit/schedule_registration.h"
#include "board/edit/schedule_sheet_dialog.h"
#include "board/model/day_schedule_list.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/clipboard_texts.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "storage/schedule_file.h"

#include <QMenu>

#include <optional>
#include <utility>

using res::Command;

// Context and restrictions are held by reference, so both must outlive this object.
ScheduleCommands::ScheduleCommands(AppContext &context, MemberRestrictions &restrictions, Frame frame)
    : m_context(context)
    , m_restrictions(restrictions)
    , m_frame(std::move(frame))
{
}

void ScheduleCommands::registerWith(CCommandHandler &c)
{
    // Kept so that the property sheet and the bar menu can query and run commands through the same
    // handler.
    m_commands = &c;
    // One enable test shared by every command that needs a selected bar. It is evaluated again on
    // each query.
    const auto selection = [this] { return hasSelection(); };
    c.add(
        Command::BringToFront, [this] { m_frame.view()->pinSelection(true); }, selection);
    c.add(
        Command::SendToBack, [this] { m_frame.view()->pinSelection(false); }, selection);
    c.add(
        Command::StartCopy, [this] { m_frame.view()->startCarry(true); }, selection);
    c.add(
        Command::StartMove, [this] { m_frame.view()->startCarry(false); }, selection);
    // New schedules come from a band drawn on the board; the menu's new
    // command only tells how.
    c.add(Command::NewSchedule, [] {
        Prompter::current().show(res::text::newScheduleGuidance, PromptIcon::Information, PromptButtons::Ok);
    });
    c.add(
        Command::ChangeSchedule, [this] { change(); }, selection);
    c.add(
        Command::ScheduleProperties, [this] { showSheet(); }, selection);
    c.add(
        Command::DeleteSchedule, [this] { remove(); }, selection);
    c.add(
        Command::ConfirmTentative, [this] { confirmTentative(); },
        [this] {
            // Passwords are the extension's business: without it nothing is confirmed.
            const ScheduleItem *item = selected();
            // Confirming is enabled only for a tentative schedule whose member is in the current
            // group and only while the extension is available.
            return item && item->isTentative() && m_context.group().findByCode(item->view().memberCode)
                && m_context.extension().isAvailable();
        });
    c.add(
        Command::Copy, [this] { copy(false); }, selection);
    c.add(
        Command::Cut, [this] { copy(true); }, selection);
    c.add(
        Command::Paste, [this] { paste(); },
        [this] {
            // Paste needs an open group, a mode showing bars, and a clipboard that offers a
            // schedule.
            return m_context.hasGroup() && m_frame.showsBars() && scheduleclipboard::offersSchedule();
        });
}

ScheduleEdit::Context ScheduleCommands::editContext()
{
    // The user name is read through a lambda, so later changes to the settings apply. Change
    // permission maps the restrictions' answer onto the edit's enum, and the fifth member is left
    // empty.
    return { &m_context.group(), &m_restrictions, &m_context.extension(),
        [this] { return m_context.settings().user; }, {},
        [this](const ScheduleRecord &record) {
            return m_restrictions.mayChange(record) ? ScheduleEdit::ChangePermission::Allowed
                                                    : ScheduleEdit::ChangePermission::NotChangeable;
        } };
}

const ScheduleItem *ScheduleCommands::selected() const
{
    // The calendar component's mode shows no bars to act on.
    DayView *view = m_frame.view ? m_frame.view() : nullptr;
    return view && m_frame.showsBars() ? view->board().list().selectedItem() : nullptr;
}

bool ScheduleCommands::runDialog(ScheduleForm::Mode mode, const ScheduleRecord &record)
{
    const Settings &s = m_context.settings();
    ScheduleDialog::Settings settings;
    settings.user = s.user;
    // The integer settings count as on when non-zero.
    settings.remark = s.remark != 0;
    settings.confirm = s.confirm != 0;
    settings.random = s.random != 0;
    settings.defColour = s.defColor;
    settings.customTime = s.customTime;
    settings.calFont = configuredFontFamily(s.calFont).toStdString();
    ScheduleDialog::Context c;
    // An edited custom time is written back to the settings so the next dialog starts from it.
    c.saveCustomTime
        = [this](const std::string &customTime) { m_context.settings().customTime = customTime; };
    c.group = &m_context.group();
    c.registration
        = { &m_context.group(), &m_context.extension(), [this] { return m_context.settings().user; } };
    c.mayRegister = [this](const StoredText &code) {
        // findByCode may find no member, and that result is passed on unchanged to the restriction
        // check.
        return m_restrictions.mayRegister(m_context.group().findByCode(code));
    };
    // The protection callbacks are set only while the extension is available, so without it the
    // dialog gets none.
    if (m_context.extension().isAvailable()) {
        c.newProtection = [this] { return m_restrictions.newScheduleProtection(); };
        c.askProtection = [this] { return m_restrictions.askScheduleProtection(); };
    }
    c.holidays = &m_context.holidays();
    c.typicals = &m_context.typicals();
    c.calendarSize = &m_context.settings().calSize;
    c.clockSize = &m_context.settings().clockSize;
    c.editTypicals = [this](QWidget *parent) { runTypicalEditor(parent, m_context.typicals()); };
    // Type colours are in use when the type file names any.
    if (!m_context.types().names().empty())
        c.types = &m_context.types();
    ScheduleDialog dialog(mode, record, std::move(c), std::move(settings), m_frame.window);
    // Only an accepted dialog counts as a write, and only then do create and change refresh the
    // board.
    return dialog.exec() == QDialog::Accepted;
}

void ScheduleCommands::create(const ScheduleRecord &record)
{
    if (runDialog(ScheduleForm::Mode::New, record))
        m_frame.refresh();
}

void ScheduleCommands::change()
{
    const ScheduleItem *item = selected();
    // A missing selection returns silently, while a refused change shows the not-changeable
    // message first.
    if (!item || !mayChange(item->record(), res::text::scheduleNotChangeable))
        return;
    if (runDialog(ScheduleForm::Mode::Change, item->record()))
        m_frame.refresh();
}

void ScheduleCommands::remove()
{
    const ScheduleItem *item = selected();
    if (!item)
        return;
    // A copy of the record, kept for the question and the delete after it, since the delete's
    // refresh reads the month anew.
    const ScheduleRecord record = item->record();
    if (!mayChange(record, res::text::scheduleNotDeletable))
        return;
    const GroupMember *member = m_context.group().findByCode(record.memberCode);
    const std::string question
        = ScheduleForm::confirmDeleteText(record, member ? member->displayName() : record.memberCode.utf8());
    // Only Ok deletes, so Cancel or closing the box keeps the schedule.
    if (Prompter::current().show(question, PromptIcon::Question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    removeWithoutQuestion(record);
}

void ScheduleCommands::removeWithoutQuestion(const ScheduleRecord &record)
{
    ScheduleRegistration registration(
        { &m_context.group(), &m_context.extension(), [this] { return m_context.settings().user; } });
    registration.remove(record);
    m_frame.refresh();
}

bool ScheduleCommands::mayChange(const ScheduleRecord &record, std::string_view refusal)
{
    if (m_restrictions.mayChange(record))
        return true;
    // An empty refusal returns false without any message. copy uses this for a cut.
    if (!refusal.empty())
        Prompter::current().show(refusal, PromptIcon::Stop, PromptButtons::Ok);
    return false;
}

void ScheduleCommands::confirmTentative()
{
    const ScheduleItem *item = selected();
    if (!item)
        return;
    const ScheduleRecord record = item->record();
    // The registration is used here only to find the record's month file, so it gets no user
    // function.
    ScheduleRegistration registration({ &m_context.group(), &m_context.extension(), {} });
    ScheduleFile file(&m_context.group(), &m_context.extension());
    file.setPath(registration.monthPath(record));
    // The board is reloaded only on a non-negative result from the confirmation.
    if (m_restrictions.confirmTentative(record, file, m_context.settings().user) >= 0)
        m_frame.refresh();
}

void ScheduleCommands::showSheet()
{
    const ScheduleItem *item = selected();
    if (!item || !m_commands)
        return;
    // The sheet is told whether confirming is currently enabled. Its choice is then run through
    // the command handler, so the same handlers as the menu's are used.
    ScheduleSheetDialog sheet(
        item->record(), m_commands->isEnabled(Command::ConfirmTentative), m_frame.window);
    sheet.exec();
    using Choice = ScheduleSheetDialog::Choice;
    switch (sheet.choice()) {
    case Choice::Confirm:
        m_commands->execute(Command::ConfirmTentative);
        break;
    case Choice::Delete:
        m_commands->execute(Command::DeleteSchedule);
        break;
    case Choice::Change:
        m_commands->execute(Command::ChangeSchedule);
        break;
    case Choice::Close:
        break;
    }
}

void ScheduleCommands::showMenu(const QPoint &globalPos)
{
    if (!m_commands)
        return;
    QMenu menu(m_frame.window);
    for (const res::MenuItem &item : res::scheduleContextMenu()) {
        // Entries with Command::None become separators.
        if (item.command == Command::None) {
            menu.addSeparator();
            continue;
        }
        const Command command = item.command;
        QAction *action = menu.addAction(qs(item.text));
        // Each enabled state is taken once, when the menu is built, and is not updated while the
        // menu is open.
        action->setEnabled(m_commands->isEnabled(command));
        // The command is captured by value. The menu is local, and exec blocks until a choice is
        // made.
        QObject::connect(action, &QAction::triggered, [this, command] { m_commands->execute(command); });
    }
    menu.exec(globalPos);
}

void ScheduleCommands::copy(bool cut)
{
    const ScheduleItem *item = selected();
    if (!item)
        return;
    const ScheduleRecord record = item->record();
    // A schedule the user may not delete is not cut; the refusal says nothing more.
    if (cut && !mayChange(record, {}))
        return;
    const std::optional<ClipOffer> offer = clipOffer(record, cut, &m_context.extension());
    if (!offer)
        return; // the extension abandoned the copy
    // When the clipboard refuses the offer, a cut stops here, so the schedule is not deleted.
    if (!scheduleclipboard::put(*offer)) {
        Prompter::current().show(res::text::clipboardFailed, PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // Refreshes the command states so that Paste reflects the new clipboard content.
    m_frame.updateCommandStates();
    if (cut)
        removeWithoutQuestion(record);
}

void ScheduleCommands::paste()
{
    // A damaged or foreign payload pastes nothing.
    const std::optional<std::string> payload = scheduleclipboard::payload();
    // No payload or a failed decode both give nullopt, and either way nothing is pasted.
    const std::optional<ScheduleClip> clip = payload ? ScheduleClip::decode(*payload) : std::nullopt;
    if (clip && m_frame.view())
        m_frame.view()->startPaste(clip->toRecord());
}
