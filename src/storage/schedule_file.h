#pragma once

#include "platform/deny_write_file.h"
#include "storage/month_schedules.h"
#include "storage/schedule_record.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ExtensionComponent;
class MonthReplay;
class MemberDirectory;
struct MonthLog;

// One month of one group's schedules: an append-only log of records in a
// file beside the group file ("sales.group" and March 2008 give
// "sales200803.sch"). Readers never lock. A writer holds the file with
// deny-write for the whole read-check-append sequence, so the index it
// returns is exactly where its record lies.
//
// Write operations return the new record's index, kFailed (-1) or
// kOverlap (-2, a room or piece of equipment is taken at that time).
class ScheduleFile {
public:
    static constexpr int kFailed = -1;
    static constexpr int kOverlap = -2;
    static constexpr uint32_t kMaxTarget = 10000000;
    static constexpr int kLockAttempts = 10;

    // members answers the overlap rule (nullptr: every code is a room);
    // extension is the optional extension component (nullptr: absent).
    explicit ScheduleFile(const MemberDirectory *members = nullptr, ExtensionComponent *extension = nullptr);
    ~ScheduleFile();
    ScheduleFile(const ScheduleFile &) = delete;
    ScheduleFile &operator=(const ScheduleFile &) = delete;

    // "%s%d%02d.sch" of the group path up to its last "." and the month.
    static std::string monthPath(const std::string &groupPath, int year, int month);
    // The month a month file's name gives ("...YYYYMM.sch"); false when the
    // name gives none.
    static bool monthOfPath(const std::string &path, int &year, int &month);
    void setMonth(int year, int month, const std::string &groupPath);
    void setPath(const std::string &path);
    const std::string &path() const { return m_path; }

    // Takes the write hold: up to ten attempts with random pauses while
    // another writer has it (then message 15), message 14 for any other error.
    // Creates a missing file unless told to open only an existing one.
    bool lock(FileCreation creation = FileCreation::CreateIfMissing);
    // Releases the hold; false when none was held.
    bool unlock();
    bool isLocked() const { return m_file.isOpen(); }

    // Appends every complete record of the file. A missing file is an empty
    // month. Reading stops quietly at a torn tail. A read error keeps the
    // records read before it and is shown (readFailed()). A month this
    // process holds already is read only for what was appended since; one
    // read afresh is held for later loads unless keep is false (a reader
    // going through many months once leaves the held months alone).
    bool load(bool keep = true);
    bool readFailed() const { return m_readFailed; }
    void clear();
    bool isLoaded() const { return m_loaded; }
    int recordCount() const { return static_cast<int>(m_count); }
    // Record i (0 <= i < recordCount()), a record of its own.
    ScheduleRecord record(int i) const;
    // Record i with its texts viewing the month as read: no copy, but valid
    // only until this object loads another version of the file, is cleared
    // or goes. For reading many records.
    ScheduleRecord view(int i) const;
    // The records whose stored form holds bytes, in file order (one pass
    // over the month), and those with a text stored in the wide form (which
    // a search for Shift-JIS bytes cannot find).
    std::vector<int> recordsHolding(std::string_view bytes) const;
    std::vector<int> recordsWithWideTexts() const;
    // Whether a later transaction replaced or removed record i (after resolveAll).
    bool isSuperseded(int i) const;
    // Bytes after the last complete record, as the last load found them.
    size_t tornTailBytes() const { return m_tornTailBytes; }
    // Bytes of the complete records, where the tail begins.
    size_t completeBytes() const { return m_completeBytes; }
    // What those bytes are: a torn tail (part of one record at the end, which
    // the next append keeps aside and cuts off) or damage (anything else,
    // which no append touches). Reads them from the file.
    enum class Tail { None, Torn, Damaged };
    Tail inspectTail();

    // Marks every record that a later transaction replaced or removed.
    void resolveAll();
    // The Add record behind a transaction; stops at any record that does not
    // point backwards, so damaged chains cannot loop.
    int chainRoot(int index) const;
    // Whether the schedule of record index was deleted: the record is a
    // Delete, or the latest transaction on its schedule is.
    bool isDeleted(int index) const;

    // Takes the hold and loads unless already loaded; the number of records,
    // or -1. The hold stays for the following append().
    int count();
    // The guarded write (see the class comment).
    int append(ScheduleRecord record);
    // The three transactions. record carries the schedule's data (member,
    // times, texts, colour, flags).
    int add(const ScheduleRecord &record);
    int modify(const ScheduleRecord &record, int index);
    int remove(int index, const StoredText &registrant);

    // The current records (after resolveAll), without copying them.
    MonthSchedules current() const;
    // Copies of the current records of one member (of all members when
    // memberCode is nullopt), in file order. False when the path cannot name
    // a month file.
    bool listForMember(std::vector<ScheduleRecord> &out, const std::optional<StoredText> &memberCode) const;

    // The pause before write-hold attempt n (1..9), in milliseconds; random
    // 0-500 ms unless replaced (tests).
    void setRetryPause(std::function<int(int attempt)> pause) { m_retryPause = std::move(pause); }

    // Where an unreadable tail was kept before the last append cut it off
    // (empty when none was).
    const std::string &savedTailPath() const { return m_savedTailPath; }

    // Whether the last add, modify or remove that failed already told the
    // user why (the file is busy, cannot be opened, or the target is out of
    // range): callers then show no general write error of their own.
    bool failureShown() const { return m_failureShown; }

private:
    friend class ScheduleFileRepair;
    void showFailure(int message);

    bool overlaps(const ScheduleRecord &record);
    void applyExtensionHook(ScheduleRecord &record);
    bool readTail(std::string &tail);
    bool prepareEnd();
    void reportDamage(int64_t offset) const;
    void reportInconsistency(int index);

    const MemberDirectory *m_members;
    ExtensionComponent *m_extension;
    std::string m_path;
    DenyWriteFile m_file;
    bool m_loaded = false;
    bool m_inconsistencyReported = false;
    // The records: the first m_count of the shared log of this file.
    std::shared_ptr<MonthLog> m_log;
    size_t m_count = 0;
    // Which of the m_count records were superseded (after resolveAll); often
    // shared with the log and other views of it.
    std::shared_ptr<const MonthReplay> m_replay;
    bool m_readFailed = false;
    size_t m_tornTailBytes = 0;
    size_t m_completeBytes = 0;
    std::string m_savedTailPath;
    std::function<int(int)> m_retryPause;
    mutable bool m_failureShown = false;
};
