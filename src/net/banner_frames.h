#pragma once

// The frames of the banner placeholder, one per display state:
//   1 waiting: two dots in turn and a blank, every 300 ms;
//   2 error: the red label flashing on a 100 ms tick over a cycle of 23;
//   3 nothing to show: the logo, still.
namespace bannerframe {

enum class Picture { None, ErrorLabel, Logo, DotOn, DotOff };

// The timer of a state in milliseconds; 0 for none.
int intervalMs(int state);
// The counter after one tick.
int next(int state, int counter);
// Whether the tick that brought the counter to this value repaints.
bool repaints(int state, int counter);
// What a paint shows at this counter.
Picture picture(int state, int counter);

} // namespace bannerframe
