#pragma once

#include "storage/date_time.h"

#include <string>
#include <vector>

struct Settings;

// The rules of the main window that need no window: tabs, navigation, the
// periodic refresh, the status text, window placement and fonts.
enum class DisplayMode { List = 0, Personal = 1, Calendar = 2, TabAdvertisement = 3 };

namespace shell {

// The three captions of "Captions" (first tab, second tab, member list
// heading); missing parts take their defaults.
std::vector<std::string> captions(const std::string &setting);

// F12 and Ctrl+Tab: the next tab, back to the first after the last.
int nextTab(int current, int tabCount);

// The periodic refresh: one tick a minute; true when the board is to be
// refreshed now.
class RefreshCounter {
public:
    bool tick(int intervalMinutes, bool autoRefresh);
    int minutes() const { return m_minutes; }

private:
    int m_minutes = 0;
};

// The number of the status-bar text; 0 where the calendar component speaks.
int statusMessage(DisplayMode mode, bool scheduleSelected, bool calendarLoaded);

// F6 and F8: a day in the list mode, a month in the personal mode.
DateTime step(DisplayMode mode, const DateTime &shown, int direction);
// F7: today, or the day before the shown one when so configured.
DateTime todayKey(const DateTime &shown, const DateTime &today, bool f7IsPrevious);

// "現在のファイル名の確認": the text, and whether it asks to copy the path.
std::string fileNameCheck(const std::string &programPath, const std::string &groupPath, bool &asksToCopy);

// The command line of a second copy opened on a referenced group.
std::string cascadeLine(const std::string &groupPath, const DateTime &date);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect &) const = default;
};

// Where the main window opens: the last normal rectangle, or the desktop
// shrunk by 100 pixels on each side when there is none.
Rect initialWindowRect(const Settings &settings, const Rect &desktop);
// What closing stores: the normal rectangle unless minimized or maximized,
// and the state (0 normal, 1 minimized, 2 maximized).
void storeWindowPlacement(Settings &settings, const Rect &normalRect, bool minimized, bool maximized);

// The face to ask for: the configured one when installed, else the IPA face
// that has the same metrics as the Windows Japanese face it names.
std::string fontFace(const std::string &configured, const std::vector<std::string> &installed);

} // namespace shell
