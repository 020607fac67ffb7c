#pragma once

#include <string>
#include <string_view>
#include <vector>

// One holiday file as written: a Shift-JIS text with one entry a line.
//
//   (empty)          ignored
//   #...             comment
//   -weekend         Saturdays and Sundays are not coloured (any "-w...")
//   -holiday         the built-in holidays are off (any "-h...")
//   -ENTRY           ENTRY is not a holiday
//   @PATH            also read that holiday file (relative to this one)
//   MMDD             a holiday every year (lines of fewer than 6 bytes)
//   YYYYMMDD         a holiday in one year
//
// Numbers are read leniently: the leading digits of each field, 0 when
// there are none. Days are kept as month * 100 + day and
// year * 10000 + month * 100 + day.
struct HolidayFile {
    bool weekendsOff = false;
    bool builtInOff = false;
    std::vector<int> yearly;
    std::vector<int> dated;
    std::vector<int> yearlyExclusions;
    std::vector<int> datedExclusions;
    // Included files as written (UTF-8), in file order.
    std::vector<std::string> includes;

    bool operator==(const HolidayFile &) const = default;

    static HolidayFile parse(std::string_view bytes);
    // False (and an empty file) when the file cannot be read.
    static bool read(const std::string &path, HolidayFile &file);

    // What the holiday editor writes: the two switches, yearly and dated
    // holidays, yearly and dated exclusions, then the includes that are not
    // empty; CR LF line ends.
    std::string formatted() const;
    // Writes the file (created or emptied first). A failure is shown to the
    // user (message 7) and returns false.
    bool save(const std::string &path) const;
};
