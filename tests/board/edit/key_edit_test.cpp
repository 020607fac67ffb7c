/*
 * Checks KeyEdit's keyboard steps for schedule times, counted in minutes since midnight. step
 * moves a time to the next notch allowed by the ByFive and ByFiveEx settings, and holds it between
 * 0 and 23:59. edit turns one key press with changeEnd and a direction into a DragEdit that moves
 * the whole schedule or only its end, or into an empty DragEdit when nothing can change.
 */
#include "board/edit/key_edit.h"

#include <gtest/gtest.h>

namespace {

// Minutes since midnight, so 9:10 is 550.
int minutes(int hour, int minute)
{
    return hour * 60 + minute;
}

TEST(KeyEditTest, StepsGoToTheTimesADropSnapsTo)
{
    struct Case {
        int minute, direction;
        bool byFive, byFiveEx;
        int expected;
    };
    // With both settings on, the stops are five-minute marks without 5, 25, 35 and 55: 9:00 goes
    // to 9:10, 9:40 to 9:45 and 23:50 up to 23:59. ByFive alone steps by five, and neither setting
    // steps by one minute.
    const Case cases[] = {
        { minutes(9, 0), 1, true, true, minutes(9, 10) },
        { minutes(9, 10), -1, true, true, minutes(9, 0) },
        { minutes(9, 0), -1, true, true, minutes(8, 50) },
        { minutes(9, 20), 1, true, true, minutes(9, 30) },
        { minutes(9, 30), 1, true, true, minutes(9, 40) },
        { minutes(9, 40), 1, true, true, minutes(9, 45) },
        { minutes(9, 0), 1, true, false, minutes(9, 5) },
        { minutes(9, 0), 1, false, false, minutes(9, 1) },
        // ByFiveEx alone: 5, 25, 35 and 55 are skipped.
        { minutes(9, 4), 1, false, true, minutes(9, 6) },
        // The day's ends.
        { 0, -1, true, true, 0 },
        { minutes(23, 50), 1, true, true, minutes(23, 59) },
        { minutes(23, 59), 1, true, true, minutes(23, 59) },
        { minutes(23, 59), -1, true, true, minutes(23, 50) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyEdit::step(c.minute, c.direction, c.byFive, c.byFiveEx), c.expected)
            << c.minute << " " << c.direction << " " << c.byFive << c.byFiveEx;
}

TEST(KeyEditTest, EditsForShiftAndAlt)
{
    using Kind = DragEdit::Kind;
    struct Case {
        const char *name;
        int start, end, duration;
        bool changeEnd;
        int direction;
        DragEdit expected;
    };
    // Each expected edit passes the first two arguments, 2 and 1, through unchanged, and a resize
    // reports -1 as its start. A move from 23:00 to 23:59 shifts the start to 23:10 but clamps the
    // end. A move at midnight, or an end pushed onto the start, is the empty DragEdit.
    const Case cases[] = {
        { "move later", minutes(9, 0), minutes(10, 0), 60, false, 1,
            { Kind::Move, 2, 1, minutes(9, 10), minutes(10, 10) } },
        { "move earlier", minutes(9, 0), minutes(10, 0), 60, false, -1,
            { Kind::Move, 2, 1, minutes(8, 50), minutes(9, 50) } },
        { "move at midnight stays", 0, 60, 60, false, -1, {} },
        { "move near the day's end stops at 23:59", minutes(23, 0), minutes(23, 59), 59, false, 1,
            { Kind::Move, 2, 1, minutes(23, 10), minutes(23, 59) } },
        { "end later", minutes(9, 0), minutes(10, 0), 60, true, 1,
            { Kind::Resize, 2, 1, -1, minutes(10, 10) } },
        { "end earlier", minutes(9, 0), minutes(10, 0), 60, true, -1,
            { Kind::Resize, 2, 1, -1, minutes(9, 50) } },
        { "end onto the start", minutes(9, 0), minutes(9, 10), 10, true, -1, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            KeyEdit::edit(2, 1, c.start, c.end, c.duration, c.changeEnd, c.direction, true, true), c.expected)
            << c.name;
}

} // namespace
