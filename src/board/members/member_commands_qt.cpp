/*
 * Carries out the group and member commands, with run() sending each command to its own function.
 * Most of these functions snapshot the group through ChangeWatch, enter edit mode (which re-reads
 * the file) and show a dialog whose commit callback writes the change to the group. The dialogs
 * call that callback from their OK handling, so a refused commit keeps the dialog open. The
 * restriction commands skip edit mode and leave the work to MemberRestrictions, only watching for
 * a change. Each returns whether the snapshot differs afterwards, which tells the caller to
 * refresh the board.
 */
#include "board/members/member_commands_qt.h"

#include "board/members/group_dialog.h"
#include "board/members/member_commands.h"
#include "board/members/member_dialog.h"
#include "board/members/member_order_dialog.h"
#include "board/members/member_ordering.h"
#include "board/members/member_reference_dialog.h"
#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/stored_path.h"

#include <QFile>

namespace membercommands {

namespace {

// Tells whether a command changed what the board shows of the group.
class ChangeWatch {
public:
    // The snapshot is taken before anything else runs, so a change made by entering edit mode
    // itself (the re-read) also counts.
    explicit ChangeWatch(const CGroup &group)
        : m_group(group)
        , m_before(GroupSnapshot::of(group))
    {
    }
    // Whole snapshots are compared, members included, so a command that writes back the same
    // contents reports no change.
    bool changed() const { return !(GroupSnapshot::of(m_group) == m_before); }

private:
    // Held by reference, so the watch must not outlive the group it was made for.
    const CGroup &m_group;
    GroupSnapshot m_before;
};

// Gives the dialogs a folder to start browsing in: the folder of the open group's stored path,
// turned into a QString with Qt's file-name decoding.
QString folderOf(const CGroup &group)
{
    return QFile::decodeName(QByteArray::fromStdString(storedpath::folderOf(group.path())));
}

} // namespace

// No open group is needed here; the result is whatever group.create changed in the snapshot (path,
// name, edit mode and so on).
bool createGroup(CGroup &group, QWidget *parent)
{
    const ChangeWatch watch(group);
    CGroupDlg dialog(CGroupDlg::Purpose::Create, parent);
    dialog.setStartFolder(folderOf(group));
    // A new group takes only the sharing bits; it is made (and its file
    // written) before the dialog closes, so a refused overwrite keeps it open.
    dialog.setCommit([&group](const memberforms::GroupForm &form) {
        return group.create(form.file, form.name, form.sharing);
    });
    dialog.exec();
    return watch.changed();
}

bool editGroupProperties(CGroup &group, QWidget *parent)
{
    // An empty path means no open group: nothing is done and nothing changed.
    if (group.path().empty())
        return false;
    const ChangeWatch watch(group);
    // Entering edit mode can change the group before it fails or is cancelled, so the failure path
    // still reports watch.changed() rather than false.
    if (!group.enterEditMode(true))
        return watch.changed();
    CGroupDlg dialog(CGroupDlg::Purpose::Properties, parent);
    // Only the sharing bits go into the form; at commit, withSharing lays them back over the
    // group's flags so that every other bit survives.
    dialog.setForm({ group.storedName(), group.path(), group.flags() & groupflags::SharingBits });
    dialog.setCommit([&group](const memberforms::GroupForm &form) {
        // group.flags() is read when OK is pressed, not when the dialog opened.
        return group.setProperties(form.name, memberforms::withSharing(group.flags(), form.sharing));
    });
    dialog.exec();
    return watch.changed();
}

bool sortMembers(CGroup &group, QWidget *parent)
{
    if (group.path().empty())
        return false;
    const ChangeWatch watch(group);
    if (!group.enterEditMode(true))
        return watch.changed();
    // The names follow the current member order, so the indices in the order the dialog hands back
    // refer to rows of this list.
    std::vector<std::string> names;
    names.reserve(group.members().size());
    for (const GroupMember &member : group.members())
        names.push_back(member.displayName());
    CMemberOrderDlg dialog(names, parent);
    dialog.setCommit([&group](const std::vector<int> &order) { return group.reorder(order); });
    dialog.exec();
    return watch.changed();
}

bool addMember(CGroup &group, QWidget *parent, int position)
{
    if (group.path().empty())
        return false;
    const ChangeWatch watch(group);
    if (!group.enterEditMode(true))
        return watch.changed();
    // self is -1, so every existing member's code counts as taken.
    CMemberDlg dialog(CMemberDlg::Purpose::Add, group, -1, parent);
    dialog.setCommit([&group, position](const memberforms::MemberForm &form) {
        // addMember answers the new row, or a negative number on failure; a failure keeps the
        // dialog open.
        return group.addMember(form.name, form.code, form.remarks, form.noOverlap, position) >= 0;
    });
    dialog.exec();
    return watch.changed();
}

bool changeMember(CGroup &group, QWidget *parent)
{
    // The selection is read before the check; isEnabled refuses the command when no member is
    // selected.
    int index = group.selected();
    if (!isEnabled(res::Command::ChangeMember, group))
        return false;
    const ChangeWatch watch(group);
    // The dialog shows the member as the file holds it now.
    if (!group.enterEditModeFor(index, true) || group.members()[size_t(index)].isReference())
        return watch.changed();
    CMemberDlg dialog(CMemberDlg::Purpose::Change, group, index, parent);
    // The form is filled from the member as just re-read, not as it stood before the command.
    dialog.setForm(memberforms::formOf(group.members()[size_t(index)]));
    dialog.setCommit([&group, index](const memberforms::MemberForm &form) {
        return group.changeMember(index, form.name, form.code, form.remarks, form.noOverlap);
    });
    dialog.exec();
    return watch.changed();
}

bool deleteMember(CGroup &group, QWidget *)
{
    int index = group.selected();
    if (!isEnabled(res::Command::DeleteMember, group))
        return false;
    const ChangeWatch watch(group);
    // The question comes first: a Cancel leaves the group file alone.
    if (!group.confirmDelete(index) || !group.enterEditModeFor(index, true))
        return watch.changed();
    // Taken before the delete, so rowSelectedAfterDelete sees the row count the member was removed
    // from.
    const int countBefore = group.count();
    // The selection moves only when the delete succeeded.
    if (group.deleteMember(index, false))
        group.select(memberordering::rowSelectedAfterDelete(index, countBefore));
    return watch.changed();
}

bool addReference(CGroup &group, QWidget *parent, int position)
{
    if (group.path().empty())
        return false;
    const ChangeWatch watch(group);
    if (!group.enterEditMode(true))
        return watch.changed();
    CMemberReferenceDlg dialog(parent);
    dialog.setStartFolder(folderOf(group));
    dialog.setCommit([&group, position](const std::string &groupPath, const StoredText &code) {
        return group.addReference(groupPath, code, position) >= 0;
    });
    dialog.exec();
    return watch.changed();
}

namespace {

// step is -1 for up and 1 for down; for example, step -1 on the member at row 3 moves it to row 2.
bool moveSelected(CGroup &group, int step)
{
    int index = group.selected();
    if (!isEnabled(step < 0 ? res::Command::MemberUp : res::Command::MemberDown, group))
        return false;
    const ChangeWatch watch(group);
    // The step is taken from where the member stands after the re-read.
    if (group.enterEditModeFor(index, true))
        group.moveMember(index, index + step);
    return watch.changed();
}

} // namespace

bool moveUp(CGroup &group, QWidget *)
{
    return moveSelected(group, -1);
}

bool moveDown(CGroup &group, QWidget *)
{
    return moveSelected(group, 1);
}

// No edit-mode step here: MemberRestrictions does its own work, and the watch only reports what it
// changed.
bool setRestrictionMode(MemberRestrictions &restrictions, CGroup &group, int mode)
{
    const ChangeWatch watch(group);
    restrictions.setRestrictionMode(mode);
    return watch.changed();
}

bool setPersonalPassword(MemberRestrictions &restrictions, CGroup &group)
{
    const ChangeWatch watch(group);
    restrictions.setPersonalPassword();
    return watch.changed();
}

bool setRegistrationPassword(MemberRestrictions &restrictions, CGroup &group)
{
    const ChangeWatch watch(group);
    restrictions.setRegistrationPassword();
    return watch.changed();
}

// No snapshot is taken: the answer is true exactly when the group was in edit mode and has now
// left it.
bool finishEditMode(CGroup &group)
{
    if (!group.isInEditMode())
        return false;
    group.leaveEditMode();
    return true;
}

// NewGroup and CreateGroup both lead to createGroup, and the three restriction commands pass modes
// 0, 1 and 2. Commands not listed answer false and do nothing.
bool run(res::Command command, CGroup &group, MemberRestrictions &restrictions, QWidget *parent, int position)
{
    using C = res::Command;
    switch (command) {
    case C::NewGroup:
    case C::CreateGroup:
        return createGroup(group, parent);
    case C::GroupProperties:
        return editGroupProperties(group, parent);
    case C::SortMembers:
        return sortMembers(group, parent);
    case C::AddMember:
        return addMember(group, parent, position);
    case C::ChangeMember:
        return changeMember(group, parent);
    case C::DeleteMember:
        return deleteMember(group, parent);
    case C::AddReference:
        return addReference(group, parent, position);
    case C::MemberUp:
        return moveUp(group, parent);
    case C::MemberDown:
        return moveDown(group, parent);
    case C::RestrictNone:
        return setRestrictionMode(restrictions, group, 0);
    case C::RestrictPassword:
        return setRestrictionMode(restrictions, group, 1);
    case C::RestrictTentative:
        return setRestrictionMode(restrictions, group, 2);
    case C::SetPersonalPassword:
        return setPersonalPassword(restrictions, group);
    case C::SetRegistrationPassword:
        return setRegistrationPassword(restrictions, group);
    default:
        return false;
    }
}

} // namespace membercommands
