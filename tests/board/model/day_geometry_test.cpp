/*
 * Checks DayGeometry's pixel arithmetic against worked numbers. It covers bar rectangles, text
 * insets and font heights from a pixels-per-hour scale and a row height, and the x of a time. It
 * also covers row lookup from y, the black-or-white text choice, the pale tint, and open and close
 * positions taken from BoardSettings. The table-driven tests stream each case's inputs after the
 * expectation, so a failure names the case that broke.
 */
#include "board/model/board_settings.h"
#include "board/model/day_geometry.h"

#include <gtest/gtest.h>

namespace {

// Each row's bar is the row-0 bar moved down by row times the row height: 4, 34 and 64 for rows of
// 30. Its x ends come from the start and end times at 50 pixels an hour.
TEST(DayGeometryTest, BarsAndInsetsFollowTheWrittenFactors)
{
    struct Case {
        int rowHeight, row, startMinute, endMinute;
        BoardRect bar;
        int inset;
    };
    const Case cases[] = {
        // 8:00-9:00 in the first row of 30: the bar fills 4 to 25.
        { 30, 0, 8 * 60, 9 * 60, { 400, 4, 450, 25 }, 4 },
        { 30, 1, 8 * 60, 9 * 60, { 400, 34, 450, 55 }, 4 },
        { 30, 2, 8 * 60, 9 * 60, { 400, 64, 450, 85 }, 4 },
        // Rows of 50: 0.13999999999999999 gives an inset of 6 where 0.14 would give 7.
        { 50, 0, 10 * 60, 10 * 60 + 30, { 500, 7, 525, 42 }, 6 },
        { 50, 1, 10 * 60, 10 * 60 + 30, { 500, 57, 525, 92 }, 6 },
        { 100, 0, 0, 60, { 0, 15, 50, 85 }, 13 },
        // A zero-length schedule is one pixel wide.
        { 30, 0, 12 * 60, 12 * 60, { 600, 4, 601, 25 }, 4 },
        // Ending at 23:59: 23 * 50 + 59 * 50 / 60 = 1199.
        { 30, 0, 23 * 60, 23 * 60 + 59, { 1150, 4, 1199, 25 }, 4 },
        // Start and end swapped.
        { 30, 0, 11 * 60, 10 * 60, { 500, 4, 550, 25 }, 4 },
    };
    for (const Case &c : cases) {
        // The scale is fixed at 50 pixels an hour, so 8:00 maps to 400 and 9:00 to 450. The
        // swapped case still gives 500 to 550, so barRect orders the two ends itself.
        const DayGeometry g(50, c.rowHeight);
        EXPECT_EQ(g.barRect(c.row, c.startMinute, c.endMinute), c.bar)
            << "row height " << c.rowHeight << ", row " << c.row << ", " << c.startMinute;
        EXPECT_EQ(g.textInset(), c.inset) << "row height " << c.rowHeight;
    }
}

// Font pixels are the row height times a factor, truncated. For 30 rows, 30 * 0.5249999999999999
// is about 15.7, giving 15.
TEST(DayGeometryTest, FontHeightsTruncateTheWrittenFactors)
{
    EXPECT_EQ(DayGeometry(50, 30).scheduleFontPixels(), 15);
    // 40 * 0.5249999999999999 is just under 21.
    EXPECT_EQ(DayGeometry(50, 40).scheduleFontPixels(), 20);
    EXPECT_EQ(DayGeometry(50, 30).indexFontPixels(), 15);
    // A row height of 1 still yields a font of 1 pixel where truncation alone would give 0.
    EXPECT_EQ(DayGeometry(50, 1).scheduleFontPixels(), 1);
}

// The x is hour * scale + minute * scale / 60, with integer division on the minute part. At a
// scale of 37, 1:02 gives 37 + 74 / 60 = 38.
TEST(DayGeometryTest, XOfTimeTruncatesTheMinutes)
{
    struct Case {
        int pixelPerHour, hour, minute, x;
    };
    const Case cases[] = {
        { 50, 0, 0, 0 },
        { 50, 8, 0, 400 },
        { 50, 10, 30, 525 },
        { 50, 10, 59, 549 }, // 59 * 50 / 60 = 49.16
        { 50, 23, 59, 1199 },
        { 37, 1, 1, 37 }, // 37 / 60 = 0
        { 37, 1, 2, 38 },
        { 100, 12, 15, 1225 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DayGeometry::xOfTime(c.hour, c.minute, c.pixelPerHour), c.x) << c.hour << ":" << c.minute;
}

// The row is y divided by the row height. Any y outside 0 to rows * rowHeight - 1 gives -1, and
// with no rows every y gives -1.
TEST(DayGeometryTest, RowOfY)
{
    const DayGeometry g(50, 30);
    struct Case {
        int y, rows, row;
    };
    const Case cases[] = {
        { 0, 3, 0 },
        { 29, 3, 0 },
        { 30, 3, 1 },
        { 89, 3, 2 },
        { 90, 3, -1 }, // beyond the last row
        { -1, 3, -1 }, // above the first
        { 0, 0, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(g.rowOfY(c.y, c.rows), c.row) << "y " << c.y;
}

// Red and blue weigh 1 and green 2.3. Sums up to 572.1 get white text and sums from 574.4 get
// black.
TEST(DayGeometryTest, TextColourThreshold)
{
    struct Case {
        int red, green, blue;
        uint32_t text;
    };
    const Case cases[] = {
        { 0, 110, 0, 0xFFFFFF }, // 110 * 2.3 = 253 < 573: white
        { 255, 255, 0, 0x000000 },
        { 0, 0, 0, 0xFFFFFF },
        { 255, 255, 255, 0x000000 },
        { 255, 0, 255, 0xFFFFFF }, // 510
        // The edge: 27 * 2.3 + 510 = 572.1 is white, 28 * 2.3 + 510 = 574.4 black.
        { 255, 27, 255, 0xFFFFFF },
        { 255, 28, 255, 0x000000 },
    };
    for (const Case &c : cases) {
        // The colour is packed with red in the low byte and blue in bits 16 to 23.
        const uint32_t colour = uint32_t(c.red) | uint32_t(c.green) << 8 | uint32_t(c.blue) << 16;
        EXPECT_EQ(DayGeometry::textColour(colour), c.text) << c.red << "," << c.green << "," << c.blue;
    }
}

// Each channel moves two thirds of the way to 255 on its own: 0 becomes 170 (0xAA), 0xF0 becomes
// 250 (0xFA), and 255 stays.
TEST(DayGeometryTest, PaleTint)
{
    EXPECT_EQ(DayGeometry::paleTint(0x000000), 0xAAAAAAu);
    EXPECT_EQ(DayGeometry::paleTint(0xF0F0F0), 0xFAFAFAu); // the button face of Windows
    EXPECT_EQ(DayGeometry::paleTint(0x0000FF), 0xAAAAFFu);
}

TEST(DayGeometryTest, OpenAndCloseTimes)
{
    BoardSettings s;
    EXPECT_EQ(DayGeometry(s).closeMinute(), DayGeometry::kLastMinute); // "2400" is held as 23:59
    EXPECT_FALSE(DayGeometry(s).closesBeforeMidnight());
    // 23:59 at 50 pixels an hour is 1150 + 59 * 50 / 60 = 1199.
    EXPECT_EQ(DayGeometry(s).closeX(), 1199);
    s.closeHour = 18;
    s.openHour = 7;
    s.openMinute = 30;
    // Closing at 18:00 gives 18 * 50 = 900, and opening at 7:30 gives 350 + 25 = 375. Any close
    // before 23:59 counts as closing before midnight.
    EXPECT_EQ(DayGeometry(s).closeX(), 900);
    EXPECT_EQ(DayGeometry(s).openX(), 375);
    EXPECT_TRUE(DayGeometry(s).closesBeforeMidnight());
}

TEST(DayGeometryTest, ScalesBelowOnePixelAreTakenAsOne)
{
    // A damaged setting of 0 would otherwise divide by zero in rowOfY.
    const DayGeometry g(0, 0);
    // Both scales are raised to 1, so rowOfY(5, 10) is 5 / 1 = 5, inside the 10 rows.
    EXPECT_EQ(g.pixelPerHour(), 1);
    EXPECT_EQ(g.rowHeight(), 1);
    EXPECT_EQ(g.rowOfY(5, 10), 5);
}

} // namespace
