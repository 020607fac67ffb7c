#pragma once

#include <string>

class Registry;

// The registry side of the file associations and of the uninstall entry, in
// the machine hive (HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT) as the
// description writes it; the program file is "schedule" in the program
// folder. Writes that the hive refuses (no right to /etc/velmora) are
// ignored: save() reports false and nothing else happens.
namespace associationregistry {

inline constexpr const char *kGroupProgId = "Plannora.Group.1";
inline constexpr const char *kScheduleProgId = "Plannora.Schedules.1";
inline constexpr const char *kProductKey = "Software\\Velmora\\Plannora";
inline constexpr const char *kCapabilitiesKey = "Software\\Velmora\\Plannora\\Capabilities";
inline constexpr const char *kUninstallKey
    = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Plannora";
inline constexpr const char *kUserKey = "SOFTWARE\\Velmora\\Plannora";

// RegisterAssociations: programFolder ends with "/".
void registerAssociations(Registry &registry, const std::string &programFolder);
// UnregisterAssociations: an extension now owned by another program stays.
void unregisterAssociations(Registry &registry);

// The uninstall entry: "UninstallString" = "\"D/setup\" /uninstall".
void writeUninstallEntry(Registry &registry, const std::string &programFolder);
// UninstallProgram step 2: the per-user settings, the old ProgIDs, the
// extensions, the uninstall entry and the App Paths key.
void deleteInstallationKeys(Registry &registry);

} // namespace associationregistry
