#pragma once

#include "group/group_member.h"

#include "storage/stored_text.h"
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

// What the group and member dialogs check before they close, so that a bad
// entry keeps the dialog open with its message. Each check answers 0 when
// the form may be taken, else the number of the message to show.
namespace memberforms {

// The longest group name the group dialog takes, in characters.
constexpr int kMaxGroupNameLength = 255;

struct GroupForm {
    StoredText name;
    std::string file;
    uint32_t sharing = 0; // the three sharing bits of the group flags
    bool operator==(const GroupForm &) const = default;
};

// 2 without a name; 3 without a file when one is asked for (a new group).
int groupFormError(const GroupForm &form, bool fileRequired);
// The typed file name with ".group" added when it has no extension.
std::string groupFilePath(const std::string &typed);
// A group's flags with the dialog's sharing bits; every other bit kept.
uint32_t withSharing(uint32_t flags, uint32_t sharing);

struct MemberForm {
    StoredText name;
    StoredText code;
    StoredText remarks;
    bool noOverlap = false; // a room or equipment
    bool operator==(const MemberForm &) const = default;
};

MemberForm formOf(const GroupMember &member);
// 9 when the name or the code is empty; 4 when another member than the one
// at row self (-1 when adding) already has the code. Codes compare byte for
// byte, as schedules find their member by it.
int memberFormError(const MemberForm &form, const std::vector<GroupMember> &members, int self);

// A member of another group that a reference can point at.
struct ReferenceCandidate {
    std::string name; // for display
    StoredText code;
    bool operator==(const ReferenceCandidate &) const = default;
};
// The members of another group a reference may name: not its references
// (they are never resolved inside a referenced group, so a reference to
// one would show nothing) and not those without a code.
std::vector<ReferenceCandidate> referenceCandidates(const std::vector<GroupMember> &members);
// Reads a group file for the reference dialog; false when it is not a group
// file that can be read whole.
bool readReferenceCandidates(const std::string &path, std::vector<ReferenceCandidate> &candidates);

} // namespace memberforms
