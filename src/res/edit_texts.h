#pragma once

#include <string_view>

// Texts of mouse and keyboard editing on the day view that have no number
// of their own.
namespace res::text {

inline constexpr std::string_view confirmCopy = "スケジュールをコピーします。よろしいですか？";
inline constexpr std::string_view confirmMove = "スケジュールを移動します。よろしいですか？";
inline constexpr std::string_view confirmChange = "スケジュールを変更します。よろしいですか？";
inline constexpr std::string_view zeroLength = "長さがゼロ分のスケジュールは登録できません。";
inline constexpr std::string_view scheduleNotChangeable = "このスケジュールは変更できません。";
inline constexpr std::string_view membersRestricted
    = "メンバーに制限がかけられているため、この操作はできません。";
inline constexpr std::string_view registrationRefused
    = "このメンバーにスケジュールを登録することができません。";

// Follows message 57351: the schedule that holds the slot, so the user knows
// whom to ask. Start hour and minute, end hour and minute, content, registrant.
inline constexpr std::string_view slotHeldBy = "%d:%02d～%d:%02d %s（登録者：%s）";
// In place of the content of a schedule whose content is not shown.
inline constexpr std::string_view contentNotShown = "（内容非公開）";

// The menu a bar dropped with the right button opens.
inline constexpr std::string_view dropMoveHere = "ここに移動(&M)";
inline constexpr std::string_view dropCopyHere = "ここにコピー(&C)";
inline constexpr std::string_view dropCancel = "キャンセル";

// The drag indicator: the time of the moving edge.
inline constexpr std::string_view dragTime = "%d:%02d";

} // namespace res::text
