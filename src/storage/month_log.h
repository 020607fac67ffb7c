#pragma once

#include "storage/record_chunks.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parsed records of one month file as this process last read it, shared
// by every ScheduleFile of that file. A month file only grows between writes,
// so the next load checks that the file still begins with the bytes the log
// knows and parses only what was appended; anything else (a repair, another
// program rewriting it) starts a new log. Records never change once parsed
// and keep their addresses, so a log only grows and a ScheduleFile sees a
// stable prefix of it. Objects of one file stay on one thread.
struct MonthLog {
    // What replay and the overlap rule read of each record, kept apart from
    // the texts so that walking a large month stays within the cache.
    struct Key {
        int32_t target = 0;
        uint8_t kind = 0;
        bool timesValid = false; // start and end readable as day and time
        int32_t startDay = 0; // from 1899-12-30
        int32_t startMinute = 0, endMinute = 0; // of the day, seconds dropped

        static Key of(const ScheduleRecord &record);
    };

    // Reads [offset, offset + length) of the file into buffer; the number of
    // bytes read, short at its end or where a read error stopped it, -1 when
    // nothing could be read. The records before an error are kept.
    using ReadAt = std::function<int64_t(int64_t offset, char *buffer, size_t length)>;

    std::string bytes; // of the complete records parsed so far
    RecordChunks records;
    std::vector<Key> keys; // one per record

    // Parses the complete records at the start of data and keeps their
    // bytes; returns how many bytes they take.
    size_t parse(std::string_view data);
    // Whether the file, of fileSize bytes, still begins with bytes.
    bool isPrefixOf(const ReadAt &readAt, int64_t fileSize) const;

    // The log for the file now at path: the cached one, extended by what was
    // appended, when the file still begins with what it knows; else one
    // parsed from the whole file, and cached unless keep is false (a reader
    // that goes through many months once). nullptr when the file cannot be
    // read.
    static std::shared_ptr<MonthLog> load(
        const std::string &path, const ReadAt &readAt, int64_t fileSize, bool keep = true);
    // Records a successful append so the next load need not parse it again.
    static void appended(const std::string &path, const std::shared_ptr<MonthLog> &log, size_t knownRecords,
        const ScheduleRecord &record, std::string_view recordBytes);
    // Forgets a file (after it was rewritten in place).
    static void forget(const std::string &path);
};
