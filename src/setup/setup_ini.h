#pragma once

#include <optional>
#include <string>
#include <vector>

// "Setup.ini": what a network administrator presets for the
// installation. Read like the system's profile functions read an
// initialisation file: sections and keys compare without regard to letter
// case, the first occurrence of a key in a section counts, values are
// trimmed. A section line is a line longer than 2 characters that starts
// with "["; its name is the text between the first and the last character.
class SetupIni {
public:
    // What a shortcut gets from the chosen setup type.
    struct Shortcut {
        std::string groupFile; // the argument (the group file to open)
        std::string defDir; // the working folder
        std::string description = "Plannora"; // the shortcut's name
        bool operator==(const Shortcut &) const = default;
    };

    SetupIni() = default;
    static SetupIni parse(const std::string &text);
    // nullopt when the file cannot be read.
    static std::optional<SetupIni> load(const std::string &path);

    // Section names in file order (repeated sections once).
    const std::vector<std::string> &sections() const { return m_sections; }
    std::optional<std::string> value(const std::string &section, const std::string &key) const;

    // Configured mode: "DefDir" of section "Setup" is not "(例)" followed by
    // more text (the example); no value at all counts as configured,
    // a missing file (an empty SetupIni that was never loaded) does not.
    bool configuredMode() const;
    // The setup types offered: every section whose name is not "SETUP" in upper case.
    std::vector<std::string> setupTypes() const;
    // The shortcut settings of a setup type ("Setup" when empty).
    Shortcut shortcut(const std::string &setupType) const;

    bool loaded() const { return m_loaded; }

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<std::string> m_sections;
    std::vector<Entry> m_entries;
    bool m_loaded = false;
};
