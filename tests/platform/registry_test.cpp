/*
 * Tests Registry, which keeps three roots in two reg-format text files. CurrentUser goes to the
 * user file; LocalMachine and ClassesRoot both go to the machine file. Helpers build values, dump
 * everything visible through the interface, and fork children that pipes keep in step. The tests
 * cover the exact text written and its escaping, case-insensitive names, reading damaged or
 * differently encoded files while keeping unparsed lines, saves that merge only changed values
 * across objects and processes, file modes, failed saves, key deletion, default paths and defaults
 * filled in at save time.
 */
#include "platform/registry.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

constexpr auto kUser = RegistryRoot::CurrentUser;
constexpr auto kMachine = RegistryRoot::LocalMachine;
constexpr auto kClasses = RegistryRoot::ClassesRoot;
// Most tests read and write under this key.
const std::string kProperty = "Software\\Velmora\\Plannora\\Property";

// A new object reads the files again, so tests use one to see what is on disk.
std::unique_ptr<Registry> openHives(const TempDir &dir)
{
    return std::make_unique<Registry>(dir.file("user.reg"), dir.file("machine.reg"));
}

RegistryValue dword(uint32_t number)
{
    // Fields in order: type, number and text; the field the type does not use is left zero or
    // empty.
    return { RegistryValue::Type::Dword, number, {} };
}

RegistryValue text(std::string value)
{
    return { RegistryValue::Type::String, 0, std::move(value) };
}

// Passes the value to setDword or setString according to its type; the other field is ignored.
void set(Registry &registry, RegistryRoot root, const std::string &key, const std::string &name,
    const RegistryValue &value)
{
    if (value.type == RegistryValue::Type::Dword)
        registry.setDword(root, key, name, value.dword);
    else
        registry.setString(root, key, name, value.text);
}

// Everything a registry object shows through its interface, key by key.
void dumpKey(const Registry &registry, RegistryRoot root, const std::string &key, std::string &out)
{
    out += "[" + key + "]\n";
    for (const std::string &name : registry.valueNames(root, key)) {
        std::optional<RegistryValue> value = registry.value(root, key, name);
        out += name
            + (!value                                           ? " missing"
                    : value->type == RegistryValue::Type::Dword ? " dword " + std::to_string(value->dword)
                                                                : " text " + value->text);
        out += '\n';
    }
    for (const std::string &child : registry.subkeyNames(root, key))
        dumpKey(registry, root, key.empty() ? child : key + "\\" + child, out);
}

// Two dumps that compare equal show the same names, values and types under all three roots.
std::string dump(const Registry &registry)
{
    std::string out;
    for (RegistryRoot root : { kUser, kMachine, kClasses })
        dumpKey(registry, root, "", out);
    return out;
}

// ---- child processes --------------------------------------------------------

class Pipe {
public:
    Pipe()
    {
        // The tests cannot run without the pipe, so the process aborts.
        if (::pipe(m_fds) != 0)
            std::abort();
    }
    ~Pipe()
    {
        closeWriteEnd();
        ::close(m_fds[0]);
    }
    void notify() { (void)!::write(m_fds[1], "x", 1); }
    // Returns once notified, or once the write end is closed everywhere.
    void wait()
    {
        char byte;
        (void)!::read(m_fds[0], &byte, 1);
    }
    void closeWriteEnd()
    {
        // Setting the descriptor to -1 makes a second close a no-op, so the destructor never
        // closes a descriptor number that has been reused.
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        m_fds[1] = -1;
    }

private:
    int m_fds[2];
};

// The child leaves with _exit so that nothing of the test program's own
// teardown runs twice.
pid_t runChild(const std::function<bool()> &body)
{
    pid_t pid = ::fork();
    // The child runs the body and exits with 0 for true and 1 for false. The parent gets the pid,
    // or -1 if fork failed.
    if (pid == 0)
        ::_exit(body() ? 0 : 1);
    return pid;
}

