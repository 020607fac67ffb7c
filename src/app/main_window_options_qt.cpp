// The options sheet and what its changes set going.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/options/options_dialog.h"
#include "app/options/options_rules.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "platform/prompter.h"

#include <QFontDatabase>

namespace {

constexpr int kMessageReadTypicals = 57409;
constexpr const char *kCaptions = "Captions";

} // namespace

void MainWindow::registerOptionsCommands()
{
    m_commands.add(res::Command::Options, [this] { showOptions(); });
}

void MainWindow::showOptions()
{
    Registry &registry = m_context.registry();
    // A copy of the settings from before the dialog, so outcomeOf can compare old and new values
    // after the accepted dialog's settings replace them.
    const Settings before = m_context.settings();
    OptionsDialog dialog(before,
        shell::captions(
            registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, kCaptions).value_or("")),
        m_context.programFolder(), QFontDatabase::families(), this);
    // Cancelling leaves the settings, the registry and the group untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Settings after = dialog.settings();
    m_context.settings() = after;
    // The captions reach the registry at once; the frame shows them from
    // the next start.
    registry.setString(
        RegistryRoot::CurrentUser, Settings::kPropertyKey, kCaptions, dialog.captionsSetting());
    // Called after setString so the captions value just set is part of what the user registry
    // saves.
    registry.saveUser();

    CGroup &group = m_context.group();
    // The group's environment is copied, changed and set back whole, so the group takes the new
    // user name and typical file.
    CGroup::Environment environment = group.environment();
    environment.userName = after.user;
    environment.userTypicalFile = after.typicalFile;
    group.setEnvironment(std::move(environment));

    // True only with an open group whose shared ".dat" file name is not empty; outcomeOf weighs it
    // with the before and after settings.
    const bool ownTypicals = m_context.hasGroup() && !group.sharedFile(".dat").empty();
    const optionsrules::Outcome outcome
        = optionsrules::outcomeOf(before, after, dialog.openGroupNow(), ownTypicals);
    if (outcome.reloadTypes) {
        m_context.types().setUserFile(after.typeFile);
        // When the group shares its type file, only the user file name changes here and the types
        // are not read again.
        if (!group.typeFileShared())
            m_context.types().loadTypes();
    }
    if (outcome.askTypicals
        && Prompter::current().showMessage(kMessageReadTypicals, PromptIcon::Question, PromptButtons::YesNo)
            == PromptAnswer::Yes)
        m_context.typicals().loadTypicals(after.typicalFile);
    // The board takes the new options whatever the outcome; opening a group comes last, after the
    // board has been shown.
    applyBoardOptions();
    if (outcome.scrollToOpen)
        m_board->dayView()->setHorizontalScroll(0);
    showBoard();
    if (outcome.openGroup)
        openGroup(after.group);
}
