// Settings hive figures: loading a hive of many values.
#include "platform/registry.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A user hive with range(0) values in one key, as a hand-edited or
// generated file may hold.
std::string writeHive(int values)
{
    std::string pattern = "/tmp/velmora-hive-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern.data());
    const std::string path = folder + "/user.reg";
    std::ofstream out(path, std::ios::binary);
    out << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\r\n";
    for (int i = 0; i < values; ++i)
        out << "\"Value" << i << "\"=dword:" << std::hex << i << std::dec << "\r\n";
    return path;
}

void BM_LoadHive(benchmark::State &state)
{
    const std::string path = writeHive(int(state.range(0)));
    for (auto _ : state) {
        Registry registry(path, path + ".machine");
        benchmark::DoNotOptimize(
            registry.dword(RegistryRoot::CurrentUser, "Software\\Velmora\\Plannora\\Property", "Value1"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadHive)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
