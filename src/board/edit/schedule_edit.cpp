#include "board/edit/schedule_edit.h"

#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "res/format.h"
#include "res/strings.h"
#include "storage/schedule_file.h"

#include <utility>

namespace {

constexpr int kMessageWriteFailed = 7;
constexpr int kMessageOverlap = 57351;

int64_t dayOf(const DateTime &t)
{
    int64_t day = 0;
    int32_t second = 0;
    return t.dayAndSecond(day, second) ? day : -1;
}

DateTime onDay(int year, int month, int day, int minute)
{
    return DateTime::fromFields(year, month, day, minute / 60, minute % 60);
}

// The same date as t at another minute of the day.
DateTime atMinute(const DateTime &t, int minute)
{
    const auto f = t.fields();
    if (!f)
        return DateTime::invalid();
    return onDay(f->year, f->month, f->day, minute);
}

bool isRestricted(const CGroup &group, const StoredText &code)
{
    return group.findByCode(code) && group.restrictionMode(code) != 0;
}

std::string monthPathOf(const CGroup &group, const DateTime &start)
{
    const auto f = start.fields();
    return f ? ScheduleFile::monthPath(group.path(), f->year, f->month) : std::string();
}

} // namespace

namespace {

// Copies and pastes add a new schedule; the rest change the one displayed.
bool addsSchedule(const ScheduleEdit::Request &request)
{
    return request.kind == ScheduleEdit::Kind::Copy || request.kind == ScheduleEdit::Kind::Paste
        || request.source.index < 0;
}

} // namespace

ScheduleEdit::ScheduleEdit(Context context)
    : m_context(std::move(context))
{
}

void ScheduleEdit::reportZeroLength()
{
    Prompter::current().show(res::text::zeroLength, PromptIcon::Exclamation, PromptButtons::Ok);
}

int ScheduleEdit::mayRegister(const StoredText &memberCode)
{
    if (!m_context.group)
        return MemberRestrictions::kRefused;
    if (!m_context.restrictions)
        return MemberRestrictions::kAllowed;
    return m_context.restrictions->mayRegister(m_context.group->findByCode(memberCode));
}

ScheduleRecord ScheduleEdit::buildRecord(const Request &request) const
{
    ScheduleRecord r = request.source;
    r.registrant = StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string());
    r.updated = m_context.now ? m_context.now() : DateTime::now();
    r.target = -1;
    if (request.kind == Kind::Resize) {
        if (request.startMinute >= 0)
            r.start = atMinute(request.source.start, request.startMinute);
        if (request.endMinute >= 0)
            r.end = atMinute(request.source.end, request.endMinute);
        if (r.start.isValid() && r.end.isValid() && r.end < r.start)
            std::swap(r.start, r.end);
        return r;
    }
    r.memberCode = request.memberCode;
    r.start = onDay(request.year, request.month, request.day, request.startMinute);
    r.end = onDay(request.year, request.month, request.day, request.endMinute);
    // A copy is a new schedule: the original's delete key does not carry
    // over. A move or a paste keeps it unless the group has protection
    // turned off.
    const bool copy = request.kind == Kind::Copy || (request.source.index < 0 && request.kind != Kind::Paste);
    if (copy || (m_context.group && m_context.group->protectionDisabled()))
        r.setProtection({});
    return r;
}

int ScheduleEdit::apply(const Request &request, ScheduleRecord *written)
{
    if (!m_context.group)
        return kFailed;
    const CGroup &group = *m_context.group;
    const bool copy = addsSchedule(request);
    const StoredText &targetCode
        = request.kind == Kind::Resize ? request.source.memberCode : request.memberCode;

    if (request.kind == Kind::Move && !copy && targetCode != request.source.memberCode
        && isRestricted(group, request.source.memberCode) && isRestricted(group, targetCode)) {
        Prompter::current().show(res::text::membersRestricted, PromptIcon::Exclamation, PromptButtons::Ok);
        return kCancelled;
    }

    // A move or a time change alters the existing schedule: its protection
    // has a say. A copy leaves it as it is.
    if (!copy && m_context.mayChange) {
        const ChangePermission permission = m_context.mayChange(request.source);
        if (permission == ChangePermission::NotChangeable)
            Prompter::current().show(res::text::scheduleNotChangeable, PromptIcon::Stop, PromptButtons::Ok);
        if (permission != ChangePermission::Allowed)
            return kCancelled;
    }

    const int may = mayRegister(targetCode);
    if (may == MemberRestrictions::kRefused)
        return kCancelled;
    const bool tentative = may == MemberRestrictions::kTentativeOnly;

    if (request.confirm) {
        const std::string_view question = request.kind == Kind::Resize ? res::text::confirmChange
            : copy                                                     ? res::text::confirmCopy
                                                                       : res::text::confirmMove;
        if (Prompter::current().show(question, PromptIcon::Question, PromptButtons::OkCancel)
            != PromptAnswer::Ok)
            return kCancelled;
    }

    ScheduleRecord record = buildRecord(request);
    // A copy is a new schedule and takes the user's usual delete key.
    if (request.kind == Kind::Copy && m_context.restrictions) {
        const StoredText key = m_context.restrictions->newScheduleProtection();
        if (!key.empty())
            record.setProtection(key);
    }
    if (tentative)
        record.kindAndFlags |= scheduleflags::TentativeMark;
    if (!record.start.isValid() || !record.end.isValid()) {
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
        return kFailed;
    }
    const int index = write(request, record);
    if (index >= 0 && written)
        *written = record;
    return index;
}

