#pragma once

#include <string_view>

// Texts of the setup tool that have no number in its string table (the
// numbered ones are res::setupMessage). Texts that take arguments keep their
// printf placeholders.
namespace res::setuptext {

// Presence check of the distribution folder.
inline constexpr std::string_view fileMissing
    = "ファイル「%s」が見つかりません。setupと同じフォルダに置いて下さい。";

// Welcome dialog.
inline constexpr std::string_view welcome = "Plannora へようこそ。";
inline constexpr std::string_view welcomeInstall = "このマシンに、Plannoraを単純にインストールする。";
inline constexpr std::string_view welcomeReadDocuments
    = "とりあえずPlannoraが解凍されたフォルダを開いてドキュメントを読む。";
inline constexpr std::string_view welcomeConfigured
    = "ネットワーク管理者の設定した方法でPlannoraをインストールする。";
inline constexpr std::string_view welcomeNoChoice
    = "処理を選択して下さい。\r\nまたは、キャンセルをクリックして終了して下さい。";

// Licence agreement dialog.
inline constexpr std::string_view licenceTitle = "使用許諾契約";
inline constexpr std::string_view licencePrompt = "使用許諾契約書を読み、同意できる場合は「同意する」、同意で"
                                                  "きない場合は「同意しない」をクリックして下さい。";
inline constexpr std::string_view licenceMissing
    = "「使用許諾契約書.txt」が見つかりません。このファイルは、Plannoraの配布ファイルに同梱されています。"
      "setupと同じフォルダに置いて下さい。";
inline constexpr std::string_view licenceAgree = "同意する";
inline constexpr std::string_view licenceDisagree = "同意しない";
inline constexpr std::string_view licenceRefused
    = "使用許諾契約に同意いただけない場合は、インストールできません。\r\nインストールを終了します。";

// Destination dialog.
inline constexpr std::string_view destinationTitle = "セットアップ先";
inline constexpr std::string_view destinationPrompt
    = "ファイルをコピーするフォルダを選択してOKをクリックして下さい。";
inline constexpr std::string_view destinationBrowse = "参照(&R)...";
inline constexpr std::string_view destinationTypePrompt = "セットアップの種類を選択して下さい。";
inline constexpr std::string_view destinationPerUser = "自分だけが使う(&U)（~/.local に入れます）";
inline constexpr std::string_view destinationForEveryone
    = "このマシンの全員が使う(&E)（/usr/local に入れます。管理者権限が必要です）";
inline constexpr std::string_view folderBrowserTitle = "フォルダの選択";
inline constexpr std::string_view folderTooDeep = "フォルダ階層が深すぎるため、ファイルをコピーできません。";
inline constexpr std::string_view cancelButton = "ｷｬﾝｾﾙ";

// Elevation: installing for everyone without administrator rights.
inline constexpr std::string_view elevationQuestion
    = "管理者権限で実行されていないため、正常に実行されない可能性があります。よろしいですか？";
inline constexpr std::string_view elevationExplanation
    = "全員のためのインストールは /usr/local にファイルを書き込みます。"
      "管理者（root）の権限がないと、ファイルの書き込みや既定のプログラム（拡張子の関連付け）の設定等に失敗し"
      "ます。";
inline constexpr std::string_view elevationContinue = "このまま実行する";
inline constexpr std::string_view elevationRestart = "管理者権限で実行し直す";
inline constexpr std::string_view elevationFailed = "管理者権限でのセットアップに失敗しました。";

// Installer backdrop and progress window.
inline constexpr std::string_view backdropCaption = "Plannora Setup";
inline constexpr std::string_view installing = "インストール中...";

// Uninstallation and registration.
inline constexpr std::string_view uninstallQuestion = "Plannora をアンインストールします。よろしいですか？";
inline constexpr std::string_view uninstalled = "Plannora を アンインストールしました。";
inline constexpr std::string_view registered = "関連づけを行いました。";
inline constexpr std::string_view unregistered = "関連づけを削除しました。";

// The first line of Setup.log.
inline constexpr std::string_view setupLogHeader
    = "このファイルには絶対に追記しないで下さい。アンインストーラーはここに書かれたファイルを削除します。";

// Unattended runs: what the administrator's script reads (English, one line each).
inline constexpr std::string_view needRoot
    = "setup: installing for everyone needs root; run it with sudo or pkexec";
inline constexpr std::string_view toolMissing = "setup: %s is not installed; %s";

} // namespace res::setuptext
