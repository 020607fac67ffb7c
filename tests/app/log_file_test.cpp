/*
 * Tests LogFile, which appends timestamped lines to a fixed-name file in a given folder only if
 * that file existed at its first write. The tests check the prefix built from a std::tm, that the
 * on-off decision is made once per object, the CRLF line ending, and that lines written at once by
 * four threads in each of two processes all arrive whole.
 */
#include "app/log_file.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(LogFile, LinePrefix)
{
    std::tm t {};
    // tm_mon counts from zero, so 11 prints as month 12; minutes and seconds are padded to two
    // digits.
    t.tm_mon = 11;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(LogFile::linePrefix(t), "VelmoraApp(12/7 9:05:03):");
}

TEST(LogFile, OffUnlessTheFileExistsAtTheFirstCall)
{
    TempDir desktop;
    LogFile log(desktop.path());
    log.write("before");
    desktop.write(LogFile::kFileName, "");
    log.write("after"); // decided at the first call: still off
    EXPECT_EQ(desktop.read(LogFile::kFileName), "");

    LogFile enabled(desktop.path());
    // The arguments are written one after another on a single line.
    enabled.write("status ", 404);
    EXPECT_TRUE(std::regex_match(desktop.read(LogFile::kFileName),
        std::regex(R"(VelmoraApp\(\d+/\d+ \d+:\d\d:\d\d\):status 404\r\n)")));

    // A log deleted after the first call loses its lines quietly.
    std::remove(desktop.file(LogFile::kFileName).c_str());
    enabled.write("lost");
    EXPECT_EQ(desktop.read(LogFile::kFileName), "");
}

TEST(LogFile, ManyThreadsAndProcessesWriteWholeLines)
{
    TempDir desktop;
    desktop.write(LogFile::kFileName, "");
    const std::string payload(300, 'x');
    auto writeMany = [&](const std::string &who) {
        LogFile log(desktop.path());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i)
                    log.write(who + std::to_string(t) + ":" + payload, i);
            });
        for (auto &thread : threads)
            thread.join();
    };
    // The child writes at the same time as the parent, so lines from both processes meet in one
    // file.
    const int child = startChild([&] {
        writeMany("child");
        return 0;
    });
    writeMany("parent");
    ASSERT_EQ(waitChild(child), 0);

    std::istringstream lines(desktop.read(LogFile::kFileName));
    std::string line;
    int count = 0;
    // getline strips the newline but keeps the carriage return of the CRLF ending.
    const std::regex whole(R"(VelmoraApp\([^)]*\):(parent|child)\d:x{300}\d+\r)");
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    }
    // Trace: 2 processes times 4 threads times 50 writes gives 400 lines.
    EXPECT_EQ(count, 2 * 4 * 50);
}

} // namespace
