#pragma once

#include "storage/schedule_record.h"

#include <string>
#include <vector>

class CGroup;

// The schedules of the members that a group's reference members point to,
// read from the referenced groups' month files: what the board's child lists
// show in the referring members' rows.
class ReferenceMonths {
public:
    struct Member {
        int row = -1; // the reference member's row in the open group
        StoredText code; // the referenced member's code in its own group
        std::vector<ScheduleRecord> records; // its current schedules of the month
    };

    // One entry per resolved reference member of the group, in row order.
    // A month file that is missing or unreadable gives no schedules; each
    // referenced file is read once however many members point into it.
    static std::vector<Member> load(const CGroup &group, int year, int month);
};
