/*
 * Runs the start-up steps that touch only files and the registry. It finds the group file on disk
 * whatever its letter case, records the program's path, folder and version machine-wide, and
 * decides whether to warn about a start over the network.
 */
#include "app/start_up.h"

#include "app/settings.h"
#include "platform/registry.h"
#include "platform/stored_path.h"

namespace startup {

std::string existingGroupFile(const std::string &groupPath)
{
    // Searches the group path's own folder, ignoring case; the result is empty when no file
    // matches.
    return storedpath::findCaseInsensitive(
        storedpath::folderOf(groupPath), storedpath::fileNameOf(groupPath));
}

void registerProgramLocation(
    Registry &registry, const std::string &programPath, const std::string &programFolder)
{
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Schedule.exe";
    registry.setString(RegistryRoot::LocalMachine, key, "", programPath);
    registry.setString(RegistryRoot::LocalMachine, key, "Path", programFolder);
    registry.setString(RegistryRoot::LocalMachine, key, "Ver", std::to_string(Settings::kVersion));
    registry.saveMachine(); // fails without the right; nothing depends on it
}

bool startedOverNetwork(const std::string &programPath, int onServerSetting)
{
    // A nonzero OnServer setting turns the warning off wherever the program runs.
    return onServerSetting == 0 && storedpath::isOnNetworkFileSystem(programPath);
}

} // namespace startup
