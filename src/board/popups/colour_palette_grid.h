#pragma once

#include <cstdint>

// The 64-colour palette as a grid of 8 × 8 cells of 20 pixels from (0, 1):
// cell (column c, row r) holds palette colour c + 8 × r. Drawn alone in the
// colour popup and below the type picker's list.
class ColourPaletteGrid {
public:
    static constexpr int kColumns = 8;
    static constexpr int kCell = 20;
    static constexpr int kTop = 1;
    // The colour popup's fixed size.
    static constexpr int kPopupSize = 162;

    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect &) const = default;
    };

    // The cell's rectangle, and the part filled with its colour (inset by 2
    // on the left and top and 1 on the right and bottom).
    static Rect cell(int index);
    static Rect fill(int index);
    // The cell under a point, -1 outside the grid.
    static int indexAt(int x, int y);
    static uint32_t colour(int index);
    // The cell holding a colour, -1 when it is not one of the 64.
    static int indexOf(uint32_t colour);
};
