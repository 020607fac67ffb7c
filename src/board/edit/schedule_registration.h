#pragma once

#include "storage/schedule_record.h"

#include <functional>
#include <string>

class CGroup;
class ExtensionComponent;

// Writes what the registration and change dialogs and the delete command
// decided: a new schedule, a changed one (in its own month or moved into
// another), or a removal, and tells the user what went wrong. A schedule
// lives in the month file of its start.
class ScheduleRegistration {
public:
    // Results besides a record index, as the month file returns them.
    static constexpr int kFailed = -1;
    static constexpr int kOverlap = -2;

    struct Context {
        const CGroup *group = nullptr;
        ExtensionComponent *extension = nullptr; // nullptr: absent
        std::function<std::string()> userName;
    };

    explicit ScheduleRegistration(Context context);

    // Adds record (a new schedule) to the month file of its start: its
    // index, kOverlap or kFailed.
    int add(const ScheduleRecord &record);
    // add without a message of its own, for callers that gather the
    // failures of many writes into one report.
    int addQuietly(const ScheduleRecord &record);

    // Replaces original (index: its position in the month file of its
    // start) by record. In the same month one modify transaction; into
    // another month the new record is added there first and then the old one
    // removed, so a refusal never loses the schedule. Returns the index of
    // the written record, kOverlap or kFailed. movedOut (may be nullptr)
    // tells whether the record now lives in another month's file.
    int change(const ScheduleRecord &original, const ScheduleRecord &record, bool *movedOut = nullptr);

    // Appends the delete transaction of record: its index, or kFailed.
    int remove(const ScheduleRecord &record);

    // The month file a record belongs to; empty when its start is invalid.
    std::string monthPath(const ScheduleRecord &record) const;

private:
    int write(const ScheduleRecord &record, const ScheduleRecord *original, bool *shown);
    // The message for a failed write, unless the month file showed its own.
    int report(
        int result, const std::string &path, const ScheduleRecord &record, int ownIndex, bool shown) const;

    Context m_context;
};
