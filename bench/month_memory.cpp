// Memory figures: the peak resident memory of `schedctl verify` and of the
// board showing one very large month (a million transactions, about 117 MB),
// each in a process of its own, beside the bounds they are to stay within:
//   schedctl verify   1.5 x the file + 20 MB
//   schedule          2 x the file + 80 MB
//
// month_memory [--records N] [--keep] [--bin FOLDER]
// The programs are taken from the folder of this one unless told otherwise.
#include "group/c_group.h"
#include "platform/deny_write_file.h"
#include "storage/schedule_file.h"

#include "bench_support.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Member codes M0 to M299, the same range BusyMonth draws from with random() % 300, so every
// generated schedule belongs to a member of the group.
constexpr int kMembers = 300;
// After this many seconds of wall time, run kills the child and reports it as not having run.
constexpr int kTimeoutSeconds = 600;

struct Options {
    // The default of a million gives the roughly 117 MB month named at the top; --records changes
    // it.
    int records = 1000000;
    bool keep = false;
    std::string bin;
};

Options parse(int argc, char **argv)
{
    Options options;
    // The programs are looked for beside this executable by default, found through /proc/self/exe;
    // --bin replaces this.
    options.bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A flag whose value is missing at the end of the line is ignored, as is any unknown
        // argument. --records is clamped to at least 1, so "--records x" (atoi gives 0) writes a
        // single record.
        if (argument == "--records" && i + 1 < argc)
            options.records = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--keep")
            options.keep = true;
        else if (argument == "--bin" && i + 1 < argc)
            options.bin = argv[++i];
    }
    return options;
}

// Creates the group file with kMembers members and fails on the first member that addMember
// refuses with a negative result.
bool makeGroup(const std::string &path)
{
    CGroup group;
    if (!group.create(path, StoredText::fromUtf8("大きな月"), 0))
        return false;
    for (int i = 0; i < kMembers; ++i) {
        const std::string code = "M" + std::to_string(i);
        if (group.addMember(StoredText::fromUtf8("社員 " + std::to_string(i + 1)), StoredText::fromUtf8(code),
                StoredText(), false)
            < 0)
            return false;
    }
    return true;
}

// Written in pieces, so this program never holds the month itself.
int64_t writeMonth(const std::string &path, int records)
{
    // The 10,000-record pieces share one random stream and one roots list, so a modify or delete
    // can target an add from an earlier piece. For 25,000 records the pieces are 10,000, 10,000
    // and 5,000. textFewest 5 and textSpread 22 give texts of 5 to 26 characters.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(11);
    std::vector<int> roots;
    BusyMonth busy;
    busy.textFewest = 5;
    busy.textSpread = 22;
    std::string chunk;
    for (int first = 0; first < records; first += 10000) {
        chunk.clear();
        busy.append(chunk, first, std::min(10000, records - first), random, roots);
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    out.close();
    // The stream is checked after close, so a failed write or close gives -1 rather than a size.
    return out ? static_cast<int64_t>(std::filesystem::file_size(path)) : -1;
}

// The settings the board starts with: the list mode on a window of its own.
void writeSettings(const std::string &folder)
{
    // The folder is home/registry, the same one run passes to the programs as
    // VELMORA_REGISTRY_DIR.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/user.reg") << "Windows Registry Editor Version 5.00\r\n\r\n"
                                           "[HKEY_CURRENT_USER\\Software\\Velmora\\Plannora\\Property]\r\n"
                                           "\"Mode\"=dword:00000000\r\n"
                                           "\"Cross\"=dword:00000000\r\n"
                                           "\"User\"=\"bench\"\r\n";
}

struct Run {
    // Stays -1 when fork fails or the child did not exit normally (killed or signalled).
    int status = -1;
    // The value comes from ru_maxrss, which Linux counts in KiB.
    long peakKiB = 0;
    double seconds = 0;
};

// Runs a program with the environment set up and waits for it; its peak
// resident memory as the kernel counted it.
Run run(const std::vector<std::string> &arguments, const std::string &home)
{
    Run result;
    const auto started = std::chrono::steady_clock::now();
    std::fflush(stdout); // or the child writes it again
    const pid_t child = fork();
    // The child points HOME, the XDG folders and the registry folder into the bench home, so the
    // programs see only the settings written here. Its stdout goes to /dev/null, and stderr is
    // kept.
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("VELMORA_REGISTRY_DIR", (home + "/registry").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::freopen("/dev/null", "w", stdout);
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit rather than exit, so the copied stdio state and atexit handlers of this program do
        // not run in the failed child. The status 127 then shows as FAILED TO RUN.
        _exit(127);
    }
    if (child < 0)
        return result;
    rusage usage {};
    int status = 0;
    // Polling with WNOHANG every 20 ms lets the timeout be checked. The rusage that wait4 fills in
    // when it reaps the child supplies the peak memory.
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(kTimeoutSeconds)) {
            kill(child, SIGKILL);
            // A blocking wait4 reaps the killed child and still collects its usage. Its status is
            // a signal, so result.status becomes -1.
            wait4(child, &status, 0, &usage);
            std::fprintf(stderr, "%s did not finish within %d s\n", arguments[0].c_str(), kTimeoutSeconds);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKiB = usage.ru_maxrss;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

bool report(const char *what, const Run &run, double fileMB, double factor, double extraMB)
{
    const double peakMB = run.peakKiB / 1024.0;
    // For example, a 117 MB file with factor 1.5 and 20 MB extra gives a bound of 195.5 MB. A run
    // that failed is never within, whatever its peak.
    const double boundMB = factor * fileMB + extraMB;
    const bool within = run.status == 0 && peakMB <= boundMB;
    std::printf("%-26s peak %8.1f MB  bound %8.1f MB (%.1f x file + %.0f MB)  %5.1f s  %s\n", what, peakMB,
        boundMB, factor, extraMB, run.seconds,
        run.status != 0 ? "FAILED TO RUN"
            : within    ? "within"
                        : "OVER");
    return within;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    const std::string folder = makeBenchFolder("month-memory");
    const std::string group = folder + "/Large.group";
    // This is July 2026, the month BusyMonth generates by default.
    const std::string month = ScheduleFile::monthPath(group, 2026, 7);
    if (!makeGroup(group)) {
        std::fprintf(stderr, "cannot make the group %s\n", group.c_str());
        return 1;
    }
    const int64_t size = writeMonth(month, options.records);
    if (size < 0) {
        std::fprintf(stderr, "cannot write %s\n", month.c_str());
        return 1;
    }
    // The size is in MiB, the same unit as peakKiB / 1024 in report.
    const double fileMB = size / (1024.0 * 1024.0);
    std::printf("month %s: %d records, %.1f MB\n", month.c_str(), options.records, fileMB);
    const std::string home = folder + "/home";
    writeSettings(home + "/registry");

    bool within = report(
        "schedctl verify", run({ options.bin + "/schedctl", "verify", month }, home), fileMB, 1.5, 20);
    const std::string shot = folder + "/board.png";
    // &= rather than && makes the board run even when verify was over its bound or failed.
    within &= report("schedule (list, 16 July)",
        run({ options.bin + "/schedule", "--screenshot", shot, group + "\t20260716\t.CASCADE" }, home),
        fileMB, 2.0, 80);
    if (!options.keep)
        std::filesystem::remove_all(folder);
    else
        std::printf("kept %s (the board's picture: %s)\n", folder.c_str(), shot.c_str());
    // The exit code is 0 when both runs are within, 2 when either is over or failed, and 1 when
    // setup failed.
    return within ? 0 : 2;
}
