/*
 * Decides whether a date is a holiday by combining four day sets read from holiday files with a
 * built-in national holiday list, and picks a view colour from that and the weekday. loadHolidays
 * fills the sets, recursing through included files. classify consults exclusions, then additions,
 * then the built-in rules unless a file turned them off. dayColour layers Saturday and Sunday
 * colouring on top of classify.
 */
#include "group/holiday_calendar.h"

#include "group/holiday_file.h"
#include "group/text_file.h"
#include "platform/stored_path.h"

#include <algorithm>
#include <cstdint>

namespace {

// Fixed holidays (month * 100 + day) and the days after them that are
// holidays when they fall on a Monday (the holiday itself was a Sunday).
constexpr int kFixedHolidays[] = { 101, 211, 429, 503, 504, 505, 1103, 1123, 1223 };
constexpr int kSubstituteDays[] = { 102, 212, 430, 506, 1104, 1124, 1224 };

// dayOfWeek counts 0 as Sunday, so 1 is Monday.
constexpr int kMonday = 1;

bool contains(const int *begin, const int *end, int value)
{
    return std::find(begin, end, value) != end;
}

} // namespace

HolidayCalendar::HolidayCalendar(std::string programFolder)
    : m_programFolder(std::move(programFolder))
{
}

std::string HolidayCalendar::defaultFile() const
{
    if (m_programFolder.empty())
        return kDefaultFileName;
    // The separator avoids a doubled slash: "/opt/app" and "/opt/app/" both give
    // "/opt/app/Holiday.txt" before lookUp.
    const char *separator = m_programFolder.back() == '/' ? "" : "/";
    return textfile::lookUp(m_programFolder + separator + kDefaultFileName);
}

void HolidayCalendar::loadHolidays(const std::string &requested, int depth)
{
    const std::string path = requested.empty() ? defaultFile() : textfile::lookUp(requested);
    // Only the top call resets the sets and switches, and it records the path before reading, so
    // currentFile names the requested file even when that file cannot be read.
    if (depth == 0) {
        m_yearly.clear();
        m_dated.clear();
        m_yearlyExclusions.clear();
        m_datedExclusions.clear();
        m_weekendsOff = false;
        m_builtInOff = false;
        m_currentFile = path;
    }

    HolidayFile file;
    if (HolidayFile::read(path, file)) {
        // Sets drop duplicates, so a day listed in several included files counts once.
        m_yearly.insert(file.yearly.begin(), file.yearly.end());
        m_dated.insert(file.dated.begin(), file.dated.end());
        m_yearlyExclusions.insert(file.yearlyExclusions.begin(), file.yearlyExclusions.end());
        m_datedExclusions.insert(file.datedExclusions.begin(), file.datedExclusions.end());
        // The switches only turn on: if any file in the include chain sets one, it stays set.
        m_weekendsOff = m_weekendsOff || file.weekendsOff;
        m_builtInOff = m_builtInOff || file.builtInOff;
        // Files at depths 0 to 2 follow their includes. A file at depth 3 is read, but its own
        // includes are ignored, which ends any loop of includes.
        if (depth <= kMaxIncludeDepth) {
            for (const std::string &include : file.includes) {
                // Windows paths of other installations name nothing here.
                const std::string target = storedpath::resolve(storedpath::folderOf(path), include);
                // An include that resolves to nothing is skipped rather than read as the default
                // file.
                if (!target.empty())
                    loadHolidays(target, depth + 1);
            }
        }
    }

    // The flag is set only after the top file and all its includes have been read.
    if (depth == 0)
        m_loaded = true;
}

int HolidayCalendar::dayOfWeek(int year, int month, int day)
{
    // Sakamoto's method, kept in 64 bits for any year a file may name.
    static constexpr int kOffsets[] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    if (month < 1 || month > 12)
        return -1;
    int64_t y = year;
    if (month < 3)
        --y;
    // Floor division keeps the count right for years before 1.
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const int64_t total
        = y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + kOffsets[month - 1] + day;
    // Adding 7 before the second modulo keeps the result in 0..6 when total is negative. Example:
    // 2024-01-01 uses y = 2023 and gives total 2514, and 2514 % 7 = 1, a Monday.
    return static_cast<int>(((total % 7) + 7) % 7);
}

bool HolidayCalendar::isBuiltIn(int year, int month, int day) const
{
    const int md = month * 100 + day;
    if (contains(std::begin(kFixedHolidays), std::end(kFixedHolidays), md))
        return true;
    // Substitute days count only on a Monday, i.e. when the fixed holiday the day before fell on a
    // Sunday.
    const bool monday = dayOfWeek(year, month, day) == kMonday;
    if (monday && contains(std::begin(kSubstituteDays), std::end(kSubstituteDays), md))
        return true;

    // Coming-of-age day and sports day: fixed days until 1999, then the
    // second Monday of January and October.
    if (month == 1 || month == 10) {
        const int fixedDay = month == 1 ? 15 : 10;
        // Before 2000 the fixed day counts, and so does the next day when it is a Monday. If 15
        // January is a Sunday, 16 January is a holiday.
        if (year < 2000)
            return day == fixedDay || (day == fixedDay + 1 && monday);
        // Days 8 to 14 always contain exactly one Monday, the second of the month; days 15 to 21
        // likewise hold the third.
        return monday && day >= 8 && day <= 14;
    }
    // Marine day and respect-for-the-aged day: fixed days until 2002, then
    // the third Monday of July and September.
    if (month == 7 || month == 9) {
        const int fixedDay = month == 7 ? 20 : 15;
        if (year < 2003)
            return day == fixedDay || (day == fixedDay + 1 && monday);
        return monday && day >= 15 && day <= 21;
    }
    return false;
}

int HolidayCalendar::classify(int year, int month, int day) const
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return Ordinary;
    const int md = month * 100 + day;
    // Computed in 64 bits: a caller may pass any year.
    const int64_t d64 = int64_t(year) * 10000 + md;
    // When year * 10000 + MMDD exceeds the int range (for example year 300000 gives 3000000503),
    // only the yearly sets can match.
    const bool fitsInt = d64 >= INT32_MIN && d64 <= INT32_MAX;
    const int d = fitsInt ? static_cast<int>(d64) : 0;
    // Exclusions are checked first, so a "-" entry wins over any addition of the same day, yearly
    // or dated.
    if ((fitsInt && m_datedExclusions.count(d)) || m_yearlyExclusions.count(md))
        return NotHoliday;
    if ((fitsInt && m_dated.count(d)) || m_yearly.count(md))
        return Holiday;
    // Turning off the built-in list leaves additions from files in force; only the national rules
    // are skipped.
    if (m_builtInOff)
        return Ordinary;
    return isBuiltIn(year, month, day) ? Holiday : Ordinary;
}

uint32_t HolidayCalendar::dayColour(const DateTime &date, uint32_t normalColour) const
{
    const auto fields = date.fields();
    // A date with no valid fields keeps the caller's colour.
    if (!fields)
        return normalColour;
    const int kind = classify(fields->year, fields->month, fields->day);
    if (kind == Holiday)
        return kHolidayColour;
    const bool sunday = fields->dayOfWeek == 0;
    const bool saturday = fields->dayOfWeek == 6;
    // A weekend listed as not a holiday, or any weekend while weekends are off, takes the normal
    // colour. A listed holiday was already coloured red above.
    if ((!sunday && !saturday) || m_weekendsOff || kind == NotHoliday)
        return normalColour;
    return sunday ? kHolidayColour : kSaturdayColour;
}
