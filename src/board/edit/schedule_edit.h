#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <functional>
#include <optional>
#include <string>

class CGroup;
class ExtensionComponent;
class MemberRestrictions;

// The write path of mouse and keyboard editing: a schedule moved, copied, or
// with its times changed, written to its month file after the questions the
// user must answer and the member's rules.
//
// Every write asks the target member's registration rule first (a
// tentative-only member makes the new record tentative), carries the
// current user as registrant and the time of the write, and reports what
// went wrong through the prompter: an overlap refused by a room (message
// 57351, followed by the schedule holding the slot) or a failed write
// (message 7).
class ScheduleEdit {
public:
    // Results besides a record index: kFailed and kOverlap as the month file
    // returns them, kCancelled when the user, a rule or a question stopped
    // the edit before anything was written.
    static constexpr int kFailed = -1;
    static constexpr int kOverlap = -2;
    static constexpr int kCancelled = -3;

    // What the protection of a schedule says to a change: allowed, refused
    // with "このスケジュールは変更できません。", or refused after the extension
    // already told the user why.
    enum class ChangePermission { Allowed, NotChangeable, RefusedQuietly };

    struct Context {
        const CGroup *group = nullptr; // members, overlap rules, the group path
        MemberRestrictions *restrictions = nullptr; // nullptr: every member is free
        ExtensionComponent *extension = nullptr; // for the month file's hook; nullptr: absent
        std::function<std::string()> userName;
        std::function<DateTime()> now; // DateTime::now when empty
        // Whether the schedule's own protection lets it be moved or its
        // times changed (its delete key, asked through the extension); every
        // schedule may be changed when empty.
        std::function<ChangePermission(const ScheduleRecord &)> mayChange;
    };

    // Paste: a schedule from the clipboard, added like a copy but keeping
    // the delete key that travelled with it.
    enum class Kind { Move, Copy, Resize, Paste };

    struct Request {
        Kind kind = Kind::Move;
        // The schedule as displayed: its current record, index being its
        // position in the month file of its start. An index below 0 is a
        // schedule from outside the board (always added).
        ScheduleRecord source;
        // Move, copy and paste: the member and the day it goes to. Resize:
        // ignored.
        StoredText memberCode;
        int year = 0, month = 0, day = 0;
        // Minutes of the day (0 .. 23:59). Move and copy: the new start and
        // end on the target day. Resize: the new time of day of the start
        // or the end, on its own date; -1 keeps that end as stored. Ends
        // that cross are swapped.
        int startMinute = 0;
        int endMinute = 0;
        // The mouse asks before writing; the drop menu's commands do not.
        bool confirm = true;
    };

    explicit ScheduleEdit(Context context);

    // Runs a request: the new record's index, or kFailed, kOverlap or
    // kCancelled. written receives the record written (the added one when a
    // move crossed into another month).
    int apply(const Request &request, ScheduleRecord *written = nullptr);

    // The member rule before a new schedule of the member is offered for
    // registration: MemberRestrictions' answers (kRefused: nothing opens;
    // kTentativeOnly: the new schedule is tentative).
    int mayRegister(const StoredText &memberCode);

    // An end dragged onto the other end.
    static void reportZeroLength();

    // The record a request writes, before the rules and questions: times,
    // member, registrant, update time, protection. Public for tests.
    ScheduleRecord buildRecord(const Request &request) const;
    bool extensionPresent() const;
    // The source's protection, and for a tentative source the extension.
    bool mayChangeSource(const ScheduleRecord &source);

    // The current schedule of the month file at path that holds the time of
    // record (same member and day, overlapping times), other than the one
    // ownIndex stands for (-1: none).
    static std::optional<ScheduleRecord> slotHolder(
        const std::string &path, const ScheduleRecord &record, int ownIndex);

    // Message 57351, then whom to ask: the schedule holding the slot.
    static void reportOverlap(const std::string &path, const ScheduleRecord &record, int ownIndex);

private:
    int write(const Request &request, ScheduleRecord &record);

    Context m_context;
};
