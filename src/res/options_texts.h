#pragma once

#include <string_view>

// The options pages' texts beyond those of dialogs 106, 150, 124 and 174,
// and their messages (which have no number of their own).
namespace res::dialog {

// wording ours: the heading of the default colour's swatch.
inline constexpr std::string_view options106Colour = "既定の色";

} // namespace res::dialog

namespace res::text {

// wording ours: the standard message of a number outside its range.
inline constexpr std::string_view integerOutOfRange = "%d から %d までの整数を入力して下さい。";
inline constexpr std::string_view timeRangeInvalid = "時刻の指定が正しくありません。";
inline constexpr std::string_view htmlFileNameInvalid
    = "出力HTMLファイルは、拡張子HTMLのファイル名で指定して下さい。";

} // namespace res::text
