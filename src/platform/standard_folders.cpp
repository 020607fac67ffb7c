/*
 * Finds the current user's standard locations from the environment, the passwd database, the XDG
 * user-dirs file and /proc. home() is the base the other folders fall back on, and configHome()
 * locates the file desktop() reads. Only executablePath and accountName can return empty.
 */
#include "platform/standard_folders.h"

#include "platform/deny_write_file.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace standardfolders {
namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    // A variable set to the empty string counts as unset.
    return value && *value ? value : "";
}

std::string passwdEntry(bool wantName)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may report no limit (-1); a fixed 16 KB buffer is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry { };
    struct passwd *result = nullptr;
    // A uid without an entry returns zero with result null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result)
        return wantName ? entry.pw_name : entry.pw_dir;
    return {};
}

// Reads one folder from the user's user-dirs.dirs: NAME="$HOME/Folder".
std::string userDir(const std::string &key)
{
    std::string text;
    if (readWholeFile(configHome() + "/user-dirs.dirs", text) != FileOpenResult::Ok)
        return {};
    std::istringstream lines(text);
    std::string line;
    const std::string prefix = key + "=\"";
    while (std::getline(lines, line)) {
        // The first line starting with KEY=" wins; comments and other keys are skipped.
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t close = line.rfind('"');
        if (close == std::string::npos || close < prefix.size())
            return {};
        std::string value = line.substr(prefix.size(), close - prefix.size());
        // With home /home/u, $HOME/Desktop gives /home/u/Desktop; any other value must be
        // absolute, else the caller's default is used.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home() + value.substr(5);
        else if (value.empty() || value[0] != '/')
            return {};
        return value;
    }
    return {};
}

} // namespace

std::string home()
{
    std::string value = environment("HOME");
    if (value.empty())
        value = passwdEntry(false);
    // /tmp is the last resort, so paths built on home() are never relative.
    return value.empty() ? "/tmp" : value;
}

std::string desktop()
{
    std::string value = userDir("XDG_DESKTOP_DIR");
    return value.empty() ? home() + "/Desktop" : value;
}

std::string dataHome()
{
    std::string value = environment("XDG_DATA_HOME");
    // A relative XDG value is ignored in favour of the default.
    return value.empty() || value[0] != '/' ? home() + "/.local/share" : value;
}

std::string configHome()
{
    std::string value = environment("XDG_CONFIG_HOME");
    return value.empty() || value[0] != '/' ? home() + "/.config" : value;
}

std::string userApplications()
{
    return dataHome() + "/applications";
}

std::string systemApplications()
{
    return "/usr/share/applications";
}

std::string executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink does not terminate the buffer, so only its n bytes are used; failure gives empty.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string executableFolder()
{
    const std::string path = executablePath();
    const size_t slash = path.rfind('/');
    // With no slash, an empty path included, the current folder is used.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string accountName()
{
    std::string name = passwdEntry(true);
    if (name.empty())
        name = environment("USER");
    if (name.empty())
        name = environment("LOGNAME");
    return name;
}

} // namespace standardfolders
