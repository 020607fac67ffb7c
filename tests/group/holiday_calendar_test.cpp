#include "group/holiday_calendar.h"
#include "group/holiday_file.h"
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr int O = HolidayCalendar::Ordinary;
constexpr int H = HolidayCalendar::Holiday;
constexpr int N = HolidayCalendar::NotHoliday;

struct Day {
    int year, month, day;
    int expected;
};

void expectDays(const HolidayCalendar &calendar, std::initializer_list<Day> days)
{
    for (const Day &d : days) {
        SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
        EXPECT_EQ(calendar.classify(d.year, d.month, d.day), d.expected);
    }
}

TEST(HolidayCalendar, BuiltInRulesOfTheOlderLaw)
{
    TempDir dir; // no Holiday.txt at all
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    EXPECT_TRUE(calendar.isLoaded());
    EXPECT_EQ(calendar.currentFile(), dir.file("Holiday.txt"));
    expectDays(calendar,
        {
            { 2030, 1, 1, H },
            { 2030, 2, 11, H },
            { 2030, 4, 29, H },
            { 2030, 5, 3, H },
            { 2030, 5, 4, H },
            { 2030, 5, 5, H },
            { 2030, 11, 3, H },
            { 2030, 11, 23, H },
            { 2030, 12, 23, H }, // still there
            { 2030, 2, 23, O },
            { 2030, 8, 11, O },
            { 2030, 3, 20, O }, // not built in
            // The day after a Sunday holiday, when it is a Monday.
            { 2008, 11, 24, H },
            { 2009, 11, 24, O },
            { 2008, 5, 6, O },
            { 2013, 5, 6, H },
            // Second Monday of January and October from 2000.
            { 2008, 1, 14, H },
            { 2008, 1, 15, O },
            { 2008, 10, 13, H },
            { 2008, 10, 10, O },
            // Before 2000: fixed days, and the day after when it is a Monday.
            { 1999, 1, 15, H },
            { 1996, 1, 16, O },
            { 1995, 1, 16, H },
            { 1999, 10, 10, H },
            { 1999, 10, 11, H },
            // Third Monday of July and September from 2003; fixed before.
            { 2008, 7, 21, H },
            { 2008, 7, 20, O },
            { 2008, 9, 15, H },
            { 2002, 7, 20, H },
            { 2002, 9, 16, H },
            { 2002, 9, 15, H },
            { 2001, 9, 16, O },
            // Nonsense never throws or overflows.
            { 2030, 13, 1, O },
            { 2030, 0, 0, O },
            { 2147483647, 12, 31, O },
            { -2147483647 - 1, 1, 1, H },
        });
}