bool childSucceeded(pid_t pid)
{
    int status = 0;
    // Success needs a real pid, a normal exit and status 0; fork failure or death by a signal
    // counts as failure.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t modeOf(const std::string &path)
{
    struct stat info = {};
    ::stat(path.c_str(), &info);
    // A failed stat leaves the zeroed mode, so the result is 0. The mask keeps the permission bits
    // and drops the file type.
    return info.st_mode & 07777;
}

// ---- tests ------------------------------------------------------------------

TEST(Registry, WritesRegTextAndReadsItBack)
{
    struct Case {
        RegistryRoot root;
        std::string key;
        std::string name;
        RegistryValue value;
    };
    // The cases cover the full 32-bit range, backslashes and quotes, raw tabs, CR and LF inside
    // values, the default value (empty name), an escaped value name holding an empty string, and
    // keys in all three roots.
    const Case cases[] = {
        { kUser, kProperty, "RowHeight", dword(30) },
        { kUser, kProperty, "Max", dword(0xFFFFFFFF) },
        { kUser, kProperty, "Font", text("ＭＳ Ｐゴシック") },
        { kUser, kProperty, "Path", text("C:\\Program Files\\\"Plannora\"\\") },
        { kUser, kProperty, "Captions", text("線表（一覧）\t線表（個人別）\tメンバー") },
        { kUser, kProperty, "Lines", text("a\nb\r\n") },
        { kUser, kProperty, "", text("default") },
        { kUser, "Software\\Velmora\\Plannora\\Selected", "Group \"A\\B\"", text("") },
        { kMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Schedule.exe", "",
            text("/opt/plannora/schedule") },
        { kClasses, ".group", "", text("Plannora.Group.1") },
        { kClasses, ".group", "Flags", dword(0) },
    };
    TempDir dir;
    {
        // The writing object is gone before the files are read, so only what save() wrote is
        // checked.
        auto registry = openHives(dir);
        for (const Case &c : cases)
            set(*registry, c.root, c.key, c.name, c.value);
        ASSERT_TRUE(registry->save());
    }

    // Each file starts with the header line and a blank line, and each key's section ends with a
    // blank line. A dword is written as eight lowercase hex digits (30 becomes 0000001e). In
    // strings and names, backslash and quote are escaped, CR and LF become \r and \n, and tabs
    // stay raw. The empty name is written as @.
    EXPECT_EQ(dir.read("user.reg"),
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:0000001e\n"
        "\"Max\"=dword:ffffffff\n"
        "\"Font\"=\"ＭＳ Ｐゴシック\"\n"
        "\"Path\"=\"C:\\\\Program Files\\\\\\\"Plannora\\\"\\\\\"\n"
        "\"Captions\"=\"線表（一覧）\t線表（個人別）\tメンバー\"\n"
        "\"Lines\"=\"a\\nb\\r\\n\"\n"
        "@=\"default\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Selected]\n"
        "\"Group \\\"A\\\\B\\\"\"=\"\"\n"
        "\n");
    // ClassesRoot sections go into the machine file next to LocalMachine.
    EXPECT_EQ(dir.read("machine.reg"),
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Schedule.exe]\n"
        "@=\"/opt/plannora/schedule\"\n"
        "\n"
        "[HKEY_CLASSES_ROOT\\.group]\n"
        "@=\"Plannora.Group.1\"\n"
        "\"Flags\"=dword:00000000\n"
        "\n");

    auto reread = openHives(dir);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each value comes back with the same type and contents.
        EXPECT_EQ(reread->value(c.root, c.key, c.name), c.value);
    }
    // The typed getters return nullopt when the stored type differs; they do not convert.
    EXPECT_EQ(reread->dword(kUser, kProperty, "Font"), std::nullopt);
    EXPECT_EQ(reread->string(kUser, kProperty, "RowHeight"), std::nullopt);
}

