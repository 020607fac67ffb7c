#pragma once

#include "storage/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

class HolidayCalendar;

// The rows of the personal view: one per day of the displayed month, each
// with its label ("12月5日(土)") and the colour the label is drawn in.
class MonthDays {
public:
    // Normal: the button-text colour of the column; Red: holidays and
    // Sundays; Blue: Saturdays.
    enum class Tone { Normal, Red, Blue };

    struct Day {
        DateTime date;
        int day = 0; // 1..31
        int dayOfWeek = 0; // 0 Sunday .. 6 Saturday
        std::string label;
        Tone tone = Tone::Normal;
        bool operator==(const Day &) const = default;
    };

    static constexpr uint32_t kRed = 0x0000FF; // COLORREF
    static constexpr uint32_t kBlue = 0xFF0000;

    // The days of year/month (none for an impossible month). Without a
    // calendar no day is a holiday. sundayRed and saturdayBlue are the two
    // bits of the Weekend setting.
    static std::vector<Day> build(
        int year, int month, const HolidayCalendar *holidays, bool sundayRed, bool saturdayBlue);

    // The label tone of one date: a day the calendar lists as a working day
    // is normal; holidays and Sundays red with sundayRed; Saturdays blue with
    // saturdayBlue; Saturdays and Sundays are ordinary when the calendar
    // takes weekends off.
    static Tone toneOf(int year, int month, int day, int dayOfWeek, const HolidayCalendar *holidays,
        bool sundayRed, bool saturdayBlue);

    static uint32_t colourOf(Tone tone, uint32_t normalColour);
};
