#pragma once

#include <string_view>

// Texts of the member column, the member-edit panel and the group and member
// dialogs that have no number of their own and are not in dialog_texts.h.
namespace res::dialog {

// Group dialog: the two fields above the sharing check boxes.
// wording ours
inline constexpr std::string_view groupName = "グループ名(&N)：";
// wording ours
inline constexpr std::string_view groupFile = "ファイル名(&F)：";

// Reference dialog: the other group's file and the member chosen in it.
// wording ours
inline constexpr std::string_view referenceGroupFile = "参照先のグループファイル(&F)：";
// wording ours
inline constexpr std::string_view referenceMember = "参照するメンバー(&M)：";
// wording ours: the list when the file named is not a group that can be read.
inline constexpr std::string_view referenceNoGroup = "（グループファイルを読み込めません）";

} // namespace res::dialog

namespace res::text {

// Ordering dialog: OK with members still on the left (exclamation icon).
inline constexpr std::string_view orderIncomplete = "全ての項目を右側に移して下さい。";
// Ordering dialog: Cancel (Yes/No).
inline constexpr std::string_view orderDiscard
    = "このウィンドウを開いてから並び替えた作業全てが失われます。よろしいですか？";

} // namespace res::text
