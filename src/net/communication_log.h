#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The lines the network services write for the user to read ("通信ログ"):
// kept in memory for the life of the process, appended and read by any
// thread under one lock. Empty lines are never added.
class CommunicationLog {
public:
    // At most this many lines are kept; older ones give way (a server that
    // keeps failing must not fill the memory over weeks of running).
    static constexpr size_t kMaxLines = 10000;

    void addLine(std::string_view line);
    // A copy of the lines, oldest first.
    std::vector<std::string> lines() const;
    // The lines each followed by "\r\n", as the log window shows them.
    std::string text() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};
