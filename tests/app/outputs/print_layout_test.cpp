/*
 * Checks PrintLayout::compute, which turns a paper size, a row height, a share value and a row
 * count into a page layout. Also checks PrintTimeWindow::fromView, which turns the board's scroll
 * position into a span of minutes, and printTitle for both display modes. Layout cases are
 * table-driven and each result is compared whole with its expected layout, so every field counts.
 */
#include "app/outputs/print_layout.h"
#include "storage/date_time.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayout, PageGeometry)
{
    // Each case gives compute's five inputs in call order and the whole layout expected back; the
    // name is printed when a case fails.
    const struct {
        const char *name;
        int width, length, rowHeight;
        double share;
        int rows;
        PrintLayout expected;
    } cases[] = {
        // A4 portrait: 178 × 252 mm printable, rows of 6 mm, a 5 mm ruler: 41 rows a page.
        { "A4 portrait", 210, 297, 30, 0.25, 82, { 160, 250, 1940, 2770, 60, 50, 605, 41, 2, 82 } },
        { "one row more", 210, 297, 30, 0.25, 83, { 160, 250, 1940, 2770, 60, 50, 605, 41, 3, 83 } },
        { "no rows", 210, 297, 30, 0.25, 0, { 160, 250, 1940, 2770, 60, 50, 605, 41, 0, 0 } },
        // A4 landscape: the length is the short side; 167 mm less the ruler.
        { "A4 landscape", 297, 210, 30, 0.0, 31, { 160, 250, 2810, 1900, 60, 50, 160, 26, 2, 31 } },
        // A small page: the ruler is 5 % of the printable height.
        { "A6 portrait", 105, 148, 30, 0.5, 10, { 160, 250, 890, 1280, 60, 50, 525, 16, 1, 10 } },
        { "A7 portrait", 74, 105, 15, 0.0, 10, { 160, 250, 580, 850, 30, 30, 160, 19, 1, 10 } },
        // Paper that holds no row prints nothing rather than dividing by zero.
        { "tiny", 40, 50, 30, 0.0, 5, { 160, 250, 240, 300, 60, 2, 160, 0, 0, 5 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintLayout::compute(c.width, c.length, c.rowHeight, c.share, c.rows), c.expected)
            << c.name;

    // 83 rows at 41 a page need three pages, holding 41, 41 and 1 rows.
    const PrintLayout a4 = PrintLayout::compute(210, 297, 30, 0.25, 83);
    EXPECT_EQ(a4.printableWidth(), 1780);
    EXPECT_EQ(a4.printableHeight(), 2520);
    // The third page starts at row 82, which is 2 × 41.
    EXPECT_EQ(a4.firstRow(2), 82);
    EXPECT_EQ(a4.rowsOn(0), 41);
    EXPECT_EQ(a4.rowsOn(2), 1);
    // A page past the last holds no rows rather than a negative count.
    EXPECT_EQ(a4.rowsOn(3), 0);
    // The title height follows the row height: 30 here, and 100 with the larger row height below.
    EXPECT_EQ(a4.titleHeight(), 30);
    EXPECT_EQ(a4.titleTop(), 185);
    EXPECT_EQ(PrintLayout::compute(210, 297, 100, 0, 1).titleHeight(), 100);
}

TEST(PrintLayout, TheHoursVisibleOnScreen)
{
    // Positions are pixels at pixelPerHour per hour; the expected window is in minutes from
    // midnight, capped at 1440.
    const struct {
        const char *name;
        int scrollX, clientWidth, pixelPerHour;
        PrintTimeWindow expected;
    } cases[] = {
        { "8:00 with 10 hours", 400, 500, 50, { 480, 1080 } },
        { "past midnight is cut", 1000, 500, 50, { 1200, 1440 } },
        { "the whole day", 0, 1200, 50, { 0, 1440 } },
        { "half hours", 425, 130, 50, { 510, 666 } },
        { "a zero scale", 10, 10, 0, { 600, 1200 } },
    };
    // For "half hours", 425 px at 50 px an hour is 8.5 h, or 510 min; 130 px more is 2.6 h, or 156
    // min, so the window ends at 666.
    for (const auto &c : cases)
        EXPECT_EQ(PrintTimeWindow::fromView(c.scrollX, c.clientWidth, c.pixelPerHour), c.expected) << c.name;
}

TEST(PrintLayout, TitleOfEachMode)
{
    // 5 January 2026 is a Monday and 2 January a Friday, which the titles show as (月) and (金).
    const DateTime shown = DateTime::fromFields(2026, 1, 5);
    const DateTime today = DateTime::fromFields(2026, 1, 2, 9, 30);
    // In the first mode the title names the group and the shown date; in the other it names the
    // member. Both end with the day of output.
    EXPECT_EQ(
        printTitle(true, "営業部", shown, "佐藤", today), "【営業部 2026年1月5日(月)】  （1月2日(金)出力）");
    EXPECT_EQ(printTitle(false, "営業部", shown, "佐藤", today), "【佐藤】  （1月2日(金)出力）");
}

} // namespace
