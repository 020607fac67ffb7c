#pragma once

#include <string_view>

// Messages the program shows that have no number of their own. Texts that
// take arguments keep their printf placeholders.
namespace res::text {

// A Modify or Delete about to be written names a record far beyond any month.
inline constexpr std::string_view invalidTransactionTarget
    = "エラー： インデックス %d のトランザクションがターゲットに指定されました。";

} // namespace res::text
