#pragma once

#include "storage/date_time.h"

#include <string>
#include <string_view>
#include <vector>

class Registry;

// The companion programs, found through the "App Paths" entries their
// installations write into the machine registry, and the arguments the board
// starts them with.
namespace companion {

constexpr const char *kAlmanor = "Almanor.exe";
constexpr const char *kNoticor = "Noticor.exe";
constexpr const char *kTasklane = "Tasklane.exe";
constexpr const char *kGantrel = "Gantrel.exe";

struct Launch {
    std::string program; // empty: not installed
    std::vector<std::string> arguments;
    bool operator==(const Launch &) const = default;
};

// "Software\Microsoft\Windows\CurrentVersion\App Paths\<name>".
std::string appPathsKey(const std::string &programName);
// The installed program's path (the key's default value); empty when absent.
std::string programPath(const Registry &registry, const std::string &programName);

// F9: the calendar program, on the displayed month's file and the selected
// member when a group is open.
Launch calendarLaunch(const Registry &registry, bool groupOpen, const std::string &monthFilePath,
    const std::string &memberCode);
// F11: the date-axis program, the one preferred by canvas1st first.
Launch dateAxisLaunch(
    const Registry &registry, bool canvas1st, const DateTime &date, const std::string &groupPath);
// The notice viewer.
Launch noticeViewerLaunch(const Registry &registry);

// Starts a launch; when its program is not installed shows notInstalledMessage
// and returns false.
bool start(const Launch &launch, int notInstalledMessage);
// The same, for a program whose missing message has no number.
bool start(const Launch &launch, std::string_view notInstalledText);

constexpr int kCalendarNotInstalled = 57383;
constexpr int kDateAxisNotInstalled = 57406;

} // namespace companion
