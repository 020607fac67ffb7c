#pragma once

#include <string>

class SetupLog;

// The file operations of an installation. Each records what it made in the
// log (when one is given) so that uninstallation removes exactly that.
namespace filesteps {

bool exists(const std::string &path); // also a dangling link
bool isFolder(const std::string &path);
bool isSymlink(const std::string &path);

// Creates a folder and its missing parents; records each folder it created.
bool ensureFolder(const std::string &folder, SetupLog *log);
// Writes a file (replacing it); records it.
bool writeFile(const std::string &path, const std::string &bytes, unsigned mode, SetupLog *log);
// Copies a file, overwriting, keeping its executable bits; records it.
bool copyFile(const std::string &source, const std::string &target, SetupLog *log);
// Copies a folder's regular files and subfolders; records each.
bool copyTree(const std::string &source, const std::string &target, SetupLog *log);
// Makes (or replaces) a symbolic link; records it.
bool makeLink(const std::string &target, const std::string &link, SetupLog *log);

bool readFile(const std::string &path, std::string &bytes);
// Deletes a file or link; a missing one counts as deleted.
bool removeFile(const std::string &path);
// Deletes a folder when it is empty.
bool removeFolderIfEmpty(const std::string &path);
// Whether two paths name the same folder (after resolving links).
bool sameFolder(const std::string &a, const std::string &b);
// Where a link points (empty when it is none).
std::string linkTarget(const std::string &path);

} // namespace filesteps
