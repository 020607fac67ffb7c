#pragma once

#include <cstdint>

class HolidayCalendar;

// The month calendar of the date popup: which month it shows, where each
// day sits for a client size, what a point hits, and the colour of a day's
// number. Only the years 1600 to 2400 are shown.
class CalendarGrid {
public:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
        bool operator==(const Rect &) const = default;
    };
    enum class Hit { None, Previous, Next, Day };
    enum class DayColour { Normal, Saturday, Holiday };

    static constexpr int kFirstYear = 1600;
    static constexpr int kLastYear = 2400;
    static constexpr int kHeaderLine = 23;
    static constexpr int kGridTop = 25;

    // Shows the month of a date (clamped into the years shown), that day
    // selected.
    void setDate(int year, int month, int day);
    void resize(int width, int height);

    int year() const { return m_year; }
    int month() const { return m_month; }
    // The selected day of the month shown, 0 when it shows another month.
    int selectedDay() const;
    void select(int day);

    // One month back or on; false at the ends of the years shown.
    bool stepMonth(int delta);

    Rect previousArrow() const { return { 5, 6, 17, 18 }; }
    Rect nextArrow() const { return { m_width - 17, 6, m_width - 5, 18 }; }
    int cellWidth() const;
    int cellHeight() const;
    // Cell k (0..41): seven columns, Sunday first, six rows.
    Rect cell(int k) const;
    // The cell of a day of the month shown.
    int cellOfDay(int day) const;
    // The font of the day numbers: its height and its average width.
    int fontHeight() const;
    int fontWidth() const;

    Hit hitTest(int x, int y, int *day = nullptr) const;

    // The colour of a day's number: holidays and Sundays red, Saturdays blue,
    // as the holiday calendar decides (weekends off, days listed as working
    // days), else the normal text colour.
    static DayColour dayColour(const HolidayCalendar &calendar, int year, int month, int day);

private:
    int m_year = 2000;
    int m_month = 1;
    int m_selectedYear = 2000;
    int m_selectedMonth = 1;
    int m_selectedDay = 1;
    int m_width = 150;
    int m_height = 120;
};
