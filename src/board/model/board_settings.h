#pragma once

#include <string>

// The user settings the board's views read. The application fills it from
// its settings and hands it over whenever they change; the views never read
// the registry themselves. Sizes are in pixels unless said otherwise.
struct BoardSettings {
    int pixelPerHour = 50; // width of one hour
    int rowHeight = 30; // height of one member (or day) row
    int vertWidth = 200; // width of the member column
    bool stripe = true; // every second row tinted
    bool check = true; // red marks where schedules of a row overlap
    bool cross = true; // the blinking current-time cross
    bool noClip = false; // texts longer than their bar run on over the background
    bool autoFontSize = true; // font sizes follow rowHeight; else the two sizes below
    int scheSize = 10; // bar texts, in points
    int indexSize = 10; // member column and the empty board's hint, in points
    std::string font = "IPAPGothic"; // an installed face (the application maps Windows names)
    int openHour = 0, openMinute = 0; // left end of the horizontal scroll range
    int closeHour = 24, closeMinute = 0; // right end; 24:00 (and anything later) is held as 23:59
    bool twelve = false; // ruler and tips in 12-hour form
    int viewport = 8 * 50; // horizontal scroll position the view starts at
    // The off-screen bitmap of the original program. Qt's backing store
    // already buffers every paint, so the view paints the same either way.
    bool noMemDC = false;
    bool sundayRed = true; // bit 1 of Weekend: Sundays and holidays red
    bool saturdayBlue = true; // bit 2 of Weekend: Saturdays blue
    // Moving to the previous month in the personal view scrolls to the
    // month's last days.
    bool pms = true;
    // Mouse editing.
    bool dragInd = true;
    bool byFive = true;
    bool byFiveEx = true;

    bool operator==(const BoardSettings &) const = default;
};
