/*
 * Bounded line store shared by threads: when full, addLine drops the oldest tenth (1000 of 10000
 * lines) before appending.
 */
#include "net/communication_log.h"

void CommunicationLog::addLine(std::string_view line)
{
    if (line.empty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_lines.size() >= kMaxLines)
        m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxLines / 10);
    m_lines.emplace_back(line);
}

std::vector<std::string> CommunicationLog::lines() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

std::string CommunicationLog::text() const
{
    std::string out;
    // Joins a copy, so the lock is not held while the text is built.
    for (const std::string &line : lines()) {
        out += line;
        out += "\r\n";
    }
    return out;
}
