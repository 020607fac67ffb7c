/*
 * Tests the setup tool's logic without windows, against registry hives kept as files in a
 * temporary folder. The areas covered are the destination it proposes, the folder-depth rule,
 * command-line parsing, registering and removing file associations, cleaning desktop default
 * lists, quoting for desktop entries, and the setup log. Each test builds its own Hives, so no two
 * tests share registry state. Reading a hive file back after its Registry object has gone out of
 * scope compares what was stored on disk.
 */
#include "platform/registry.h"
#include "setup/association_registry.h"
#include "setup/desktop_integration.h"
#include "setup/install_places.h"
#include "setup/setup_command_line.h"
#include "setup/setup_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

const char *kAppPaths = installplaces::kAppPathsKey;

// A fresh temporary folder per test, holding the user and the machine hive files.
struct Hives {
    TempDir dir;
    std::string user() const { return dir.file("user.reg"); }
    std::string machine() const { return dir.file("machine.reg"); }
};

} // namespace

TEST(DestinationProposal, AnEarlierPathContainingPlannoraInAnyCaseIsProposed)
{
    Hives hives;
    Registry registry(hives.user(), hives.machine());
    // The earlier path has the name in mixed case and ends in a slash, and the proposal keeps the
    // case but drops the slash.
    registry.setString(RegistryRoot::LocalMachine, kAppPaths, "Path", "/opt/PlAnNoRa-3/");
    EXPECT_EQ(installplaces::proposedDestination(registry, false), "/opt/PlAnNoRa-3");
}

TEST(DestinationProposal, OtherwiseTheScopesDefault)
{
    Hives hives;
    Registry registry(hives.user(), hives.machine());
    EXPECT_EQ(installplaces::proposedDestination(registry, true), "/usr/local/lib/plannora");
    // A recorded path without the name is ignored: the for-everyone scope gets its default system
    // folder, and the per-user scope gets the per-user program folder.
    registry.setString(RegistryRoot::LocalMachine, kAppPaths, "Path", "/opt/board/");
    EXPECT_EQ(installplaces::proposedDestination(registry, true), "/usr/local/lib/plannora");
    EXPECT_EQ(installplaces::proposedDestination(registry, false), InstallPlaces::perUser().programFolder);
}

TEST(FolderBrowser, DepthRuleAdaptedToPathMax)
{
    // The test's own sum adds 22 to the folder length, so 4074 characters reach 4096 and are
    // accepted, while one more character is refused.
    EXPECT_TRUE(installplaces::folderDepthAcceptable("/" + std::string(4073, 'a'))); // 4074 + 22 = 4096
    EXPECT_FALSE(installplaces::folderDepthAcceptable("/" + std::string(4074, 'a'))); // 4075
    // The picked folder gets a Plannora subfolder, whether or not it ends in a slash.
    EXPECT_EQ(installplaces::destinationFromBrowser("/opt"), "/opt/Plannora");
    EXPECT_EQ(installplaces::destinationFromBrowser("/opt/"), "/opt/Plannora");
}

TEST(SetupCommandLine, TheWholeTextMustEqualTheSwitch)
{
    using Action = SetupCommandLine::Action;
    EXPECT_EQ(SetupCommandLine::parse({ "/register" }).action, Action::Register);
    // Only an argument that is exactly the switch, and the only argument, selects it; a trailing
    // space or an extra argument falls back to a plain install.
    EXPECT_EQ(SetupCommandLine::parse({ "/register " }).action, Action::Install);
    EXPECT_EQ(SetupCommandLine::parse({ "/register", "x" }).action, Action::Install);
    EXPECT_EQ(SetupCommandLine::parse({ "/uninstall" }).action, Action::Uninstall);
    EXPECT_EQ(SetupCommandLine::parse({ "/init" }).action, Action::InstallWelcome);
    EXPECT_EQ(SetupCommandLine::parse({ "/setup" }).action, Action::OpenParentFolder);
    EXPECT_EQ(SetupCommandLine::parse({}).action, Action::Install);
    // Options may come before the switch, and --ini takes the next argument as its value.
    const SetupCommandLine line
        = SetupCommandLine::parse({ "--unattended", "--for-everyone", "--ini", "/a/S.ini", "/uninstall" });
    EXPECT_TRUE(line.unattended);
    EXPECT_TRUE(line.forEveryone);
    EXPECT_EQ(line.iniPath, "/a/S.ini");
    EXPECT_EQ(line.action, Action::Uninstall);
    EXPECT_FALSE(SetupCommandLine::parse({ "--bogus" }).error.empty());
    // An --ini with no value after it is an error, just as an unknown option is.
    EXPECT_FALSE(SetupCommandLine::parse({ "--ini" }).error.empty());
}

