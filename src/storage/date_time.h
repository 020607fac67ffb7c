#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A calendar date and time as every stored file keeps it: a status and an
// OLE Automation date, the days since 1899-12-30 00:00 with the time of day
// as the fraction. Before 1899-12-30 the whole days count backwards while the
// fraction still counts forwards into that day: -1.25 is 1899-12-29 06:00.
// Calendar fields are worked out after rounding to the nearest second, so
// values written elsewhere with floating-point noise read as intended.
class DateTime {
public:
    enum class Status : int32_t { Valid = 0, Invalid = 1, Null = 2 };

    struct Fields {
        int year = 0, month = 0, day = 0;
        int hour = 0, minute = 0, second = 0;
        int dayOfWeek = 0; // 0 Sunday .. 6 Saturday
        bool operator==(const Fields &) const = default;
    };

    // Zero (1899-12-30 00:00), valid.
    DateTime() = default;
    DateTime(double oleDate, Status status)
        : m_date(oleDate)
        , m_status(status)
    {
    }
    static DateTime fromOleDate(double oleDate) { return DateTime(oleDate, Status::Valid); }

    // A date-time from calendar fields; Invalid when any field is out of
    // range (years 100 to 9999, real days of the month, 0:00:00 to 23:59:59).
    static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime null() { return DateTime(0.0, Status::Null); }
    static DateTime invalid() { return DateTime(0.0, Status::Invalid); }
    // The local time of this machine now, to the second.
    static DateTime now();

    Status status() const { return m_status; }
    bool isValid() const { return m_status == Status::Valid; }
    double oleDate() const { return m_date; }

    // The calendar fields; nullopt unless valid and within the years 100 to 9999.
    std::optional<Fields> fields() const;

    // The day (counted from 1899-12-30, as fields() reads it) and the second
    // of that day; false unless valid and within the years 100 to 9999.
    // Cheaper than fields() where only days and times are compared.
    bool dayAndSecond(int64_t &day, int32_t &secondOfDay) const;

    // The minute of the day (0 .. 1439); -1 unless dayAndSecond reads it.
    int minuteOfDay() const;

    // Arithmetic on the time line (across the 1899-12-30 turn, where the
    // stored value is not monotonic, these work on the real time).
    DateTime addSeconds(int64_t seconds) const;
    DateTime addDays(int days) const { return addSeconds(int64_t(days) * 86400); }
    // Seconds from 1899-12-30 00:00 on the real time line, rounded.
    int64_t toSeconds() const;
    static DateTime fromSeconds(int64_t seconds);

    // "%d年%d月%d日", "%d月%d日(曜)" and "%d:%02d"; empty unless valid.
    std::string formatLongDate() const;
    std::string formatShortDateWithWeekday() const;
    std::string formatTime() const;

    // Equal when status and stored value are equal.
    bool operator==(const DateTime &) const = default;
    // Order on the real time line (valid values only make sense here).
    bool operator<(const DateTime &other) const { return toSeconds() < other.toSeconds(); }

    // The weekday letter, "日" for 0 (Sunday) to "土" for 6.
    static const char *weekdayLetter(int dayOfWeek);
    static int daysInMonth(int year, int month);
    static bool isLeapYear(int year);

private:
    double m_date = 0.0;
    Status m_status = Status::Valid;
};