TEST(Registry, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    TempDir dir;
    // Two section headers that differ only in case name the same key, so their values join under
    // it.
    dir.write("user.reg",
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:0000001e\n\n"
        "[hkey_current_user\\SOFTWARE\\velmora\\plannora\\PROPERTY]\n"
        "\"Font\"=\"a\"\n");
    auto registry = openHives(dir);
    // Lookups ignore case in both the key path and the value name.
    EXPECT_EQ(registry->dword(kUser, "software\\VELMORA\\plannora\\property", "ROWHEIGHT"), 30u);
    // Names keep the spelling and order of their first appearance in the file.
    EXPECT_EQ(registry->valueNames(kUser, kProperty), (std::vector<std::string> { "RowHeight", "Font" }));

    // The write matches RowHeight whatever its case and keeps the stored spelling; 40 is saved
    // below as 00000028.
    registry->setDword(kUser, "SOFTWARE\\velmora\\PLANNORA\\Property", "rowheight", 40);
    // The existing parts of the path keep their stored spelling, and the new part Selected keeps
    // the spelling given here.
    registry->setString(kUser, "SOFTWARE\\VELMORA\\PLANNORA\\Selected", "G", "m1");
    EXPECT_EQ(registry->subkeyNames(kUser, "software\\velmora\\plannora"),
        (std::vector<std::string> { "Property", "Selected" }));
    EXPECT_EQ(registry->subkeyNames(kUser, "SOFTWARE"), (std::vector<std::string> { "Velmora" }));
    ASSERT_TRUE(registry->save());

    // On save, the two same-named sections become one under the first spelling, and the new key
    // follows it.
    EXPECT_EQ(dir.read("user.reg"),
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:00000028\n"
        "\"Font\"=\"a\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Selected]\n"
        "\"G\"=\"m1\"\n\n");
}

// Mixes CRLF and LF line ends, comments, hex values with a continuation line, a non-hex dword and
// one with too many digits, an unescaped backslash, raw non-text bytes, a LocalMachine section
// inside the user file, an unclosed header and an unterminated last string. The s suffix keeps the
// embedded NUL byte, which would otherwise end the literal.
const std::string kDamagedHive = "Windows Registry Editor Version 5.00\r\n"
                                 "\r\n"
                                 "; edited by hand\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\r\n"
                                 "\"RowHeight\"=dword:0000001e\r\n"
                                 "; a comment\n"
                                 "\"Blob\"=hex:01,02,\\\n"
                                 "  03,04\n"
                                 "\"Expand\"=hex(2):25,00,00,00\n"
                                 "\"Bad\"=dword:xyz\n"
                                 "\"TooLong\"=dword:123456789\n"
                                 "\"Loose\"=\"C:\\Program Files\"\n"
                                 "garbage \x01\x00\xff\xfe bytes\n"
                                 "\"Font\"=\"ＭＳ Ｐゴシック\"\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Foreign]\n"
                                 "\"Kept\"=dword:00000001\n"
                                 "[HKEY_CURRENT_USER\\Software\\Broken\n"
                                 "\"Hidden\"=dword:00000002\n"
                                 "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Window]\n"
                                 "\"Left\"=dword:00000010\n"
                                 "\"Cut\"=\"no closing quote"s;

// Line ends with a doubled CR (found by fuzzing): the value is read at once,
// not only after a save has rewritten its line.
TEST(Registry, LineEndsWithSeveralCarriageReturns)
{
    TempDir dir;
    dir.write("user.reg",
        "Windows Registry Editor Version 5.00\r\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\r\r\n"
        "\"Font\"=\"a\"\r\r\n");
    auto registry = openHives(dir);
    EXPECT_EQ(registry->string(kUser, kProperty, "Font"), "a");
    // A change forces save() to rewrite the file.
    registry->setDword(kUser, kProperty, "RowHeight", 40);
    ASSERT_TRUE(registry->save());
    // The value is still read after the file has been rewritten.
    EXPECT_EQ(openHives(dir)->string(kUser, kProperty, "Font"), "a");
}

