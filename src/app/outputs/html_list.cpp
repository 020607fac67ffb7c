/*
 * Builds an HTML list of one month's schedules, or one day's, grouped by day and then by member.
 * collect picks each member's schedules and counts them per day. page then writes a date cell for
 * each day that has schedules, and for each member with schedules that day, a member cell spanning
 * that member's rows. fileBytes converts the page to CP932, outputPath picks the file and creates
 * the default folders, and write saves it through csvexport's writer.
 */
#include "app/outputs/html_list.h"

#include "app/outputs/csv_export.h"
#include "board/model/day_geometry.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/type_palette.h"
#include "platform/text_codec.h"
#include "res/format.h"
#include "res/output_texts.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace {

struct Entry {
    const ScheduleRecord *record;
    int day;
};

struct MemberEntries {
    const HtmlListInput::Member *member;
    std::vector<Entry> entries; // in start order
};

// The entries of each member, and how many start on each day (1..31).
std::vector<MemberEntries> collect(const HtmlListInput &input, std::array<int, 32> &perDay)
{
    perDay.fill(0);
    std::vector<MemberEntries> members;
    members.reserve(input.members.size());
    for (const HtmlListInput::Member &member : input.members)
        members.push_back({ &member, {} });
    for (const ScheduleRecord &record : input.schedules) {
        const auto start = record.start.fields();
        // Schedules are left out when they fall outside the month, outside the chosen day when day
        // is not 0, are withheld, or belong to no listed member.
        if (!start || start->year != input.year || start->month != input.month)
            continue;
        if (input.day != 0 && start->day != input.day)
            continue;
        if (record.flags() & scheduleflags::Withheld)
            continue;
        const auto owner = std::find_if(members.begin(), members.end(),
            [&record](const MemberEntries &m) { return m.member->code == record.memberCode; });
        if (owner == members.end())
            continue;
        owner->entries.push_back({ &record, start->day });
        // perDay has 32 slots so it can be indexed by the day itself, 1 to 31; slot 0 stays
        // unused.
        ++perDay[size_t(start->day)];
    }
    for (MemberEntries &member : members) {
        // stable_sort keeps file order among schedules with equal starts.
        std::stable_sort(member.entries.begin(), member.entries.end(),
            [](const Entry &a, const Entry &b) { return a.record->start < b.record->start; });
    }
    return members;
}

std::string colourCell(uint32_t colour, const TypePalette *types)
{
    // Colours are BBGGRR, so 0x0080FF gives red 255, green 128 and blue 0.
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    const std::string name = types ? htmllist::escaped(types->typeName(colour)) : std::string();
    return res::format(
        res::text::htmlColourCell, red, green, blue, htmllist::textColourName(colour), name.c_str());
}

// The rows of one member's schedules starting on one day; the member cell
// spans them. first: the day's first block continues the row the date cell opened.
std::string memberBlock(const MemberEntries &member, int day, bool first, const TypePalette *types)
{
    std::string block;
    int count = 0;
    for (const Entry &entry : member.entries) {
        // Only this day's entries are used here; the member's other days are handled by their own
        // calls.
        if (entry.day != day)
            continue;
        const ScheduleRecord &r = *entry.record;
        const auto start = r.start.fields();
        const auto end = r.end.fields();
        block += res::format(res::text::htmlTimeCell, start ? start->hour : 0, start ? start->minute : 0,
            end ? end->hour : 0, end ? end->minute : 0);
        block += colourCell(r.colour, types);
        block += res::format(res::text::htmlContentCell, htmllist::escaped(r.content.utf8()).c_str());
        block += res::format(res::text::htmlRemarksCell, htmllist::escaped(r.remarks.utf8()).c_str());
        ++count;
    }
    // A member with no schedules that day gives an empty block, which page skips without clearing
    // first.
    if (count == 0)
        return {};
    // The block's first five bytes, the length of "\t<tr>", are cut off and replaced by prefix and
    // the member cell, so the member cell leads the first row. When first is set no row is opened,
    // since the date cell's row is still open.
    const std::string_view rowStart = "\t<tr>";
    const std::string prefix = first ? "\t\t" : "\t<tr>\r\n\t\t";
    return prefix
        + res::format(res::text::htmlMemberCell, count, htmllist::escaped(member.member->name).c_str())
        + block.substr(rowStart.size());
}

