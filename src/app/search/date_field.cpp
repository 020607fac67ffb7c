/*
 * Converts between "YYYYMMDD" or "YYYYMMDDhhmm" text and DateTime. parse reads fixed-width parts
 * with partValue and checks each range, while format writes only the date.
 */
#include "app/search/date_field.h"

#include <cstdio>

namespace datefield {

namespace {

// The leading decimal number of a part (after spaces and one sign), as a
// C conversion reads it; 0 when there is none.
int partValue(std::string_view part)
{
    // Examples: " 7" gives 7, "-3" gives -3, "1a" gives 1, and "ab" gives 0.
    size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || part[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-'))
        negative = part[i++] == '-';
    int value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i)
        value = value * 10 + (part[i] - '0');
    return negative ? -value : value;
}

} // namespace

std::optional<DateTime> parse(std::string_view text)
{
    std::string full(text);
    // A date alone is read as midnight.
    if (full.size() == 8)
        full += "0000";
    // Shorter text is rejected, while characters after the twelfth are ignored.
    if (full.size() < 12)
        return std::nullopt;
    const std::string_view t(full);
    const int year = partValue(t.substr(0, 4)), month = partValue(t.substr(4, 2)),
              day = partValue(t.substr(6, 2)), hour = partValue(t.substr(8, 2)),
              minute = partValue(t.substr(10, 2));
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12)
        return std::nullopt;
    // The day is checked against the month's length. For example, "20230229" fails because
    // February 2023 has 28 days.
    if (day < 1 || day > DateTime::daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0
        || minute > 59)
        return std::nullopt;
    return DateTime::fromFields(year, month, day, hour, minute);
}

std::string format(const DateTime &date)
{
    const auto f = date.fields();
    if (!f)
        return {};
    char buffer[32];
    // Hour and minute are dropped, so parsing this output gives midnight of the same day.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", f->year, f->month, f->day);
    return buffer;
}

} // namespace datefield
