// Month file figures: reading, replaying and appending in large months.
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "storage/member_directory.h"
#include "storage/month_log.h"
#include "storage/schedule_file.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

// This directory says no to overlaps and 0 to the restriction mode for every member.
// ScheduleFile::add consults it in BM_AddToMonth.
class Rooms : public MemberDirectory {
public:
    bool allowsOverlap(const StoredText &) const override { return false; }
    int restrictionMode(const StoredText &) const override { return 0; }
};

std::string benchFolder()
{
    // The folder is made once per process, on first use, and every benchmark's month file goes
    // into it.
    static const std::string folder = makeBenchFolder("bench");
    return folder;
}

ScheduleRecord randomSchedule(std::mt19937 &random)
{
    // The defaults apply: July 2026, texts of 10 to 60 characters, no needle.
    return BusyMonth().schedule(random);
}

std::string realisticMonth(int count)
{
    // The fixed seed gives the same bytes for the same count on every run.
    std::mt19937 random(7);
    std::vector<int> roots;
    std::string bytes;
    BusyMonth().append(bytes, 0, count, random, roots);
    return bytes;
}

std::string longChain(int count)
{
    std::mt19937 random(8);
    std::string bytes;
    // Every record after the first modifies record 0. A count of 3 gives add, modify→0, modify→0:
    // one chain of count - 1 modifies of a single schedule.
    for (int i = 0; i < count; ++i) {
        ScheduleRecord r = randomSchedule(random);
        r.setKind(i == 0 ? RecordKind::Add : RecordKind::Modify);
        r.target = 0;
        bytes += r.serialized();
    }
    return bytes;
}

std::string writeMonth(const std::string &name, const std::string &bytes)
{
    const std::string path = benchFolder() + "/" + name;
    DenyWriteFile file;
    file.open(path);
    // Truncating first means a longer file left by an earlier run with the same name leaves no
    // tail behind.
    file.truncate(0);
    file.writeAt(0, bytes);
    return path;
}

// What the board does for a month: load, replay, and take the current
// schedules (which refer to the month's bytes rather than copy them).
void loadReplayList(const std::string &path)
{
    ScheduleFile file;
    file.setPath(path);
    file.load();
    file.resolveAll();
    const MonthSchedules current = file.current();
    benchmark::DoNotOptimize(current.size());
}

void BM_ReadFileBytes(benchmark::State &state)
{
    const std::string path = writeMonth("read202607.sch", realisticMonth(int(state.range(0))));
    std::string bytes;
    for (auto _ : state) {
        // This is only the raw read, the floor that the load benchmarks sit on. bytes is reused
        // across iterations, and the byte count uses the size of the last read.
        readWholeFile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}

void coldLoad(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        state.PauseTiming();
        MonthLog::forget(path); // measure the parse, not the process's cache
        state.ResumeTiming();
        loadReplayList(path);
    }
    // Items are range(0) records, so each caller must be registered with an Arg.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadReplay(benchmark::State &state)
{
    coldLoad(state, writeMonth("replay202607.sch", realisticMonth(int(state.range(0)))));
}

// The same with a copy of every current record, as the board took them
// before its items referred to the month (the earlier meaning of
// BM_LoadReplay; what exports that copy still pay).
void BM_LoadReplayCopies(benchmark::State &state)
{
    const std::string path = writeMonth("copies202607.sch", realisticMonth(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        MonthLog::forget(path);
        state.ResumeTiming();
        ScheduleFile file;
        file.setPath(path);
        file.load();
        file.resolveAll();
        std::vector<ScheduleRecord> listed;
        file.listForMember(listed, std::nullopt);
        benchmark::DoNotOptimize(listed.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReplayLongChain(benchmark::State &state)
{
    coldLoad(state, writeMonth("chain202607.sch", longChain(int(state.range(0)))));
}

void BM_AddToMonth(benchmark::State &state)
{
    const std::string path = writeMonth("add202607.sch", realisticMonth(int(state.range(0))));
    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    Rooms rooms;
    std::mt19937 random(9);
    loadReplayList(path); // the board showed the month before the edit
    // Each added schedule gets a member code of its own, new0, new1 and so on. None of them is one
    // of the generated M codes.
    int unique = 0;
    for (auto _ : state) {
        ScheduleRecord r = randomSchedule(random);
        r.memberCode = "new" + std::to_string(unique++);
        // A fresh ScheduleFile per iteration, on a file that grows by one record each time.
        ScheduleFile file(&rooms);
        file.setPath(path);
        if (file.add(r) < 0)
            state.SkipWithError("add failed");
    }
}

} // namespace

// Every benchmark uses months of 100,000 records, so their times compare directly.
BENCHMARK(BM_ReadFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReplay)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReplayCopies)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddToMonth)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayLongChain)->Arg(100000)->Unit(benchmark::kMillisecond);
