#pragma once

#include "board/edit/drag_machine.h"

// Keyboard editing of the selected schedule: Shift+Left/Right moves it to
// the previous or next time the mouse could drop it on, Alt+Left/Right does
// the same with its end. The result is the edit a drag would produce, so it
// runs through the same questions, rules and write.
class KeyEdit {
public:
    // The nearest time before (direction < 0) or after minute that snapping
    // keeps as it is: with both ByFive and ByFiveEx 9:00 steps to 9:10, 9:10
    // back to 9:00. minute itself when there is none within the day.
    static int step(int minute, int direction, bool byFive, bool byFiveEx);

    // The edit for one key press on the item at index in row, whose start
    // and end are minutes of its day and whose length is duration minutes.
    // Kind None when the schedule cannot go further (the day's ends) or its
    // end would reach its start.
    static DragEdit edit(int index, int row, int startMinute, int endMinute, int duration, bool changeEnd,
        int direction, bool byFive, bool byFiveEx);
};