TEST(Registry, DamagedHiveLoadsWhatItCanAndKeepsTheRest)
{
    TempDir dir;
    dir.write("user.reg", kDamagedHive);
    auto registry = openHives(dir);
    // Values before and after the damaged lines are still read.
    EXPECT_EQ(registry->dword(kUser, kProperty, "RowHeight"), 30u);
    EXPECT_EQ(registry->string(kUser, kProperty, "Font"), "ＭＳ Ｐゴシック");
    // The key after the unclosed header is recognised again.
    EXPECT_EQ(registry->dword(kUser, "Software\\Velmora\\Plannora\\Window", "Left"), 16u);
    // Only the understood values are listed.
    EXPECT_EQ(registry->valueNames(kUser, kProperty), (std::vector<std::string> { "RowHeight", "Font" }));
    for (const char *name : { "Blob", "Expand", "Bad", "TooLong", "Loose" })
        EXPECT_EQ(registry->value(kUser, kProperty, name), std::nullopt) << name;
    // The unclosed header creates no key.
    EXPECT_FALSE(registry->keyExists(kUser, "Software\\Broken"));
    // A LocalMachine section in the user file does not reach the machine root.
    EXPECT_FALSE(registry->keyExists(kMachine, "Software\\Foreign"));

    registry->setDword(kUser, "Software\\Velmora\\Plannora\\Window", "Top", 5);
    // Writing a name that a kept line assigns replaces that line, with the
    // continuation lines of a hex value.
    registry->setDword(kUser, kProperty, "blob", 7);
    ASSERT_TRUE(registry->save());

    // Line ends become LF, a blank line is put before each section header, and lines that were not
    // understood are kept verbatim, foreign and broken sections included. The new Top value is
    // appended to the end of its section, after the unterminated line, which now gets an LF.
    EXPECT_EQ(dir.read("user.reg"),
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "; edited by hand\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:0000001e\n"
        "; a comment\n"
        "\"Blob\"=dword:00000007\n"
        "\"Expand\"=hex(2):25,00,00,00\n"
        "\"Bad\"=dword:xyz\n"
        "\"TooLong\"=dword:123456789\n"
        "\"Loose\"=\"C:\\Program Files\"\n"
        "garbage \x01\x00\xff\xfe bytes\n"
        "\"Font\"=\"ＭＳ Ｐゴシック\"\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Foreign]\n"
        "\"Kept\"=dword:00000001\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Broken\n"
        "\"Hidden\"=dword:00000002\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Window]\n"
        "\"Left\"=dword:00000010\n"
        "\"Cut\"=\"no closing quote\n"
        "\"Top\"=dword:00000005\n"
        "\n"s);
}

TEST(Registry, ForeignEncodingsAreRead)
{
    const std::string plain = "Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Velmora]\r\n"
                              "\"A\"=dword:00000001\r\n";
    // UTF-16LE: the FF FE byte order mark, then each ASCII byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : plain)
        utf16 += std::string { c, '\0' };
    // The same hive, read once with a UTF-8 byte order mark and once as UTF-16LE.
    for (const std::string &bytes : { "\xEF\xBB\xBF" + plain, utf16 }) {
        TempDir dir;
        dir.write("user.reg", bytes);
        EXPECT_EQ(openHives(dir)->dword(kUser, "Software\\Velmora", "A"), 1u);
    }
}

