/*
 * Saves a byte string to a new file next to a given path, named from the path, a kind and the
 * local time to the second. It reports the name it used, or an empty text on failure.
 */
#include "storage/side_file.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string sideBase(const std::string &path, const char *kind)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    // Fourteen digits, year through second, so copies made in the same second collide and get
    // numbered below.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return path + "." + kind + "-" + stamp;
}

// Loops over partial writes and interrupted calls; a write of zero bytes counts as failure, so the
// loop cannot spin.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::string keepBeside(const std::string &path, const char *kind, std::string_view bytes)
{
    // A new file only: never one that is there already, nor through a link.
    const std::string base = sideBase(path, kind);
    std::string sidePath = base;
    int fd = -1;
    // While the stamped name exists, names ending -2, -3 and so on are tried until one can be
    // created; any other error gives up.
    for (int n = 2; fd < 0; ++n) {
        fd = ::open(sidePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0 && errno != EEXIST)
            return std::string();
        if (fd < 0)
            sidePath = base + "-" + std::to_string(n);
    }
    // The copy counts only once every byte is written and flushed to disk.
    const bool kept = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !kept) {
        ::unlink(sidePath.c_str()); // no empty or partial copy stays behind
        return std::string();
    }
    return sidePath;
}
