/*
 * Starts child processes that add schedules to one month file at the same time, then reloads the
 * file to check that no add was lost or duplicated. It also checks that each index returned by add
 * is the record's position on reload. A second test kills a writer at a random moment and
 * sometimes appends part of a record by hand. The next add must then land right after the complete
 * records, keep any torn tail aside and leave no torn tail behind. The processes share only the
 * file on disk, and per-writer report files carry the returned indices back to the parent.
 */
#include "platform/prompter.h"
#include "storage/schedule_file.h"
#include "storage_fixtures.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <thread>

namespace {

// Adds count schedules of a person, retrying failed writes; writes
// "index content" lines to report for every add that succeeded.
int addMany(const std::string &path, int writer, int count, const std::string &report)
{
    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    FakeMembers people { "P" };
    std::ofstream out(report);
    for (int i = 0; i < count; ++i) {
        const std::string content = "w" + std::to_string(writer) + "-" + std::to_string(i);
        // An add can fail while another writer holds the file, so each attempt uses a new
        // ScheduleFile. After 1000 failed attempts the content is dropped, and the parent sees one
        // report line fewer.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            ScheduleFile file(&people);
            file.setPath(path);
            // Pauses of 1 to 5 between retries are drawn from rand(), which each child seeds
            // differently.
            file.setRetryPause([](int) { return 1 + std::rand() % 5; });
            const int index = file.add(schedule("P", 1 + i % 28, 9, 0, 10, 0, content));
            // A negative index means the add failed; only successes are reported, so the report
            // lists what the writer believes is stored.
            if (index >= 0) {
                out << index << ' ' << content << '\n';
                break;
            }
        }
    }
    // The exit code tells the parent whether every report line was written.
    return out.good() ? 0 : 1;
}

TEST(ConcurrentWriters, EightProcessesAppendWithoutLossAndWithExactIndices)
{
    TempDir dir;
    const std::string path = dir.file("team202607.sch");
    // 8 writers times 500 adds: the reloaded file must hold exactly 4000 records.
    constexpr int kWriters = 8, kEach = 500;
    std::vector<int> children;
    for (int w = 0; w < kWriters; ++w)
        children.push_back(startChild([&, w] {
            // Seeds 1 to 8 give each child its own sequence of retry pauses.
            std::srand(static_cast<unsigned>(w + 1));
            return addMany(path, w, kEach, dir.file("report" + std::to_string(w)));
        }));
    for (int child : children)
        ASSERT_EQ(waitChild(child), 0);

    ScheduleFile file;
    file.setPath(path);
    ASSERT_TRUE(file.load());
    ASSERT_EQ(file.recordCount(), kWriters * kEach);
    EXPECT_EQ(file.tornTailBytes(), 0u);
    // Each content is unique per writer and loop index, so a repeated content means a record was
    // stored twice.
    std::map<std::string, int> indexOf;
    for (int i = 0; i < file.recordCount(); ++i)
        EXPECT_TRUE(indexOf.emplace(file.record(i).content.utf8(), i).second)
            << "duplicate " << file.record(i).content.utf8();

    int reported = 0;
    for (int w = 0; w < kWriters; ++w) {
        std::ifstream in(dir.file("report" + std::to_string(w)));
        int index = 0;
        std::string content;
        while (in >> index >> content) {
            ++reported;
            // A content missing from the file reads as 0 here; the earlier record count check
            // catches that case.
            EXPECT_EQ(indexOf[content], index) << content;
        }
    }
    EXPECT_EQ(reported, kWriters * kEach);
}

TEST(ConcurrentWriters, WritersKilledAtRandomLeaveAReadableFile)
{
    TempDir dir;
    const std::string path = dir.file("team202607.sch");
    // A fixed seed makes the kill timings and torn lengths repeat on every run.
    std::mt19937 random(20260701);
    FakeMembers people { "P" };
    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    // VELMORA_KILL_ROUNDS runs more rounds (bench/kill_writers runs hundreds).
    const char *rounds = std::getenv("VELMORA_KILL_ROUNDS");
    // A value that is non-numeric or below 1 still runs one round, since atoi gives 0 and max
    // raises it to 1.
    const int roundCount = rounds ? std::max(1, std::atoi(rounds)) : 20;
    for (int round = 0; round < roundCount; ++round) {
        SCOPED_TRACE(round);
        const int child = startChild([&] {
            // A count far beyond what fits in the sleep means the child is normally still adding
            // when it is killed.
            addMany(path, 100 + round, 1000000, "/dev/null");
            return 0;
        });
        // Waits between 1000 and 30999 microseconds, so the kill lands at a different point in
        // each round.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
        ::kill(child, SIGKILL);
        // The child is reaped before the file is read, so it can no longer write to it.
        waitChild(child);
        // A kill lands between system calls, so a local file is rarely torn
        // by it; every other round tears it by hand as a network write would.
        if (round % 2 == 1) {
            const std::string record = schedule("P", 3, 9, 0, 10, 0, "torn").serialized();
            std::ofstream(path, std::ios::app | std::ios::binary)
                << record.substr(0, 1 + random() % (record.size() - 1));
        }

        ScheduleFile before;
        before.setPath(path);
        ASSERT_TRUE(before.load());
        const int complete = before.recordCount();
        const size_t tail = before.tornTailBytes();

        ScheduleFile writer(&people);
        writer.setPath(path);
        const std::string content = "after-" + std::to_string(round);
        ASSERT_EQ(writer.add(schedule("P", 2, 9, 0, 10, 0, content)), complete);
        // A tail is saved aside exactly when the load found one; a clean file leaves the saved
        // path empty.
        EXPECT_EQ(writer.savedTailPath().empty(), tail == 0);

        ScheduleFile after;
        after.setPath(path);
        ASSERT_TRUE(after.load());
        ASSERT_EQ(after.recordCount(), complete + 1);
        EXPECT_EQ(after.record(complete).content, content);
        // The saved tail is also cut from the file, so the reload finds none.
        EXPECT_EQ(after.tornTailBytes(), 0u);
    }
}

} // namespace
