#include "board/edit/schedule_edit.h"

#include "board/edit/schedule_registration.h"

#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "res/format.h"
#include "res/strings.h"
#include "storage/schedule_file.h"

#include <utility>

namespace {

constexpr int kMessageWriteFailed = 7;
// The extension's permission question (11) on its topics, and its readiness (23).
constexpr int kExtensionPermission = 11;
constexpr int kExtensionAskReady = 23;
constexpr intptr_t kRestrictedMoveTopic = 0x30;
constexpr intptr_t kTentativeTopic = 0x21;
constexpr int kExtensionRefuses = 2;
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

bool ScheduleEdit::extensionPresent() const
{
    return m_context.extension && m_context.extension->isAvailable();
}

bool ScheduleEdit::mayChangeSource(const ScheduleRecord &source)
{
    if (m_context.mayChange) {
        const ChangePermission permission = m_context.mayChange(source);
        if (permission == ChangePermission::NotChangeable)
            Prompter::current().show(res::text::scheduleNotChangeable, PromptIcon::Stop, PromptButtons::Ok);
        if (permission != ChangePermission::Allowed)
            return false;
    }
    // A tentative schedule: the extension may still stop the change.
    const bool tentative = (source.flags() & scheduleflags::TentativeMark) == scheduleflags::TentativeMark;
    if (tentative && extensionPresent() && m_context.extension->parseCommand(kExtensionAskReady) == 0
        && m_context.extension->parseCommand(kExtensionPermission, 8, kTentativeTopic) == kExtensionRefuses)
        return false;
    return true;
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
        // With the extension it is the one to tell the user.
        if (extensionPresent())
            m_context.extension->parseCommand(kExtensionPermission, 2, kRestrictedMoveTopic);
        else
            Prompter::current().show(
                res::text::membersRestricted, PromptIcon::Exclamation, PromptButtons::Ok);
        return kCancelled;
    }

    // A move or a time change alters the existing schedule: its protection
    // has a say. A copy leaves it as it is.
    if (!copy && !mayChangeSource(request.source))
        return kCancelled;

    // An end drag changes only the times of the schedule where it is: the
    // member's registration rule is not asked again.
    int may = MemberRestrictions::kAllowed;
    if (request.kind != Kind::Resize) {
        may = mayRegister(targetCode);
        if (may == MemberRestrictions::kRefused)
            return kCancelled;
    }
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

// A copy or a drop is added; a move or a time change is written as the new
// version of its source, in its own month or, when it crossed into another
// month, added there first and then removed here (a refusal or a failure
// never loses it).
int ScheduleEdit::write(const Request &request, ScheduleRecord &record)
{
    ScheduleRegistration registration({ m_context.group, m_context.extension, m_context.userName });
    const int index
        = addsSchedule(request) ? registration.add(record) : registration.change(request.source, record);
    return index >= 0 ? index : (index == ScheduleRegistration::kOverlap ? kOverlap : kFailed);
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
        const ScheduleRecord r = file.view(i);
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
