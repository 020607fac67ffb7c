#include "board/model/overlap_marks.h"

#include "board/model/day_geometry.h"
#include "board/model/day_schedule_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using Span = std::pair<int, int>; // start and end minute

void collect(const DayScheduleList &list, int rowCount, std::vector<std::vector<Span>> &rows)
{
    for (const ScheduleItem &item : list.items()) {
        if (item.visible && item.row >= 0 && item.row < rowCount)
            rows[item.row].emplace_back(item.startMinute, item.endMinute);
    }
    for (int i = 0; i < list.childCount(); ++i)
        collect(list.child(i), rowCount, rows);
}

} // namespace

void OverlapMarks::clear()
{
    m_intervals.clear();
    m_rowStart.clear();
}

void OverlapMarks::compute(const DayScheduleList &list, int rowCount)
{
    clear();
    if (rowCount <= 0)
        return;
    std::vector<std::vector<Span>> rows(rowCount);
    collect(list, rowCount, rows);
    m_rowStart.reserve(rowCount + 1);
    // One number per start or end: the minute times two, plus one for a
    // start, so that ends sort before starts of the same minute: schedules
    // that only touch (one ends when the next begins) do not overlap, as for
    // the rooms' overlap rule.
    std::vector<int64_t> edges;
    for (const std::vector<Span> &spans : rows) {
        m_rowStart.push_back(static_cast<int>(m_intervals.size()));
        edges.clear();
        for (const Span &span : spans) {
            const int64_t start = std::min(span.first, span.second), end = std::max(span.first, span.second);
            if (start < end) {
                edges.push_back(start * 2 + 1);
                edges.push_back(end * 2);
            }
        }
        std::sort(edges.begin(), edges.end());
        int covering = 0;
        int64_t markStart = 0;
        for (const int64_t edge : edges) {
            const int64_t minute = edge >> 1; // floor, for negative minutes too
            if (edge & 1) {
                if (++covering == 2)
                    markStart = minute;
            } else if (--covering == 1 && markStart < minute) {
                m_intervals.push_back({ static_cast<int>(markStart), static_cast<int>(minute) });
            }
        }
    }
    m_rowStart.push_back(static_cast<int>(m_intervals.size()));
}

std::span<const OverlapMarks::Interval> OverlapMarks::row(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return std::span<const Interval>(m_intervals)
        .subspan(m_rowStart[row], m_rowStart[row + 1] - m_rowStart[row]);
}

bool OverlapMarks::contains(int x, int y, const DayGeometry &geometry) const
{
    const int r = geometry.rowOfY(y, rowCount());
    for (const Interval &mark : row(r)) {
        if (x >= geometry.xOfMinute(mark.startMinute) && x < geometry.xOfMinute(mark.endMinute))
            return true;
    }
    return false;
}
