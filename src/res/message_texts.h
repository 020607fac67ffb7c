#pragma once

#include <string_view>

// Messages the program shows that have no number of their own. Texts that
// take arguments keep their printf placeholders.
namespace res::text {

// A Modify or Delete about to be written names a record far beyond any month.
inline constexpr std::string_view invalidTransactionTarget
    = "エラー： インデックス %d のトランザクションがターゲットに指定されました。";

} // namespace res::text

namespace res::text {

// What the repair of impossible targets leaves in place of such a record.
inline constexpr std::string_view repairedRecordContent = "【削除】修復されたレコード";
inline constexpr std::string_view repairedRecordRemarks
    = "修復ツールによって修復されました。このレコードはDelキーで削除して構いません。";

} // namespace res::text
