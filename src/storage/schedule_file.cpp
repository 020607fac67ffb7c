/*
 * Implements one month's schedule file: reading its records into a shared log, working out which
 * records later transactions supersede, and appending Add, Modify and Delete records under a
 * deny-write hold. Writers go add/modify/remove, then count(), which takes the hold through lock()
 * and loads, then append(). append() checks the target, refuses overlaps, runs the extension hook,
 * lets prepareEnd() settle the bytes after the last record, writes and syncs, releases the hold
 * and reports the new bytes to MonthLog. Readers call load() without the hold. m_completeBytes and
 * m_tornTailBytes, set by load(), are what inspectTail() and prepareEnd() work from.
 */
#include "storage/schedule_file.h"

#include "platform/text_codec.h"

#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "res/format.h"
#include "res/message_texts.h"
#include "res/strings.h"
#include "storage/member_directory.h"
#include "storage/month_log.h"
#include "storage/month_replay.h"
#include "storage/record_scan.h"
#include "storage/side_file.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace {

// Message numbers shown through the prompter when taking the write hold fails, and when a replay
// finds an inconsistent record.
constexpr int kMessageWriteBusy = 15;
constexpr int kMessageWriteOpenFailed = 14;
constexpr int kMessageInconsistent = 57381;
// Commands passed to the extension component's parseCommand, and the size of the buffer it fills
// with protected content.
constexpr int kExtensionAskReady = 23;
constexpr int kExtensionProtectContent = 15;
constexpr size_t kExtensionBufferSize = 1024;

// The attempt number is ignored: every pause is uniform in 0..500 ms inclusive, drawn from a
// generator seeded once per thread so threads share no state.
int randomPause(int)
{
    static thread_local std::mt19937 generator(std::random_device {}());
    return std::uniform_int_distribution<int>(0, 500)(generator);
}

} // namespace

ScheduleFile::ScheduleFile(const MemberDirectory *members, ExtensionComponent *extension)
    : m_members(members)
    , m_extension(extension)
    , m_retryPause(randomPause)
{
}

ScheduleFile::~ScheduleFile() = default;

// Takes the group path up to its last dot and adds the year and a two-digit month: "sales.group",
// 2008, 3 gives "sales200803.sch". A path without a dot gives "200803.sch".
std::string ScheduleFile::monthPath(const std::string &groupPath, int year, int month)
{
    const size_t dot = groupPath.rfind('.');
    const std::string stem = dot == std::string::npos ? std::string() : groupPath.substr(0, dot);
    return res::format("%s%d%02d.sch", stem.c_str(), year, month);
}

bool ScheduleFile::monthOfPath(const std::string &path, int &year, int &month)
{
    // The name needs at least six digits before the suffix, so anything shorter than ten
    // characters is refused at once.
    constexpr std::string_view suffix = ".sch";
    if (path.size() < suffix.size() + 6)
        return false;
    // The suffix is compared without case, so "sales200803.SCH" gives 2008 and 3.
    std::string lower = path.substr(path.size() - suffix.size());
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != suffix)
        return false;
    const std::string digits = path.substr(path.size() - suffix.size() - 6, 6);
    // Checking the six characters for digits first keeps std::stoi from throwing on them. Only the
    // month is range-checked: "200813" is refused, while any four-digit year passes.
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    year = std::stoi(digits.substr(0, 4));
    month = std::stoi(digits.substr(4, 2));
    return month >= 1 && month <= 12;
}

void ScheduleFile::setMonth(int year, int month, const std::string &groupPath)
{
    setPath(monthPath(groupPath, year, month));
}

void ScheduleFile::setPath(const std::string &path)
{
    m_path = path;
}

bool ScheduleFile::lock(FileCreation creation)
{
    // Only a sharing violation is retried. With kLockAttempts at 10 there are ten opens and at
    // most nine pauses, then the busy message is shown.
    for (int attempt = 1;; ++attempt) {
        switch (m_file.open(m_path, creation)) {
        case FileOpenResult::Ok:
            return true;
        case FileOpenResult::SharingViolation:
            if (attempt >= kLockAttempts) {
                showFailure(kMessageWriteBusy);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(m_retryPause(attempt)));
            break;
        // Not retried: the damage message is shown at offset 0 and the hold is not taken.
        case FileOpenResult::NotRegular: // a pipe or a device is no month file
            reportDamage(0);
            return false;
        default:
            showFailure(kMessageWriteOpenFailed);
            return false;
        }
    }
}

void ScheduleFile::showFailure(int message)
{
    // Setting m_failureShown tells callers through failureShown() that the user has already seen
    // why the write failed.
    Prompter::current().showMessage(message, PromptIcon::Information);
    m_failureShown = true;
}

