/*
 * Runs the schedctl command line against one group file and checks what it prints and the exit
 * codes it returns. The fixture builds a group with four members and writes it as soumu.group. The
 * group subcommand prints that group. The add subcommand, given --group, takes each member's
 * overlap rule from the same file. A ScriptedPrompter is installed for every test through
 * PrompterGuard.
 */
#include "platform/prompter.h"
#include "support/schedctl_run.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class SchedctlGroup : public ::testing::Test {
protected:
    // SetUp runs before each test, so each test starts from a fresh TempDir that holds only
    // soumu.group.
    void SetUp() override
    {
        HandGroup hand;
        // The tab in the name must come back printed as a backslash and a t, so the header stays a
        // single tab-separated line.
        hand.name = "総務\t部";
        hand.groupIntegers = { 0x01360007 };
        // The first member is built by hand with CP932 text. The last has an empty display name
        // and a reference text that contains a tab, and the output expects it under the
        // unresolvable-reference label.
        hand.members = {
            { { textcodec::utf8ToCp932("佐藤"), "sato", "", textcodec::utf8ToCp932("内線 12"), "", "" },
                { 0x0 } },
            person("第一会議室", "room1", 0x1),
            person("隠し", "hidden", 0x80000020u),
            { { "", "none.group\tx", "", "", "", "" }, { 0x66 } },
        };
        dir.write("soumu.group", hand.bytes());
    }

    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard { prompter };
};

TEST_F(SchedctlGroup, PrintsTheGroupAndItsMembers)
{
    const SchedctlOutcome result = schedctl({ "group", dir.file("soumu.group") });
    EXPECT_EQ(result.code, 0);
    // Each member line is the index, display name, key, extra text and the member's integer as
    // eight hex digits. An empty field still keeps its tab.
    EXPECT_EQ(result.out,
        "総務\\t部\t0x01360007\n"
        "0\t佐藤\tsato\t内線 12\t0x00000000\n"
        "1\t第一会議室\troom1\t\t0x00000001\n"
        "2\t(隠されたメンバー)\thidden\t\t0x80000020\n"
        "3\t[解決できない参照]\tnone.group\\tx\t\t0x00000066\n");

    // A group file that cannot be read gives 1, a missing argument gives 2, and --help gives 0.
    EXPECT_EQ(schedctl({ "group", dir.file("missing.group") }).code, 1);
    EXPECT_EQ(schedctl({ "group" }).code, 2);
    EXPECT_EQ(schedctl({ "group", "--help" }).code, 0);
}

TEST_F(SchedctlGroup, AddTakesTheOverlapRuleFromTheGroup)
{
    const std::string month = dir.file("soumu202607.sch");
    const std::string group = dir.file("soumu.group");
    const auto add = [&](const std::string &member, const char *start, const char *end) {
        return schedctl({ "add", month, member, start, end, "会議", "--group", group });
    };
    // A person may overlap, a room may not.
    EXPECT_EQ(add("sato", "2026-07-01T09:00", "2026-07-01T10:00").out, "0\n");
    // A second entry for sato that overlaps the first is accepted and prints 1.
    EXPECT_EQ(add("sato", "2026-07-01T09:30", "2026-07-01T10:30").out, "1\n");
    EXPECT_EQ(add("room1", "2026-07-01T09:00", "2026-07-01T10:00").out, "2\n");
    // The same overlap for room1 fails with code 3 instead of printing anything.
    EXPECT_EQ(add("room1", "2026-07-01T09:30", "2026-07-01T10:30").code, 3);

    const SchedctlOutcome unknown = add("nobody", "2026-07-02T09:00", "2026-07-02T10:00");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err, "schedctl: the group has no member nobody\n");
    // The key of the unresolvable member cannot be used as a member name for add.
    EXPECT_EQ(add("none.group\tx", "2026-07-02T09:00", "2026-07-02T10:00").code, 1);
    EXPECT_EQ(schedctl({ "add", month, "sato", "2026-07-02T09:00", "2026-07-02T10:00", "x", "--group",
                           dir.file("missing.group") })
                  .code,
        1);
    // --group without its value is a usage error, code 2.
    EXPECT_EQ(
        schedctl({ "add", month, "sato", "2026-07-02T09:00", "2026-07-02T10:00", "x", "--group" }).code, 2);
}

} // namespace
