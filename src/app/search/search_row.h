#pragma once

#include "storage/schedule_record.h"

#include <string>

class CGroup;

// One line of the search results as the dialog lists it and schedctl
// prints it: when, whose, what.
struct SearchRow {
    static constexpr const char *kUnknownMember = "?????";

    // "2026年1月5日(月) 9:00～10:00": the start's date and weekday, its
    // time, then the end time.
    std::string when;
    // The display name of the schedule's member, "?????" when the group has
    // no member with its code.
    std::string member;
    std::string content;

    bool operator==(const SearchRow &) const = default;

    static SearchRow of(const ScheduleRecord &record, const CGroup &group);
    static std::string whenText(const ScheduleRecord &record);
};
