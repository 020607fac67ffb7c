#include "group/c_group.h"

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

namespace {

constexpr int kMessageCodeUsed = 4;
constexpr int kMessageBusy = 5;
constexpr int kMessageNoWriteAccess = 6;
constexpr int kMessageWriteFailed = 7;
constexpr int kMessageOverwrite = 8;
constexpr int kMessageNameAndCode = 9;
constexpr int kMessageCannotOpen = 16;
constexpr int kMessageNewerEditor = 22;
constexpr int kMessageDamaged = 24;
constexpr int kMessageNeedsVersion = 57410;
constexpr int kMessageSharingChanged = 57412;
constexpr int kMessageUnresolved = 57432;
constexpr int kMessageSameFileReference = 57433;
constexpr int kMessageConfirmDelete = 57442;

// The causes a file error reports (those of the Windows class library, which
// other installations log too).
int fileErrorCause(int error)
{
    switch (error) {
    case ENOENT:
        return 2; // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3; // bad path
    case EMFILE:
    case ENFILE:
        return 4; // too many open files
    case EACCES:
    case EPERM:
    case EROFS:
        return 5; // access denied
    case EBUSY:
    case ETXTBSY:
        return 7; // sharing violation
    default:
        return 1; // generic
    }
}

// Two names of one file: the same path regardless of letter case (how the
// names compare where the files were made), or the same file on the disk.
bool sameFile(const std::string &a, const std::string &b)
{
    const auto folded = [](const std::string &path) {
        std::string text = std::filesystem::path(path).lexically_normal().string();
        std::transform(
            text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    if (folded(a) == folded(b))
        return true;
    struct stat sa {
    }, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

bool writeAllTo(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool CGroup::readBytes(const std::string &path, std::string &bytes)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        const int cause = fileErrorCause(error);
        const char *text = std::strerror(error);
        const std::string errorText = text && *text ? text : std::string(res::text::errorTextUnavailable);
        Prompter::current().show(
            res::format(res::text::groupOpenFailed, errorText.c_str(), cause, error, path.c_str()),
            PromptIcon::Exclamation, PromptButtons::Ok);
        if (m_environment.log)
            m_environment.log("CGroup::ReadFile() ex->m_cause=", cause);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

void CGroup::clear()
{
    m_members.clear();
    m_selected = -1;
    m_name.clear();
    m_lastEditor.clear();
    m_formatVersion = kFormatVersion;
    m_flags = 0;
    m_typeFileShared = false;
}

void CGroup::renumber()
{
    for (size_t i = 0; i < m_members.size(); ++i)
        m_members[i].index = static_cast<int32_t>(i);
    if (m_selected >= count())
        m_selected = count() - 1;
}

void CGroup::storeSelection() const
{
    const GroupMember *chosen = member(m_selected);
    if (m_name.empty() || !chosen || !m_environment.storeSelected)
        return;
    m_environment.storeSelected(m_name, chosen->code);
}

void CGroup::restoreSelection()
{
    m_selected = m_members.empty() ? -1 : 0;
    if (m_name.empty() || !m_environment.loadSelected)
        return;
    const int index = indexOfCode(m_environment.loadSelected(m_name));
    if (index >= 0)
        m_selected = index;
}

CGroup::Load CGroup::load(std::string_view bytes, bool quiet)
{
    GroupImage image;
    const bool complete = image.read(bytes);
    m_name = image.name;
    m_lastEditor = image.lastEditor;
    m_formatVersion = image.formatVersion;
    m_flags = image.flags;
    m_members = std::move(image.members);
    m_typeFileShared = false;

    if (!complete) {
        if (!quiet) {
            const std::string text = std::string(res::message(kMessageDamaged))
                + res::format(res::text::fileNameSuffix, m_path.c_str());
            Prompter::current().show(text, PromptIcon::Exclamation, PromptButtons::Ok);
        }
        renumber();
        return Load::Damaged;
    }
    if (minimumVersion() > kProgramVersion) {
        if (!quiet) {
            Prompter::current().show(res::format(res::message(kMessageNeedsVersion), minimumVersion() / 100,
                                         minimumVersion() % 100),
                PromptIcon::Stop, PromptButtons::Ok);
        }
        return Load::Refused;
    }
    return Load::Complete;
}

bool CGroup::ReadFile(const std::string &requested)
{
    const std::string path = requested.empty() ? m_path : requested;
    if (!m_members.empty())
        storeSelection();
    leaveEditMode();
    clear();
    m_path = path;
    if (path.empty())
        return false;

    std::string bytes;
    if (!readBytes(path, bytes))
        return false;
    switch (load(bytes, false)) {
    case Load::Damaged:
        return false;
    case Load::Refused:
        clear();
        m_path.clear();
        return false;
    case Load::Complete:
        break;
    }
    resolveReferences();
    loadSharedFiles();
    restoreSelection();
    return true;
}

void CGroup::close()
{
    storeSelection();
    leaveEditMode();
    clear();
    m_path.clear();
}

bool CGroup::create(const std::string &path, const std::string &name, uint32_t flags)
{
    DenyWriteFile file;
    switch (file.open(path, FileCreation::CreateIfMissing)) {
    case FileOpenResult::Ok:
        break;
    case FileOpenResult::SharingViolation:
        Prompter::current().showMessage(kMessageBusy, PromptIcon::Information);
        return false;
    default:
        Prompter::current().showMessage(kMessageNoWriteAccess, PromptIcon::Information);
        return false;
    }
    if (file.size() != 0
        && Prompter::current().showMessage(kMessageOverwrite, PromptIcon::Question, PromptButtons::OkCancel)
            != PromptAnswer::Ok)
        return false;

    close();
    m_path = path;
    m_name = name;
    m_flags = flags;
    m_formatVersion = kFormatVersion;
    // The hold taken here is the edit hold: the file is not read back, so an
    // overwritten group's old members do not come back. The file gets its
    // content at once, so nobody meets an empty group file.
    m_editFile = std::move(file);
    return save();
}

bool CGroup::enterEditMode(bool ask)
{
    if (isInEditMode())
        return true;
    if (m_path.empty())
        return false;
    Prompter &prompter = Prompter::current();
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

    switch (m_editFile.open(m_path, FileCreation::OpenExisting)) {
    case FileOpenResult::Ok:
        break;
    case FileOpenResult::SharingViolation:
        prompter.showMessage(kMessageBusy, PromptIcon::Information);
        return false;
    default:
        prompter.showMessage(kMessageNoWriteAccess, PromptIcon::Information);
        return false;
    }

    // Edits start from the latest saved state. A file that cannot be read
    // whole is not edited: saving the part that was read would lose the rest.
    std::string bytes;
    if (!m_editFile.readAll(bytes)) {
        leaveEditMode();
        prompter.showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
    if (bytes.empty())
        return true;
    const GroupMember *chosen = member(m_selected);
    const std::string selectedCode = chosen ? chosen->code : std::string();
    const int selectedRow = m_selected;
    if (load(bytes, false) != Load::Complete) {
        leaveEditMode();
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
    m_selected = member(selectedRow) && member(selectedRow)->code == selectedCode ? selectedRow
                                                                                  : indexOfCode(selectedCode);
    if (m_selected < 0 && !m_members.empty())
        m_selected = std::min(std::max(selectedRow, 0), count() - 1);
    return true;
}

bool CGroup::enterEditModeFor(int &index, bool ask)
{
    if (!member(index))
        return false;
    if (isInEditMode())
        return true;
    const std::string code = m_members[index].code;
    if (!enterEditMode(ask))
        return false;
    if (!member(index) || m_members[index].code != code)
        index = indexOfCode(code);
    return index >= 0;
}

bool CGroup::writeBackup(const std::string &bytes)
{
    const std::string backup = m_path + ".bak";
    std::string temporary = backup + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // Readable by whoever may read the group itself.
    struct stat group { };
    if (::stat(m_path.c_str(), &group) == 0)
        ::fchmod(fd, group.st_mode & 0666);
    const bool written = writeAllTo(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), backup.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool CGroup::save()
{
    if (!enterEditMode(true))
        return false;

    GroupImage image;
    image.name = m_name;
    image.lastEditor = m_environment.userName;
    image.flags = m_flags;
    image.members = m_members;
    const std::string bytes = image.serialized();

    // Other machines rely on the group file staying the same file, held
    // while it is written, so it is rewritten in place. The previous
    // contents go to NAME.group.bak first, and the new ones are written in
    // one piece before the length is set, so the file is never empty and a
    // failure leaves a copy to go back to.
    std::string previous;
    const bool saved = m_editFile.readAll(previous) && (previous.empty() || writeBackup(previous))
        && m_editFile.writeAt(0, bytes) && m_editFile.truncate(static_cast<int64_t>(bytes.size()))
        && m_editFile.sync();
    if (!saved) {
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
        return false;
    }
    m_formatVersion = kFormatVersion;
    m_lastEditor = m_environment.userName;
    return true;
}

bool CGroup::saveOrRestore(std::vector<GroupMember> previous, uint32_t previousFlags)
{
    const int selected = m_selected;
    renumber();
    if (save())
        return true;
    m_members = std::move(previous);
    m_flags = previousFlags;
    m_selected = selected;
    renumber();
    return false;
}

bool CGroup::setProperties(const std::string &name, uint32_t flags)
{
    if (!enterEditMode(true))
        return false;
    const std::string previousName = m_name;
    const uint32_t previousFlags = m_flags;
    m_name = name;
    m_flags = flags;
    if (!saveOrRestore(m_members, previousFlags)) {
        m_name = previousName;
        return false;
    }
    if ((previousFlags ^ flags) & groupflags::SharingBits)
        Prompter::current().showMessage(kMessageSharingChanged, PromptIcon::Information);
    return true;
}

int CGroup::addMember(const std::string &name, const std::string &code, const std::string &remarks,
    bool noOverlap, int position)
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
    const int row = position >= 0 && position <= count() ? position : count();
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    m_members.insert(m_members.begin() + row, std::move(added));
    m_selected = row;
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return -1;
    }
    return row;
}

bool CGroup::changeMember(
    int index, const std::string &name, const std::string &code, const std::string &remarks, bool noOverlap)
{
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
    changed.flags = (changed.flags & ~memberflags::NoOverlap) | (noOverlap ? memberflags::NoOverlap : 0);
    return saveOrRestore(std::move(previous), m_flags);
}

bool CGroup::deleteMember(int index)
{
    if (!enterEditModeFor(index))
        return false;
    const std::string question
        = res::format(res::message(kMessageConfirmDelete), m_members[index].displayName().c_str());
    if (Prompter::current().show(question, PromptIcon::Question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
    m_members.erase(m_members.begin() + index);
    if (m_selected > index)
        --m_selected;
    if (!saveOrRestore(std::move(previous), m_flags)) {
        m_selected = previousSelection;
        return false;
    }
    return true;
}

bool CGroup::moveMember(int from, int to)
{
    if (to < 0 || to >= count() || !enterEditModeFor(from))
        return false;
    to = std::min(to, count() - 1);
    if (from == to)
        return true;
    std::vector<GroupMember> previous = m_members;
    const int previousSelection = m_selected;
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
    if (!folder.empty() && target.starts_with(folder)
        && target.find("/../", folder.size() - 1) == std::string::npos) {
        std::string relative = target.substr(folder.size());
        std::replace(relative.begin(), relative.end(), '/', '\\');
        return relative;
    }
    return target;
}

int CGroup::addReference(const std::string &groupPath, const std::string &code, int position)
{
    if (!enterEditMode(true))
        return -1;
    const std::string target = storedpath::resolve(storedpath::folderOf(m_path), groupPath);
    if (target.empty() || sameFile(target, m_path)) {
        if (!target.empty())
            Prompter::current().showMessage(kMessageSameFileReference, PromptIcon::Exclamation);
        return -1;
    }
    GroupMember added;
    added.code = storedReferencePath(target) + "\t" + code;
    added.flags = memberflags::ReferenceBits;
    std::vector<std::pair<std::string, std::vector<GroupMember>>> groups;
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
    if (!saveOrRestore(std::move(previous), previousFlags)) {
        m_selected = previousSelection;
        return -1;
    }
    return row;
}

bool CGroup::replaceMember(int index, const GroupMember &changed)
{
    if (!member(index))
        return false;
    std::vector<GroupMember> previous = m_members;
    m_members[index] = changed;
    return saveOrRestore(std::move(previous), m_flags);
}

bool CGroup::resolve(
    GroupMember &reference, std::vector<std::pair<std::string, std::vector<GroupMember>>> &groups)
{
    std::string storedPath, code;
    reference.resolved = false;
    reference.referencedName.clear();
    if (!reference.splitReference(storedPath, code))
        storedPath = reference.code;
    reference.referencedCode = code;
    // Windows paths of other installations name nothing here.
    std::string target = storedpath::resolve(storedpath::folderOf(m_path), storedPath);
    if (!target.empty())
        target = textfile::lookUp(target);
    reference.referencePath = target;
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
            const bool readable = textfile::isReadableData(target)
                && readWholeFile(target, bytes) == FileOpenResult::Ok && image.read(bytes)
                && int(image.flags >> 16) <= kProgramVersion;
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
        reference.flags = found->flags | memberflags::ReferenceBits;
        reference.resolved = true;
        return true;
    }
    const std::string shownPath = target.empty() ? storedPath : target;
    Prompter::current().show(res::format(res::message(kMessageUnresolved), shownPath.c_str(), code.c_str()),
        PromptIcon::Stop, PromptButtons::Ok);
    reference.flags = memberflags::ReferenceBits;
    return true;
}

void CGroup::resolveReferences()
{
    std::vector<std::pair<std::string, std::vector<GroupMember>>> groups;
    std::vector<GroupMember> kept;
    kept.reserve(m_members.size());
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
    const size_t dot = fileName.rfind('.');
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    return storedpath::findCaseInsensitive(storedpath::folderOf(m_path), base + suffix);
}

void CGroup::loadSharedFiles()
{
    if (m_environment.types) {
        const std::string shared = (m_flags & groupflags::ShareTypes) ? sharedFile(".type") : std::string();
        m_environment.types->loadTypes(shared);
        m_typeFileShared = !shared.empty() && m_environment.types->isLoaded();
    }
    if (m_environment.typicals) {
        const std::string shared = (m_flags & groupflags::ShareTypicals) ? sharedFile(".dat") : std::string();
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
    return index >= 0 && index < count() ? &m_members[index] : nullptr;
}

int CGroup::indexOfCode(const std::string &code) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_members[i].code == code)
            return i;
    }
    return -1;
}

const GroupMember *CGroup::findByCode(const std::string &code) const
{
    return member(indexOfCode(code));
}

bool CGroup::allowsOverlap(const std::string &memberCode) const
{
    const GroupMember *found = findByCode(memberCode);
    return found && found->allowsOverlap();
}

int CGroup::restrictionMode(const std::string &memberCode) const
{
    const GroupMember *found = findByCode(memberCode);
    return found ? found->restrictionMode() : 0;
}
