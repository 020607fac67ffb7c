// The main window's menus and the commands behind them: what each menu item,
// key and control-bar button does, and when it is enabled.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/companion_programs.h"
#include "app/outputs/csv_export_dialog.h"
#include "app/repair_dialog.h"
#include "app/schedule_commands_qt.h"
#include "app/settings.h"
#include "app/start_up.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/editors/holiday_editor_dialog.h"
#include "board/editors/type_editor_dialog.h"
#include "board/members/member_commands.h"
#include "board/members/member_commands_qt.h"
#include "board/model/day_schedule_list.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/extension_component.h"
#include "platform/process_launcher.h"
#include "platform/prompter.h"
#include "platform/standard_folders.h"
#include "res/form_texts.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/message_texts.h"
#include "res/strings.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

#include <unistd.h>

using res::Command;

namespace {

// The extension's codes for the user's usual personal password and delete key.
constexpr int kUsualPasswordCode = 13;
// The About item shows the library's full path; the registration item further down also sends
// kUsualPasswordCode.
constexpr int kUsualDeleteKeyCode = 9;

} // namespace

// Builds the menu bar from res::mainMenu() and records each command's action in m_actions, so
// updateCommandStates can enable and check them later. States are recomputed whenever a menu is
// about to open, so an item's state always matches the moment the user sees it.
void MainWindow::buildMenus()
{
    // The lambda takes itself as `self` because a generic lambda cannot name itself. That lets an
    // item with children become a submenu and recurse, so menu nesting follows the resource data
    // to any depth.
    const auto addItems
        = [this](QMenu *menu, const std::vector<res::MenuItem> &items, const auto &self) -> void {
        for (const res::MenuItem &item : items) {
            if (!item.children.empty()) {
                self(menu->addMenu(qs(item.text)), item.children, self);
                continue;
            }
            // Only a leaf item with Command::None becomes a separator. Children are checked first,
            // so a submenu heading with no command is still a submenu.
            if (item.command == Command::None) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(qs(item.text));
            // An item may list several key strings. All of them are bound to the one action, so
            // any of those keys runs the same command.
            QList<QKeySequence> keys;
            for (std::string_view key : item.keys)
                keys << QKeySequence(qs(key));
            action->setShortcuts(keys);
            const Command command = item.command;
            // Actions go through runCommand rather than straight to m_commands, so the extension's
            // registration offer is checked after every menu command.
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
            // If a command appears in two menu items, the later action replaces the earlier one
            // here. Only that later action is then enabled, checked or renamed by
            // updateCommandStates.
            m_actions[command] = action;
        }
    };
    for (const res::Menu &menu : res::mainMenu()) {
        QMenu *qmenu = menuBar()->addMenu(qs(menu.title));
        addItems(qmenu, menu.items, addItems);
        connect(qmenu, &QMenu::aboutToShow, this, &MainWindow::updateCommandStates);
    }
    // Keys with no menu item become hidden actions added to the window itself, so their shortcuts
    // work while it has focus. They are not kept in m_actions, so updateCommandStates never
    // disables them.
    for (const res::KeyBinding &binding : res::extraKeys()) {
        auto *action = new QAction(this);
        action->setShortcut(QKeySequence(qs(binding.key)));
        const Command command = binding.command;
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        addAction(action);
    }
    // Sets the states once at start-up. After that they are refreshed when a menu opens and by
    // callers such as startAdvertisements and the schedule commands' callback.
    updateCommandStates();
}

// Order matters: registerMemberCommands creates m_restrictions, which the ScheduleCommands
// constructor below dereferences, so it must run first.
void MainWindow::registerCommands()
{
    registerViewCommands();
    registerToolCommands();
    registerMemberCommands();
    registerOutputCommands();
    registerNetworkCommands();
    registerSearchCommands();
    registerFrameCommands();
    registerOptionsCommands();
    registerNewsCommands();
    // The frame hands ScheduleCommands callbacks rather than pointers: the day view (null until
    // the board exists), whether the mode shows schedules (list or personal only), a refresh, and
    // a state update.
    m_scheduleCommands = std::make_unique<ScheduleCommands>(m_context, *m_restrictions,
        ScheduleCommands::Frame { this, [this] { return m_board ? m_board->dayView() : nullptr; },
            [this] { return m_mode == DisplayMode::List || m_mode == DisplayMode::Personal; },
            [this] { refresh(); }, [this] { updateCommandStates(); } });
    m_scheduleCommands->registerWith(m_commands);
}

