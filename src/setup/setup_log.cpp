/*
 * Holds the record of what an installation made and converts it to and from the Setup.log text:
 * add builds the list during installation, save writes it, and load followed by allPaths gives
 * uninstallation the paths to remove.
 */
#include "setup/setup_log.h"

#include "res/setup_texts.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

void SetupLog::add(const std::string &path)
{
    // Empty paths and any path already listed, shortcuts included, are ignored, so each path
    // appears once.
    if (!path.empty() && !contains(path))
        made.push_back(path);
}

bool SetupLog::contains(const std::string &path) const
{
    return path == menuShortcut || path == desktopShortcut
        || std::find(made.begin(), made.end(), path) != made.end();
}

std::string SetupLog::text() const
{
    std::string out(res::setuptext::setupLogHeader);
    out += '\n';
    // An empty shortcut still writes an empty line, which keeps the made paths starting on the
    // fourth line as parse expects.
    out += menuShortcut + '\n';
    out += desktopShortcut + '\n';
    for (const std::string &path : made)
        out += path + '\n';
    return out;
}

SetupLog SetupLog::parse(const std::string &text)
{
    SetupLog log;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        // The first line is skipped unread, whatever it says.
        if (number == 1)
            continue;
        if (number == 2)
            log.menuShortcut = line;
        else if (number == 3)
            log.desktopShortcut = line;
        else if (!line.empty())
            log.made.push_back(line);
    }
    return log;
}

std::optional<SetupLog> SetupLog::load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text);
}

bool SetupLog::save(const std::string &path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = text();
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // The stream state after close is false if opening, writing or closing failed.
    return bool(out);
}

std::vector<std::string> SetupLog::allPaths() const
{
    std::vector<std::string> paths;
    if (!menuShortcut.empty())
        paths.push_back(menuShortcut);
    if (!desktopShortcut.empty())
        paths.push_back(desktopShortcut);
    paths.insert(paths.end(), made.begin(), made.end());
    return paths;
}
