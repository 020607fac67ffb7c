/*
 * Runs the schedctl search command end to end on real files. It creates a group with one member,
 * then adds one schedule to each of two month files: one with that member and one with the code
 * X9, which is not in the group. The test then checks the rows search prints and its exit codes.
 * The PrompterGuard routes any prompt into a ScriptedPrompter, so nothing waits on a dialog.
 */
#include "support/schedctl_run.h"

#include "group/c_group.h"
#include "platform/prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(SchedctlSearch, PrintsTheDialogsRowsNewestFirst)
{
    TempDir dir;
    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    const std::string group = dir.file("sales.group");
    {
        CGroup g;
        ASSERT_TRUE(g.create(group, "営業部", 0));
        ASSERT_GE(g.addMember("佐藤", "M1", "", false), 0);
    }
    ASSERT_EQ(schedctl({ "add", dir.file("sales202601.sch"), "M1", "2026-01-05T09:00", "2026-01-05T10:00",
                           "定例会議", "--group", group })
                  .code,
        0);
    ASSERT_EQ(schedctl({ "add", dir.file("sales202603.sch"), "X9", "2026-03-10T13:00", "2026-03-10T14:30",
                           "会議\t臨時" })
                  .code,
        0);

    // The range is given end first, yet both month files are still searched. Rows come out newest
    // first.
    const SchedctlOutcome found = schedctl({ "search", group, "会議", "20261231", "20260101" });
    EXPECT_EQ(found.code, 0);
    // X9 is not in the group, so its name column holds the fixed filler shown. The tab inside the
    // content is written as backslash-t, so each row keeps exactly three tab-separated fields.
    EXPECT_EQ(found.out,
        "2026年3月10日(火) 13:00～14:30\t?????\t会議\\t臨時\n"
        "2026年1月5日(月) 9:00～10:00\t佐藤\t定例会議\n");

    // No match and a missing group file both exit 1. A missing end date, a seven-digit date or an
    // empty keyword are usage errors and exit 2.
    EXPECT_EQ(schedctl({ "search", group, "出張", "20260101", "20261231" }).code, 1);
    EXPECT_EQ(schedctl({ "search", group, "会議", "20260101" }).code, 2);
    EXPECT_EQ(schedctl({ "search", group, "会議", "20260101", "2026123" }).code, 2);
    EXPECT_EQ(schedctl({ "search", group, "", "20260101", "20261231" }).code, 2);
    EXPECT_EQ(schedctl({ "search", dir.file("none.group"), "会議", "20260101", "20261231" }).code, 1);
}

} // namespace
