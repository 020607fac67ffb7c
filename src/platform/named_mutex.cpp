/*
 * Maps a name to a lock file private to the current user and opens it once in the constructor.
 * lock() then takes an flock on that descriptor and unlock() drops it. lock polls without blocking
 * until a deadline, and the destructor releases a held lock before closing the file.
 */
#include "platform/named_mutex.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

std::string NamedMutex::lockFilePath(const std::string &name)
{
    std::string safeName;
    // Slashes become '_' so the name stays a single file name inside the folder; for example,
    // "a/b" gives "a_b".
    for (char c : name)
        safeName += (c == '/' || c == '\\') ? '_' : c;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && ::access(runtime, W_OK) == 0)
        return std::string(runtime) + "/velmora-" + safeName + ".lock";
    // /tmp is shared by every account: keep each user's mutexes apart.
    return "/tmp/velmora-" + std::to_string(::getuid()) + "-" + safeName + ".lock";
}

NamedMutex::NamedMutex(const std::string &name)
    : m_fd(::open(lockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
}

NamedMutex::~NamedMutex()
{
    unlock();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NamedMutex::lock(int timeoutMs)
{
    if (m_fd < 0)
        return false;
    // There is no count, so a second lock() while held returns true and one unlock() still
    // releases the lock.
    if (m_locked)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The sleeps double from 200µs up to a 10ms cap: 200, 400, 800 … 6400, then 10000. A timeout
    // of zero or less still makes exactly one attempt before the deadline check fails.
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

void NamedMutex::unlock()
{
    if (m_locked) {
        ::flock(m_fd, LOCK_UN);
        m_locked = false;
    }
}
