/*
 * Holds the model behind the bulk registration dialogs and the loop that writes their records.
 * PeriodChoice turns a date range and a weekday bit mask into yyyymmdd numbers. MemberChoice keeps
 * an ordered, duplicate-free list of member codes screened by a check. BulkRegistration derives
 * one record per date or per member from a working record and writes each through the caller's
 * Writer. Both runs share run, which asks Proceed before each write and gathers failure lines,
 * while a RepeatFilter lives for the whole run so that each distinct prompt text is passed on only
 * once.
 */
#include "board/edit/bulk_registration.h"

#include "board/edit/schedule_form.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "res/bulk_texts.h"
#include "res/format.h"

#include <algorithm>

namespace {

// Drops the time of day and keeps the date; an invalid input stays invalid.
DateTime dateOnly(const DateTime &t)
{
    const auto f = t.fields();
    return f ? DateTime::fromFields(f->year, f->month, f->day) : DateTime::invalid();
}

// Writes the records make(0) .. make(count - 1), asking before each whether
// to go on; failed records are described by failureLine. Records are made
// one at a time, so a long period costs no memory up front.
template <typename Make, typename Describe>
BulkRegistration::Result run(int count, const Make &make, const BulkRegistration::Writer &write,
    const BulkRegistration::Proceed &proceed, const Describe &failureLine)
{
    BulkRegistration::Result result;
    result.planned = count;
    // Constructing it makes it the current prompter until run returns, and its destructor puts the
    // previous one back; messages raised by write inside the loop go through it.
    BulkRegistration::RepeatFilter quiet;
    for (int i = 0; i < count; ++i) {
        // Asked before every record with the count attempted so far. A false answer marks the run
        // cancelled, and the remaining records are never made. An empty Proceed never stops the
        // run.
        if (proceed && !proceed(result.attempted, result.planned)) {
            result.cancelled = true;
            break;
        }
        // Made only just before its write, so at most one derived record exists at a time.
        ScheduleRecord record = make(i);
        ++result.attempted;
        // An empty Writer counts as failure -1 for every record.
        const int index = write ? write(record) : -1;
        if (index >= 0) {
            // The index returned by the writer is stored, so written holds records that already
            // carry their indexes.
            record.index = index;
            result.written.push_back(std::move(record));
        } else {
            // failureLine gets the writer's code, so it can tell -2 (refused overlap) from other
            // failures.
            result.failures += failureLine(record, index);
        }
    }
    return result;
}

} // namespace

// Example: a date at 14:30 gives first at 0:00 of that day and last at 0:00 six days later, seven
// days inclusive. An invalid date leaves both invalid, so dates() returns nothing.
PeriodChoice PeriodChoice::startingOn(const DateTime &date)
{
    PeriodChoice choice;
    choice.first = dateOnly(date);
    choice.last = choice.first.isValid() ? choice.first.addDays(6) : DateTime::invalid();
    return choice;
}

bool PeriodChoice::hasWeekday(int weekday) const
{
    // Weekday 3 tests bit 2 (mask 0x04). Numbers outside 1..7 are never set.
    return weekday >= 1 && weekday <= 7 && (weekdays >> (weekday - 1)) & 1;
}

void PeriodChoice::setWeekday(int weekday, bool on)
{
    if (weekday < 1 || weekday > 7)
        return;
    // Out-of-range weekdays return above, so the shift stays within bits 0..6 and the mask never
    // exceeds kAllWeekdays.
    const auto bit = static_cast<uint8_t>(1u << (weekday - 1));
    weekdays = on ? static_cast<uint8_t>(weekdays | bit) : static_cast<uint8_t>(weekdays & ~bit);
}

std::vector<int> PeriodChoice::dates() const
{
    std::vector<int> out;
    // An invalid last date gives no dates, whatever first is.
    const DateTime end = dateOnly(last);
    if (!end.isValid())
        return out;
    // The loop steps one day at a time while day is not after end, so both ends are included. Only
    // operator< is needed to compare.
    for (DateTime day = dateOnly(first); day.isValid() && !(end < day); day = day.addDays(1)) {
        const auto f = day.fields();
        if (!f)
            break;
        // dayOfWeek is shifted by one to PeriodChoice's 1-based numbering. Year 2000, month 1, day
        // 2 packs as 20000102.
        if (hasWeekday(f->dayOfWeek + 1))
            out.push_back(f->year * 10000 + f->month * 100 + f->day);
    }
    return out;
}

std::vector<MemberChoice::Candidate> MemberChoice::candidates(const CGroup &group)
{
    std::vector<Candidate> out;
    for (const GroupMember &member : group.members()) {
        // Reference members are left out, so they can never be offered or added from the dialog.
        if (!member.isReference())
            out.push_back({ member.code, member.displayName() });
    }
    return out;
}

