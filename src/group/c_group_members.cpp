// The members of a group in edit mode: add, change, delete, move, reorder,
// and references to members of other groups.
#include "group/c_group.h"
#include "group/c_group_private.h"

#include "group/group_image.h"
#include "group/holiday_calendar.h"
#include "group/text_file.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "platform/stored_path.h"
#include "platform/text_codec.h"
#include "res/dialog_texts.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace cgroupdetail;

// Stores the new name and flags and saves them. saveOrRestore takes its own copy of the members
// and the old flags, and on failure it puts back only the members, the flags and the selection.
// The name is therefore restored here.
bool CGroup::setProperties(const StoredText &name, uint32_t flags)
{
    if (!enterEditMode(true))
        return false;
    const StoredText previousName = m_name;
    const uint32_t previousFlags = m_flags;
    m_name = name;
    m_flags = flags;
    if (!saveOrRestore(m_members, previousFlags)) {
        m_name = previousName;
        return false;
    }
    // The XOR keeps only the bits that differ between the old and new flags. The mask then asks
    // whether any sharing bit flipped, so a save that leaves sharing alone shows no message.
    if ((previousFlags ^ flags) & groupflags::SharingBits)
        Prompter::current().showMessage(kMessageSharingChanged, PromptIcon::Information);
    return true;
}

// Returns the row of the new member, or -1. The checks run in this order: edit mode, then a
// non-empty name and code, then an unused code. Each refusal except the first shows its own
// message.
int CGroup::addMember(
    const StoredText &name, const StoredText &code, const StoredText &remarks, bool noOverlap, int position)
{
    if (!enterEditMode(true))
        return -1;
    if (name.empty() || code.empty()) {
        Prompter::current().showMessage(kMessageNameAndCode, PromptIcon::Exclamation);
        return -1;
    }
    if (!isCodeUnused(code)) {
        Prompter::current().showMessage(kMessageCodeUsed, PromptIcon::Exclamation);
        return -1;
    }
    GroupMember added;
    added.name = name;
    added.code = code;
    added.remarks = remarks;
    added.flags = noOverlap ? memberflags::NoOverlap : 0;
    // An out-of-range position appends. With 3 members, position 5 or -1 gives row 3, and position
    // 3 also gives row 3, since inserting at count() is allowed.
    const int row = position >= 0 && position <= count() ? position : count();
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    m_members.insert(m_members.begin() + row, std::move(added));
    // saveOrRestore records the selection on entry, which by now is the new row. If it fails, the
    // selection from before the insert must be set again here.
    m_selected = row;
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return -1;
    }
    return row;
}

bool CGroup::changeMember(
    int index, const StoredText &name, const StoredText &code, const StoredText &remarks, bool noOverlap)
{
    // The code check skips the member's own row, so saving a member with its unchanged code
    // passes.
    if (!enterEditModeFor(index))
        return false;
    if (name.empty() || code.empty()) {
        Prompter::current().showMessage(kMessageNameAndCode, PromptIcon::Exclamation);
        return false;
    }
    // Two members with one code would share their schedules.
    for (int i = 0; i < count(); ++i) {
        if (i != index && m_members[i].code == code) {
            Prompter::current().showMessage(kMessageCodeUsed, PromptIcon::Exclamation);
            return false;
        }
    }
    std::vector<GroupMember> previous = m_members;
    GroupMember &changed = m_members[index];
    changed.name = name;
    changed.code = code;
    changed.remarks = remarks;
    // Only the NoOverlap bit is replaced. Every other flag bit of the member keeps its value.
    changed.flags = (changed.flags & ~memberflags::NoOverlap) | (noOverlap ? memberflags::NoOverlap : 0);
    return saveOrRestore(std::move(previous), m_flags);
}

bool CGroup::deleteMember(int index, bool ask)
{
    if (!enterEditModeFor(index))
        return false;
    if (ask && !confirmDelete(index))
        return false;
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    m_members.erase(m_members.begin() + index);
    // Selections below the deleted row move up one, so the same member stays selected. For
    // example, with row 4 selected, deleting row 2 leaves the selection at 3. A selection equal to
    // index is left as it is.
    if (m_selected > index)
        --m_selected;
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return false;
    }
    return true;
}

bool CGroup::confirmDelete(int index) const
{
    // An index without a member counts as not confirmed, so deleteMember then does nothing.
    const GroupMember *chosen = member(index);
    if (!chosen)
        return false;
    const std::string question
        = res::format(res::message(kMessageConfirmDelete), chosen->displayName().c_str());
    return Prompter::current().show(question, PromptIcon::Question, PromptButtons::OkCancel)
        == PromptAnswer::Ok;
}

