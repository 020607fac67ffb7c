#pragma once

#include <optional>
#include <string>
#include <vector>

// "Setup.log" in the program folder: the first line warns against editing,
// the second names the menu shortcut, the third the desktop shortcut, and
// every further line one file, link or folder the installation made (a
// folder ends with "/"; folders come before what they hold). Lines end with
// "\n"; a reader also accepts "\r\n". Uninstallation removes exactly these.
class SetupLog {
public:
    static constexpr const char *kFileName = "Setup.log";

    std::string menuShortcut;
    std::string desktopShortcut;
    std::vector<std::string> made; // files, links and folders, in the order made

    void add(const std::string &path);
    bool contains(const std::string &path) const;

    std::string text() const;
    static SetupLog parse(const std::string &text);
    static std::optional<SetupLog> load(const std::string &path);
    bool save(const std::string &path) const;

    // Everything listed: the two shortcuts, then the rest.
    std::vector<std::string> allPaths() const;
};
