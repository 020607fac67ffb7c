/*
 * Writes schedule records to their group's month files through ScheduleFile and turns failures
 * into prompts. monthPath picks the file from the record's start year and month. add, change and
 * remove each open a fresh ScheduleFile on that path, and report maps the result: an index passes
 * through, an overlap names the schedule holding the slot, and anything else shows the
 * write-failure message.
 */
#include "board/schedule_registration.h"

#include "board/schedule_edit.h"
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
constexpr int kMessageOverlap = 57351;

// Gives the minute of the day from the second of the day, or 0 when it cannot be read. For
// example, 13:45:30 gives 49530 / 60 = 825, which report shows as 13:45.
int minuteOfDay(const DateTime &t)
{
    int64_t day = 0;
    int32_t second = 0;
    return t.dayAndSecond(day, second) ? second / 60 : 0;
}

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
    // No group, or a start with no readable fields, gives an empty path, which every caller treats
    // as a failure.
    if (!m_context.group || !f)
        return {};
    return ScheduleFile::monthPath(m_context.group->path(), f->year, f->month);
}

int ScheduleRegistration::add(const ScheduleRecord &record)
{
    const std::string path = monthPath(record);
    int index = kFailed;
    if (!path.empty()) {
        ScheduleFile file(m_context.group, m_context.extension);
        file.setPath(path);
        index = file.add(record);
    }
    return report(index, path, record, -1);
}

int ScheduleRegistration::change(const ScheduleRecord &original, const ScheduleRecord &record, bool *movedOut)
{
    const std::string oldPath = monthPath(original);
    const std::string newPath = monthPath(record);
    // Cleared first, so every failure path reports no move.
    if (movedOut)
        *movedOut = false;
    if (oldPath.empty() || newPath.empty())
        return report(kFailed, newPath, record, -1);

    if (oldPath == newPath) {
        ScheduleFile file(m_context.group, m_context.extension);
        file.setPath(oldPath);
        // In the same month the record is modified in place, and the original index also goes to
        // report as the schedule's own index for the overlap lookup.
        return report(file.modify(record, original.index), newPath, record, original.index);
    }

    ScheduleFile file(m_context.group, m_context.extension);
    file.setPath(newPath);
    // In another month the record is written there first and removed from the old month only after
    // that succeeds, so a refused add leaves the original untouched.
    const int index = report(file.add(record), newPath, record, -1);
    if (index < 0)
        return index;
    // From here the new copy exists, so the move is reported and the new index returned even if
    // the removal below fails.
    if (movedOut)
        *movedOut = true;
    ScheduleFile old(m_context.group, m_context.extension);
    old.setPath(oldPath);
    const std::string user = m_context.userName ? m_context.userName() : std::string();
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
        index = file.remove(record.index, m_context.userName ? m_context.userName() : std::string());
    }
    // Zero, as well as a negative result, counts as a failure here.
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
        // Message 57351 first, then whom to ask: the schedule holding the slot.
        std::string text(res::message(kMessageOverlap));
        if (const auto holder = ScheduleEdit::slotHolder(path, record, ownIndex)) {
            const uint32_t flags = holder->kindAndFlags;
            // The holder's content is replaced by contentNotShown when its content is withheld, or
            // when it is withheld and not tentative.
            const bool hidden = (flags & scheduleflags::ContentWithheld)
                || ((flags & scheduleflags::Withheld) && !(flags & scheduleflags::Tentative));
            const int s = minuteOfDay(holder->start);
            const int e = minuteOfDay(holder->end);
            text += "\n";
            text += res::format(res::text::slotHeldBy, s / 60, s % 60, e / 60, e % 60,
                std::string(hidden ? res::text::contentNotShown : std::string_view(holder->content)).c_str(),
                holder->registrant.c_str());
        }
        Prompter::current().show(text, PromptIcon::Exclamation, PromptButtons::Ok);
        return kOverlap;
    }
    // Every other negative code collapses to kFailed after the generic message.
    Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return kFailed;
}
