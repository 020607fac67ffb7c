#pragma once

#include "storage/date_time.h"

#include <optional>
#include <string>
#include <string_view>

// A date typed as digits: "YYYYMMDD", optionally followed by "HHMM". The
// same rule reads the date fields of the search and of the CSV import.
namespace datefield {

constexpr int kFirstYear = 1600;
constexpr int kLastYear = 2400;

// Eight characters are that day at 0:00; twelve or more are read as year,
// month, day, hour and minute (each part by its leading decimal digits);
// anything shorter is no date. Years 1600 to 2400, real days of the month,
// 0:00 to 23:59.
std::optional<DateTime> parse(std::string_view text);

// "%04d%02d%02d" of the date; empty unless valid.
std::string format(const DateTime &date);

} // namespace datefield
