/*
 * Runs the frame's schedule commands against a one-member group with a single 14 July record,
 * opened in a window whose prompter queue is cleared after setup so each test sees only its own
 * prompts. WithExtension builds a second context and window over a program folder linked to the
 * extension library, on the same group file, so both windows share the month file on disk; tests
 * set the library's script variable before building it and unset it after. Results are checked by
 * reloading the month file with a separate ScheduleFile, where deletes and changes show as
 * appended records pointing at their target by index.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/edit/schedule_clipboard_qt.h"
#include "board/edit/schedule_sheet_dialog.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/form_texts.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The frame's schedule commands on a group "sales" whose member 佐藤 has
// 9:00-10:00 on 14 July 2026, the day shown.
class ScheduleCommandsTest : public testing::Test {
protected:
    // SetUp rather than a constructor, so that an ASSERT failure here stops the test before its
    // body runs.
    void SetUp() override
    {
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
        CGroup group;
        m_path = m_dir.file("sales.group");
        ASSERT_TRUE(group.create(m_path, "営業部", 0));
        ASSERT_GE(group.addMember("佐藤", "M1", "", false), 0);
        ASSERT_TRUE(group.save());
        ScheduleFile file(nullptr);
        file.setMonth(2026, 7, m_path);
        ScheduleRecord r;
        r.memberCode = "M1";
        r.content = "会議";
        r.remarks = "資料";
        r.start = DateTime::fromFields(2026, 7, 14, 9, 0);
        r.end = DateTime::fromFields(2026, 7, 14, 10, 0);
        // The meeting is the month file's first record, index 0, which the tests flash and target.
        ASSERT_EQ(file.add(r), 0);
        ASSERT_TRUE(m_window->openGroup(m_path, DateTime::fromFields(2026, 7, 14)));
        // Prompts raised while opening the group are dropped so each test counts only its own.
        m_prompter.clear();
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    std::string m_path;
};

// A copy of the board whose program folder holds the (stand-in) extension,
// on the same group.
struct WithExtension {
    WithExtension(const TempDir &dir, const std::string &groupPath)
        : folder(programFolder(dir))
    {
        EXPECT_TRUE(window.openGroup(groupPath, DateTime::fromFields(2026, 7, 14)));
    }

    // The folder with the extension in it, before the board looks for it.
    static std::string programFolder(const TempDir &dir)
    {
        const std::string folder = dir.file("program");
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(
            VELMORA_TEST_LIB_DIR "/stand_in/torex/libtorex.so", folder + "/libtorex.so");
        return folder;
    }

    // Declared before context and window so it is filled, and the library linked, before they are
    // built from it.
    std::string folder;
    AppContext context { folder + "/",
        std::make_unique<Registry>(folder + "/user.reg", folder + "/machine.reg") };
    MainWindow window { context };
};

TEST_F(ScheduleCommandsTest, DeleteAsksAndRemovesTheSelectedSchedule)
{
    // The commands act on the record the day view has flashed; index 0 is the setup's 9:00
    // meeting.
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(0));
    // Cancel leaves the schedule; OK appends its delete transaction.
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    m_window->commands().execute(res::Command::DeleteSchedule);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // The question lists content, date with weekday, member and remarks, separated by CRLF and
    // full-width spaces.
    EXPECT_EQ(m_prompter.prompts()[0].text,
        "以下のスケジュールを削除します。よろしいですか？\r\n\r\n　内容： 会議\r\n"
        "　日付： 2026年7月14日(火)\r\n　対象： 佐藤\r\n　備考： 資料");
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Question);
    m_prompter.queueAnswer(PromptAnswer::Ok);
    m_window->commands().execute(res::Command::DeleteSchedule);

    ScheduleFile reread(nullptr);
    reread.setMonth(2026, 7, m_path);
    ASSERT_TRUE(reread.load());
    // Trace: the original record stays and a delete record is appended as index 1, pointing at
    // index 0.
    ASSERT_EQ(reread.recordCount(), 2);
    EXPECT_TRUE(reread.record(1).isDelete());
    EXPECT_EQ(reread.record(1).target, 0);
    // The board no longer shows the deleted schedule.
    EXPECT_TRUE(m_window->shownSchedules().schedules.empty());
}

TEST_F(ScheduleCommandsTest, NewScheduleCommandOnlyTellsHow)
{
    m_window->commands().execute(res::Command::NewSchedule);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::newScheduleGuidance);
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Information);
}

TEST_F(ScheduleCommandsTest, CopyAndCutPutTheScheduleOnTheClipboardAndPasteTakesItInHand)
{
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(0));
    m_window->commands().execute(res::Command::Copy);
    ScheduleFile reread(nullptr);
    reread.setMonth(2026, 7, m_path);
    ASSERT_TRUE(reread.load());
    // Copy leaves the month file at one record.
    EXPECT_EQ(reread.recordCount(), 1);
    ASSERT_TRUE(scheduleclipboard::payload());
    EXPECT_EQ(ScheduleClip::decode(*scheduleclipboard::payload())->content, "会議");

    // A cut deletes without a question.
    m_window->commands().execute(res::Command::Cut);
    EXPECT_TRUE(m_prompter.prompts().empty());
    ASSERT_TRUE(reread.load());
    // The cut appended a delete record without asking first.
    ASSERT_EQ(reread.recordCount(), 2);
    EXPECT_TRUE(reread.record(1).isDelete());

    EXPECT_TRUE(m_window->commands().isEnabled(res::Command::Paste));
    m_window->commands().execute(res::Command::Paste);
    // Paste does not write a record; it puts the day view into its pasting state.
    EXPECT_TRUE(m_window->board()->dayView()->isPasting());
}

TEST_F(ScheduleCommandsTest, ATentativeScheduleIsConfirmedOnlyThroughTheExtension)
{
    ScheduleFile file(nullptr);
    file.setMonth(2026, 7, m_path);
    ScheduleRecord r;
    r.memberCode = "M1";
    r.content = "仮押さえ";
    r.kindAndFlags = scheduleflags::TentativeMark;
    r.start = DateTime::fromFields(2026, 7, 14, 13, 0);
    r.end = DateTime::fromFields(2026, 7, 14, 14, 0);
    // The tentative record becomes index 1 after the meeting.
    ASSERT_EQ(file.add(r), 1);
    // refresh makes the fixture's board read the record written behind its back.
    m_window->refresh();
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(1));
    EXPECT_FALSE(m_window->commands().isEnabled(res::Command::ConfirmTentative)); // no extension here

    // The member's password is given and the extension allows it.
    ::setenv("VELMORA_STANDIN_SCRIPT", "2=1;11=1;23=1", 1);
    WithExtension board(m_dir, m_path);
    MainWindow &window = board.window;
    ASSERT_TRUE(window.board()->dayView()->flashRecord(1));
    EXPECT_TRUE(window.commands().isEnabled(res::Command::ConfirmTentative));
    window.commands().execute(res::Command::ConfirmTentative);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    // The local file object is reloaded to see what the extension window appended.
    ASSERT_TRUE(file.load());
    ASSERT_EQ(file.recordCount(), 3);
    EXPECT_TRUE(file.record(2).isModify());
    EXPECT_EQ(file.record(2).target, 1);
    // Trace: the modify record, index 2, targets index 1, clears TentativeMark and sets Confirmed.
    EXPECT_EQ(file.record(2).flags() & scheduleflags::TentativeMark, 0u);
    EXPECT_EQ(file.record(2).flags() & scheduleflags::Confirmed, scheduleflags::Confirmed);
    // The board shows the confirmed schedule in its place.
    ASSERT_TRUE(window.board()->dayView()->flashRecord(2));
    EXPECT_FALSE(window.commands().isEnabled(res::Command::ConfirmTentative));
}

TEST_F(ScheduleCommandsTest, ThePropertySheetHandsItsButtonToTheFrame)
{
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(0));
    QTimer::singleShot(0, [] {
        auto *sheet = qobject_cast<ScheduleSheetDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        // Without the extension the sheet's Confirm button is hidden.
        EXPECT_FALSE(sheet->button(ScheduleSheetDialog::Choice::Confirm)->isVisibleTo(sheet));
        // With VELMORA_SCREENSHOT_DIR set, keeps a picture of the sheet to look at.
        if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
            sheet->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/schedule_sheet.png"));
        // Clicking Delete hands the choice to the frame, whose delete question gets the Cancel
        // queued below.
        sheet->button(ScheduleSheetDialog::Choice::Delete)->click();
    });
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    m_window->commands().execute(res::Command::ScheduleProperties);
    // The delete command asked its question.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text.rfind("以下のスケジュールを削除します。", 0), 0u);
}

TEST_F(ScheduleCommandsTest, AnotherRunningCopySeesTheChangeAtItsNextRefresh)
{
    // A second context on the same folder but with its own registry files, like another running
    // copy.
    AppContext otherContext(m_dir.path() + "/",
        std::make_unique<Registry>(m_dir.file("other.reg"), m_dir.file("other-machine.reg")));
    MainWindow other(otherContext);
    ASSERT_TRUE(other.openGroup(m_path, DateTime::fromFields(2026, 7, 14)));
    ASSERT_EQ(other.shownSchedules().schedules.size(), 1u);

    // This copy cuts the schedule.
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(0));
    m_window->commands().execute(res::Command::Cut);
    // The other window keeps its old view until it rereads the file.
    EXPECT_EQ(other.shownSchedules().schedules.size(), 1u); // not yet refreshed
    other.refresh();
    EXPECT_TRUE(other.shownSchedules().schedules.empty());
}

TEST_F(ScheduleCommandsTest, AScheduleWhoseKeyIsNotGivenIsNeitherChangedNorDeletedNorCut)
{
    ScheduleFile file(nullptr);
    file.setMonth(2026, 7, m_path);
    ScheduleRecord r;
    r.memberCode = "M1";
    r.content = "保護付き";
    r.setProtection("KEY");
    r.start = DateTime::fromFields(2026, 7, 14, 13, 0);
    r.end = DateTime::fromFields(2026, 7, 14, 14, 0);
    // The protected record is index 1.
    ASSERT_EQ(file.add(r), 1);
    // The extension checks the key and the user does not give it.
    ::setenv("VELMORA_STANDIN_SCRIPT", "8=0;23=1", 1);
    WithExtension board(m_dir, m_path);
    ASSERT_TRUE(board.window.board()->dayView()->flashRecord(1));
    board.window.commands().execute(res::Command::DeleteSchedule);
    board.window.commands().execute(res::Command::ChangeSchedule);
    board.window.commands().execute(res::Command::Cut);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    std::vector<std::string> texts;
    for (const auto &p : m_prompter.prompts())
        texts.push_back(p.text);
    // Delete and change each report a refusal; the cut reports nothing, giving exactly two
    // prompts.
    EXPECT_EQ(texts,
        (std::vector<std::string> {
            "このスケジュールは削除できません。", "このスケジュールは変更できません。" }));
    ASSERT_TRUE(file.load());
    // Nothing was appended: the file still holds the two records written before.
    EXPECT_EQ(file.recordCount(), 2);
}

} // namespace

namespace {

// Collects the code field of each log line read as a name, a code and two numbers; lines that do
// not parse that way are skipped.
std::vector<int> torexCodes(const std::string &logPath)
{
    std::vector<int> codes;
    std::ifstream log(logPath);
    std::string name;
    int code = 0;
    long a = 0, b = 0;
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        if (fields >> name >> code >> a >> b)
            codes.push_back(code);
    }
    return codes;
}

TEST_F(ScheduleCommandsTest, TheExtensionsOwnSettingsAndItsRegistrationOnFirstUse)
{
    // The log variable is set before the window is built so the library logs from the start.
    const std::string log = m_dir.file("torex.log");
    ::setenv("VELMORA_STANDIN_LOG", log.c_str(), 1);
    ::setenv("VELMORA_STANDIN_SCRIPT", "23=0", 1);
    {
        WithExtension board(m_dir, m_path);
        MainWindow &window = board.window;
        ASSERT_TRUE(window.commands().isEnabled(res::Command::UsualDeleteKey));
        // The log is deleted so only calls made by the commands below are counted.
        std::filesystem::remove(log);
        window.runCommand(res::Command::UsualDeleteKey);
        QCoreApplication::processEvents(); // the registration runs after the command
        window.runCommand(res::Command::UsualPassword);
        QCoreApplication::processEvents();
        // 9, then the first-use question 23 and, answered 0, the registration
        // (13); the registration is offered once a run.
        EXPECT_EQ(torexCodes(log), (std::vector<int> { 9, 23, 13, 13 }));
    }
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    ::unsetenv("VELMORA_STANDIN_LOG");
    // Without the extension the commands are disabled.
    EXPECT_FALSE(m_window->commands().isEnabled(res::Command::UsualPassword));
}

} // namespace
