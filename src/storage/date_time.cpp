/*
 * Converts between the stored OLE date and calendar fields or a plain count of seconds. Every
 * reading path first splits the value into whole days and seconds of the day, rounded to the
 * nearest second, then turns the days into a civil date through a count from 1970-01-01. The
 * seconds count runs straight through 1899-12-30, where the stored value does not, so the
 * arithmetic goes through it and back.
 */
#include "storage/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Half a second as a fraction of a day of 86400 seconds.
constexpr double kHalfSecond = 1.0 / 172800.0;
// OLE dates that the calendar conversion accepts (100-01-01 to 9999-12-31).
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958465.99999999;

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counting the year from March puts the leap day at its end, 400-year eras of 146097 days keep
    // the sums exact, and 719468 moves the count to 1970-01-01. For 1970-01-01: y 1969, era 4, yoe
    // 369, doy 306, doe 135080, so 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int &year, int &month, int &day)
{
    // The inverse of daysFromCivil: it rebuilds the year, month and day from the same eras and
    // March-based year.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kOleEpochDays = -25569;

// The stored value from whole days and the seconds into that day: negative
// days carry their time of day with a negative sign.
double oleFromDaysAndSeconds(int64_t days, int64_t secondsOfDay)
{
    const double time = static_cast<double>(secondsOfDay) / 86400.0;
    // For -1 day and 21600 seconds this gives -1.25, which is 1899-12-29 06:00.
    return static_cast<double>(days) + (days >= 0 ? time : -time);
}

// Splits a stored value into whole days and seconds into the day, rounded to
// the second the way Windows does it.
void splitOleDate(double date, int64_t &days, int64_t &secondsOfDay)
{
    // Adding half a second away from zero and then truncating rounds to the nearest second. The
    // fraction is taken from the absolute value, matching the sign that oleFromDaysAndSeconds
    // gives it: -1.25 splits into -1 day and 21600 seconds.
    double rounded = date + (date > 0.0 ? kHalfSecond : -kHalfSecond);
    days = static_cast<int64_t>(rounded); // toward zero
    rounded = std::fabs(rounded);
    secondsOfDay = static_cast<int64_t>((rounded - std::floor(rounded)) * 86400.0);
    // Stops the product from reaching a full day, which would read as 24:00.
    if (secondsOfDay >= 86400)
        secondsOfDay = 86399;
}

} // namespace

bool DateTime::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return invalid();
    // Subtracting the negative epoch offset counts from 1899-12-30, so 1970-01-01 gives 25569.
    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) - kOleEpochDays;
    return fromOleDate(oleFromDaysAndSeconds(days, int64_t(hour) * 3600 + minute * 60 + second));
}

DateTime DateTime::now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    return fromFields(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<DateTime::Fields> DateTime::fields() const
{
    if (!isValid() || !(m_date >= kMinOleDate && m_date <= kMaxOleDate))
        return std::nullopt;
    int64_t days = 0, secondsOfDay = 0;
    splitOleDate(m_date, days, secondsOfDay);
    Fields f;
    civilFromDays(days + kOleEpochDays, f.year, f.month, f.day);
    f.hour = int(secondsOfDay / 3600);
    f.minute = int(secondsOfDay / 60 % 60);
    f.second = int(secondsOfDay % 60);
    // 1899-12-30 was a Saturday.
    f.dayOfWeek = int(((days + 6) % 7 + 7) % 7);
    return f;
}

bool DateTime::dayAndSecond(int64_t &day, int32_t &secondOfDay) const
{
    if (!isValid() || !(m_date >= kMinOleDate && m_date <= kMaxOleDate))
        return false;
    int64_t seconds = 0;
    splitOleDate(m_date, day, seconds);
    secondOfDay = static_cast<int32_t>(seconds);
    return true;
}

int64_t DateTime::toSeconds() const
{
    int64_t days = 0, secondsOfDay = 0;
    // Values outside the years 100 to 9999 give 0; addSeconds checks validity before it calls
    // this.
    if (!(m_date >= kMinOleDate && m_date <= kMaxOleDate))
        return 0;
    splitOleDate(m_date, days, secondsOfDay);
    // For -1.25 this is -86400 + 21600 = -64800, eighteen hours before 1899-12-30 00:00.
    return days * 86400 + secondsOfDay;
}

DateTime DateTime::fromSeconds(int64_t seconds)
{
    // Floor division puts a negative count on the earlier day: -64800 gives -1 day and 21600
    // seconds, which is -1.25 again.
    const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return fromOleDate(oleFromDaysAndSeconds(days, seconds - days * 86400));
}

DateTime DateTime::addSeconds(int64_t seconds) const
{
    if (!isValid())
        return *this;
    return fromSeconds(toSeconds() + seconds);
}

const char *DateTime::weekdayLetter(int dayOfWeek)
{
    static const char *const letters[] = { "日", "月", "火", "水", "木", "金", "土" };
    // Any other index gives an empty string.
    return dayOfWeek >= 0 && dayOfWeek < 7 ? letters[dayOfWeek] : "";
}

std::string DateTime::formatLongDate() const
{
    const auto f = fields();
    if (!f)
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d年%d月%d日", f->year, f->month, f->day);
    return buffer;
}

std::string DateTime::formatShortDateWithWeekday() const
{
    const auto f = fields();
    if (!f)
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d月%d日(%s)", f->month, f->day, weekdayLetter(f->dayOfWeek));
    return buffer;
}

std::string DateTime::formatTime() const
{
    const auto f = fields();
    if (!f)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", f->hour, f->minute);
    return buffer;
}

int DateTime::minuteOfDay() const
{
    int64_t day = 0;
    int32_t second = 0;
    // Whole minutes of the day, 0 to 1439, or -1 when dayAndSecond refuses the value.
    return dayAndSecond(day, second) ? second / 60 : -1;
}
