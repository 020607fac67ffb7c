/*
 * Builds the folder sets for a per-user or machine-wide installation, infers the scope of an
 * existing installation from whether it lies under the user's home, and supplies the path helpers
 * used by the destination dialog and installer. forScope picks between the two builders;
 * ofInstallation starts from that scope's defaults and swaps in the given program folder.
 */
#include "setup/install_places.h"

#include "platform/registry.h"
#include "platform/standard_folders.h"

#include <algorithm>
#include <unistd.h>

InstallPlaces InstallPlaces::perUser()
{
    InstallPlaces places;
    places.forEveryone = false;
    places.dataFolder = standardfolders::dataHome();
    places.programFolder = places.dataFolder + "/plannora";
    places.binFolder = standardfolders::home() + "/.local/bin";
    places.desktopFolder = standardfolders::desktop();
    return places;
}

InstallPlaces InstallPlaces::forEveryoneOnThisMachine()
{
    InstallPlaces places;
    places.forEveryone = true;
    places.programFolder = "/usr/local/lib/plannora";
    places.binFolder = "/usr/local/bin";
    places.dataFolder = "/usr/local/share";
    places.desktopFolder = standardfolders::desktop();
    return places;
}

InstallPlaces InstallPlaces::forScope(bool forEveryone)
{
    return forEveryone ? forEveryoneOnThisMachine() : perUser();
}

InstallPlaces InstallPlaces::ofInstallation(const std::string &programFolder)
{
    const std::string home = standardfolders::home() + "/";
    const std::string folder = installplaces::withoutFinalSlash(programFolder);
    // Both sides end in "/", so the home "/home/u" itself counts as inside it, while "/home/u2"
    // does not.
    const bool inHome = (folder + "/").compare(0, home.size(), home) == 0;
    InstallPlaces places = forScope(!inHome);
    places.programFolder = folder;
    return places;
}

namespace installplaces {

std::string withoutFinalSlash(std::string folder)
{
    // Strips every trailing slash but keeps a lone "/": "/opt//" becomes "/opt".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string proposedDestination(const Registry &registry, bool forEveryone)
{
    const std::optional<std::string> path = registry.string(RegistryRoot::LocalMachine, kAppPathsKey, "Path");
    if (path) {
        std::string lower = *path;
        // The lower-casing is ASCII-only; "/opt/Plannora/" matches and is returned as
        // "/opt/Plannora", while a relative path is never proposed.
        std::transform(lower.begin(), lower.end(), lower.begin(),
            [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
        if (lower.find("plannora") != std::string::npos && !path->empty() && (*path)[0] == '/')
            return withoutFinalSlash(*path);
    }
    return InstallPlaces::forScope(forEveryone).programFolder;
}

bool folderDepthAcceptable(const std::string &folder)
{
    return folder.size() + kPathReserve <= kPathLimit;
}

std::string destinationFromBrowser(const std::string &chosen)
{
    std::string folder = chosen;
    // An empty choice gives "/Plannora"; "/srv" and "/srv/" both give "/srv/Plannora".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + "Plannora";
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace installplaces
