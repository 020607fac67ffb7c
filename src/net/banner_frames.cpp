/*
 * Pure functions behind the banner placeholder's animation. The widget starts its timer from
 * intervalMs, moves its counter with next on each tick, asks repaints whether that tick needs a
 * paint, and lets picture choose what the paint draws.
 */
#include "net/banner_frames.h"

namespace bannerframe {

namespace {

constexpr int kWaitingFrames = 3;
constexpr int kErrorLast = 22;

} // namespace

int intervalMs(int state)
{
    switch (state) {
    case 1:
        return 300;
    case 2:
        return 100;
    default:
        return 0;
    }
}

int next(int state, int counter)
{
    if (state == 1)
        return (counter + 1) % kWaitingFrames;
    if (state == 2)
        return counter >= kErrorLast ? 0 : counter + 1;
    return 0;
}

bool repaints(int state, int counter)
{
    if (state == 2)
        return (counter >= 0 && counter <= 7) || counter == 14 || counter == 19;
    return true;
}

Picture picture(int state, int counter)
{
    switch (state) {
    case 1:
        return counter == 0 ? Picture::DotOn : counter == 1 ? Picture::DotOff : Picture::None;
    case 2:
        return counter == 0 || counter == 2 || counter == 4 || counter == 6 || counter == 14
            ? Picture::ErrorLabel
            : Picture::None;
    case 3:
        return Picture::Logo;
    default:
        return Picture::None;
    }
}

} // namespace bannerframe
