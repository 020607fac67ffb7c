/*
 * Tests the platform helpers: starting a detached program, finding the desktop and XDG folders
 * from the environment and user-dirs.dirs, and loading a shared library with symbol lookup and
 * error text. ScopedEnv changes environment variables for one test and restores them afterwards.
 */
#include "platform/dynamic_library.h"
#include "platform/process_launcher.h"
#include "platform/standard_folders.h"
#include "support/temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value)
        : m_name(name)
    {
        // It records whether the variable was set, so the destructor can restore the old value or
        // unset it.
        if (const char *old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { m_had ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; the string literals
    // used here do.
    const char *m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(ProcessLauncher, StartsDetachedAndReportsMissingPrograms)
{
    TempDir dir;
    const std::string marker = dir.file("started");
    ASSERT_TRUE(processlauncher::startDetached("/bin/sh", { "-c", "echo ok > '" + marker + "'" }));
    // startDetached returns before the child has run, so this polls for up to 200 × 10 ms = 2 s
    // for the marker file.
    for (int i = 0; i < 200 && dir.read("started").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dir.read("started"), "ok\n");
    EXPECT_FALSE(processlauncher::startDetached("velmora-no-such-program", {}));
}

TEST(StandardFolders, DesktopFromUserDirsAndDefaults)
{
    TempDir dir;
    ScopedEnv home("HOME", dir.path());
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("cfg"));
    ::unsetenv("XDG_DATA_HOME");
    // No user-dirs.dirs file exists yet, so the desktop is the default Desktop folder under HOME.
    EXPECT_EQ(standardfolders::desktop(), dir.path() + "/Desktop");
    EXPECT_EQ(standardfolders::dataHome(), dir.path() + "/.local/share");
    EXPECT_EQ(standardfolders::configHome(), dir.file("cfg"));

    ::mkdir(dir.file("cfg").c_str(), 0700);
    // $HOME inside the quoted path is replaced by the HOME value, and the comment line is skipped.
    dir.write("cfg/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    EXPECT_EQ(standardfolders::desktop(), dir.path() + "/デスクトップ");

    EXPECT_FALSE(standardfolders::accountName().empty());
    EXPECT_EQ(standardfolders::executableFolder().back(), '/');
}

TEST(DynamicLibrary, LoadsSymbolsAndReportsAbsence)
{
    DynamicLibrary library;
    EXPECT_FALSE(library.load("/no/such/libtorex.so"));
    EXPECT_FALSE(library.errorText().empty());
    // A library that failed to load yields no symbols.
    EXPECT_EQ(library.symbol("ParseCommand"), nullptr);

    ASSERT_TRUE(library.load(VELMORA_TEST_LIB_DIR "/stand_in/torex/libtorex.so")) << library.errorText();
    EXPECT_NE(library.symbol("ParseCommand"), nullptr);
    EXPECT_EQ(library.symbol("NoSuchEntry"), nullptr);
}

} // namespace
