#pragma once

#include "group/group_member.h"
#include "res/menu_table.h"

#include <cstdint>
#include <string>
#include <vector>

class CGroup;

// When the group and member commands may be used, for the menus of the main
// window and the member column alike.
namespace membercommands {

// The commands this part carries out (the menu items of the group and member
// menus that change the group file).
bool handles(res::Command command);

// Creating a group needs nothing; the rest need an open group, and the
// member commands a selected member. A reference's stored fields come from
// the member it points at, so it is not changed through the member dialog;
// "open the referenced group" is for references only.
bool isEnabled(res::Command command, const CGroup &group);

// What the board shows of a group: compared before and after a command to
// tell whether the frame must refresh. Entering edit mode re-reads the file,
// so a command the user cancels can still have changed the group.
struct GroupSnapshot {
    std::string path;
    std::string name;
    uint32_t flags = 0;
    std::vector<GroupMember> members;
    int selected = -1;
    bool editMode = false;
    bool operator==(const GroupSnapshot &) const = default;

    static GroupSnapshot of(const CGroup &group);
};

} // namespace membercommands
