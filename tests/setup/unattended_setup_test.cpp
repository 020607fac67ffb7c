// End to end: the `setup` program installs, registers and uninstalls in a
// temporary home, without a display, and leaves nothing behind.
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The build's bin folder, from which the built setup and the distribution's data files are copied.
const std::string kBin = VELMORA_TEST_BIN_DIR;

// Wraps text in single quotes for the shell and turns each embedded quote into '\'' so it closes,
// escapes and reopens; for example, it's becomes 'it'\''s'.
std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    // Stays -1 when popen fails or the child does not exit normally.
    int code = -1;
    std::string out;
};

// A home of our own, with the desktop folder named in user-dirs.dirs, and
// hives of our own; a distribution folder with a stand-in board program.
class TempHome {
public:
    // The desktop folder gets a name other than Desktop and is named only in user-dirs.dirs, so
    // setup has to read that file to find it. The schedule program is a shell script that echoes
    // its arguments.
    TempHome()
    {
        fs::create_directories(home() + "/Schreibtisch");
        fs::create_directories(config());
        root.write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        fs::create_directories(registry());
        fs::create_directories(dist() + "/help");
        root.write("dist/schedule", "#!/bin/sh\necho board \"$@\"\n");
        // The script must be executable, or setup would be copying a program that cannot run.
        fs::permissions(
            dist() + "/schedule", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        for (const char *name : { "help/index.html", "Holiday.txt", "nholiday.txt", "使用許諾契約書.txt" })
            fs::copy_file(kBin + "/" + name, dist() + "/" + name);
        fs::copy_file(kBin + "/setup", dist() + "/setup");
    }

    std::string home() const { return root.path() + "/home"; }
    std::string config() const { return home() + "/.config"; }
    std::string data() const { return home() + "/.local/share"; }
    std::string registry() const { return root.path() + "/registry"; }
    std::string dist() const { return root.path() + "/dist"; }
    std::string desktop() const { return home() + "/Schreibtisch"; }

    Outcome run(const std::string &command) const
    {
        // Runs from the root folder with every display and session variable unset, so no window or
        // bus can be reached. HOME, the XDG folders and the registry folder point into the
        // temporary tree, and stderr goes to a file, so the pipe carries stdout only.
        const std::string line = "cd " + quoted(root.path())
            + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
            + " -u XDG_CURRENT_DESKTOP -u DBUS_SESSION_BUS_ADDRESS HOME=" + quoted(home()) + " XDG_DATA_HOME="
            + quoted(data()) + " XDG_CONFIG_HOME=" + quoted(config()) + " VELMORA_REGISTRY_DIR="
            + quoted(registry()) + " " + command + " 2>" + quoted(root.file("stderr.txt"));
        Outcome outcome;
        FILE *pipe = ::popen(line.c_str(), "r");
        if (!pipe)
            return outcome;
        char buffer[4096];
        size_t n;
        // Reads to end of file before pclose, so the child never blocks on a full pipe.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            outcome.out.append(buffer, n);
        const int status = ::pclose(pipe);
        // pclose returns a wait status, which is decoded into an exit code, or -1 when the child
        // was killed by a signal.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }
    std::string stderrText() const { return root.read("stderr.txt"); }

    // Every path under the home folder, used to compare the tree before installing with the tree
    // after uninstalling; hives live outside home and are checked apart.
    std::set<std::string> listing() const
    {
        std::set<std::string> paths;
        for (const auto &entry : fs::recursive_directory_iterator(home()))
            paths.insert(entry.path().string());
        return paths;
    }

    TempDir root;
};

// Drops the trailing line ends from a command's output so it can be compared with a bare value.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool hasTool(const char *name)
{
    // The shell's command -v exits 0 only when the tool is found, so checks that need an optional
    // tool are skipped where it is missing.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

TEST(UnattendedSetup, InstallsPerUserAndUninstallsLeavingNothing)
{
    TempHome t;
    // Taken after the constructor has made the desktop and config folders, so those count as
    // already there.
    const std::set<std::string> before = t.listing();
    const Outcome install = t.run(quoted(t.dist() + "/setup") + " --unattended");
    ASSERT_EQ(install.code, 0) << install.out << t.stderrText();
    EXPECT_NE(install.out.find("installed Plannora into " + t.data() + "/plannora"), std::string::npos);

    const std::string folder = t.data() + "/plannora";
    for (const char *name : { "schedule", "setup", "help/index.html", "Holiday.txt", "nholiday.txt",
             "使用許諾契約書.txt", "Setup.log" })
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_TRUE(fs::is_symlink(t.home() + "/.local/bin/schedule"));
    const std::string entry = t.data() + "/applications/plannora.desktop";
    const std::string launcher = t.desktop() + "/Plannora.desktop";
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(launcher));
    EXPECT_TRUE(fs::exists(t.data() + "/mime/packages/plannora.xml"));
    EXPECT_TRUE(fs::exists(t.data() + "/icons/hicolor/scalable/apps/plannora.svg"));
    EXPECT_TRUE(fs::exists(t.data() + "/icons/hicolor/scalable/mimetypes/application-x-plannora-group.svg"));

    // The desktop files are checked with desktop-file-validate only where that tool is installed.
    if (hasTool("desktop-file-validate")) {
        EXPECT_EQ(t.run("desktop-file-validate " + quoted(entry) + " " + quoted(launcher)).code, 0)
            << t.stderrText();
    }
    if (hasTool("xdg-mime") && hasTool("mimetype")) {
        // These files are written into the root folder because run changes into that folder before
        // running the query.
        t.root.write("some.group", "x");
        t.root.write("some.sch", "x");
        EXPECT_EQ(trimmed(t.run("xdg-mime query filetype some.group").out), "application/x-plannora-group");
        EXPECT_EQ(trimmed(t.run("xdg-mime query filetype some.sch").out), "application/x-plannora-schedule");
        EXPECT_EQ(
            trimmed(t.run("xdg-mime query default application/x-plannora-group").out), "plannora.desktop");
        EXPECT_EQ(
            trimmed(t.run("xdg-mime query default application/x-plannora-schedule").out), "plannora.desktop");
    }
    {
        Registry registry(t.registry() + "/user.reg", t.registry() + "/machine.reg");
        EXPECT_EQ(registry.string(RegistryRoot::ClassesRoot, ".group", ""), "Plannora.Group.1");
        EXPECT_EQ(registry.string(RegistryRoot::LocalMachine,
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Plannora", "UninstallString"),
            "\"" + folder + "/setup\" /uninstall");
        // The board's own settings, which uninstallation removes too.
        registry.setDword(
            RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\Property", "RowHeight", 30);
        ASSERT_TRUE(registry.save());
    }

    // Registering again (the board's menu command) changes nothing.
    const std::string machineHive = t.root.read("registry/machine.reg");
    const Outcome again = t.run(quoted(folder + "/setup") + " --unattended /register");
    EXPECT_EQ(again.code, 0) << t.stderrText();
    // Registering again must leave the machine hive byte for byte as it was.
    EXPECT_EQ(t.root.read("registry/machine.reg"), machineHive);

    const Outcome uninstall = t.run(quoted(folder + "/setup") + " --unattended /uninstall");
    ASSERT_EQ(uninstall.code, 0) << uninstall.out << t.stderrText();
    // Equality with the first listing shows that the uninstall also removed the .local folders the
    // install created.
    EXPECT_EQ(t.listing(), before);
    Registry registry(t.registry() + "/user.reg", t.registry() + "/machine.reg");
    for (const char *key : { ".group", ".sch", "Plannora.Group.1", "Plannora.Schedules.1" })
        EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, key)) << key;
    // The whole Software\Microsoft key is gone, so parent keys left empty are removed along with
    // the uninstall entry.
    EXPECT_FALSE(registry.keyExists(RegistryRoot::LocalMachine, "Software\\Microsoft"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::LocalMachine, "Software\\Velmora"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::CurrentUser, "Software\\Velmora"));
}

TEST(UnattendedSetup, SetupIniShortcutsCarryGroupFileFolderAndName)
{
    TempHome t;
    // A Setup.ini with CRLF line ends and one more section, whose group file path contains a
    // space.
    t.root.write("dist/Setup.ini",
        "[Setup]\r\nDefDir=/srv\r\n[営業部]\r\nGroupFile=/srv/営業 部/Sales.group\r\n"
        "DefDir=/srv/sales\r\nDescription=営業部の予定\r\n");
    const Outcome install = t.run(quoted(t.dist() + "/setup") + " --unattended");
    ASSERT_EQ(install.code, 0) << install.out << t.stderrText();
    const std::string launcher = t.root.read("home/Schreibtisch/営業部の予定.desktop");
    EXPECT_NE(launcher.find("Name=営業部の予定\n"), std::string::npos) << launcher;
    EXPECT_NE(launcher.find("Path=/srv/sales\n"), std::string::npos);
    // The group file path has a space, so it appears in double quotes at the end of the Exec line.
    EXPECT_NE(launcher.find(" \"/srv/営業 部/Sales.group\"\n"), std::string::npos);
    const std::string menu = t.root.read("home/.local/share/applications/plannora-shortcut.desktop");
    EXPECT_NE(menu.find("Name=営業部の予定\n"), std::string::npos);
    // With a shortcut section present, the main entry is hidden from the menu and the named
    // shortcut takes its place.
    EXPECT_NE(t.root.read("home/.local/share/applications/plannora.desktop").find("NoDisplay=true"),
        std::string::npos);
    if (hasTool("desktop-file-validate")) {
        EXPECT_EQ(
            t.run(
                 "desktop-file-validate home/Schreibtisch/*.desktop home/.local/share/applications/*.desktop")
                .code,
            0)
            << t.stderrText();
    }
    EXPECT_EQ(t.run(quoted(t.data() + "/plannora/setup") + " --unattended /uninstall").code, 0);
    EXPECT_FALSE(fs::exists(t.desktop() + "/営業部の予定.desktop"));
    // After uninstalling, the data folder itself is gone too, not just the files under it.
    EXPECT_FALSE(fs::exists(t.data()));
}

TEST(UnattendedSetup, AMissingProgramStopsBeforeAnythingChanges)
{
    TempHome t;
    // With the program missing, setup must fail with code 1, name the file on stderr, and leave
    // the tree as it was, so the check comes before anything is copied.
    fs::remove(t.dist() + "/schedule");
    const std::set<std::string> before = t.listing();
    const Outcome install = t.run(quoted(t.dist() + "/setup") + " --unattended");
    EXPECT_EQ(install.code, 1);
    EXPECT_NE(t.stderrText().find("ファイル「schedule」が見つかりません。"), std::string::npos);
    EXPECT_EQ(t.listing(), before);
}

TEST(UnattendedSetup, ForEveryoneNeedsRoot)
{
    TempHome t;
    // Skipped when run as root, because an install for everyone could then really write to the
    // system folders.
    if (::geteuid() == 0)
        GTEST_SKIP() << "runs as root; an install for everyone would touch /usr/local";
    const Outcome install = t.run(quoted(t.dist() + "/setup") + " --unattended --for-everyone");
    EXPECT_EQ(install.code, 1);
    EXPECT_NE(t.stderrText().find("needs root"), std::string::npos);
}

TEST(UnattendedSetup, UninstallOfATakenOverTypeLeavesTheOtherDefault)
{
    TempHome t;
    ASSERT_EQ(t.run(quoted(t.dist() + "/setup") + " --unattended").code, 0) << t.stderrText();
    // After the install, the group type's default is handed to another program and the schedule
    // type's default is left with ours.
    t.root.write("home/.config/mimeapps.list",
        "[Default Applications]\napplication/x-plannora-group=other.desktop\n"
        "application/x-plannora-schedule=plannora.desktop\n");
    ASSERT_EQ(t.run(quoted(t.data() + "/plannora/setup") + " --unattended /uninstall").code, 0);
    // The uninstall removes only our schedule default and keeps the other program's line.
    EXPECT_EQ(t.root.read("home/.config/mimeapps.list"),
        "[Default Applications]\napplication/x-plannora-group=other.desktop\n");
}

TEST(UnattendedSetup, NoWindowWithoutDisplayUnlessUnattended)
{
    TempHome t;
    // Without --unattended and with no display, setup exits with code 1 and names the option on
    // stderr.
    const Outcome run = t.run(quoted(t.dist() + "/setup"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(t.stderrText().find("--unattended"), std::string::npos);
}

TEST(UnattendedSetup, TheBuildsBinFolderIsADistributionFolder)
{
    // Skipped when schedule has not been built, because the bin folder is then not complete.
    if (!fs::exists(kBin + "/schedule"))
        GTEST_SKIP() << "the schedule program is not built";
    for (const char *name :
        { "schedule", "setup", "help/index.html", "Holiday.txt", "nholiday.txt", "使用許諾契約書.txt" })
        EXPECT_TRUE(fs::exists(kBin + "/" + name)) << name;
}

TEST(UnattendedSetup, ReinstallingKeepsTheLocalHolidayFileAndRemovesEverythingOnce)
{
    TempHome t;
    const std::set<std::string> before = t.listing();
    ASSERT_EQ(t.run(quoted(t.dist() + "/setup") + " --unattended").code, 0) << t.stderrText();
    // The holiday file is edited locally between the two installs.
    t.root.write("home/.local/share/plannora/Holiday.txt", "20260101\r\n");
    const Outcome again = t.run(quoted(t.dist() + "/setup") + " --unattended");
    ASSERT_EQ(again.code, 0) << t.stderrText();
    // The reinstall reports the file as kept and leaves its content unchanged.
    EXPECT_NE(again.out.find("kept " + t.data() + "/plannora/Holiday.txt"), std::string::npos);
    EXPECT_EQ(t.root.read("home/.local/share/plannora/Holiday.txt"), "20260101\r\n");
    ASSERT_EQ(t.run(quoted(t.data() + "/plannora/setup") + " --unattended /uninstall").code, 0);
    // A single uninstall after two installs removes everything, so the second install recorded
    // nothing twice.
    EXPECT_EQ(t.listing(), before);
}

TEST(PackageFiles, TheDebianPackagesDesktopEntryIsValidAndRunsScheduleOnAFile)
{
    // Reads the desktop entry from the source tree, not from an installed copy.
    const std::string entry = std::string(VELMORA_SOURCE_DIR) + "/src/setup/data/plannora.desktop";
    std::string text;
    {
        FILE *in = std::fopen(entry.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        std::fclose(in);
    }
    // Each expected line is searched for with a newline before and after, so it must match a whole
    // line, and it cannot be the file's first line.
    EXPECT_NE(text.find("\nExec=schedule %f\n"), std::string::npos);
    EXPECT_NE(text.find("\nMimeType=application/x-plannora-group;application/x-plannora-schedule;\n"),
        std::string::npos);
    EXPECT_NE(text.find("\nCategories=Office;Calendar;\n"), std::string::npos);
    if (hasTool("desktop-file-validate")) {
        EXPECT_EQ(std::system(("desktop-file-validate " + quoted(entry)).c_str()), 0);
    }
}
