#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Per-user and machine-wide settings, kept as keys with typed values in two
// hive files written in the text format of Windows ".reg" files:
//
//   [HKEY_CURRENT_USER\Software\Velmora\Plannora\Property]
//   "RowHeight"=dword:0000001e
//   "Font"="ＭＳ Ｐゴシック"
//
// The user hive (HKEY_CURRENT_USER) is "$XDG_CONFIG_HOME/velmora/user.reg"
// (default ~/.config); the machine hive (HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT) is "/etc/velmora/machine.reg". VELMORA_REGISTRY_DIR puts
// both files in that one folder.
//
// Reads come from the copy loaded at construction. Writes change that copy
// and are remembered; save() merges only the remembered changes into the
// file as it is on disk at that moment, under a lock on the hive, and
// replaces the file atomically. Two processes that change different values
// and save keep both sets of changes. Lines of the file that are not
// understood are kept as they are. Key and value names compare without
// regard to letter case, as on Windows.

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

struct RegistryValue {
    enum class Type { Dword, String };
    Type type = Type::String;
    uint32_t dword = 0;
    std::string text;
    bool operator==(const RegistryValue &) const = default;
};

class Registry {
public:
    // Loads both hives from the standard places (or VELMORA_REGISTRY_DIR).
    Registry();
    // Loads the hives from the given files (for tests and tools).
    Registry(std::string userHivePath, std::string machineHivePath);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    // key is a path below the root such as "Software\\Velmora\\Plannora\\Property".
    // name "" is the key's default value.
    std::optional<RegistryValue> value(
        RegistryRoot root, const std::string &key, const std::string &name) const;
    std::optional<uint32_t> dword(RegistryRoot root, const std::string &key, const std::string &name) const;
    std::optional<std::string> string(
        RegistryRoot root, const std::string &key, const std::string &name) const;
    bool keyExists(RegistryRoot root, const std::string &key) const;
    // Names of the values of a key, in file order.
    std::vector<std::string> valueNames(RegistryRoot root, const std::string &key) const;
    // Names of the direct subkeys of a key.
    std::vector<std::string> subkeyNames(RegistryRoot root, const std::string &key) const;

    // A change counts only when it differs from the value held now, so
    // writing back an unchanged value never overwrites another process's change.
    void setDword(RegistryRoot root, const std::string &key, const std::string &name, uint32_t value);
    void setString(
        RegistryRoot root, const std::string &key, const std::string &name, const std::string &value);
    // Writes a value only where the hive has none, checked again at save
    // time: fills in defaults without overwriting what another process
    // stored meanwhile.
    void setDefault(
        RegistryRoot root, const std::string &key, const std::string &name, const RegistryValue &value);
    void deleteValue(RegistryRoot root, const std::string &key, const std::string &name);
    // Deletes a key with its values and all its subkeys.
    void deleteKey(RegistryRoot root, const std::string &key);

    // Writes the changes of this process. Returns false when a hive with
    // changes cannot be written (no right to its folder, disk full); the
    // changes of that hive stay pending. Hives without changes are not touched.
    bool save();
    // Saves only the machine hive, or only the user hive.
    bool saveMachine();
    bool saveUser();

    bool hasPendingChanges() const;

    // Where the hives are, as the constructor without arguments finds them.
    static std::string defaultUserHivePath();
    static std::string defaultMachineHivePath();

private:
    class Hive;
    Hive &hiveFor(RegistryRoot root);
    const Hive &hiveFor(RegistryRoot root) const;
    std::unique_ptr<Hive> m_user;
    std::unique_ptr<Hive> m_machine;
};