TEST(HolidayCalendar, FileEntriesComeBeforeTheBuiltInRules)
{
    TempDir dir;
    dir.write("Holiday.txt",
        "# comment\r\n"
        "\r\n"
        "0505\r\n"
        "-0505\r\n"
        "0610\n"
        "20300320\r\n"
        "-20301223\r\n"
        "6\r\n"
        "-weekend-ish\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    EXPECT_TRUE(calendar.weekendsOff());
    EXPECT_FALSE(calendar.builtInOff());
    expectDays(calendar,
        {
            { 2030, 5, 5, N }, // the exclusion wins
            { 2030, 6, 10, H }, { 2031, 6, 10, H }, { 2030, 3, 20, H }, { 2031, 3, 20, O },
            { 2030, 12, 23, N }, { 2031, 12, 23, H }, { 2030, 1, 1, H },
            { 2030, 6, 1, O }, // "6" reads as month 6, day 0: no real day
        });
    // Entries are read leniently: "0101x" is January 1.
    dir.write("Holiday.txt", "-0101x\r\n-holiday\r\n");
    calendar.loadHolidays();
    EXPECT_TRUE(calendar.builtInOff());
    EXPECT_FALSE(calendar.weekendsOff());
    expectDays(calendar, { { 2030, 1, 1, N }, { 2030, 5, 3, O }, { 2008, 11, 24, O } });
}

TEST(HolidayCalendar, HolidaysOffLeavesOnlyTheListedDays)
{
    TempDir dir;
    dir.write("Holiday.txt", "-holiday\r\n0101\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    expectDays(calendar, { { 2030, 1, 1, H }, { 2030, 5, 5, O }, { 2030, 1, 14, O } });
    dir.write("Holiday.txt", "-holiday\r\n");
    calendar.loadHolidays();
    expectDays(calendar, { { 2030, 1, 1, O } });
}

TEST(HolidayCalendar, IncludesGoThreeLevelsDeepAndLoopsEnd)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("more"));
    dir.write("top.txt", "0101\r\n@more\\one.txt\r\n");
    dir.write("more/one.txt", "0201\r\n@two.txt\r\n");
    dir.write("more/two.txt", "0301\r\n@" + dir.file("more/three.txt") + "\r\n");
    dir.write("more/three.txt", "0401\r\n@Four.TXT\r\n");
    dir.write("more/four.txt", "0501\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays(dir.file("top.txt"));
    EXPECT_EQ(calendar.currentFile(), dir.file("top.txt"));
    expectDays(calendar,
        { { 2030, 2, 1, H }, { 2030, 3, 1, H }, { 2030, 4, 1, H }, { 2030, 5, 1, O }, { 2030, 6, 1, O } });

    // A file that includes itself, and a Windows path that names nothing here.
    dir.write("loop.txt", "0601\r\n@loop.txt\r\n@C:\\holidays\\x.txt\r\n@\\\\srv\\share\\y.txt\r\n");
    calendar.loadHolidays(dir.file("loop.txt"));
    expectDays(calendar, { { 2030, 6, 1, H }, { 2030, 2, 1, O } });

    // Loading at the top level starts afresh.
    calendar.loadHolidays(dir.file("missing.txt"));
    expectDays(calendar, { { 2030, 6, 1, O }, { 2030, 1, 1, H } });
    EXPECT_TRUE(calendar.isLoaded());
}

TEST(HolidayCalendar, DayColours)
{
    TempDir dir;
    dir.write("Holiday.txt", "-20300105\r\n20300107\r\n");
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    constexpr uint32_t menu = 0x123456;
    constexpr uint32_t red = 0x0000FF, blue = 0xFF0000;
    struct Case {
        int day; // January 2030: the 5th is a Saturday
        uint32_t colour;
    };
    const Case cases[] = {
        { 1, red }, // New Year, a Tuesday
        { 2, menu }, { 5, menu }, // a Saturday listed as not a holiday
        { 6, red }, // Sunday
        { 7, red }, // listed holiday
        { 12, blue }, // Saturday
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(calendar.dayColour(DateTime::fromFields(2030, 1, c.day), menu), c.colour);
    }
    dir.write("Holiday.txt", "-weekend\r\n");
    calendar.loadHolidays();
    EXPECT_EQ(calendar.dayColour(DateTime::fromFields(2030, 1, 6), menu), menu);
    EXPECT_EQ(calendar.dayColour(DateTime::fromFields(2030, 1, 12), menu), menu);
    EXPECT_EQ(calendar.dayColour(DateTime::fromFields(2030, 1, 1), menu), red);
    EXPECT_EQ(calendar.dayColour(DateTime::invalid(), menu), menu);
}

TEST(HolidayFile, TheEditorWritesItsOrderAndReadsItBack)
{
    TempDir dir;
    HolidayFile file;
    file.weekendsOff = true;
    file.builtInOff = true;
    file.yearly = { 505, 1231 };
    file.dated = { 20300320 };
    file.yearlyExclusions = { 101 };
    file.datedExclusions = { 20301223 };
    file.includes = { "共有\\休日.txt", "", "/srv/other.txt" };
    EXPECT_EQ(file.formatted(),
        "-weekend\r\n-holiday\r\n0505\r\n1231\r\n20300320\r\n-0101\r\n-20301223\r\n@"
            + textcodec::utf8ToCp932("共有\\休日.txt") + "\r\n@/srv/other.txt\r\n");
    ASSERT_TRUE(file.save(dir.file("h.txt")));
    HolidayFile back;
    ASSERT_TRUE(HolidayFile::read(dir.file("h.txt"), back));
    file.includes.erase(file.includes.begin() + 1);
    EXPECT_EQ(back, file);

    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    EXPECT_FALSE(file.save(dir.file("no/such/folder/h.txt")));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(7));
}

