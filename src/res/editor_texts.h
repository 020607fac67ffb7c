#pragma once

#include <string_view>

// Texts of message boxes the holiday, type and typical editors show beside
// the numbered ones of the string table.
namespace res::text {

// The question before the holiday editor writes its file (OK/Cancel).
inline constexpr std::string_view holidaySaveConfirm = "変更を休日ファイルに書き込んでよろしいですか？";

} // namespace res::text
