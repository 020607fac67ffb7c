/*
 * Holds the board's fixed menu tables as function-local statics: the main menu bar, the context
 * menu of a schedule bar, the personal mode's labels for the date steps, and keys that have no
 * menu item. Each function builds its table on its first call and then returns a reference to the
 * same object, and the string_views inside point at literals. Because of this, callers may keep
 * either for the rest of the run. An item with command None and no text is a separator, and one
 * with None plus children is a submenu title. Commands repeat across tables, so one handler per
 * Command can serve the menu bar, the context menus and the extra keys.
 */
#include "res/menu_table.h"

namespace res {

namespace {
// A value-initialized item: command None, empty text, no keys and no children. Menu builders read
// this as a separator line.
MenuItem separator()
{
    return MenuItem {};
}
} // namespace

const std::vector<Menu> &mainMenu()
{
    using C = Command;
    // Built once, on the first call. An item may list several keys: OpenGroup takes both Ctrl+O
    // and Ctrl+G, and ScheduleProperties both Return and Enter. Each key is meant to trigger the
    // same command. The メンバー restriction submenu here is always the kit-installed form, whereas
    // memberContextMenu swaps in a notice when the kit is absent.
    static const std::vector<Menu> menus = {
        { "ファイル",
            {
                { C::NewGroup, "グループの新規作成(&Ｇ)...", {}, {} },
                { C::OpenGroup, "グループを開く(&G)...", { "Ctrl+O", "Ctrl+G" }, {} },
                { C::ShowFileName, "現在のファイル名の確認(&R)", {}, {} },
                { C::ShowNews, "最新のお知らせを表示(&I)...", {}, {} },
                separator(),
                { C::RegisterAssociations, "拡張子の関連づけをする(&A)", {}, {} },
                separator(),
                { C::ExportCsv, "CSVファイルに書き出す(&C)...", {}, {} },
                { C::ImportCsv, "CSVファイルを読み込む(&I)...", {}, {} },
                separator(),
                { C::Print, "印刷(&P)...", { "Ctrl+P" }, {} },
                separator(),
                { C::Exit, "終了(&X)", {}, {} },
            } },
        { "スケジュール",
            {
                { C::NewSchedule, "スケジュールの新規追加(&A)", {}, {} },
                { C::DeleteSchedule, "スケジュールの削除(&D)", { "Del" }, {} },
                { C::ChangeSchedule, "スケジュールの変更(&M)...", {}, {} },
                { C::ConfirmTentative, "本登録にする(&O)", {}, {} },
                separator(),
                { C::Cut, "切り取り(&T)", { "Ctrl+X" }, {} },
                { C::Copy, "コピー(&C)", { "Ctrl+C" }, {} },
                { C::Paste, "貼り付け(&P)", { "Ctrl+V" }, {} },
                separator(),
                { C::StartCopy, "コピーを開始(&R)", {}, {} },
                { C::StartMove, "移動を開始(&E)", {}, {} },
                separator(),
                { C::BringToFront, "手前に表示(&U)", {}, {} },
                { C::SendToBack, "奥に表示(&B)", {}, {} },
                separator(),
                { C::ScheduleProperties, "プロパティ(&W)...", { "Return", "Enter" }, {} },
                separator(),
                { C::Search, "検索(&F)...", { "Ctrl+F" }, {} },
            } },
        { "表示",
            {
                { C::ListMode, "一覧表示（一日） (&D)", {}, {} },
                { C::PersonalMode, "個人別表示（一ヶ月） (&M)", {}, {} },
                { C::CalendarMode, "カレンダー表示モード(&C)", {}, {} },
                separator(),
                { C::HtmlList, "一覧表をブラウザで表示(&L)", {}, {} },
                separator(),
                { C::StartAlmanor, "Almanorの起動(&K)", { "F9" }, {} },
                { C::DateAxis, "横軸を日付にする(&Y)", { "F11" }, {} },
                { C::StartNoticeViewer, "お知らせビューアの起動(&&O)", {}, {} },
                separator(),
                { C::ToggleStripes, "一段ごとにストライプ表示(&S)", {}, {} },
                { C::ToggleNoClip, "はみ出た文字も表示(&L)", {}, {} },
                { C::ToggleOverlaps, "重複時間を表示(&O)", {}, {} },
                separator(),
                { C::ChooseDate, "日付を選択(&A)", {}, {} },
                { C::PreviousDay, "前日へ(&P)", { "F6" }, {} },
                { C::Today, "今日へ(&T)", { "F7" }, {} },
                { C::NextDay, "翌日へ(&N)", { "F8" }, {} },
                separator(),
                { C::Refresh, "最新の情報に更新(&R)", { "F5" }, {} },
                { C::RefreshGroup, "最新のグループ情報に更新(&G)", { "Ctrl+F5" }, {} },
            } },
        { "グループ",
            {
                { C::CreateGroup, "グループの作成(&C)...", {}, {} },
                { C::GroupProperties, "グループのプロパティの編集(&P)...", {}, {} },
                { C::SortMembers, "メンバーの並び替え(&S)...", {}, {} },
                separator(),
                { C::MoveMembersBetweenGroups, "グループ間のメンバー移動(&E)", {}, {} },
            } },
        { "メンバー",
            {
                { C::AddMember, "メンバーの追加(&A)...", {}, {} },
                { C::ChangeMember, "メンバーの変更(&M)...", {}, {} },
                { C::DeleteMember, "メンバーの削除(&D)", {}, {} },
                separator(),
                { C::AddReference, "他のグループのメンバーへの参照を作成(&R)", {}, {} },
                { C::OpenReferencedGroup, "参照先のグループを開く(&C)", {}, {} },
                separator(),
                { C::None, "このメンバーへの登録制限など(&E)", {},
                    {
                        { C::RestrictNone, "誰でも自由にスケジュールを登録できる(&F)", {}, {} },
                        { C::RestrictPassword, "スケジュール登録時にパスワードを求める(&N)", {}, {} },
                        { C::RestrictTentative, "仮登録しかさせない(&T)", {}, {} },
                        separator(),
                        { C::SetPersonalPassword, "このメンバーの本人パスワードを設定(&P)", {}, {} },
                        { C::SetRegistrationPassword, "このメンバーの登録用パスワードを設定(&Q)", {}, {} },
                    } },
                separator(),
                { C::MemberUp, "一段上へ移動(&U)", {}, {} },
                { C::MemberDown, "一段下へ移動(&D)", {}, {} },
            } },
        { "ツール",
            {
                { C::HolidaySettings, "休日の設定(&H)...", {}, {} },
                { C::EditTypes, "タイプ別色情報の編集(&T)...", {}, {} },
                { C::EditTypicals, "定型スケジュールの編集(&E)...", {}, {} },
                separator(),
                { C::RepairScheduleFile, "破損schファイルの修復(&R)", {}, {} },
                separator(),
                { C::UsualPassword, "普段照合に使う「本人パスワード」の設定(&P)...", {}, {} },
                { C::UsualDeleteKey, "普段使う削除キーの設定(&C)...", {}, {} },
                { C::ExtensionAbout, "拡張キットについて(&H)", {}, {} },
                { C::ExtensionHomePage, "拡張キットのホームページへ(&H)", {}, {} },
                separator(),
                { C::CommunicationLog, "通信ログ(&L)", {}, {} },
                { C::ReloadAdvertisements, "広告の再読込み(&A)", {}, {} },
                { C::ProxySettings, "プロキシサーバーの設定(&X)...", {}, {} },
                separator(),
                { C::Options, "設定(&O)...", {}, {} },
            } },
        { "ヘルプ",
            {
                { C::Help, "ヘルプ(&H)", { "F1" }, {} },
                { C::HomePage, "Plannora のホームページへ(&P)", {}, {} },
                separator(),
                { C::ExtensionVersion, "拡張キットのバージョン情報(&E)", {}, {} },
                { C::ExtensionUninstall, "拡張キットのアンインストール(&U)", {}, {} },
                separator(),
                { C::About, "バージョン情報(&A)", {}, {} },
            } },
    };
    // The reference stays valid for the whole run, since the vector is a static that is never
    // rebuilt.
    return menus;
}

const std::vector<MenuItem> &scheduleContextMenu()
{
    using C = Command;
    // Repeats commands of the main menu's スケジュール menu but gives them no key sequences. Paste's
    // accelerator letter is V here and P in the main menu.
    static const std::vector<MenuItem> items = {
        { C::ConfirmTentative, "本登録にする(&O)", {}, {} },
        separator(),
        { C::DeleteSchedule, "削除(&D)", {}, {} },
        { C::ChangeSchedule, "変更(&M)", {}, {} },
        separator(),
        { C::Cut, "切り取り(&T)", {}, {} },
        { C::Copy, "コピー(&C)", {}, {} },
        { C::Paste, "貼り付け(&V)", {}, {} },
        separator(),
        { C::BringToFront, "手前に表示(&U)", {}, {} },
        { C::SendToBack, "奥に表示(&B)", {}, {} },
        separator(),
        { C::ScheduleProperties, "プロパティ(&P)", {}, {} },
    };
    return items;
}

// Keys for commands that no menu item carries: F12 and Ctrl+Tab both map to NextMode, the only
// entry.
const std::vector<KeyBinding> &extraKeys()
{
    static const std::vector<KeyBinding> keys = {
        { Command::NextMode, "F12" },
        { Command::NextMode, "Ctrl+Tab" },
    };
    return keys;
}

const std::vector<ModeText> &personalModeTexts()
{
    // These use the same commands as the 表示 menu's PreviousDay, Today and NextDay items, so a
    // consumer can relabel those items by matching each command. Only the text changes, to month
    // wording; the shortcuts F6, F7 and F8 stay on the main-menu items.
    static const std::vector<ModeText> texts {
        { Command::PreviousDay, "前月へ(&P)" },
        { Command::Today, "今月へ(&T)" },
        { Command::NextDay, "翌月へ(&N)" },
    };
    // Returned by reference, like the other tables, so callers never copy the labels.
    return texts;
}

} // namespace res
