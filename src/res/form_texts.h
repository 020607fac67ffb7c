#pragma once

#include <string_view>

// Texts of the registration and change dialogs that have no number of their
// own.
namespace res::text {

// The question before a new schedule is registered (with `Confirm` set):
// the long date of the start and the member's display name.
inline constexpr std::string_view confirmRegister
    = "スケジュールを登録します。よろしいですか？\r\n\r\n　日付： %s\r\n　対象： %s";
inline constexpr std::string_view confirmBulkRegister = "一括登録します。よろしいですか？";
// The question before a schedule is deleted: content, long date of the
// start, member's display name, remarks.
inline constexpr std::string_view confirmDelete = "以下のスケジュールを削除します。よろしいですか？\r\n\r\n"
                                                  "　内容： %s\r\n　日付： %s\r\n　対象： %s\r\n　備考： %s";
inline constexpr std::string_view scheduleNotDeletable = "このスケジュールは削除できません。";
// A change written to the new month's file whose removal from the old
// month's file failed: the new file's name, the old file's name.
inline constexpr std::string_view movedButNotRemoved
    = "変更したスケジュールを変更先の%sに書き込みましたが、変更元の%sからの削除に失敗しました。";
inline constexpr std::string_view newScheduleGuidance
    = "スケジュールを作成するには、線表画面の上で、背景部分に線を引くようにマウスをドラッグします。";
inline constexpr std::string_view customTimeOutOfRange
    = "数値は、時刻を表す　000～2359の間で指定して下さい。";
// The check box that registers a new schedule as tentative.
inline constexpr std::string_view tentativeCheck = "仮登録(&K)";
inline constexpr std::string_view longDateWithWeekday = "%d年%d月%d日(%s)";
inline constexpr std::string_view timeOfDay = "%d:%02d";

} // namespace res::text
