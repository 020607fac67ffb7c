/*
 * Derives a type picker's size, scroll range and hit tests from its Metrics alone. The list rows
 * come first and the palette grid follows at listHeight. The window height is capped at the
 * desktop height, and the rest is reached by scrolling.
 */
#include "board/popups/type_picker_layout.h"

#include "board/popups/colour_palette_grid.h"

#include <algorithm>

int TypePickerLayout::width() const
{
    // For example, a longest name of 100 with a frame of 2 gives max(164, 164), plus the
    // scroll-bar width.
    return std::max(m.longestNameWidth + 2 * m.frameWidth + 60, 2 * m.frameWidth + 160) + m.scrollBarWidth;
}

int TypePickerLayout::contentHeight() const
{
    return listHeight() + m.frameHeight + 5 + (m.showPalette ? kPaletteHeight : 0);
}

int TypePickerLayout::windowHeight() const
{
    // A desktopHeight of 0 means no limit; the widget's constructor uses it before the real height
    // is known.
    return m.desktopHeight > 0 ? std::min(contentHeight(), m.desktopHeight) : contentHeight();
}

int TypePickerLayout::maxScroll() const
{
    // For example, content of 900 in a window of 768 scrolls by up to 132.
    return std::max(0, contentHeight() - windowHeight());
}

int TypePickerLayout::rowAt(int y, int scroll) const
{
    const int at = y + scroll;
    if (at < 0)
        return -1;
    const int row = at / kRowHeight;
    // Y is taken in content coordinates; a point past the last row, such as over the palette,
    // gives −1.
    return row < m.typeCount ? row : -1;
}

TypePickerLayout::Pick TypePickerLayout::pickAt(int x, int y, int scroll) const
{
    const int at = y + scroll;
    if (m.showPalette && at >= listHeight()) {
        // The palette is tested first, with y shifted so that the grid's origin is at listHeight.
        const int index = ColourPaletteGrid::indexAt(x, at - listHeight());
        if (index >= 0)
            return { -1, index };
    }
    if (m.typeCount == 0 || at < 0)
        return {};
    // Below the rows, and in the palette's gaps, this clamps to the last type. For example, with 5
    // types, at = 130 gives row 4.
    return { std::min(at / kRowHeight, m.typeCount - 1), -1 };
}

int TypePickerLayout::moved(int highlight, bool down) const
{
    if (m.typeCount == 0)
        return -1;
    if (down)
        return highlight + 1 >= m.typeCount ? 0 : highlight + 1;
    // Up from 0 or from −1 goes to the last row.
    return highlight <= 0 ? m.typeCount - 1 : highlight - 1;
}
