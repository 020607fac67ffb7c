#pragma once

#include "group/holiday_file.h"

#include <string>
#include <string_view>

// What the holiday editor shows of a holiday file: each of the four lists
// as a text of one day a line (MMDD or YYYYMMDD, an exclusion without its
// minus sign), the included files one a line, and the two switches.
//
// Reading the texts back follows the file's own rules for an entry, so what
// the user types means what it would mean in the file. Blank lines and
// lines holding no digit at all are dropped rather than written as day 0.
struct HolidayEditorForm {
    std::string yearly;
    std::string dated;
    std::string yearlyExclusions;
    std::string datedExclusions;
    std::string includes;
    bool weekendsOff = false;
    bool builtInOff = false;

    bool operator==(const HolidayEditorForm &) const = default;

    static HolidayEditorForm fromFile(const HolidayFile &file);
    HolidayFile toFile() const;

    // The days of one list's text; an entry of 6 characters or more counts
    // as dated, a shorter one as yearly, as in the file.
    static void readDays(std::string_view text, std::vector<int> &yearly, std::vector<int> &dated);
};
