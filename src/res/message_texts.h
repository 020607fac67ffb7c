#pragma once

#include <string_view>

// Messages the program shows that have no number of their own. Texts that
// take arguments keep their printf placeholders.
namespace res::text {

// The notice viewer is started but not installed.
inline constexpr std::string_view noticeViewerMissing
    = "お知らせビューア（Noticor）がインストールされていません。";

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

namespace res::text {

// "現在のファイル名の確認": the program's path, then the open group's.
inline constexpr std::string_view programPathIs
    = "現在起動しているプログラムのパスは、以下の通りです。\r\n%s\r\n";
inline constexpr std::string_view groupPathIsCopy
    = "%s現在開いているグループファイルのフルパスは\r\n%"
      "s\r\nです。このファイル名をクリップボードにコピーしますか？";
inline constexpr std::string_view noGroupOpen = "現在グループファイルは開かれていません。";

// "拡張子の関連づけをする" without the setup program beside the board.
inline constexpr std::string_view setupMissing
    = "setup.exe が同じフォルダに見つかりません。関連づけには、このファイルが必要です。";

// The tab captions and the member list heading when none are configured.
inline constexpr std::string_view defaultCaptions = "線表（一覧）\t線表（個人別）\tメンバー";

} // namespace res::text

namespace res::text {

// wording ours: a web-page command whose address nobody configured. The
// placeholder names the machine-wide registry value that holds it.
inline constexpr std::string_view webPageNotConfigured
    = "このコマンドで開くWebページが設定されていません。\n"
      "管理者が、HKEY_LOCAL_MACHINE\\Software\\Velmora\\Plannora の値「%s」に"
      "ページのアドレスを設定すると開けるようになります。";

// wording ours: "拡張キットのバージョン情報" with the kit installed (its
// file) and without.
inline constexpr std::string_view extensionInstalled = "拡張キットがインストールされています。\n%s";

// A typed character that Shift-JIS cannot hold (every stored text is
// Shift-JIS): the character, then its code point.
inline constexpr std::string_view unstorableCharacter
    = "「%s」（U+%04X）は保存できない文字です。\n別の文字に置き換えて下さい。";

// A writer refuses a month file whose records cannot all be read: the path,
// then the offset where the unreadable bytes begin.
inline constexpr std::string_view monthFileDamaged
    = "スケジュール情報ファイルが壊れているため、書き込みを中止しました。ファイルは変更していません。\n"
      "ファイル名：%s\n（%lld バイト目以降を読み込めません）\n"
      "[ツール]→[修復ツール]で修復できる可能性があります。";
// A repair that could not write the repaired month put the original back,
// or could not: the backup's path either way.
inline constexpr std::string_view repairRestored
    = "修復したファイルを書き込めなかったため、元の内容に戻しました。\nバックアップ：%s";
inline constexpr std::string_view repairNotRestored
    = "修復したファイルを書き込めず、元の内容にも戻せませんでした。"
      "バックアップから復元して下さい。\nバックアップ：%s";
// The repair could not copy the month aside, so it changed nothing.
inline constexpr std::string_view repairNoBackup
    = "バックアップを作成できなかったため、修復を中止しました。ファイルは変更していません。";

} // namespace res::text

namespace res::text {

// A month file could be read only in part: the path and the system's reason.
inline constexpr std::string_view monthReadFailed
    = "スケジュール情報ファイルの読み込み中にエラーが発生しました。読み込めた分だけを表示します。\n"
      "ファイル名：%s\n（%s）";

} // namespace res::text
