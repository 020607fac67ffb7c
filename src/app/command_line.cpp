/*
 * Turns the start command line into a StartRequest. Switches are matched whole; anything else is a
 * path judged by its extension, and month files and cascade lines also give a date. The digit
 * readers here read short or junk text as 0.
 */
#include "app/command_line.h"

#include "platform/stored_path.h"

#include <cctype>
#include <vector>

namespace {

// The decimal number at the start of a piece of text, like atoi.
int decimalPrefix(std::string_view text)
{
    // Skips leading spaces and one sign, then reads digits until a non-digit; reading stops once
    // the value reaches 100000000, which keeps it within int. " -12x" gives -12, and "ab" gives 0.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

std::string_view piece(std::string_view text, size_t from, size_t length = std::string_view::npos)
{
    // Gives empty text, not an out-of-range error, when from is past the end.
    return from < text.size() ? text.substr(from, length) : std::string_view();
}

std::string upperExtension(std::string_view path)
{
    // Takes the text after the last dot, upper-cased; a path with no dot gives empty text.
    const size_t dot = path.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1));
    for (char &c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

std::vector<std::string_view> splitAtTabs(std::string_view text)
{
    // Always yields at least one field; "a\tb\t" gives "a", "b" and an empty field.
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(
            text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// "D/sales202607.sch" names the group "D/sales.GROUP" at 1 July 2026.
StartRequest monthFileRequest(std::string_view path)
{
    StartRequest request;
    // The SCH extension means the path ends in four characters such as ".sch", so dropping them
    // leaves the name.
    const std::string_view rest = path.substr(0, path.size() - 4); // without ".sch"
    if (rest.size() < 6)
        return request; // no year and month in the name: nothing to open
    const std::string_view yearMonth = rest.substr(rest.size() - 6);
    request.kind = StartRequest::Kind::MonthFile;
    request.groupPath = storedpath::toPosix(std::string(rest.substr(0, rest.size() - 6)) + ".GROUP");
    request.date
        = DateTime::fromFields(decimalPrefix(yearMonth.substr(0, 4)), decimalPrefix(yearMonth.substr(4)), 1);
    return request;
}

} // namespace

DateTime parseDateText(std::string_view text)
{
    const size_t n = text.size();
    if (n == 0)
        return DateTime::null();
    const int year = decimalPrefix(piece(text, 0, 4));
    const int month = decimalPrefix(piece(text, 4, 2));
    // "202607" gives 1 July 2026; "20260715" gives day 15; "202607150930" gives 09:30:00 on that
    // day.
    if (n <= 8)
        return DateTime::fromFields(year, month, n >= 7 ? decimalPrefix(piece(text, 6)) : 1);
    return DateTime::fromFields(year, month, decimalPrefix(piece(text, 6, 2)),
        decimalPrefix(piece(text, 8, 2)), decimalPrefix(piece(text, 10, 2)),
        n >= 13 ? decimalPrefix(piece(text, 12)) : 0);
}

StartRequest interpretCommandLine(std::string_view text, std::string_view groupSetting)
{
    StartRequest request;
    if (text == "/setup") {
        request.kind = StartRequest::Kind::Setup;
        return request;
    }
    if (text == "/uninstall") {
        request.kind = StartRequest::Kind::Uninstall;
        return request;
    }
    // "/export/home/a.group" is a path, not the switch.
    if (text.starts_with("/export") && (text.size() == 7 || text[7] == ' ')) {
        request.kind = StartRequest::Kind::Export;
        // A bare "/export" gives an empty argument.
        request.exportArgument = std::string(piece(text, 8));
        return request;
    }

    // An empty command line falls back to the stored group setting.
    const std::string_view path = text.empty() ? groupSetting : text;
    const std::string extension = upperExtension(path);
    if (extension == "GROUP") {
        request.kind = StartRequest::Kind::Group;
        request.groupPath = storedpath::toPosix(std::string(path));
    } else if (extension == "SCH") {
        request = monthFileRequest(path);
    } else if (extension == "CASCADE") {
        const auto fields = splitAtTabs(path);
        if (fields.size() < 2) // not a line this program wrote: start as with no arguments
            return text.empty() ? request : interpretCommandLine({}, groupSetting);
        request.kind = StartRequest::Kind::Cascade;
        request.groupPath = storedpath::toPosix(std::string(fields[0]));
        request.date = parseDateText(fields[1]);
    }
    // Any other extension leaves Kind::None.
    return request;
}
