/*
 * Drives the CSV import against a real two-member group in a temporary folder, then reads the
 * month files back to see what was written. Each test builds a CsvImport through import(), which
 * fixes the registrant and the time source, and feeds it lines, turned to CP932 where they hold
 * Japanese text. run() collects the per-line result texts and can stop the import after a chosen
 * line. The static readLines and parseDateTime are tested on their own. Two tests put a
 * MemberRestrictions and an ExtensionComponent in front of the import to decide a member's rule.
 */
#include "app/outputs/csv_import.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CsvImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // addMember returns the member's index, so sato is 0 and roomA is 1; makeSatoTentativeOnly
        // relies on sato being member 0.
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 1);
        // Leaves the edit mode used while building the group; makeSatoTentativeOnly enters and
        // leaves it the same way around its own change.
        m_group.leaveEditMode();
        // Drops any prompt raised while building, so each test sees only the prompts of its own
        // calls.
        m_prompter.clear();
    }

    CsvImport import(MemberRestrictions *restrictions = nullptr, ExtensionComponent *extension = nullptr)
    {
        // The fourth item supplies the registrant written into each record, which the first test
        // checks as 山田. The fifth returns a fixed moment, so nothing depends on the real time.
        return CsvImport({ &m_group, extension, restrictions, [] { return std::string("山田"); },
            [] { return DateTime::fromFields(2026, 1, 2, 8, 0); } });
    }

    void makeSatoTentativeOnly()
    {
        GroupMember sato = *m_group.member(0);
        // The three flags are set together; the tentative test shows the member then gets the
        // tentative-only rule, and the refusal test shows the refused rule without the extension.
        sato.flags |= memberflags::Restricted | memberflags::Restricted2 | memberflags::ModeTentative;
        int index = 0;
        ASSERT_TRUE(m_group.enterEditModeFor(index, false));
        ASSERT_TRUE(m_group.replaceMember(index, sato));
        m_group.leaveEditMode();
    }

    // The current schedules of a month, in file order.
    std::vector<ScheduleRecord> schedules(int year = 2026, int month = 1) const
    {
        // A new ScheduleFile loads from disk, so the result shows what the import wrote rather
        // than anything the import holds in memory.
        ScheduleFile file(&m_group);
        file.setMonth(year, month, m_group.path());
        file.load();
        file.resolveAll();
        std::vector<ScheduleRecord> out;
        file.listForMember(out, std::nullopt);
        return out;
    }

    std::vector<std::string> run(CsvImport &csv, const std::vector<std::string> &lines,
        const std::string &member = "sato", bool tentative = false, int stopAfter = 0)
    {
        std::vector<std::string> results;
        csv.run(lines, member, tentative, [&](int line, int, const std::string &text) {
            results.push_back(text);
            return stopAfter == 0 || line < stopAfter;
        });
        return results;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(CsvImportTest, EachLineGetsItsResultAndTheGoodOnesAreRegistered)
{
    const struct {
        std::string line;
        std::string result;
        // The schedule registered: start and end "HHMM", content, colour.
        const char *start = nullptr;
        const char *end = nullptr;
        std::string content {};
        uint32_t colour = 0;
    } cases[] = {
        { "20260105,0900,1030", "成功しました", "0900", "1030", "", 0xFFFFFF },
        { "20260105,,1700", "成功しました", "0000", "1700", "", 0xFFFFFF },
        { "20260105,1700,0900", "成功しました", "0900", "1700", "", 0xFFFFFF },
        { "20260105,0900,1000,会議,第四会議室にて,00FF80", "成功しました", "0900", "1000", "会議", 0x00FF80 },
        { "20260105,0900,1000,,,0x1f", "成功しました", "0900", "1000", "", 0x1F },
        { "20260231,0900,1000", "日付または時刻の形式が不正です" },
        { "20260105,0900,2400", "日付または時刻の形式が不正です" },
        { "20260105,0960,1000", "日付または時刻の形式が不正です" },
        { "15991231,0900,1000", "日付または時刻の形式が不正です" },
        { "24010101,0900,1000", "日付または時刻の形式が不正です" },
        { "2026015,0900,1000", "日付または時刻の形式が不正です" },
        { "20260105,0900,1000,会議,,ZZ", "色の指定が不正です" },
        { "20260105,0900", "フィールド数が不足です" },
        { "", "空行です" },
    };
    // The cases show the field layout: date, start, end, content, a fifth field that does not go
    // into content, and a hex colour with or without 0x that is white when absent. An empty start
    // means 0000, and a start later than its end is swapped, so 1700,0900 becomes 0900-1700.
    std::vector<std::string> lines;
    for (const auto &c : cases)
        lines.push_back(textcodec::utf8ToCp932(c.line));
    CsvImport csv = import();
    const std::vector<std::string> results = run(csv, lines);
    // One result per line, failures included, so no line is skipped silently.
    ASSERT_EQ(results.size(), std::size(cases));
    std::vector<ScheduleRecord> written = schedules();
    // next walks the written records and moves only on expected successes, so a failed line that
    // still wrote a record would shift every later comparison.
    size_t next = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        // Each result text is prefixed with its one-based line number and " 行目: ".
        EXPECT_EQ(results[i], std::to_string(i + 1) + " 行目: " + c.result) << c.line;
        if (!c.start)
            continue;
        ASSERT_LT(next, written.size()) << c.line;
        const ScheduleRecord &r = written[next++];
        const auto hhmm = [](const DateTime &t) {
            char text[8];
            std::snprintf(text, sizeof text, "%02d%02d", t.fields()->hour, t.fields()->minute);
            return std::string(text);
        };
        EXPECT_EQ(hhmm(r.start), c.start) << c.line;
        EXPECT_EQ(hhmm(r.end), c.end) << c.line;
        EXPECT_EQ(r.start.fields()->day, 5) << c.line;
        EXPECT_EQ(r.content, c.content) << c.line;
        EXPECT_EQ(r.colour, c.colour) << c.line;
        EXPECT_EQ(r.memberCode, "sato");
        EXPECT_EQ(r.registrant, "山田");
        // No line here is imported as tentative, since run() passes false by default.
        EXPECT_EQ(r.flags() & scheduleflags::TentativeMark, 0u);
    }
    // Equal counts prove that no extra record was written for a failed line.
    EXPECT_EQ(next, written.size());
    // The month files' write path said nothing: every outcome is in the list.
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(CsvImportTest, DateTimeRuleOfAFieldPair)
{
    const struct {
        const char *date;
        const char *time;
        bool valid;
    } cases[] = {
        { "20260105", "", true }, // eight characters: midnight
        { "20260105", "2359", true },
        { "16000101", "0000", true },
        { "24001231", "2359", true },
        { "20240229", "1200", true },
        { "20250229", "1200", false },
        { "20260105", "2400", false },
        { "20260105", "9", false }, // nine characters
        { "202601", "0512", false },
        { "20261305", "0900", false },
        { "20260100", "0900", false },
    };
    // Together the cases accept a date alone (8 characters) or a date with HHMM (12) and reject 9
    // or 10 characters. Only real calendar dates from 1600-01-01 to 2400-12-31 pass, so 29
    // February passes in 2024 and fails in 2025.
    for (const auto &c : cases)
        EXPECT_EQ(CsvImport::parseDateTime(c.date, c.time).isValid(), c.valid) << c.date << " " << c.time;
    // A date with an empty time is midnight of that day.
    EXPECT_EQ(CsvImport::parseDateTime("20260105", ""), DateTime::fromFields(2026, 1, 5));
}

TEST_F(CsvImportTest, ASchedulesMonthFileIsTheMonthOfItsStart)
{
    CsvImport csv = import();
    // The January and March lines go to different month files, each chosen by the schedule's
    // start.
    run(csv,
        { textcodec::utf8ToCp932("20260105,0900,1000,一月"),
            textcodec::utf8ToCp932("20260302,0900,1000,三月") });
    ASSERT_EQ(schedules(2026, 1).size(), 1u);
    ASSERT_EQ(schedules(2026, 3).size(), 1u);
    EXPECT_EQ(schedules(2026, 3)[0].content, "三月");
}

TEST_F(CsvImportTest, ARoomRefusesAnOverlapAndTheLinesAfterItGoOn)
{
    CsvImport csv = import();
    const std::vector<std::string> results
        = run(csv, { "20260105,0900,1100", "20260105,1000,1200", "20260105,1100,1200" }, "roomA");
    EXPECT_EQ(results,
        (std::vector<std::string> {
            "1 行目: 成功しました", "2 行目: 重複するためインポートできません", "3 行目: 成功しました" }));
    // Only the two accepted lines are written; the refusal did not end the run.
    EXPECT_EQ(schedules().size(), 2u);
}

TEST_F(CsvImportTest, AStopKeepsTheLinesAlreadyRegistered)
{
    CsvImport csv = import();
    std::vector<std::string> lines(5, "20260105,0900,1000");
    std::vector<std::string> results;
    const CsvImport::Result result
        = csv.run(lines, "sato", false, [&](int line, int, const std::string &text) {
              results.push_back(text);
              return line < 2;
          });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.registered, 2);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(schedules().size(), 2u);
    // False with only 2 of the 5 lines registered.
    EXPECT_FALSE(result.allRegistered(5));
}

