/*
 * Builds a current schedule record for one day, in December 2026 unless another year and month are
 * given, with start and end times on that day and the given flags, content and colour.
 */
#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <string>

// A current schedule of a month as the board receives it.
inline ScheduleRecord boardRecord(const std::string &member, int day, int h1, int m1, int h2, int m2,
    uint32_t flags = 0, const std::string &content = "会議", uint32_t colour = 0x00FFCC99, int year = 2026,
    int month = 12)
{
    ScheduleRecord r;
    r.kindAndFlags = flags;
    r.memberCode = member;
    r.content = content;
    r.colour = colour;
    r.start = DateTime::fromFields(year, month, day, h1, m1);
    r.end = DateTime::fromFields(year, month, day, h2, m2);
    return r;
}
