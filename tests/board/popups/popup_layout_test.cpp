/*
 * Tests the layout arithmetic of the popups with no window. It covers placement under a button
 * within a work area, the eight by eight colour palette, and the row and palette geometry of the
 * type and typical pickers. Everything is computed from rectangles and Metrics structs; rectangles
 * here are left, top, right, bottom.
 */
#include "board/popups/colour_palette_grid.h"
#include "board/popups/popup_placement.h"
#include "board/popups/type_picker_layout.h"
#include "board/popups/typical_picker_layout.h"

#include <gtest/gtest.h>

namespace {

using Rect = PopupPlacement::Rect;

// Every placement case is kept within this 1000 by 700 work area.
const Rect kWorkArea { 0, 0, 1000, 700 };

struct PlaceCase {
    Rect button;
    int width, height;
    Rect popup;
    Rect picker;
};

class Placement : public testing::TestWithParam<PlaceCase> { };

TEST_P(Placement, UnderTheButtonWithinTheWorkArea)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(PopupPlacement::underButton(c.button, c.width, c.height, kWorkArea), c.popup);
    EXPECT_EQ(PopupPlacement::pickerUnderButton(c.button, c.width, c.height, kWorkArea), c.picker);
}

// A popup opens under the button at its left edge, 100, 120 to 280, 270. At 950 + 180 it passes
// 1000, so it moves left to 820. At 620 + 150 it passes 700: underButton flips above to 600 - 150
// = 450, while pickerUnderButton slides up to 700 - 150 = 550. A 900 high popup flips to -800, but
// the picker is cut to 0 to 700.
INSTANTIATE_TEST_SUITE_P(Table, Placement,
    testing::Values(
        PlaceCase { { 100, 100, 160, 120 }, 180, 150, { 100, 120, 280, 270 }, { 100, 120, 280, 270 } },
        // Near the right edge: moved left.
        PlaceCase { { 950, 100, 990, 120 }, 180, 150, { 820, 120, 1000, 270 }, { 820, 120, 1000, 270 } },
        // Near the bottom: the popup opens above, the picker meets the bottom.
        PlaceCase { { 100, 600, 160, 620 }, 180, 150, { 100, 450, 280, 600 }, { 100, 550, 280, 700 } },
        // Taller than the work area: the picker takes its whole height.
        PlaceCase { { 100, 100, 160, 120 }, 200, 900, { 100, -800, 300, 100 }, { 100, 0, 300, 700 } }));

TEST(ColourPaletteGrid, CellsIndicesAndColours)
{
    // Cells are 20 pixels in eight columns with rows starting at y = 1, so cell 9 is column 1, row
    // 1: 20, 21 to 40, 41. Its fill is inset 2 pixels on the left and top and 1 on the right and
    // bottom.
    EXPECT_EQ(ColourPaletteGrid::cell(9), (ColourPaletteGrid::Rect { 20, 21, 40, 41 }));
    EXPECT_EQ(ColourPaletteGrid::fill(9), (ColourPaletteGrid::Rect { 22, 23, 39, 40 }));
    // The top pixel row belongs to no cell, and x 160 or y 161 lies past the grid; all three give
    // -1.
    EXPECT_EQ(ColourPaletteGrid::indexAt(0, 0), -1);
    EXPECT_EQ(ColourPaletteGrid::indexAt(0, 1), 0);
    EXPECT_EQ(ColourPaletteGrid::indexAt(159, 160), 63);
    EXPECT_EQ(ColourPaletteGrid::indexAt(160, 50), -1);
    EXPECT_EQ(ColourPaletteGrid::indexAt(50, 161), -1);
    // indexOf reverses colour and gives -1 for a colour that no cell holds.
    EXPECT_EQ(ColourPaletteGrid::colour(63), 0xFFFFFFu);
    EXPECT_EQ(ColourPaletteGrid::colour(0x10), 0x000055u); // red 0x55
    EXPECT_EQ(ColourPaletteGrid::indexOf(0xFFFFFF), 63);
    EXPECT_EQ(ColourPaletteGrid::indexOf(0x000055), 0x10);
    EXPECT_EQ(ColourPaletteGrid::indexOf(0x123456), -1); // no cell marked
}

TypePickerLayout typePicker(int types, bool palette, int desktopHeight = 1000)
{
    TypePickerLayout::Metrics m;
    m.typeCount = types;
    m.showPalette = palette;
    m.longestNameWidth = 130;
    m.frameWidth = 1;
    m.frameHeight = 1;
    m.scrollBarWidth = 16;
    m.desktopHeight = desktopHeight;
    return TypePickerLayout(m);
}

TEST(TypePickerLayout, SizesFromTheTypesAndThePalette)
{
    // With three types and a palette, the width is the name width 130 plus 2, 60 and the 16 pixel
    // scroll bar. The window height adds 1, 5 and the 160 pixel palette to the 61 pixel list, 227
    // in all. On a 100 pixel desktop the window is cut to 100 and can scroll by 227 - 100 = 127.
    EXPECT_EQ(typePicker(3, true).width(), 130 + 2 + 60 + 16);
    EXPECT_EQ(typePicker(3, true).listHeight(), 61);
    EXPECT_EQ(typePicker(3, true).windowHeight(), 61 + 1 + 5 + 160);
    EXPECT_EQ(typePicker(3, false).windowHeight(), 67);
    EXPECT_EQ(typePicker(3, true, 100).windowHeight(), 100);
    EXPECT_EQ(typePicker(3, true, 100).maxScroll(), 127);

    TypePickerLayout::Metrics narrow;
    narrow.longestNameWidth = 20;
    // A name narrower than the palette still leaves the window 160 wide here.
    EXPECT_EQ(TypePickerLayout(narrow).width(), 160);
}

