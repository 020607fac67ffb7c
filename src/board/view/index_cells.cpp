/*
 * Pure geometry for the member column's cells: cellRect places a row, textRect and iconRect derive
 * the parts inside it, and isOnIcon hit-tests against the unselected layout.
 */
#include "board/view/index_cells.h"

#include <algorithm>

namespace indexcells {

int initialWidth(int vertWidth, int windowWidth)
{
    const int width = std::min(vertWidth, windowWidth - 50);
    // Example: VertWidth 200 in a 140-pixel window gives 90; in a 55-pixel window it gives 5,
    // which becomes 100.
    return width < 10 ? 100 : width;
}

BoardRect cellRect(int row, int width, int rowHeight, int verticalOffset)
{
    const int top = row * rowHeight - verticalOffset;
    return { 0, top, width, top + rowHeight };
}

BoardRect textRect(const BoardRect &cell, bool selected, bool reference)
{
    BoardRect text { cell.left + kTextInset, cell.top, cell.right - kTextInset, cell.bottom };
    if (selected) {
        // Selection shifts the whole rectangle by one pixel, so its width and height stay the
        // same.
        ++text.left;
        ++text.top;
        ++text.right;
        ++text.bottom;
    }
    if (reference)
        text.left += kIconSize;
    return text;
}

BoardRect iconRect(const BoardRect &cell, bool selected)
{
    const int left = textRect(cell, selected, false).left;
    const int top = cell.top + kIconTop;
    return { left, top, left + kIconSize, top + kIconSize };
}

bool isOnIcon(const BoardRect &cell, int x, int y)
{
    return iconRect(cell, false).contains(x, y);
}

} // namespace indexcells
