#include "board/popups/typical_picker_layout.h"

#include <algorithm>

int TypicalPickerLayout::width() const
{
    // The text runs from x 10 to 20 short of the right edge; those margins
    // are added so the longest text is not cut off.
    int width = std::max(m.textWidth + 30, kMinimumTextWidth);
    if (m.desktopWidth > 0)
        width = std::min(width, m.desktopWidth);
    return width + (scrolls() ? m.scrollBarWidth : 0);
}

int TypicalPickerLayout::rowAt(int y, int scroll) const
{
    const int at = y + scroll;
    if (at < 0)
        return -1;
    const int row = at / kRowHeight;
    return row < rowCount() ? row : -1;
}

int TypicalPickerLayout::moved(int highlight, bool down) const
{
    return std::clamp(highlight + (down ? 1 : -1), -1, editorRow());
}
