#pragma once

#include <string>

// A mutex shared by every process and thread of the current user that opens
// the same name: an flock on a file named after it in $XDG_RUNTIME_DIR (or
// /tmp). Each object opens the file itself, so two objects of one process
// exclude each other as well.
class NamedMutex {
public:
    explicit NamedMutex(const std::string &name);
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    // Waits at most timeoutMs; false when the wait ran out or the lock file
    // could not be opened.
    bool lock(int timeoutMs);
    void unlock();
    bool isLocked() const { return m_locked; }

    static std::string lockFilePath(const std::string &name);

private:
    int m_fd = -1;
    bool m_locked = false;
};
