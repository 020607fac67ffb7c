// A group in memory: its members and edit mode, the references to other
// groups, and the files it shares with them.
#include "group/c_group.h"
#include "group/c_group_private.h"

#include "group/group_image.h"
#include "group/holiday_calendar.h"
#include "group/text_file.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "platform/stored_path.h"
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

namespace cgroupdetail {

// Two paths name the same file when their normalised, lower-cased texts match, or else when stat
// finds both and they share device and inode; a path that stat cannot read matches only by text.
bool sameFile(const std::string &a, const std::string &b)
{
    const auto folded = [](const std::string &path) {
        // lexically_normal removes "." and ".." parts without touching the disk, and case folding
        // makes names differing only in letter case equal, even on a case-sensitive file system.
        std::string text = std::filesystem::path(path).lexically_normal().string();
        std::transform(
            text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    if (folded(a) == folded(b))
        return true;
    struct stat sa {
    }, sb {};
    // This catches links and other spellings of one file that the text comparison misses.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

} // namespace cgroupdetail

// Forgets the content but keeps the path, the environment and the edit hold.
void CGroup::clear()
{
    m_members.clear();
    m_selected = -1;
    m_name = StoredText();
    m_lastEditor.clear();
    // A cleared group counts as written by this program's format, so refuseNewer in enterEditMode
    // lets it pass.
    m_formatVersion = kFormatVersion;
    m_flags = 0;
    m_typeFileShared = false;
}

void CGroup::renumber()
{
    // Each member's index field mirrors its row, so after members are dropped or moved the indices
    // match the positions again.
    for (size_t i = 0; i < m_members.size(); ++i)
        m_members[i].index = static_cast<int32_t>(i);
    // A selection past the end moves to the last row; with no members it becomes -1.
    if (m_selected >= count())
        m_selected = count() - 1;
}

void CGroup::storeSelection() const
{
    const GroupMember *chosen = member(m_selected);
    // Nothing is stored for an unnamed group, when there is no selection, or when the environment
    // has no store function.
    if (m_name.empty() || !chosen || !m_environment.storeSelected)
        return;
    m_environment.storeSelected(m_name.utf8(), chosen->code.utf8());
}

void CGroup::restoreSelection()
{
    // The first member is the fallback when the settings give no code or a code that no member
    // has.
    m_selected = m_members.empty() ? -1 : 0;
    if (m_name.empty() || !m_environment.loadSelected)
        return;
    // The settings hold the code as text.
    const std::string code = m_environment.loadSelected(m_name.utf8());
    // The first member with the stored code wins, as in indexOfCode.
    for (int i = 0; i < count(); ++i) {
        if (m_members[i].code.utf8() == code) {
            m_selected = i;
            break;
        }
    }
}

void CGroup::close()
{
    // The selection is stored before clear() empties the members and the name it is keyed by.
    storeSelection();
    leaveEditMode();
    clear();
    m_path.clear();
}

// Takes the deny-write hold on the group file, or says why it cannot.
bool CGroup::holdForEdit()
{
    switch (m_editFile.open(m_path, FileCreation::OpenExisting)) {
    case FileOpenResult::Ok:
        return true;
    // A sharing violation means another holder has the file open.
    case FileOpenResult::SharingViolation:
        Prompter::current().showMessage(kMessageBusy, PromptIcon::Information);
        return false;
    // Any result other than Ok or a sharing violation is reported as missing write access.
    default:
        Prompter::current().showMessage(kMessageNoWriteAccess, PromptIcon::Information);
        return false;
    }
}

bool CGroup::enterEditMode(bool ask)
{
    // When already editing, the hold is kept and the file is not read again.
    if (isInEditMode())
        return true;
    if (m_path.empty())
        return false;
    Prompter &prompter = Prompter::current();
    // Runs before asking and again after the re-read. The message splits the format version into
    // two parts: 302 shows as 3 and 2.
    const auto refuseNewer = [&] {
        if (m_formatVersion <= kFormatVersion)
            return false;
        prompter.show(res::format(res::message(kMessageNewerEditor), m_lastEditor.c_str(),
                          m_formatVersion / 100, m_formatVersion % 100),
            PromptIcon::Information, PromptButtons::Ok);
        return true;
    };
    if (refuseNewer())
        return false;
    if (ask) {
        const std::string text = std::string(res::dialog::groupEditModeText1) + "\n\n"
            + std::string(res::dialog::groupEditModeText2);
        if (prompter.show(text, PromptIcon::Information, PromptButtons::OkCancel) != PromptAnswer::Ok)
            return false;
    }

    // The hold is taken before reading, so no other writer can change the file between this read
    // and the saves that follow.
    if (!holdForEdit())
        return false;

    // Edits start from the latest saved state. A file that cannot be read
    // whole is not edited: saving the part that was read would lose the rest.
    std::string bytes;
    if (!m_editFile.readAll(bytes)) {
        leaveEditMode();
        prompter.showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
    // An empty file leaves the members in memory unchanged and stays in edit mode.
    if (bytes.empty())
        return true;
    // Remembers the selection by code and by row, since the re-read may reorder or drop members.
    const GroupMember *chosen = member(m_selected);
    const StoredText selectedCode = chosen ? chosen->code : StoredText();
    const int selectedRow = m_selected;
    if (load(bytes, false) != Load::Complete) {
        leaveEditMode();
        // A file that now demands a later program version closes the group entirely.
        if (minimumVersion() > kProgramVersion)
            close();
        return false;
    }
    resolveReferences();
    // Another machine with a newer program may have saved meanwhile.
    if (refuseNewer()) {
        leaveEditMode();
        return false;
    }
    // The old row is kept if it still holds the same code; otherwise the code is looked up. If the
    // code is gone, the old row clamped into range is used: row 5 in a group now 3 long becomes
    // row 2.
    m_selected = member(selectedRow) && member(selectedRow)->code == selectedCode ? selectedRow
                                                                                  : indexOfCode(selectedCode);
    if (m_selected < 0 && !m_members.empty())
        m_selected = std::min(std::max(selectedRow, 0), count() - 1);
    return true;
}

bool CGroup::enterEditModeFor(int &index, bool ask)
{
    // An index out of range fails before edit mode is tried.
    if (!member(index))
        return false;
    if (isInEditMode())
        return true;
    // Copied by value because the re-read replaces m_members.
    const StoredText code = m_members[index].code;
    if (!enterEditMode(ask))
        return false;
    // index is rewritten only when its row no longer holds the same code; it becomes -1 when the
    // member is gone.
    if (!member(index) || m_members[index].code != code)
        index = indexOfCode(code);
    return index >= 0;
}

bool CGroup::resolve(
    GroupMember &reference, std::vector<std::pair<std::string, std::vector<GroupMember>>> &groups)
{
    std::string storedPath;
    StoredText code;
    // The reference is reset first, so a failed lookup keeps no name from an earlier resolution.
    reference.resolved = false;
    reference.referencedName.clear();
    // A code without the reference form is taken whole as the path, with an empty member code.
    if (!reference.splitReference(storedPath, code))
        storedPath = reference.code.utf8();
    reference.referencedCode = code;
    // Windows paths of other installations name nothing here.
    std::string target = storedpath::resolve(storedpath::folderOf(m_path), storedPath);
    if (!target.empty())
        target = textfile::lookUp(target);
    reference.referencePath = target;
    // Returns false only for a reference into the group's own file; the caller then drops it.
    if (!target.empty() && sameFile(target, m_path))
        return false;

    const GroupMember *found = nullptr;
    if (!target.empty()) {
        auto group
            = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == target; });
        if (group == groups.end()) {
            // The referenced group is read on its own: its references stay
            // unresolved and its shared files are not loaded.
            GroupImage image;
            std::string bytes;
            // A group that cannot be read, or that demands a later program version in flag bits
            // 16-31, is cached with no members, so later references to it fail without reading it
            // again.
            const bool readable = textfile::isReadableData(target)
                && readWholeFile(target, bytes) == FileOpenResult::Ok && image.read(bytes)
                && int(image.flags >> 16) <= kProgramVersion;
            // Each target file is read at most once per resolveReferences pass; later references
            // reuse the cached members.
            groups.emplace_back(target, readable ? std::move(image.members) : std::vector<GroupMember>());
            group = groups.end() - 1;
        }
        for (const GroupMember &candidate : group->second) {
            if (candidate.code == code) {
                found = &candidate;
                break;
            }
        }
    }
    if (found) {
        reference.referencedName = found->displayName();
        reference.thirdText = found->thirdText;
        reference.remarks = found->remarks;
        // The reference takes the target's texts and flags, with the reference bits added; its own
        // code stays as stored.
        reference.flags = found->flags | memberflags::ReferenceBits;
        reference.resolved = true;
        return true;
    }
    // An unresolved reference is kept with only the reference bits. It is reported with the
    // resolved path when there is one, else with the path as stored.
    const std::string shownPath = target.empty() ? storedPath : target;
    Prompter::current().show(
        res::format(res::message(kMessageUnresolved), shownPath.c_str(), code.utf8().c_str()),
        PromptIcon::Stop, PromptButtons::Ok);
    reference.flags = memberflags::ReferenceBits;
    return true;
}

void CGroup::resolveReferences()
{
    // The cache of referenced groups lives only for this pass, so each pass reads the target files
    // again.
    std::vector<std::pair<std::string, std::vector<GroupMember>>> groups;
    std::vector<GroupMember> kept;
    kept.reserve(m_members.size());
    // Surviving members are moved into a new vector that then replaces m_members; renumber fixes
    // their indices and the selection.
    for (GroupMember &candidate : m_members) {
        // A reference into this very file would show its own group twice.
        if (candidate.isReference() && !resolve(candidate, groups))
            continue;
        kept.push_back(std::move(candidate));
    }
    m_members = std::move(kept);
    renumber();
}

std::string CGroup::sharedFile(const std::string &suffix) const
{
    if (m_path.empty())
        return {};
    const std::string fileName = storedpath::fileNameOf(m_path);
    // Only the last dot ends the base: "team.v2.group" gives "team.v2"; a name without a dot is
    // used whole.
    const size_t dot = fileName.rfind('.');
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    return storedpath::findCaseInsensitive(storedpath::folderOf(m_path), base + suffix);
}

void CGroup::loadSharedFiles()
{
    if (m_environment.types) {
        // A loader gets an empty path when its sharing flag is off or no file is found.
        const std::string shared = (m_flags & groupflags::ShareTypes) ? sharedFile(".type") : std::string();
        m_environment.types->loadTypes(shared);
        // The type file counts as shared only if one was found and the palette reports it loaded.
        m_typeFileShared = !shared.empty() && m_environment.types->isLoaded();
    }
    if (m_environment.typicals) {
        const std::string shared = (m_flags & groupflags::ShareTypicals) ? sharedFile(".dat") : std::string();
        // The typical schedules fall back to the user's own file rather than an empty path.
        m_environment.typicals->loadTypicals(shared.empty() ? m_environment.userTypicalFile : shared);
    }
    if (m_environment.holidays) {
        const std::string shared
            = (m_flags & groupflags::ShareHolidays) ? sharedFile("_holiday.txt") : std::string();
        m_environment.holidays->loadHolidays(shared);
    }
}

const GroupMember *CGroup::member(int index) const
{
    // Gives null for any index outside 0..count()-1, including -1 from indexOfCode, so lookups
    // chain without separate checks.
    return index >= 0 && index < count() ? &m_members[index] : nullptr;
}

int CGroup::indexOfCode(const StoredText &code) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_members[i].code == code)
            return i;
    }
    return -1;
}

const GroupMember *CGroup::findByCode(const StoredText &code) const
{
    return member(indexOfCode(code));
}

bool CGroup::allowsOverlap(const StoredText &memberCode) const
{
    const GroupMember *found = findByCode(memberCode);
    // An unknown code allows no overlap.
    return found && found->allowsOverlap();
}

int CGroup::restrictionMode(const StoredText &memberCode) const
{
    const GroupMember *found = findByCode(memberCode);
    // An unknown code gives restriction mode 0.
    return found ? found->restrictionMode() : 0;
}
