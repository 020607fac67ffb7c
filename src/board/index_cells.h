#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HolidayCalendar;

// Geometry and texts of the cells of the member column: one cell per row,
// a member's name in the list mode, a day of the month in the personal mode.
// Coordinates are those of the column (content y minus the vertical offset).
namespace indexcells {

// The settings the column draws with; the frame hands them over.
struct Options {
    int vertWidth = 200; // VertWidth: the width the column asks for
    int rowHeight = 30; // RowHeight
    bool stripe = true; // Stripe: odd rows tinted
    bool autoFontSize = true; // AutoFontSize: font height from RowHeight
    int indexSize = 10; // IndexSize: font size in points without AutoFontSize
    std::string fontFace; // Font, already mapped to an installed face
    bool operator==(const Options &) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect &) const = default;
};

// Space between the cell's sides and its text.
constexpr int kTextInset = 4;
// The reference icon: 12 pixels square, 10 below the cell's top, and the
// room the text leaves for it.
constexpr int kIconSize = 12;
constexpr int kIconTop = 10;

// Row `row` spans y from row × rowHeight to the next row, less the offset.
Rect cellRect(int row, int width, int rowHeight, int verticalOffset);
// Where the text goes: inset from the sides; one pixel right and down when
// the cell is selected; past the icon for a reference member.
Rect textRect(const Rect &cell, bool selected, bool reference);
// Where the icon of a reference member is drawn: at the text's left edge
// (which follows the selection), 10 pixels below the cell's top.
Rect iconRect(const Rect &cell, bool selected);
// Whether a press at (x, y) lies on the icon of a cell (taken unselected:
// the press is what selects it).
bool isOnIcon(const Rect &cell, int x, int y);

// The font: pixels trunc(rowHeight × 0.5) with AutoFontSize, else IndexSize
// points.
struct FontSize {
    int size = 0;
    bool pixels = false;
    bool operator==(const FontSize &) const = default;
};
FontSize fontSize(const Options &options);

// The stripe tint of a COLORREF (0x00BBGGRR): each channel c becomes
// (c + 510) / 3.
uint32_t paleTint(uint32_t colour);

// Colours of day labels: the button-text colour, or red for holidays and
// Sundays, blue for Saturdays.
enum class LabelColour { Normal, Red, Blue };

struct DayLabel {
    std::string text; // "%d月%d日(曜)"
    LabelColour colour = LabelColour::Normal;
    bool operator==(const DayLabel &) const = default;
};

// The label colour of a day. weekend is the setting Weekend: bit 0x1 Sundays
// and holidays red, bit 0x2 Saturdays blue. A day the calendar lists as a
// working day, or any day with colouring off, is Normal.
LabelColour dayLabelColour(
    int year, int month, int day, const HolidayCalendar *calendar, int weekend, bool colouring = true);

// One label per day of a month, from the 1st; empty for a month that is not.
std::vector<DayLabel> monthDayLabels(
    int year, int month, const HolidayCalendar *calendar, int weekend, bool colouring = true);

} // namespace indexcells
