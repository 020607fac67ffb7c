/*
 * Decides which menu commands the member code carries out and when each of them is enabled, judged
 * from the group's path, member count and selected member. handles only lists commands, and
 * isEnabled answers from the group's current state. GroupSnapshot gathers the group's path, name,
 * flags, members, selection and edit mode into one value.
 */
#include "board/members/member_commands.h"

#include "group/c_group.h"

namespace membercommands {

bool handles(res::Command command)
{
    using C = res::Command;
    switch (command) {
    case C::NewGroup:
    case C::CreateGroup:
    case C::GroupProperties:
    case C::SortMembers:
    case C::AddMember:
    case C::ChangeMember:
    case C::DeleteMember:
    case C::AddReference:
    case C::MemberUp:
    case C::MemberDown:
    case C::RestrictNone:
    case C::RestrictPassword:
    case C::RestrictTentative:
    case C::SetPersonalPassword:
    case C::SetRegistrationPassword:
        return true;
    default:
        return false;
    }
}

bool isEnabled(res::Command command, const CGroup &group)
{
    using C = res::Command;
    // A group counts as open when it has a file path; without one, only NewGroup and CreateGroup
    // are enabled.
    const bool open = !group.path().empty();
    const int selected = group.selected();
    // A null member means no row is selected, which disables every command that acts on a member.
    const GroupMember *member = group.member(selected);
    switch (command) {
    case C::NewGroup:
    case C::CreateGroup:
        return true;
    case C::GroupProperties:
    case C::AddMember:
    case C::AddReference:
        return open;
    case C::SortMembers:
        // Sorting needs at least two members.
        return open && group.count() > 1;
    case C::ChangeMember:
        return open && member && !member->isReference();
    case C::DeleteMember:
    case C::RestrictNone:
    case C::RestrictPassword:
    case C::RestrictTentative:
    case C::SetPersonalPassword:
    case C::SetRegistrationPassword:
        return open && member;
    case C::MemberUp:
        return open && member && selected > 0;
    case C::MemberDown:
        // With 3 members and the last one (index 2) selected, 2 < 2 fails, so Down is disabled.
        return open && member && selected < group.count() - 1;
    // isEnabled also answers for OpenReferencedGroup, which handles does not list.
    case C::OpenReferencedGroup:
        return open && member && member->isReference();
    default:
        return false;
    }
}

GroupSnapshot GroupSnapshot::of(const CGroup &group)
{
    return { group.path(), group.name(), group.flags(), group.members(), group.selected(),
        group.isInEditMode() };
}

} // namespace membercommands
