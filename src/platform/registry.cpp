/*
 * Backs Registry with two Hive objects: one for the current-user root and one shared by the
 * local-machine and classes roots. Each hive holds a parsed document and a list of the changes
 * that actually altered it. Reads query the in-memory document. Setters check and split the key,
 * then hand a Change to the hive. Saving creates the folders and takes an exclusive flock on a
 * sibling ".lock" file. It then rereads and reparses the hive, replays the pending changes, and
 * swaps the result in through a temporary file and a rename.
 */
#include "platform/registry.h"

#include "platform/deny_write_file.h"
#include "platform/registry_document.h"
#include "platform/registry_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace regdoc;

namespace {

// ---- files ----------------------------------------------------------------

class FileDescriptor {
public:
    // Owns one descriptor and closes it on destruction. It can be moved out of a function but
    // neither copied nor assigned, so each descriptor is closed exactly once.
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

enum class ReadResult { Ok, Missing, Failed };

// A hive is far smaller than this; anything larger is not one of ours.
constexpr int64_t kLargestHive = int64_t(64) << 20;

ReadResult readFile(const std::string &path, std::string &bytes)
{
    // Any result other than found or not-found counts as failure and leaves bytes empty, so a
    // partly read file is never parsed.
    switch (readWholeFile(path, bytes, kLargestHive)) {
    case FileOpenResult::Ok:
        return ReadResult::Ok;
    case FileOpenResult::NotFound:
        return ReadResult::Missing;
    default:
        bytes.clear();
        return ReadResult::Failed;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as failure so the loop cannot spin forever.
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    // For example, "/etc/machine.reg" gives "/etc", "/user.reg" gives "/", and a bare "user.reg"
    // gives ".".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool makeFolders(const std::string &folder, mode_t mode)
{
    // Creates each ancestor in turn, ignoring errors such as an existing folder. The search starts
    // at index 1 so a leading '/' never yields an empty name; "/a/b/c" tries "/a", "/a/b", then
    // "/a/b/c". Success is judged only by whether the final path is a directory.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), mode);
    ::mkdir(folder.c_str(), mode);
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The rename is only durable once the folder entry is on disk as well.
void syncFolder(const std::string &folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Readers never see a half-written hive: the new text goes to a temporary
// file beside it, which then replaces the hive in one rename.
bool replaceFile(const std::string &path, std::string_view bytes, mode_t mode)
{
    std::string temporary = path + ".XXXXXX";
    // The template lies in the hive's own folder so the rename below stays on one file system,
    // where it replaces the target in a single step. mkostemp fills in the Xs and opens the file.
    int raw = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (raw < 0)
        return false;
    bool written;
    {
        FileDescriptor fd(raw);
        // fchmod applies the hive's mode over mkostemp's 0600, and fsync puts the data on disk
        // before the rename can expose it. The inner scope closes the descriptor before the
        // rename.
        written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolder(folderOf(path));
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

FileDescriptor lockHive(const std::string &path, mode_t mode)
{
    // The lock is taken on a separate file because every save swaps the hive for a new inode. An
    // flock on the old inode would not exclude a process that opens the new one.
    FileDescriptor fd(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode));
    if (fd.get() < 0)
        return FileDescriptor();
    int result;
    do {
        // Blocks with no timeout until the holder releases the lock, retrying when a signal
        // interrupts the wait.
        result = ::flock(fd.get(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        return FileDescriptor();
    return fd;
}

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string registryDirOverride()
{
    std::string folder = environment("VELMORA_REGISTRY_DIR");
    // Trailing slashes are stripped but a lone "/" stays; for example, "/srv/reg//" gives
    // "/srv/reg".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string homeFolder()
{
    // HOME is used first. Only when it is unset or empty does the password entry for the real user
    // id supply the folder, and "" is returned when both fail.
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

} // namespace

// ---- Registry::Hive ---------------------------------------------------------

class Registry::Hive {
public:
    // roots lists the roots whose sections this hive parses as understood. The two modes apply to
    // the hive file and to the folders created on save. An empty path leaves the document empty
    // and never reads a file.
    Hive(std::string path, std::vector<RegistryRoot> roots, mode_t fileMode, mode_t folderMode)
        : m_path(std::move(path))
        , m_roots(std::move(roots))
        , m_fileMode(fileMode)
        , m_folderMode(folderMode)
    {
        // A hive that cannot be read starts empty; save() will refuse to
        // overwrite it unless it can be read by then.
        std::string bytes;
        if (!m_path.empty() && readFile(m_path, bytes) == ReadResult::Ok)
            m_document = parseDocument(std::move(bytes), m_roots);
    }

    const Document &document() const { return m_document; }
    bool hasPendingChanges() const { return !m_pending.empty(); }

    void change(Change change)
    {
        // applyChange returns false for a no-op, such as setting a value to what it holds or
        // deleting something missing, and such a change is dropped rather than queued for replay.
        if (applyChange(m_document, change))
            m_pending.push_back(std::move(change));
    }

    bool save()
    {
        // With nothing pending, the file is not opened, locked or rewritten, so this succeeds even
        // for a hive this process cannot write.
        if (m_pending.empty())
            return true;
        // An empty path arises when no home folder was found; the changes then stay pending.
        if (m_path.empty() || !makeFolders(folderOf(m_path), m_folderMode))
            return false;
        // The lock lives until this function returns, so it covers the reread, the merge and the
        // rename.
        FileDescriptor lock = lockHive(m_path, m_fileMode);
        if (lock.get() < 0)
            return false;
        // Other processes may have saved since this one loaded: start from
        // their file and replay only what this process changed.
        std::string bytes;
        // A missing file is fine and merges into an empty document. Only a read error aborts, and
        // the changes stay pending.
        if (readFile(m_path, bytes) == ReadResult::Failed)
            return false;
        Document merged = parseDocument(std::move(bytes), m_roots);
        for (const Change &change : m_pending)
            applyChange(merged, change);
        if (!replaceFile(m_path, serialize(merged), m_fileMode))
            return false;
        // Only after a successful replace does the in-memory copy become the merged one and the
        // pending list clear. On failure both stay as they were, so a later save can retry.
        m_document = std::move(merged);
        m_pending.clear();
        return true;
    }

private:
    std::string m_path;
    std::vector<RegistryRoot> m_roots;
    mode_t m_fileMode;
    mode_t m_folderMode;
    Document m_document;
    std::vector<Change> m_pending;
};

// ---- Registry ---------------------------------------------------------------

Registry::Registry()
    : Registry(defaultUserHivePath(), defaultMachineHivePath())
{
}

// The user hive holds only CurrentUser sections and is private to the user (file 0600, folders
// 0700). The machine hive holds LocalMachine and ClassesRoot sections and is readable by all
// (0644, 0755).
Registry::Registry(std::string userHivePath, std::string machineHivePath)
    : m_user(std::make_unique<Hive>(
        std::move(userHivePath), std::vector { RegistryRoot::CurrentUser }, 0600, 0700))
    , m_machine(std::make_unique<Hive>(std::move(machineHivePath),
          std::vector { RegistryRoot::LocalMachine, RegistryRoot::ClassesRoot }, 0644, 0755))
{
}

Registry::~Registry() = default;

Registry::Hive &Registry::hiveFor(RegistryRoot root)
{
    // Every root other than CurrentUser maps to the machine hive.
    return root == RegistryRoot::CurrentUser ? *m_user : *m_machine;
}

const Registry::Hive &Registry::hiveFor(RegistryRoot root) const
{
    return root == RegistryRoot::CurrentUser ? *m_user : *m_machine;
}

std::optional<RegistryValue> Registry::value(
    RegistryRoot root, const std::string &key, const std::string &name) const
{
    // A key that fails the text module's check reads as absent rather than as an error.
    if (!regtext::isValidKey(key))
        return std::nullopt;
    const Section *section = findSection(hiveFor(root).document(), root, regtext::splitKey(key));
    const Entry *entry = section ? findValue(*section, name) : nullptr;
    if (!entry)
        return std::nullopt;
    return entry->value;
}

std::optional<uint32_t> Registry::dword(
    RegistryRoot root, const std::string &key, const std::string &name) const
{
    std::optional<RegistryValue> found = value(root, key, name);
    // A value of the other type reads as absent; for example, a string "30" is not returned by
    // dword().
    if (!found || found->type != RegistryValue::Type::Dword)
        return std::nullopt;
    return found->dword;
}

std::optional<std::string> Registry::string(
    RegistryRoot root, const std::string &key, const std::string &name) const
{
    std::optional<RegistryValue> found = value(root, key, name);
    if (!found || found->type != RegistryValue::Type::String)
        return std::nullopt;
    return found->text;
}

bool Registry::keyExists(RegistryRoot root, const std::string &key) const
{
    if (!regtext::isValidKey(key))
        return false;
    const KeyPath path = regtext::splitKey(key);
    // An empty path names the root itself, which therefore always exists.
    if (path.empty())
        return true;
    // A key exists when it has a section or a subkey has one, as a ".reg"
    // import creates every key on the way down.
    for (const Section &section : hiveFor(root).document().sections) {
        if (section.understood && section.root == root && isAtOrBelow(section.path, path))
            return true;
    }
    return false;
}

std::vector<std::string> Registry::valueNames(RegistryRoot root, const std::string &key) const
{
    std::vector<std::string> names;
    if (!regtext::isValidKey(key))
        return names;
    if (const Section *section = findSection(hiveFor(root).document(), root, regtext::splitKey(key))) {
        for (const Entry &entry : section->entries) {
            // Lines that carry a name but no parsed value, such as kept raw text, are left out.
            if (entry.value)
                names.push_back(*entry.name);
        }
    }
    return names;
}

std::vector<std::string> Registry::subkeyNames(RegistryRoot root, const std::string &key) const
{
    std::vector<std::string> names;
    if (!regtext::isValidKey(key))
        return names;
    const KeyPath path = regtext::splitKey(key);
    for (const Section &section : hiveFor(root).document().sections) {
        // Only understood sections of this root that lie strictly below key contribute. For key
        // "A" and a section "A\B\C", the child taken is "B".
        if (!section.understood || section.root != root || section.path.size() <= path.size()
            || !isAtOrBelow(section.path, path))
            continue;
        const std::string &child = section.path[path.size()];
        // Duplicates are dropped without regard to case, keeping the spelling met first in file
        // order.
        if (std::none_of(names.begin(), names.end(),
                [&](const std::string &name) { return regtext::sameName(name, child); }))
            names.push_back(child);
    }
    return names;
}

void Registry::setDword(RegistryRoot root, const std::string &key, const std::string &name, uint32_t value)
{
    if (!regtext::isValidKey(key))
        return;
    RegistryValue data;
    data.type = RegistryValue::Type::Dword;
    data.dword = value;
    hiveFor(root).change(Change { Change::Kind::SetValue, root, regtext::splitKey(key), name, data });
}

void Registry::setString(
    RegistryRoot root, const std::string &key, const std::string &name, const std::string &value)
{
    if (!regtext::isValidKey(key))
        return;
    RegistryValue data;
    data.type = RegistryValue::Type::String;
    data.text = value;
    hiveFor(root).change(Change { Change::Kind::SetValue, root, regtext::splitKey(key), name, data });
}

void Registry::setDefault(
    RegistryRoot root, const std::string &key, const std::string &name, const RegistryValue &value)
{
    if (!regtext::isValidKey(key))
        return;
    hiveFor(root).change(
        Change { Change::Kind::SetValueIfAbsent, root, regtext::splitKey(key), name, value });
}

void Registry::deleteValue(RegistryRoot root, const std::string &key, const std::string &name)
{
    if (!regtext::isValidKey(key))
        return;
    hiveFor(root).change(Change { Change::Kind::DeleteValue, root, regtext::splitKey(key), name, {} });
}

void Registry::deleteKey(RegistryRoot root, const std::string &key)
{
    if (!regtext::isValidKey(key))
        return;
    // An empty key passes the check here, but applying a DeleteKey with an empty path changes
    // nothing, so it is not queued.
    hiveFor(root).change(Change { Change::Kind::DeleteKey, root, regtext::splitKey(key), {}, {} });
}

bool Registry::save()
{
    // Both hives are tried even when the first fails, so that the user's
    // settings are not held back by a machine hive the user may not write.
    bool user = saveUser();
    bool machine = saveMachine();
    return user && machine;
}

bool Registry::saveMachine()
{
    return m_machine->save();
}

bool Registry::saveUser()
{
    return m_user->save();
}

bool Registry::hasPendingChanges() const
{
    return m_user->hasPendingChanges() || m_machine->hasPendingChanges();
}

std::string Registry::defaultUserHivePath()
{
    // When the environment names an override folder, both hives go there.
    std::string folder = registryDirOverride();
    if (!folder.empty())
        return folder + "/user.reg";
    // Relative values of XDG_CONFIG_HOME are to be ignored.
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        std::string home = homeFolder();
        // Without a home folder the path is "", and the user hive then cannot be saved.
        if (home.empty())
            return "";
        config = home + "/.config";
    }
    return config + "/velmora/user.reg";
}

std::string Registry::defaultMachineHivePath()
{
    std::string folder = registryDirOverride();
    return (folder.empty() ? std::string("/etc/velmora") : folder) + "/machine.reg";
}