TEST(Associations, RegisteringTwiceGivesTheSameState)
{
    Hives hives;
    {
        Registry registry(hives.user(), hives.machine());
        // Each Registry lives in its own block, so it is gone before the hive file is read back.
        associationregistry::registerAssociations(registry, "/opt/plannora/");
    }
    const std::string once = hives.dir.read("machine.reg");
    {
        Registry registry(hives.user(), hives.machine());
        associationregistry::registerAssociations(registry, "/opt/plannora/");
    }
    // A byte-identical machine hive after the second run shows that registering again changes
    // nothing.
    EXPECT_EQ(hives.dir.read("machine.reg"), once);
    Registry registry(hives.user(), hives.machine());
    EXPECT_EQ(registry.string(RegistryRoot::ClassesRoot, ".group", ""), "Plannora.Group.1");
    // The icon entry names the program with index 7, and the open command passes the file as %1.
    EXPECT_EQ(registry.string(RegistryRoot::ClassesRoot, "Plannora.Schedules.1\\DefaultIcon", ""),
        "\"/opt/plannora/schedule\",7");
    EXPECT_EQ(registry.string(RegistryRoot::ClassesRoot, "Plannora.Group.1\\Shell\\Open\\Command", ""),
        "\"/opt/plannora/schedule\" %1");
    // The App Paths entry keeps the folder exactly as given, trailing slash included.
    EXPECT_EQ(registry.string(RegistryRoot::LocalMachine, kAppPaths, "Path"), "/opt/plannora/");
}

TEST(Associations, RegistrationRemovesTheEarlierProgIds)
{
    Hives hives;
    Registry registry(hives.user(), hives.machine());
    // A key under the ProgId without a version number exists before registration and must be gone
    // afterwards.
    registry.setString(RegistryRoot::ClassesRoot, "Plannora.Group\\Shell", "", "x");
    associationregistry::registerAssociations(registry, "/opt/plannora/");
    EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, "Plannora.Group"));
}

TEST(Associations, AnAssociationTakenOverByAnotherProgramStays)
{
    Hives hives;
    Registry registry(hives.user(), hives.machine());
    associationregistry::registerAssociations(registry, "/opt/plannora/");
    // Another program's ProgId is written as the default of .group, so the extension now belongs
    // to that program.
    registry.setString(RegistryRoot::ClassesRoot, ".group", "", "OtherBoard.File");
    associationregistry::deleteInstallationKeys(registry);
    // Removal leaves .group pointing at the other program, yet removes Plannora.Group.1, the .sch
    // key and the installation keys.
    associationregistry::unregisterAssociations(registry);
    EXPECT_EQ(registry.string(RegistryRoot::ClassesRoot, ".group", ""), "OtherBoard.File");
    EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, "Plannora.Group.1"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, ".sch"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::LocalMachine, kAppPaths));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::LocalMachine, "Software\\Velmora"));
}

TEST(DesktopDefaults, AnotherProgramsDefaultStays)
{
    const std::string list = "[Default Applications]\n"
                             "application/x-plannora-group=plannora.desktop\n"
                             "application/x-plannora-schedule=other.desktop;\n"
                             "text/plain=gedit.desktop\n"
                             "[Added Associations]\n"
                             "application/x-plannora-group=plannora.desktop;other.desktop;\n";
    // A default line whose value is only plannora.desktop is removed, and in a list only that one
    // entry is removed; lines for other types and other programs stay.
    EXPECT_EQ(desktopintegration::withoutOurDefaults(list),
        "[Default Applications]\n"
        "application/x-plannora-schedule=other.desktop;\n"
        "text/plain=gedit.desktop\n"
        "[Added Associations]\n"
        "application/x-plannora-group=other.desktop;\n");
}

TEST(DesktopEntry, ExecArgumentsAreQuoted)
{
    // A plain path stays as it is. A space causes double quotes, a percent sign is doubled, and a
    // quote or dollar sign is escaped with a backslash inside the quotes.
    EXPECT_EQ(desktopintegration::execArgument("/opt/plannora/schedule"), "/opt/plannora/schedule");
    EXPECT_EQ(desktopintegration::execArgument("/srv/営業 部/a.group"), "\"/srv/営業 部/a.group\"");
    EXPECT_EQ(desktopintegration::execArgument("/a/100%"), "/a/100%%");
    EXPECT_EQ(desktopintegration::execArgument("a\"$b"), "\"a\\\"\\$b\"");
}

TEST(SetupLogFile, RoundTripAndCrLf)
{
    SetupLog log;
    log.menuShortcut = "/m.desktop";
    log.desktopShortcut = "/d.desktop";
    log.add("/x/");
    log.add("/x/schedule");
    // Adding the same path twice keeps one copy, as the expected made list shows.
    log.add("/x/schedule");
    const SetupLog back = SetupLog::parse(log.text());
    EXPECT_EQ(back.menuShortcut, "/m.desktop");
    EXPECT_EQ(back.made, (std::vector<std::string> { "/x/", "/x/schedule" }));
    // Reading the parsed form from this text shows the layout: a header line, then the menu
    // shortcut, then the desktop shortcut, then the made paths, with each CR removed.
    const SetupLog crlf = SetupLog::parse("header\r\n/m\r\n/d\r\n/f\r\n");
    EXPECT_EQ(crlf.desktopShortcut, "/d");
    EXPECT_EQ(crlf.made, (std::vector<std::string> { "/f" }));
}