TEST_F(CsvImportTest, AFileOfMoreThan32000LinesImportsNothing)
{
    // 32000 lines is the largest accepted file; one more line makes readLines refuse the whole
    // file.
    for (const int count : { 32000, 32001 }) {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += "x\r\n";
        m_dir.write("big.csv", bytes);
        // Cleared on each round so each file's prompts are counted alone.
        m_prompter.clear();
        std::vector<std::string> lines;
        const CsvImport::ReadStatus status = CsvImport::readLines(m_dir.file("big.csv"), lines);
        if (count == 32000) {
            EXPECT_EQ(status, CsvImport::ReadStatus::Ok);
            EXPECT_EQ(lines.size(), 32000u);
            EXPECT_TRUE(m_prompter.prompts().empty());
        } else {
            EXPECT_EQ(status, CsvImport::ReadStatus::TooManyLines);
            // A refused file leaves the output empty rather than holding the first 32000 lines.
            EXPECT_TRUE(lines.empty());
            ASSERT_EQ(m_prompter.prompts().size(), 1u);
            EXPECT_EQ(m_prompter.prompts()[0].text, res::message(57429));
            EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
        }
    }
    // The last line needs no line end; LF alone ends a line too.
    m_dir.write("short.csv", "a\nb\r\nc");
    std::vector<std::string> lines;
    EXPECT_EQ(CsvImport::readLines(m_dir.file("short.csv"), lines), CsvImport::ReadStatus::Ok);
    EXPECT_EQ(lines, (std::vector<std::string> { "a", "b", "c" }));
}

