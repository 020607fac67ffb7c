#pragma once

#include <string_view>

// The search dialog's texts beyond those of dialog 130, and its messages
// (which have no number of their own).
namespace res::dialog {

// wording ours: the dialog's period heading, the word between its ends and
// the button that stops a long search.
inline constexpr std::string_view searchPeriodLabel = "【検索期間】";
inline constexpr std::string_view searchPeriodTo = "～";
inline constexpr std::string_view searchStop = "中止";

} // namespace res::dialog

namespace res::text {

inline constexpr std::string_view searchTextMissing = "検索文字を入力して下さい。";
inline constexpr std::string_view searchPeriodInvalid
    = "検索期間は、カレンダーから選択するか、正しくYYYYMMDD形式で指定して下さい。";
inline constexpr std::string_view searchWrongMode = "検索は線表モードで行って下さい。";

} // namespace res::text
