/*
 * Runs the main window's list output and checks the HTML file it writes and the prompt it raises.
 * The fixture builds the group and its August schedules on disk, opens the group on the 3rd and
 * points the output at a file in the temporary folder. It then empties the prompts, so each test
 * sees only the prompts of its own command. PATH is narrowed for the fixture's life and restored
 * in the destructor.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The window's output commands on a group of two members with a schedule on
// the 3rd and one on the 4th of August 2026.
class MainWindowOutputsTest : public testing::Test {
protected:
    MainWindowOutputsTest()
    {
        // The list is written, but no browser is started from a test.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", m_dir.path().c_str(), 1);
        // The registry is backed by two files in the temporary folder.
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_context->settings().htmlOutputFile = m_dir.file("list.html");
        m_window = std::make_unique<MainWindow>(*m_context);

        CGroup group;
        const std::string path = m_dir.file("sales.group");
        EXPECT_TRUE(group.create(path, "営業部", 0));
        EXPECT_GE(group.addMember("佐藤", "M1", "", false), 0);
        EXPECT_GE(group.addMember("会議室", "R1", "", true), 0);
        // Saved so that openGroup below reads the group from disk.
        EXPECT_TRUE(group.save());
        ScheduleFile file(&group);
        file.setMonth(2026, 8, path);
        for (const int day : { 3, 4 }) {
            ScheduleRecord r;
            r.memberCode = "M1";
            r.content = day == 3 ? "三日の会議" : "四日の外出";
            r.start = DateTime::fromFields(2026, 8, day, 9, 0);
            r.end = DateTime::fromFields(2026, 8, day, 10, 0);
            EXPECT_GE(file.add(r), 0);
        }
        // Opens on 3 August, the displayed day that a No answer limits the list to.
        EXPECT_TRUE(m_window->openGroup(path, DateTime::fromFields(2026, 8, 3)));
        m_prompter.clear();
    }

    ~MainWindowOutputsTest() override { ::setenv("PATH", m_path.c_str(), 1); }

    // The file is written in CP932, so it is decoded before searching for Japanese text.
    std::string list() const { return textcodec::cp932ToUtf8(m_dir.read("list.html")); }

    TempDir m_dir;
    std::string m_path;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowOutputsTest, TheListModeAsksForTheMonthOrTheDay)
{
    const struct {
        PromptAnswer answer;
        bool third, fourth;
    } cases[] = {
        { PromptAnswer::Yes, true, true },
        { PromptAnswer::No, true, false },
    };
    // Yes lists the month, with both the 3rd and the 4th; No lists only the displayed 3rd.
    for (const auto &c : cases) {
        m_prompter.clear();
        m_prompter.queueAnswer(c.answer);
        m_window->commands().execute(res::Command::HtmlList);
        ASSERT_EQ(m_prompter.prompts().size(), 1u);
        EXPECT_EQ(m_prompter.prompts()[0].text, res::message(57441));
        EXPECT_EQ(m_prompter.prompts()[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(list().find("三日の会議") != std::string::npos, c.third);
        EXPECT_EQ(list().find("四日の外出") != std::string::npos, c.fourth);
    }
    // Cancel writes nothing.
    m_dir.write("list.html", "");
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    m_window->commands().execute(res::Command::HtmlList);
    EXPECT_EQ(m_dir.read("list.html"), "");
}

TEST_F(MainWindowOutputsTest, ThePersonalModeWritesTheMonthWithoutAsking)
{
    // In personal mode the month is written with no prompt, so the 4th appears though the window
    // shows the 3rd.
    m_window->setMode(DisplayMode::Personal);
    m_window->commands().execute(res::Command::HtmlList);
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_NE(list().find("四日の外出"), std::string::npos);
    // The import and print commands are enabled in this mode.
    EXPECT_TRUE(m_window->commands().isEnabled(res::Command::ImportCsv));
    EXPECT_TRUE(m_window->commands().isEnabled(res::Command::Print));
}

} // namespace
