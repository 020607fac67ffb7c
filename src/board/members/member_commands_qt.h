#pragma once

#include "res/menu_table.h"

class CGroup;
class MemberRestrictions;
class QWidget;

// The group and member commands of the main window's menus and of the member
// column's menu, with their dialogs.
//
// A command that changes the group file first enters the group's edit mode
// (asking with the "Information" box; re-reading the file, so the dialog
// starts from the latest saved state) and does nothing more when that fails
// or is cancelled; each change is saved at once. Each returns true when the
// group as the board shows it changed (members, order, selection, name,
// flags, or edit mode entered), so that the frame refreshes the board and
// shows or hides the member-edit panel.
namespace membercommands {

// "グループの新規作成" and "グループの作成": a new, empty group that is then
// the open one, in edit mode.
bool createGroup(CGroup &group, QWidget *parent);
// "グループのプロパティの編集": name and sharing of the open group.
bool editGroupProperties(CGroup &group, QWidget *parent);
// "メンバーの並び替え": the ordering dialog.
bool sortMembers(CGroup &group, QWidget *parent);
// "メンバーの追加" (position -1: at the end) and the column's "新しいメンバーの
// 挿入" (position: the clicked row). The new member becomes the selection.
bool addMember(CGroup &group, QWidget *parent, int position = -1);
// "メンバーの変更" and the column's "変更" and "プロパティ": the selected member.
bool changeMember(CGroup &group, QWidget *parent);
// "メンバーの削除": asks (57442), removes the selected member and selects the
// member that takes its row (none when it was the last row).
bool deleteMember(CGroup &group, QWidget *parent);
// "他のグループのメンバーへの参照を作成" and the column's insert entry.
bool addReference(CGroup &group, QWidget *parent, int position = -1);
// "一段上へ移動" and "一段下へ移動": the selected member, which stays selected.
bool moveUp(CGroup &group, QWidget *parent);
bool moveDown(CGroup &group, QWidget *parent);
// The restriction submenu, on the selected member, through the extension
// kit (which shows its own dialogs): mode 0 anyone, 1 password, 2 tentative.
bool setRestrictionMode(MemberRestrictions &restrictions, CGroup &group, int mode);
bool setPersonalPassword(MemberRestrictions &restrictions, CGroup &group);
bool setRegistrationPassword(MemberRestrictions &restrictions, CGroup &group);
// The edit panel's "グループメンバの編集を終了": releases the group file.
bool finishEditMode(CGroup &group);

// Any command for which handles() is true; position is used by AddMember
// and AddReference. False for other commands.
bool run(res::Command command, CGroup &group, MemberRestrictions &restrictions, QWidget *parent,
    int position = -1);

} // namespace membercommands
