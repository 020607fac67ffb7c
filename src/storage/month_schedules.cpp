/*
 * Turns a shared MonthLog plus a list of file indexes into the schedules a caller sees. stored()
 * and view() map schedule position k to record fileIndex(k) in the log, and copies() detaches each
 * record from the log's bytes. of() serializes records back to back into one fresh in-memory log,
 * so schedule k is file record k.
 */
#include "storage/month_schedules.h"

#include "storage/month_log.h"

MonthSchedules::MonthSchedules(std::shared_ptr<const MonthLog> log, std::vector<int32_t> indexes)
    : m_log(std::move(log))
    , m_indexes(std::make_shared<const std::vector<int32_t>>(std::move(indexes)))
{
}

MonthSchedules MonthSchedules::of(const std::vector<ScheduleRecord> &records)
{
    std::string bytes;
    std::vector<int32_t> indexes;
    for (const ScheduleRecord &record : records) {
        // Indexes run 0, 1, 2… in step with the records appended to bytes.
        indexes.push_back(static_cast<int32_t>(indexes.size()));
        bytes += record.serialized();
    }
    auto log = std::make_shared<MonthLog>();
    log->parse(bytes);
    return MonthSchedules(std::move(log), std::move(indexes));
}

std::string_view MonthSchedules::stored(int k) const
{
    // The returned bytes live in the log, which m_log keeps alive.
    return m_log->recordBytes(static_cast<size_t>(fileIndex(k)));
}

ScheduleRecord MonthSchedules::view(int k) const
{
    return m_log->view(static_cast<size_t>(fileIndex(k)));
}

std::vector<ScheduleRecord> MonthSchedules::copies() const
{
    std::vector<ScheduleRecord> out;
    out.reserve(static_cast<size_t>(size()));
    for (int k = 0; k < size(); ++k) {
        const ScheduleRecord shown = view(k);
        out.push_back(shown); // a copy owns its texts
    }
    return out;
}

bool MonthSchedules::operator==(const MonthSchedules &other) const
{
    if (size() != other.size())
        return false;
    // Within one log a record's bytes never change: the indexes tell.
    if (m_log == other.m_log)
        return m_indexes == other.m_indexes || *m_indexes == *other.m_indexes;
    for (int k = 0; k < size(); ++k) {
        // Across two logs, both the file position and the stored bytes must match, so equal
        // records at different positions compare unequal.
        if (fileIndex(k) != other.fileIndex(k) || stored(k) != other.stored(k))
            return false;
    }
    return true;
}
