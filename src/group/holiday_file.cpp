/*
 * Converts a holiday file between its Shift-JIS text lines and the switches, day lists and include
 * paths it holds, and reads or saves it. parse and formatted mirror each other, so a saved file
 * parses back to the same lists.
 */
#include "group/holiday_file.h"

#include "group/text_file.h"
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"

#include <cstdio>

namespace {

constexpr int kMessageWriteFailed = 7;

// MMDD below 6 bytes, YYYYMMDD from 6 on; each field a fixed slice.
void addEntry(std::string_view entry, std::vector<int> &yearly, std::vector<int> &dated)
{
    // A field that starts past the end reads as 0; substr shortens one that runs off the end.
    // Example: "123" gives 12 and 3, so 1203.
    const auto field = [&entry](size_t at, size_t length) {
        return at < entry.size() ? textfile::leadingNumber(entry.substr(at, length)) : 0;
    };
    if (entry.size() < 6) {
        // Example: "0503" gives 5 * 100 + 3 = 503.
        yearly.push_back(field(0, 2) * 100 + field(2, 2));
        return;
    }
    // Four digits at most, so the sum cannot overflow.
    dated.push_back(field(0, 4) * 10000 + field(4, 2) * 100 + field(6, 2));
}

std::string line(const char *format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

HolidayFile HolidayFile::parse(std::string_view bytes)
{
    HolidayFile file;
    for (const std::string &text : textfile::splitLines(bytes)) {
        const std::string_view entry = text;
        if (entry.empty() || entry[0] == '#')
            continue;
        // The "-w" and "-h" tests come before the general "-" test, so these lines never become
        // exclusions.
        if (entry.starts_with("-w")) {
            file.weekendsOff = true;
        } else if (entry.starts_with("-h")) {
            file.builtInOff = true;
        } else if (entry[0] == '-') {
            addEntry(entry.substr(1), file.yearlyExclusions, file.datedExclusions);
        } else if (entry[0] == '@') {
            // Include paths are kept as UTF-8 and converted back to Shift-JIS when formatted.
            file.includes.push_back(textcodec::cp932ToUtf8(entry.substr(1)));
        } else {
            addEntry(entry, file.yearly, file.dated);
        }
    }
    return file;
}

bool HolidayFile::read(const std::string &path, HolidayFile &file)
{
    std::string bytes;
    if (!textfile::isReadableData(path) || readWholeFile(path, bytes) != FileOpenResult::Ok) {
        // On failure the caller's file is reset, so no stale entries from an earlier read remain.
        file = HolidayFile();
        return false;
    }
    file = parse(bytes);
    return true;
}

std::string HolidayFile::formatted() const
{
    std::string out;
    // "-weekend" and "-holiday" parse back through the "-w" and "-h" prefix tests.
    if (weekendsOff)
        out += "-weekend\r\n";
    if (builtInOff)
        out += "-holiday\r\n";
    for (int day : yearly)
        out += line("%04d\r\n", day);
    for (int day : dated)
        out += line("%08d\r\n", day);
    for (int day : yearlyExclusions)
        out += line("-%04d\r\n", day);
    for (int day : datedExclusions)
        out += line("-%08d\r\n", day);
    for (const std::string &include : includes) {
        if (!include.empty())
            out += "@" + textcodec::utf8ToCp932(include) + "\r\n";
    }
    return out;
}

bool HolidayFile::save(const std::string &path) const
{
    // Only the failure of this one call raises message 7.
    if (textfile::replaceContents(path, formatted()))
        return true;
    Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return false;
}
