#pragma once

#include "storage/date_time.h"

#include <string>
#include <string_view>

// Dates as the advertisement server and the caches write them:
//   ""              null
//   YYYYMM          0:00 on day 1
//   YYYYMMD(D)      0:00 on that day (7 or 8 characters)
//   YYYYMMDDhhmm    with optional seconds from the 13th character on
// Text that cannot be read as a date gives a null date.
namespace compactdate {

DateTime parse(std::string_view text);
// "%04d%02d%02d%02d%02d": a cache's time of receipt, to the minute.
std::string formatMinute(const DateTime &value);
// "%04d%02d%02d": the date inside a check value.
std::string formatDay(const DateTime &value);

// Comparisons in which a value that is not valid makes the answer false.
bool before(const DateTime &a, const DateTime &b);
bool after(const DateTime &a, const DateTime &b);
// now within [start, end]; a bound that is not valid leaves that side open.
bool withinOpen(const DateTime &now, const DateTime &start, const DateTime &end);
// now within [start, end]; both bounds must be valid.
bool withinClosed(const DateTime &now, const DateTime &start, const DateTime &end);

// A decimal number as the server writes it: optional blanks and sign, then
// digits; reading stops at the first other character ("" and "x" are 0).
// Values beyond the 32-bit range are clamped.
int readInt(std::string_view text);

} // namespace compactdate
