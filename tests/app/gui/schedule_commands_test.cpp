#include "app/app_context.h"
#include "app/main_window.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/form_texts.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The frame's schedule commands on a group "sales" whose member 佐藤 has
// 9:00-10:00 on 14 July 2026, the day shown.
class ScheduleCommandsTest : public testing::Test {
protected:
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
        ASSERT_EQ(file.add(r), 0);
        ASSERT_TRUE(m_window->openGroup(m_path, DateTime::fromFields(2026, 7, 14)));
        m_prompter.clear();
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    std::string m_path;
};

TEST_F(ScheduleCommandsTest, DeleteAsksAndRemovesTheSelectedSchedule)
{
    ASSERT_TRUE(m_window->board()->dayView()->flashRecord(0));
    // Cancel leaves the schedule; OK appends its delete transaction.
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    m_window->commands().execute(res::Command::DeleteSchedule);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text,
        "以下のスケジュールを削除します。よろしいですか？\r\n\r\n　内容： 会議\r\n"
        "　日付： 2026年7月14日(火)\r\n　対象： 佐藤\r\n　備考： 資料");
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Question);
    m_prompter.queueAnswer(PromptAnswer::Ok);
    m_window->commands().execute(res::Command::DeleteSchedule);

    ScheduleFile reread(nullptr);
    reread.setMonth(2026, 7, m_path);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.recordCount(), 2);
    EXPECT_TRUE(reread.record(1).isDelete());
    EXPECT_EQ(reread.record(1).target, 0);
    EXPECT_TRUE(m_window->shownSchedules().schedules.empty());
}

TEST_F(ScheduleCommandsTest, NewScheduleCommandOnlyTellsHow)
{
    m_window->commands().execute(res::Command::NewSchedule);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::newScheduleGuidance);
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Information);
}

} // namespace