bool ScheduleFile::unlock()
{
    if (!m_file.isOpen())
        return false;
    m_file.close();
    return true;
}

void ScheduleFile::clear()
{
    // After this, the next count() reloads the month. The path, any hold, the saved tail path and
    // the once-only inconsistency flag are all kept.
    m_log.reset();
    m_count = 0;
    m_loaded = false;
    m_replay.reset();
    m_tornTailBytes = 0;
    m_completeBytes = 0;
    m_readFailed = false;
}

bool ScheduleFile::load(bool keep)
{
    // Under the write hold the held file is read; otherwise the file is
    // opened for reading only, for the length of the load. Either way only
    // a regular file is read, and only as far as it reached at the start.
    ReadOnlyFile reader;
    MonthLog::ReadAt readAt;
    std::function<int()> readError;
    FileStamp stamp;
    // Under the hold the stamp is taken from the held file as it is. Nobody else can write while
    // the hold lasts.
    if (m_file.isOpen()) {
        readAt = [this](int64_t offset, char *buffer, size_t length) {
            return m_file.readAt(offset, buffer, length);
        };
        readError = [this] { return m_file.lastError(); };
        stamp = m_file.stamp();
    } else {
        switch (reader.open(m_path)) {
        case FileOpenResult::Ok:
            break;
        case FileOpenResult::NotFound:
            return true; // an empty month
        default:
            return false;
        }
        readAt = [&reader](int64_t offset, char *buffer, size_t length) {
            return reader.readAt(offset, buffer, length);
        };
        readError = [&reader] { return reader.lastError(); };
        // Taken before reading: a write during the read changes it.
        stamp = reader.stamp();
        // The smaller of the stamped and the current size bounds what is read, so bytes appended
        // while the load runs are not counted.
        stamp.size = std::min(stamp.size, reader.size());
    }
    const int64_t size = stamp.size;
    // Refusing here leaves the earlier m_log and m_count untouched, so a failed load keeps
    // whatever was loaded before.
    if (size < 0 || size > kLargestReadFile)
        return false;
    std::shared_ptr<MonthLog> log = MonthLog::load(m_path, readAt, stamp, keep);
    if (!log)
        return false;
    m_log = std::move(log);
    m_count = m_log->recordCount();
    m_completeBytes = m_log->byteCount();
    // m_tornTailBytes is the file size minus the bytes the log took as complete records. For
    // example, 200 bytes with 183 complete gives 17. The min keeps it at zero when the log counts
    // more bytes than the size.
    m_tornTailBytes = static_cast<size_t>(size) - std::min(static_cast<size_t>(size), m_completeBytes);
    m_loaded = true;
    // The error is checked only after MonthLog::load, so it covers a failure in any of the reads
    // that load made.
    if (const int error = readError(); error != 0) {
        // The records before the error stand; the month is shown as far as
        // it could be read, and no writer appends behind unread bytes.
        m_readFailed = true;
        MonthLog::forget(m_path);
        Prompter::current().show(
            res::format(res::text::monthReadFailed, m_path.c_str(), std::strerror(error)),
            PromptIcon::Exclamation, PromptButtons::Ok);
    }
    return true;
}

ScheduleRecord ScheduleFile::record(int i) const
{
    const ScheduleRecord shown = view(i);
    ScheduleRecord copy = shown; // a copy owns its texts (a returned view would not)
    return copy;
}

ScheduleRecord ScheduleFile::view(int i) const
{
    // There is no bounds check: m_log must be set and i within the log's records.
    return m_log->view(static_cast<size_t>(i));
}

std::vector<int> ScheduleFile::recordsHolding(std::string_view bytes) const
{
    if (!m_log)
        return {};
    // The search is limited to the first m_count records, so records appended after this view was
    // taken are not reported.
    const std::vector<uint32_t> found = m_log->recordsHolding(bytes, m_count);
    return std::vector<int>(found.begin(), found.end());
}

