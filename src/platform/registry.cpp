#include "platform/registry.h"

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

namespace {

using KeyPath = std::vector<std::string>;

// One line of a section: a value this code understands, or a line kept
// exactly as it was read (comments, values of other types, garbage) so that a
// save never loses what another writer put there.
struct Entry {
    std::optional<RegistryValue> value;
    // The value name; for a kept line, the name it assigns to, if any, so
    // that writing that name replaces the line instead of doubling the value.
    std::optional<std::string> name;
    // Kept lines only; continuation lines of a hex value are joined with LF.
    std::string text;
};

struct Section {
    // Sections of roots this hive does not hold, and headers that cannot be
    // read, are carried through verbatim with all their lines.
    bool understood = false;
    RegistryRoot root = RegistryRoot::CurrentUser;
    KeyPath path;
    std::string header;
    std::vector<Entry> entries;
};

struct Document {
    // Lines before the first section, apart from the file header and blanks.
    std::vector<std::string> preamble;
    std::vector<Section> sections;
};

// One remembered write, replayed onto the file as it is on disk at save time.
struct Change {
    enum class Kind { SetValue, SetValueIfAbsent, DeleteValue, DeleteKey };
    Kind kind = Kind::SetValue;
    RegistryRoot root = RegistryRoot::CurrentUser;
    KeyPath path;
    std::string name;
    RegistryValue value;
};

// ---- the document -------------------------------------------------------

bool isAtOrBelow(const KeyPath &path, const KeyPath &key)
{
    if (path.size() < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        if (!regtext::sameName(path[i], key[i]))
            return false;
    }
    return true;
}

bool isSection(const Section &section, RegistryRoot root, const KeyPath &path)
{
    return section.understood && section.root == root && section.path.size() == path.size()
        && isAtOrBelow(section.path, path);
}

template <typename Doc>
auto findSection(Doc &document, RegistryRoot root, const KeyPath &path) -> decltype(&document.sections[0])
{
    for (auto &section : document.sections) {
        if (isSection(section, root, path))
            return &section;
    }
    return nullptr;
}

bool hasName(const Entry &entry, const std::string &name)
{
    return entry.name && regtext::sameName(*entry.name, name);
}

const Entry *findValue(const Section &section, const std::string &name)
{
    for (const Entry &entry : section.entries) {
        if (entry.value && hasName(entry, name))
            return &entry;
    }
    return nullptr;
}

// A new key takes the spelling of the keys above it that exist already, so
// one parent never shows up under two spellings.
KeyPath spellingOf(const Document &document, RegistryRoot root, KeyPath path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        KeyPath prefix(path.begin(), path.begin() + ptrdiff_t(i) + 1);
        for (const Section &section : document.sections) {
            if (section.understood && section.root == root && isAtOrBelow(section.path, prefix)) {
                path[i] = section.path[i];
                break;
            }
        }
    }
    return path;
}

bool setValue(Document &document, const Change &change)
{
    bool changed = false;
    Section *section = findSection(document, change.root, change.path);
    if (!section) {
        Section created;
        created.understood = true;
        created.root = change.root;
        created.path = spellingOf(document, change.root, change.path);
        document.sections.push_back(std::move(created));
        section = &document.sections.back();
        changed = true;
    }
    std::vector<Entry> &entries = section->entries;
    auto first = std::find_if(
        entries.begin(), entries.end(), [&](const Entry &entry) { return hasName(entry, change.name); });
    if (first == entries.end()) {
        entries.push_back(Entry { change.value, change.name, {} });
        return true;
    }
    if (!first->value || *first->value != change.value) {
        first->value = change.value;
        first->text.clear();
        changed = true;
    }
    // Later lines for the same name (duplicates, values of other types) would
    // win when the file is read elsewhere; they go.
    size_t firstIndex = size_t(first - entries.begin());
    auto later = std::remove_if(entries.begin() + ptrdiff_t(firstIndex) + 1, entries.end(),
        [&](const Entry &entry) { return hasName(entry, change.name); });
    changed = changed || later != entries.end();
    entries.erase(later, entries.end());
    return changed;
}

bool deleteValue(Document &document, const Change &change)
{
    Section *section = findSection(document, change.root, change.path);
    if (!section)
        return false;
    return std::erase_if(section->entries, [&](const Entry &entry) { return hasName(entry, change.name); })
        > 0;
}

bool deleteKey(Document &document, const Change &change)
{
    if (change.path.empty())
        return false;
    return std::erase_if(document.sections, [&](const Section &section) {
        return section.understood && section.root == change.root && isAtOrBelow(section.path, change.path);
    }) > 0;
}

// Whether the change's value name has a line in its key, of any type.
bool hasValue(Document &document, const Change &change)
{
    const Section *section = findSection(document, change.root, change.path);
    return section && std::any_of(section->entries.begin(), section->entries.end(), [&](const Entry &entry) {
        return hasName(entry, change.name);
    });
}

// Returns whether the document changed.
bool applyChange(Document &document, const Change &change)
{
    switch (change.kind) {
    case Change::Kind::SetValue:
        return setValue(document, change);
    case Change::Kind::SetValueIfAbsent:
        return !hasValue(document, change) && setValue(document, change);
    case Change::Kind::DeleteValue:
        return deleteValue(document, change);
    case Change::Kind::DeleteKey:
        return deleteKey(document, change);
    }
    return false;
}

// ---- reading and writing the text -----------------------------------------