// The file menu's commands, the modes, the dates and the view's toggles.
void MainWindow::registerViewCommands()
{
    CCommandHandler &c = m_commands;
    const auto hasGroup = [this] { return m_context.hasGroup(); };
    c.add(Command::OpenGroup, [this] { chooseGroupFile(); });
    c.add(Command::ShowFileName, [this] { showFileName(); });
    c.add(Command::RegisterAssociations, [this] { registerAssociations(); });
    c.add(Command::Exit, [this] { close(); });
    c.add(Command::ListMode, [this] { setMode(DisplayMode::List); });
    c.add(Command::PersonalMode, [this] { setMode(DisplayMode::Personal); });
    c.add(Command::CalendarMode, [this] { setMode(DisplayMode::Calendar); });
    // Only one unusable tab is passed over. If the tab after it also fails setMode, the window
    // stays in its current mode.
    c.add(Command::NextMode, [this] {
        // A tab whose mode cannot be entered (no calendar component) is
        // passed over, so F12 still reaches every other mode.
        const int next = shell::nextTab(tabOfMode(m_mode), m_tabs->count());
        if (!setMode(modeOfTab(next)))
            setMode(modeOfTab(shell::nextTab(next, m_tabs->count())));
    });
    // m_toMonthEnd is true only during this one goToDate call, and only in the personal mode with
    // pms set to 1. It is reset right after, so later date changes never see it.
    c.add(Command::PreviousDay, [this] {
        m_toMonthEnd = m_mode == DisplayMode::Personal && m_context.settings().pms == 1;
        goToDate(shell::step(m_mode, m_context.date(), -1));
        m_toMonthEnd = false;
    });
    c.add(Command::NextDay, [this] { goToDate(shell::step(m_mode, m_context.date(), +1)); });
    c.add(Command::Today, [this] {
        goToDate(shell::todayKey(m_context.date(), DateTime::now(), m_context.settings().f7IsPrev == 1));
    });
    c.add(Command::Refresh, [this] { refresh(); });
    c.add(
        Command::RefreshGroup,
        [this] {
            m_context.rereadGroup();
            updateControls();
        },
        hasGroup);
    // Each of the three toggles flips the setting's lowest bit. A stored value of 0 or 1
    // alternates, but 2 would become 3 and still read as on in updateCommandStates, which tests !=
    // 0.
    c.add(Command::ToggleStripes, [this] {
        m_context.settings().stripe ^= 1;
        applyBoardOptions();
    });
    c.add(Command::ToggleNoClip, [this] {
        m_context.settings().noClip ^= 1;
        applyBoardOptions();
    });
    c.add(Command::ToggleOverlaps, [this] {
        m_context.settings().check ^= 1;
        applyBoardOptions();
    });
    c.add(
        Command::ExportCsv, [this] { exportCsv(); }, hasGroup);
}

// The companions, the editors of the group's files, repair and help.
void MainWindow::registerToolCommands()
{
    CCommandHandler &c = m_commands;
    // Enabled only when the selected member exists and is a reference. member() may give null, for
    // example with no selection, and the predicate treats that as disabled.
    c.add(
        Command::OpenReferencedGroup, [this] { openReferencedGroup(); },
        [this] {
            const GroupMember *member = m_context.group().member(selectedMember());
            return member && member->isReference();
        });
    // The calendar companion is given whether a group is open, the month file path, and the
    // selected member's code, or an empty code when no member is selected.
    c.add(Command::StartAlmanor, [this] {
        const GroupMember *member = m_context.group().member(selectedMember());
        companion::start(companion::calendarLaunch(m_context.registry(), m_context.hasGroup(),
                             m_context.monthFilePath(), member ? member->code.utf8() : std::string()),
            companion::kCalendarNotInstalled);
    });
    c.add(Command::DateAxis, [this] {
        companion::start(companion::dateAxisLaunch(m_context.registry(), m_context.settings().canvas1st == 1,
                             m_context.date(), m_context.group().path()),
            companion::kDateAxisNotInstalled);
    });
    c.add(Command::StartNoticeViewer, [this] {
        companion::start(companion::noticeViewerLaunch(m_context.registry()), res::text::noticeViewerMissing);
    });
    c.add(Command::ExtensionUninstall, [this] { m_context.extension().uninstall(); });
    // The extension's own settings of the user: the personal password it
    // checks against, and the usual delete key of new schedules.
    const auto hasExtension = [this] { return m_context.extension().isAvailable(); };
    c.add(
        Command::UsualPassword, [this] { m_context.extension().parseCommand(kUsualPasswordCode); },
        hasExtension);
    c.add(
        Command::UsualDeleteKey, [this] { m_context.extension().parseCommand(kUsualDeleteKeyCode); },
        hasExtension);
    // When the extension is loaded, the text names the library's full path. Otherwise it names the
    // folder where the library was looked for.
    c.add(Command::ExtensionAbout, [this] {
        ExtensionComponent &extension = m_context.extension();
        const std::string folder = m_context.programFolder();
        const std::string text = extension.isAvailable()
            ? res::format(
                res::text::extensionAboutInstalled, (folder + ExtensionComponent::kLibraryName).c_str())
            : res::format(res::text::extensionAboutMissing, folder.c_str());
        Prompter::current().show(text, PromptIcon::Information, PromptButtons::Ok);
    });
    c.add(Command::ExtensionRegistration, [this] { m_context.extension().parseCommand(kUsualPasswordCode); });
    // The repair dialog works on the month file on disk. The board is refreshed afterwards
    // whatever the dialog returned, so any repair made is shown.
    c.add(Command::RepairScheduleFile, [this] {
        ScheduleFileRepairDialog dialog(this);
        dialog.setPath(QString::fromStdString(m_context.monthFilePath()));
        dialog.exec();
        refresh();
    });
    // The board is redrawn only when the holiday editor reports a change.
    c.add(Command::HolidaySettings, [this] {
        if (runHolidayEditor(this, m_context.holidays()))
            showBoard();
    });
    c.add(Command::EditTypes, [this] { runTypeEditor(this, m_context.types()); });
    c.add(Command::EditTypicals, [this] { runTypicalEditor(this, m_context.typicals()); });
    c.add(Command::Help, [this] { showHelp(); });
    c.add(Command::About, [this] { showAbout(); });
}