// The holiday file shipped beside the program brings the older built-in
// rules in line with the holidays of today.
TEST(HolidayCalendar, TheShippedFileMatchesTodaysHolidays)
{
    const std::string shipped = VELMORA_SOURCE_DIR "/src/res/Holiday.txt";
    HolidayCalendar calendar;
    calendar.loadHolidays(shipped);
    expectDays(calendar,
        {
            // Emperor's Birthday moved; 23 December is an ordinary day again.
            { 2019, 12, 23, N },
            { 2020, 2, 23, H },
            { 2020, 2, 24, H },
            { 2025, 2, 24, H },
            { 2030, 12, 23, N },
            { 2029, 12, 24, N },
            { 2035, 2, 23, H },
            // Equinox days.
            { 2019, 3, 21, H },
            { 2024, 3, 20, H },
            { 2024, 9, 22, H },
            { 2024, 9, 23, H },
            { 2035, 9, 24, H },
            // Mountain Day and its substitute.
            { 2019, 8, 11, H },
            { 2019, 8, 12, H },
            { 2024, 8, 12, H },
            { 2030, 8, 12, H },
            { 2030, 8, 13, O },
            // The Olympic years moved three holidays.
            { 2020, 7, 20, N },
            { 2020, 7, 23, H },
            { 2020, 7, 24, H },
            { 2020, 8, 10, H },
            { 2020, 8, 11, O },
            { 2020, 10, 12, N },
            { 2021, 7, 19, N },
            { 2021, 7, 22, H },
            { 2021, 7, 23, H },
            { 2021, 8, 9, H },
            { 2021, 10, 11, N },
            // The accession in 2019.
            { 2019, 4, 30, H },
            { 2019, 5, 1, H },
            { 2019, 5, 2, H },
            { 2019, 10, 22, H },
            // Substitute days the older rules do not know, and a day between two holidays.
            { 2020, 5, 6, H },
            { 2026, 5, 6, H },
            { 2026, 9, 22, H },
            { 2032, 9, 21, H },
            // Left to the built-in rules.
            { 2022, 1, 10, H },
            { 2023, 7, 17, H },
            { 2019, 5, 6, H },
            { 2030, 11, 23, H },
            { 2036, 12, 23, H },
        });
    // Only dated entries: earlier years keep the rules of their time.
    HolidayFile file;
    ASSERT_TRUE(HolidayFile::read(shipped, file));
    EXPECT_TRUE(file.yearly.empty());
    EXPECT_TRUE(file.yearlyExclusions.empty());
    EXPECT_FALSE(file.builtInOff || file.weekendsOff);
    EXPECT_TRUE(file.includes.empty());
    for (int day : file.dated)
        EXPECT_TRUE(day >= 20190101 && day <= 20351231) << day;
    // A comment line says what the file is, in the program's code page.
    std::string bytes;
    ASSERT_EQ(readWholeFile(shipped, bytes), FileOpenResult::Ok);
    EXPECT_TRUE(textcodec::cp932ToUtf8(bytes).starts_with("# Plannora 標準の休日ファイル"));
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    // It lies beside the program in the build.
    std::string beside;
    ASSERT_EQ(readWholeFile(VELMORA_TEST_BIN_DIR "/Holiday.txt", beside), FileOpenResult::Ok);
    EXPECT_EQ(beside, bytes);
}

} // namespace
