#pragma once

#include "storage/date_time.h"

#include <cstdint>
#include <set>
#include <string>

// Decides which days the views colour as holidays: the Japanese national
// holidays built into the program, and the days a holiday file adds or
// takes away. The built-in list follows the law as it stood when the
// program was made (no Emperor's Birthday in February, no Mountain Day,
// 23 December still a holiday, no equinox days); every installation shows
// the same, and the holiday file beside the program brings it up to date.
class HolidayCalendar {
public:
    static constexpr const char *kDefaultFileName = "Holiday.txt";
    // Includes are followed from files read at depth 0 to 2, so three levels
    // below the top file at most; a loop of includes ends there.
    static constexpr int kMaxIncludeDepth = 2;

    enum Day { Ordinary = 0, Holiday = 1, NotHoliday = 2 };

    // Colours (COLORREF 0x00BBGGRR) of holidays and Sundays, and of Saturdays.
    static constexpr uint32_t kHolidayColour = 0x0000FF;
    static constexpr uint32_t kSaturdayColour = 0xFF0000;

    // programFolder holds the user's "Holiday.txt" (with or without a trailing "/").
    explicit HolidayCalendar(std::string programFolder = {});

    void setProgramFolder(std::string programFolder) { m_programFolder = std::move(programFolder); }
    // The user's own holiday file in the program folder.
    std::string defaultFile() const;

    // Reads a holiday file (an empty path: the user's own). At depth 0 it
    // starts afresh and the path becomes the current file; included files
    // add to what is there. A file that cannot be read adds nothing.
    void loadHolidays(const std::string &path = {}, int depth = 0);

    // Ordinary, Holiday or NotHoliday (listed as not a holiday).
    int classify(int year, int month, int day) const;
    // The text colour of a date: holidays and Sundays red, Saturdays blue,
    // other days normalColour. Weekends take normalColour when weekends are
    // off or the day is listed as not a holiday.
    uint32_t dayColour(const DateTime &date, uint32_t normalColour) const;

    const std::string &currentFile() const { return m_currentFile; }
    bool isLoaded() const { return m_loaded; }
    bool weekendsOff() const { return m_weekendsOff; }
    bool builtInOff() const { return m_builtInOff; }

    // 0 Sunday .. 6 Saturday, for any year of the Gregorian calendar.
    static int dayOfWeek(int year, int month, int day);

private:
    bool isBuiltIn(int year, int month, int day) const;

    std::string m_programFolder;
    std::set<int> m_yearly;
    std::set<int> m_dated;
    std::set<int> m_yearlyExclusions;
    std::set<int> m_datedExclusions;
    bool m_weekendsOff = false;
    bool m_builtInOff = false;
    std::string m_currentFile;
    bool m_loaded = false;
};
