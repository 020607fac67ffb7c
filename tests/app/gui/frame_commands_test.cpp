/*
 * Tests the main window's frame commands on a group "営業部" created with no members and opened on 14
 * July 2026, with a scripted prompter catching the prompts. The fixture writes the group file
 * first, then builds a context over two per-test registry files and a window on it, and opens the
 * group. Each test runs commands through the window's command table and checks the popup, the
 * modal dialog, the context date or the queued prompts.
 */
#include "app/app_context.h"
#include "app/date_choice_dialog.h"
#include "app/main_window.h"
#include "app/web_pages.h"
#include "board/popups/calendar_popup_widget.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FrameCommandsTest : public testing::Test {
protected:
    FrameCommandsTest()
    {
        // The group file is written through a local CGroup before any window exists, so openGroup
        // below finds it on disk.
        CGroup group;
        EXPECT_TRUE(group.create(m_path, "営業部", 0));
        group.leaveEditMode();
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
        // The 14 July opened here is the day the date dialog is expected to preselect in
        // ChooseDateAsksInADialogInThePersonalMode.
        EXPECT_TRUE(m_window->openGroup(m_path, DateTime::fromFields(2026, 7, 14)));
    }

    // Declaration order matters: m_dir is built before m_path, whose initializer calls m_dir.file,
    // and m_prompter before m_guard, which is given it; destruction runs in reverse, so the window
    // and context go before the folder.
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::string m_path = m_dir.file("sales.group");
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(FrameCommandsTest, ChooseDateOpensTheControlBarsCalendarInTheListMode)
{
    // The window is shown first because a child of a hidden window reports isVisible false even
    // when it has been opened.
    m_window->show();
    m_window->commands().execute(res::Command::ChooseDate);
    auto *popup = m_window->findChild<CalendarPopupWidget *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    m_window->commands().execute(res::Command::ChooseDate); // a second press closes it
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(FrameCommandsTest, ChooseDateAsksInADialogInThePersonalMode)
{
    m_window->setMode(DisplayMode::Personal);
    // execute does not return until the modal dialog closes, so the checks are queued with a zero
    // timer that fires inside the dialog's own event loop.
    const auto choose = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto *d = qobject_cast<DateChoiceDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->calendar()->selectedDate(), QDate(2026, 7, 14));
            d->calendar()->setSelectedDate(QDate(2026, 9, 3));
            ok ? d->accept() : d->reject();
        });
    };
    // Rejecting after moving the selection to 3 September must leave the context on 14 July; the
    // accepted run below takes 3 September.
    choose(false);
    m_window->commands().execute(res::Command::ChooseDate);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 7, 14));
    choose(true);
    m_window->commands().execute(res::Command::ChooseDate);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 9, 3));
}

TEST_F(FrameCommandsTest, WebPagesComeOnlyFromTheMachineSettings)
{
    m_window->commands().execute(res::Command::HomePage);
    // Answers are queued before the command that asks; this No answers the first YesNo question.
    m_prompter.queueAnswer(PromptAnswer::No);
    m_window->commands().execute(res::Command::MoveMembersBetweenGroups);
    m_prompter.queueAnswer(PromptAnswer::Yes);
    m_window->commands().execute(res::Command::MoveMembersBetweenGroups);
    // Trace of the four prompts: HomePage names its missing page; the first move command asks the
    // YesNo question and stops on No; the second asks again and, on Yes, names its missing page.
    ASSERT_EQ(m_prompter.prompts().size(), 4u);
    EXPECT_NE(m_prompter.prompts()[0].text.find("「HomePage」"), std::string::npos);
    EXPECT_EQ(m_prompter.prompts()[1].text, res::message(57382));
    EXPECT_EQ(m_prompter.prompts()[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(m_prompter.prompts()[2].text, res::message(57382));
    EXPECT_NE(m_prompter.prompts()[3].text.find("「MemberMovePage」"), std::string::npos);

    // An address written under the LocalMachine root is what webpages::address returns for the
    // Home page.
    m_context->registry().setString(
        RegistryRoot::LocalMachine, webpages::kKey, "HomePage", "http://intranet.example/plannora/");
    EXPECT_EQ(
        webpages::address(m_context->registry(), webpages::Page::Home), "http://intranet.example/plannora/");
}

TEST_F(FrameCommandsTest, TheExtensionsVersionSaysWhetherItIsInstalled)
{
    // The test folder holds no extension, so the version command reports it as not installed.
    m_window->commands().execute(res::Command::ExtensionVersion);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "拡張キットがインストールされていません。");
}

} // namespace
