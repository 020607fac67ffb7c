/*
 * Tests the blinking cross that marks the current time on the board and the flashing bar that
 * marks a selected schedule. linesAt works out which lines to draw, and where, from the mode, the
 * displayed date and the current time. verticalRect and horizontalRect turn those lines into
 * strips two pixels thick. The blink and the flash are tick-driven: each runs after restart or
 * start and stops by itself.
 */
#include "board/view/current_time_cross.h"
#include "board/view/selection_flash.h"

#include <gtest/gtest.h>

namespace {

using Lines = CurrentTimeCross::Lines;

TEST(CurrentTimeCrossTest, WhereTheLinesGo)
{
    // With 50 pixels an hour, 14:33:20 puts the vertical line at 700 + 33.33 / 60 * 50, about 727.
    const DateTime now = DateTime::fromFields(2026, 12, 12, 14, 33, 20);
    const DayGeometry g(50, 30);
    struct Case {
        const char *what;
        BoardMode mode;
        DateTime displayed;
        Lines lines;
    };
    // The list shows only the vertical line, and only when the displayed date is today. The
    // personal view shows both lines for the current month. The calendar view shows none.
    const Case cases[] = {
        { "today in the list", BoardMode::List, DateTime::fromFields(2026, 12, 12), { true, 727, false, 0 } },
        { "another day", BoardMode::List, DateTime::fromFields(2026, 12, 13), {} },
        { "same day of another month", BoardMode::List, DateTime::fromFields(2026, 11, 12), {} },
        // (12 - 0.5) * 30 = 345: the middle of today's row.
        { "this month", BoardMode::Personal, DateTime::fromFields(2026, 12, 1), { true, 727, true, 345 } },
        { "another month", BoardMode::Personal, DateTime::fromFields(2027, 1, 12), {} },
        { "calendar", BoardMode::Calendar, DateTime::fromFields(2026, 12, 12), {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CurrentTimeCross::linesAt(c.mode, c.displayed, now, g), c.lines) << c.what;

    const Lines both { true, 727, true, 345 };
    // The vertical strip covers the 31 rows of 30 pixels, 930 high, one pixel either side of 727.
    // The horizontal strip spans 24 hours of 50 pixels, 1200 wide.
    EXPECT_EQ(CurrentTimeCross::verticalRect(both, g, 31), (BoardRect { 726, 0, 728, 930 }));
    EXPECT_EQ(CurrentTimeCross::horizontalRect(both, g), (BoardRect { 0, 344, 1200, 346 }));
    EXPECT_TRUE(CurrentTimeCross::horizontalRect(Lines {}, g).isEmpty());
}

TEST(CurrentTimeCrossTest, BlinksThreeTimesThenStops)
{
    CurrentTimeCross cross;
    // Before any restart the cross is not running, so tick returns false.
    EXPECT_FALSE(cross.tick());
    cross.restart();
    std::vector<bool> shown;
    while (cross.tick())
        shown.push_back(cross.isShown());
    shown.push_back(cross.isShown());
    // Three shown phases alternate with hidden ones, and the final tick returns false with the
    // cross hidden.
    EXPECT_EQ(shown, (std::vector<bool> { true, false, true, false, true, false }));
    EXPECT_EQ(cross.count(), 0);
    EXPECT_FALSE(cross.isRunning());
    // A restart in the middle begins again.
    cross.restart();
    cross.tick();
    cross.tick();
    cross.restart();
    EXPECT_EQ(cross.count(), 0);
    EXPECT_TRUE(cross.isRunning());
}

TEST(SelectionFlashTest, AlternatesForThirtyTicksThenRestores)
{
    int list = 0; // any address stands for the list
    const auto *target = reinterpret_cast<const DayScheduleList *>(&list);
    SelectionFlash flash;
    flash.start(target, 4);
    SelectionFlash::Colours c;
    EXPECT_FALSE(flash.colours(c)); // its own colours until the first tick
    std::vector<uint32_t> bars;
    int ticks = 0;
    while (flash.tick()) {
        ++ticks;
        ASSERT_TRUE(flash.colours(c));
        // The text is the bar colour inverted, so it stays readable in both the white and the
        // black phase.
        EXPECT_EQ(c.text, c.bar ^ 0xFFFFFFu);
        bars.push_back(c.bar);
    }
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(bars[0], 0xFFFFFFu); // tick 0: white with black text
    EXPECT_EQ(bars[1], 0x000000u); // odd ticks: black with white text
    EXPECT_EQ(bars[29], 0x000000u);
    EXPECT_FALSE(flash.colours(c));
    EXPECT_FALSE(flash.isRunning());

    // Another item takes over at once.
    flash.start(target, 4);
    flash.tick();
    flash.start(target, 5);
    EXPECT_FALSE(flash.isOn(target, 4));
    EXPECT_TRUE(flash.isOn(target, 5));
    EXPECT_EQ(flash.ticks(), 0);
}

} // namespace