// The group and member commands, carried out by the board's member commands.
void MainWindow::registerMemberCommands()
{
    CCommandHandler &c = m_commands;
    m_restrictions = std::make_unique<MemberRestrictions>(m_context.group(), m_context.extension());
    // Only top-level menu items and their direct children are scanned. A member command nested
    // deeper than one submenu would get no handler here.
    for (const res::Menu &menu : res::mainMenu()) {
        std::vector<const res::MenuItem *> items;
        for (const res::MenuItem &item : menu.items) {
            items.push_back(&item);
            for (const res::MenuItem &child : item.children)
                items.push_back(&child);
        }
        for (const res::MenuItem *item : items) {
            const Command command = item->command;
            // The enable predicate asks membercommands against the group at the moment of the
            // check, so states follow the group as it changes.
            if (membercommands::handles(command))
                c.add(
                    command, [this, command] { runMemberCommand(command); },
                    [this, command] { return membercommands::isEnabled(command, m_context.group()); });
        }
    }
}

void MainWindow::runCommand(Command command)
{
    m_commands.execute(command);
    offerExtensionRegistration();
}

// The first time in a run that the extension was used, it is asked whether
// it wants its registration ("SE登録"); that command then runs on its own,
// after the command that used the extension has ended.
void MainWindow::offerExtensionRegistration()
{
    // Thanks to short-circuiting, the one-time registration flag is only taken once the extension
    // has actually been used, so an unused extension keeps its offer.
    ExtensionComponent &extension = m_context.extension();
    if (!extension.hasBeenUsed() || !extension.takeFirstUseRegistration())
        return;
    // A zero-delay timer queues the registration on the event loop. It starts only after the
    // current command, and any dialog it opened, has returned.
    QTimer::singleShot(0, this, [this] { m_commands.execute(Command::ExtensionRegistration); });
}

void MainWindow::updateCommandStates()
{
    for (const auto &[command, action] : m_actions)
        action->setEnabled(m_commands.isEnabled(command));
    // Checkable view toggles show their setting.
    const Settings &s = m_context.settings();
    const std::pair<Command, bool> toggles[] = {
        { Command::ToggleStripes, s.stripe != 0 },
        { Command::ToggleNoClip, s.noClip != 0 },
        { Command::ToggleOverlaps, s.check != 0 },
        { Command::ListMode, m_mode == DisplayMode::List },
        { Command::PersonalMode, m_mode == DisplayMode::Personal },
        { Command::CalendarMode, m_mode == DisplayMode::Calendar },
    };
    // Only these six actions are made checkable, so no other item shows a check mark.
    for (const auto &[command, on] : toggles) {
        m_actions[command]->setCheckable(true);
        m_actions[command]->setChecked(on);
    }
    // The date steps go by month in the personal mode, and say so.
    for (const res::ModeText &personal : res::personalModeTexts()) {
        QAction *action = m_actions[personal.command];
        if (!action->property("dayText").isValid())
            action->setProperty("dayText", action->text());
        action->setText(
            m_mode == DisplayMode::Personal ? qs(personal.text) : action->property("dayText").toString());
    }
}

