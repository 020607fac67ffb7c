/*
 * Writes the decisions of the registration and change dialogs and the delete command into the
 * month file of each schedule's start, and shows the user what failed. Every write opens a fresh
 * month file object on the group's path. write maps its result to an index, kOverlap or kFailed.
 * report then turns a failure into the overlap report, or into the write-failed message unless the
 * file already showed its own. A change across months adds before it removes, so the schedule is
 * not lost when the add is refused.
 */
#include "board/edit/schedule_registration.h"

#include "board/edit/schedule_edit.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "res/format.h"
#include "res/strings.h"
#include "storage/schedule_file.h"

#include <filesystem>
#include <utility>

namespace {

constexpr int kMessageWriteFailed = 7;

std::string fileName(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

ScheduleRegistration::ScheduleRegistration(Context context)
    : m_context(std::move(context))
{
}

std::string ScheduleRegistration::monthPath(const ScheduleRecord &record) const
{
    const auto f = record.start.fields();
    // No group or an invalid start leaves the path empty, which every caller treats as a failure.
    if (!m_context.group || !f)
        return {};
    return ScheduleFile::monthPath(m_context.group->path(), f->year, f->month);
}

int ScheduleRegistration::add(const ScheduleRecord &record)
{
    bool shown = false;
    const int index = write(record, nullptr, &shown);
    return report(index, monthPath(record), record, -1, shown);
}

int ScheduleRegistration::addQuietly(const ScheduleRecord &record)
{
    return write(record, nullptr, nullptr);
}

// Adds record, or (original given) writes it as the new version of
// original in the same month file. shown: whether the file told the user
// why it failed.
int ScheduleRegistration::write(const ScheduleRecord &record, const ScheduleRecord *original, bool *shown)
{
    const std::string path = monthPath(record);
    if (path.empty())
        return kFailed;
    ScheduleFile file(m_context.group, m_context.extension);
    file.setPath(path);
    const int index = original ? file.modify(record, original->index) : file.add(record);
    if (shown)
        *shown = file.failureShown();
    // Any other negative result of the file collapses to kFailed, so callers see only the two
    // failure codes.
    return index >= 0 || index == kOverlap ? index : kFailed;
}

int ScheduleRegistration::change(const ScheduleRecord &original, const ScheduleRecord &record, bool *movedOut)
{
    const std::string oldPath = monthPath(original);
    const std::string newPath = monthPath(record);
    if (movedOut)
        *movedOut = false;
    // shown is false here, so report always shows the write-failed message.
    if (oldPath.empty() || newPath.empty())
        return report(kFailed, newPath, record, -1, false);

    bool shown = false;
    // Within one month a modify transaction replaces the original at its index. That index is also
    // passed as ownIndex, so the overlap report does not name the schedule itself.
    if (oldPath == newPath) {
        const int index = write(record, &original, &shown);
        return report(index, newPath, record, original.index, shown);
    }

    const int added = write(record, nullptr, &shown);
    const int index = report(added, newPath, record, -1, shown);
    // A refused add leaves the old month untouched and movedOut false.
    if (index < 0)
        return index;
    if (movedOut)
        *movedOut = true;
    ScheduleFile old(m_context.group, m_context.extension);
    old.setPath(oldPath);
    const StoredText user = StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string());
    // A failed removal still returns the new index, because the schedule exists in its new month;
    // the message names both files.
    if (old.remove(original.index, user) < 0) {
        // The schedule is written in its new month; the user must know that
        // the old month still shows it.
        Prompter::current().show(
            res::format(res::text::movedButNotRemoved, fileName(newPath).c_str(), fileName(oldPath).c_str()),
            PromptIcon::Stop, PromptButtons::Ok);
    }
    return index;
}

int ScheduleRegistration::remove(const ScheduleRecord &record)
{
    const std::string path = monthPath(record);
    int index = kFailed;
    bool shown = false;
    if (!path.empty()) {
        ScheduleFile file(m_context.group, m_context.extension);
        file.setPath(path);
        index = file.remove(
            record.index, StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string()));
        shown = file.failureShown();
    }
    if (index <= 0) {
        if (!shown)
            Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
        return kFailed;
    }
    return index;
}

int ScheduleRegistration::report(
    int result, const std::string &path, const ScheduleRecord &record, int ownIndex, bool shown) const
{
    if (result >= 0)
        return result;
    if (result == kOverlap) {
        ScheduleEdit::reportOverlap(path, record, ownIndex);
        return kOverlap;
    }
    if (!shown)
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return kFailed;
}
