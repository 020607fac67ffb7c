#pragma once

#include <string>

struct Settings;

// What the options pages accept, and what a changed setting asks of the
// program once the sheet is closed with OK.
namespace optionsrules {

constexpr int kMinInterval = 5, kMaxInterval = 100; // minutes between refreshes
constexpr int kMinFontSize = 1, kMaxFontSize = 100;
constexpr int kMinRowHeight = 1, kMaxRowHeight = 65536; // typed
constexpr int kMinRowHeightSpin = 10, kMaxRowHeightSpin = 150;

bool inRange(int value, int low, int high);

// Both ends of the shown time range: hours 0 to 23, minutes 0 to 59.
bool timeRangeValid(int openHour, int openMinute, int closeHour, int closeMinute);

// The HTML list's file: with the default folder chosen nothing is checked;
// otherwise longer than four characters and ending in ".html" or ".htm",
// letters in any case.
bool htmlFileNameValid(const std::string &name, bool defaultFolder);

// The default folder of the HTML list, shown by "デフォルトのフォルダの確認".
std::string defaultHtmlFolder();

// The end of the day as the settings keep it (24:00) is shown as 23:59,
// the latest end the page accepts; left so, it stays 24:00.
void shownCloseTime(int &hour, int &minute);
void storedCloseTime(int &hour, int &minute, int loadedHour, int loadedMinute);

// What the program does after OK.
struct Outcome {
    bool relayout = false; // row height, fonts or time range: lay the views out again
    bool reloadTypes = false; // the type colour file changed
    bool askTypicals = false; // the default typical file changed and the group has none of its own
    bool openGroup = false; // "今すぐこのグループを開く" with a changed file name
    bool scrollToOpen = false; // the start of the time range changed
    bool operator==(const Outcome &) const = default;
};
Outcome outcomeOf(const Settings &before, const Settings &after, bool openGroupNow, bool groupHasOwnTypicals);

} // namespace optionsrules
