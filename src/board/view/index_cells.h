#pragma once

#include "board/model/board_rect.h"

// Where the parts of a cell of the member column lie: one cell per row, a
// member's name in the list mode, a day of the month in the personal mode.
// Coordinates are those of the column: content y less the vertical offset.
namespace indexcells {

// Space between the cell's sides and its text.
constexpr int kTextInset = 4;
// The reference icon: 12 pixels square, 10 below the cell's top; the text
// of a reference member starts after it.
constexpr int kIconSize = 12;
constexpr int kIconTop = 10;
// How far the sunken edge of a selected member cell reaches into the row above.
constexpr int kSelectedEdgeRaise = 2;

// The column's width at start-up when the main window was not placed from
// the settings: VertWidth, but no wider than the window less 50 pixels; a
// result below 10 becomes 100.
int initialWidth(int vertWidth, int windowWidth);

// Row `row` spans y from row × rowHeight to the next row, less the offset.
BoardRect cellRect(int row, int width, int rowHeight, int verticalOffset);
// Where the text goes: inset from the sides; one pixel right and down when
// the cell is selected; past the icon for a reference member.
BoardRect textRect(const BoardRect &cell, bool selected, bool reference);
// Where the icon of a reference member is drawn: at the text's left edge
// (which follows the selection), 10 pixels below the cell's top.
BoardRect iconRect(const BoardRect &cell, bool selected);
// Whether a press at (x, y) lies on the icon of a cell, taken unselected:
// the press is what selects it.
bool isOnIcon(const BoardRect &cell, int x, int y);

} // namespace indexcells
