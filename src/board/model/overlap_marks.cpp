#include "board/model/overlap_marks.h"

#include "board/model/day_geometry.h"
#include "board/model/day_schedule_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

void collect(const DayScheduleList &list, int rowCount, std::vector<std::vector<std::pair<int, int>>> &rows)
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
    for (std::vector<Span> &spans : rows) {
        m_rowStart.push_back(static_cast<int>(m_intervals.size()));
        sweepRow(spans);
    }
    m_rowStart.push_back(static_cast<int>(m_intervals.size()));
}

// The stretches of one row covered by two schedules or more. Schedules
// that only touch (one ends when the next begins) do not overlap, as for
// the rooms' overlap rule: at one minute, ends count before starts.
void OverlapMarks::sweepRow(std::vector<Span> &spans)
{
    int low = 0, high = 0;
    size_t counted = 0;
    for (Span &span : spans) {
        if (span.first > span.second)
            std::swap(span.first, span.second);
        if (span.first == span.second)
            continue;
        low = counted ? std::min(low, span.first) : span.first;
        high = counted ? std::max(high, span.second) : span.second;
        ++counted;
    }
    if (counted < 2)
        return;
    // Minutes lie within a day or a few: count starts and ends per minute
    // and sweep the minutes (linear); a row whose times lie far apart is
    // sorted instead.
    const int64_t range = int64_t(high) - low + 1;
    if (range > int64_t(4 * counted) + kCountingRange) {
        sweepSorted(spans);
        return;
    }
    std::vector<int> starts(static_cast<size_t>(range)), ends(static_cast<size_t>(range));
    for (const Span &span : spans) {
        if (span.first == span.second)
            continue;
        ++starts[size_t(span.first - low)];
        ++ends[size_t(span.second - low)];
    }
    int covering = 0;
    int markStart = 0;
    for (int64_t i = 0; i < range; ++i) {
        const int minute = static_cast<int>(low + i);
        const int before = covering;
        covering -= ends[size_t(i)];
        if (before >= 2 && covering < 2 && markStart < minute)
            m_intervals.push_back({ markStart, minute });
        const int beforeStarts = covering;
        covering += starts[size_t(i)];
        if (beforeStarts < 2 && covering >= 2)
            markStart = minute;
    }
}

void OverlapMarks::sweepSorted(const std::vector<Span> &spans)
{
    // One number per start or end: the minute times two, plus one for a
    // start, so that ends sort before starts of the same minute.
    std::vector<int64_t> edges;
    edges.reserve(spans.size() * 2);
    for (const Span &span : spans) {
        if (span.first < span.second) {
            edges.push_back(int64_t(span.first) * 2 + 1);
            edges.push_back(int64_t(span.second) * 2);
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
