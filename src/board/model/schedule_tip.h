#pragma once

#include "board/model/board_rect.h"

#include <string>

struct ScheduleItem;

// The tip the day view shows under the mouse: over an overlap mark a notice,
// over a bar its one-line summary.
struct ScheduleTip {
    std::string text; // empty: no tip
    BoardRect area; // content pixels; the tip goes when the mouse leaves it

    bool operator==(const ScheduleTip &) const = default;

    // "9:00～10:30 " and the content: "[仮登録]" first for a tentative
    // schedule, times only when the content is withheld, nothing for a
    // schedule whose texts are withheld. twelve gives 12-hour times (0 and
    // 12 read 12).
    static std::string summary(const ScheduleItem &item, bool twelve);
    static int displayHour(int hour, bool twelve);
};
