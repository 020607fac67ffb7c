/*
 * Turns the tab-separated lines of the advertisement information into records. lines splits the
 * text, fields splits each line at tabs, kind trims the first field so it can be compared, and
 * unescape expands the backslash escapes of free text. fromFields applies these to a version
 * record.
 */
#include "net/version_record.h"

#include "net/compact_date.h"

bool VersionRecord::fromFields(const std::vector<std::string_view> &fields, VersionRecord &record)
{
    if (fields.size() < 6)
        return false;
    // Any kind other than "f" after trimming counts as an announcement rather than a demand.
    record.required = adtext::kind(fields[0]) == "f";
    record.kind = compactdate::readInt(fields[1]);
    record.version = compactdate::readInt(fields[2]);
    record.page = std::string(fields[3]);
    record.download = std::string(fields[4]);
    // Escaped line breaks in the description become CR LF pairs.
    record.description = adtext::unescape(fields[5], "\r\n");
    return true;
}

namespace adtext {

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    if (text.empty())
        return out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string_view line
            = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only one carriage return directly before the "\n", or at the very end, is dropped; one
        // inside a line stays.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find('\t', start);
        // Adjacent tabs yield an empty field, so field positions stay fixed. A line without tabs
        // is one field, and an empty line gives one empty field.
        out.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::string_view kind(std::string_view field)
{
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = field.find_last_not_of(" \t");
    return field.substr(first, last - first + 1);
}

std::string unescape(std::string_view text, std::string_view lineBreak)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.append(lineBreak);
            ++i;
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out.push_back('\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace adtext
