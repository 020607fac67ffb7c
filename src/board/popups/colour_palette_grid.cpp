/*
 * Maps palette indices to the pixel rectangles of an 8-column grid and back, and looks colours up
 * in TypePalette's palette.
 */
#include "board/popups/colour_palette_grid.h"

#include "group/type_palette.h"

ColourPaletteGrid::Rect ColourPaletteGrid::cell(int index)
{
    // For example, index 10 is column 2, row 1, giving left 40, top 21, right 60 and bottom 41.
    const int left = (index % kColumns) * kCell;
    const int top = (index / kColumns) * kCell + kTop;
    return { left, top, left + kCell, top + kCell };
}

ColourPaletteGrid::Rect ColourPaletteGrid::fill(int index)
{
    const Rect r = cell(index);
    // Index 10's fill is therefore (42, 23) to (59, 40).
    return { r.left + 2, r.top + 2, r.right - 1, r.bottom - 1 };
}

int ColourPaletteGrid::indexAt(int x, int y)
{
    if (x < 0 || y < kTop)
        return -1;
    const int column = x / kCell;
    const int row = (y - kTop) / kCell;
    // Rows are bounded by kColumns as well, so the grid is taken as 8 rows high.
    if (column >= kColumns || row >= kColumns)
        return -1;
    // For example, the point (45, 30) is column 2, row 1, which is index 10.
    return column + kColumns * row;
}

uint32_t ColourPaletteGrid::colour(int index)
{
    return TypePalette::paletteColour(index);
}

int ColourPaletteGrid::indexOf(uint32_t colour)
{
    for (int i = 0; i < TypePalette::kPaletteSize; ++i) {
        // If a colour appears more than once, the first index wins.
        if (TypePalette::paletteColour(i) == colour)
            return i;
    }
    return -1;
}
