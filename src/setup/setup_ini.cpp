/*
 * Parses Setup.ini text into an ordered list of section, key and value entries plus the distinct
 * section names, and answers lookups over them with ASCII letter case ignored. load feeds a file
 * into parse; value, configuredMode, setupTypes and shortcut all query the same entry list, and a
 * SetupIni that never went through parse reports not loaded.
 */
#include "setup/setup_ini.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string upper(std::string text)
{
    // Folds only ASCII letters; bytes of multi-byte UTF-8 characters are above 'z' and stay
    // unchanged, so non-ASCII names compare byte for byte.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return text;
}

bool sameText(const std::string &a, const std::string &b)
{
    return upper(a) == upper(b);
}

std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

SetupIni SetupIni::parse(const std::string &text)
{
    SetupIni ini;
    // Set even for empty text, so a parsed but empty file counts as loaded and therefore as
    // configured.
    ini.m_loaded = true;
    std::istringstream lines(text);
    std::string line;
    std::string section;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The test looks at the untrimmed line, so an indented "[x]" is not a section, and "[]" is
        // too short. Trailing blanks are cut, then the first and last characters are dropped:
        // "[Types] " gives "Types".
        if (line.size() > 2 && line[0] == '[') {
            std::string name = line;
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.pop_back();
            section = name.substr(1, name.size() - 2);
            inSection = true;
            // A section repeated in any letter case is listed once, under its first spelling.
            const bool known = std::any_of(ini.m_sections.begin(), ini.m_sections.end(),
                [&](const std::string &s) { return sameText(s, section); });
            if (!known)
                ini.m_sections.push_back(section);
            continue;
        }
        const std::string content = trimmed(line);
        // Lines before the first section, blank lines and ";" comments produce no entry.
        if (!inSection || content.empty() || content[0] == ';')
            continue;
        const size_t equals = content.find('=');
        if (equals == std::string::npos)
            continue;
        std::string value = trimmed(content.substr(equals + 1));
        // The profile functions drop one pair of enclosing quotes.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Duplicate keys are kept; value returns the first match, which gives the first-occurrence
        // rule.
        ini.m_entries.push_back(Entry { section, trimmed(content.substr(0, equals)), value });
    }
    return ini;
}

std::optional<SetupIni> SetupIni::load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return parse(text);
}

std::optional<std::string> SetupIni::value(const std::string &section, const std::string &key) const
{
    for (const Entry &entry : m_entries) {
        if (sameText(entry.section, section) && sameText(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

bool SetupIni::configuredMode() const
{
    if (!m_loaded)
        return false;
    const std::optional<std::string> defDir = value("Setup", "DefDir");
    if (!defDir)
        return true;
    static const std::string example = "(例)";
    // DefDir counts as the example only when it starts with the marker and has more text after it;
    // a DefDir equal to the marker alone is treated as configured.
    return !(defDir->size() > example.size() && defDir->compare(0, example.size(), example) == 0);
}

std::vector<std::string> SetupIni::setupTypes() const
{
    std::vector<std::string> types;
    for (const std::string &section : m_sections) {
        if (upper(section) != "SETUP")
            types.push_back(section);
    }
    return types;
}

SetupIni::Shortcut SetupIni::shortcut(const std::string &setupType) const
{
    const std::string section = setupType.empty() ? std::string("Setup") : setupType;
    Shortcut result;
    result.groupFile = value(section, "GroupFile").value_or("");
    result.defDir = value(section, "DefDir").value_or("");
    const std::string description = value(section, "Description").value_or("");
    if (!description.empty())
        result.description = description;
    return result;
}
