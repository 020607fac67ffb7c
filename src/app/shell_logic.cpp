/*
 * Holds the main window's rules as free functions over plain values and Settings; none of them
 * touches a window. They split the tab-separated captions setting, cycle tabs, pick the status
 * text number, step the shown date, build the file-name text and a second copy's command line,
 * place the window and pick a font face. RefreshCounter is the only one that keeps state between
 * calls: a minute count that tick advances once per call. initialWindowRect reads the rectangle
 * that storeWindowPlacement wrote into Settings when the window last closed.
 */
#include "app/shell_logic.h"

#include "app/settings.h"
#include "res/format.h"
#include "res/message_texts.h"

#include <algorithm>

namespace shell {

std::vector<std::string> captions(const std::string &setting)
{
    // Splits at every tab and keeps empty pieces, so "a\t\tb" gives "a", "", "b". A string with no
    // tab comes back as one piece, so an empty setting gives one empty part.
    const auto split = [](const std::string &text) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            const size_t tab = text.find('\t', start);
            parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                return parts;
            start = tab + 1;
        }
    };
    std::vector<std::string> parts = split(setting);
    const std::vector<std::string> defaults = split(std::string(res::text::defaultCaptions));
    // A short setting is padded with empty parts, and parts beyond the defaults' count are
    // dropped. Every empty part, given or padded, then takes the default at its position. For
    // example, "Team" against three defaults gives "Team" plus the second and third defaults.
    parts.resize(defaults.size());
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].empty())
            parts[i] = defaults[i];
    return parts;
}

int nextTab(int current, int tabCount)
{
    // Wraps to 0 after the last tab and stays at 0 when there are no tabs. For example, current 2
    // of 3 gives 0 and current 0 of 3 gives 1.
    return tabCount <= 0 || current + 1 >= tabCount ? 0 : current + 1;
}

bool RefreshCounter::tick(int intervalMinutes, bool autoRefresh)
{
    // A zero or negative interval never fires and leaves the count untouched.
    if (intervalMinutes <= 0)
        return false;
    // Counts calls: with interval 15, calls 1 to 14 return false and the fifteenth resets the
    // count to 0.
    if (++m_minutes < intervalMinutes)
        return false;
    // The count restarts even when autoRefresh is off, so switching it on later waits a full
    // interval.
    m_minutes = 0;
    return autoRefresh;
}

int statusMessage(DisplayMode mode, bool scheduleSelected, bool calendarLoaded)
{
    switch (mode) {
    case DisplayMode::Calendar:
        return calendarLoaded ? 0 : 57420;
    case DisplayMode::TabAdvertisement:
        return 57439;
    case DisplayMode::List:
        return scheduleSelected ? 57359 : 57349;
    case DisplayMode::Personal:
        return scheduleSelected ? 57359 : 57350;
    }
    // Every advertisement tab after the first is a tab-advertisement mode too.
    return static_cast<int>(mode) > static_cast<int>(DisplayMode::TabAdvertisement) ? 57439 : 0;
}

DateTime step(DisplayMode mode, const DateTime &shown, int direction)
{
    // The list and calendar modes move by days. The personal mode moves by calendar months.
    if (mode != DisplayMode::Personal)
        return shown.addDays(direction);
    const auto f = shown.fields();
    // A date without readable fields comes back unchanged.
    if (!f)
        return shown;
    // Wraps across the year: month 1 stepped back gives month 12 of the previous year. The day is
    // then clamped, so day 31 of month 3 stepped back gives day 29 or 28 of month 2, depending on
    // the year.
    int month = f->month + direction, year = f->year;
    if (month < 1)
        month = 12, --year;
    if (month > 12)
        month = 1, ++year;
    return DateTime::fromFields(year, month, std::min(f->day, DateTime::daysInMonth(year, month)));
}

