// Search figures: a year of large months searched for a text that 1 % of
// the schedules contain. A search should cost no more than loading its
// months once: compare BM_SearchYear with BM_LoadYear (and with
// 13 × BM_LoadReplay/100000 of storage_bench, which loads one month again
// and again, so finds it in the processor's caches).
#include "app/search/schedule_search.h"
#include "app/search/search_period.h"
#include "platform/deny_write_file.h"
#include "storage/month_log.h"
#include "storage/schedule_file.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <random>
#include <unistd.h>

namespace {

constexpr int kRecords = 100000;
constexpr const char *kNeedle = "検索対象";

std::string benchFolder()
{
    static const std::string folder = makeBenchFolder("search-bench");
    return folder;
}

// 70 % adds, 25 % modifies, 5 % deletes; 1 % of the texts hold the needle.
std::string month(int year, int monthOfYear, std::mt19937 &random)
{
    BusyMonth busy;
    busy.year = year;
    busy.month = monthOfYear;
    busy.needle = kNeedle;
    std::vector<int> roots;
    std::string bytes;
    busy.append(bytes, 0, kRecords, random, roots);
    return bytes;
}

// The group "year.group" with the months July 2025 to July 2026.
std::string yearGroup()
{
    static const std::string group = [] {
        const std::string path = benchFolder() + "/year.group";
        std::mt19937 random(11);
        for (int key = 2025 * 12 + 6; key <= 2026 * 12 + 6; ++key) {
            DenyWriteFile file;
            file.open(ScheduleFile::monthPath(path, key / 12, key % 12 + 1));
            file.truncate(0);
            file.writeAt(0, month(key / 12, key % 12 + 1, random));
        }
        return path;
    }();
    return group;
}

void BM_SearchYear(benchmark::State &state)
{
    const std::string group = yearGroup();
    const SearchPeriod period = *SearchPeriod::fromTexts("20250701", "20260731");
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int key = 2025 * 12 + 6; key <= 2026 * 12 + 6; ++key)
            MonthLog::forget(ScheduleFile::monthPath(group, key / 12, key % 12 + 1)); // read every file anew
        state.ResumeTiming();
        ScheduleSearch search(group, kNeedle, period);
        found = search.searchAll().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    state.SetItemsProcessed(state.iterations() * 13 * kRecords);
}

// What the search is held against: the same 13 months loaded and replayed
// once each, cold, as the search reads them.
void BM_LoadYear(benchmark::State &state)
{
    const std::string group = yearGroup();
    for (auto _ : state) {
        for (int key = 2025 * 12 + 6; key <= 2026 * 12 + 6; ++key) {
            ScheduleFile file;
            file.setMonth(key / 12, key % 12 + 1, group);
            file.load(false);
            file.resolveAll();
            benchmark::DoNotOptimize(file.current().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * 13 * kRecords);
}

} // namespace

BENCHMARK(BM_LoadYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchYear)->Unit(benchmark::kMillisecond)->Iterations(3);
