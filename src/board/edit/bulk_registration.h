#pragma once

#include "platform/prompter.h"
#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CGroup;

// The period of a bulk registration: the same schedule on every chosen
// weekday from the first to the last date.
struct PeriodChoice {
    // Bit w - 1 stands for weekday w, 1 = Sunday .. 7 = Saturday.
    static constexpr uint8_t kAllWeekdays = 0x7F;

    bool enabled = false;
    DateTime first; // dates at 0:00
    DateTime last;
    uint8_t weekdays = kAllWeekdays;

    // A week from the given date, every weekday chosen, not yet enabled.
    static PeriodChoice startingOn(const DateTime &date);

    bool hasWeekday(int weekday) const;
    void setWeekday(int weekday, bool on);

    // The dates from first to last inclusive whose weekday is chosen, in
    // order, as yyyymmdd numbers; none when last lies before first.
    std::vector<int> dates() const;

    bool operator==(const PeriodChoice &) const = default;
};

// The members of a bulk registration, in the order they were chosen, each
// with the tentative mark its registration rule asked for.
class MemberChoice {
public:
    struct Entry {
        StoredText code;
        bool tentative = false;
        bool operator==(const Entry &) const = default;
    };
    // A member that may be chosen: its code and display name.
    struct Candidate {
        StoredText code;
        std::string name;
        bool operator==(const Candidate &) const = default;
    };
    // The registration rule of a member: MemberRestrictions' answers
    // (-1 refused, 0 tentative only, 1 or 3 allowed).
    using Check = std::function<int(const StoredText &code)>;
    enum class Added { Yes, AlreadyChosen, Refused };

    // Every member of the group in display order except references to
    // members of other groups.
    static std::vector<Candidate> candidates(const CGroup &group);

    // Asks the rule (an empty check allows everyone) unless the member is
    // already chosen, and appends it unless refused.
    Added add(const StoredText &code, const Check &check);
    // add for each candidate in order; the number added.
    int addAll(const std::vector<Candidate> &candidates, const Check &check);
    // Removes entry index; false when there is none.
    bool remove(int index);

    bool contains(const StoredText &code) const;
    const std::vector<Entry> &entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    int size() const { return static_cast<int>(m_entries.size()); }

    bool operator==(const MemberChoice &) const = default;

private:
    std::vector<Entry> m_entries;
};

// Writes copies of one working record, on several dates or for several
// members, and gathers what failed into one report: the single message the
// user sees for the whole run. A failed write does not stop the run.
class BulkRegistration {
public:
    // Writes one new record: its index, -1 (failed) or -2 (refused overlap).
    using Writer = std::function<int(const ScheduleRecord &record)>;
    // Asked before each write with the writes done so far and the number
    // planned; false stops the run there.
    using Proceed = std::function<bool(int done, int total)>;
    // A member's display name; empty for a member that no longer exists.
    using MemberName = std::function<std::string(const StoredText &code)>;

    struct Result {
        int planned = 0;
        int attempted = 0;
        bool cancelled = false;
        std::vector<ScheduleRecord> written; // with their indexes
        std::string failures; // one line per failed record

        // The text to show: the failures, a note when the run was stopped,
        // and the closing advice; empty when there is nothing to say.
        std::string report() const;
    };

    // The working record moved to a date (yyyymmdd), keeping its times and
    // everything else: tentative marks, protection text, member.
    static ScheduleRecord onDate(const ScheduleRecord &working, int date);
    // The working record for another member: moving to a member clears the
    // marks that belong to the old member's rules; the new member's rule
    // then decides whether it is tentative.
    static ScheduleRecord forMember(const ScheduleRecord &working, const MemberChoice::Entry &member);

    static Result runPeriod(const ScheduleRecord &working, const std::vector<int> &dates, const Writer &write,
        const Proceed &proceed = {});
    static Result runMembers(const ScheduleRecord &working, const std::vector<MemberChoice::Entry> &members,
        const MemberName &nameOf, const Writer &write, const Proceed &proceed = {});

    // Stands in for the current prompter while it lives: the month files'
    // own messages (file busy, cannot be opened, damaged) would otherwise
    // come once per record. Each distinct text is passed on once; repeats
    // are answered with the default button.
    class RepeatFilter : public Prompter {
    public:
        RepeatFilter();
        ~RepeatFilter() override;
        RepeatFilter(const RepeatFilter &) = delete;
        RepeatFilter &operator=(const RepeatFilter &) = delete;

        PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override;

    private:
        Prompter &m_next;
        std::set<std::string, std::less<>> m_shown;
    };
};
