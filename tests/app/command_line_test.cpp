/*
 * Checks interpretCommandLine() and parseDateText() against tables of inputs and expected results.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Kind = StartRequest::Kind;

// Switches must match exactly, so "/setup " with a space is not one. A month file yields the group
// file beside it with an upper-case GROUP extension and the first day of its month; month 13 still
// gives MonthFile, with an invalid date. Backslashes become slashes. The group setting is used
// only for an empty line or a cascade with too few fields; an unknown file, quoted path or option
// gives None even when a setting exists.
TEST(CommandLine, InterpretsEachForm)
{
    // The date every valid month-file case expects.
    const DateTime july2026 = DateTime::fromFields(2026, 7, 1);
    const struct {
        const char *text;
        const char *groupSetting;
        StartRequest expected;
    } cases[] = {
        { "/setup", "", { Kind::Setup, "", "", DateTime::null() } },
        { "/uninstall", "", { Kind::Uninstall, "", "", DateTime::null() } },
        { "/setup ", "", { Kind::None, "", "", DateTime::null() } },
        { "/export -tab /d/sales202607.sch,/d/out.csv", "",
            { Kind::Export, "", "-tab /d/sales202607.sch,/d/out.csv", DateTime::null() } },
        { "/export", "", { Kind::Export, "", "", DateTime::null() } },
        // A path that merely begins with the switch's letters is a path.
        { "/export/home/a.group", "", { Kind::Group, "/export/home/a.group", "", DateTime::null() } },
        { "/d/sales.group", "/x/other.group", { Kind::Group, "/d/sales.group", "", DateTime::null() } },
        { "/d/Sales.GrOuP", "", { Kind::Group, "/d/Sales.GrOuP", "", DateTime::null() } },
        { "/d/sales202607.sch", "", { Kind::MonthFile, "/d/sales.GROUP", "", july2026 } },
        { "/d/sales202607.SCH", "", { Kind::MonthFile, "/d/sales.GROUP", "", july2026 } },
        { "D:\\share\\sales202607.sch", "", { Kind::MonthFile, "D:/share/sales.GROUP", "", july2026 } },
        { "/d/sales202613.sch", "", { Kind::MonthFile, "/d/sales.GROUP", "", DateTime::invalid() } },
        { "/d/a.sch", "", { Kind::None, "", "", DateTime::null() } }, // too short to hold a month
        { "/d/sales.group\t20260715\t.CASCADE", "",
            { Kind::Cascade, "/d/sales.group", "", DateTime::fromFields(2026, 7, 15) } },
        // Fewer than two fields: start as with an empty command line.
        { "/d/sales.CASCADE", "/x/other.group", { Kind::Group, "/x/other.group", "", DateTime::null() } },
        { "/d/sales.CASCADE", "", { Kind::None, "", "", DateTime::null() } },
        // Quotes are kept: the extension ends in a quote and matches nothing.
        { "\"/d/sales.group\"", "/x/other.group", { Kind::None, "", "", DateTime::null() } },
        { "", "/x/other.group", { Kind::Group, "/x/other.group", "", DateTime::null() } },
        { "", "", { Kind::None, "", "", DateTime::null() } },
        { "/d/readme.txt", "/x/other.group", { Kind::None, "", "", DateTime::null() } },
        { "--unknown", "", { Kind::None, "", "", DateTime::null() } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const StartRequest got = interpretCommandLine(c.text, c.groupSetting);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.groupPath, c.expected.groupPath);
        EXPECT_EQ(got.exportArgument, c.expected.exportArgument);
        // Status is checked for every case but the value only for valid dates, so null and invalid
        // expectations match by status alone.
        EXPECT_EQ(got.date.status(), c.expected.date.status());
        if (c.expected.date.isValid()) {
            EXPECT_EQ(got.date, c.expected.date);
        }
    }
}

// Digits are read as year, month, day, hour, minute and second, and missing trailing fields give
// day 1 and zero time. A lone seventh digit still gives day 1, while non-digits or a day the month
// lacks give an invalid date.
TEST(CommandLine, DateTextPieces)
{
    const struct {
        const char *text;
        DateTime expected;
    } cases[] = {
        { "", DateTime::null() },
        { "202607", DateTime::fromFields(2026, 7, 1) },
        { "2026071", DateTime::fromFields(2026, 7, 1) },
        { "20260715", DateTime::fromFields(2026, 7, 15) },
        { "202607150930", DateTime::fromFields(2026, 7, 15, 9, 30, 0) },
        { "20260715093045", DateTime::fromFields(2026, 7, 15, 9, 30, 45) },
        { "2026071509", DateTime::fromFields(2026, 7, 15, 9, 0, 0) },
        { "2026xx15", DateTime::invalid() }, // month reads as 0
        { "20260231", DateTime::invalid() },
        { "abc", DateTime::invalid() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Compares whole DateTimes, null and invalid ones included.
        EXPECT_EQ(parseDateText(c.text), c.expected);
    }
}

} // namespace
