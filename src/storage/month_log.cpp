#include "storage/month_log.h"

#include "storage/archive.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <utility>

namespace {

// Few months are open at once: the displayed one, a reference group's, the
// one being written.
constexpr size_t kCachedFiles = 8;

std::mutex g_cacheMutex;
std::list<std::pair<std::string, std::shared_ptr<MonthLog>>> g_cache; // most recent first

std::shared_ptr<MonthLog> *findCached(const std::string &path)
{
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->first == path) {
            g_cache.splice(g_cache.begin(), g_cache, it);
            return &g_cache.front().second;
        }
    }
    return nullptr;
}

void remember(const std::string &path, std::shared_ptr<MonthLog> log)
{
    if (auto *cached = findCached(path)) {
        *cached = std::move(log);
        return;
    }
    g_cache.emplace_front(path, std::move(log));
    if (g_cache.size() > kCachedFiles)
        g_cache.pop_back();
}

int16_t minuteOf(int32_t second)
{
    return static_cast<int16_t>(second / 60);
}

} // namespace

MonthLog::Key MonthLog::Key::of(const ScheduleRecord &record)
{
    Key key;
    key.target = record.target;
    key.kind = record.kindByte();
    int64_t startDay = 0, endDay = 0;
    int32_t startSecond = 0, endSecond = 0;
    key.timesValid
        = record.start.dayAndSecond(startDay, startSecond) && record.end.dayAndSecond(endDay, endSecond);
    key.startDay = static_cast<int32_t>(startDay);
    key.startMinute = minuteOf(startSecond);
    key.endMinute = minuteOf(endSecond);
    key.memberHash = hashOf(record.memberCode);
    key.hasWideText = record.content.isWide() || record.remarks.isWide() || record.registrant.isWide()
        || record.memberCode.isWide() || record.protection.isWide();
    return key;
}

uint16_t MonthLog::Key::hashOf(const StoredText &memberCode)
{
    // Codes compare by their Shift-JIS bytes, so they are hashed in that form.
    const std::string wide = memberCode.isWide() ? memberCode.cp932() : std::string();
    const std::string_view bytes = memberCode.isWide() ? std::string_view(wide) : memberCode.bytes();
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<uint16_t>(hash ^ (hash >> 16));
}

const MonthLog::Block &MonthLog::blockOf(size_t record) const
{
    if (m_blocks.size() == 1)
        return *m_blocks.front();
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), record,
        [](size_t r, const std::unique_ptr<Block> &block) { return r < block->firstRecord; });
    return **(after - 1);
}

std::string_view MonthLog::recordBytes(size_t i) const
{
    const Block &block = blockOf(i);
    const size_t end = i + 1 < m_offsets.size() ? m_offsets[i + 1] : m_end;
    return block.bytes.view().substr(m_offsets[i] - block.fileOffset, end - m_offsets[i]);
}

ScheduleRecord MonthLog::view(size_t i) const
{
    ScheduleRecord record;
    ArchiveReader reader(recordBytes(i));
    record.read(reader, static_cast<int32_t>(i), true);
    return record;
}

const std::vector<MonthLog::OnDay> &MonthLog::startingOn(int32_t day)
{
    for (; m_indexedByDay < m_keys.size(); ++m_indexedByDay) {
        const Key &key = m_keys[m_indexedByDay];
        if (key.timesValid) {
            m_byDay[key.startDay].push_back(
                { static_cast<uint32_t>(m_indexedByDay), key.startMinute, key.endMinute, key.memberHash });
        }
    }
    static const std::vector<OnDay> none;
    const auto found = m_byDay.find(day);
    return found == m_byDay.end() ? none : found->second;
}

namespace {

// The position in needle of its byte that is rarest in sample: the byte the
// search looks for first.
size_t rarestByte(std::string_view needle, std::string_view sample)
{
    size_t counts[256] = {};
    for (const char c : sample)
        ++counts[static_cast<unsigned char>(c)];
    size_t rarest = 0;
    for (size_t i = 1; i < needle.size(); ++i) {
        if (counts[static_cast<unsigned char>(needle[i])]
            < counts[static_cast<unsigned char>(needle[rarest])])
            rarest = i;
    }
    return rarest;
}

} // namespace

std::vector<uint32_t> MonthLog::recordsHolding(std::string_view needle, size_t count) const
{
    std::vector<uint32_t> found;
    if (needle.empty() || m_blocks.empty())
        return found;
    // memchr for the needle's rarest byte, then a comparison: far quicker
    // than any skip table on text this varied.
    const size_t pivot = rarestByte(needle, firstBytes().substr(0, 64 << 10));
    const char wanted = needle[pivot];
    size_t record = 0;
    for (const auto &block : m_blocks) {
        if (block->firstRecord >= count)
            break;
        const std::string_view bytes = block->bytes.view();
        size_t at = pivot; // where the pivot byte of a match starting at 0 lies
        while (at < bytes.size()) {
            const void *hit = std::memchr(bytes.data() + at, wanted, bytes.size() - at);
            if (!hit)
                break;
            const size_t start = size_t(static_cast<const char *>(hit) - bytes.data()) - pivot;
            at = start + pivot + 1;
            if (start + needle.size() > bytes.size() || bytes.compare(start, needle.size(), needle) != 0)
                continue;
            // The record the match begins in (records lie in file order).
            const size_t offset = block->fileOffset + start;
            while (record + 1 < m_offsets.size() && m_offsets[record + 1] <= offset)
                ++record;
            if (record >= count)
                return found;
            found.push_back(static_cast<uint32_t>(record));
            // The rest of this record need not be searched.
            const size_t next = record + 1 < m_offsets.size() ? m_offsets[record + 1] : m_end;
            at = std::max(at, next - block->fileOffset + pivot);
        }
    }
    return found;
}