DateTime todayKey(const DateTime &shown, const DateTime &today, bool f7IsPrevious)
{
    // With the option set, F7 ignores today and goes back one day from the shown date.
    if (f7IsPrevious)
        return shown.addDays(-1);
    const auto f = today.fields();
    // Rebuilds today from its year, month and day only, which drops any time of day. A today
    // without fields is returned as given.
    return f ? DateTime::fromFields(f->year, f->month, f->day) : today;
}

std::string fileNameCheck(const std::string &programPath, const std::string &groupPath, bool &asksToCopy)
{
    const std::string program = res::format(res::text::programPathIs, programPath.c_str());
    // asksToCopy depends on groupPath alone: only an open group's path is offered for copying.
    asksToCopy = !groupPath.empty();
    if (!asksToCopy)
        return program + std::string(res::text::noGroupOpen);
    return res::format(res::text::groupPathIsCopy, program.c_str(), groupPath.c_str());
}

std::string cascadeLine(const std::string &groupPath, const DateTime &date)
{
    const auto f = date.fields();
    // A date without fields leaves the day part empty, giving the path, two tabs and ".CASCADE".
    // Otherwise the day is eight digits: the year, then the two-digit month and day.
    const std::string day = f ? res::format("%04d%02d%02d", f->year, f->month, f->day) : std::string();
    return groupPath + "\t" + day + "\t.CASCADE";
}

Rect initialWindowRect(const Settings &s, const Rect &desktop)
{
    // Settings keeps the stored edges as top, left, bottom, right, while Rect takes them as left,
    // top, right, bottom.
    Rect stored { s.wndLeft, s.wndTop, s.wndRight, s.wndBottom };
    // Only the size is clamped and the stored top-left corner is kept. For example, a rectangle
    // 2000 wide on a 1600-wide desktop becomes 1600 wide from the same left edge.
    if (!stored.isEmpty() && !desktop.isEmpty()) {
        // Never larger than the desktop: the window's off-screen image
        // follows its size.
        stored.right = stored.left + std::min(stored.right - stored.left, desktop.right - desktop.left);
        stored.bottom = stored.top + std::min(stored.bottom - stored.top, desktop.bottom - desktop.top);
    }
    // An empty stored rectangle falls back to the desktop inset by 100 on each side. A rectangle
    // is empty when right <= left or bottom <= top, as with all zeros on a first start.
    if (!stored.isEmpty())
        return stored;
    return { desktop.left + 100, desktop.top + 100, desktop.right - 100, desktop.bottom - 100 };
}

void storeWindowPlacement(Settings &s, const Rect &normalRect, bool minimized, bool maximized)
{
    // A minimized or maximized window leaves the last normal rectangle in Settings untouched, so
    // the next start opens at the normal size.
    if (!minimized && !maximized) {
        s.wndLeft = normalRect.left;
        s.wndTop = normalRect.top;
        s.wndRight = normalRect.right;
        s.wndBottom = normalRect.bottom;
    }
    s.window = minimized ? 1 : maximized ? 2 : 0;
}

std::string fontFace(const std::string &configured, const std::vector<std::string> &installed)
{
    // An installed configured face wins; the match is exact string equality.
    if (std::find(installed.begin(), installed.end(), configured) != installed.end())
        return configured;
    // The Windows faces and the IPA faces made to the same metrics.
    static const std::pair<std::string, std::string> standIns[] = {
        { "ＭＳ Ｐゴシック", "IPAPGothic" },
        { "ＭＳ ゴシック", "IPAGothic" },
        { "MS UI Gothic", "IPAPGothic" },
        { "ＭＳ Ｐ明朝", "IPAPMincho" },
        { "ＭＳ 明朝", "IPAMincho" },
    };
    // Otherwise, one of the five listed faces maps to its partner; any other face that is not
    // installed is returned unchanged.
    for (const auto &[windowsFace, ipaFace] : standIns) {
        if (configured == windowsFace)
            return ipaFace;
    }
    return configured;
}

} // namespace shell