std::vector<int> ScheduleFile::recordsWithWideTexts() const
{
    std::vector<int> found;
    for (size_t i = 0; i < m_count; ++i) {
        if (m_log->key(i).hasWideText)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

bool ScheduleFile::isSuperseded(int i) const
{
    // False for a negative index and before resolveAll() has set a replay.
    return i >= 0 && m_replay && m_replay->isSuperseded(static_cast<size_t>(i), m_count);
}

int ScheduleFile::chainRoot(int start) const
{
    return m_log ? MonthReplay::chainRoot(*m_log, start, m_count) : start;
}

bool ScheduleFile::isDeleted(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_count)
        return false;
    if (m_log->key(size_t(index)).kind == uint8_t(RecordKind::Delete))
        return true;
    const int root = chainRoot(index);
    bool deleted = false;
    // Every later Modify or Delete whose target lies before it and shares this record's root
    // overwrites the result, so the last one wins. With Add 0, Modify 3 and Delete 5 all on root
    // 0, the result is true. A Modify at 7 on the same root would make it false. A negative root
    // starts the walk at 1.
    for (size_t n = size_t(std::max(root, 0)) + 1; n < m_count; ++n) {
        const MonthLog::Key &key = m_log->key(n);
        const bool replaces
            = key.kind == uint8_t(RecordKind::Modify) || key.kind == uint8_t(RecordKind::Delete);
        if (replaces && static_cast<uint32_t>(key.target) < n && chainRoot(key.target) == root)
            deleted = key.kind == uint8_t(RecordKind::Delete);
    }
    return deleted;
}

void ScheduleFile::resolveAll()
{
    if (!m_log) {
        // An empty replay lets isSuperseded() answer false for every index when nothing was
        // loaded.
        m_replay = std::make_shared<MonthReplay>();
        return;
    }
    // The log's replay, carried forward to this view when every transaction
    // points backwards; otherwise this view is replayed on its own.
    std::shared_ptr<MonthReplay> &shared = m_log->replay;
    if (!shared)
        shared = std::make_shared<MonthReplay>();
    if (shared->pointsBackwards() && shared->applied() < m_count)
        shared->extend(*m_log, m_count);
    if (shared->pointsBackwards()) {
        m_replay = shared;
        return;
    }
    // Only a view replayed on its own can report an inconsistency, and this object reports at most
    // one.
    auto own = std::make_shared<MonthReplay>();
    own->extend(*m_log, m_count);
    m_replay = own;
    if (own->firstInconsistent() >= 0)
        reportInconsistency(own->firstInconsistent());
}

void ScheduleFile::reportInconsistency(int index)
{
    if (m_inconsistencyReported)
        return;
    // Stays set for the object's life, since clear() does not reset it.
    m_inconsistencyReported = true;
    Prompter::current().show(
        res::format(res::message(kMessageInconsistent), index), PromptIcon::Stop, PromptButtons::Ok);
}

int ScheduleFile::count()
{
    // A month loaded earlier without the hold is counted as is. append() clears and reloads in
    // that case so the index it hands back is right.
    if (!m_loaded && !m_file.isOpen()) {
        if (!lock())
            return kFailed;
        if (!load()) {
            // On a load failure the hold is released, so a failed count() never leaves the file
            // held.
            unlock();
            return kFailed;
        }
    }
    return static_cast<int>(m_count);
}

bool ScheduleFile::overlaps(const ScheduleRecord &candidate)
{
    resolveAll();
    const MonthLog::Key wanted = MonthLog::Key::of(candidate);
    // A candidate whose start cannot be read never clashes, nor does one in
    // a month never read.
    if (!wanted.timesValid || !m_log)
        return false;
    const int candidateRoot = candidate.isModify() ? chainRoot(candidate.target) : -1;
    // Only records of the same day can clash (records whose times cannot be
    // read never do). The cheap tests on the keys first: the times, the
    // member's hash; the record itself is read only for a likely clash.
    for (const MonthLog::OnDay &other : m_log->startingOn(wanted.startDay)) {
        if (other.record >= m_count)
            break; // beyond this view of the file
        // Intervals are half-open, [s, e). Take s=600, e=660: a candidate starting at 630 clashes
        // by the first test, and one running 540-610 clashes by the second. One ending exactly at
        // 600 does not clash.
        const int s = other.startMinute, e = other.endMinute;
        const bool clashes = (s <= wanted.startMinute && e > wanted.startMinute)
            || (s > wanted.startMinute && s < wanted.endMinute);
        // A record with an empty or reversed interval is never a clash. Members are compared by
        // hash first, and by the real code only at the end, because different codes can share a
        // hash.
        if (s >= e || !clashes || other.memberHash != wanted.memberHash)
            continue;
        const int i = static_cast<int>(other.record);
        if (isSuperseded(i))
            continue;
        if (candidate.isModify()) {
            if (i == candidate.target)
                continue;
            const MonthLog::Key &key = m_log->key(other.record);
            const bool replaces
                = key.kind == uint8_t(RecordKind::Modify) || key.kind == uint8_t(RecordKind::Delete);
            // For a Modify, any version of the schedule being modified, the target itself or a
            // record on the same chain, is not a clash with it.
            if ((replaces ? chainRoot(key.target) : i) == candidateRoot)
                continue; // an older version of the same schedule
        }
        if (view(i).memberCode == candidate.memberCode)
            return true;
    }
    return false;
}

void ScheduleFile::applyExtensionHook(ScheduleRecord &r)
{
    if (!m_extension || !(r.isAdd() || r.isModify()))
        return;
    // A non-zero answer means the component is not ready, and the record is left as it is.
    if (m_extension->parseCommand(kExtensionAskReady, 0, 0) != 0)
        return;
    const int mode = m_members ? m_members->restrictionMode(r.memberCode) : 0;
    // Content is replaced only when the record carries protection or its member's restriction mode
    // is 1 to 3.
    if (r.protection.empty() && !(mode >= 1 && mode <= 3))
        return;
    char buffer[kExtensionBufferSize] = {};
    m_extension->parseCommand(kExtensionProtectContent, 7, reinterpret_cast<intptr_t>(buffer));
    // The last byte is forced to a terminator in case the component filled the whole buffer.
    buffer[kExtensionBufferSize - 1] = '\0';
    // The component writes Shift-JIS, as it reads every text.
    r.content = StoredText::fromStored(buffer);
}

bool ScheduleFile::readTail(std::string &tail)
{
    // Without the hold the size is -1, which is below any byte count, so the call fails. It also
    // fails when the file is shorter than the records loaded, or when the read comes up short.
    const int64_t size = m_file.isOpen() ? m_file.size() : -1;
    if (size < static_cast<int64_t>(m_completeBytes))
        return false;
    tail.assign(static_cast<size_t>(size) - m_completeBytes, '\0');
    return tail.empty()
        || m_file.readAt(static_cast<int64_t>(m_completeBytes), tail.data(), tail.size())
        == static_cast<int64_t>(tail.size());
}

ScheduleFile::Tail ScheduleFile::inspectTail()
{
    std::string tail;
    // Nothing past the records, and the first bytes look like a record (or there are none): there
    // is no tail to judge.
    if (m_tornTailBytes == 0 && (m_count == 0 || recordscan::startsWithRecord(m_log->firstBytes())))
        return Tail::None;
    if (m_count > 0 && !recordscan::startsWithRecord(m_log->firstBytes()))
        return Tail::Damaged; // what was read as records is something else
    // Under the hold only the tail is read. Otherwise the whole file is read afresh, and a file
    // that shrank below the loaded records counts as damage.
    if (m_file.isOpen()) {
        if (!readTail(tail))
            return Tail::Damaged;
    } else {
        std::string bytes;
        if (readWholeFile(m_path, bytes) != FileOpenResult::Ok || bytes.size() < m_completeBytes)
            return Tail::Damaged;
        tail = bytes.substr(m_completeBytes);
    }
    // With no records loaded, the tail is the start of the file and must look like the beginning
    // of a record to count as torn.
    switch (recordscan::classifyTail(tail, m_count == 0)) {
    case recordscan::Tail::None:
        return Tail::None;
    case recordscan::Tail::Torn:
        return Tail::Torn;
    default:
        return Tail::Damaged;
    }
}

void ScheduleFile::reportDamage(int64_t offset) const
{
    Prompter::current().show(
        res::format(res::text::monthFileDamaged, m_path.c_str(), static_cast<long long>(offset)),
        PromptIcon::Stop, PromptButtons::Ok);
    // m_failureShown is mutable, so this const report can still record that the user was told.
    m_failureShown = true;
}

// Appends go only behind records read from byte 0. An interrupted write
// leaves part of one record at the end: a record appended behind it could
// never be read back, so it is kept in a file beside the month (written and
// synced first) and cut off. Anything else unreadable is damage, left byte
// for byte as it is for the repair tool.
bool ScheduleFile::prepareEnd()
{
    if (m_readFailed)
        return false; // shown by the load
    std::string tail;
    // The size is read under the hold, so it cannot change between this check and the append.
    const int64_t size = m_file.size();
    if (size == static_cast<int64_t>(m_completeBytes)
        && (m_count == 0 || recordscan::startsWithRecord(m_log->firstBytes())))
        return true;
    if (m_count > 0 && !recordscan::startsWithRecord(m_log->firstBytes())) {
        reportDamage(0);
        return false;
    }
    if (!readTail(tail))
        return false;
    if (recordscan::classifyTail(tail, m_count == 0) != recordscan::Tail::Torn) {
        reportDamage(static_cast<int64_t>(m_completeBytes));
        return false;
    }
    // The tail is saved beside the month before the cut. If no path comes back, nothing is cut and
    // the append is abandoned.
    m_savedTailPath = keepBeside(m_path, "tail", tail);
    if (m_savedTailPath.empty())
        return false;
    return m_file.truncate(static_cast<int64_t>(m_completeBytes));
}

int ScheduleFile::append(ScheduleRecord r)
{
    // The cast makes a negative target a huge value, so it is refused too: -1 becomes 4294967295,
    // which is above kMaxTarget.
    if ((r.isModify() || r.isDelete()) && static_cast<uint32_t>(r.target) > kMaxTarget) {
        Prompter::current().show(
            res::format(res::text::invalidTransactionTarget, r.target), PromptIcon::Stop, PromptButtons::Ok);
        m_failureShown = true;
        return kFailed;
    }
    // The index handed back must be where the record lands: the records
    // must have been read under the hold.
    if (!m_file.isOpen()) {
        clear();
        if (count() < 0)
            return kFailed;
    }
    // Without a member directory, every member code refuses overlaps. A Delete is never checked.
    const bool refusesOverlap = !m_members || !m_members->allowsOverlap(r.memberCode);
    if (!r.isDelete() && refusesOverlap && overlaps(r)) {
        unlock();
        return kOverlap;
    }
    applyExtensionHook(r);

    const size_t known = m_count;
    // The index is set before serializing, so the stored record names its own position, m_count.
    r.index = static_cast<int32_t>(known);
    const std::string bytes = r.serialized();
    if (!prepareEnd()) {
        unlock();
        return kFailed;
    }
    const bool written = m_file.append(bytes) && m_file.sync();
    // m_completeBytes is the end of the file once prepareEnd() has succeeded, so cutting back to
    // it removes any partly written record.
    if (!written && m_file.isOpen()) // leave no half record behind
        m_file.truncate(static_cast<int64_t>(m_completeBytes));
    // The stamp is taken after the sync and before the release, so it describes the file as this
    // append left it.
    const FileStamp stamp = written ? m_file.stamp() : FileStamp();
    const bool released = unlock();
    if (!written || !released)
        return kFailed;
    // The shared log learns the new bytes from the stamp, so later loads in this process can build
    // on them.
    MonthLog::appended(m_path, m_log, known, bytes, stamp);
    return static_cast<int>(known);
}

int ScheduleFile::add(const ScheduleRecord &source)
{
    // m_failureShown is reset first so failureShown() speaks only of this call. count() takes the
    // hold and loads before append() checks anything.
    m_failureShown = false;
    ScheduleRecord r = source;
    r.setKind(RecordKind::Add);
    if (count() < 0)
        return kFailed;
    return append(r);
}

int ScheduleFile::modify(const ScheduleRecord &source, int index)
{
    m_failureShown = false;
    ScheduleRecord r = source;
    r.setKind(RecordKind::Modify);
    if (count() < 0)
        return kFailed;
    // The target is the chain root of index, so a Modify of a later version still points at the
    // schedule's Add record.
    r.target = chainRoot(index);
    return append(r);
}

int ScheduleFile::remove(int index, const StoredText &registrant)
{
    m_failureShown = false;
    // A Delete carries only the registrant and the update time. Every other field keeps its
    // default.
    ScheduleRecord r;
    r.registrant = registrant;
    r.updated = DateTime::now();
    r.setKind(RecordKind::Delete);
    if (count() < 0)
        return kFailed;
    r.target = chainRoot(index);
    return append(r);
}

MonthSchedules ScheduleFile::current() const
{
    std::vector<int32_t> indexes;
    if (!m_log)
        return {};
    indexes.reserve(m_count);
    // MonthSchedules gets the indices of the records not superseded, in file order, and shares
    // m_log rather than copying records.
    for (size_t n = 0; n < m_count; ++n) {
        if (!isSuperseded(static_cast<int>(n)))
            indexes.push_back(static_cast<int32_t>(n));
    }
    return MonthSchedules(m_log, std::move(indexes));
}

bool ScheduleFile::listForMember(
    std::vector<ScheduleRecord> &out, const std::optional<StoredText> &memberCode) const
{
    if (m_path.size() < 9)
        return false;
    // Room is reserved for 16 records when one member is asked for, and for every record
    // otherwise.
    out.reserve(out.size() + (memberCode ? 16 : m_count));
    for (size_t n = 0; n < m_count; ++n) {
        if (isSuperseded(static_cast<int>(n)))
            continue;
        const ScheduleRecord r = view(static_cast<int>(n));
        if (memberCode && r.memberCode != *memberCode)
            continue;
        // Pushing the view stores a copy, and a copy owns its texts, so the list outlives later
        // loads.
        out.push_back(r);
    }
    return true;
}
