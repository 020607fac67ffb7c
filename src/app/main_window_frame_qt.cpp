// The frame's remaining commands: choosing the date, the web pages and the
// extension kit's version.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/date_choice_dialog.h"
#include "app/web_pages.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/popup_anchor_qt.h"
#include "platform/prompter.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/message_texts.h"

#include <QToolButton>

namespace {

constexpr int kMessageMemberMove = 57382;

} // namespace

// The member-move web page opens only after the user answers Yes to the question message.
void MainWindow::registerFrameCommands()
{
    CCommandHandler &c = m_commands;
    c.add(res::Command::ChooseDate, [this] { chooseDate(); });
    c.add(res::Command::MoveMembersBetweenGroups, [this] {
        if (Prompter::current().showMessage(kMessageMemberMove, PromptIcon::Question, PromptButtons::YesNo)
            == PromptAnswer::Yes)
            webpages::open(m_context.registry(), webpages::Page::MemberMove);
    });
    c.add(res::Command::HomePage, [this] { webpages::open(m_context.registry(), webpages::Page::Home); });
    c.add(res::Command::ExtensionHomePage,
        [this] { webpages::open(m_context.registry(), webpages::Page::ExtensionHome); });
    c.add(res::Command::ExtensionVersion, [this] {
        Prompter &prompter = Prompter::current();
        // The version message names the library's full path when the extension is loaded.
        // Otherwise it gives a fixed missing-extension text.
        if (m_context.extension().isAvailable())
            prompter.show(res::format(res::text::extensionInstalled,
                              (m_context.programFolder() + ExtensionComponent::kLibraryName).c_str()),
                PromptIcon::Information, PromptButtons::Ok);
        else
            prompter.show(res::text::extensionMissing, PromptIcon::Information, PromptButtons::Ok);
    });
}

// The list mode picks the date under the control bar's date button; the
// other modes ask in a dialog.
void MainWindow::chooseDate()
{
    // In the other modes, the date changes only when the dialog is accepted.
    if (m_mode != DisplayMode::List) {
        DateChoiceDialog dialog(m_context.date(), this);
        if (dialog.exec() == QDialog::Accepted)
            goToDate(dialog.date());
        return;
    }
    const auto f = m_context.date().fields();
    // The factory runs only when toggle opens a popup. It takes the date as captured when
    // chooseDate was called; a date with no fields passes 0 for year, month and day.
    m_datePopup->toggle(m_dateButton, [this, f]() -> QWidget * {
        auto *popup = new CalendarPopupWidget(
            m_context.holidays(), f ? f->year : 0, f ? f->month : 0, f ? f->day : 0,
            [this](int y, int m, int d) { goToDate(DateTime::fromFields(y, m, d)); },
            uint32_t(m_context.settings().calSize), this);
        // The popup reports its size as a packed value, and it is stored in settings.calSize. Each
        // new popup is built from that setting, so it opens at the size the user left.
        popup->setSizeKeeper([this](uint32_t packed) { m_context.settings().calSize = int(packed); });
        showPopupUnder(popup, m_dateButton);
        return popup;
    });
}
