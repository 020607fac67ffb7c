/*
 * Tests the main window as a whole: menus and command availability, display-mode cycling and the
 * captions that follow it, opening groups from calls and from command lines, navigation that
 * rereads the month, settings written on close, and what it hands to CSV export. The fixture
 * builds a context rooted in a temporary folder with its own registry files and a window on it,
 * but opens no group. makeGroup writes a two-member group file that tests open when they need one,
 * and the scripted prompter lets tests count and compare messages.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/menu_table.h"
#include "res/message_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
    }

    // A group "sales" with two members in the test folder.
    std::string makeGroup()
    {
        CGroup group;
        const std::string path = m_dir.file("sales.group");
        EXPECT_TRUE(group.create(path, "営業部", 0));
        EXPECT_GE(group.addMember("佐藤", "M1", "", false), 0);
        // Members are added in this order, so index 0 is 佐藤 (M1) and index 1 is 会議室 (R1); later
        // tests select by these indices.
        EXPECT_GE(group.addMember("会議室", "R1", "", true), 0);
        EXPECT_TRUE(group.save());
        return path;
    }

    // m_prompter is declared before m_guard, which is given it, and the folder before the context
    // and window, so those are destroyed before the folder.
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, MenusListEveryCommandAndEveryCommandIsBuilt)
{
    QStringList titles;
    for (QAction *menu : m_window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles,
        (QStringList { "ファイル", "スケジュール", "表示", "グループ", "メンバー", "ツール", "ヘルプ" }));
    // Refresh is enabled with no group open, unlike RefreshGroup checked below.
    EXPECT_TRUE(m_window->commands().isEnabled(res::Command::Refresh));
    // Every command of the menus is carried out by some part of the board.
    std::vector<const res::MenuItem *> items;
    // Only the top-level items and their direct children are gathered.
    for (const res::Menu &menu : res::mainMenu())
        for (const res::MenuItem &item : menu.items) {
            items.push_back(&item);
            for (const res::MenuItem &child : item.children)
                items.push_back(&child);
        }
    for (const res::MenuItem *item : items) {
        // Items with Command::None have nothing to run and are skipped.
        if (item->command != res::Command::None) {
            // Streaming the item's text names the failing menu entry in the test output.
            EXPECT_TRUE(m_window->commands().isAvailable(item->command)) << item->text;
        }
    }
    EXPECT_FALSE(m_window->commands().isEnabled(res::Command::RefreshGroup)); // no group yet
    EXPECT_EQ(m_window->statusText().toStdString(), res::message(57349));
}

TEST_F(MainWindowTest, F12CyclesTheModes)
{
    EXPECT_EQ(m_window->mode(), DisplayMode::List);
    // Three tabs, one per display mode; F12 walks them in tab order.
    EXPECT_EQ(m_window->findChild<QTabBar *>()->count(), 3);
    m_window->commands().execute(res::Command::NextMode);
    EXPECT_EQ(m_window->mode(), DisplayMode::Personal);
    EXPECT_EQ(m_window->statusText().toStdString(), res::message(57350));
    // No calendar component here: 57420, and F12 goes on to the first tab.
    m_window->commands().execute(res::Command::NextMode);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(57420));
    // List, not Personal: cycling goes on past the calendar, whereas CalendarMode in the next test
    // returns to the mode it came from.
    EXPECT_EQ(m_window->mode(), DisplayMode::List);
    EXPECT_EQ(m_window->findChild<QTabBar *>()->currentIndex(), 0);
}

TEST_F(MainWindowTest, ThePersonalModeStepsByMonthAndSaysSo)
{
    // Finds the action by its shortcut, since its text is what changes: F6 stands for PreviousDay
    // and F8 for any other command; an empty string means no action has that shortcut.
    const auto textOf = [this](res::Command command) {
        for (QAction *action : m_window->findChildren<QAction *>())
            if (action->shortcut() == QKeySequence(command == res::Command::PreviousDay ? "F6" : "F8"))
                return action->text();
        return QString();
    };
    EXPECT_EQ(textOf(res::Command::PreviousDay), QStringLiteral("前日へ(&P)"));
    m_window->setMode(DisplayMode::Personal);
    EXPECT_EQ(textOf(res::Command::PreviousDay), QStringLiteral("前月へ(&P)"));
    EXPECT_EQ(textOf(res::Command::NextDay), QStringLiteral("翌月へ(&N)"));
    m_window->setMode(DisplayMode::List);
    EXPECT_EQ(textOf(res::Command::NextDay), QStringLiteral("翌日へ(&N)"));
}

TEST_F(MainWindowTest, TheCalendarModeWithoutItsComponentReturnsToThePreviousMode)
{
    m_window->setMode(DisplayMode::Personal);
    m_window->commands().execute(res::Command::CalendarMode);
    EXPECT_EQ(m_window->mode(), DisplayMode::Personal);
    // The stored mode stays 1, the Personal mode, and the tab bar stays on index 1; both are left
    // as they were before the command.
    EXPECT_EQ(m_context->settings().mode, 1);
    EXPECT_EQ(m_window->findChild<QTabBar *>()->currentIndex(), 1);
}

TEST_F(MainWindowTest, TheCalendarModeShowsItsComponent)
{
    // The program folder gets a link to the calendar library before any context is built on it.
    const std::string folder = m_dir.file("program");
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(
        VELMORA_TEST_LIB_DIR "/stand_in/almanor/libalmanor.so", folder + "/libalmanor.so");
    const std::string log = m_dir.file("almanor.log");
    ::setenv("VELMORA_STANDIN_SCRIPT", "0=120", 1);
    ::setenv("VELMORA_STANDIN_LOG", log.c_str(), 1);
    // A separate context rooted at the program folder, since the fixture's context points at the
    // temp folder, which has no library in it.
    AppContext context(
        folder + "/", std::make_unique<Registry>(folder + "/user.reg", folder + "/machine.reg"));
    // Mode 2 stored in the settings asks the new window to start in the calendar mode.
    context.settings().mode = 2; // the calendar mode of the last run
    MainWindow window(context);
    // Lets work queued during construction run before the mode is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.mode(), DisplayMode::Calendar);
    EXPECT_TRUE(m_prompter.prompts().empty());
    // Printing in the calendar mode is the component's (code 1).
    ASSERT_TRUE(window.openGroup(makeGroup(), DateTime::fromFields(2026, 7, 31)));
    // The log is deleted so its first line comes from Print and not from startup.
    std::filesystem::remove(log);
    window.commands().execute(res::Command::Print);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    ::unsetenv("VELMORA_STANDIN_LOG");
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 is a prefix check: the first logged call must start with "ParseCommand
    // 1 ".
    EXPECT_EQ(first.rfind("ParseCommand 1 ", 0), 0u) << first;
    // From the calendar mode, NextMode wraps round to List.
    window.commands().execute(res::Command::NextMode);
    EXPECT_EQ(window.mode(), DisplayMode::List);
}

TEST_F(MainWindowTest, OpensAGroupAndNavigatesByDayAndMonth)
{
    const std::string path = makeGroup();
    ASSERT_TRUE(m_window->openGroup(path, DateTime::fromFields(2026, 7, 31)));
    EXPECT_EQ(m_context->group().name(), "営業部");
    EXPECT_TRUE(m_window->commands().isEnabled(res::Command::RefreshGroup));

    // A record for 1 August is written straight to the August month file, behind the window's
    // back.
    ScheduleFile file(&m_context->group());
    file.setMonth(2026, 8, path);
    ScheduleRecord r;
    r.memberCode = "M1";
    r.start = DateTime::fromFields(2026, 8, 1, 9, 0);
    r.end = DateTime::fromFields(2026, 8, 1, 10, 0);
    // add returns the new record's index, 0 as the file's first record.
    ASSERT_EQ(file.add(r), 0);

    m_window->commands().execute(res::Command::NextDay); // into August: its month is read
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 8, 1));
    ASSERT_EQ(m_context->monthSchedules().size(), 1u);
    m_window->setMode(DisplayMode::Personal);
    // Trace: the Personal mode steps by month, so 1 August goes back to 1 July, which has no
    // records, and the month list empties.
    m_window->commands().execute(res::Command::PreviousDay);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 7, 1));
    EXPECT_TRUE(m_context->monthSchedules().empty());
}

TEST_F(MainWindowTest, TheSelectedMemberIsRememberedAtExit)
{
    ASSERT_TRUE(m_window->openGroup(makeGroup(), DateTime::fromFields(2026, 7, 31)));
    // Index 1 is 会議室, whose code R1 is what must be stored.
    m_context->group().select(1);
    m_window->close();
    ASSERT_TRUE(m_context->saveAtExit());
    // A fresh Registry over the same files shows that saveAtExit reached disk, not just memory.
    const Registry stored(m_dir.file("user.reg"), m_dir.file("machine.reg"));
    // The selected member is kept per group, looked up here by the group name.
    EXPECT_EQ(Settings::selectedMember(stored, "営業部"), "R1");
}

TEST_F(MainWindowTest, TheBoardUsesTheConfiguredFont)
{
    // Any installed family other than the application's own.
    QString other;
    // other keeps the last family that differs and stays empty, failing the assertion, if the
    // application's family is the only one installed.
    for (const QString &family : QFontDatabase::families())
        if (family != QApplication::font().family())
            other = family;
    ASSERT_FALSE(other.isEmpty());
    m_context->settings().font = other.toStdString();
    m_window->commands().execute(res::Command::ToggleStripes); // the board takes the settings again
    // The day view's options carry the family name exactly as set in the settings.
    EXPECT_EQ(m_window->board()->dayView()->options().font, other.toStdString());
}

TEST_F(MainWindowTest, AboutTheExtensionKitSaysWhetherItIsThereAndWhere)
{
    m_window->commands().execute(res::Command::ExtensionAbout);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // The message starts with the not-installed text and also names the folder that was searched,
    // the test folder.
    EXPECT_EQ(m_prompter.prompts()[0].text.rfind("拡張キットがインストールされていません。", 0), 0u);
    EXPECT_NE(m_prompter.prompts()[0].text.find(m_dir.path()), std::string::npos);
}

TEST_F(MainWindowTest, AMissingNoticeViewerIsNamed)
{
    m_window->commands().execute(res::Command::StartNoticeViewer);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::noticeViewerMissing);
}

TEST_F(MainWindowTest, TheWindowHasTheProgramsIcon)
{
    // The icon file is copied into the context's folder before a second window is built, so that
    // construction can find it; the fixture's window was built before the file existed.
    std::filesystem::copy_file(VELMORA_TEST_BIN_DIR "/plannora.svg", m_dir.file("plannora.svg"));
    MainWindow window(*m_context);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
}

TEST_F(MainWindowTest, FileNameCheckWithoutAGroup)
{
    m_window->commands().execute(res::Command::ShowFileName);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_NE(
        m_prompter.prompts()[0].text.find("現在グループファイルは開かれていません。"), std::string::npos);
    EXPECT_EQ(m_prompter.prompts()[0].buttons, PromptButtons::Ok);
}

TEST_F(MainWindowTest, PlacementIsStoredOnClose)
{
    m_context->settings().wndLeft = 50;
    m_context->settings().wndTop = 60;
    m_context->settings().wndRight = 850;
    m_context->settings().wndBottom = 660;
    // window set to 2 makes showPlaced maximize the window, as checked next.
    m_context->settings().window = 2;
    m_window->showPlaced();
    EXPECT_TRUE(m_window->isMaximized());
    m_window->close();
    EXPECT_EQ(m_context->settings().window, 2);
    // Closing a maximized window keeps the stored normal rectangle rather than writing the
    // maximized one over it.
    EXPECT_EQ(m_context->settings().wndRight, 850); // the normal rectangle is kept
    EXPECT_EQ(m_context->settings().b0Pos, 0);
    // The toolbar's position and its height as laid out are written back on close.
    EXPECT_EQ(m_context->settings().b0Height, m_window->findChild<QToolBar *>()->height());
    EXPECT_GT(m_context->settings().b0Height, 0);
}

TEST_F(MainWindowTest, EnterOfBothKeysOpensThePropertiesAndTheGroupSelectorOffersOtherFolders)
{
    QAction *properties = nullptr;
    for (QAction *action : m_window->findChildren<QAction *>())
        if (action->text() == QStringLiteral("プロパティ(&W)..."))
            properties = action;
    ASSERT_NE(properties, nullptr);
    // Both Return and the keypad's Enter open the properties, in this order.
    EXPECT_EQ(properties->shortcuts(),
        (QList<QKeySequence> { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) }));

    ASSERT_TRUE(m_window->openGroup(makeGroup(), DateTime::fromFields(2026, 7, 31)));
    const QComboBox *groups = m_window->findChild<QComboBox *>();
    ASSERT_NE(groups, nullptr);
    // At least the opened group plus the trailing entry that offers other folders.
    ASSERT_GE(groups->count(), 2);
    EXPECT_EQ(groups->itemText(groups->count() - 1), QStringLiteral("（他のフォルダから選択...）"));
    EXPECT_EQ(groups->currentText(), QStringLiteral("営業部"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, StartsOnWhatTheCommandLineNames)
{
    const std::string path = makeGroup();
    // A month file opens its group at the 1st of its month, the file name's
    // ".GROUP" found in any letter case.
    m_window->openStartRequest(interpretCommandLine(m_dir.file("sales202607.sch"), ""));
    // Trace: sales202607.sch yields sales.group in the same folder and the 1st of its month, 1
    // July 2026, with no prompt.
    EXPECT_EQ(m_context->group().path(), path);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 7, 1));
    EXPECT_TRUE(m_prompter.prompts().empty());

    m_window->openStartRequest(interpretCommandLine(m_dir.file("other202607.sch"), ""));
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // other202607.sch has no group file beside it, so the window reports message 57376 instead.
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(57376));

    m_window->setMode(DisplayMode::Personal);
    // A tab-separated group path, date and ".CASCADE" opens 15 September and ends in the List mode
    // even though Personal was set just before.
    m_window->openStartRequest(interpretCommandLine(path + "\t20260915\t.CASCADE", ""));
    EXPECT_EQ(m_window->mode(), DisplayMode::List);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 9, 15));
}

TEST_F(MainWindowTest, EmptyCommandLineWithoutAGroupSettingOpensNothing)
{
    // With no command line and no stored group setting nothing is opened and nothing is asked.
    m_window->openStartRequest(interpretCommandLine("", ""));
    EXPECT_FALSE(m_context->hasGroup());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

} // namespace

namespace {

TEST_F(MainWindowTest, CsvExportTakesWhatTheBoardShows)
{
    const std::string path = makeGroup();
    // A ScheduleFile given no group, writing straight to the July month file of the group path.
    ScheduleFile file(nullptr);
    file.setMonth(2026, 7, path);
    for (int day : { 14, 15 }) {
        ScheduleRecord r;
        r.memberCode = "M1";
        r.content = "会議" + std::to_string(day);
        r.start = DateTime::fromFields(2026, 7, day, 9, 0);
        r.end = DateTime::fromFields(2026, 7, day, 10, 0);
        ASSERT_GE(file.add(r), 0);
    }
    ASSERT_TRUE(m_window->openGroup(path, DateTime::fromFields(2026, 7, 14)));

    CsvExportInput listed = m_window->shownSchedules();
    EXPECT_EQ(listed.mode, CsvExportInput::Mode::List);
    // Trace: two records on 14 and 15 July, but the List mode shows only the 14th, the opened day.
    ASSERT_EQ(listed.schedules.size(), 1u); // the displayed day only
    EXPECT_EQ(listed.schedules[0].record.content, "会議14");
    EXPECT_EQ(listed.schedules[0].memberName, "佐藤");

    // Index 0 is 佐藤, whose month the Personal mode then shows.
    m_context->group().select(0);
    m_window->setMode(DisplayMode::Personal);
    CsvExportInput month = m_window->shownSchedules();
    ASSERT_EQ(month.schedules.size(), 2u); // the shown member's month
    // Both records come back in day order, so the second row is 15 July.
    EXPECT_EQ(month.schedules[1].rowDate, DateTime::fromFields(2026, 7, 15));
}

} // namespace