TEST(TypePickerLayout, HitsRowsAndPalette)
{
    const TypePickerLayout layout = typePicker(3, true);
    // Rows are 20 pixels and the second argument is the scroll offset. y 5 scrolled by 20 is y 25,
    // row 1, and y 60 lies past row 2.
    EXPECT_EQ(layout.rowAt(0, 0), 0);
    EXPECT_EQ(layout.rowAt(45, 0), 2);
    EXPECT_EQ(layout.rowAt(60, 0), -1);
    EXPECT_EQ(layout.rowAt(5, 20), 1);
    EXPECT_EQ(layout.pickAt(30, 45, 0), (TypePickerLayout::Pick { 2, -1 }));
    // Between the rows and the palette: the last row.
    EXPECT_EQ(layout.pickAt(30, 60, 0), (TypePickerLayout::Pick { 2, -1 }));
    // The palette starts under the 61 pixel list with its first cells at y 62, so (0, 62) is cell
    // 0 and (159, 221) is cell 63.
    EXPECT_EQ(layout.pickAt(0, 62, 0), (TypePickerLayout::Pick { -1, 0 }));
    EXPECT_EQ(layout.pickAt(159, 61 + 160, 0), (TypePickerLayout::Pick { -1, 63 }));
    // Right of the palette: the last row again.
    EXPECT_EQ(layout.pickAt(170, 100, 0), (TypePickerLayout::Pick { 2, -1 }));

    // No types: only the palette can be picked.
    const TypePickerLayout empty = typePicker(0, true);
    // With no types the palette starts at the top. Its top pixel row picks nothing, which gives an
    // empty Pick.
    EXPECT_EQ(empty.pickAt(10, 5, 0), (TypePickerLayout::Pick { -1, 0 }));
    EXPECT_EQ(empty.pickAt(10, 0, 0), (TypePickerLayout::Pick {}));
    EXPECT_EQ(empty.rowAt(5, 0), -1);
}

TEST(TypePickerLayout, UpAndDownWrapRound)
{
    const TypePickerLayout layout = typePicker(3, true);
    // moved wraps at both ends. From -1, nothing highlighted, it goes to the first row on down and
    // the last row on up. With no types it stays -1.
    EXPECT_EQ(layout.moved(2, true), 0);
    EXPECT_EQ(layout.moved(0, false), 2);
    EXPECT_EQ(layout.moved(-1, true), 0);
    EXPECT_EQ(layout.moved(-1, false), 2);
    EXPECT_EQ(layout.moved(1, true), 2);
    EXPECT_EQ(typePicker(0, true).moved(-1, true), -1);
}

TypicalPickerLayout typicalPicker(int entries, int textWidth, int desktopHeight = 1000)
{
    TypicalPickerLayout::Metrics m;
    m.entryCount = entries;
    m.textWidth = textWidth;
    m.frameHeight = 2;
    m.scrollBarWidth = 16;
    m.desktopWidth = 800;
    m.desktopHeight = desktopHeight;
    return TypicalPickerLayout(m);
}

TEST(TypicalPickerLayout, SizesRowsAndKeys)
{
    // The width is the text width plus 30, but at least 240 and at most the 800 pixel desktop.
    EXPECT_EQ(typicalPicker(4, 100).width(), 240);
    EXPECT_EQ(typicalPicker(4, 300).width(), 330);
    EXPECT_EQ(typicalPicker(4, 5000).width(), 800);
    EXPECT_EQ(typicalPicker(4, 100).windowHeight(), 2 + 100 + 30);
    // Forty entries outgrow a 300 pixel desktop. The height is cut to 300, and the width gains the
    // 16 pixel scroll bar, 240 + 16 = 256.
    EXPECT_EQ(typicalPicker(40, 100, 300).windowHeight(), 300);
    EXPECT_EQ(typicalPicker(40, 100, 300).width(), 256);

    const TypicalPickerLayout layout = typicalPicker(2, 100);
    // Rows are 25 pixels and the editor row follows the entries. With two entries y 50 is row 2,
    // the editor row, and y 75 is past it.
    EXPECT_EQ(layout.rowAt(0, 0), 0);
    EXPECT_EQ(layout.rowAt(50, 0), 2); // the editor row
    EXPECT_EQ(layout.editorRow(), 2);
    EXPECT_EQ(layout.rowAt(75, 0), -1);
    // Unlike the type picker this list does not wrap: up from nothing stays -1, and down from the
    // editor row stays there.
    EXPECT_EQ(layout.moved(-1, false), -1);
    EXPECT_EQ(layout.moved(-1, true), 0);
    EXPECT_EQ(layout.moved(2, true), 2);

    // An empty list: only the editor row.
    const TypicalPickerLayout empty = typicalPicker(0, 100);
    EXPECT_EQ(empty.rowAt(10, 0), 0);
    EXPECT_EQ(empty.editorRow(), 0);
}

} // namespace
