#pragma once

#include "storage/member_directory.h"
#include "storage/schedule_record.h"

#include <set>
#include <string>
#include <vector>

// People listed here let schedules overlap; any other code is a room.
class FakeMembers : public MemberDirectory {
public:
    FakeMembers(std::initializer_list<std::string> people = {})
        : m_people(people)
    {
    }
    bool allowsOverlap(const StoredText &code) const override { return m_people.count(code.utf8()) != 0; }
    int restrictionMode(const StoredText &) const override { return 0; }

private:
    std::set<std::string> m_people;
};

// A schedule of member on a day of July 2026 from h1:m1 to h2:m2.
inline ScheduleRecord schedule(
    const std::string &member, int day, int h1, int m1, int h2, int m2, const std::string &content = "予定")
{
    ScheduleRecord r;
    r.memberCode = member;
    r.content = content;
    r.registrant = "tester";
    r.colour = 0x80FF00;
    r.start = DateTime::fromFields(2026, 7, day, h1, m1);
    r.end = DateTime::fromFields(2026, 7, day, h2, m2);
    r.updated = DateTime::fromFields(2026, 6, 30, 12, 0);
    return r;
}

// A transaction as another writer (or damage) may have left it.
inline ScheduleRecord transaction(RecordKind kind, int target, const std::string &member = "M")
{
    ScheduleRecord r = schedule(member, 1, 9, 0, 10, 0);
    r.kindAndFlags = static_cast<uint32_t>(kind);
    r.target = target;
    if (kind == RecordKind::Delete)
        r.memberCode = StoredText();
    return r;
}

inline std::string serializeAll(const std::vector<ScheduleRecord> &records)
{
    std::string bytes;
    for (const auto &r : records)
        bytes += r.serialized();
    return bytes;
}
