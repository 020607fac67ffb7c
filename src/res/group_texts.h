#pragma once

#include <string_view>

// Texts of the group model that the user sees and that have no number of
// their own: member names shown in place of the stored one, and the
// messages about opening group files and registering for members. Texts
// that take arguments keep their printf placeholders.
namespace res::text {

// Shown as the name of a reference whose member cannot be found.
inline constexpr std::string_view unresolvedReference = "[解決できない参照]";
// The caption of the calendar mode's tab.
inline constexpr std::string_view calendarTab = "カレンダー";
// The group selector's last entry, which opens a group of another folder.
inline constexpr std::string_view otherFolderGroup = "（他のフォルダから選択...）";
// Shown as the name of a hidden member.
inline constexpr std::string_view hiddenMember = "(隠されたメンバー)";

// A group file that cannot be opened: the system's error text, the cause,
// the operating-system error code and the path.
inline constexpr std::string_view groupOpenFailed
    = "ファイルが開けません。\r\nエラー内容：%s\r\n例外コード：%d\r\nOSエラーコード：%d\r\nファイル名：%s";
// Stands for the error text when the system gives none.
inline constexpr std::string_view errorTextUnavailable = "(取得できません)";
// Follows message 24 (a group file that ends too early), with the path.
inline constexpr std::string_view fileNameSuffix = "\r\nファイル名：%s";

// Schedules cannot be registered for a reference member.
inline constexpr std::string_view referenceNotWritable
    = "メンバーへの参照には、スケジュールを登録できません。\r\n"
      "メンバーを右クリックして「参照先のグループを開く」を選択し、"
      "参照先のグループでスケジュール登録を行って下さい。";

// A restricted member while the extension kit is not installed.
inline constexpr std::string_view extensionMissing = "拡張キットがインストールされていません。";
// "拡張キットについて": the extension kit is installed (its file), or how it
// is installed.
inline constexpr std::string_view extensionAboutInstalled
    = "拡張キットがインストールされています。\r\n%s\r\n"
      "メンバーへの登録制限、本人パスワード、スケジュールの削除キーが使えます。";
inline constexpr std::string_view extensionAboutMissing
    = "拡張キットがインストールされていません。\r\n"
      "拡張キット（libtorex.so）をプログラムのフォルダ（%s）に置くと、"
      "メンバーへの登録制限、本人パスワード、スケジュールの削除キーが使えるようになります。";

// wording ours: a typical-schedule file that ends inside an entry.
inline constexpr std::string_view typicalsDamaged
    = "定型スケジュールのファイルが途中で終わっているため、一部を読み込めませんでした。\r\nファイル名：%s";

} // namespace res::text
