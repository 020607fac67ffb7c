#pragma once

#include "platform/registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The line grammar of the ".reg" text the hives are written in. Everything
// here works on single lines; which lines belong to which key is the hive's
// business. Nothing here trusts its input: a line that does not fit the
// grammar exactly is reported as not understood, never guessed at.
namespace regtext {

inline constexpr std::string_view kFileHeader = "Windows Registry Editor Version 5.00";

// The file's bytes as UTF-8 text: a UTF-8 byte order mark is dropped, and a
// file that regedit exported as UTF-16 is converted.
std::string decodeFile(std::string bytes);

// Splits at LF; a CR before the LF is dropped. A last line without LF counts.
std::vector<std::string_view> splitLines(std::string_view text);

std::string_view trimRight(std::string_view line);
bool isBlank(std::string_view line);

// ASCII letters compare without regard to case, as key and value names do.
bool sameName(std::string_view a, std::string_view b);

// "Software\\Velmora\\Plannora" -> {"Software", "Velmora", "Plannora"}; empty
// parts (doubled or outer backslashes) are dropped.
std::vector<std::string> splitKey(std::string_view key);
// A key name must fit on the one line of its section header.
bool isValidKey(std::string_view key);

const char *rootName(RegistryRoot root);

struct SectionHeader {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::vector<std::string> path;
};
// "[HKEY_CURRENT_USER\\Software\\Velmora]"; nullopt for anything else,
// including deletion headers "[-...]" and unknown roots.
std::optional<SectionHeader> parseSectionHeader(std::string_view line);
std::string formatSectionHeader(RegistryRoot root, const std::vector<std::string> &path);

// The value name a line assigns to ("Name"= or @=), whatever follows the
// '='; nullopt when the line does not start with a name and '='.
std::optional<std::string> assignedName(std::string_view line);

struct ValueLine {
    std::string name;
    RegistryValue value;
};
// A dword or string value line; nullopt for every other line.
std::optional<ValueLine> parseValueLine(std::string_view line);
std::string formatValueLine(const std::string &name, const RegistryValue &value);

// Quoting of names and texts: backslash and double quote are escaped, and so
// are line breaks, which would otherwise split the line.
std::string escape(std::string_view text);

} // namespace regtext
