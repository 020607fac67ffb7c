/*
 * Checks the CSV export: headers and lines for the board and personal views, the options kept in
 * the settings, the command-line export of a month file, and the file writer. Interactive lines
 * come from a CsvExportSchedule (record, shown member name, row date) together with the mode,
 * options and an optional type palette. The command-line export reads the group and month from
 * disk and writes CP932 text with CR LF ends. It reports each failure through the prompter along
 * with a status code, leaving no output file. record() and meetingTypes() supply fixed July 2026
 * records and a small palette.
 */
#include "app/outputs/csv_export.h"
#include "app/settings.h"
#include "group/c_group.h"
#include "group/type_palette.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Mode = CsvExportInput::Mode;
using DateStyle = CsvExportOptions::DateStyle;

// The registrant and update time are fixed, so expected lines differ only in what each test
// varies.
ScheduleRecord record(const std::string &member, int day, int h1, int m1, int h2, int m2,
    const std::string &content, uint32_t colour = 0x80FF00)
{
    ScheduleRecord r;
    r.memberCode = member;
    r.content = content;
    r.registrant = "鈴木";
    r.colour = colour;
    r.start = DateTime::fromFields(2026, 7, day, h1, m1);
    r.end = DateTime::fromFields(2026, 7, day, h2, m2);
    r.updated = DateTime::fromFields(2026, 6, 30, 9, 5);
    return r;
}

TypePalette meetingTypes()
{
    TypePalette types;
    // Both types share one colour. A record coloured 0x0000FF shows the first name, 会議, and a
    // colour matching no type is written as six hex digits.
    types.parse(textcodec::utf8ToCp932("会議\t255,0,0\r\n外出\t255,0,0\r\n"));
    return types;
}

