/*
 * Appends timestamped lines to a log file, but only if that file already exists in the given
 * folder. enabled() checks for the file once under m_decide and caches its path. write() builds
 * the prefix from local time, then appends the line under a named mutex, opening and closing the
 * file for each line.
 */
#include "app/log_file.h"

#include "platform/named_mutex.h"
#include "platform/standard_folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long a writer waits for the named mutex before it writes without it.
constexpr int kMutexWaitMs = 10000;
}

LogFile::LogFile(std::string folder)
    : m_folder(std::move(folder))
{
}

LogFile &LogFile::instance()
{
    static LogFile log(standardfolders::desktop());
    return log;
}

bool LogFile::enabled()
{
    // Decided once: a log file put on the desktop later is not noticed.
    std::lock_guard<std::mutex> guard(m_decide);
    if (m_state == State::Undecided) {
        const std::string path = m_folder + "/" + kFileName;
        struct stat st { };
        m_state = ::stat(path.c_str(), &st) == 0 ? State::Enabled : State::Disabled;
        if (m_state == State::Enabled)
            m_path = path;
    }
    return m_state == State::Enabled;
}

std::string LogFile::linePrefix(const std::tm &t)
{
    char buffer[64];
    // Month is tm_mon + 1 because tm_mon counts from 0; minutes and seconds are zero-padded, the
    // hour and date are not.
    std::snprintf(buffer, sizeof buffer, "VelmoraApp(%d/%d %d:%02d:%02d):", t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

void LogFile::write(std::string_view text)
{
    if (!enabled())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::string line = linePrefix(local);
    line.append(text);
    line.append("\r\n");

    NamedMutex mutex(kMutexName);
    const bool locked = mutex.lock(kMutexWaitMs); // the line is written either way
    // Only an existing file is written: one deleted meanwhile loses the line.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        size_t done = 0;
        // Loops because write may store fewer bytes than asked; EINTR retries, while 0 or any
        // other error drops the rest of the line.
        while (done < line.size()) {
            const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    // Only a mutex actually taken is released.
    if (locked)
        mutex.unlock();
}

void LogFile::write(std::string_view text, int number)
{
    // The number follows the text as decimal digits with no separator: "count" and 5 give
    // "count5".
    std::string line(text);
    line += std::to_string(number);
    write(line);
}