MemberChoice::Added MemberChoice::add(const StoredText &code, const Check &check)
{
    // A duplicate returns before the check is called, so the rule is asked at most once per chosen
    // code.
    if (contains(code))
        return Added::AlreadyChosen;
    // An empty check counts as kAllowed for every code.
    const int answer = check ? check(code) : MemberRestrictions::kAllowed;
    if (answer == MemberRestrictions::kRefused)
        return Added::Refused;
    // Only kTentativeOnly marks the entry tentative; any other answer that is not kRefused adds it
    // without the mark.
    m_entries.push_back({ code, answer == MemberRestrictions::kTentativeOnly });
    return Added::Yes;
}

int MemberChoice::addAll(const std::vector<Candidate> &candidates, const Check &check)
{
    int added = 0;
    for (const Candidate &candidate : candidates) {
        // Only appended candidates are counted; duplicates and refusals are skipped silently.
        if (add(candidate.code, check) == Added::Yes)
            ++added;
    }
    return added;
}

bool MemberChoice::remove(int index)
{
    // An out-of-range index, including -1, changes nothing.
    if (index < 0 || index >= size())
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

bool MemberChoice::contains(const StoredText &code) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.code == code; });
}

std::string BulkRegistration::Result::report() const
{
    // When there are no failures and no cancellation, text stays empty and the closing advice is
    // not added either, so a clean run reports nothing.
    std::string text = failures;
    if (cancelled)
        text += res::format(res::text::bulkCancelled, planned, static_cast<int>(written.size()));
    if (!text.empty())
        text += res::text::bulkCheckOverlaps;
    return text;
}

ScheduleRecord BulkRegistration::onDate(const ScheduleRecord &working, int date)
{
    // 20000102 splits into year 2000, month 1, day 2.
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    const auto moved = [&](const DateTime &t) {
        const auto f = t.fields();
        // Each end keeps its own hour, minute and second but takes the new date, so an end that
        // lay on a later day than the start now falls on the same date. An invalid end stays
        // invalid.
        return f ? DateTime::fromFields(year, month, day, f->hour, f->minute, f->second)
                 : DateTime::invalid();
    };
    ScheduleRecord record = working;
    record.start = moved(working.start);
    record.end = moved(working.end);
    return record;
}

ScheduleRecord BulkRegistration::forMember(const ScheduleRecord &working, const MemberChoice::Entry &member)
{
    ScheduleForm form(ScheduleForm::Mode::New, working);
    form.changeMember(member.code);
    // setTentative is only called for entries whose check answered tentative-only.
    if (member.tentative)
        form.setTentative(true);
    return form.record();
}

BulkRegistration::Result BulkRegistration::runPeriod(
    const ScheduleRecord &working, const std::vector<int> &dates, const Writer &write, const Proceed &proceed)
{
    const auto make = [&](int i) { return onDate(working, dates[size_t(i)]); };
    return run(
        static_cast<int>(dates.size()), make, write, proceed, [](const ScheduleRecord &record, int result) {
            // Each line is the record's start date text followed by the overlap text for -2, or
            // the generic failure text for any other code.
            return ScheduleForm::longDate(record.start)
                + std::string(result == -2 ? res::text::bulkDateOverlap : res::text::bulkDateFailed);
        });
}

BulkRegistration::Result BulkRegistration::runMembers(const ScheduleRecord &working,
    const std::vector<MemberChoice::Entry> &members, const MemberName &nameOf, const Writer &write,
    const Proceed &proceed)
{
    const auto make = [&](int i) { return forMember(working, members[size_t(i)]); };
    return run(
        static_cast<int>(members.size()), make, write, proceed, [&nameOf](const ScheduleRecord &record, int) {
            // With an empty nameOf, the line is formatted with an empty name.
            const std::string name = nameOf ? nameOf(record.memberCode) : std::string();
            return res::format(res::text::bulkMemberFailed, name.c_str());
        });
}

// m_next is bound to the prompter that was current at construction. Filters must therefore end in
// reverse order of creation, or an older one would restore a prompter that is gone.
BulkRegistration::RepeatFilter::RepeatFilter()
    : m_next(Prompter::current())
{
    Prompter::setCurrent(this);
}

BulkRegistration::RepeatFilter::~RepeatFilter()
{
    Prompter::setCurrent(&m_next);
}

PromptAnswer BulkRegistration::RepeatFilter::show(
    std::string_view text, PromptIcon icon, PromptButtons buttons)
{
    // The set stores its own copy of the text. A text already shown gets defaultAnswer(buttons)
    // without reaching the user.
    if (!m_shown.emplace(text).second)
        return defaultAnswer(buttons);
    return m_next.show(text, icon, buttons);
}
