/*
 * Holds two numbered string tables, the board program's and the setup tool's, as constant arrays
 * sorted by number, and finds texts in them by binary search. Compile-time checks reject a table
 * that is out of order or repeats a number, since the search depends on that order. message and
 * setupMessage return a text, or an empty view for an unknown number. messageTable and
 * setupMessageTable expose each whole array.
 */
#include "res/strings.h"

#include <algorithm>
#include <iterator>

namespace res {

namespace {

// The board program's string table, sorted by number.
// 1-25: messages of the group and schedule files and the dialog titles;
// 57344 and up: the application title, status-bar prompts and messages.
constexpr MessageEntry kMessages[] = {
    { 2, "グループ名は必ず入力して下さい。" },
    // wording ours: the group dialog names this message without a text.
    { 3, "ファイル名は必ず入力して下さい。" },
    { 4, "指定されたコードはすでに使われています。\n別の文字列を入力して下さい。" },
    { 5,
        "ファイルが他の人または他のプロセスによって編集中です。"
        "しばらくしてから、もう一度ためして下さい。" },
    { 6,
        "グループ情報ファイルに書き込みモードでアクセスできません。"
        "ファイルが存在しているか、書き込みの権限があるかなどを確認して下さい。" },
    { 7, "ファイルの書き込みに失敗しました。" },
    { 8,
        "指定されたファイルはすでに存在します。"
        "このまま続けると、指定されたファイルの情報は失われ、"
        "新しいグループの情報で上書きされます。よろしいですか？" },
    { 9, "メンバーの名前とコードは、必ず入力して下さい。" },
    { 10, "Plannora" },
    { 12, "スケジュールの登録" },
    { 13, "スケジュールの変更" },
    { 14,
        "スケジュール情報ファイルに書き込みモードでアクセスできません。"
        "ファイルが存在しているか、書き込みの権限があるかなどを確認して下さい。" },
    { 15,
        "スケジュール情報ファイルが、他の人または他のプロセスによって編集中です。"
        "しばらくしてから、もう一度ためして下さい。" },
    { 16, "ファイルを開けません。" },
    { 21, "現在開いているグループへのお知らせは登録されていません。" },
    { 22,
        "このファイルは[%s]さんによって、PlannoraのVer%d.%02dで編集されています。"
        "お使いのPlannoraはそれよりバージョンが古いため、このグループを編集できません。" },
    { 23,
        "メンバーをドラッグにより移動しようとしました。\n"
        "この操作で、表示順序を変更することができます。" },
    { 24,
        "グループファイルの形式が正しくないため、開けません。\n"
        "（予期せずファイルの終わりに達しました）" },
    { 25,
        "スケジュールが見つかりませんでした。"
        "検索実行後に、他のユーザーにより削除された可能性があります。" },
    { 57344, "Plannora" },
    { 57349, "F1・ヘルプ  F5・最新の情報に更新  F6・前日  F7・今日  F8・翌日  F12・表示モード切替" },
    { 57350, "F1・ヘルプ  F5・最新の情報に更新  F6・前月  F7・今月  F8・翌月  F12・表示モード切替" },
    { 57351, "スケジュールが重複するため、登録できません。" },
    // The hint of the empty board: two paragraphs with an empty line between them.
    { 57357,
        "　まず、メニューから[グループ]-[グループの選択]を選択して、"
        "スケジュールを表示したいグループを選びます。"
        "いつも開くグループは、[ツール]-[設定]で設定できます。\n\n"
        "　グループをまだ作成してない場合は、[グループ]-[グループの作成]を選択して、"
        "新しく作成して下さい。" },
    { 57359, "そのままドラッグで移動，Ctrl+ドラッグでコピー，両端をドラッグで時間変更" },
    { 57373, "このメンバーにスケジュールを登録することができません。" },
    { 57376,
        "対応するグループファイルが同じフォルダに見つからないため、"
        "スケジュールを表示できません。" },
    { 57381,
        "インデックス%dのスケジュールに不整合が発見されました。\n"
        "このエラーは何らかの原因で該当月のデータファイルが壊れた場合に起こります。"
        "[ツール]→[修復ツール]で修復できる可能性もあります。" },
    // wording ours: 57382 is named without a text.
    { 57382,
        "グループ間でメンバーを移動するには、移動先のグループでメンバーを追加し、"
        "移動元のグループからメンバーを削除します。詳しい手順をWebページで確認しますか？" },
    // wording ours: 57383 and 57406 are named without a text.
    { 57383, "Almanorがインストールされていません。" },
    { 57388, "CSVファイルを出力しました。" },
    { 57404, "コマンドラインからのcsvエクスポートでは、*.schファイルを指定して下さい。" },
    { 57405,
        "csv出力は次のように指定します。\nschedule.exe [schファイル名],[csvファイル名]\n"
        "間にコンマを入れて下さい。" },
    // wording ours
    { 57406, "GantrelもTasklaneもインストールされていません。" },
    { 57409,
        "デフォルトの定型スケジュールのファイルが変更されました。"
        "今すぐこのファイルを読み込みますか？" },
    { 57410,
        "このグループのスケジュールは、"
        "ver%d.%02d以降のPlannoraでないと開けないように設定されています。"
        "バージョンアップを行った後に、もう一度開いてみて下さい。" },
    { 57412,
        "休日・タイプ別色情報・定型スケジュールの共有設定が変更されました。\n"
        "このPCでは、次回このグループを開いたときにこれらの情報を新しい設定で読み直されます。" },
    { 57413, "現在メイン画面で読み込んでいるのは%sです。" },
    { 57414,
        "「変更をファイルに反映」をクリックせずに対象ファイルを変えると、"
        "現在までの変更は失われます。よろしいですか？" },
    { 57420, "Almanor.dllが読み込めません。" },
    { 57421,
        "ファイルの書き込みに失敗しました。"
        "今の変種内容を破棄して別のファイルを読み込みますか？" },
    { 57422, "ウィンドウを閉じる前に変更をファイルに反映しますか？" },
    { 57429, "この機能では、32000行を超えるcsvを扱うことはできません。" },
    { 57430, "拡張キットをアンインストールしますか？" },
    { 57431, "アンインストーラーが見つかりません。手動でTorex.dllを削除して下さい。" },
    { 57432,
        "参照で設定されているメンバーが解決できません。確認の上、再設定するか削除して下さい。"
        "\n参照先グループファイル：%s\n参照先コード：%s" },
    { 57433, "同じグループファイルの中のメンバーへの参照は作成できません。" },
    { 57434,
        "失敗すると、ファイルに書かれている全データが失われる可能性もあります。\n"
        "バックアップを取りましたか？" },
    { 57435, "処理を終了しました。" },
    { 57436, "修復するべきデータが見つかりませんでした。" },
    { 57437,
        "このバージョンのPlannoraとAlmanor 1.20の組み合わせでは、"
        "カレンダーの個人利用ができません。" },
    // Status-bar text of the advertisement tabs: one full-width space.
    { 57439, "　" },
    { 57441,
        "一ヶ月分全て表示しますか？\n"
        "「いいえ」を選択すると、現在選択している日の分だけを表示します。" },
    { 57442, "メンバー「%s」を削除します。よろしいですか？" },
    // The three parts of the setting `Captions`, one per line, in the order they are stored.
    { 57443,
        "一枚目のタブの見出し\n二枚目のタブの見出し\n"
        "コントロールバー下段のプルダウンリストの見出し" },
};

// The setup tool's string table, sorted by number.
constexpr MessageEntry kSetupMessages[] = {
    { 1, "Plannora セットアップ" },
    { 2, "Plannoraのセットアップを開始しますか？" },
    { 3, "セットアップを中止しますか？" },
    { 4, "指定したフォルダは存在しません。新しく作成しますか？" },
    { 5, "フォルダを作成できませんでした。" },
    { 6, "Plannora" },
    { 7, "エラーのためコピーできないファイルがありました。" },
    { 9, "スタートメニューとデスクトップにショートカットを作成しました。" },
    { 12,
        "Holiday.txtを上書きしますか？\n"
        "上書きすると、ローカルに保存されている休日の設定も上書きされます。" },
    { 13,
        "Setup.iniに正しい設定を書いてサーバーに置けば、"
        "各利用者に正しい設定で簡単にインストールさせることができます。"
        "詳しくは、同梱の「導入の手引き」をご覧下さい。" },
    { 14,
        "Setup.iniの設定が書かれていないため、通常のインストールしかできません。"
        "Setup.iniを書くと、各利用者に正しい設定で簡単にインストールさせることができます。"
        "詳しくは、同梱の「導入の手引き」をご覧下さい。" },
};

// True when every id is greater than the one before it, so an unsorted table and one with a
// repeated number both fail: adjacent_find stops at the first pair whose left id is not below the
// right one, as with ids 5, 5 or 7, 6.
constexpr bool strictlyAscending(std::span<const MessageEntry> table)
{
    return std::adjacent_find(table.begin(), table.end(), [](const MessageEntry &a, const MessageEntry &b) {
        return a.id >= b.id;
    }) == table.end();
}
// Both checks run at compile time, because lookup's lower_bound gives wrong answers on a table
// that breaks the order; an entry inserted in the wrong place stops the build instead.
static_assert(strictlyAscending(kMessages), "board string table must be sorted by number");
static_assert(strictlyAscending(kSetupMessages), "setup string table must be sorted by number");

// Binary search by number over a sorted table. lower_bound yields the first entry whose id is not
// below the one asked for. In the board table a request for 11 lands on 12, whose id differs, so
// the result is an empty view; a number above the last entry reaches end and is empty as well.
std::string_view lookup(std::span<const MessageEntry> table, int id)
{
    const auto it = std::lower_bound(table.begin(), table.end(), id,
        [](const MessageEntry &entry, int wanted) { return entry.id < wanted; });
    if (it == table.end() || it->id != id)
        return {};
    return it->text;
}

} // namespace

// Numbers are those of the board table; the setup tool's texts go through setupMessage, because
// the two sets of numbers overlap.
std::string_view message(int id)
{
    return lookup(kMessages, id);
}

// Searches the setup table only; the board's 7 and the setup tool's 7 are different texts.
std::string_view setupMessage(int id)
{
    return lookup(kSetupMessages, id);
}

// The span views the constant array itself, which has static storage, so it stays valid for the
// whole run and lists entries in ascending number order.
std::span<const MessageEntry> messageTable()
{
    return kMessages;
}

std::span<const MessageEntry> setupMessageTable()
{
    return kSetupMessages;
}

} // namespace res
