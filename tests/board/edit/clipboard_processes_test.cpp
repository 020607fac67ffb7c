// A schedule copied in one running copy of the board pastes in another: two
// processes and a private X server, as on a desktop.
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string kPeer = VELMORA_TEST_BIN_DIR "/clipboard_peer";

bool waitFor(const std::string &path, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Runs a program in a child with the test display; returns its pid.
int start(const std::string &display, std::vector<std::string> args)
{
    return startChild([display, args] {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The toolkit keeps some memory until the end of the process.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        return 127;
    });
}

// Ends a child process when the test leaves, whatever happened.
struct ChildGuard {
    int pid;
    ~ChildGuard()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            waitChild(pid);
        }
    }
};

TEST(ClipboardProcessesTest, AScheduleCopiedInOneCopyPastesInAnother)
{
    if (!onPath("Xvfb"))
        GTEST_SKIP() << "no Xvfb to stand in for the desktop";
    TempDir dir;
    // A display number of our own, free of other test runs.
    const int number = 200 + ::getpid() % 500;
    const std::string display = ":" + std::to_string(number);
    const int server = startChild([number] {
        const std::string name = ":" + std::to_string(number);
        ::execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
            static_cast<char *>(nullptr));
        return 127;
    });
    ChildGuard serverGuard { server };
    if (!waitFor("/tmp/.X11-unix/X" + std::to_string(number), std::chrono::seconds(10)))
        GTEST_SKIP() << "the X server did not start";

    const std::string ready = dir.file("ready"), done = dir.file("done"), out = dir.file("pasted");
    ChildGuard copier { start(display, { kPeer, "copy", ready, done }) };
    ASSERT_TRUE(waitFor(ready, std::chrono::seconds(30)));
    const int pasted = waitChild(start(display, { kPeer, "paste", out }));
    std::ofstream(done) << "done\n";
    EXPECT_EQ(waitChild(std::exchange(copier.pid, -1)), 0);

    ASSERT_EQ(pasted, 0);
    EXPECT_EQ(dir.read("pasted"),
        "定例会議\n資料持参\n2026年12月16日(水) 9:00～10:30 定例会議 登録者:佐藤 備考:資料持参\n");
}

} // namespace
