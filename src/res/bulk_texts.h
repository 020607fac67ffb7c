#pragma once

#include <string_view>

// Texts of bulk registration (one schedule over a period or for several
// members) that have no number of their own. The dialogs' labels are in
// dialog_texts.h.
namespace res::text {

// Lines of the report after a run, each after the long date of the day.
inline constexpr std::string_view bulkDateOverlap = "分のスケジュールが重複のために登録失敗しました。\r\n";
inline constexpr std::string_view bulkDateFailed = "分のスケジュールの登録に失敗しました。\r\n";
// A member whose schedule could not be written: its display name.
inline constexpr std::string_view bulkMemberFailed = "メンバー“%s”のスケジュールの登録に失敗しました。\r\n";
// The run was stopped by the user: records planned, records registered.
inline constexpr std::string_view bulkCancelled = "一括登録を中止しました。%d件中%d件が登録済みです。\r\n";
// Closes a report that is not empty.
inline constexpr std::string_view bulkCheckOverlaps = "スケジュールが重複していないか確認して下さい。";

// The member dialog's OK with nobody chosen.
inline constexpr std::string_view bulkNoMember = "メンバーは少なくとも1以上選択して下さい。";

// The weekday boxes of the period dialog, Sunday first.
inline constexpr std::string_view bulkWeekdays[] = { "日", "月", "火", "水", "木", "金", "土" };

// The progress window of a long run.
inline constexpr std::string_view bulkProgress = "一括登録しています...";
inline constexpr std::string_view bulkProgressCancel = "中止";

} // namespace res::text
