/*
 * Holds the checks and conversions behind the group, member and reference dialogs. Form checks
 * answer 0 or a message number, groupFilePath adds the default extension, and withSharing merges
 * sharing bits into the flags. The reference helpers list the members of another group that a
 * reference may point at, reading that group's file through GroupImage.
 */
#include "board/members/member_forms.h"

#include "group/c_group.h"
#include "group/group_image.h"
#include "group/text_file.h"
#include "platform/deny_write_file.h"
#include "platform/stored_path.h"

namespace memberforms {

namespace {

constexpr int kMessageNoGroupName = 2;
constexpr int kMessageNoFileName = 3;
constexpr int kMessageCodeUsed = 4;
constexpr int kMessageNameAndCode = 9;

} // namespace

int groupFormError(const GroupForm &form, bool fileRequired)
{
    if (form.name.empty())
        return kMessageNoGroupName;
    if (fileRequired && form.file.empty())
        return kMessageNoFileName;
    return 0;
}

std::string groupFilePath(const std::string &typed)
{
    if (typed.empty())
        return typed;
    // Only the file name part is examined, so a dot in a folder name does not count as an
    // extension.
    const std::string name = storedpath::fileNameOf(typed);
    // "abc." and "abc" both get the extension; ".group" alone is a name.
    const size_t dot = name.rfind('.');
    // "abc" becomes "abc.group", and so does ".group" (a leading dot is no extension), giving
    // ".group.group".
    if (dot == std::string::npos || dot == 0)
        return typed + ".group";
    // "abc." becomes "abc.group"; a name such as "abc.txt" falls through and is kept as typed.
    if (dot + 1 == name.size())
        return typed + "group";
    return typed;
}

uint32_t withSharing(uint32_t flags, uint32_t sharing)
{
    // The sharing bits are cleared from flags, then set from sharing masked to those bits, so
    // stray bits in sharing cannot reach the flags.
    return (flags & ~groupflags::SharingBits) | (sharing & groupflags::SharingBits);
}

MemberForm formOf(const GroupMember &member)
{
    // noOverlap is the inverse of allowsOverlap: a member that allows no overlap is shown as a
    // room.
    return { member.name, member.code, member.remarks, !member.allowsOverlap() };
}

int memberFormError(const MemberForm &form, const std::vector<GroupMember> &members, int self)
{
    if (form.name.empty() || form.code.empty())
        return kMessageNameAndCode;
    // The row self is skipped, so a member being changed may keep its own code.
    for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<int>(i) != self && members[i].code == form.code)
            return kMessageCodeUsed;
    }
    return 0;
}

std::vector<ReferenceCandidate> referenceCandidates(const std::vector<GroupMember> &members)
{
    std::vector<ReferenceCandidate> candidates;
    for (const GroupMember &member : members) {
        if (!member.isReference() && !member.code.empty())
            candidates.push_back({ member.displayName(), member.code });
    }
    return candidates;
}

bool readReferenceCandidates(const std::string &path, std::vector<ReferenceCandidate> &candidates)
{
    // Cleared first, so a failed read leaves the list empty.
    candidates.clear();
    std::string bytes;
    GroupImage image;
    // A file of a sensible size only: whatever the user names is read whole.
    if (path.empty() || !textfile::isReadableData(path) || readWholeFile(path, bytes) != FileOpenResult::Ok
        || !image.read(bytes))
        return false;
    // Filled only after the whole file was read and parsed.
    candidates = referenceCandidates(image.members);
    return true;
}

} // namespace memberforms
