#pragma once

#include "platform/deny_write_file.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MonthReplay;

// The records of one month file as this process last read it, shared by
// every ScheduleFile of that file. A month file only grows between writes,
// so the next load checks that the file still begins with the bytes the log
// knows and parses only what was appended; anything else (a repair, another
// program rewriting it) starts a new log.
//
// The log keeps the file's bytes as read, in blocks that never move: the
// first load's whole file, then one block per later load or append. A record
// is its bytes in a block; what replay and the overlap rule read of it is
// kept beside, in a small key, so that walking a large month neither parses
// texts nor leaves the cache. A record read from the log views its block:
// its texts are not copied. A log only grows, so a ScheduleFile sees a
// stable prefix of it. Objects of one file stay on one thread.
struct MonthLog {
    struct Key {
        int32_t target = 0;
        int32_t startDay = 0; // from 1899-12-30
        int16_t startMinute = 0, endMinute = 0; // of the day, seconds dropped
        uint8_t kind = 0;
        bool timesValid : 1 = false; // start and end readable as day and time
        bool hasWideText : 1 = false; // a text stored in the wide form
        uint16_t memberHash = 0; // of the member code: equal codes, equal hashes

        static Key of(const ScheduleRecord &record);
        static uint16_t hashOf(const StoredText &memberCode);
    };

    // Reads [offset, offset + length) of the file into buffer; the number of
    // bytes read, short at its end or where a read error stopped it, -1 when
    // nothing could be read. The records before an error are kept.
    using ReadAt = std::function<int64_t(int64_t offset, char *buffer, size_t length)>;

    size_t recordCount() const { return m_keys.size(); }
    // Bytes of the complete records, from the start of the file.
    size_t byteCount() const { return m_end; }
    const Key &key(size_t i) const { return m_keys[i]; }
    // The stored form of record i.
    std::string_view recordBytes(size_t i) const;
    // The records whose times are readable and start on a day, in file order,
    // with what the overlap rule compares first. Indexed on first use:
    // readers never need it.
    struct OnDay {
        uint32_t record = 0;
        int16_t startMinute = 0, endMinute = 0;
        uint16_t memberHash = 0;
    };
    const std::vector<OnDay> &startingOn(int32_t day);
    // Record i with its texts viewing the log's bytes: valid while the log lives.
    ScheduleRecord view(size_t i) const;
    // The records among the first count whose stored form holds bytes, in
    // file order: one pass over the month's bytes.
    std::vector<uint32_t> recordsHolding(std::string_view bytes, size_t count) const;
    // The first bytes of the file (those of the first block).
    std::string_view firstBytes() const;

    // Bytes read from the file, not initialised before the read.
    struct Bytes {
        std::unique_ptr<char[]> data;
        size_t size = 0;
        std::string_view view() const { return std::string_view(data.get(), size); }
    };
    // Takes bytes that follow the complete records as a new block, keeps the
    // complete records at its start and returns how many bytes they take.
    size_t parse(Bytes block);
    size_t parse(std::string_view bytes);
    // Whether the file, of fileSize bytes, still begins with the log's bytes.
    bool isPrefixOf(const ReadAt &readAt, int64_t fileSize) const;
    // The cheap test: the stamp is the one the log last knew, and the file's
    // first and last known bytes are still those of the log.
    bool isUnchanged(const ReadAt &readAt, const FileStamp &stamp) const;

    // The log for the file now at path, of stamp.size bytes (the stamp taken
    // before reading): the cached one, extended by what was appended, when
    // the file still begins with what it knows; else one parsed from the
    // whole file, and cached unless keep is false (a reader that goes
    // through many months once). nullptr when the file cannot be read.
    // Whether the file still begins with what the log knows is read from
    // the file, unless the stamp and a sample of the bytes show that nobody
    // wrote to it since this process last read or wrote it.
    static std::shared_ptr<MonthLog> load(
        const std::string &path, const ReadAt &readAt, const FileStamp &stamp, bool keep = true);
    // Records a successful append so the next load need not parse it again;
    // stamp is the file's, taken after the append under the write hold.
    static void appended(const std::string &path, const std::shared_ptr<MonthLog> &log, size_t knownRecords,
        std::string_view recordBytes, const FileStamp &stamp);
    // Forgets a file (after it was rewritten in place).
    static void forget(const std::string &path);

    // The replay of the records so far, carried forward by every view that
    // resolves more of them (see MonthReplay).
    std::shared_ptr<MonthReplay> replay;

private:
    struct Block {
        uint32_t firstRecord = 0; // of the records that lie in it
        uint32_t fileOffset = 0; // where its bytes lie in the file
        Bytes bytes;
    };
    const Block &blockOf(size_t record) const;
    // Whether the file's bytes [from, to) are the log's.
    bool matches(const ReadAt &readAt, size_t from, size_t to) const;

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<Key> m_keys; // one per record
    std::vector<uint32_t> m_offsets; // where each record starts in the file
    std::unordered_map<int32_t, std::vector<OnDay>> m_byDay; // see startingOn()
    size_t m_indexedByDay = 0; // records in m_byDay
    size_t m_end = 0; // where the complete records end
    FileStamp m_stamp; // the file's when its bytes were last known
};