// membercommands::run returns true when it changed something: the board and controls are then
// refreshed. Otherwise only the edit panel is brought back in line.
void MainWindow::runMemberCommand(res::Command command, int position)
{
    if (membercommands::run(command, m_context.group(), *m_restrictions, this, position)) {
        m_board->refresh();
        updateControls();
    } else {
        updateEditPanel();
    }
}

void MainWindow::chooseGroupFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("グループファイル (*.group);;全てのファイル (*)"));
    // A cancelled dialog gives an empty path, so nothing is opened.
    if (!path.isEmpty())
        openGroup(path.toStdString());
}

void MainWindow::showFileName()
{
    bool asksToCopy = false;
    // fileNameCheck builds the message and sets asksToCopy. Only then is the user asked, and Yes
    // copies the group's path to the clipboard.
    const std::string text
        = shell::fileNameCheck(standardfolders::executablePath(), m_context.group().path(), asksToCopy);
    Prompter &prompter = Prompter::current();
    if (!asksToCopy) {
        prompter.show(text, PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    if (prompter.show(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes)
        QApplication::clipboard()->setText(QString::fromStdString(m_context.group().path()));
}

void MainWindow::registerAssociations()
{
    const std::string setup = m_context.programFolder() + "setup";
    // The same message appears when "setup" is missing or not executable and when starting it
    // fails. Starting is never tried unless access() succeeds.
    if (::access(setup.c_str(), X_OK) != 0 || !processlauncher::startDetached(setup, { "/register" }))
        Prompter::current().show(res::text::setupMissing, PromptIcon::Exclamation, PromptButtons::Ok);
}

void MainWindow::openReferencedGroup()
{
    const GroupMember *member = m_context.group().member(selectedMember());
    if (!member || !member->isReference())
        return;
    // The referenced group opens in a new, detached copy of this program, not in this window. Its
    // command line comes from cascadeLine, built from the reference path and the current date.
    processlauncher::startDetached(
        standardfolders::executablePath(), { shell::cascadeLine(member->referencePath, m_context.date()) });
}

// The schedules the board shows, as it placed them: the displayed day of
// every member in the list mode (reference members' schedules included), the
// displayed month of the shown member in the personal mode.
CsvExportInput MainWindow::shownSchedules() const
{
    CsvExportInput input;
    input.mode
        = m_mode == DisplayMode::Personal ? CsvExportInput::Mode::Personal : CsvExportInput::Mode::List;
    input.types = &m_context.types();
    const CGroup &group = m_context.group();
    const auto shown = m_context.date().fields();
    // Walks the board's list tree depth first: a list's own visible items come before those of its
    // children. Hidden items are skipped.
    const auto addVisible = [&](const DayScheduleList &list, const auto &self) -> void {
        for (const ScheduleItem &item : list.items()) {
            if (!item.visible)
                continue;
            CsvExportSchedule schedule { item.record(), {}, DateTime::null() };
            if (input.mode == CsvExportInput::Mode::List) {
                const GroupMember *member = group.member(item.row);
                // A row with no member gets an empty member name instead of being dropped.
                schedule.memberName = member ? member->displayName() : std::string();
            } else if (shown) {
                // In the personal mode a row is a day of the month, counted from zero: row 4
                // becomes day 5 of the shown month. rowDate stays null when the current date has
                // no fields.
                schedule.rowDate = DateTime::fromFields(shown->year, shown->month, item.row + 1);
            }
            input.schedules.push_back(std::move(schedule));
        }
        for (int i = 0; i < list.childCount(); ++i)
            self(list.child(i), self);
    };
    addVisible(m_board->dayView()->board().list(), addVisible);
    return input;
}

void MainWindow::exportCsv()
{
    runInteractiveCsvExport(this, m_context.settings(), shownSchedules());
    m_context.saveSettings(); // the dialog's choices are kept at once
}

void MainWindow::showHelp()
{
    processlauncher::openWithDefaultHandler(m_context.programFolder() + "help/index.html");
}

void MainWindow::showAbout()
{
    // The version number holds major times 100 plus minor. For example, 105 shows as "1.05",
    // because the minor part is padded to two digits.
    QMessageBox::about(this, QStringLiteral("バージョン情報"),
        QStringLiteral("Plannora バージョン %1.%2\n共有スケジュールボード")
            .arg(Settings::kVersion / 100)
            .arg(Settings::kVersion % 100, 2, 10, QLatin1Char('0')));
}
