#pragma once

// Where things lie on a printed page, in units of 0.1 mm from the paper's
// top-left corner, y growing downwards: the title above the printable
// rectangle, the ruler band across its top right of the index band, the
// index band down its left, the body band beside it.
struct PrintLayout {
    int left = 0, top = 0, right = 0, bottom = 0; // the printable rectangle
    int rowHeight = 0; // h = 2 × RowHeight
    int rulerHeight = 0; // v = min(0.05 × printable height, 50)
    int splitX = 0; // left + index share × printable width
    int rowsPerPage = 0; // (printable height − v) / h
    int pages = 0; // ceil(rows / rowsPerPage)
    int rowCount = 0;

    bool operator==(const PrintLayout &) const = default;

    // paperWidth and paperLength in millimetres as the page lies (the
    // length is the long side in portrait, the short side in landscape);
    // indexShare: the member column's width over the main window's (0 when
    // the window has no width).
    static PrintLayout compute(
        int paperWidthMm, int paperLengthMm, int rowHeightSetting, double indexShare, int rowCount);

    int printableWidth() const { return right - left; }
    int printableHeight() const { return bottom - top; }
    // The first row of a page and how many rows it holds (fewer on the last).
    int firstRow(int page) const { return page * rowsPerPage; }
    int rowsOn(int page) const;
    // The title's font height: max(0.5 × h, 30); its top edge lies half its
    // height above 20 mm.
    int titleHeight() const;
    int titleTop() const { return 200 - titleHeight() / 2; }
};

// The hours the paper shows: those visible on screen.
struct PrintTimeWindow {
    int startMinute = 0;
    int endMinute = 0;

    bool operator==(const PrintTimeWindow &) const = default;

    // scrollX and clientWidth in screen pixels of the day view; the end is
    // cut at 24:00.
    static PrintTimeWindow fromView(int scrollX, int clientWidth, int pixelPerHour);
};

#include <string>

class DateTime;

// The first page's title: "【%s】  （%s出力）" with, in the list mode, the
// group's name and the displayed date, in the personal mode the member's
// name; then today's date.
std::string printTitle(bool listMode, const std::string &groupName, const DateTime &date,
    const std::string &memberName, const DateTime &today);
