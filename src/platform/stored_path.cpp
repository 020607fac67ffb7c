/*
 * Turns paths that shared files store, possibly in Windows form, into paths on this machine and
 * finds files whose stored names differ only in case. resolve gives empty for Windows absolute
 * paths, only converts the slashes of other absolute paths, and joins relative paths to the
 * folder.
 */
#include "platform/stored_path.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace storedpath {

std::string toPosix(const std::string &stored)
{
    std::string path = stored;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool isAbsolute(const std::string &stored)
{
    // A colon anywhere counts, as does a leading slash of either kind.
    return !stored.empty()
        && (stored[0] == '/' || stored[0] == '\\' || stored.find(':') != std::string::npos);
}

bool isWindowsAbsolute(const std::string &stored)
{
    const bool uncPath = stored.size() >= 2 && stored[0] == '\\' && stored[1] == '\\';
    return uncPath || stored.find(':') != std::string::npos;
}

std::string resolve(const std::string &folder, const std::string &stored)
{
    // Tested first, since isAbsolute accepts these too: C:\x against /data gives empty.
    if (isWindowsAbsolute(stored))
        return {};
    const std::string path = toPosix(stored);
    if (isAbsolute(stored) || folder.empty())
        return path;
    // sub\a.grp against /data gives /data/sub/a.grp; a folder already ending in / is not doubled.
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    // Keeping the slash lets folderOf(p) + fileNameOf(p) rebuild p.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string findCaseInsensitive(const std::string &folder, const std::string &name)
{
    const std::string base = folder.empty() ? "./" : (folder.back() == '/' ? folder : folder + "/");
    struct stat st { };
    // The exact name is tried first, which spares the directory scan.
    if (::stat((base + name).c_str(), &st) == 0)
        return base + name;
    DIR *dir = ::opendir(base.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent *entry = ::readdir(dir)) {
        // When several entries differ only in case, the first in directory order wins.
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = base + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool isOnNetworkFileSystem(const std::string &path)
{
    struct statfs info { };
    if (::statfs(path.c_str(), &info) != 0)
        return false;
    // A path that statfs cannot query counts as local.
    constexpr long kNfs = 0x6969, kSmb = 0x517B, kCifs = 0xFF534D42, kSmb2 = 0xFE534D42;
    const long type = static_cast<long>(info.f_type);
    return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

} // namespace storedpath