bool CGroup::moveMember(int from, int to)
{
    // to is checked against the rows before edit mode is entered. Moving a row onto itself
    // succeeds without a save.
    if (to < 0 || to >= count() || !enterEditModeFor(from))
        return false;
    to = std::min(to, count() - 1);
    if (from == to)
        return true;
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    // The member is erased first and then inserted at to in the shortened list, so it ends exactly
    // at row to. For example, A B C D with from 1 and to 3 gives A C D, then A C D B.
    GroupMember moved = std::move(m_members[from]);
    m_members.erase(m_members.begin() + from);
    m_members.insert(m_members.begin() + to, std::move(moved));
    m_selected = to;
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return false;
    }
    return true;
}

// order[k] names the old row that becomes row k. The loop below accepts order only if it uses
// every row exactly once.
bool CGroup::reorder(const std::vector<int> &order)
{
    if (!enterEditMode(true))
        return false;
    // The order was made from the rows before edit mode re-read the file;
    // it must still name every row once.
    if (order.size() != m_members.size())
        return false;
    std::vector<bool> seen(order.size(), false);
    for (int row : order) {
        if (row < 0 || row >= count() || seen[row])
            return false;
        seen[row] = true;
    }
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    std::vector<GroupMember> reordered;
    reordered.reserve(order.size());
    // Rows are copied from previous, so previous still holds the old order for a rollback.
    for (int row : order)
        reordered.push_back(previous[row]);
    m_members = std::move(reordered);
    // The selection stays with its member.
    if (m_selected >= 0)
        m_selected = static_cast<int>(std::find(order.begin(), order.end(), m_selected) - order.begin());
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return false;
    }
    return true;
}

std::string CGroup::storedReferencePath(const std::string &target) const
{
    // Inside the group's folder the path is stored relative to it, with
    // backslashes, so that installations on Windows resolve it as well.
    const std::string folder = storedpath::folderOf(m_path);
    // The search for "/../" starts at the folder's last character, so a "/../" that begins with
    // the folder's own final slash also counts. For example, with folder /data/g/,
    // /data/g/sub/a.group becomes sub\a.group, but /data/g/../x.group stays absolute.
    if (!folder.empty() && target.starts_with(folder)
        && target.find("/../", folder.size() - 1) == std::string::npos) {
        std::string relative = target.substr(folder.size());
        std::replace(relative.begin(), relative.end(), '/', '\\');
        return relative;
    }
    return target;
}

int CGroup::addReference(const std::string &groupPath, const StoredText &code, int position)
{
    if (!enterEditMode(true))
        return -1;
    // A path that does not resolve gives an empty target and fails without a message. A path
    // naming this group's own file is refused with a message.
    const std::string target = storedpath::resolve(storedpath::folderOf(m_path), groupPath);
    if (target.empty() || sameFile(target, m_path)) {
        if (!target.empty())
            Prompter::current().showMessage(kMessageSameFileReference, PromptIcon::Exclamation);
        return -1;
    }
    GroupMember added;
    // The path is stored as Shift-JIS like every text; the code as it is.
    added.code
        = StoredText::fromStored(textcodec::utf8ToCp932(storedReferencePath(target)) + "\t" + code.cp932());
    added.flags = memberflags::ReferenceBits;
    std::vector<std::pair<std::string, std::vector<GroupMember>>> groups;
    // resolve gets a fresh local list of groups, which is dropped when this method returns.
    resolve(added, groups);

    std::vector<GroupMember> previous = m_members;
    const uint32_t previousFlags = m_flags;
    const int previousSelection = m_selected;
    // Older programs would show the reference as a member of this group.
    if (minimumVersion() < kReferenceMinimumVersion)
        m_flags = (m_flags & 0xFFFF) | uint32_t(kReferenceMinimumVersion) << 16;
    const int row = position >= 0 && position <= count() ? position : count();
    m_members.insert(m_members.begin() + row, std::move(added));
    m_selected = row;
    // previousFlags is the value from before the version bits were raised, so a failed save undoes
    // that raise as well.
    if (!saveOrRestore(std::move(previous), previousFlags)) {
        m_selected = previousSelection;
        return -1;
    }
    return row;
}

bool CGroup::replaceMember(int index, const GroupMember &changed)
{
    // The only check is that member(index) exists. Then the whole member is replaced, and the
    // change is rolled back if the save fails.
    if (!member(index))
        return false;
    std::vector<GroupMember> previous = m_members;
    m_members[index] = changed;
    return saveOrRestore(std::move(previous), m_flags);
}
