#pragma once

#include <string>
#include <string_view>
#include <vector>

// A record of the advertisement information announcing a newer version
// ("n") or demanding one ("f").
struct VersionRecord {
    bool required = false; // "f"
    int kind = 0;
    int version = 0;
    std::string page;
    std::string download;
    std::string description; // "\n" and "\\" already turned into a line break and "\"
    bool operator==(const VersionRecord &) const = default;

    // From the fields of an "n" or "f" record (the kind first); false when
    // there are fewer than 6.
    static bool fromFields(const std::vector<std::string_view> &fields, VersionRecord &record);
};

namespace adtext {

// The lines of a text, split at "\n" with carriage returns removed. An empty
// text gives no line; otherwise a final empty piece follows a last "\n".
std::vector<std::string_view> lines(std::string_view text);
// The fields of a record line, split at tabs.
std::vector<std::string_view> fields(std::string_view line);
// The kind of a record: its first field without blanks around it.
std::string_view kind(std::string_view field);
// "\n" (backslash, n) becomes lineBreak and "\\" one backslash.
std::string unescape(std::string_view text, std::string_view lineBreak);

} // namespace adtext
