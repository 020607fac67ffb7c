// Reading and writing the group file: its bytes, the backup, the save.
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

namespace {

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
    const FileOpenResult opened = readWholeFile(path, bytes);
    if (opened == FileOpenResult::Ok)
        return true;
    if (opened == FileOpenResult::ReadFailed) {
        Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
    // A pipe or a device is no group file (errno says so), nor is one larger
    // than any group.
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

    // Whatever happens, the holidays, types and typical schedules are no
    // longer those of the group open before.
    std::string bytes;
    if (!readBytes(path, bytes)) {
        loadSharedFiles();
        return false;
    }
    switch (load(bytes, false)) {
    case Load::Damaged:
        loadSharedFiles();
        return false;
    case Load::Refused:
        clear();
        m_path.clear();
        loadSharedFiles();
        return false;
    case Load::Complete:
        break;
    }
    resolveReferences();
    loadSharedFiles();
    restoreSelection();
    return true;
}

bool CGroup::create(const std::string &path, const StoredText &name, uint32_t flags)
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
