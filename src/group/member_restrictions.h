#pragma once

#include "storage/stored_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CGroup;
class ExtensionComponent;
class ScheduleFile;
struct GroupMember;
struct ScheduleRecord;

// Registration restrictions of members and the protection of schedules.
//
// Passwords and delete keys are the business of the optional extension
// component: it asks for them, checks them and produces the opaque data
// kept in a member's two password texts and a schedule's protection text.
// This class keeps each member's restriction mode, calls the component at
// fixed points with the data in 1024-byte buffers, and acts on its answers.
// Without the component every member command is refused and restricted
// members cannot be registered to.
//
// Texts handed to the component (password data, names, the group path) are
// Shift-JIS and NUL-terminated, the way it reads every text.
class MemberRestrictions {
public:
    static constexpr size_t kBufferSize = 1024;

    // Answers of mayRegister.
    static constexpr int kRefused = -1;
    static constexpr int kTentativeOnly = 0; // the caller marks the schedule tentative (0x1200)
    static constexpr int kAllowed = 1;
    static constexpr int kAllowedWithPassword = 3;

    MemberRestrictions(CGroup &group, ExtensionComponent &extension)
        : m_group(group)
        , m_extension(extension)
    {
    }

    // Makes sure the component knows the open group; false when it refuses
    // the group (or is not installed).
    bool tellGroup();

    // Commands of the member menu, on the selected member. Each first tells
    // the component the group, needs a selected member and enters edit mode;
    // it does nothing otherwise. True when the member was changed and saved.
    bool setRestrictionMode(int mode);
    bool setPersonalPassword();
    bool setRegistrationPassword();
    // Commands of the tools menu: the user's usual password and delete key.
    int setUsualPersonalPassword();
    int setUsualDeleteKey();

    // May a schedule be registered for, moved or copied to the member?
    // kAllowed, kAllowedWithPassword, kTentativeOnly or kRefused. message
    // replaces message 57373 for a read-only member.
    int mayRegister(const GroupMember *member, std::string_view message = {});

    // Makes a tentative schedule definitive once the member's password and
    // the component allow it: written as a Modify of the schedule's record
    // in file (the month shown). The new record's index, or -1 (message 7
    // shown) or -2 (the overlap message shown).
    int confirmTentative(const ScheduleRecord &schedule, ScheduleFile &file, const std::string &userName);

    // May a schedule be changed, moved or deleted? One that carries a delete
    // key needs it: the component asks the user and checks it (code 8).
    // Without a key, without the component or with protection turned off
    // for the group, every schedule may.
    bool mayChange(const ScheduleRecord &schedule);

    // The delete key a new schedule (or a copy) starts with: what the
    // component hands out for the user (code 10); empty without the
    // component or in a group that has protection turned off.
    StoredText newScheduleProtection();

    // The delete key the user gives for one schedule, asked by the
    // component (code 10 for this schedule alone); empty when none was
    // given, without the component, or with protection turned off.
    StoredText askScheduleProtection();

    // Sets a schedule's protection text and its flag; ignored (false) in a
    // group that has protection turned off.
    bool setProtection(ScheduleRecord &record, const StoredText &text) const;

private:
    bool prepare(int &index);
    StoredText scheduleKey(int which);

    CGroup &m_group;
    ExtensionComponent &m_extension;
    // The last group path the component was told (none at first); "-1"
    // after it refused one, so that the next command asks again.
    std::optional<std::string> m_knownGroup;
};
