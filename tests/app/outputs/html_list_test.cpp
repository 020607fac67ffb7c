/*
 * Checks the HTML schedule list byte for byte. page() builds the UTF-8 text from an HtmlListInput,
 * fileBytes() gives its CP932 bytes, and write() stores those bytes at a path from outputPath().
 * schedule() and smallMonth() build the input, while kHead and kTail hold the exact start and end
 * of the page for smallMonth's group name, month and written time. Other tests pin the text colour
 * chosen for a background, the escaping of every text and where the default file goes.
 */
#include "app/outputs/html_list.h"
#include "group/type_palette.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds a schedule on a day of January 2026; the colour defaults to white and the remarks to
// empty.
ScheduleRecord schedule(const std::string &member, int day, int h1, int m1, int h2, int m2,
    const std::string &content, uint32_t colour = 0xFFFFFF, const std::string &remarks = {})
{
    ScheduleRecord r;
    r.memberCode = member;
    r.content = content;
    r.remarks = remarks;
    r.colour = colour;
    r.start = DateTime::fromFields(2026, 1, day, h1, m1);
    r.end = DateTime::fromFields(2026, 1, day, h2, m2);
    return r;
}

// January 2026 of three members: on the 5th Sato has two schedules (given
// in reverse order) and Suzuki one; a schedule of a member who left the
// group, one with its texts withheld and one of February are not listed.
HtmlListInput smallMonth(const TypePalette *types)
{
    HtmlListInput input;
    input.groupName = "営業部";
    input.members = { { "佐藤", "sato" }, { "鈴木", "suzuki" }, { "田中", "tanaka" } };
    input.schedules = {
        schedule("sato", 5, 13, 0, 14, 30, "会議", 0xFF0000, "第四会議室"),
        schedule("ghost", 5, 8, 0, 9, 0, "退職者"),
        schedule("suzuki", 5, 10, 0, 11, 0, "外出", 0x00FF80),
        schedule("sato", 5, 9, 0, 10, 0, "朝会"),
    };
    ScheduleRecord withheld = schedule("tanaka", 5, 9, 0, 10, 0, "秘密");
    // The withheld flag is added on top of the record's other kind and flag bits.
    withheld.kindAndFlags |= scheduleflags::Withheld;
    input.schedules.push_back(withheld);
    ScheduleRecord february = schedule("tanaka", 5, 9, 0, 10, 0, "二月");
    // Only the start moves to February; the end stays in January.
    february.start = DateTime::fromFields(2026, 2, 5, 9, 0);
    input.schedules.push_back(february);
    input.year = 2026;
    input.month = 1;
    input.types = types;
    // Appears in the head as 2026年1月2日(金) 8:05.
    input.written = DateTime::fromFields(2026, 1, 2, 8, 5);
    return input;
}

// Line ends mix CRLF with a few tab-LF pairs, and the comparison is exact, so any change to the
// writer's whitespace fails these tests.
const char kHead[] = "<html>\r\n\t<head>\t\n\t\t<title>スケジュールの一覧</title>\t\n\t"
                     "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=x-sjis\">\r\n"
                     "\t<style type=\"text/css\">\r\n\t\t<!--\r\n"
                     "\t\ttd {border-style: solid; border-width:1px; border-color: black;}\r\n\r\n"
                     "\t\ttable {border: solid 2px black; border-collapse: collapse; }\r\n\t\t-->\r\n"
                     "\t</style>\r\n"
                     "\t</head>\r\n\t<body>\r\n\r\n"
                     "【グループ名】営業部<br>\r\n【表示期間】2026年1月<br>\r\n"
                     "【出力日時】2026年1月2日(金) 8:05<br>\r\n"
                     "<table>\r\n\t<tr>\r\n"
                     "\t\t<td>日付</td><td>メンバー</td><td>時刻</td><td width=\"15\">色</td><td>内容</td>"
                     "<td>備考</td>\r\n\t</tr>\r\n";
const char kTail[] = "</table>\r\n\r\n\t</body>\r\n</html>\r\n";

