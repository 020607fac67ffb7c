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
    if (!m_context.group || !f)
        return {};
    return ScheduleFile::monthPath(m_context.group->path(), f->year, f->month);
}

int ScheduleRegistration::add(const ScheduleRecord &record)
{
    return report(addQuietly(record), monthPath(record), record, -1);
}

int ScheduleRegistration::addQuietly(const ScheduleRecord &record)
{
    const std::string path = monthPath(record);
    if (path.empty())
        return kFailed;
    ScheduleFile file(m_context.group, m_context.extension);
    file.setPath(path);
    const int index = file.add(record);
    return index >= 0 || index == kOverlap ? index : kFailed;
}

int ScheduleRegistration::change(const ScheduleRecord &original, const ScheduleRecord &record, bool *movedOut)
{
    const std::string oldPath = monthPath(original);
    const std::string newPath = monthPath(record);
    if (movedOut)
        *movedOut = false;
    if (oldPath.empty() || newPath.empty())
        return report(kFailed, newPath, record, -1);

    if (oldPath == newPath) {
        ScheduleFile file(m_context.group, m_context.extension);
        file.setPath(oldPath);
        return report(file.modify(record, original.index), newPath, record, original.index);
    }

    ScheduleFile file(m_context.group, m_context.extension);
    file.setPath(newPath);
    const int index = report(file.add(record), newPath, record, -1);
    if (index < 0)
        return index;
    if (movedOut)
        *movedOut = true;
    ScheduleFile old(m_context.group, m_context.extension);
    old.setPath(oldPath);
    const StoredText user = StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string());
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
    if (!path.empty()) {
        ScheduleFile file(m_context.group, m_context.extension);
        file.setPath(path);
        index = file.remove(
            record.index, StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string()));
    }
    if (index <= 0) {
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
        return kFailed;
    }
    return index;
}

int ScheduleRegistration::report(
    int result, const std::string &path, const ScheduleRecord &record, int ownIndex) const
{
    if (result >= 0)
        return result;
    if (result == kOverlap) {
        ScheduleEdit::reportOverlap(path, record, ownIndex);
        return kOverlap;
    }
    Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return kFailed;
}
