#pragma once

#include <string>

class Registry;

// Where an installation puts its files. Per user: the program folder under
// $XDG_DATA_HOME, links in ~/.local/bin, desktop data in $XDG_DATA_HOME.
// For everyone: /usr/local/lib/plannora, /usr/local/bin, /usr/local/share.
// Folders come without a trailing "/".
struct InstallPlaces {
    bool forEveryone = false;
    std::string programFolder; // the installation folder
    std::string binFolder; // links to the programs
    std::string dataFolder; // applications/, mime/, icons/ below it
    std::string desktopFolder; // the user's desktop (the desktop shortcut)

    static InstallPlaces perUser();
    static InstallPlaces forEveryoneOnThisMachine();
    static InstallPlaces forScope(bool forEveryone);
    // The places of an existing installation in `programFolder`: for
    // everyone unless the folder lies in the user's home.
    static InstallPlaces ofInstallation(const std::string &programFolder);

    std::string applicationsFolder() const { return dataFolder + "/applications"; }
    std::string mimeFolder() const { return dataFolder + "/mime"; }
    std::string iconsFolder() const { return dataFolder + "/icons/hicolor/scalable"; }
    bool operator==(const InstallPlaces &) const = default;
};

namespace installplaces {

inline constexpr const char *kAppPathsKey
    = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\SCHEDULE.EXE";

// The destination proposed by the destination dialog: the App Paths "Path"
// of an earlier installation when its lower-case form contains "plannora",
// else the scope's default folder; never with a final "/".
std::string proposedDestination(const Registry &registry, bool forEveryone);

// The folder browser's depth rule, adapted from Windows' 260 characters to
// Linux's PATH_MAX (4096 bytes with the final NUL): a chosen folder is
// accepted when its length plus 22 (the longest name setup puts below it)
// stays within the limit: 4074 bytes are accepted, 4075 refused.
inline constexpr size_t kPathLimit = 4096;
inline constexpr size_t kPathReserve = 22;
bool folderDepthAcceptable(const std::string &folder);

// An accepted browser choice becomes the destination: "/" when missing, then "Plannora".
std::string destinationFromBrowser(const std::string &chosen);

// Removes one final "/" (but keeps "/" itself).
std::string withoutFinalSlash(std::string folder);

bool runningAsRoot();

} // namespace installplaces
