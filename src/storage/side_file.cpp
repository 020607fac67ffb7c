#include "storage/side_file.h"

#include "platform/deny_write_file.h"

#include <ctime>
#include <sys/stat.h>

namespace {

std::string freeSideName(const std::string &path, const char *kind)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    const std::string base = path + "." + kind + "-" + stamp;
    std::string candidate = base;
    struct stat st { };
    for (int n = 2; ::stat(candidate.c_str(), &st) == 0; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace

std::string keepBeside(const std::string &path, const char *kind, std::string_view bytes)
{
    const std::string sidePath = freeSideName(path, kind);
    DenyWriteFile side;
    const bool kept = side.open(sidePath) == FileOpenResult::Ok && side.truncate(0) && side.writeAt(0, bytes)
        && side.sync();
    return kept ? sidePath : std::string();
}
