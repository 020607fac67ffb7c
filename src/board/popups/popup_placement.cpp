/*
 * Pure geometry for placing a popup or picker under its button within a work area, with right and
 * bottom edges exclusive.
 */
#include "board/popups/popup_placement.h"

namespace {

int leftWithin(int left, int width, const PopupPlacement::Rect &workArea)
{
    // Only the right edge is checked, so a popup wider than the area ends up starting left of the
    // area.
    if (left + width > workArea.right)
        left = workArea.right - width;
    return left;
}

} // namespace

PopupPlacement::Rect PopupPlacement::underButton(
    const Rect &button, int width, int height, const Rect &workArea)
{
    const int left = leftWithin(button.left, width, workArea);
    int top = button.bottom;
    if (top + height > workArea.bottom)
        top = button.top - height;
    return { left, top, left + width, top + height };
}

PopupPlacement::Rect PopupPlacement::pickerUnderButton(
    const Rect &button, int width, int height, const Rect &workArea)
{
    const int left = leftWithin(button.left, width, workArea);
    // A picker taller than the area is cut to the area's full height.
    if (height > workArea.height())
        return { left, workArea.top, left + width, workArea.bottom };
    int top = button.bottom;
    if (top + height > workArea.bottom)
        top = workArea.bottom - height;
    return { left, top, left + width, top + height };
}
