/*
 * Reads and writes the compact digit-only dates of the ad server and caches, and compares DateTime
 * values so that a null date makes a comparison false. parse trims blanks, refuses anything but
 * digits, and takes each field by position through number and readInt. readInt is public because
 * server numbers are read with it too.
 */
#include "net/compact_date.h"

#include <cstdio>
#include <limits>

namespace compactdate {

namespace {

bool allDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int number(std::string_view text, size_t from, size_t count)
{
    // A field that starts past the end reads 0, and substr shortens one cut off by the end, so
    // callers need no length checks.
    if (from >= text.size())
        return 0;
    return readInt(text.substr(from, count));
}

std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

DateTime parse(std::string_view raw)
{
    const std::string text = trimmed(raw);
    if (text.empty() || text.size() < 6 || !allDigits(text))
        return DateTime::null();
    const int year = number(text, 0, 4);
    const int month = number(text, 4, 2);
    int day = 1, hour = 0, minute = 0, second = 0;
    // With exactly 7 characters, substr(6, 2) yields one digit, so "YYYYMMD" gives day D.
    if (text.size() >= 7)
        day = number(text, 6, 2);
    // From 9 characters on, the time is read. Fields past the end read 0, and a 9- or 11-character
    // text gives a one-digit hour or minute.
    if (text.size() >= 9) {
        hour = number(text, 8, 2);
        minute = number(text, 10, 2);
        second = number(text, 12, 2);
    }
    const DateTime value = DateTime::fromFields(year, month, day, hour, minute, second);
    // Fields fromFields cannot turn into a valid date give the same null value as unreadable text.
    return value.isValid() ? value : DateTime::null();
}

std::string formatMinute(const DateTime &value)
{
    const auto f = value.fields();
    if (!f)
        return {};
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%04d%02d%02d%02d%02d", f->year, f->month, f->day, f->hour, f->minute);
    return buffer;
}

std::string formatDay(const DateTime &value)
{
    const auto f = value.fields();
    if (!f)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", f->year, f->month, f->day);
    return buffer;
}

bool before(const DateTime &a, const DateTime &b)
{
    return a.isValid() && b.isValid() && a.toSeconds() < b.toSeconds();
}

bool after(const DateTime &a, const DateTime &b)
{
    return before(b, a);
}

bool withinOpen(const DateTime &now, const DateTime &start, const DateTime &end)
{
    // A null bound makes before or after false, so that side never excludes now. A null now passes
    // as well.
    return !before(now, start) && !after(now, end);
}

bool withinClosed(const DateTime &now, const DateTime &start, const DateTime &end)
{
    return start.isValid() && end.isValid() && withinOpen(now, start, end);
}

int readInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping at INT_MAX + 1 keeps long digit runs from overflowing long long. Negated, that
        // value is exactly INT_MIN, so "-2147483648" reads exactly, while larger magnitudes clamp.
        if (value > std::numeric_limits<int>::max())
            value = int64_t(std::numeric_limits<int>::max()) + 1; // clamped below
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace compactdate
