/*
 * Reads and writes single lines of .reg text. File bytes become UTF-8 and are split into lines.
 * Section headers and dword or string value lines are parsed into roots, key paths and
 * RegistryValues, and the format functions write them in a shape the parsers accept again.
 * parseQuoted and escape handle the same four escapes, so a text written by formatValueLine reads
 * back unchanged. A line that strays from the grammar yields nullopt rather than a partial result.
 */
#include "platform/registry_text.h"

#include "platform/text_codec.h"

#include <cstdio>

namespace regtext {

namespace {

// The roots a section header may name, in the order parseSectionHeader tries them; any other root
// reads as not understood.
constexpr RegistryRoot kRoots[]
    = { RegistryRoot::CurrentUser, RegistryRoot::LocalMachine, RegistryRoot::ClassesRoot };

char lowerAscii(char c)
{
    // Only ASCII letters are folded, so the bytes of multi-byte UTF-8 characters never change and
    // compare exactly.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first, so a text shorter than the prefix is simply no match.
    return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads a quoted text starting at line[pos] == '"'; on success pos is just
// past the closing quote. Unknown escapes make the text not understood.
std::optional<std::string> parseQuoted(std::string_view line, size_t &pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string text;
    for (size_t i = pos + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character leaves the escape unfinished, so the text is not
        // understood.
        if (++i == line.size())
            return std::nullopt;
        switch (line[i]) {
        case '\\':
            text += '\\';
            break;
        case '"':
            text += '"';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    // Reaching the end without a closing quote also fails, and pos moves only on success: "A\"b"
    // gives A"b with pos 6.
    return std::nullopt;
}

// "Name" or @ at the start of the line.
std::optional<std::string> parseName(std::string_view line, size_t &pos)
{
    // '@' names the default value, reported as the empty name; whether '=' follows is left to the
    // caller.
    pos = 0;
    if (!line.empty() && line[0] == '@') {
        pos = 1;
        return std::string();
    }
    return parseQuoted(line, pos);
}

std::optional<uint32_t> parseDword(std::string_view digits)
{
    // At most eight hex digits, so the value always fits in 32 bits: "0000002a" gives 42.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value << 4 | uint32_t(d);
    }
    return value;
}

} // namespace

std::string decodeFile(std::string bytes)
{
    // A UTF-16LE file's byte order mark is skipped before conversion; a UTF-8 mark is only erased,
    // since the rest is already UTF-8.
    if (bytes.starts_with("\xFF\xFE"))
        return textcodec::utf16leToUtf8(std::string_view(bytes).substr(2));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    return bytes;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A line end may have picked up more than one CR on its way through
        // editors; none of them is part of the line, or a line kept as it
        // was would read differently after a save.
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // A last piece without LF still counts, but text ending in LF adds no empty line after it:
        // "a\n" gives one line.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view trimRight(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool isBlank(std::string_view line)
{
    return trimRight(line).empty();
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::vector<std::string> splitKey(std::string_view key)
{
    std::vector<std::string> parts;
    while (!key.empty()) {
        size_t end = key.find('\\');
        if (end != 0)
            parts.emplace_back(key.substr(0, end));
        if (end == std::string_view::npos)
            break;
        key.remove_prefix(end + 1);
    }
    return parts;
}

bool isValidKey(std::string_view key)
{
    // Only line breaks are refused, because the header must stay on one line and its text is not
    // escaped.
    return key.find_first_of("\r\n") == std::string_view::npos;
}

const char *rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    }
    return "";
}

std::optional<SectionHeader> parseSectionHeader(std::string_view line)
{
    line = trimRight(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    std::string_view inner = line.substr(1, line.size() - 2);
    // The root is everything before the first backslash, or the whole inside when there is none,
    // so [HKEY_CURRENT_USER] gives an empty path and [-HKEY_CURRENT_USER] matches no root.
    std::string_view root = inner.substr(0, inner.find('\\'));
    for (RegistryRoot candidate : kRoots) {
        if (sameName(root, rootName(candidate)))
            return SectionHeader { candidate, splitKey(inner.substr(root.size())) };
    }
    return std::nullopt;
}

std::string formatSectionHeader(RegistryRoot root, const std::vector<std::string> &path)
{
    std::string header = std::string("[") + rootName(root);
    for (const std::string &part : path)
        header += '\\' + part;
    return header + ']';
}

std::optional<std::string> assignedName(std::string_view line)
{
    size_t pos = 0;
    std::optional<std::string> name = parseName(line, pos);
    // Unlike parseValueLine, nothing after the '=' is checked, so a kept line of another value
    // type still yields its name.
    if (!name || pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    return name;
}

std::optional<ValueLine> parseValueLine(std::string_view line)
{
    // Trailing blanks are allowed, but no space may stand between the name and '='.
    line = trimRight(line);
    size_t pos = 0;
    std::optional<std::string> name = parseName(line, pos);
    if (!name || pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    std::string_view data = line.substr(pos + 1);

    constexpr std::string_view dwordPrefix = "dword:";
    // The type prefix matches without case; any other type, such as hex, goes on to the string
    // test and fails there.
    if (startsWithNoCase(data, dwordPrefix)) {
        std::optional<uint32_t> number = parseDword(data.substr(dwordPrefix.size()));
        if (!number)
            return std::nullopt;
        RegistryValue value;
        value.type = RegistryValue::Type::Dword;
        value.dword = *number;
        return ValueLine { std::move(*name), value };
    }

    size_t end = 0;
    std::optional<std::string> text = parseQuoted(data, end);
    // The closing quote must end the line; anything after it makes the whole line not understood.
    if (!text || end != data.size())
        return std::nullopt;
    RegistryValue value;
    value.type = RegistryValue::Type::String;
    value.text = std::move(*text);
    return ValueLine { std::move(*name), std::move(value) };
}

std::string formatValueLine(const std::string &name, const RegistryValue &value)
{
    // The empty name is written as @=, the form parseName reads back as the default value.
    std::string line = name.empty() ? std::string("@=") : '"' + escape(name) + "\"=";
    if (value.type == RegistryValue::Type::Dword) {
        char digits[16];
        // Eight lowercase hex digits, the width parseDword accepts: 42 is written dword:0000002a.
        std::snprintf(digits, sizeof digits, "%08x", unsigned(value.dword));
        return line + "dword:" + digits;
    }
    return line + '"' + escape(value.text) + '"';
}

std::string escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // The inverse of parseQuoted's escapes; every other character, other control bytes included,
    // passes through unchanged.
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '"':
            escaped += "\\\"";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace regtext
