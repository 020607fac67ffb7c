#pragma once

#include "storage/schedule_record.h"

#include <memory>
#include <vector>

// An append-only sequence of records in blocks of fixed size: records never
// move once added (ScheduleFile hands out references to them), and a month of
// a hundred thousand records takes a hundred allocations, not tens of
// thousands.
class RecordChunks {
public:
    static constexpr size_t kChunkSize = 1024;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const ScheduleRecord &operator[](size_t i) const { return m_chunks[i / kChunkSize][i % kChunkSize]; }
    ScheduleRecord &operator[](size_t i) { return m_chunks[i / kChunkSize][i % kChunkSize]; }

    // A default record at the end, to be filled in place.
    ScheduleRecord &emplaceBack()
    {
        if (m_size == m_chunks.size() * kChunkSize)
            m_chunks.push_back(std::make_unique<ScheduleRecord[]>(kChunkSize));
        return (*this)[m_size++];
    }
    void pushBack(const ScheduleRecord &record) { emplaceBack() = record; }
    // Drops the last record (one that could not be read whole).
    void popBack() { (*this)[--m_size] = ScheduleRecord(); }

private:
    std::vector<std::unique_ptr<ScheduleRecord[]>> m_chunks;
    size_t m_size = 0;
};
