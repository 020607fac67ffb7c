#include "storage/month_log.h"

#include "storage/archive.h"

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

size_t MonthLog::parseFrom(std::string_view fileBytes, size_t from)
{
    ArchiveReader reader(fileBytes);
    reader.seek(from);
    size_t end = from;
    while (!reader.atEnd()) {
        ScheduleRecord record;
        if (!record.read(reader, static_cast<int32_t>(records.size())))
            break; // a torn record: the complete ones before it are the month
        records.push_back(std::move(record));
        end = reader.position();
    }
    bytes.append(fileBytes.substr(from, end - from));
    return end;
}

std::shared_ptr<MonthLog> MonthLog::forFile(const std::string &path, std::string_view fileBytes)
{
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    std::shared_ptr<MonthLog> *cached = findCached(path);
    if (cached) {
        MonthLog &log = **cached;
        const bool stillPrefix = fileBytes.size() >= log.bytes.size()
            && std::memcmp(fileBytes.data(), log.bytes.data(), log.bytes.size()) == 0;
        if (stillPrefix) {
            log.parseFrom(fileBytes, log.bytes.size());
            return *cached;
        }
    }
    auto fresh = std::make_shared<MonthLog>();
    fresh->parseFrom(fileBytes, 0);
    remember(path, fresh);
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
    log->records.push_back(record);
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
