/*
 * Checks ItemPlacer, which decides for each ScheduleItem whether it is shown, in which row, where
 * its bar lies and what colour its text takes. forDay maps member codes to rows for one date, and
 * forMonth shows one member's month with day d in row d - 1. The helper placed copies a record
 * into a fresh item and runs place on it, so every case starts from an unplaced item.
 */
#include "board/board_fixtures.h"
#include "board/model/item_placer.h"

#include <gtest/gtest.h>

namespace {

ScheduleItem placed(const ItemPlacer &placer, const ScheduleRecord &record)
{
    ScheduleItem item(record);
    // place writes the placement into the item, so the item is built non-const and returned after
    // placing.
    placer.place(item);
    return item;
}

ItemPlacer listPlacer(int day = 16)
{
    // Members A, B and C take rows 0 to 2 on 2026-12-day, at 50 pixels an hour and rows of 30.
    return ItemPlacer::forDay(
        DayGeometry(50, 30), { { "A", 0 }, { "B", 1 }, { "C", 2 } }, DateTime::fromFields(2026, 12, day));
}

TEST(ItemPlacerTest, ListModeShowsTheMembersSchedulesOfTheDisplayedDay)
{
    struct Case {
        const char *what;
        ScheduleRecord record;
        bool visible;
        int row;
        BoardRect bar;
    };
    ScheduleRecord deleted = boardRecord("B", 16, 9, 0, 10, 0);
    deleted.setKind(RecordKind::Delete);
    ScheduleRecord badStart = boardRecord("B", 16, 9, 0, 10, 0);
    badStart.start = DateTime::invalid();
    // Hidden items are only checked for row -1, because a bar is compared only when the item is
    // visible.
    const Case cases[] = {
        { "first member", boardRecord("A", 16, 8, 0, 9, 0), true, 0, { 400, 4, 450, 25 } },
        { "third member", boardRecord("C", 16, 10, 0, 10, 30), true, 2, { 500, 64, 525, 85 } },
        { "another day", boardRecord("A", 15, 8, 0, 9, 0), false, -1, {} },
        { "not a member", boardRecord("Z", 16, 8, 0, 9, 0), false, -1, {} },
        { "deleted", deleted, false, -1, {} },
        { "unreadable start", badStart, false, -1, {} },
        // Ending on a later day: drawn to the end of its first day, not back
        // from its end time to its start.
        { "into the next day",
            [] {
                // The end is first set to 0:00 on the 16th and then moved to 2:00 on the 17th. The
                // bar stops at 1199, the x of 23:59.
                ScheduleRecord r = boardRecord("B", 16, 22, 0, 0, 0);
                r.end = DateTime::fromFields(2026, 12, 17, 2, 0);
                return r;
            }(),
            true, 1, { 1100, 34, 1199, 55 } },
    };
    for (const Case &c : cases) {
        const ScheduleItem item = placed(listPlacer(), c.record);
        EXPECT_EQ(item.visible, c.visible) << c.what;
        EXPECT_EQ(item.row, c.row) << c.what;
        if (c.visible) {
            EXPECT_EQ(item.bar, c.bar) << c.what;
        }
    }
}

TEST(ItemPlacerTest, SwappedTimesAreShownInOrder)
{
    const ScheduleItem item = placed(listPlacer(), boardRecord("A", 16, 11, 0, 10, 0));
    EXPECT_EQ(item.bar, (BoardRect { 500, 4, 550, 25 }));
    // The stored minutes are put in order as well: 10:00 is 600 and 11:00 is 660.
    EXPECT_EQ(item.startMinute, 600);
    EXPECT_EQ(item.endMinute, 660);
}

TEST(ItemPlacerTest, TextColourFollowsTheBarColour)
{
    // 0x006E00 is green 110, whose weighted sum of 253 gives white. 0x00FFFF has red and green at
    // 255, which gives black.
    EXPECT_EQ(placed(listPlacer(), boardRecord("A", 16, 8, 0, 9, 0, 0, "x", 0x006E00)).textColour, 0xFFFFFFu);
    EXPECT_EQ(placed(listPlacer(), boardRecord("A", 16, 8, 0, 9, 0, 0, "x", 0x00FFFF)).textColour, 0x000000u);
}

TEST(ItemPlacerTest, PersonalModeShowsOneMembersMonthADayPerRow)
{
    // The record's year and month must both match the placer's, and only member B's records are
    // shown.
    const ItemPlacer placer = ItemPlacer::forMonth(DayGeometry(50, 30), std::string("B"), 2026, 11);
    struct Case {
        ScheduleRecord record;
        int row;
    };
    const Case cases[] = {
        { boardRecord("B", 1, 9, 0, 10, 0, 0, "", 0, 2026, 11), 0 },
        { boardRecord("B", 30, 9, 0, 10, 0, 0, "", 0, 2026, 11), 29 },
        { boardRecord("A", 5, 9, 0, 10, 0, 0, "", 0, 2026, 11), -1 }, // another member
        // A record of another month in the file never lands on a day of this one.
        { boardRecord("B", 5, 9, 0, 10, 0, 0, "", 0, 2026, 12), -1 },
        { boardRecord("B", 31, 9, 0, 10, 0, 0, "", 0, 2026, 10), -1 },
    };
    for (const Case &c : cases) {
        const ScheduleItem item = placed(placer, c.record);
        EXPECT_EQ(item.row, c.row) << c.record.start.formatLongDate();
        EXPECT_EQ(item.visible, c.row >= 0);
    }
    // Day 30 lands in row 29, so the bar's top is 29 * 30 + 4 = 874 and its bottom 895. 9:00 maps
    // to x 450.
    EXPECT_EQ(placed(placer, boardRecord("B", 30, 9, 0, 10, 0, 0, "", 0, 2026, 11)).bar,
        (BoardRect { 450, 874, 500, 895 }));
    // No member shown: nothing is.
    const ItemPlacer nobody = ItemPlacer::forMonth(DayGeometry(), std::nullopt, 2026, 11);
    EXPECT_FALSE(placed(nobody, boardRecord("B", 1, 9, 0, 10, 0, 0, "", 0, 2026, 11)).visible);
}

TEST(ItemPlacerTest, LeapFebruaryHas29Rows)
{
    // 2028 is a leap year, so 29 February exists and takes row 28.
    const ItemPlacer placer = ItemPlacer::forMonth(DayGeometry(), std::string("B"), 2028, 2);
    EXPECT_EQ(placed(placer, boardRecord("B", 29, 9, 0, 10, 0, 0, "", 0, 2028, 2)).row, 28);
}

} // namespace
