#pragma once

#include "board/model/day_geometry.h"
#include "board/model/schedule_item.h"
#include "storage/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Decides for one list of schedules which of them the view shows, in which
// row and where: in the list mode the row of the schedule's member on the
// displayed date, in the personal mode the row of its day when it belongs to
// the shown member.
class ItemPlacer {
public:
    // Rows by member code, the code's Shift-JIS bytes as key (codes compare
    // by their bytes); looked up without copying a code.
    struct CodeHash {
        using is_transparent = void;
        size_t operator()(std::string_view code) const { return std::hash<std::string_view> {}(code); }
    };
    using RowOfCode = std::unordered_map<std::string, int, CodeHash, std::equal_to<>>;

    // Shows nothing (no group, or the calendar component's mode).
    ItemPlacer() = default;

    // List mode. rowOfCode maps member codes to rows; schedules start on
    // `date` to be shown.
    static ItemPlacer forDay(const DayGeometry &geometry, RowOfCode rowOfCode, const DateTime &date);
    // Personal mode: the schedules of memberCode (none when nullopt) in the
    // month of year/month, row = day of the month - 1.
    static ItemPlacer forMonth(
        const DayGeometry &geometry, std::optional<StoredText> memberCode, int year, int month);

    // Sets visible, row, bar, minutes and text colour. Invisible items get
    // row -1 and keep no bar.
    void place(ScheduleItem &item) const;

    const DayGeometry &geometry() const { return m_geometry; }

private:
    enum class Kind { None, Day, Month };

    Kind m_kind = Kind::None;
    DayGeometry m_geometry;
    RowOfCode m_rowOfCode;
    std::optional<StoredText> m_memberCode;
    int64_t m_firstDay = 0; // the displayed day, or the month's first day
    int m_dayCount = 0; // 1, or the days of the month
};
