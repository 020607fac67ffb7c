#pragma once

#include "storage/schedule_record.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

// The parsed records of one month file as this process last read it, shared
// by every ScheduleFile of that file. A month file only grows between writes,
// so the next load re-reads the bytes, checks that the known part is
// unchanged and parses only what was appended; anything else (a repair,
// another program rewriting it) starts a new log. Records never change once
// parsed and a deque keeps their addresses, so a log only grows and a
// ScheduleFile sees a stable prefix of it.
struct MonthLog {
    std::string bytes; // of the complete records parsed so far
    std::deque<ScheduleRecord> records;

    // Parses complete records from bytes[from..]; returns the offset after
    // the last complete one.
    size_t parseFrom(std::string_view fileBytes, size_t from);

    // The log for the file now holding fileBytes: the cached one when the
    // file still begins with what it knows (extended by the rest), else a
    // new one. Thread-compatible: objects of one file stay on one thread.
    static std::shared_ptr<MonthLog> forFile(const std::string &path, std::string_view fileBytes);
    // Records a successful append so the next load need not parse it again.
    static void appended(const std::string &path, const std::shared_ptr<MonthLog> &log, size_t knownRecords,
        const ScheduleRecord &record, std::string_view recordBytes);
    // Forgets a file (after it was rewritten in place).
    static void forget(const std::string &path);
};
