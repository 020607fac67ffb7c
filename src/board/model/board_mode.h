#pragma once

// What the board shows: one day of every member (List), one member's month
// with a row per day (Personal), or the calendar component, which paints its
// own window (Calendar: the day view paints nothing then).
enum class BoardMode { List = 0, Personal = 1, Calendar = 2 };
