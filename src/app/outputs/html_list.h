#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CGroup;
class TypePalette;

// What the HTML list shows: the schedules of a month (or of one day of it)
// as one table, grouped by day and then by member.
struct HtmlListInput {
    struct Member {
        std::string name; // display name
        StoredText code; // as stored
        bool operator==(const Member &) const = default;
    };

    std::string groupName;
    // The group's members in display order; a schedule of any other code is left out.
    std::vector<Member> members;
    // The month's current schedules as loaded (any order).
    std::vector<ScheduleRecord> schedules;
    int year = 0;
    int month = 0;
    // 0 for the whole month, else only the schedules starting on this day.
    int day = 0;
    const TypePalette *types = nullptr; // names the colours; nullptr: none
    DateTime written; // the time shown as the output time

    // The members of a group in display order.
    static std::vector<Member> membersOf(const CGroup &group);
};

namespace htmllist {

// The text with "&", "<", ">" and '"' as entities, so that no schedule text
// can become markup in the reader's browser.
std::string escaped(std::string_view text);
// "white" on dark colours, "black" on light ones (the bars' own rule).
const char *textColourName(uint32_t colour);
// The whole page as UTF-8 text; line ends exactly as written to the file.
std::string page(const HtmlListInput &input);
// The bytes of the file: the page in Shift-JIS, nothing translated.
std::string fileBytes(const HtmlListInput &input);

// The output file: the HtmlOutputFile setting when set, else
// "Velmora/Plannora/plannora_temporary_output.html" under the application
// data folder (whose two folders are made when missing).
std::string outputPath(const std::string &htmlOutputFile, const std::string &dataFolder);

// Writes the list; on failure the user has been told (message 7 and why).
bool write(const std::string &path, const HtmlListInput &input);

} // namespace htmllist
