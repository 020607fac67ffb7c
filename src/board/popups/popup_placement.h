#pragma once

// Where the popups and pickers open: under the button that opened them,
// kept inside the work area of the monitor at that point.
class PopupPlacement {
public:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool operator==(const Rect &) const = default;
    };

    // Calendar, clock and colour popups: left edge on the button's, top on
    // its bottom; moved left to meet the right edge of the work area, and
    // put above the button when it would pass the bottom.
    static Rect underButton(const Rect &button, int width, int height, const Rect &workArea);
    // Type and typical pickers: the same start, moved up to meet the bottom
    // of the work area instead, and no taller than the work area.
    static Rect pickerUnderButton(const Rect &button, int width, int height, const Rect &workArea);
};
