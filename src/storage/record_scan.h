#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Judging bytes of a month file that the loader could not take as records.
// The loader reads as far as records parse; what lies after the last
// complete record is either a torn tail (an interrupted append left part of
// one record at the end of the file) or damage (anything else: a broken
// length in the middle, a file that is no month file at all). Only a torn
// tail may be cut by a writer; damage is left as it is for the repair tool.
namespace recordscan {

// Bytes of the smallest record: the fixed part and five empty texts.
constexpr size_t kSmallestRecord = 56 + 5;

enum class Fit {
    Complete, // a whole record with a plausible layout and dates
    Cut, // plausible as far as it goes, but the data ends inside it
    Implausible, // no record of any writer looks like this
};

// Tries a record at offset; end is set to where a complete one ends.
Fit recordAt(std::string_view data, size_t offset, size_t &end);

// The first offset in [from, data.size()) where a complete plausible record
// starts that is followed by another one or by the end of the data;
// npos when there is none.
size_t nextRecordStart(std::string_view data, size_t from);

enum class Tail { None, Torn, Damaged };

// What the bytes after the last complete record are. atStart: no complete
// record lies before them, so they are the start of the file, and must look
// like the beginning of a record to be taken for a torn one. Short bytes
// after complete records are always a torn tail.
Tail classifyTail(std::string_view tail, bool atStart);

// Whether a file (its first bytes) begins with a plausible record: one that
// does not is no month file, whatever the loader made of it.
bool startsWithRecord(std::string_view fileStart);

// Every record that can be read, past damaged stretches: resynchronised on
// the next plausible record after each one. A stretch dropped between
// records most likely held one record (one broken length); a placeholder
// record takes its place so that the indices the later records point to
// stay right. A stretch at the end is a torn tail and is dropped.
struct Salvage {
    struct Gap {
        size_t offset = 0;
        size_t length = 0;
    };
    std::string kept; // the readable records, byte for byte, and placeholders
    size_t records = 0; // records read (placeholders not counted)
    size_t placeholders = 0;
    std::vector<Gap> dropped;
};
Salvage salvage(std::string_view file);

} // namespace recordscan
