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
    key.startMinute = startSecond / 60;
    key.endMinute = endSecond / 60;
    return key;
}

size_t MonthLog::parse(std::string_view data)
{
    ArchiveReader reader(data);
    size_t end = 0;
    while (!reader.atEnd()) {
        ScheduleRecord &record = records.emplaceBack();
        if (!record.read(reader, static_cast<int32_t>(records.size() - 1))) {
            records.popBack(); // a torn record: the complete ones before it are the month
            break;
        }
        keys.push_back(Key::of(record));
        end = reader.position();
    }
    if (bytes.data() != data.data())
        bytes.append(data.substr(0, end));
    return end;
}

bool MonthLog::isPrefixOf(const ReadAt &readAt, int64_t fileSize) const
{
    if (fileSize < static_cast<int64_t>(bytes.size()))
        return false;
    thread_local std::vector<char> chunk(1 << 20);
    for (size_t offset = 0; offset < bytes.size(); offset += chunk.size()) {
        const size_t length = std::min(chunk.size(), bytes.size() - offset);
        if (readAt(static_cast<int64_t>(offset), chunk.data(), length) != static_cast<int64_t>(length)
            || std::memcmp(chunk.data(), bytes.data() + offset, length) != 0)
            return false;
    }
    return true;
}

std::shared_ptr<MonthLog> MonthLog::load(
    const std::string &path, const ReadAt &readAt, int64_t fileSize, bool keep)
{
    std::shared_ptr<MonthLog> log;
    {
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        if (auto *cached = findCached(path))
            log = *cached;
    }
    const auto readRange = [&](int64_t from, std::string &out) {
        out.resize(static_cast<size_t>(fileSize - from));
        // A read error keeps what was read before it (nothing at all when
        // n < 0); the caller tells the user.
        const int64_t n = readAt(from, out.data(), out.size());
        out.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
        return true;
    };
    std::string data;
    if (log && log->isPrefixOf(readAt, fileSize)) {
        // Only what was appended since is read and parsed.
        if (!readRange(static_cast<int64_t>(log->bytes.size()), data))
            return nullptr;
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        log->parse(data);
        return log;
    }
    if (!readRange(0, data))
        return nullptr;
    auto fresh = std::make_shared<MonthLog>();
    // A new log keeps the bytes just read rather than a copy of them.
    fresh->bytes = std::move(data);
    fresh->bytes.resize(fresh->parse(fresh->bytes));
    if (keep) {
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        remember(path, fresh);
    }
    return fresh;
}

void MonthLog::appended(const std::string &path, const std::shared_ptr<MonthLog> &log, size_t knownRecords,
    const ScheduleRecord &record, std::string_view recordBytes)
{
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    std::shared_ptr<MonthLog> *cached = findCached(path);
    // Only a log that still ends where the writer's view ended can take the
    // record; otherwise the next load parses it.
    if (!cached || *cached != log || log->records.size() != knownRecords)
        return;
    log->records.pushBack(record);
    log->keys.push_back(Key::of(record));
    log->bytes.append(recordBytes);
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