// Whatever a damaged file holds, what was understood of it survives a save
// and a second reading unchanged.
TEST(Registry, RandomDamageSurvivesSaveAndReload)
{
    // The fixed seed makes a failing round repeat on every run.
    std::mt19937 rng(20240601);
    // The s suffix keeps the NUL byte inside the alphabet.
    const std::string alphabet = "[]\\\"@=:;\r\n \t\0\xff dwordhex0123456789abcdefABCDEF"s;
    // Edge inputs: empty, only line ends, a lone bracket or quote, a 3,000,000-byte line, and a
    // key name of 100,000 characters.
    std::vector<std::string> inputs = { "", "\r\n\r\n", "[", "[]", "\"", "@=", std::string(3'000'000, 'x'),
        "[HKEY_CURRENT_USER\\" + std::string(100'000, 'k') + "]\n@=\"v\"" };
    // Each of 150 rounds applies one to six edits: erase up to 39 bytes, insert one character from
    // the alphabet, or cut the text.
    for (int round = 0; round < 150; ++round) {
        std::string bytes = kDamagedHive + "[HKEY_CLASSES_ROOT\\.group]\n@=\"Plannora.Group.1\"\n";
        for (int edit = std::uniform_int_distribution(1, 6)(rng); edit > 0; --edit) {
            size_t at = std::uniform_int_distribution<size_t>(0, bytes.size())(rng);
            switch (rng() % 3) {
            case 0:
                bytes.erase(at, rng() % 40);
                break;
            case 1:
                bytes.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                // at never exceeds the size, so this only shortens and keeps at least half; with
                // 100 bytes and at = 30 it keeps 50.
                bytes.resize(std::max(at, bytes.size() / 2));
                break;
            }
        }
        inputs.push_back(bytes);
    }

    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        TempDir dir;
        dir.write("user.reg", inputs[i]);
        dir.write("machine.reg", inputs[i]);
        auto first = openHives(dir);
        // A different marker in each round gives both objects a change, so save() writes both
        // files.
        first->setDword(kUser, "Software\\Velmora\\Plannora", "Marker", unsigned(i));
        first->setDword(kMachine, "Software\\Velmora\\Plannora", "Marker", unsigned(i));
        // The dump is taken before saving and must match what a fresh object reads afterwards.
        const std::string expected = dump(*first);
        ASSERT_TRUE(first->save());
        ASSERT_EQ(dump(*openHives(dir)), expected);
    }
}

TEST(Registry, UnchangedWritesAreNotPending)
{
    TempDir dir;
    // dword:1e uses the short form, and the lines end in CRLF.
    const std::string hive = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\r\n"
                             "\"RowHeight\"=dword:1e\r\n"
                             "\"Font\"=\"a\"\r\n";
    dir.write("user.reg", hive);
    auto registry = openHives(dir);
    // Each call either writes the stored value again (the name differs only in case) or deletes
    // something that does not exist.
    registry->setDword(kUser, kProperty, "ROWHEIGHT", 30);
    registry->setString(kUser, kProperty, "Font", "a");
    registry->deleteValue(kUser, kProperty, "Missing");
    registry->deleteValue(kUser, "No\\Such", "Font");
    registry->deleteKey(kUser, "Software\\Velmora\\Plannora\\Property\\None");
    EXPECT_FALSE(registry->hasPendingChanges());
    EXPECT_TRUE(registry->save());
    // With nothing pending, save() leaves the file byte for byte, keeping CRLF and the short
    // dword.
    EXPECT_EQ(dir.read("user.reg"), hive);

    // The same name with another type is a change.
    registry->setString(kUser, kProperty, "RowHeight", "30");
    EXPECT_TRUE(registry->hasPendingChanges());
}

TEST(Registry, SavesMergeOnlyTheChangedValues)
{
    TempDir dir;
    dir.write("user.reg",
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:0000001e\n"
        "\"Font\"=\"old\"\n"
        "\"Gone\"=\"x\"\n");
    // Both objects load the same file before either one saves.
    auto a = openHives(dir);
    auto b = openHives(dir);
    a->setDword(kUser, kProperty, "RowHeight", 40);
    a->deleteValue(kUser, kProperty, "Gone");
    b->setString(kUser, kProperty, "Font", "new");
    // b writes back what it read: that must not undo a's change.
    b->setDword(kUser, kProperty, "RowHeight", 30);
    // b's save applies only its own changes over the file as a saved. RowHeight 30 equals what b
    // loaded, so it is no change and a's 40 stays.
    ASSERT_TRUE(a->save());
    ASSERT_TRUE(b->save());

    // After its save, b holds the merged hive.
    EXPECT_EQ(b->dword(kUser, kProperty, "RowHeight"), 40u);
    auto fresh = openHives(dir);
    EXPECT_EQ(fresh->dword(kUser, kProperty, "RowHeight"), 40u);
    EXPECT_EQ(fresh->string(kUser, kProperty, "Font"), "new");
    // a's deletion survives b's later save.
    EXPECT_FALSE(fresh->value(kUser, kProperty, "Gone"));
}

TEST(Registry, SavesOfTwoProcessesMerge)
{
    TempDir dir;
    dir.write("user.reg",
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\n"
        "\"RowHeight\"=dword:0000001e\n"
        "\"Font\"=\"old\"\n");
    Pipe childLoaded;
    Pipe parentSaved;
    // The child loads before the parent saves, and makes its change only after that save, so it
    // holds an older copy of the file.
    pid_t child = runChild([&] {
        auto registry = openHives(dir);
        childLoaded.notify();
        parentSaved.wait();
        registry->setString(kUser, kProperty, "Font", "child");
        return registry->save();
    });
    // Closed here, the pipe reports a child that died before loading.
    childLoaded.closeWriteEnd();
    // Blocks until the child has loaded its hives, or has died.
    childLoaded.wait();
    auto registry = openHives(dir);
    registry->setDword(kUser, kProperty, "RowHeight", 40);
    EXPECT_TRUE(registry->save());
    parentSaved.notify();
    // The child's save must merge with the parent's RowHeight instead of overwriting it.
    ASSERT_TRUE(childSucceeded(child));

    auto fresh = openHives(dir);
    EXPECT_EQ(fresh->dword(kUser, kProperty, "RowHeight"), 40u);
    EXPECT_EQ(fresh->string(kUser, kProperty, "Font"), "child");
}

TEST(Registry, ConcurrentSavesLoseNothing)
{
    constexpr int kValues = 50;
    TempDir dir;
    Pipe start;
    std::vector<pid_t> children;
    // prefix is a copy, and fork copies memory at once, so each child sees its own prefix.
    for (const std::string prefix : { "A", "B" }) {
        children.push_back(runChild([&] {
            // End of file arrives only when every copy of the write end is closed. A child that
            // kept its own copy open would wait forever.
            start.closeWriteEnd();
            start.wait();
            auto registry = openHives(dir);
            for (int i = 0; i < kValues; ++i) {
                // Saving after each value gives 100 interleaved saves from the two children.
                registry->setDword(kUser, kProperty, prefix + std::to_string(i), uint32_t(i));
                if (!registry->save())
                    return false;
            }
            return true;
        }));
    }
    // This is the last open copy once both children are forked, so closing it releases them
    // together.
    start.closeWriteEnd();
    for (pid_t child : children)
        EXPECT_TRUE(childSucceeded(child));

    auto fresh = openHives(dir);
    // Exactly 100 names means no save dropped a value written by the other child.
    EXPECT_EQ(fresh->valueNames(kUser, kProperty).size(), 2u * kValues);
    for (const char *prefix : { "A", "B" }) {
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(fresh->dword(kUser, kProperty, prefix + std::to_string(i)), uint32_t(i));
    }
}

TEST(Registry, HiveFilesAndFoldersGetTheirModes)
{
    TempDir dir;
    // Neither folder exists yet, so save() has to create them.
    Registry registry(dir.file("config/velmora/user.reg"), dir.file("etc/velmora/machine.reg"));
    registry.setDword(kUser, kProperty, "RowHeight", 30);
    // The ClassesRoot value makes the machine file be written as well.
    registry.setString(kClasses, ".group", "", "Plannora.Group.1");
    ASSERT_TRUE(registry.save());
    // The user's folder gets 0700 and its file 0600; the machine file gets 0644.
    EXPECT_EQ(modeOf(dir.file("config/velmora")), 0700u);
    EXPECT_EQ(modeOf(dir.file("config/velmora/user.reg")), 0600u);
    EXPECT_EQ(modeOf(dir.file("etc/velmora/machine.reg")), 0644u);
}

TEST(Registry, FailedSaveChangesNothingAndKeepsTheChanges)
{
    TempDir dir;
    // A plain file where the folder should be stops even root.
    dir.write("blocker", "x");
    Registry blocked(dir.file("blocker/user.reg"), dir.file("blocker/machine.reg"));
    blocked.setDword(kMachine, "Software\\Velmora\\Plannora", "Installed", 1);
    // The save fails, yet the changes stay pending and the blocking file is left as it was.
    EXPECT_FALSE(blocked.save());
    EXPECT_TRUE(blocked.hasPendingChanges());
    EXPECT_EQ(dir.read("blocker"), "x");

    ASSERT_EQ(::unlink(dir.file("blocker").c_str()), 0);
    // The same object saves its kept changes once the path is clear.
    EXPECT_TRUE(blocked.save());
    EXPECT_FALSE(blocked.hasPendingChanges());
    // An empty user path reads only the machine file.
    EXPECT_EQ(Registry("", dir.file("blocker/machine.reg"))
                  .dword(kMachine, "Software\\Velmora\\Plannora", "Installed"),
        1u);

    if (::geteuid() == 0)
        return; // root writes into read-only folders
    ::mkdir(dir.file("etc").c_str(), 0755);
    dir.write("etc/machine.reg", "[HKEY_LOCAL_MACHINE\\Software]\n");
    ::chmod(dir.file("etc").c_str(), 0555);
    Registry readOnly("", dir.file("etc/machine.reg"));
    readOnly.setDword(kMachine, "Software", "Installed", 1);
    EXPECT_FALSE(readOnly.save());
    ::chmod(dir.file("etc").c_str(), 0755);
    EXPECT_EQ(dir.read("etc/machine.reg"), "[HKEY_LOCAL_MACHINE\\Software]\n");
}

TEST(Registry, DeleteKeyTakesSubkeysButNotSiblings)
{
    TempDir dir;
    {
        auto registry = openHives(dir);
        registry->setDword(kUser, "Software\\Velmora\\Plannora", "", 1);
        registry->setDword(kUser, kProperty, "RowHeight", 30);
        // Nested keys two levels below Property.
        registry->setDword(kUser, kProperty + "\\Deep\\Deeper", "X", 2);
        // A sibling whose name starts with the deleted key's name.
        registry->setDword(kUser, "Software\\Velmora\\PlannoraBackup", "Y", 3);
        ASSERT_TRUE(registry->save());
    }
    auto registry = openHives(dir);
    EXPECT_TRUE(registry->keyExists(kUser, kProperty + "\\Deep"));
    // The path is matched without regard to case, and the delete takes the key with all its
    // subkeys.
    registry->deleteKey(kUser, "SOFTWARE\\velmora\\plannora");
    ASSERT_TRUE(registry->save());

    auto fresh = openHives(dir);
    for (const std::string &key : { std::string("Software\\Velmora\\Plannora"), kProperty,
             kProperty + "\\Deep", kProperty + "\\Deep\\Deeper" })
        EXPECT_FALSE(fresh->keyExists(kUser, key)) << key;
    // Deletion matches whole path parts, so PlannoraBackup survives.
    EXPECT_EQ(
        fresh->subkeyNames(kUser, "Software\\Velmora"), (std::vector<std::string> { "PlannoraBackup" }));
    EXPECT_EQ(fresh->dword(kUser, "Software\\Velmora\\PlannoraBackup", "Y"), 3u);
}

TEST(Registry, DefaultPathsFollowTheEnvironment)
{
    struct Case {
        const char *registryDir;
        const char *configHome;
        std::string user;
        std::string machine;
    };
    // An explicit registry folder is used as given, for both files. Otherwise the user file goes
    // under XDG_CONFIG_HOME, or under HOME/.config when that variable is unset or relative, and
    // the machine file goes under /etc.
    const Case cases[] = {
        { "/srv/reg/", "/cfg", "/srv/reg/user.reg", "/srv/reg/machine.reg" },
        { nullptr, "/cfg", "/cfg/velmora/user.reg", "/etc/velmora/machine.reg" },
        { nullptr, nullptr, "/home/u/.config/velmora/user.reg", "/etc/velmora/machine.reg" },
        { nullptr, "relative", "/home/u/.config/velmora/user.reg", "/etc/velmora/machine.reg" },
    };
    const char *names[] = { "VELMORA_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME" };
    // Records the current values so they can be restored after the cases.
    std::vector<std::optional<std::string>> saved;
    for (const char *name : names) {
        const char *value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    auto put
        = [](const char *name, const char *value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
    for (const Case &c : cases) {
        put(names[0], c.registryDir);
        put(names[1], c.configHome);
        put(names[2], "/home/u");
        EXPECT_EQ(Registry::defaultUserHivePath(), c.user);
        EXPECT_EQ(Registry::defaultMachineHivePath(), c.machine);
    }
    for (size_t i = 0; i < saved.size(); ++i)
        put(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

} // namespace

namespace {

// A value given to setDefault is written only if it is still absent when save() runs, so a value
// another object saved earlier wins over the default.
TEST(RegistryDefaults, FillOnlyGapsFoundAtSaveTime)
{
    TempDir dir;
    const std::string user = dir.file("user.reg"), machine = dir.file("machine.reg");
    const std::string key = "Software\\Velmora\\Plannora\\Property";
    Registry first(user, machine), second(user, machine);
    RegistryValue defaultFont { RegistryValue::Type::String, 0, "default" };
    first.setDefault(RegistryRoot::CurrentUser, key, "Font", defaultFont);
    first.setDefault(RegistryRoot::CurrentUser, key, "CalFont", defaultFont);
    second.setString(RegistryRoot::CurrentUser, key, "Font", "chosen");
    ASSERT_TRUE(second.save());
    ASSERT_TRUE(first.save()); // saved later, yet keeps the other's choice

    Registry after(user, machine);
    EXPECT_EQ(after.string(RegistryRoot::CurrentUser, key, "Font"), "chosen");
    EXPECT_EQ(after.string(RegistryRoot::CurrentUser, key, "CalFont"), "default");
}

} // namespace
