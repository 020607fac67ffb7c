#pragma once

#include <string_view>

// Texts of the CSV export that have no number of their own: the header
// lines of the files and what messages add to their numbered text. Texts
// that take arguments keep their printf placeholders.
namespace res::text {

// Header of the export of what the board shows; with tab separation every
// comma becomes a tab, and in the list mode the first word is csvListFirstColumn.
inline constexpr std::string_view csvHeader = "日付,開始時刻,終了時刻,内容,備考,登録者,色";
inline constexpr std::string_view csvHeaderWithUpdated
    = "日付,開始時刻,終了時刻,内容,備考,登録者,更新日時,色";
inline constexpr std::string_view csvListFirstColumn = "メンバー";
// Header of the export of a whole month from the command line.
inline constexpr std::string_view csvMonthHeader
    = "メンバー名,日付,開始時刻,終了時刻,内容,備考,登録者,色(RGB)";

// Written as the member of a schedule whose member is no longer in the group.
inline constexpr std::string_view deletedMember = "(?削除されたメンバー?)";

// wording ours: the output file of the command-line export names the month
// file or the group file it reads.
inline constexpr std::string_view csvOutputIsInput
    = "出力先のCSVファイルに、読み込むスケジュールファイルまたはグループファイルが指定されています。\r\n"
      "ファイル名：%s";

// wording ours: follows message 7 when an output file cannot be created or
// written, with the system's error text and the path.
inline constexpr std::string_view writeFailureDetails = "\r\nエラー内容：%s\r\nファイル名：%s";

} // namespace res::text