int ScheduleEdit::write(const Request &request, ScheduleRecord &record)
{
    const CGroup &group = *m_context.group;
    const bool copy = addsSchedule(request);
    const std::string newPath = monthPathOf(group, record.start);
    const std::string oldPath = monthPathOf(group, request.source.start);

    int index = kFailed;
    int ownIndex = -1; // the schedule the overlap test leaves out
    if (copy || newPath != oldPath) {
        // A schedule lives in the month of its start: one moved into another
        // month is added there before it is removed here, so a refusal or a
        // failure never loses it.
        ScheduleFile file(&group, m_context.extension);
        file.setPath(newPath);
        index = file.add(record);
        if (index >= 0 && !copy) {
            ScheduleFile old(&group, m_context.extension);
            old.setPath(oldPath);
            const StoredText user
                = StoredText::fromUtf8(m_context.userName ? m_context.userName() : std::string());
            if (old.remove(request.source.index, user) < 0) {
                Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
                return kFailed;
            }
        }
    } else {
        ScheduleFile file(&group, m_context.extension);
        file.setPath(oldPath);
        index = file.modify(record, request.source.index);
        ownIndex = request.source.index;
    }

    if (index == ScheduleFile::kOverlap)
        reportOverlap(newPath, record, ownIndex);
    else if (index < 0)
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return index < 0 ? (index == ScheduleFile::kOverlap ? kOverlap : kFailed) : index;
}

std::optional<ScheduleRecord> ScheduleEdit::slotHolder(
    const std::string &path, const ScheduleRecord &record, int ownIndex)
{
    ScheduleFile file;
    file.setPath(path);
    if (!file.load())
        return std::nullopt;
    file.resolveAll();
    const int64_t day = dayOf(record.start);
    const int start = record.start.minuteOfDay();
    const int end = record.end.minuteOfDay();
    const int ownRoot = ownIndex >= 0 && ownIndex < file.recordCount() ? file.chainRoot(ownIndex) : -1;
    for (int i = 0; i < file.recordCount(); ++i) {
        const ScheduleRecord &r = file.record(i);
        if (file.isSuperseded(i) || r.isDelete() || r.memberCode != record.memberCode)
            continue;
        if (ownRoot >= 0 && file.chainRoot(i) == ownRoot)
            continue;
        if (dayOf(r.start) != day)
            continue;
        const int s = r.start.minuteOfDay();
        const int e = r.end.minuteOfDay();
        if (s < 0 || e < 0 || s >= e)
            continue;
        if ((s <= start && e > start) || (s > start && s < end))
            return r;
    }
    return std::nullopt;
}

void ScheduleEdit::reportOverlap(const std::string &path, const ScheduleRecord &record, int ownIndex)
{
    std::string text(res::message(kMessageOverlap));
    if (const auto holder = slotHolder(path, record, ownIndex)) {
        const uint32_t flags = holder->kindAndFlags;
        const bool hidden = (flags & scheduleflags::ContentWithheld)
            || ((flags & scheduleflags::Withheld) && !(flags & scheduleflags::Tentative));
        const int s = holder->start.minuteOfDay();
        const int e = holder->end.minuteOfDay();
        text += "\n";
        text += res::format(res::text::slotHeldBy, s / 60, s % 60, e / 60, e % 60,
            (hidden ? std::string(res::text::contentNotShown) : holder->content.utf8()).c_str(),
            holder->registrant.utf8().c_str());
    }
    Prompter::current().show(text, PromptIcon::Exclamation, PromptButtons::Ok);
}
