#pragma once

#include <span>
#include <cstdint>
#include <utility>
#include <vector>

class DayGeometry;
class DayScheduleList;

// Where the shown schedules of a row overlap in time: every stretch of time
// that two or more visible items of one row cover is one mark (the items of a
// reference member's child list count in its row). A sweep over the sorted
// starts and ends finds them, so a row of n items takes n log n time and at
// most n marks however many of them overlap. Rows are never compared with
// each other.
class OverlapMarks {
public:
    struct Interval {
        int startMinute = 0; // the later start
        int endMinute = 0; // the earlier end
        bool operator==(const Interval &) const = default;
    };

    // Recomputes the marks of rows 0 .. rowCount - 1 from a list and its
    // child lists.
    void compute(const DayScheduleList &list, int rowCount);
    void clear();

    int rowCount() const { return static_cast<int>(m_rowStart.empty() ? 0 : m_rowStart.size() - 1); }
    // The marks of one row, in time order, apart from each other (empty for
    // a row out of range).
    std::span<const Interval> row(int row) const;
    int total() const { return static_cast<int>(m_intervals.size()); }

    // Whether a content point lies on a mark (the marks span their whole row).
    bool contains(int x, int y, const DayGeometry &geometry) const;

private:
    using Span = std::pair<int, int>; // start and end minute
    // Rows whose times span more minutes than four per schedule plus this
    // are sorted rather than counted.
    static constexpr int64_t kCountingRange = 4 * 1440;
    void sweepRow(std::vector<Span> &spans);
    void sweepSorted(const std::vector<Span> &spans);

    std::vector<Interval> m_intervals; // row by row
    std::vector<int> m_rowStart; // first interval of each row, and one past the last
};
