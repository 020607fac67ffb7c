#pragma once

#include <string_view>

// Texts of the day view that have no number of their own.
namespace res::text {

// The tip over a red overlap mark.
inline constexpr std::string_view schedulesOverlap = "スケジュールが重なっています";
// Put before the tip of a tentative schedule.
inline constexpr std::string_view tentativeMark = "[仮登録]";
// The times of a bar's tip: start hour and minute, end hour and minute.
inline constexpr std::string_view scheduleTimes = "%d:%02d～%d:%02d ";

} // namespace res::text
