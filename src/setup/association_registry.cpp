/*
 * Writes and removes the registry keys that tie the two file extensions to the program, list the
 * program as a registered application with capabilities, and add or drop its uninstall entry. Each
 * public function works only through the Registry it is given and ends with save(), so all of its
 * key and value edits are committed together. The unnamed helpers only change keys within that
 * pending set. registerAssociations and unregisterAssociations undo each other;
 * writeUninstallEntry and deleteInstallationKeys handle the uninstall entry and the per-user
 * settings key.
 */
#include "setup/association_registry.h"

#include "platform/registry.h"
#include "setup/install_places.h"

namespace associationregistry {
namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
constexpr RegistryRoot kClasses = RegistryRoot::ClassesRoot;

// An empty value name addresses the key's default value, which is where extension and ProgID keys
// keep their data.
void setDefault(Registry &registry, RegistryRoot root, const std::string &key, const std::string &data)
{
    registry.setString(root, key, "", data);
}

// Deletes an extension's key when its default value still names our ProgID.
void deleteExtensionIfOurs(Registry &registry, const std::string &extension)
{
    // An absent key or default value gives an empty optional, and the key then stays.
    const std::optional<std::string> progId = registry.string(kClasses, extension, "");
    // This is a substring match, so both the versioned ProgIDs and the unversioned ones deleted
    // below count as ours.
    if (progId && progId->find("Plannora") != std::string::npos)
        registry.deleteKey(kClasses, extension);
}

void deleteKeyIfEmpty(Registry &registry, RegistryRoot root, const std::string &key)
{
    // Only a key with neither subkeys nor values goes, so a shared parent key that still holds
    // another program's data stays.
    if (registry.keyExists(root, key) && registry.subkeyNames(root, key).empty()
        && registry.valueNames(root, key).empty())
        registry.deleteKey(root, key);
}

} // namespace

void registerAssociations(Registry &registry, const std::string &programFolder)
{
    // A missing slash is appended, so "/opt/p" and "/opt/p/" both give "/opt/p/schedule". An empty
    // folder gives "/schedule".
    std::string folder = programFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string program = folder + "schedule";
    const std::string appPaths = installplaces::kAppPathsKey;
    registry.setString(kMachine, appPaths, "", program);
    registry.setString(kMachine, appPaths, "Path", folder);

    setDefault(registry, kClasses, ".group", kGroupProgId);
    setDefault(registry, kClasses, ".sch", kScheduleProgId);
    for (const char *progId : { kGroupProgId, kScheduleProgId }) {
        setDefault(registry, kClasses, progId, "Plannora");
        // The program path is quoted so that a folder containing spaces stays one argument; %1
        // receives the opened file.
        setDefault(
            registry, kClasses, std::string(progId) + "\\Shell\\Open\\Command", "\"" + program + "\" %1");
    }
    setDefault(registry, kClasses, std::string(kGroupProgId) + "\\DefaultIcon", "\"" + program + "\",6");
    setDefault(registry, kClasses, std::string(kScheduleProgId) + "\\DefaultIcon", "\"" + program + "\",7");
    // After the versioned ProgIDs are written, the unversioned ones are deleted, so the extensions
    // resolve only through the ".1" names.
    registry.deleteKey(kClasses, "Plannora.Group");
    registry.deleteKey(kClasses, "Plannora.Schedule");

    // The registered-application capabilities (written on every Linux).
    registry.setString(kMachine, "Software\\RegisteredApplications", "Plannora", kCapabilitiesKey);
    registry.setString(kMachine, kProductKey, "LocalizedString", "Plannora");
    registry.setString(kMachine, kCapabilitiesKey, "ApplicationName", "Plannora");
    registry.setString(kMachine, kCapabilitiesKey, "ApplicationDescription", "Plannora");
    // Maps each extension to its ProgID under the capabilities key that RegisteredApplications
    // points to.
    const std::string associations = std::string(kCapabilitiesKey) + "\\FileAssociations";
    registry.setString(kMachine, associations, ".group", kGroupProgId);
    registry.setString(kMachine, associations, ".sch", kScheduleProgId);
    registry.save();
}

void unregisterAssociations(Registry &registry)
{
    registry.deleteKey(kMachine, installplaces::kAppPathsKey);
    deleteExtensionIfOurs(registry, ".GROUP");
    registry.deleteKey(kClasses, kGroupProgId);
    deleteExtensionIfOurs(registry, ".SCH");
    registry.deleteKey(kClasses, kScheduleProgId);
    registry.deleteKey(kClasses, "Plannora.Group");
    registry.deleteKey(kClasses, "Plannora.Schedule");
    registry.deleteValue(kMachine, "Software\\RegisteredApplications", "Plannora");
    deleteKeyIfEmpty(registry, kMachine, "Software\\RegisteredApplications");
    registry.deleteKey(kMachine, kProductKey);
    // The vendor key goes only once removing the product key has left it empty.
    deleteKeyIfEmpty(registry, kMachine, "Software\\Velmora");
    registry.save();
}

void writeUninstallEntry(Registry &registry, const std::string &programFolder)
{
    // The trailing slash is dropped first, so "D" and "D/" both give "D/setup".
    const std::string folder = installplaces::withoutFinalSlash(programFolder);
    registry.setString(kMachine, kUninstallKey, "UninstallString", "\"" + folder + "/setup\" /uninstall");
    registry.setString(kMachine, kUninstallKey, "DisplayName", "Plannora");
    registry.setString(kMachine, kUninstallKey, "DisplayIcon", folder + "/setup,1");
    registry.save();
}

void deleteInstallationKeys(Registry &registry)
{
    // The per-user settings live in the current-user hive; their parent goes afterwards, but only
    // when it is empty.
    registry.deleteKey(RegistryRoot::CurrentUser, kUserKey);
    deleteKeyIfEmpty(registry, RegistryRoot::CurrentUser, "SOFTWARE\\Velmora");
    registry.deleteKey(kClasses, "Plannora.group");
    registry.deleteKey(kClasses, "Plannora.Schedule");
    // The extensions go only while they are ours (the registration's rule, applied
    // here too so that an association taken over by another program stays).
    deleteExtensionIfOurs(registry, ".sch");
    deleteExtensionIfOurs(registry, ".group");
    registry.deleteKey(kMachine, kUninstallKey);
    registry.deleteKey(kMachine, installplaces::kAppPathsKey);
    registry.save();
}

} // namespace associationregistry
