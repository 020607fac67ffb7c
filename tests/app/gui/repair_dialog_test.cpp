#include "app/repair_dialog.h"
#include "platform/prompter.h"
#include "res/strings.h"
#include "storage/schedule_record.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QDir>
#include <gtest/gtest.h>

namespace {

std::string record(const std::string &content)
{
    ScheduleRecord r;
    r.setKind(RecordKind::Add);
    r.memberCode = "M1";
    r.content = content;
    r.start = DateTime::fromFields(2026, 7, 1, 9, 0);
    r.end = DateTime::fromFields(2026, 7, 1, 10, 0);
    return r.serialized();
}

TEST(RepairDialog, AsksFirstBacksUpAndReports)
{
    TempDir dir;
    const std::string complete = record("一") + record("二");
    const std::string damaged = complete + record("三").substr(0, 20);
    dir.write("g202607.sch", damaged);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    ScheduleFileRepairDialog dialog;
    dialog.setPauseMs(0);
    dialog.setPath(QString::fromStdString(dir.file("g202607.sch")));
    dialog.findChild<QCheckBox *>()->setChecked(true); // keep the last readable record

    prompter.queueAnswer(PromptAnswer::No);
    dialog.truncateTail();
    EXPECT_EQ(dir.read("g202607.sch"), damaged);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57434));
    EXPECT_EQ(prompter.prompts()[0].buttons, PromptButtons::YesNo);

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.truncateTail();
    EXPECT_EQ(dir.read("g202607.sch"), complete);
    EXPECT_EQ(prompter.prompts().back().text, res::message(57435));
    const QStringList backups = QDir(QString::fromStdString(dir.path())).entryList({ "g202607.sch.bak-*" });
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(dir.read(backups[0].toStdString()), damaged);

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.repairTargets(); // nothing left to repair
    EXPECT_EQ(prompter.prompts().back().text, res::message(57436));
    EXPECT_EQ(prompter.prompts().back().icon, PromptIcon::Information);
}

} // namespace
