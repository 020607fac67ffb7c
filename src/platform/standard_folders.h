#pragma once

#include <string>

// Where things live for the current user, as the desktop defines it. Folders
// come without a trailing "/".
namespace standardfolders {

std::string home();
// The XDG desktop folder: XDG_DESKTOP_DIR of ~/.config/user-dirs.dirs,
// else ~/Desktop.
std::string desktop();
// $XDG_DATA_HOME, else ~/.local/share (stands in for the application data folder).
std::string dataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::string configHome();
// The user's and the system's menu entries (.desktop files).
std::string userApplications();
std::string systemApplications();

// The running program's full path and its folder (with a trailing "/").
std::string executablePath();
std::string executableFolder();

// The account name of the current user.
std::string accountName();

} // namespace standardfolders
