#pragma once

#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

// The diagnostic log, off unless a file "velmora.log" lies on the user's
// desktop when the first line is logged. Each line is appended with the
// file opened and closed around it, under a mutex shared by every thread and
// process of the user, so lines from many writers never mix.
class LogFile {
public:
    static constexpr const char *kFileName = "velmora.log";
    static constexpr const char *kMutexName = "Velmora_Log_Mutex";

    // A log looked for in the given folder (the desktop for the program's own).
    explicit LogFile(std::string folder);

    void write(std::string_view text);
    void write(std::string_view text, int number);

    // "VelmoraApp(12/7 9:05:03):" for 9:05:03 on 7 December.
    static std::string linePrefix(const std::tm &localTime);

    // The program's log on the desktop.
    static LogFile &instance();

private:
    enum class State { Undecided, Enabled, Disabled };
    bool enabled();

    std::string m_folder;
    std::string m_path;
    State m_state = State::Undecided;
    std::mutex m_decide;
};

// The program's two log calls.
inline void writeLog(std::string_view text)
{
    LogFile::instance().write(text);
}
inline void writeLog(std::string_view text, int number)
{
    LogFile::instance().write(text, number);
}
