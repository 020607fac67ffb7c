/*
 * Drives schedctl's add, delete, dump, verify and repair commands against a fresh month file and
 * pins their output and exit codes. Each write prints the index of the record it appended. An
 * exclusive add that overlaps is refused with code 3. Dump lists every record as tab-separated
 * fields with a superseded flag. The second test damages the file's end, then checks that verify
 * and dump report it and that a tail repair clears it.
 */
#include "support/schedctl_run.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(Schedctl, AddDeleteDumpAndExitCodes)
{
    TempDir dir;
    const std::string file = dir.file("rooms202607.sch");
    EXPECT_EQ(
        schedctl({ "add", file, "R1", "2026-07-01T09:00", "2026-07-01T10:00", "会議\tA", "--exclusive" }).out,
        "0\n");
    // This add overlaps the first booking by half an hour, so --exclusive refuses it with exit 3
    // and nothing is appended. The next add starts exactly where the first ends and gets index 1.
    EXPECT_EQ(
        schedctl({ "add", file, "R1", "2026-07-01T09:30", "2026-07-01T11:00", "x", "--exclusive" }).code, 3);
    EXPECT_EQ(schedctl({ "add", file, "R1", "2026-07-01T10:00", "2026-07-01T11:00", "x", "--exclusive" }).out,
        "1\n");
    // Delete appends a new record, index 2, instead of erasing record 1. An index past the end
    // exits 1.
    EXPECT_EQ(schedctl({ "delete", file, "1" }).out, "2\n");
    EXPECT_EQ(schedctl({ "delete", file, "9" }).code, 1);

    const SchedctlOutcome dump = schedctl({ "dump", file });
    ASSERT_EQ(dump.code, 0);
    std::istringstream lines(dump.out);
    std::string first, line;
    std::getline(lines, first);
    // The fields read: index, kind, a hex field, target, superseded flag, member code, start and
    // end. Record 1 shows flag 1 and the Delete shows target 1.
    const std::string expectedStart
        = "0\tAdd\t0x00000000\t0\t0\tR1\t2026-07-01 09:00:00\t2026-07-01 10:00:00\t";
    EXPECT_EQ(first.substr(0, expectedStart.size()), expectedStart);
    // The tab in the content is escaped in the dump just as in search output.
    EXPECT_NE(first.find("\t0x0080FF00\t会議\\tA\t"), std::string::npos);
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 21), "1\tAdd\t0x00000000\t0\t1\t"); // superseded by the delete
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 24), "2\tDelete\t0x00000002\t1\t0\t");

    // Malformed input exits 2: a space instead of T in a time, an end before its start, an unknown
    // flag, a negative index, or repair with no mode. --help exits 0, even after other arguments.
    const struct {
        std::vector<std::string> arguments;
        int code;
    } usage[] = {
        { {}, 2 },
        { { "frobnicate" }, 2 },
        { { "add", file, "R1", "2026-07-01 09:00", "2026-07-01T10:00", "x" }, 2 },
        { { "add", file, "R1", "2026-07-01T10:00", "2026-07-01T09:00", "x" }, 2 },
        { { "add", file, "R1", "2026-07-01T09:00", "2026-07-01T10:00", "x", "--bogus" }, 2 },
        { { "delete", file, "-1" }, 2 },
        { { "repair", file }, 2 },
        { { "dump", file, "--help" }, 0 },
        { { "--help" }, 0 },
    };
    for (const auto &c : usage) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(schedctl(c.arguments).code, c.code);
    }
}

TEST(Schedctl, VerifyAndRepair)
{
    TempDir dir;
    const std::string file = dir.file("rooms202607.sch");
    schedctl({ "add", file, "R1", "2026-07-01T09:00", "2026-07-01T10:00", "a" });
    EXPECT_EQ(schedctl({ "verify", file }).code, 0);
    // Four stray bytes after the last record form a partial record. Verify reports their count and
    // exits 1, and dump prints the same line on stderr.
    dir.write("rooms202607.sch", dir.read("rooms202607.sch") + "tail");
    const SchedctlOutcome damaged = schedctl({ "verify", file });
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.out, "torn tail: 4 bytes after the last complete record\n");
    EXPECT_EQ(schedctl({ "dump", file }).err, "torn tail: 4 bytes after the last complete record\n");
    // --targets finds nothing because the damage lies only at the end. --tail with --keep-last
    // cuts just the four bytes and keeps the last complete record.
    EXPECT_EQ(schedctl({ "repair", file, "--targets" }).out, "unchanged\n");
    EXPECT_EQ(schedctl({ "repair", file, "--tail", "--keep-last" }).out, "changed\n");
    EXPECT_EQ(schedctl({ "verify", file }).code, 0);
    // A file that does not exist makes verify exit 2, not 1.
    EXPECT_EQ(schedctl({ "verify", dir.file("missing.sch") }).code, 2);
}

} // namespace
