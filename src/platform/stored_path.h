#pragma once

#include <string>

// Paths as other installations store them in shared files (group
// references, group order lines, holiday includes) may be Windows paths.
namespace storedpath {

// Backslashes become "/".
std::string toPosix(const std::string &stored);
// Absolute when it begins with "/" or "\" or holds ":" (a drive letter).
bool isAbsolute(const std::string &stored);
// A drive-letter or \\server\share path: it names nothing on this machine.
bool isWindowsAbsolute(const std::string &stored);
// Resolves a stored path against a folder; empty when it cannot be resolved
// here (a Windows absolute path).
std::string resolve(const std::string &folder, const std::string &stored);

// The folder part of a path, with its trailing "/" ("" when there is none).
std::string folderOf(const std::string &path);
std::string fileNameOf(const std::string &path);

// Looks a file name up in a folder without regard to ASCII letter case (the
// way names compare where the files were made). Returns the full path of the
// entry found, the exact name first; empty when there is none.
std::string findCaseInsensitive(const std::string &folder, const std::string &name);

// True when the path lies on a network file system (NFS, SMB/CIFS).
bool isOnNetworkFileSystem(const std::string &path);

} // namespace storedpath
