/*
 * Tests the loadable extension and calendar components and the launch lines built for companion
 * programs. Component tests load libraries from folders under the test library directory after
 * setting an environment variable through Script. Every prompt goes to a ScriptedPrompter that
 * records the texts and gives queued answers. Launch tests read program paths from a registry
 * backed by files in a temporary directory.
 */
#include "app/calendar_component.h"
#include "app/companion_programs.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const std::string kTorexFolder = VELMORA_TEST_LIB_DIR "/stand_in/torex/";
// No trailing slash: create() takes this folder bare as the registered folder, and with a slash
// added as the program folder.
const std::string kAlmanorFolder = VELMORA_TEST_LIB_DIR "/stand_in/almanor";

class Script {
public:
    // The variable lasts for the object's scope; overwrite is set so a nested value replaces an
    // earlier one, and the destructor removes it for later tests.
    explicit Script(const std::string &entries) { ::setenv("VELMORA_STANDIN_SCRIPT", entries.c_str(), 1); }
    ~Script() { ::unsetenv("VELMORA_STANDIN_SCRIPT"); }
};

TEST(ExtensionComponent, AbsentLibraryAnswersMinusOne)
{
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    ExtensionComponent extension("/no/such/folder/");
    // Neither call raises a prompt, as the empty record below shows.
    EXPECT_EQ(extension.parseCommand(7), ExtensionComponent::kAbsent);
    EXPECT_FALSE(extension.takeFirstUseRegistration());
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST(ExtensionComponent, AnswersFromTheLibraryAndAsksFirstUseOnce)
{
    Script script("23=0;7=42:text;*=5");
    ExtensionComponent extension(kTorexFolder);
    char buffer[1024] = {};
    // The buffer's address travels through the integer argument, and the library writes its text
    // into it.
    EXPECT_EQ(extension.parseCommand(7, 0, reinterpret_cast<intptr_t>(buffer)), 42);
    EXPECT_STREQ(buffer, "text");
    EXPECT_EQ(extension.parseCommand(8), 5);
    EXPECT_TRUE(extension.takeFirstUseRegistration());
    EXPECT_FALSE(extension.takeFirstUseRegistration()); // once per run
}

TEST(ExtensionComponent, UninstallAsksAndReportsAMissingUninstaller)
{
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    ExtensionComponent extension(kTorexFolder);
    // This first command loads the library, so the uninstalls that follow have something to
    // unload.
    ASSERT_EQ(extension.parseCommand(1), 0);
    prompter.queueAnswer(PromptAnswer::No);
    // Answering No keeps the library loaded; answering Yes unloads it, yet uninstall() still
    // reports failure, and the third recorded prompt carries the second message.
    EXPECT_FALSE(extension.uninstall());
    EXPECT_TRUE(extension.isLoaded());
    prompter.queueAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(extension.uninstall());
    EXPECT_FALSE(extension.isLoaded());
    ASSERT_EQ(prompter.prompts().size(), 3u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57430));
    EXPECT_EQ(prompter.prompts()[2].text, res::message(57431));
}

TEST(CalendarComponent, LoadsFromTheRegisteredFolderAndChecksItsVersion)
{
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    {
        Script script("0=120;17=20260701;1000=7");
        CalendarComponent calendar;
        // Created from the registered folder, the component passes the script's answers through
        // parseCommand() and showListDialog().
        ASSERT_TRUE(calendar.create(kAlmanorFolder, "/no/such/", nullptr));
        EXPECT_EQ(calendar.parseCommand(CalendarComponent::GetDate), 20260701);
        EXPECT_EQ(calendar.showListDialog(0), 7);
    }
    {
        Script script("0=98");
        CalendarComponent calendar;
        // With another script, creation from the program folder fails, and commands then answer
        // kAbsent.
        EXPECT_FALSE(calendar.create("", kAlmanorFolder + "/", nullptr)); // from the program folder
        EXPECT_EQ(calendar.parseCommand(17), CalendarComponent::kAbsent);
    }
    CalendarComponent missing;
    EXPECT_FALSE(missing.create("/nowhere", "/nowhere/", nullptr));
    // The three creations leave two prompts in all.
    ASSERT_EQ(prompter.prompts().size(), 2u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57437));
    EXPECT_EQ(prompter.prompts()[1].text, res::message(57420));
}

TEST(CompanionPrograms, LaunchLinesFromAppPaths)
{
    TempDir dir;
    Registry registry(dir.file("user.reg"), dir.file("machine.reg"));
    const DateTime date = DateTime::fromFields(2026, 7, 1);
    // With nothing registered, both launch lines have an empty program.
    EXPECT_TRUE(companion::dateAxisLaunch(registry, true, date, "/g/a.group").program.empty());
    EXPECT_TRUE(companion::calendarLaunch(registry, true, "/g/a202607.sch", "M1").program.empty());

    registry.setString(
        RegistryRoot::LocalMachine, companion::appPathsKey(companion::kTasklane), "", "/opt/tl");
    EXPECT_EQ(companion::dateAxisLaunch(registry, true, date, "/g/a.group"),
        (companion::Launch { "/opt/tl", { "/g/a.group" } }));
    // A "Ver" value of 2 under the same key adds two arguments, the second being the date as eight
    // digits.
    registry.setString(RegistryRoot::LocalMachine, companion::appPathsKey(companion::kTasklane), "Ver", "2");
    EXPECT_EQ(companion::dateAxisLaunch(registry, true, date, "/g/a.group"),
        (companion::Launch { "/opt/tl", { "/secret", "20260701", "/g/a.group" } }));
    registry.setString(
        RegistryRoot::LocalMachine, companion::appPathsKey(companion::kGantrel), "", "/opt/gt");
    // Once the second program is registered it is chosen when the flag is true; with the flag
    // false the first one still is.
    EXPECT_EQ(companion::dateAxisLaunch(registry, true, date, "/g/a.group"),
        (companion::Launch { "/opt/gt", { "/date", "20260701", "/g/a.group" } }));
    EXPECT_EQ(companion::dateAxisLaunch(registry, false, date, "/g/a.group").program, "/opt/tl");

    registry.setString(
        RegistryRoot::LocalMachine, companion::appPathsKey(companion::kAlmanor), "", "/opt/am");
    EXPECT_EQ(companion::calendarLaunch(registry, true, "/g/a202607.sch", "M1"),
        (companion::Launch { "/opt/am", { "/secret", "/file:/g/a202607.sch/member:M1" } }));
    // With the flag false and no file or member, the calendar launch has no arguments.
    EXPECT_EQ(companion::calendarLaunch(registry, false, "", "").arguments.size(), 0u);

    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    // An empty launch starts nothing and shows the message it is given.
    EXPECT_FALSE(companion::start({}, companion::kDateAxisNotInstalled));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(companion::kDateAxisNotInstalled));
}

} // namespace
