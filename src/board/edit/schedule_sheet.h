#pragma once

#include "storage/schedule_record.h"

#include <string>

// What the property sheet of a schedule shows. Content and remarks stay
// empty for a schedule whose texts are withheld (unless it is tentative,
// whose mark shares the withheld bit).
struct ScheduleSheet {
    std::string when; // long date of the start, then the times
    std::string content;
    std::string remarks;
    std::string registrant;
    std::string updated; // long date of the last change

    static ScheduleSheet of(const ScheduleRecord &record);
};