// Returns the index of the section the following lines belong to. Repeated
// headers of one key continue the first section of that key.
size_t openSection(Document &document, std::string_view line, const std::vector<RegistryRoot> &roots)
{
    std::optional<regtext::SectionHeader> header = regtext::parseSectionHeader(line);
    bool held = header && std::find(roots.begin(), roots.end(), header->root) != roots.end();
    if (held) {
        for (size_t i = 0; i < document.sections.size(); ++i) {
            if (isSection(document.sections[i], header->root, header->path))
                return i;
        }
    }
    Section section;
    section.understood = held;
    if (held) {
        section.root = header->root;
        section.path = std::move(header->path);
    } else {
        section.header = std::string(line);
    }
    document.sections.push_back(std::move(section));
    return document.sections.size() - 1;
}

void addLine(Section &section, std::string_view line)
{
    if (!section.understood) {
        section.entries.push_back(Entry { std::nullopt, std::nullopt, std::string(line) });
        return;
    }
    if (std::optional<regtext::ValueLine> parsed = regtext::parseValueLine(line)) {
        // A value given twice takes the later data, as an import would.
        for (Entry &entry : section.entries) {
            if (entry.value && hasName(entry, parsed->name)) {
                entry.value = std::move(parsed->value);
                return;
            }
        }
        section.entries.push_back(Entry { std::move(parsed->value), std::move(parsed->name), {} });
        return;
    }
    section.entries.push_back(Entry { std::nullopt, regtext::assignedName(line), std::string(line) });
}

Document parseDocument(std::string bytes, const std::vector<RegistryRoot> &roots)
{
    Document document;
    const std::string text = regtext::decodeFile(std::move(bytes));
    const std::vector<std::string_view> lines = regtext::splitLines(text);
    size_t first = !lines.empty() && regtext::trimRight(lines[0]) == regtext::kFileHeader ? 1 : 0;
    std::optional<size_t> current;
    // A kept hex value whose line ends in '\' goes on in the next indented line.
    bool continued = false;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (regtext::isBlank(line)) {
            continued = false;
            continue;
        }
        if (continued && (line[0] == ' ' || line[0] == '\t')) {
            std::string &kept = document.sections[*current].entries.back().text;
            kept += '\n';
            kept += line;
            continued = regtext::trimRight(line).ends_with('\\');
            continue;
        }
        continued = false;
        if (line[0] == '[') {
            current = openSection(document, line, roots);
        } else if (!current) {
            document.preamble.emplace_back(line);
        } else {
            Section &section = document.sections[*current];
            addLine(section, line);
            continued = !section.entries.back().value && regtext::trimRight(line).ends_with('\\');
        }
    }
    return document;
}

std::string serialize(const Document &document)
{
    std::string out = std::string(regtext::kFileHeader) + "\n\n";
    for (const std::string &line : document.preamble)
        out += line + '\n';
    if (!document.preamble.empty())
        out += '\n';
    for (const Section &section : document.sections) {
        out += section.understood ? regtext::formatSectionHeader(section.root, section.path) : section.header;
        out += '\n';
        for (const Entry &entry : section.entries) {
            out += entry.value ? regtext::formatValueLine(*entry.name, *entry.value) : entry.text;
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

// ---- files ----------------------------------------------------------------

class FileDescriptor {
public:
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

ReadResult readFile(const std::string &path, std::string &bytes)
{
    bytes.clear();
    // Non-blocking, so that a FIFO in the hive's place cannot hang the program.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return ReadResult::Failed;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            return ReadResult::Ok;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Failed;
        bytes.append(buffer, size_t(n));
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool makeFolders(const std::string &folder, mode_t mode)
{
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
    int raw = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (raw < 0)
        return false;
    bool written;
    {
        FileDescriptor fd(raw);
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
    FileDescriptor fd(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode));
    if (fd.get() < 0)
        return FileDescriptor();
    int result;
    do {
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
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string homeFolder()
{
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
        if (applyChange(m_document, change))
            m_pending.push_back(std::move(change));
    }

    bool save()
    {
        if (m_pending.empty())
            return true;
        if (m_path.empty() || !makeFolders(folderOf(m_path), m_folderMode))
            return false;
        FileDescriptor lock = lockHive(m_path, m_fileMode);
        if (lock.get() < 0)
            return false;
        // Other processes may have saved since this one loaded: start from
        // their file and replay only what this process changed.
        std::string bytes;
        if (readFile(m_path, bytes) == ReadResult::Failed)
            return false;
        Document merged = parseDocument(std::move(bytes), m_roots);
        for (const Change &change : m_pending)
            applyChange(merged, change);
        if (!replaceFile(m_path, serialize(merged), m_fileMode))
            return false;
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
    return root == RegistryRoot::CurrentUser ? *m_user : *m_machine;
}

const Registry::Hive &Registry::hiveFor(RegistryRoot root) const
{
    return root == RegistryRoot::CurrentUser ? *m_user : *m_machine;
}

std::optional<RegistryValue> Registry::value(
    RegistryRoot root, const std::string &key, const std::string &name) const
{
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
        if (!section.understood || section.root != root || section.path.size() <= path.size()
            || !isAtOrBelow(section.path, path))
            continue;
        const std::string &child = section.path[path.size()];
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
    std::string folder = registryDirOverride();
    if (!folder.empty())
        return folder + "/user.reg";
    // Relative values of XDG_CONFIG_HOME are to be ignored.
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        std::string home = homeFolder();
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