TEST(HtmlList, ADayOfTwoMembersSpansTheirRows)
{
    TypePalette types;
    types.parse(textcodec::utf8ToCp932("会議\t0,0,255\r\n"));
    // The day cell spans all 3 rows of the 5th, and Sato's cell spans his 2. Sato's schedules come
    // out by start time, 9:00 before 13:00, though they were given the other way. The colour cell
    // names the type whose colour matches: Sato's 0xFF0000 prints as #0000ff, the colour of 会議, so
    // the name appears, while white matches no type and stays empty. Suzuki's 0x00FF80 prints as
    // #80ff00, with the low byte as red.
    const std::string expected = std::string(kHead)
        + "\t<tr>\r\n"
          "\t\t<td rowspan=\"3\" nowrap valign=\"top\">1月5日(月)</td>\r\n"
          "\t\t<td rowspan=\"2\" nowrap valign=\"top\">佐藤</td>\r\n"
          "\t\t<td nowrap valign=\"top\"> 9:00～ 10:00</td>\r\n"
          "\t\t<td style=\"background-color: #ffffff\"><span style=\"color: black\"></span>&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">朝会&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">&nbsp;</td>\r\n\t</tr>\r\n"
          "\t<tr>\r\n\t\t<td nowrap valign=\"top\"> 13:00～ 14:30</td>\r\n"
          "\t\t<td style=\"background-color: #0000ff\"><span style=\"color: "
          "white\">会議</span>&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">会議&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">第四会議室&nbsp;</td>\r\n\t</tr>\r\n"
          "\t<tr>\r\n\t\t<td rowspan=\"1\" nowrap valign=\"top\">鈴木</td>\r\n"
          "\t\t<td nowrap valign=\"top\"> 10:00～ 11:00</td>\r\n"
          "\t\t<td style=\"background-color: #80ff00\"><span style=\"color: black\"></span>&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">外出&nbsp;</td>\r\n"
          "\t\t<td valign=\"top\">&nbsp;</td>\r\n\t</tr>\r\n"
        + kTail;
    const HtmlListInput input = smallMonth(&types);
    EXPECT_EQ(htmllist::page(input), expected);
    // The file bytes are the page converted to CP932.
    EXPECT_EQ(htmllist::fileBytes(input), textcodec::utf8ToCp932(expected));

    // Only the displayed day: another day of the month lists nothing.
    HtmlListInput otherDay = smallMonth(&types);
    // day limits the list to one day of the month.
    otherDay.day = 6;
    EXPECT_EQ(htmllist::page(otherDay), std::string(kHead) + kTail);
    HtmlListInput fifth = smallMonth(&types);
    fifth.day = 5;
    // Every listed record of smallMonth is on the 5th, so day 5 gives the same page as the whole
    // month.
    EXPECT_EQ(htmllist::page(fifth), expected);
}

TEST(HtmlList, TextColourFollowsTheBarsRule)
{
    const struct {
        uint32_t colour;
        const char *text;
    } cases[] = {
        { 0xFFFFFF, "black" },
        { 0xFF0000, "white" }, // pure blue
        { 0xE228FF, "black" }, // red 255, green 40, blue 226: exactly 573
        { 0xE128FF, "white" }, // one less
        { 0x006E00, "white" },
        { 0x00FFFF, "black" },
    };
    // EXPECT_STREQ compares the returned C strings by content, and std::hex makes a failure show
    // the colour in hex.
    for (const auto &c : cases)
        EXPECT_STREQ(htmllist::textColourName(c.colour), c.text) << std::hex << c.colour;
}

TEST(HtmlList, EveryTextIsEscaped)
{
    TypePalette types;
    // The type name carries markup and its colour matches the schedule's white, so it is shown in
    // the colour cell and must be escaped there too.
    types.parse(textcodec::utf8ToCp932("<b>型</b>\t255,255,255\r\n"));
    HtmlListInput input;
    input.groupName = "R&D \"lab\"";
    input.members = { { "<i>佐藤</i>", "sato" } };
    input.schedules
        = { schedule("sato", 5, 9, 0, 10, 0, "<script>alert('x')</script>", 0xFFFFFF, "a&b > c") };
    input.year = 2026;
    input.month = 1;
    input.types = &types;
    const std::string page = htmllist::page(input);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // Single quotes are left as they are, while <, >, & and the double quote become entities.
    EXPECT_NE(page.find("&lt;script&gt;alert('x')&lt;/script&gt;&nbsp;"), std::string::npos);
    EXPECT_NE(page.find("a&amp;b &gt; c&nbsp;"), std::string::npos);
    EXPECT_NE(page.find(">&lt;i&gt;佐藤&lt;/i&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;型&lt;/b&gt;</span>"), std::string::npos);
    EXPECT_NE(page.find("【グループ名】R&amp;D &quot;lab&quot;<br>"), std::string::npos);
}

TEST(HtmlList, TheDefaultFileLiesUnderTheApplicationDataFolder)
{
    TempDir dir;
    // A path that is given is returned unchanged.
    EXPECT_EQ(htmllist::outputPath("/srv/www/board.html", dir.path()), "/srv/www/board.html");
    // An empty path gives the default file under the given folder, and the folder is created on
    // the way, as the stat below checks.
    const std::string path = htmllist::outputPath("", dir.path());
    EXPECT_EQ(path, dir.path() + "/Velmora/Plannora/plannora_temporary_output.html");
    struct stat st { };
    EXPECT_EQ(::stat((dir.path() + "/Velmora/Plannora").c_str(), &st), 0);

    const HtmlListInput input = smallMonth(nullptr);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    // With the scripted prompter installed, this write must raise no prompt, since exactly one
    // prompt is expected after the failing write.
    ASSERT_TRUE(htmllist::write(path, input));
    EXPECT_EQ(dir.read("Velmora/Plannora/plannora_temporary_output.html"), htmllist::fileBytes(input));
    // A folder that does not exist is not made: the write fails and says so.
    EXPECT_FALSE(htmllist::write(dir.file("missing/list.html"), input));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    // The prompt begins with the resource message and may carry more text after it.
    EXPECT_EQ(prompter.prompts()[0].text.rfind(std::string(res::message(7)), 0), 0u);
}

} // namespace
