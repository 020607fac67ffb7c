/*
 * Wraps POSIX and std::filesystem calls into the boolean file steps that setup uses to install and
 * remove its files. The writing steps add each path they made to the optional SetupLog, folders
 * with a trailing "/", so the log later tells the uninstaller what to delete. copyTree recurses
 * through copyFile, which feeds writeFile, and writeFile and makeLink both build a sibling
 * ".setup-new" entry and rename it over the target.
 */
#include "setup/file_steps.h"

#include "setup/setup_log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace filesteps {

bool exists(const std::string &path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

// Uses stat, so it follows links: a link to a folder counts as a folder, while exists and
// isSymlink use lstat and see the link itself.
bool isFolder(const std::string &path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isSymlink(const std::string &path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool ensureFolder(const std::string &folder, SetupLog *log)
{
    if (folder.empty())
        return false;
    if (isFolder(folder))
        return true;
    // Create from the outermost missing folder inwards, recording each.
    std::vector<std::string> missing;
    // Walks up until an existing ancestor, collecting each missing level; the root stops the loop
    // because its parent_path is itself. For "/a/b/c" with only "/a" present, missing holds
    // "/a/b/c" then "/a/b".
    fs::path path(folder);
    while (!path.empty() && !exists(path.string())) {
        missing.push_back(path.string());
        if (path == path.parent_path())
            break;
        path = path.parent_path();
    }
    // Created outermost first because mkdir makes one level; a mkdir that fails because the folder
    // appeared meanwhile still counts, and each level is logged with a trailing "/".
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0755) != 0 && !isFolder(*it))
            return false;
        if (log)
            log->add(*it + "/");
    }
    return isFolder(folder);
}

bool writeFile(const std::string &path, const std::string &bytes, unsigned mode, SetupLog *log)
{
    // The bytes go to a temporary that is renamed over the target, so a failed write leaves any
    // old file untouched.
    const std::string temporary = path + ".setup-new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            ::unlink(temporary.c_str());
            return false;
        }
    }
    ::chmod(temporary.c_str(), mode);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (log)
        log->add(path);
    return true;
}

bool copyFile(const std::string &source, const std::string &target, SetupLog *log)
{
    struct stat info { };
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::string bytes;
    if (!readFile(source, bytes))
        return false;
    // Any execute bit gives 0755, none gives 0644: 0700 becomes 0755, 0600 becomes 0644.
    const unsigned mode = (info.st_mode & 0111) ? 0755 : 0644;
    return writeFile(target, bytes, mode, log);
}

bool copyTree(const std::string &source, const std::string &target, SetupLog *log)
{
    if (!isFolder(source) || !ensureFolder(target, log))
        return false;
    bool ok = true;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(source, error)) {
        const std::string name = entry.path().filename().string();
        const std::string from = entry.path().string();
        // The call comes before && ok, so one failure does not stop the remaining entries from
        // being copied.
        if (isFolder(from))
            ok = copyTree(from, target + "/" + name, log) && ok;
        else
            ok = copyFile(from, target + "/" + name, log) && ok;
    }
    return ok && !error;
}

bool makeLink(const std::string &target, const std::string &link, SetupLog *log)
{
    // A link already pointing at the target is left alone but still recorded, so a reinstallation
    // keeps it in the log.
    if (isSymlink(link) && linkTarget(link) == target) {
        if (log)
            log->add(link);
        return true;
    }
    // A stale temporary is unlinked first because symlink fails when the name exists; the rename
    // then swaps the new link over whatever is at link.
    const std::string temporary = link + ".setup-new";
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0)
        return false;
    if (::rename(temporary.c_str(), link.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (log)
        log->add(link);
    return true;
}

bool readFile(const std::string &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool removeFile(const std::string &path)
{
    // A failed unlink still succeeds when nothing is left at the path, a dangling link included.
    return ::unlink(path.c_str()) == 0 || !exists(path);
}

bool removeFolderIfEmpty(const std::string &path)
{
    return ::rmdir(path.c_str()) == 0;
}

bool sameFolder(const std::string &a, const std::string &b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::string linkTarget(const std::string &path)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    return error ? std::string() : target.string();
}

} // namespace filesteps
