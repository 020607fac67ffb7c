/*
 * Checks DragMachine, which turns pointer input on a day board into an edit. The static timeOfX
 * maps a pixel x to a snapped minute. An instance is driven by a press (pressBar, pressEnd,
 * pressBackground or startCarry), then move and setCtrl, and ends in either release, which returns
 * a DragEdit of kind, source index, row, start and end, or cancel. An empty DragEdit means nothing
 * changes.
 */
#include "board/edit/drag_machine.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using State = DragMachine::State;
using Kind = DragEdit::Kind;

constexpr int kP = 60; // one pixel per minute keeps the tables readable

// With kP at 60 this is also the x pixel of that time, so minutes(9, 30) is both 570 minutes and x
// 570.
int minutes(int hour, int minute)
{
    return hour * 60 + minute;
}

// Defaults give four rows, both snapping rules on and personal mode off. The 30 passed to
// DayGeometry is the row height the y values below assume, so y 40 falls in row 1 and y 70 in row
// 2.
DragMachine::Options options(int rows = 4, bool byFive = true, bool byFiveEx = true, bool personal = false)
{
    DragMachine::Options o;
    o.geometry = DayGeometry(kP, 30);
    o.rowCount = rows;
    o.byFive = byFive;
    o.byFiveEx = byFiveEx;
    o.personal = personal;
    return o;
}

