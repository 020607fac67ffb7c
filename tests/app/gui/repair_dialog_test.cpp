/*
 * Tests the schedule-file repair dialog on month files built from serialized records, with a
 * scripted prompter answering its questions. record() gives one serialized Add record for member
 * M1 on 1 July 2026; tests join several, damage the result by cutting its tail or overwriting one
 * byte, then run truncateTail, repairTargets or salvage. Each run is checked on the file on disk,
 * on the backup beside it and on the prompts, including a second run that finds nothing left to
 * do.
 */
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
    // Only the first 20 bytes of the third record remain, an incomplete tail after two whole
    // records.
    const std::string damaged = complete + record("三").substr(0, 20);
    dir.write("g202607.sch", damaged);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    ScheduleFileRepairDialog dialog;
    // A pause of zero keeps the test from waiting between steps.
    dialog.setPauseMs(0);
    dialog.setPath(QString::fromStdString(dir.file("g202607.sch")));
    dialog.findChild<QCheckBox *>()->setChecked(true); // keep the last readable record

    prompter.queueAnswer(PromptAnswer::No);
    dialog.truncateTail();
    // Answering No leaves the file byte for byte as it was.
    EXPECT_EQ(dir.read("g202607.sch"), damaged);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57434));
    EXPECT_EQ(prompter.prompts()[0].buttons, PromptButtons::YesNo);

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.truncateTail();
    // Yes cuts the file back to the two whole records.
    EXPECT_EQ(dir.read("g202607.sch"), complete);
    EXPECT_EQ(prompter.prompts().back().text, res::message(57435));
    // One backup of the damaged file is left beside it, named with a suffix after ".bak-".
    const QStringList backups = QDir(QString::fromStdString(dir.path())).entryList({ "g202607.sch.bak-*" });
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(dir.read(backups[0].toStdString()), damaged);

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.repairTargets(); // nothing left to repair
    EXPECT_EQ(prompter.prompts().back().text, res::message(57436));
    EXPECT_EQ(prompter.prompts().back().icon, PromptIcon::Information);
}

// The third choice keeps the records behind a damaged one; a month the
// dialog cannot rewrite says where the backup lies instead of "nothing to
// repair".
TEST(RepairDialog, SalvagesRecordsAfterDamage)
{
    TempDir dir;
    const std::string first = record("一"), second = record("二"), third = record("三");
    std::string damaged = first + second + third;
    // One byte inside the second record, just past its fixed-size part, is overwritten so that
    // record cannot be read.
    damaged[first.size() + ScheduleRecord::kFixedSize] = char(0xFF); // the content length of "二"
    dir.write("g202607.sch", damaged);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    ScheduleFileRepairDialog dialog;
    dialog.setPauseMs(0);
    dialog.setPath(QString::fromStdString(dir.file("g202607.sch")));

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.salvage();
    const std::string repaired = dir.read("g202607.sch");
    EXPECT_EQ(repaired.substr(0, first.size()), first);
    EXPECT_EQ(repaired.substr(repaired.size() - third.size()), third);
    // The run asks, reports the skipped record and finishes, so at least three prompts.
    ASSERT_GE(prompter.prompts().size(), 3u);
    // The report names the size in bytes of the skipped second record.
    EXPECT_NE(prompter.prompts()[1].text.find(std::to_string(second.size())), std::string::npos)
        << prompter.prompts()[1].text;
    EXPECT_EQ(prompter.prompts().back().text, res::message(57435));

    prompter.queueAnswer(PromptAnswer::Yes);
    dialog.salvage(); // nothing left to salvage
    EXPECT_EQ(prompter.prompts().back().text, res::message(57436));
}

} // namespace
