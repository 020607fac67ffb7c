/*
 * Exercises ClockFace, the geometry and time arithmetic behind the clock popup, without a window.
 * A face is sized by resize and set by setTime. Its hands are found with handAt and moved with
 * dragTo, stepHour or stepMinute. In every case shown, the hour stays in 0 to 23 and minutes carry
 * into hours. Angles are degrees clockwise from twelve o'clock.
 */
#include "board/popups/clock_face.h"

#include <gtest/gtest.h>

namespace {

using Hand = ClockFace::Hand;
using Point = ClockFace::Point;

ClockFace clockAt(int hour, int minute)
{
    ClockFace face;
    face.resize(150, 150);
    face.setTime(hour, minute);
    return face;
}

// The point of the dial at an angle, well inside the face; tests aim at
// the middle of a minute, as points are whole pixels.
Point dial(const ClockFace &face, double degrees)
{
    return face.pointAt(degrees, 40);
}

TEST(ClockFace, GeometryFollowsTheClientSize)
{
    ClockFace face;
    face.resize(150, 150);
    // A 150 pixel square puts the centre at (75, 75); the other lengths and pen widths are pinned
    // at this size.
    EXPECT_EQ(face.centre(), (Point { 75, 75 }));
    EXPECT_EQ(face.radius(), 67);
    EXPECT_EQ(face.clipRadius(), 65);
    EXPECT_EQ(face.hourLength(), 39);
    EXPECT_EQ(face.minuteLength(), 58);
    EXPECT_EQ(face.tickRadius(), 52);
    EXPECT_EQ(face.hourPenWidth(), 3);
    EXPECT_EQ(face.minutePenWidth(), 2);
    // At 40 pixels the hour and minute pens thin to 2 and 1.
    face.resize(40, 40);
    EXPECT_EQ(face.hourPenWidth(), 2);
    EXPECT_EQ(face.minutePenWidth(), 1);
    // Points are floored on both axes, as the dial is drawn.
    EXPECT_EQ(face.pointAt(0, 10), (Point { 20, 10 }));
    // The 40 pixel face has its centre at (20, 20): zero degrees points up to (20, 10) and ninety
    // degrees right to (30, 20), so angles run clockwise from twelve.
    EXPECT_EQ(face.pointAt(90, 10), (Point { 30, 20 }));
    EXPECT_EQ(face.pointAt(180, 10), (Point { 20, 30 }));
}

struct TimeCase {
    int hour, minute;
    int handHour;
    bool pm;
};

class ClockFaceTimes : public testing::TestWithParam<TimeCase> { };

TEST_P(ClockFaceTimes, SetFromOutside)
{
    const ClockFace face = clockAt(GetParam().hour, GetParam().minute);
    EXPECT_EQ(face.handHour(), GetParam().handHour);
    EXPECT_EQ(face.isPm(), GetParam().pm);
    // hour() brings any input into 0 to 23, so -1 becomes 23 and 36 becomes 12. handHour is that
    // hour modulo 12, and isPm holds from 12 on.
    EXPECT_EQ(face.hour(), ((GetParam().hour % 24) + 24) % 24);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockFaceTimes,
    testing::Values(TimeCase { 0, 0, 0, false }, TimeCase { 11, 59, 11, false }, TimeCase { 12, 0, 0, true },
        TimeCase { 23, 5, 11, true }, TimeCase { 24, 0, 0, false }, TimeCase { 36, 0, 0, true },
        TimeCase { -1, 0, 11, true }));

TEST(ClockFace, TheMinuteHandDraggedPastTwelveCarriesIntoTheHourAndBack)
{
    ClockFace face = clockAt(11, 55);
    ASSERT_EQ(face.handAt(face.minuteTip()), Hand::Minute);
    // 33 degrees is minute 5 at six degrees a minute. Passing twelve from minute 55 carries 11
    // into 12, which also makes it afternoon. Going back to 333 degrees, minute 55, carries back
    // to 11.
    EXPECT_TRUE(face.dragTo(Hand::Minute, dial(face, 33)));
    EXPECT_EQ(face.hour(), 12);
    EXPECT_EQ(face.minute(), 5);
    EXPECT_TRUE(face.isPm());
    EXPECT_TRUE(face.dragTo(Hand::Minute, dial(face, 333)));
    EXPECT_EQ(face.hour(), 11);
    EXPECT_EQ(face.minute(), 55);
}

struct DragCase {
    int hour, minute;
    Hand hand;
    double degrees;
    int hourAfter, minuteAfter;
};

class ClockFaceDrags : public testing::TestWithParam<DragCase> { };

TEST_P(ClockFaceDrags, GiveTheTimeOfTheAngle)
{
    const DragCase &c = GetParam();
    ClockFace face = clockAt(c.hour, c.minute);
    face.dragTo(c.hand, dial(face, c.degrees));
    EXPECT_EQ(face.hour(), c.hourAfter);
    EXPECT_EQ(face.minute(), c.minuteAfter);
}

// Minute angles give floor(angle / 6) and hour angles floor(angle / 30), so 91 degrees is minute
// 15 and 95 degrees is hour 3. Hour drags over twelve step between 11 and 12 or between 23 and 0,
// so 1:00 dragged to 350 degrees gives 23:00. Hand::None changes nothing.
INSTANTIATE_TEST_SUITE_P(Table, ClockFaceDrags,
    testing::Values(DragCase { 9, 0, Hand::Minute, 91, 9, 15 }, // in the middle: no carry
        DragCase { 9, 45, Hand::Minute, 359.5, 9, 59 }, // 45 is not above 50
        DragCase { 9, 55, Hand::Minute, 3, 10, 0 }, DragCase { 0, 5, Hand::Minute, 357, 23, 59 },
        DragCase { 9, 30, Hand::Hour, 95, 3, 30 }, DragCase { 11, 0, Hand::Hour, 15, 12, 0 },
        DragCase { 12, 0, Hand::Hour, 345, 11, 0 }, DragCase { 1, 0, Hand::Hour, 350, 23, 0 },
        DragCase { 23, 10, Hand::Hour, 35, 1, 10 }, DragCase { 5, 0, Hand::None, 90, 5, 0 }));

TEST(ClockFace, APressTakesTheHandWhoseTipIsWithinFivePixelsTheMinuteHandFirst)
{
    ClockFace face = clockAt(3, 15); // both hands point near three o'clock
    const Point minute = face.minuteTip();
    // The tip test is per axis, not a circle: an offset of 5 on both axes, about 7 pixels away,
    // still hits, while 6 on one axis misses.
    EXPECT_EQ(face.handAt({ minute.x + 5, minute.y - 5 }), Hand::Minute);
    EXPECT_EQ(face.handAt({ minute.x + 6, minute.y }), Hand::None);
    const Point hour = face.hourTip();
    // The hour tip is nearer the centre than the minute tip, so a press on it picks the hour hand
    // even though the minute hand is tried first.
    EXPECT_EQ(face.handAt(hour), Hand::Hour);
    EXPECT_EQ(face.handAt(face.centre()), Hand::None);
}

struct StepCase {
    int hour, minute;
    bool hourHand;
    int delta;
    int hourAfter, minuteAfter;
};

class ClockFaceSteps : public testing::TestWithParam<StepCase> { };

TEST_P(ClockFaceSteps, WrapAndCarry)
{
    const StepCase &c = GetParam();
    ClockFace face = clockAt(c.hour, c.minute);
    if (c.hourHand)
        face.stepHour(c.delta);
    else
        face.stepMinute(c.delta);
    EXPECT_EQ(face.hour(), c.hourAfter);
    EXPECT_EQ(face.minute(), c.minuteAfter);
}

// Hour steps wrap 23 to 0 and back. Minute steps carry into the hour, so 23:59 plus one minute
// wraps to 0:00 and 11:59 becomes 12:00.
INSTANTIATE_TEST_SUITE_P(Table, ClockFaceSteps,
    testing::Values(StepCase { 11, 0, true, 1, 12, 0 }, StepCase { 12, 0, true, -1, 11, 0 },
        StepCase { 23, 0, true, 1, 0, 0 }, StepCase { 0, 0, true, -1, 23, 0 },
        StepCase { 9, 59, false, 1, 10, 0 }, StepCase { 10, 0, false, -1, 9, 59 },
        StepCase { 23, 59, false, 1, 0, 0 }, StepCase { 11, 59, false, 1, 12, 0 }));

TEST(ClockFace, TheFrameStaysSquareAndAtLeastThirtyPixels)
{
    // The frame takes the larger side, so 20 by 80 becomes 80 square, and it is raised to 30 when
    // both sides are smaller.
    EXPECT_EQ(ClockFace::squareSide(20, 80), 80);
    EXPECT_EQ(ClockFace::squareSide(10, 10), 30);
    EXPECT_EQ(ClockFace::squareSide(150, 149), 150);
}

} // namespace