TEST(DragMachineTest, TimeOfXSnaps)
{
    struct Case {
        int x, pixelPerHour;
        bool byFive, byFiveEx;
        int expected;
    };
    // For example, x 104 at 50 pixels an hour is 124.8 minutes, truncated to 124 (2:04), which
    // byFive drops to 2:00.
    const Case cases[] = {
        // Truncation to whole minutes, then to the five minutes below.
        { minutes(9, 3), 60, false, false, minutes(9, 3) },
        { minutes(9, 3), 60, true, false, minutes(9, 0) },
        { minutes(9, 7), 60, true, false, minutes(9, 5) },
        { minutes(9, 7), 60, true, true, minutes(9, 0) },
        // 9:57 becomes 9:55, which ByFiveEx pulls to the full hour.
        { minutes(9, 57), 60, true, true, minutes(10, 0) },
        { minutes(9, 57), 60, true, false, minutes(9, 55) },
        // ByFiveEx alone touches only 5, 25, 35 and 55.
        { minutes(9, 57), 60, false, true, minutes(9, 57) },
        { minutes(9, 55), 60, false, true, minutes(10, 0) },
        { minutes(9, 5), 60, false, true, minutes(9, 0) },
        { minutes(9, 25), 60, true, true, minutes(9, 30) },
        { minutes(9, 35), 60, true, true, minutes(9, 30) },
        { minutes(9, 10), 60, true, true, minutes(9, 10) },
        { minutes(9, 45), 60, true, true, minutes(9, 45) },
        // 50 pixels an hour: 2.5 hours is 2:30; 2:57 is x = 147.
        { 125, 50, true, true, minutes(2, 30) },
        { 147, 50, true, true, minutes(3, 0) },
        { 104, 50, true, true, minutes(2, 0) },
        // Past the day: 23:59; before it: 0:00.
        { 24 * 60 + 30, 60, true, true, minutes(23, 59) },
        { minutes(23, 57), 60, true, true, minutes(23, 59) },
        { minutes(23, 50), 60, true, true, minutes(23, 50) },
        { -10, 60, true, true, 0 },
        { -100, 60, false, false, 0 },
        // A damaged zero scale does not divide by zero.
        { 30, 0, false, false, minutes(23, 59) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DragMachine::timeOfX(c.x, c.pixelPerHour, c.byFive, c.byFiveEx), c.expected)
            << "x " << c.x << " p " << c.pixelPerHour << " byFive " << c.byFive << " byFiveEx " << c.byFiveEx;
}

// A one-hour bar from 9:00 in row 1 (rows of 30: top 34, bottom 55).
const BoardRect kBar { minutes(9, 0), 34, minutes(10, 0), 55 };

struct Step {
    enum Op { Move, CtrlDown, CtrlUp } op;
    int x = 0, y = 0;
};

TEST(DragMachineTest, CarryingABar)
{
    struct Case {
        const char *name;
        bool ctrlAtPress;
        int pressX, pressY;
        std::vector<Step> steps;
        int releaseX, releaseY;
        int duration;
        State stateBeforeRelease;
        DragEdit expected;
    };
    // The press lands 30 minutes after the bar's start, so drops are offsets from that grab point.
    // Moving 63 right and 30 down puts the left edge at 10:03, snapped to 10:00, in row 2, with
    // the end at that start plus the 60-minute duration.
    const int px = minutes(9, 30), py = 40;
    // In "dropped left of the day" the left edge would be 10 − 30 = −20 minutes, so it is clamped
    // to 0 and the hour's length is kept. In the two-hour case a 23:00 start would end at 25:00,
    // so the end is clamped to 23:59.
    const Case cases[] = {
        { "a click only selects", false, px, py, {}, px + 3, py + 4, 60, State::Moving, {} },
        { "5 pixels is still a click", false, px, py, { { Step::Move, px + 3, py + 4 } }, px + 3, py + 4, 60,
            State::Moving, {} },
        { "move one hour later", false, px, py, { { Step::Move, px + 60, py } }, px + 60, py, 60,
            State::Moving, { Kind::Move, 0, 1, minutes(10, 0), minutes(11, 0) } },
        { "move to another row snaps the left edge", false, px, py, { { Step::Move, px + 63, py + 30 } },
            px + 63, py + 30, 60, State::Moving, { Kind::Move, 0, 2, minutes(10, 0), minutes(11, 0) } },
        { "ctrl at the press copies", true, px, py, { { Step::Move, px + 90, py } }, px + 90, py, 60,
            State::Copying, { Kind::Copy, 0, 1, minutes(10, 30), minutes(11, 30) } },
        { "ctrl pressed during the drag copies", false, px, py,
            { { Step::Move, px + 90, py }, { Step::CtrlDown } }, px + 90, py, 60, State::Copying,
            { Kind::Copy, 0, 1, minutes(10, 30), minutes(11, 30) } },
        { "ctrl released during the drag moves", true, px, py,
            { { Step::Move, px + 90, py }, { Step::CtrlUp } }, px + 90, py, 60, State::Moving,
            { Kind::Move, 0, 1, minutes(10, 30), minutes(11, 30) } },
        { "dropped below the last row", false, px, py, { { Step::Move, px, 4 * 30 + 2 } }, px, 4 * 30 + 2, 60,
            State::Moving, {} },
        { "dropped above the first row", false, px, py, { { Step::Move, px, -20 } }, px, -20, 60,
            State::Moving, {} },
        { "two hours dropped at 23:00 end at 23:59", false, px, py, { { Step::Move, px + 14 * 60, py } },
            px + 14 * 60, py, 120, State::Moving, { Kind::Move, 0, 1, minutes(23, 0), minutes(23, 59) } },
        { "dropped beyond the day", false, px, py, { { Step::Move, 26 * 60, py } }, 26 * 60, py, 60,
            State::Moving, { Kind::Move, 0, 1, minutes(23, 59), minutes(23, 59) } },
        { "dropped left of the day", false, px, py, { { Step::Move, 10, py } }, 10, py, 60, State::Moving,
            { Kind::Move, 0, 1, 0, 60 } },
    };
    for (const Case &c : cases) {
        DragMachine m(options());
        // The arguments are press x and y, the source index echoed in the DragEdit, the bar's
        // rectangle, its start minute, its duration and whether Ctrl was held at the press.
        m.pressBar(c.pressX, c.pressY, 0, kBar, minutes(9, 0), c.duration, c.ctrlAtPress);
        for (const Step &s : c.steps) {
            if (s.op == Step::Move)
                m.move(s.x, s.y);
            else
                m.setCtrl(s.op == Step::CtrlDown);
        }
        EXPECT_EQ(m.state(), c.stateBeforeRelease) << c.name;
        EXPECT_EQ(m.release(c.releaseX, c.releaseY), c.expected) << c.name;
        // Release ends the drag in every case here, including clicks that produced no edit.
        EXPECT_EQ(m.state(), State::None) << c.name;
    }
}

TEST(DragMachineTest, TheSourceHidesOnlyWhileMovingPastTheThreshold)
{
    DragMachine m(options());
    // Until the pointer is more than 5 pixels from the press, the machine neither reports dragging
    // nor shows a bar.
    m.pressBar(minutes(9, 30), 40, 3, kBar, minutes(9, 0), 60, false);
    EXPECT_FALSE(m.isDragging());
    EXPECT_FALSE(m.hidesSource());
    EXPECT_TRUE(m.shownBar().isEmpty());
    EXPECT_TRUE(m.move(minutes(9, 34), 43).isEmpty()); // 5 pixels away exactly
    EXPECT_TRUE(m.move(minutes(9, 30) + 4, 40 + 4).isEmpty() == false); // sqrt(32) > 5
    EXPECT_TRUE(m.isDragging());
    EXPECT_TRUE(m.hidesSource());
    // The shown bar follows the raw offset of 4 right and 4 down, without the five-minute snap
    // that release applies.
    EXPECT_EQ(m.shownBar(), (BoardRect { minutes(9, 4), 38, minutes(10, 4), 59 }));
    // setCtrl returns true only when the mode changes. Copying shows the source again, a repeated
    // press reports false, and letting go of Ctrl hides the source once more.
    EXPECT_TRUE(m.setCtrl(true));
    EXPECT_FALSE(m.hidesSource());
    EXPECT_FALSE(m.setCtrl(true));
    EXPECT_TRUE(m.setCtrl(false));
    EXPECT_TRUE(m.hidesSource());
    EXPECT_EQ(m.sourceIndex(), 3);
}

TEST(DragMachineTest, ResizingEitherEnd)
{
    struct Case {
        const char *name;
        bool start;
        std::vector<int> moves;
        int releaseX;
        State state;
        DragEdit expected;
    };
    // The release at 10:42 snaps to 10:40. Ends dragged past each other come back unswapped. An
    // end snapping onto the start, as 9:01 and 9:04 both do, gives ZeroLength.
    const Case cases[] = {
        { "end later", false, { minutes(10, 40) }, minutes(10, 42), State::ResizingEnd,
            { Kind::Resize, 4, 1, -1, minutes(10, 40) } },
        { "start earlier", true, { minutes(8, 12) }, minutes(8, 12), State::ResizingStart,
            { Kind::Resize, 4, 1, minutes(8, 10), -1 } },
        { "end past the start (the write path swaps them)", false, { minutes(8, 0) }, minutes(8, 0),
            State::ResizingEnd, { Kind::Resize, 4, 1, -1, minutes(8, 0) } },
        { "start past the end", true, { minutes(11, 30) }, minutes(11, 30), State::ResizingStart,
            { Kind::Resize, 4, 1, minutes(11, 30), -1 } },
        { "end onto the start", false, { minutes(9, 1) }, minutes(9, 1), State::ResizingEnd,
            { Kind::ZeroLength, 4, 1, -1, minutes(9, 0) } },
        { "end snapping onto the start", false, { minutes(9, 4) }, minutes(9, 4), State::ResizingEnd,
            { Kind::ZeroLength, 4, 1, -1, minutes(9, 0) } },
        { "end past midnight", false, { 25 * 60 }, 25 * 60, State::ResizingEnd,
            { Kind::Resize, 4, 1, -1, minutes(23, 59) } },
    };
    for (const Case &c : cases) {
        DragMachine m(options());
        // The untouched edge comes back as -1 in the DragEdit.
        m.pressEnd(c.start ? kBar.left : kBar.right, c.start, 4, kBar, minutes(9, 0), minutes(10, 0));
        for (int x : c.moves)
            m.move(x, 40);
        EXPECT_EQ(m.state(), c.state) << c.name;
        EXPECT_EQ(m.release(c.releaseX, 40), c.expected) << c.name;
    }
}

TEST(DragMachineTest, BandsAcrossTheBackground)
{
    struct Case {
        const char *name;
        int pressX, pressY;
        bool starts;
        int releaseX;
        DragEdit expected;
    };
    // A leftward band is reported with start before end. A 6-pixel band's 9:06 end snaps to 9:00,
    // giving a Create with equal start and end. A press at y 120 is in row 4, outside the four
    // rows, so it is refused.
    const Case cases[] = {
        { "rightwards", minutes(9, 2), 70, true, minutes(10, 31),
            { Kind::Create, -1, 2, minutes(9, 0), minutes(10, 30) } },
        { "leftwards", minutes(11, 0), 5, true, minutes(10, 0),
            { Kind::Create, -1, 0, minutes(10, 0), minutes(11, 0) } },
        { "5 pixels create nothing", minutes(9, 0), 70, true, minutes(9, 5), {} },
        { "6 pixels do", minutes(9, 0), 70, true, minutes(9, 6),
            { Kind::Create, -1, 2, minutes(9, 0), minutes(9, 0) } },
        { "below the rows", minutes(9, 0), 4 * 30, false, minutes(10, 0), {} },
        { "right of the close time", minutes(23, 59) + 1, 10, false, minutes(10, 0), {} },
    };
    for (const Case &c : cases) {
        DragMachine m(options());
        EXPECT_EQ(m.pressBackground(c.pressX, c.pressY), c.starts) << c.name;
        EXPECT_EQ(m.state(), c.starts ? State::Creating : State::None) << c.name;
        m.move(c.releaseX, c.pressY + 40); // the band stays in its row
        EXPECT_EQ(m.release(c.releaseX, c.pressY + 40), c.expected) << c.name;
    }
}

TEST(DragMachineTest, TheBandLiesInItsRowAndTheIndicatorFollowsTheMovingEdge)
{
    DragMachine m(options());
    // The band keeps its press row although the pointer is at y 100.
    ASSERT_TRUE(m.pressBackground(minutes(9, 0), 40));
    m.move(minutes(10, 0), 100);
    EXPECT_EQ(m.shownBar(), (BoardRect { minutes(9, 0), 34, minutes(10, 0), 55 }));
    EXPECT_EQ(m.indicatorMinute(), minutes(10, 0));
    // Dragging left of the press makes the press minute the right edge, and the indicator follows
    // the pointer to 8:15.
    m.move(minutes(8, 15), 100);
    EXPECT_EQ(m.shownBar(), (BoardRect { minutes(8, 15), 34, minutes(9, 0), 55 }));
    EXPECT_EQ(m.indicatorMinute(), minutes(8, 15));
}

TEST(DragMachineTest, CancelLeavesNothingBehind)
{
    DragMachine m(options());
    m.pressBar(minutes(9, 30), 40, 0, kBar, minutes(9, 0), 60, false);
    m.move(minutes(12, 0), 100);
    // The repaint covers both the original bar and the last ghost, which the move of 150 minutes
    // right and 60 pixels down placed at 11:30 to 12:30, y 94 to 115.
    const BoardRect repaint = m.cancel();
    EXPECT_TRUE(repaint.intersects(kBar));
    EXPECT_TRUE(repaint.intersects({ minutes(11, 30), 94, minutes(12, 30), 115 }));
    EXPECT_EQ(m.state(), State::None);
    EXPECT_TRUE(m.shownBar().isEmpty());
    // After cancel, release yields no edit, and the same holds for the cancelled resize below.
    EXPECT_EQ(m.release(minutes(12, 0), 100), DragEdit {});

    m.pressEnd(kBar.right, false, 0, kBar, minutes(9, 0), minutes(10, 0));
    m.move(minutes(14, 0), 40);
    m.cancel();
    EXPECT_EQ(m.release(minutes(14, 0), 40), DragEdit {});
    EXPECT_TRUE(m.cancel().isEmpty());
}

TEST(DragMachineTest, PersonalModeDropsOnTheDayUnderTheBarsTop)
{
    // Grabbed 20 pixels below the bar's top and let go at y 95: the cursor
    // is in row 3, the bar's top (75) in row 2.
    for (const bool personal : { false, true }) {
        DragMachine m(options(30, true, true, personal));
        m.pressBar(minutes(9, 30), 54, 0, kBar, minutes(9, 0), 60, false);
        m.move(minutes(9, 30), 95);
        const DragEdit e = m.release(minutes(9, 30), 95);
        EXPECT_EQ(e.kind, Kind::Move);
        // Personal mode picks the row under the bar's top; otherwise the row under the pointer is
        // used.
        EXPECT_EQ(e.row, personal ? 2 : 3);
    }
}

TEST(DragMachineTest, StartCarryMovesAtOnce)
{
    DragMachine m(options());
    // startCarry skips the threshold and is Copying because its last argument is true. Releasing
    // at the carry point gives a 12:00 start, so that point counts as the bar's left edge.
    m.startCarry(minutes(12, 0), 70, 2, kBar, minutes(9, 0), 60, true);
    EXPECT_TRUE(m.isDragging());
    EXPECT_EQ(m.state(), State::Copying);
    EXPECT_EQ(m.release(minutes(12, 0), 70), (DragEdit { Kind::Copy, 2, 2, minutes(12, 0), minutes(13, 0) }));
}

TEST(DragMachineTest, AnEndlessScheduleIsDroppedToTheEndOfItsDay)
{
    // A damaged record whose end lies thousands of years after its start.
    DragMachine m(options());
    // An INT_MAX duration does not overflow; the end is clamped to 23:59.
    m.startCarry(minutes(12, 0), 70, 2, kBar, minutes(9, 0), std::numeric_limits<int>::max(), false);
    EXPECT_EQ(m.release(minutes(12, 0), 70), (DragEdit { Kind::Move, 2, 2, minutes(12, 0), minutes(23, 59) }));
}

} // namespace