std::string_view MonthLog::firstBytes() const
{
    return m_blocks.empty() ? std::string_view() : m_blocks.front()->bytes.view();
}

size_t MonthLog::parse(std::string_view bytes)
{
    Bytes copy { std::make_unique_for_overwrite<char[]>(bytes.size()), bytes.size() };
    std::copy(bytes.begin(), bytes.end(), copy.data.get());
    return parse(std::move(copy));
}

size_t MonthLog::parse(Bytes bytes)
{
    auto block = std::make_unique<Block>();
    block->firstRecord = static_cast<uint32_t>(m_keys.size());
    block->fileOffset = static_cast<uint32_t>(m_end);
    block->bytes = std::move(bytes);
    ArchiveReader reader(block->bytes.view());
    size_t end = 0;
    ScheduleRecord record;
    while (!reader.atEnd()) {
        // Texts are read as views: nothing is copied to learn the key.
        if (!record.read(reader, static_cast<int32_t>(m_keys.size()), true))
            break; // a torn record: the complete ones before it are the month
        m_keys.push_back(Key::of(record));
        m_offsets.push_back(static_cast<uint32_t>(m_end + end));
        end = reader.position();
    }
    if (end == 0)
        return 0;
    block->bytes.size = end; // a torn tail is read again by the next load
    m_end += end;
    m_blocks.push_back(std::move(block));
    return end;
}

bool MonthLog::matches(const ReadAt &readAt, size_t from, size_t to) const
{
    thread_local std::vector<char> chunk(1 << 20);
    // The file is read a chunk at a time and compared with every block the
    // chunk covers (every append adds a small block).
    auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), from,
        [](size_t offset, const std::unique_ptr<Block> &b) { return offset < b->fileOffset; });
    if (block != m_blocks.begin())
        --block;
    for (size_t offset = from; offset < to;) {
        const size_t length = std::min(chunk.size(), to - offset);
        if (readAt(static_cast<int64_t>(offset), chunk.data(), length) != static_cast<int64_t>(length))
            return false;
        const size_t chunkEnd = offset + length;
        for (size_t at = offset; at < chunkEnd;) {
            while (block != m_blocks.end() && (*block)->fileOffset + (*block)->bytes.size <= at)
                ++block;
            if (block == m_blocks.end())
                return false; // beyond what the log knows
            const std::string_view bytes = (*block)->bytes.view();
            const size_t end = std::min(chunkEnd, (*block)->fileOffset + bytes.size());
            if (std::memcmp(
                    chunk.data() + (at - offset), bytes.data() + (at - (*block)->fileOffset), end - at)
                != 0)
                return false;
            at = end;
        }
        offset = chunkEnd;
    }
    return true;
}

bool MonthLog::isPrefixOf(const ReadAt &readAt, int64_t fileSize) const
{
    return fileSize >= static_cast<int64_t>(m_end) && matches(readAt, 0, m_end);
}

bool MonthLog::isUnchanged(const ReadAt &readAt, const FileStamp &stamp) const
{
    // File times tick coarsely: a rewrite of the same size right after this
    // process read or wrote the file may leave the stamp as it was. The
    // first and the last bytes are read as well; a small file is read whole.
    constexpr size_t kSample = 16 << 10;
    if (!stamp.isKnown() || !(stamp == m_stamp) || stamp.size < static_cast<int64_t>(m_end))
        return false;
    if (m_end <= 2 * kSample)
        return matches(readAt, 0, m_end);
    return matches(readAt, 0, kSample) && matches(readAt, m_end - kSample, m_end);
}

std::shared_ptr<MonthLog> MonthLog::load(
    const std::string &path, const ReadAt &readAt, const FileStamp &stamp, bool keep)
{
    const int64_t fileSize = stamp.size;
    std::shared_ptr<MonthLog> log;
    {
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        if (auto *cached = findCached(path))
            log = *cached;
    }
    // A read error keeps what was read before it (nothing at all when n < 0);
    // the caller tells the user.
    const auto readFrom = [&](int64_t from) {
        const auto length = static_cast<size_t>(fileSize - from);
        Bytes out { std::make_unique_for_overwrite<char[]>(length), length };
        const int64_t n = readAt(from, out.data.get(), length);
        out.size = static_cast<size_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(length)));
        return out;
    };
    if (log && (log->isUnchanged(readAt, stamp) || log->isPrefixOf(readAt, fileSize))) {
        // Only what was appended since is read and parsed.
        Bytes appended = readFrom(static_cast<int64_t>(log->m_end));
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        log->parse(std::move(appended));
        log->m_stamp = stamp;
        return log;
    }
    auto fresh = std::make_shared<MonthLog>();
    // The whole file is read into one block, which the records then view.
    fresh->parse(readFrom(0));
    fresh->m_stamp = stamp;
    if (keep) {
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        remember(path, fresh);
    }
    return fresh;
}

void MonthLog::appended(const std::string &path, const std::shared_ptr<MonthLog> &log, size_t knownRecords,
    std::string_view recordBytes, const FileStamp &stamp)
{
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    std::shared_ptr<MonthLog> *cached = findCached(path);
    // Only a log that still ends where the writer's view ended can take the
    // record; otherwise the next load parses it.
    if (!cached || *cached != log || log->recordCount() != knownRecords)
        return;
    // The record follows the log's bytes directly: a torn tail was cut first.
    log->m_stamp = log->parse(recordBytes) == recordBytes.size() ? stamp : FileStamp();
}

void MonthLog::forget(const std::string &path)
{
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->first == path) {
            g_cache.erase(it);
            return;
        }
    }
}
