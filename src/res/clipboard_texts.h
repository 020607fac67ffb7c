#pragma once

#include <string_view>

// Texts of cut, copy and paste.
namespace res::text {

inline constexpr std::string_view clipboardFailed = "クリップボードへの転送に失敗しました。";
// The plain-text form of a schedule: long date, start hour and minute, end
// hour and minute, content, registrant.
inline constexpr std::string_view clipText = "%s %d:%02d～%d:%02d %s 登録者:%s";
inline constexpr std::string_view clipTextRemark = " 備考:%s";
// The only command of the right button while a pasted schedule is in hand.
inline constexpr std::string_view pasteCancel = "キャンセル(&C)";

} // namespace res::text
