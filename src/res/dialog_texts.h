/*
 * Holds the fixed Japanese titles, labels, notes, list items and file-chooser filters of the board
 * program's and the setup program's dialogs, grouped by the window that shows them; a second block
 * of the same namespace after the first adds one more title. Every entry is an inline constexpr
 * std::string_view over a UTF-8 literal, so each file that includes the header shares one
 * definition and no text is built at run time. A view's size excludes the literal's closing NUL,
 * yet data() still points at NUL-terminated text because each view wraps a whole literal. A number
 * inside a name ties its texts to the dialog, notice or template of that number.
 */
#pragma once

#include <string_view>

// Fixed texts of the dialogs and titled windows of both programs: titles,
// labels, buttons, check boxes, notes, list items and file-chooser filters.
// Numbered texts shown in message boxes live in the string table
// (res/strings.h); menu items live with the menus.
// Filters keep the Windows form "description|pattern|...||".
namespace res::dialog {

// Buttons shared by many dialogs.
inline constexpr std::string_view okButton = "OK";
// The half-width katakana spelling is the narrower of the two Cancel captions. In code page 932
// each half-width katakana takes one byte, so textcodec::cp932Size gives 5 for cancelButton
// against 10 for cancelButtonFullWidth, although both are 15 bytes in UTF-8.
inline constexpr std::string_view cancelButton = "ｷｬﾝｾﾙ";
inline constexpr std::string_view cancelButtonFullWidth = "キャンセル";
inline constexpr std::string_view closeButton = "閉じる";
inline constexpr std::string_view browseButton = "...";

// File-chooser filters.
inline constexpr std::string_view groupFileFilter
    = "グループファイル (*.group)|*.group|全てのファイル (*.*)|*.*||";
// Each filter is a run of "description|pattern|" pairs closed by "||"; a new pair goes in front of
// the closing "||", and the last pair here offers every file.
inline constexpr std::string_view holidayFileFilter
    = "休日テキストファイル (*.txt)|*.txt|全てのファイル (*.*)|*.*||";
inline constexpr std::string_view typeFileFilter
    = "タイプ別色情報ファイル (*.type)|*.type|全てのファイル (*.*)|*.*||";
inline constexpr std::string_view typicalFileFilter
    = "定型スケジュールファイル (*.dat)|*.dat|全てのファイル (*.*)|*.*||";
inline constexpr std::string_view csvFileFilter
    = "コンマ区切りファイル (*.csv)|*.csv|全てのファイル (*.*)|*.*||";
// The holiday filter and the text filter both match *.txt and differ only in their descriptions,
// so the extension alone does not tell the two kinds of file apart.
inline constexpr std::string_view textFileFilter
    = "テキストファイル (*.txt)|*.txt|全てのファイル (*.*)|*.*||";

// Repair dialog 167: rewrites a damaged monthly schedule file.
inline constexpr std::string_view repair167Title = "破損SCHファイルの修復";
inline constexpr std::string_view repair167TargetsGroup = "修復１";
// The three repair buttons use &E, &R and &S, so each Alt letter in the one repair dialog reaches
// a single button; another button there needs a letter not yet taken.
inline constexpr std::string_view repair167TargetsRun = "実行(&E)";
// The two error texts hold no % directive, so their "xxx" and '1' reach the screen exactly as
// written.
inline constexpr std::string_view repair167TargetsError1
    = "インデックスxxxのスケジュールに不整合が発見されました。";
inline constexpr std::string_view repair167TargetsError2 = "致命的なエラー'1'が発見されました。";
inline constexpr std::string_view repair167TailGroup = "修復２";
inline constexpr std::string_view repair167TailRun = "実行(&R)";
// Label of the second repair's check box: it asks that the last record that could still be read be
// kept.
inline constexpr std::string_view repair167KeepLast = "最後に読み込めたレコードは残す";
inline constexpr std::string_view repair167TailExplanation
    = "　「スケジュールを登録しても、読み直すと登録されていない」ようなケースでは、"
      "異常なレコードが存在し、そこから先のデータを読めなくなっていることがあります。"
      "この修復は、異常なレコードから先を削除し、この状況を改善することを試みます。";
// The third repair: salvage what can be read after damaged data (wording ours).
inline constexpr std::string_view repair167SalvageGroup = "修復３";
inline constexpr std::string_view repair167SalvageRun = "実行(&S)";
// Like repair167TailExplanation, this text opens with a full-width space (U+3000) as a paragraph
// indent: one character, but three bytes in UTF-8 and two in code page 932. The format after it,
// repair167SalvageDropped, takes an int, a long long for %lld and an int, in that order: 2, 1536
// and 40 give "壊れた部分 2 か所（合計 1536 バイト）を取り除き、40 件のレコードを残しました。".
inline constexpr std::string_view repair167SalvageExplanation
    = "　途中のレコードが壊れていて、書き込みが拒否されるようなケースでは、壊れた部分だけを取り除き、"
      "その後ろの読み込めるレコードを全て残すことを試みます。取り除いた部分には、Delキーで削除して構わない"
      "印のレコードが置かれます。";
// What the salvage dropped: the number of stretches and bytes (wording ours).
inline constexpr std::string_view repair167SalvageDropped
    = "壊れた部分 %d か所（合計 %lld バイト）を取り除き、%d 件のレコードを残しました。";

// Question before group edit mode starts (OK/Cancel).
inline constexpr std::string_view groupEditModeTitle = "Information";
// Two separate texts under the English title groupEditModeTitle: the first says edit mode begins,
// the second that the group is reloaded first and that other machines cannot edit it meanwhile.
inline constexpr std::string_view groupEditModeText1
    = "グループファイルに変更を加えるため、グループ編集モードに移行します。";
inline constexpr std::string_view groupEditModeText2
    = "まず最初に、グループの最新の情報を読み込みます。"
      "グループを編集している間、他のマシンから同じグループを編集することはできません。";

// Group dialog: creates a group, or edits the properties of the open one.
inline constexpr std::string_view newGroupTitle = "新しいグループの作成";
inline constexpr std::string_view newGroupShareHolidays
    = "休日情報を共有する"
      "（abc.groupなら同じフォルダにあるabc_holiday.txtを休日ファイルとして参照します）";
inline constexpr std::string_view newGroupShareTypes
    = "タイプ別色情報を共有する"
      "（abc.groupなら同じフォルダにあるabc.typeを色情報ファイルとして参照します）";
inline constexpr std::string_view newGroupShareTypicals
    = "定型スケジュール情報を共有する"
      "（abc.groupなら同じフォルダにあるabc.datを定型情報ファイルとして参照します）";

// Member dialog: adds a member, or changes one.
inline constexpr std::string_view memberAddTitle = "メンバーの追加";
// Adding and changing a member share one dialog, and only its title differs between memberAddTitle
// and memberChangeTitle.
inline constexpr std::string_view memberChangeTitle = "メンバーの変更";
inline constexpr std::string_view memberName = "名前";
inline constexpr std::string_view memberCode = "メンバーコード";
inline constexpr std::string_view memberRemarks = "備考";
inline constexpr std::string_view memberKind = "種類";
// The two kinds of member differ in overlap: a person (memberKindPerson) may hold overlapping
// schedules, a room or piece of equipment (memberKindRoom) may not.
inline constexpr std::string_view memberKindPerson = "人間など（スケジュールの重複を許す）";
inline constexpr std::string_view memberKindRoom = "会議室・備品など（スケジュールの重複は不可）";

// Reference dialog: inserts a reference to a member of another group.
inline constexpr std::string_view memberReferenceTitle = "他のグループのメンバーへの参照";

// Holiday editor: edits a holiday file.
inline constexpr std::string_view holidayEditorTitle = "休日ファイルの編集";
inline constexpr std::string_view holidayEditorTarget = "編集対象：";
// The four lists of the holiday editor: yearly holidays, holidays of one year, yearly days not
// shown as holidays and days of one year not shown as holidays, reached with &E, &T, &L and &M.
inline constexpr std::string_view holidayEditorYearly = "毎年の休日(&E)";
inline constexpr std::string_view holidayEditorDated = "特定の年の休日(&T)";
inline constexpr std::string_view holidayEditorYearlyExclusions = "毎年、休日表示しない(&L)";
inline constexpr std::string_view holidayEditorDatedExclusions = "特定の年で休日表示しない(&M)";
inline constexpr std::string_view holidayEditorIncludes
    = "外部ファイル（自動で同時に読み込む別の休日ファイル）：";
// One file per line; a name without a full path is looked for in the edited holiday file's own
// folder, so "sub.txt" means the sub.txt beside it.
inline constexpr std::string_view holidayEditorIncludesNote
    = "←１行１ファイルを記載。"
      "フルパス記述でないものは、この休日ファイルと同じフォルダのファイルとします。";
inline constexpr std::string_view holidayEditorWeekendsOff = "原則として土日を休日表示しない";
// The second box is marked as recommended in its own text; both boxes switch holiday marking off,
// one for Saturdays and Sundays, the other for the built-in public holidays.
inline constexpr std::string_view holidayEditorBuiltInOff = "組み込みの祝日を休日表示しない(推奨)";

// Type-colour and typical-schedule editor (one dialog with two modes).
inline constexpr std::string_view typeEditorTitle = "タイプ別色情報の編集";
// The one editor takes typeEditorTitle or typicalEditorTitle according to its mode; the labels
// after them are shared by both modes.
inline constexpr std::string_view typicalEditorTitle = "定型スケジュールの編集";
// The two headings, each led by a black square, set the file the program has loaded against the
// file this window edits; typeEditorTargetUnopened is the bracketed text for the case where the
// set file could not be opened.
inline constexpr std::string_view typeEditorLoadedFile = "■現在 Plannora で読み込んでいるファイル：";
inline constexpr std::string_view typeEditorTargetFile = "■このウィンドウで編集対象のファイル：";
inline constexpr std::string_view typeEditorTargetUnopened = "[設定されているファイルを開けませんでした]";
inline constexpr std::string_view typeEditorColour = "色";
inline constexpr std::string_view typeEditorAdd = "追加 ▼";
inline constexpr std::string_view typeEditorRemove = "▲ 削除";
inline constexpr std::string_view typeEditorUp = "上へ(&U)";
inline constexpr std::string_view typeEditorDown = "下へ(&D)";
inline constexpr std::string_view typeEditorNoPalette
    = "このタイプ別色情報を使用するときは64色パレットを表示しない。";
inline constexpr std::string_view typeEditorSave = "変更をファイルに反映";
// The note's path, Tools, then Settings, then Files, leads to the options page titled
// options150Title, where options150TypeFile and options150TypicalFile set these files.
inline constexpr std::string_view typeEditorNote
    = "※普段読み込むファイルは[ツール]→[設定]→[ファイル]で設定します。";

// Type and typical pickers: pop-up lists of the schedule dialog.
inline constexpr std::string_view typePickerTitle = "Type";
inline constexpr std::string_view typicalPickerTitle = "Typical";
inline constexpr std::string_view typicalPickerEdit = "定型スケジュールの編集/設定(&E)...";

// Registration dialog: registers or changes one schedule (titles: strings 12 and 13).
inline constexpr std::string_view scheduleContent = "内容(&C)：";
// A trailing ▼ marks a button that opens a list or menu: the typical picker here and, below, the
// protection menu of protectionSet and protectionClear.
inline constexpr std::string_view scheduleTypical = "定型▼";
inline constexpr std::string_view scheduleRegistrant = "登録者名(&R)：";
inline constexpr std::string_view scheduleDate = "日付：";
inline constexpr std::string_view scheduleBulk = "連続登録(&A)...";
// scheduleBulkPeriod and scheduleBulkMembers name the two kinds of bulk registration, whose
// dialogs' texts begin at periodTitle and bulkMembersTitle. An Alt letter reaches only one item
// among those shown in the same window or menu.
inline constexpr std::string_view scheduleBulkPeriod = "期間を指定して登録(&R)...";
inline constexpr std::string_view scheduleBulkMembers = "メンバーを指定して一括登録(&A)...";
inline constexpr std::string_view scheduleTime = "時刻：";
inline constexpr std::string_view scheduleTimeTo = "～";
inline constexpr std::string_view scheduleColour = "色(&T)：";
// The ▼ in the remarks toggle marks the button that opens the remarks area labelled
// scheduleRemarks.
inline constexpr std::string_view scheduleRemarksToggle = "▼備考(&M)";
inline constexpr std::string_view scheduleRemarks = "備考：";
inline constexpr std::string_view scheduleProtection = "スケジュールの保護▼";
// Entries of the protection menu: the delete key the extension asks for, and
// taking it off again.
inline constexpr std::string_view protectionSet = "削除キーを設定(&S)...";
// The pair set and then remove the delete key of one schedule, with &S and &R.
inline constexpr std::string_view protectionClear = "削除キーを解除(&R)";
// Items of the time-preset drop-down, in order (index = preset number).
inline constexpr std::string_view schedulePresets[] = {
    "指定した時間",
    "終日(0:00～23:59)",
    "全業務時間",
    "午前ずっと",
    "午後ずっと",
    "夜の予定♪",
    "このリストの設定...",
};

// Time-preset customisation dialog: edits the setting `CustomTime`.
inline constexpr std::string_view customTimeTitle = "時刻設定のカスタマイズ";
// Times are typed as four half-width digits in 24-hour form, with no colon: 12:24 is "1224", 17:30
// is "1730". The four questions below match items 2 to 5 of schedulePresets; item 1 carries its
// fixed 0:00～23:59 in its own text, and item 6 opens this dialog.
inline constexpr std::string_view customTimeNote
    = "※時刻は、例えば12:24だったら「1224」というように、24時間制で半角で入力します。"
      "コロン（「：」）はいりません。";
inline constexpr std::string_view customTimeAllDay = "「全業務時間」といったら何時から何時にしますか：";
inline constexpr std::string_view customTimeMorning = "「午前ずっと」といったら何時から何時にしますか：";
inline constexpr std::string_view customTimeAfternoon = "「午後ずっと」といったら何時から何時にしますか：";
inline constexpr std::string_view customTimeEvening = "「夜の予定」は何時から何時にしますか：";

// Property sheet of one schedule.
inline constexpr std::string_view schedulePropertiesTitle = "スケジュールのプロパティ";
inline constexpr std::string_view schedulePropertiesWhen = "日時：";
inline constexpr std::string_view schedulePropertiesContent = "内容：";
inline constexpr std::string_view schedulePropertiesRemarks = "備考：";
inline constexpr std::string_view schedulePropertiesRegistrant = "登録者名：";
inline constexpr std::string_view schedulePropertiesUpdated = "更新日：";
// Check box that turns a tentative schedule into a confirmed one; tentative schedules are the ones
// whose tips start with res::text::tentativeMark.
inline constexpr std::string_view schedulePropertiesConfirm = "本登録にする";
inline constexpr std::string_view schedulePropertiesDelete = "削除(&D)";
inline constexpr std::string_view schedulePropertiesChange = "変更(&M)";

// Period dialog of bulk registration: one schedule on chosen weekdays of a period.
inline constexpr std::string_view periodTitle = "期間指定";
// The "\r\n" puts the parenthesised note on a second line of the check box: left unchecked, the
// registration is an ordinary single one.
inline constexpr std::string_view periodEnable
    = "以下の期間指定を有効にする(&V)\r\n（有効にしなければ普通のスケジュール登録になります）";
inline constexpr std::string_view periodIntro = "同じ内容で登録する期間を指定します：";
inline constexpr std::string_view periodFrom = "から";
inline constexpr std::string_view periodUntil = "まで";
inline constexpr std::string_view periodPattern = "期間中のパターンを指定できます：";
// Clears the weekday boxes, whose captions are res::text::bulkWeekdays, Sunday first.
inline constexpr std::string_view periodClearWeekdays = "曜日クリア";
inline constexpr std::string_view periodWarning
    = "誤って登録を行っても、修正するときには一つ一つ行うことになりますので、注意して下さい。";

// Member dialog of bulk registration: one schedule for several members.
inline constexpr std::string_view bulkMembersTitle = "一括登録";
inline constexpr std::string_view bulkMembersIntro
    = "以下のメンバーに、同じスケジュールを一括して登録します。";
inline constexpr std::string_view bulkMembersNote
    = "※一旦登録した後の変更・削除は、個々のメンバー毎に行なう必要があります。";
inline constexpr std::string_view bulkMembersColumn = "メンバー";
inline constexpr std::string_view bulkMembersAll = "全てのメンバー：";
inline constexpr std::string_view bulkMembersChosen = "選択されているメンバー：";
// The arrows show the direction of a move between the all-members list and the chosen list;
// bulkMembersAddAll moves every member at once. Pressing OK with an empty chosen list gives
// res::text::bulkNoMember.
inline constexpr std::string_view bulkMembersAdd = "追加(&A) >>";
inline constexpr std::string_view bulkMembersRemove = "削除(&D) <<";
inline constexpr std::string_view bulkMembersAddAll = "全て追加(&E)";

// Ordering dialog: puts the members of the group in a new order.
inline constexpr std::string_view memberOrderTitle = "メンバーの並び替え";
inline constexpr std::string_view memberOrderBefore = "変更前：";
inline constexpr std::string_view memberOrderAfter = "変更後：";
// Four arrow buttons: → and ← move a member between the before and after lists, ↑ and ↓ move it
// within the after list; memberOrderNote adds that a double-click also moves it right.
inline constexpr std::string_view memberOrderRight = "→";
inline constexpr std::string_view memberOrderLeft = "←";
inline constexpr std::string_view memberOrderUp = "↑";
inline constexpr std::string_view memberOrderDown = "↓";
inline constexpr std::string_view memberOrderNote = "ダブルクリックでも右に移動します";

// Member-edit panel shown over the board while group edit mode lasts.
inline constexpr std::string_view memberEditPanelText1
    = "　グループメンバの編集を終了するときは、下のボタンを押して下さい。";
// Both panel texts open with a full-width space as an indent; the edit mode they describe ends
// with memberEditPanelEnd, reached with &X.
inline constexpr std::string_view memberEditPanelText2
    = "　終了するまでは、他のマシンからこのグループを同時に編集することはできません。";
inline constexpr std::string_view memberEditPanelNote1
    = "※メンバーを選択して右クリックすると、メンバー編集の様々なメニューが表示されます。";
inline constexpr std::string_view memberEditPanelNote2
    = "※メンバーの順序の変更は、メンバーをドラッグしても行えます。";
inline constexpr std::string_view memberEditPanelEnd = "グループメンバの編集を終了(&X)";

// Calendar, clock and colour popups (window titles).
inline constexpr std::string_view calendarPopupTitle = "Velmora Calendar";
inline constexpr std::string_view clockPopupTitle = "Velmora Popup Clock";
inline constexpr std::string_view clockFaceTitle = "Velmora Clock";
inline constexpr std::string_view colourPopupTitle = "Velmora Color";

// Notice 179: "/uninstall" given to the board program instead of to setup.
inline constexpr std::string_view uninstallNotice179Title = "Plannora をアンインストールできません。";
// wording ours
inline constexpr std::string_view uninstallNotice179Text1
    = "このバージョンの Plannora は、セットアッププログラムを使ってアンインストールします。";
// wording ours
inline constexpr std::string_view uninstallNotice179Text2
    = "コントロールパネルのプログラムの一覧から Plannora を削除するか、"
      "インストール先のフォルダにある setup を「/uninstall」を付けて実行して下さい。";

// Warning 162: the program was started over the network.
inline constexpr std::string_view networkStart162Title
    = "ネットワーク越しにプログラムが起動されていますが、これは正しい使い方ではありません。";
// wording ours
inline constexpr std::string_view networkStart162Text
    = "Plannora は、各クライアントPCにインストールして使うプログラムです。"
      "サーバーで共有するのはグループファイルやスケジュールファイルなどのデータファイルだけにして、"
      "プログラムはそれぞれのPCにインストールして下さい。";
// The check box's own text marks hiding the warning as not recommended; networkStart162MoreInfo is
// the button that opens more information on the web.
inline constexpr std::string_view networkStart162DontShowAgain = "今後このメッセージを表示しない（非推奨）";
inline constexpr std::string_view networkStart162MoreInfo = "Webで詳しい情報を見る";

// CSV export options, dialog 143.
inline constexpr std::string_view csvExport143Title = "CSVファイルのエキスポート";
// Both date formats are fixed sample renderings, so the options show the same day whatever the
// current date.
inline constexpr std::string_view csvExport143DateLong = "1995年12月1日(金)";
inline constexpr std::string_view csvExport143DateSlash = "1995/12/1";
inline constexpr std::string_view csvExport143Delimiter = "区切り文字：";
inline constexpr std::string_view csvExport143Comma = "コンマ(CSV)";
inline constexpr std::string_view csvExport143Tab = "タブ区切り";
inline constexpr std::string_view csvExport143WithUpdated = "更新日時も書き出す";
// The sample command line puts a month file and an output file after /export, joined by a
// half-width comma and never quoted even with spaces; "/export -tab" writes tab-separated output.
inline constexpr std::string_view csvExport143CommandLine = "Schedule.exe /export filename.sch,output.csv";
// wording ours
inline constexpr std::string_view csvExport143CommandLineNote
    = "二つのファイル名は半角のコンマで区切ります。"
      "ファイル名に空白が含まれていても、ダブルクォーテーションで囲まないで下さい。"
      "「/export -tab」と指定すると、タブ区切りで書き出します。";

// CSV import, dialog 161.
inline constexpr std::string_view csvImport161Title = "インポート";
inline constexpr std::string_view csvImport161Member = "インポート対象のメンバー：";
inline constexpr std::string_view csvImport161Start = "開始";
inline constexpr std::string_view csvImport161Stop = "中止";
inline constexpr std::string_view csvImport161Caution
    = "【注意】PlannoraからエクスポートしたCSVの形式をそのままインポートすることはできません。"
      "（他のソフトとのデータ交換のための機能です）";
// The import line takes date as yyyymmdd and times as hhmm, then content, remarks and colour. The
// colour is hex in blue, green, red order, so the sample 00FF80 is blue 00, green FF, red 80. No
// comma is allowed inside a field.
inline constexpr std::string_view csvImport161Format
    = "インポート元のcsvファイルは、次の形式になっている必要があります。\n"
      "「日付,開始時刻,終了時刻,内容,備考,色(16進数\"BBGGRR\"）」\n"
      "例： 20010829,0900,1130,ミーティング,第四会議室にて,00FF80\n"
      "※内容・備考・色は省略できます。データ中にコンマは使えません。";

// Options added to the system print dialog (template 1538).
inline constexpr std::string_view print1538Options = "オプション";
// The "\n" splits the check box's caption from its note, which says every schedule prints with
// black text on a grey background.
inline constexpr std::string_view print1538Mono
    = "白黒印刷\n※全てのスケジュールを、文字を黒、背景色をねずみ色で印刷します。";

// Search dialog 130.
inline constexpr std::string_view search130Title = "検索";
inline constexpr std::string_view search130Text
    = "【検索文字】\n次に指定した文字列が含まれているスケジュールを検索します。";
// The search note says members taken in from other groups are not searched; the results list has
// columns for date and time, member and content.
inline constexpr std::string_view search130Note
    = "※他グループのメンバーを取り込んでいても、検索の対象とはなりません。";
inline constexpr std::string_view search130Run = "検索実行";
inline constexpr std::string_view search130ColumnWhen = "日時";
inline constexpr std::string_view search130ColumnMember = "メンバー";
inline constexpr std::string_view search130ColumnContent = "内容";

// Options sheet and its four pages: 106 general, 150 files, 124 display, 174 other.
inline constexpr std::string_view optionsTitle = "設定";
// The four option pages, in the order of their numbers in the comment above: general 106, files
// 150, display 124, other 174.
inline constexpr std::string_view options106Title = "一般";
inline constexpr std::string_view options106User = "利用者名";
inline constexpr std::string_view options106ChangeColour = "変更";
inline constexpr std::string_view options106Random = "ランダムにする";
inline constexpr std::string_view options106ByFive = "ドラッグ位置を5分単位にする";
// The snapping rule of this box, as its label states: 55 and 05 become 00, 25 and 35 become 30, so
// a drag ending at 9:55 lands on 10:00 and one at 9:05 on 9:00.
inline constexpr std::string_view options106ByFiveEx = "55分と05分は00分に、25分と35分は30分に補正する";
inline constexpr std::string_view options106Pms
    = "個人別表示で前の月に移動したときに、月の最後までスクロールする";
inline constexpr std::string_view options106AutoRefresh = "定期的に最新の情報に更新する";
// The label itself states the lower bound of 5 minutes, so a change to that bound means changing
// this text as well.
inline constexpr std::string_view options106Interval = "分間隔(5以上)";
inline constexpr std::string_view options106SaturdayBlue = "土曜は青";
inline constexpr std::string_view options106SundayRed = "日曜は赤";
inline constexpr std::string_view options106Cross = "現在時刻を表すクロス表示をする";
inline constexpr std::string_view options106Confirm = "スケジュールを登録する前に確認メッセージを表示";
inline constexpr std::string_view options106Ruler = "ルーラーの時刻：";
inline constexpr std::string_view options106Ruler24 = "24時間制";
inline constexpr std::string_view options106Ruler12 = "12時間制";
inline constexpr std::string_view options150Title = "ファイル";
inline constexpr std::string_view options150Group = "起動時に開くグループ";
// A group named on the command line wins over options150Group.
inline constexpr std::string_view options150GroupNote
    = "※コマンドライン引数で指定されたグループが優先されます。";
inline constexpr std::string_view options150OpenNow = "今すぐこのグループを開く(&O)";
inline constexpr std::string_view options150TypeFile = "タイプ別色情報ファイル";
inline constexpr std::string_view options150TypicalFile = "定型スケジュールファイル";
inline constexpr std::string_view options124Title = "表示";
inline constexpr std::string_view options124ScreenFont = "画面のフォント";
inline constexpr std::string_view options124CalendarFont = "カレンダーのフォント";
inline constexpr std::string_view options124FontFace = "種類 ：";
// With the box checked, font sizes follow the row height, set with options124RowHeight in pixels.
inline constexpr std::string_view options124AutoFontSize = "フォントのサイズは段の高さに合わせる(&A)";
inline constexpr std::string_view options124ScheduleSize = "スケジュールのフォントサイズ ：";
inline constexpr std::string_view options124IndexSize = "見出しのフォントサイズ ：";
inline constexpr std::string_view options124RowHeight = "一段の高さ ：";
inline constexpr std::string_view options124Pixels = "ピクセル";
inline constexpr std::string_view options124DragInd = "スケジュール登録のドラッグ中に位置を時刻で表示(&I)";
inline constexpr std::string_view options124TimeRange = "表示する時間帯：";
inline constexpr std::string_view options124NoMemDC = "メモリDCの転送を行わない(次回起動時から有効";
inline constexpr std::string_view options174Title = "その他";
inline constexpr std::string_view options174Captions = "画面のキャプション";
inline constexpr std::string_view options174CaptionsNote = "次回起動時から反映されます。";
// F11 and "dates on the horizontal axis" share one setting, chosen between options174Gantrel and
// options174Tasklane.
inline constexpr std::string_view options174F11 = "F11キーまたは「横軸を日付に」の動作：";
inline constexpr std::string_view options174Gantrel = "Gantrel 優先";
inline constexpr std::string_view options174Tasklane = "Tasklane 優先";
// A full path is asked for; options174HtmlDefault and options174ShowDefault set and show the
// default folder instead.
inline constexpr std::string_view options174HtmlFile = "HTMLの出力ファイル名（フルパス）";
inline constexpr std::string_view options174HtmlDefault = "デフォルトのフォルダにする";
inline constexpr std::string_view options174ShowDefault = "デフォルトのフォルダの確認";

// Day list of the calendar mode.
inline constexpr std::string_view dayListTitle = "%d年%d月%d日のスケジュール";
// Columns of the day list, whose title dayListTitle takes the year, month and day as three ints in
// that order.
inline constexpr std::string_view dayListColumnTime = "時刻";
inline constexpr std::string_view dayListColumnContent = "内容";
inline constexpr std::string_view dayListColumnRemarks = "備考";

// News of a group, dialog 123 (title: the prefix followed by the group's name).
inline constexpr std::string_view news123TitlePrefix = "お知らせ - ";
// news123TitlePrefix ends with " - ", so a group named 営業 gives the window title "お知らせ - 営業".
inline constexpr std::string_view news123Text = "新しい「お知らせ」があります。";
inline constexpr std::string_view news123SaveAs = "名前を付けて保存";

// New-version notice, dialog 181.
inline constexpr std::string_view newVersion181Title = "Plannora よりお知らせ";
inline constexpr std::string_view newVersion181Heading = "Plannora の新しいバージョンが公開されています。";
// Of the two headings, one announces a newer version on offer and the other a version the server
// demands; the labels newVersion181Offered and newVersion181Demanded pair with them, and
// newVersion181Running shows the version in use.
inline constexpr std::string_view newVersion181RequiredHeading
    = "サーバーが新しいバージョンの Plannora を要求しています。";
inline constexpr std::string_view newVersion181Offered = "新しいバージョン：";
inline constexpr std::string_view newVersion181Demanded = "サーバーの要求するバージョン：";
inline constexpr std::string_view newVersion181Running = "利用中のバージョン：";
inline constexpr std::string_view newVersion181OpenPage = "ダウンロードのページを開く";
inline constexpr std::string_view newVersion181Download = "ダウンロードする";
// The three actions are open the download page, download, or nothing; the postponement list after
// them holds three items: show every time until updated, not again today, not for three days.
inline constexpr std::string_view newVersion181Nothing = "何もしない";
// Items of the postponement drop-down, in order.
inline constexpr std::string_view newVersion181Postpone[] = {
    "バージョンアップするまで毎回表示する",
    "今日はもう表示しない",
    "3日間表示しない",
};

// Proxy account dialog.
inline constexpr std::string_view proxyTitle = "プロキシサーバー";
// Internet access here is for fetching advertising, as the intro says; the same advertising
// traffic is what the error log window below records.
inline constexpr std::string_view proxyIntro
    = "Plannora は、広告情報を取得するためにインターネットに接続します。";
inline constexpr std::string_view proxyExplanation
    = "認証を要するプロキシサーバーを介してインターネットに接続している場合は、"
      "プロキシサーバーのユーザー名（アカウント）とパスワードをここに保存しておくことで、毎回、"
      "入力する必要がなくなります。";
inline constexpr std::string_view proxyUser = "ユーザー名(&U)：";
inline constexpr std::string_view proxyPassword = "パスワード(&P)：";
inline constexpr std::string_view proxySave = "この設定を保存する(&S)";
inline constexpr std::string_view proxyNoteAccount
    = "※このユーザー名とパスワードは、通常、"
      "普段Webブラウザでインターネットを利用する時に入力しているものです。"
      "不明な場合は、システム管理者に確認してください。";
inline constexpr std::string_view proxyNoteAddress
    = "※プロキシサーバーのアドレスやポート番号は、OSのコントロールパネルの"
      "「インターネットオプション」、"
      "またはインターネットエクスプローラで設定しているものが利用されます。";
inline constexpr std::string_view proxyWeakProtection
    = "このPCの環境では、パスワードは高度な暗号化をせずに保存されます。";

// Communication log window.
inline constexpr std::string_view errorLogTitle = "エラーログ";
inline constexpr std::string_view errorLogText = "広告通信に関するエラーログです。";
inline constexpr std::string_view errorLogRefresh = "更新";
inline constexpr std::string_view errorLogCopy = "コピー";

// Banner placeholder and text-advertisement line (window title).
inline constexpr std::string_view bannerTitle = "Banner";

// Setup: warning when started without administrator rights.
inline constexpr std::string_view setupElevationText1
    = "管理者権限で実行されていないため、正常に実行されない可能性があります。よろしいですか？";
// The second text explains that programs run with standard-user rights even for an administrator,
// so writes and file associations fail without elevation; the buttons continue as is or restart
// elevated.
inline constexpr std::string_view setupElevationText2
    = "Windows 7/Vista では、管理者でログオンしていても、"
      "プログラムは一般ユーザーの権限で実行されます。"
      "インストーラーなどは、“明示的に”管理者権限で実行する必要があります。"
      "一般に、管理者（またはPower Users 以上の）権限がないと、"
      "ファイルの書き込みや既定のプログラム（拡張子の関連付け）の設定等に失敗します。";
inline constexpr std::string_view setupElevationContinue = "このまま実行する";
inline constexpr std::string_view setupElevationRestart = "管理者権限で実行し直す";

// Setup: welcome dialog (its note is setup string 13 or 14).
inline constexpr std::string_view setupWelcomeTitle = "Plannora セットアップ";
inline constexpr std::string_view setupWelcomeText = "Plannora へようこそ。";
// The welcome dialog offers three paths: a plain install, opening the unpacked folder to read the
// documents, or an install in the way the network administrator configured.
inline constexpr std::string_view setupWelcomeInstall = "このマシンに、Plannoraを単純にインストールする。";
inline constexpr std::string_view setupWelcomeOpenFolder
    = "とりあえずPlannoraが解凍されたフォルダを開いてドキュメントを読む。";
inline constexpr std::string_view setupWelcomeConfigured
    = "ネットワーク管理者の設定した方法でPlannoraをインストールする。";

// Setup: text painted on the installer backdrop (its caption is setup string 1).
inline constexpr std::string_view setupBackdropText = "Plannora Setup";

// Setup: licence agreement dialog.
inline constexpr std::string_view setupLicenceTitle = "使用許諾契約";
inline constexpr std::string_view setupLicenceText
    = "使用許諾契約書を読み、同意できる場合は「同意する」、同意できない場合は「同意しない」"
      "をクリックして下さい。";
// The missing-licence text names the file 使用許諾契約書.txt and says it belongs beside Setup.exe, so
// renaming either file means changing this text.
inline constexpr std::string_view setupLicenceMissing
    = "「使用許諾契約書.txt」が見つかりません。"
      "このファイルは、Plannoraの配布ファイルに同梱されています。"
      "Setup.exeと同じフォルダに置いて下さい。";
inline constexpr std::string_view setupLicenceAgree = "同意する";
inline constexpr std::string_view setupLicenceDisagree = "同意しない";

// Setup: progress window.
inline constexpr std::string_view setupProgressTitle = "インストール中...";

// Setup: destination dialog and its folder browser.
inline constexpr std::string_view setupDestinationTitle = "セットアップ先";
// The destination dialog asks for a folder, reached through the browse button with &R, and for the
// kind of setup; setupFolderBrowserTitle titles the folder chooser.
inline constexpr std::string_view setupDestinationFolder
    = "ファイルをコピーするフォルダを選択してOKをクリックして下さい。";
inline constexpr std::string_view setupDestinationBrowse = "参照(&R)...";
inline constexpr std::string_view setupDestinationType = "セットアップの種類を選択して下さい。";
inline constexpr std::string_view setupFolderBrowserTitle = "フォルダの選択";

} // namespace res::dialog

namespace res::dialog {

// wording ours: the title of the date dialog of "日付を選択".
inline constexpr std::string_view chooseDateTitle = "日付を選択";

} // namespace res::dialog
