#pragma once

#include "storage/schedule_record.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct MonthLog;

// The current schedules of a month as one load found them: the records no
// later transaction replaced or removed, in file order. They are not copied:
// each refers to its bytes in the month as read, which this object keeps
// alive (copies share them). Cheap to copy and to hand around.
class MonthSchedules {
public:
    MonthSchedules() = default;
    MonthSchedules(std::shared_ptr<const MonthLog> log, std::vector<int32_t> indexes);
    // A month made in memory: a file holding these records in this order,
    // none replacing another.
    static MonthSchedules of(const std::vector<ScheduleRecord> &records);

    int size() const { return static_cast<int>(m_indexes ? m_indexes->size() : 0); }
    bool empty() const { return size() == 0; }
    // The position of schedule k's record in its file.
    int fileIndex(int k) const { return (*m_indexes)[static_cast<size_t>(k)]; }
    // The stored form of schedule k's record.
    std::string_view stored(int k) const;
    // Schedule k's record; its texts view the month's bytes, so it is valid
    // while this object (or a copy) lives. Copy it to keep it longer.
    ScheduleRecord view(int k) const;
    // Every schedule as a record of its own.
    std::vector<ScheduleRecord> copies() const;
    // What keeps the bytes of stored() alive.
    std::shared_ptr<const void> keeper() const { return m_log; }

    // Whether both hold the same records: the same load's, or equal bytes.
    bool operator==(const MonthSchedules &other) const;

private:
    std::shared_ptr<const MonthLog> m_log;
    std::shared_ptr<const std::vector<int32_t>> m_indexes;
};
