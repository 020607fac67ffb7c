#pragma once

#include <string_view>

// Texts of the CSV import, the HTML list and printing that have no number of
// their own. Texts that take arguments keep their printf placeholders.
namespace res::text {

// One result line of the import per input line: the line number, then one
// of the outcomes below.
inline constexpr std::string_view importLinePrefix = "%d 行目: ";
inline constexpr std::string_view importEmptyLine = "空行です";
inline constexpr std::string_view importTooFewFields = "フィールド数が不足です";
inline constexpr std::string_view importBadDateTime = "日付または時刻の形式が不正です";
inline constexpr std::string_view importBadColour = "色の指定が不正です";
inline constexpr std::string_view importRegistered = "成功しました";
inline constexpr std::string_view importOverlap = "重複するためインポートできません";
inline constexpr std::string_view importFailed = "失敗しました";

// wording ours: the progress line of a long import, and the close button.
inline constexpr std::string_view importProgress = "%d / %d 行";
inline constexpr std::string_view importClose = "閉じる";

// The HTML list (Shift-JIS once written). The header up to the style sheet.
inline constexpr std::string_view htmlHead
    = "<html>\r\n\t<head>\t\n\t\t<title>スケジュールの一覧</title>\t\n\t%s";
inline constexpr std::string_view htmlContentType
    = "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=x-sjis\">\r\n";
inline constexpr std::string_view htmlStyle
    = "\t<style type=\"text/css\">\r\n\t\t<!--\r\n"
      "\t\ttd {border-style: solid; border-width:1px; border-color: black;}\r\n\r\n"
      "\t\ttable {border: solid 2px black; border-collapse: collapse; }\r\n\t\t-->\r\n\t</style>\r\n";
inline constexpr std::string_view htmlBodyStart = "\t</head>\r\n\t<body>\r\n\r\n";
inline constexpr std::string_view htmlSummary
    = "【グループ名】%s<br>\r\n【表示期間】%d年%d月<br>\r\n【出力日時】%s<br>\r\n";
inline constexpr std::string_view htmlTableStart = "<table>\r\n";
inline constexpr std::string_view htmlRowStart = "\t<tr>\r\n";
inline constexpr std::string_view htmlHeadingCells
    = "\t\t<td>日付</td><td>メンバー</td><td>時刻</td><td width=\"15\">色</td><td>内容</td><td>備考</td>\r\n";
inline constexpr std::string_view htmlRowEnd = "\t</tr>\r\n";
inline constexpr std::string_view htmlDayCell = "\t\t<td rowspan=\"%d\" nowrap valign=\"top\">%s</td>\r\n";
inline constexpr std::string_view htmlTimeCell
    = "\t<tr>\r\n\t\t<td nowrap valign=\"top\"> %d:%02d～ %d:%02d</td>\r\n";
inline constexpr std::string_view htmlColourCell
    = "\t\t<td style=\"background-color: #%02x%02x%02x\"><span style=\"color: %s\">%s</span>&nbsp;</td>\r\n";
inline constexpr std::string_view htmlContentCell = "\t\t<td valign=\"top\">%s&nbsp;</td>\r\n";
inline constexpr std::string_view htmlRemarksCell = "\t\t<td valign=\"top\">%s&nbsp;</td>\r\n\t</tr>\r\n";
inline constexpr std::string_view htmlMemberCell = "<td rowspan=\"%d\" nowrap valign=\"top\">%s</td>";
inline constexpr std::string_view htmlEnd = "</table>\r\n\r\n\t</body>\r\n</html>\r\n";
// The default output file under the application data folder.
inline constexpr std::string_view htmlDefaultFolder = "Velmora";
inline constexpr std::string_view htmlDefaultSubfolder = "Plannora";
inline constexpr std::string_view htmlDefaultFile = "plannora_temporary_output.html";

// Printing: the document name and the title of the first page.
inline constexpr std::string_view printDocumentName = "Plannora";
inline constexpr std::string_view printTitle = "【%s】  （%s出力）";

} // namespace res::text