TEST_F(CsvImportTest, OnlyRegularFilesAreRead)
{
    const std::string fifo = m_dir.file("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO, a directory and a missing path each count as unopenable, each with exactly one
    // prompt.
    for (const std::string &path : { fifo, m_dir.path(), m_dir.file("missing.csv") }) {
        m_prompter.clear();
        std::vector<std::string> lines;
        EXPECT_EQ(CsvImport::readLines(path, lines), CsvImport::ReadStatus::CannotOpen) << path;
        ASSERT_EQ(m_prompter.prompts().size(), 1u);
        // rfind from position 0 can only match at the start, so this checks that the prompt begins
        // with the message and lets more text follow it.
        EXPECT_EQ(m_prompter.prompts()[0].text.rfind(std::string(res::message(16)), 0), 0u);
    }
}

TEST_F(CsvImportTest, ATentativeOnlyMemberGetsTentativeSchedulesWithTheUsersKey)
{
    // The member must carry the restriction flags before its rule is asked for.
    makeSatoTentativeOnly();
    // The component knows the group, the personal password is not given,
    // the member's choice is "tentative" (2), and the usual key is "KEY".
    ::setenv("VELMORA_STANDIN_SCRIPT", "23=1;26=0;4=0;5=2;10=0|KEY", 1);
    ExtensionComponent component(VELMORA_TEST_LIB_DIR "/stand_in/torex/");
    MemberRestrictions restrictions(m_group, component);
    CsvImport csv = import(&restrictions, &component);
    const int rule = csv.memberRule("sato");
    EXPECT_EQ(rule, MemberRestrictions::kTentativeOnly);
    // The tentative argument follows the rule, as a caller would pass it.
    run(csv, { "20260105,0900,1000" }, "sato", rule == MemberRestrictions::kTentativeOnly);
    ::unsetenv("VELMORA_STANDIN_SCRIPT");
    // The variable was cleared right after the import, before any ASSERT could return early, so
    // later tests do not see it.
    const std::vector<ScheduleRecord> written = schedules();
    ASSERT_EQ(written.size(), 1u);
    // Tentative and not confirmed, and protected with the key the script supplied.
    EXPECT_EQ(written[0].flags() & (scheduleflags::TentativeMark | scheduleflags::Confirmed),
        scheduleflags::TentativeMark);
    EXPECT_EQ(written[0].protection, "KEY");
    EXPECT_EQ(written[0].flags() & scheduleflags::Protected, scheduleflags::Protected);
}

TEST_F(CsvImportTest, ARestrictedMemberWithoutTheExtensionIsRefused)
{
    makeSatoTentativeOnly();
    // The folder holds no extension, so the component is absent.
    ExtensionComponent absent(m_dir.path() + "/");
    MemberRestrictions restrictions(m_group, absent);
    CsvImport csv = import(&restrictions, &absent);
    EXPECT_EQ(csv.memberRule("sato"), MemberRestrictions::kRefused);
    // An unknown member code is refused as well.
    EXPECT_EQ(csv.memberRule("nobody"), MemberRestrictions::kRefused);
}

} // namespace