std::string writtenText(const DateTime &written)
{
    const auto f = written.fields();
    if (!f)
        return {};
    // Empty when written has no fields, so the summary then shows no written time.
    return written.formatLongDate() + "(" + DateTime::weekdayLetter(f->dayOfWeek) + ") "
        + written.formatTime();
}

} // namespace

std::vector<HtmlListInput::Member> HtmlListInput::membersOf(const CGroup &group)
{
    std::vector<Member> members;
    members.reserve(group.members().size());
    for (const GroupMember &member : group.members())
        members.push_back({ member.displayName(), member.code });
    return members;
}

namespace htmllist {

std::string escaped(std::string_view text)
{
    // Escapes &, <, > and the double quote one character at a time. All other bytes, including
    // multibyte UTF-8, pass through unchanged.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char *textColourName(uint32_t colour)
{
    // White when DayGeometry picks white text for this background, and black for any other colour.
    return DayGeometry::textColour(colour) == 0xFFFFFFu ? "white" : "black";
}

std::string page(const HtmlListInput &input)
{
    std::array<int, 32> perDay {};
    const std::vector<MemberEntries> members = collect(input, perDay);

    std::string out = res::format(res::text::htmlHead, std::string(res::text::htmlContentType).c_str());
    out += res::text::htmlStyle;
    out += res::text::htmlBodyStart;
    out += res::format(res::text::htmlSummary, escaped(input.groupName).c_str(), input.year, input.month,
        writtenText(input.written).c_str());
    out += res::text::htmlTableStart;
    out += res::text::htmlRowStart;
    out += res::text::htmlHeadingCells;
    out += res::text::htmlRowEnd;
    // A month outside 1 to 12 gives no days, so the table has only its heading row.
    const int days
        = input.month >= 1 && input.month <= 12 ? DateTime::daysInMonth(input.year, input.month) : 0;
    for (int day = 1; day <= days; ++day) {
        if (perDay[size_t(day)] == 0)
            continue;
        out += res::text::htmlRowStart;
        const DateTime date = DateTime::fromFields(input.year, input.month, day);
        out += res::format(
            res::text::htmlDayCell, perDay[size_t(day)], date.formatShortDateWithWeekday().c_str());
        // Only the day's first member block continues the row the date cell opened; later blocks
        // open their own rows.
        bool first = true;
        for (const MemberEntries &member : members) {
            const std::string block = memberBlock(member, day, first, input.types);
            if (!block.empty()) {
                out += block;
                first = false;
            }
        }
    }
    out += res::text::htmlEnd;
    return out;
}

std::string fileBytes(const HtmlListInput &input)
{
    // The page is built in UTF-8 and converted to CP932 for the file's bytes.
    return textcodec::utf8ToCp932(page(input));
}

std::string outputPath(const std::string &htmlOutputFile, const std::string &dataFolder)
{
    // A configured output file is used as it is, and no folders are created for it.
    if (!htmlOutputFile.empty())
        return htmlOutputFile;
    const std::string velmora = dataFolder + "/" + std::string(res::text::htmlDefaultFolder);
    const std::string plannora = velmora + "/" + std::string(res::text::htmlDefaultSubfolder);
    // Failures show when the file is written.
    ::mkdir(velmora.c_str(), 0777);
    ::mkdir(plannora.c_str(), 0777);
    // Without a configured file, it goes in a subfolder of a folder inside dataFolder, both
    // created with mode 0777 before the umask applies.
    return plannora + "/" + std::string(res::text::htmlDefaultFile);
}

bool write(const std::string &path, const HtmlListInput &input)
{
    std::string errorText;
    if (csvexport::writeFile(path, fileBytes(input), errorText))
        return true;
    // Failure is reported here, so callers only need the return value.
    csvexport::reportWriteFailure(path, errorText);
    return false;
}

} // namespace htmllist
