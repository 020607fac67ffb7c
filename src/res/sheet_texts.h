#pragma once

#include <string_view>

// Texts of a schedule's property sheet.
namespace res::dialog {

inline constexpr std::string_view sheetTitle = "スケジュールのプロパティ";
inline constexpr std::string_view sheetWhen = "日時：";
inline constexpr std::string_view sheetContent = "内容：";
inline constexpr std::string_view sheetRemarks = "備考：";
inline constexpr std::string_view sheetRegistrant = "登録者名：";
inline constexpr std::string_view sheetUpdated = "更新日：";
inline constexpr std::string_view sheetConfirm = "本登録にする";
inline constexpr std::string_view sheetDelete = "削除(&D)";
inline constexpr std::string_view sheetChange = "変更(&M)";
inline constexpr std::string_view sheetClose = "閉じる";
// After the long date: start hour and minute, end hour and minute.
inline constexpr std::string_view sheetTimes = "  %d:%02d ～ %d:%02d";

} // namespace res::dialog