bool fileExists(const std::string &path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

TEST(CsvExport, HeadersOfEachModeAndOption)
{
    // Options are given as date style, tab separation, then update time; the update column comes
    // just before the colour.
    const struct {
        Mode mode;
        CsvExportOptions options;
        const char *expected;
    } cases[] = {
        { Mode::List, {}, "メンバー,開始時刻,終了時刻,内容,備考,登録者,色" },
        { Mode::Personal, {}, "日付,開始時刻,終了時刻,内容,備考,登録者,色" },
        { Mode::Personal, { DateStyle::Slash, false, true },
            "日付,開始時刻,終了時刻,内容,備考,登録者,更新日時,色" },
        { Mode::List, { DateStyle::Long, true, true },
            "メンバー\t開始時刻\t終了時刻\t内容\t備考\t登録者\t更新日時\t色" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvexport::interactiveHeader(c.mode, c.options), c.expected) << c.expected;
    EXPECT_EQ(
        csvexport::commandLineHeader(false), "メンバー名,日付,開始時刻,終了時刻,内容,備考,登録者,色(RGB)");
    EXPECT_EQ(csvexport::commandLineHeader(true),
        "メンバー名\t日付\t開始時刻\t終了時刻\t内容\t備考\t登録者\t色(RGB)");
}

TEST(CsvExport, LinesOfTheBoardExport)
{
    const TypePalette types = meetingTypes();
    ScheduleRecord meeting = record("m1", 1, 9, 5, 10, 30, "定例会議", 0x0000FF);
    // Both the CR LF and the bare LF vanish from the remarks in every line below.
    meeting.remarks = "資料\r\n持参\n";
    ScheduleRecord visit = record("m1", 1, 13, 0, 17, 45, "来社, 打合せ", 0x123456);
    // A null update time leaves its field empty.
    visit.updated = DateTime::null();

    const struct {
        const char *name;
        Mode mode;
        CsvExportOptions options;
        const ScheduleRecord &r;
        const TypePalette *types;
        const char *expected;
    } cases[] = {
        { "list", Mode::List, {}, meeting, &types, "田中,9:05,10:30,定例会議,資料持参,鈴木,会議" },
        { "personal long date", Mode::Personal, {}, meeting, &types,
            "7月1日(水),9:05,10:30,定例会議,資料持参,鈴木,会議" },
        { "personal slash date", Mode::Personal, { DateStyle::Slash, false, false }, meeting, &types,
            "2026/7/1,9:05,10:30,定例会議,資料持参,鈴木,会議" },
        { "update long", Mode::Personal, { DateStyle::Long, false, true }, meeting, &types,
            "7月1日(水),9:05,10:30,定例会議,資料持参,鈴木,2026年6月30日(火) 9:05,会議" },
        { "update slash, tabs", Mode::List, { DateStyle::Slash, true, true }, meeting, &types,
            "田中\t9:05\t10:30\t定例会議\t資料持参\t鈴木\t2026/6/30 9:05\t会議" },
        { "no palette", Mode::List, {}, meeting, nullptr, "田中,9:05,10:30,定例会議,資料持参,鈴木,0000ff" },
        // The separator inside a text is written as it is; no update time leaves the field empty.
        { "hex colour", Mode::List, { DateStyle::Long, false, true }, visit, &types,
            "田中,13:00,17:45,来社, 打合せ,,鈴木,,123456" },
        { "tab keeps commas", Mode::List, { DateStyle::Long, true, false }, visit, &types,
            "田中\t13:00\t17:45\t来社, 打合せ\t\t鈴木\t123456" },
    };
    for (const auto &c : cases) {
        // With a null row date, the date shown comes from the record's start.
        const CsvExportSchedule schedule { c.r, "田中", DateTime::null() };
        EXPECT_EQ(csvexport::interactiveLine(schedule, c.mode, c.options, c.types), c.expected) << c.name;
    }

    // The row of the personal view names the day, whatever the schedule's start.
    const CsvExportSchedule onRow { meeting, "田中", DateTime::fromFields(2026, 7, 4) };
    // The row date of 4 July is shown instead of the start on 1 July.
    EXPECT_EQ(csvexport::interactiveLine(onRow, Mode::Personal, {}, nullptr),
        "7月4日(土),9:05,10:30,定例会議,資料持参,鈴木,0000ff");
}

TEST(CsvExport, BoardLinesAreOrderedByStart)
{
    CsvExportInput input;
    input.mode = Mode::List;
    // Given out of order over two days, the lines come back ordered by start, day first.
    input.schedules = {
        { record("b", 2, 9, 0, 10, 0, "二日目"), "B", DateTime::null() },
        { record("a", 1, 15, 0, 16, 0, "午後"), "A", DateTime::null() },
        { record("c", 1, 9, 0, 9, 30, "朝一"), "C", DateTime::null() },
        { record("a", 1, 9, 0, 12, 0, "朝二"), "A", DateTime::null() },
    };
    const auto lines = csvexport::interactiveLines(input, {});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "C,9:00,9:30,朝一,,鈴木,80ff00");
    EXPECT_EQ(lines[1], "A,9:00,12:00,朝二,,鈴木,80ff00");
    EXPECT_EQ(lines[2], "A,15:00,16:00,午後,,鈴木,80ff00");
    EXPECT_EQ(lines[3], "B,9:00,10:00,二日目,,鈴木,80ff00");
}

TEST(CsvExport, OptionsLiveInTheSettings)
{
    TempDir dir;
    Registry registry(dir.file("user.reg"), dir.file("machine.reg"));
    const Settings loaded = Settings::load(registry, "tanaka", "/p/");
    // An empty registry gives the default options.
    EXPECT_EQ(CsvExportOptions::fromSettings(loaded), CsvExportOptions {});

    Settings changed = loaded;
    const CsvExportOptions chosen { DateStyle::Slash, true, true };
    // store() writes the three options into the fields csv, csvDelimiter and csvUpdate, and save()
    // is given the loaded values to compare against.
    chosen.store(changed);
    changed.save(registry, loaded);
    // The registry is written to its files and read back through a new Registry, so the check
    // covers the whole round trip.
    ASSERT_TRUE(registry.save());
    const Settings again
        = Settings::load(Registry(dir.file("user.reg"), dir.file("machine.reg")), "t", "/p/");
    EXPECT_EQ(again.csv, 1);
    EXPECT_EQ(again.csvDelimiter, 1);
    EXPECT_EQ(again.csvUpdate, 1);
    EXPECT_EQ(CsvExportOptions::fromSettings(again), chosen);
}

// A group "Sales" with a person and a room, and July 2026 with an added, a
// changed, a deleted schedule and one of a member no longer in the group.
class CsvCommandLineExport : public testing::Test {
protected:
    void SetUp() override
    {
        // The guard is local, so it covers only prompts raised while the group and month are
        // built.
        PrompterGuard guard(m_prompter);
        CGroup group;
        ASSERT_TRUE(group.create(m_dir.file("Sales.group"), "営業部", 0));
        ASSERT_EQ(group.addMember("田中", "tanaka", "", false), 0);
        ASSERT_EQ(group.addMember("会議室A", "roomA", "", true), 1);
        group.leaveEditMode();

        ScheduleFile month(&group);
        month.setMonth(2026, 7, group.path());
        ScheduleRecord meeting = record("tanaka", 1, 9, 0, 10, 30, "定例会議", 0x0000FF);
        meeting.remarks = "資料\r\n持参";
        // Each add, modify and remove returns the next number in the month file, 0 to 5 here.
        ASSERT_EQ(month.add(meeting), 0);
        ASSERT_EQ(month.add(record("roomA", 2, 13, 5, 14, 0, "来客, 打合せ")), 1);
        // "gone" is not a member of the group, so the export shows this record under the
        // deleted-member label.
        ASSERT_EQ(month.add(record("gone", 3, 10, 0, 11, 0, "引継ぎ", 0xFFFFFF)), 2);
        ASSERT_EQ(month.add(record("tanaka", 4, 15, 0, 16, 0, "取り消し")), 3);
        meeting.start = DateTime::fromFields(2026, 7, 1, 9, 30);
        // The start moves to 9:30, which the export shows.
        ASSERT_EQ(month.modify(meeting, 0), 4);
        // The fourth record added, number 3, is removed and does not appear.
        ASSERT_EQ(month.remove(3, "鈴木"), 5);
        // The type file names 0x0000FF as 会議; every other colour here is written as hex.
        m_settings.typeFile = m_dir.file("user.type");
        m_dir.write("user.type", textcodec::utf8ToCp932("会議\t255,0,0\r\n"));
    }

    int run(const std::string &argument)
    {
        PrompterGuard guard(m_prompter);
        // The argument is "month file,output file", optionally preceded by "-TAB ".
        return runCommandLineExport(argument, m_settings);
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    Settings m_settings;
};

TEST_F(CsvCommandLineExport, WritesTheMonthAsShiftJisWithCrLf)
{
    // The names differ in letter case from the files, as on the share of a
    // Windows office.
    ASSERT_EQ(run(m_dir.file("sales202607.SCH") + "," + m_dir.file("out.csv")), 0);
    EXPECT_TRUE(m_prompter.prompts().empty());
    const std::string expected = "メンバー名,日付,開始時刻,終了時刻,内容,備考,登録者,色(RGB)\r\n"
                                 "会議室A,2026/7/2,13:05,14:00,来客, 打合せ,,鈴木,80ff00\r\n"
                                 "(?削除されたメンバー?),2026/7/3,10:00,11:00,引継ぎ,,鈴木,ffffff\r\n"
                                 "田中,2026/7/1,9:30,10:30,定例会議,資料持参,鈴木,会議\r\n";
    const std::string bytes = m_dir.read("out.csv");
    EXPECT_EQ(textcodec::cp932ToUtf8(bytes), expected);
    // "メン" in Shift-JIS, and no line end but CR LF.
    EXPECT_EQ(bytes.substr(0, 4), "\x83\x81\x83\x93");
    // Every LF in the output must be preceded by a CR.
    for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        EXPECT_EQ(bytes[i - 1], '\r') << i;

    // Tab separation; a torn record at the end of the month changes nothing.
    std::string month = m_dir.read("Sales202607.sch");
    // Thirty bytes from the start of the file are appended as a partial record past the end.
    m_dir.write("Sales202607.sch", month + month.substr(0, 30));
    ASSERT_EQ(run("-TAB " + m_dir.file("Sales202607.sch") + "," + m_dir.file("tab.csv")), 0);
    EXPECT_EQ(textcodec::cp932ToUtf8(m_dir.read("tab.csv")),
        "メンバー名\t日付\t開始時刻\t終了時刻\t内容\t備考\t登録者\t色(RGB)\r\n"
        "会議室A\t2026/7/2\t13:05\t14:00\t来客, 打合せ\t\t鈴木\t80ff00\r\n"
        "(?削除されたメンバー?)\t2026/7/3\t10:00\t11:00\t引継ぎ\t\t鈴木\tffffff\r\n"
        "田中\t2026/7/1\t9:30\t10:30\t定例会議\t資料持参\t鈴木\t会議\r\n");
    EXPECT_TRUE(m_prompter.prompts().empty());

    // A month nobody has written to yet is an empty month.
    ASSERT_EQ(run(m_dir.file("Sales202608.sch") + "," + m_dir.file("out.csv")), 0);
    EXPECT_EQ(textcodec::cp932ToUtf8(m_dir.read("out.csv")),
        "メンバー名,日付,開始時刻,終了時刻,内容,備考,登録者,色(RGB)\r\n");
}

TEST_F(CsvCommandLineExport, EveryFailureIsToldAndWritesNothing)
{
    const std::string out = m_dir.file("out.csv");
    const std::string month = m_dir.file("Sales202607.sch");
    // A missing comma or output gives 57405 with a stop icon, a month name that is not a ".sch"
    // file gives 57404, and a group that does not exist gives 57376. No output file appears in any
    // case.
    const struct {
        std::string argument;
        int message;
        PromptIcon icon;
        int status;
    } cases[] = {
        { month, 57405, PromptIcon::Stop, csvexportstatus::BadUsage },
        { "-tab", 57405, PromptIcon::Stop, csvexportstatus::BadUsage },
        { m_dir.file("Sales.group") + "," + out, 57404, PromptIcon::Exclamation, csvexportstatus::BadUsage },
        { m_dir.file("Sales202607") + "," + out, 57404, PromptIcon::Exclamation, csvexportstatus::BadUsage },
        { m_dir.file("Other202607.sch") + "," + out, 57376, PromptIcon::Exclamation,
            csvexportstatus::Failed },
        { m_dir.file("a.sch") + "," + out, 57376, PromptIcon::Exclamation, csvexportstatus::Failed },
    };
    for (const auto &c : cases) {
        m_prompter.clear();
        EXPECT_EQ(run(c.argument), c.status) << c.argument;
        ASSERT_EQ(m_prompter.prompts().size(), 1u) << c.argument;
        EXPECT_EQ(m_prompter.prompts()[0].text, res::message(c.message)) << c.argument;
        EXPECT_EQ(m_prompter.prompts()[0].icon, c.icon) << c.argument;
        EXPECT_FALSE(fileExists(out)) << c.argument;
    }

    // A month that cannot be read ("Salesfolder.sch" belongs to "Sales.group"),
    // and output that cannot be written: the file-error messages.
    ASSERT_EQ(::mkdir(m_dir.file("Salesfolder.sch").c_str(), 0755), 0);
    // These messages carry file details after the numbered text, so only their start is compared.
    const struct {
        std::string argument;
        int message;
        PromptIcon icon;
    } fileErrors[] = {
        { m_dir.file("Salesfolder.sch") + "," + out, 16, PromptIcon::Exclamation },
        { month + "," + m_dir.file("no/such/folder.csv"), 7, PromptIcon::Stop },
        { month + ",", 7, PromptIcon::Stop },
        { month + "," + m_dir.path(), 7, PromptIcon::Stop },
    };
    for (const auto &c : fileErrors) {
        m_prompter.clear();
        EXPECT_EQ(run(c.argument), csvexportstatus::Failed) << c.argument;
        ASSERT_EQ(m_prompter.prompts().size(), 1u) << c.argument;
        EXPECT_TRUE(m_prompter.prompts()[0].text.starts_with(res::message(c.message))) << c.argument;
        EXPECT_EQ(m_prompter.prompts()[0].icon, c.icon) << c.argument;
        EXPECT_FALSE(fileExists(out)) << c.argument;
    }
}

// Files that must never be taken for the group or be written over.
TEST_F(CsvCommandLineExport, BrokenGroupsAndInputsAsOutputAreRefused)
{
    // The torn copy loses its last five bytes, and the foreign one is not group data at all.
    const std::string group = m_dir.read("Sales.group");
    m_dir.write("Torn.group", group.substr(0, group.size() - 5));
    m_dir.write("Foreign.group", "<html>not a group</html>");
    const std::string out = m_dir.file("out.csv");
    for (const char *name : { "Torn202607.sch", "Foreign202607.sch" }) {
        m_prompter.clear();
        EXPECT_EQ(run(m_dir.file(name) + "," + out), csvexportstatus::Failed) << name;
        ASSERT_FALSE(m_prompter.prompts().empty()) << name;
        // Other prompts may come first, but the last one is message 57376.
        EXPECT_EQ(m_prompter.prompts().back().text, res::message(57376)) << name;
        EXPECT_FALSE(fileExists(out)) << name;
    }

    const std::string month = m_dir.file("Sales202607.sch");
    const std::string before = m_dir.read("Sales202607.sch");
    // Naming this link as the output counts as naming the month itself.
    ASSERT_EQ(::symlink(month.c_str(), m_dir.file("link.csv").c_str()), 0);
    // Output to the month, to a link to it, or to the group file is refused as bad usage, and the
    // checks after the loop confirm both files keep their bytes.
    for (const std::string &output : { month, m_dir.file("link.csv"), m_dir.file("Sales.group") }) {
        m_prompter.clear();
        EXPECT_EQ(run(month + "," + output), csvexportstatus::BadUsage) << output;
        ASSERT_EQ(m_prompter.prompts().size(), 1u) << output;
        EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Stop);
    }
    EXPECT_EQ(m_dir.read("Sales202607.sch"), before);
    EXPECT_EQ(m_dir.read("Sales.group"), group);
}

TEST(CsvExportFile, ReplacesAWholeFileAndKeepsItsMode)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    dir.write("out.csv", std::string(100, 'x'));
    ::chmod(path.c_str(), 0640);
    std::string error;
    // The new content is shorter than the old, so any leftover bytes would show if the file were
    // not replaced whole.
    ASSERT_TRUE(csvexport::writeFile(path, "a\r\n", error)) << error;
    EXPECT_EQ(dir.read("out.csv"), "a\r\n");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A link is followed: the file it names takes the contents.
    ASSERT_EQ(::symlink(path.c_str(), dir.file("link.csv").c_str()), 0);
    // Unlike the command-line export, writeFile follows a link and writes the file it names,
    // leaving the link in place.
    ASSERT_TRUE(csvexport::writeFile(dir.file("link.csv"), "b\r\n", error)) << error;
    EXPECT_EQ(dir.read("out.csv"), "b\r\n");
    struct stat link { };
    ASSERT_EQ(::lstat(dir.file("link.csv").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));

    // The folder does not exist, so the write fails and fills error.
    EXPECT_FALSE(csvexport::writeFile(dir.file("none/out.csv"), "c", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
