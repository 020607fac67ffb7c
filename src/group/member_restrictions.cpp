/*
 * Sits between the open group and the extension component for member passwords, registration
 * checks and schedule delete keys. Each component call passes Shift-JIS data in ExtensionBuffer
 * objects, and its numeric answer decides the outcome. tellGroup must run before member commands
 * and registration checks so the component knows the current group path; it is cached so repeat
 * calls skip the component. Member commands edit a copy of the selected member and store it only
 * through replaceMember. Schedule checks and keys bypass the component when the group has
 * protection off or the component is unavailable.
 */
#include "group/member_restrictions.h"

#include "group/c_group.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "storage/schedule_record.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The component's command codes.
constexpr int kSetPersonalPassword = 1;
constexpr int kAskPersonalPassword = 2;
constexpr int kCheckRegistrationPassword = 3;
constexpr int kCheckUsualPassword = 4;
constexpr int kAskTentative = 5;
constexpr int kBeforeRegistrationPassword = 6;
constexpr int kCheckDeleteKey = 8;
constexpr int kUsualDeleteKey = 9;
// A schedule's delete key: the user's usual one, or one asked for.
constexpr int kScheduleKey = 10;
// The second argument of kScheduleKey: hand out the user's usual key, or ask for one.
constexpr int kUsualKey = 1;
constexpr int kAskKey = 0;
constexpr int kPermission = 11;
constexpr int kSetRegistrationPassword = 12;
constexpr int kUsualPersonalPassword = 13;
constexpr int kAskReady = 23;
constexpr int kRefusesGroup = 26;

constexpr int kMessageWriteFailed = 7;
constexpr int kMessageOverlap = 57351;
constexpr int kMessageCannotRegister = 57373;

using Buffer = ExtensionBuffer;

Buffer nameBuffer(const GroupMember &member)
{
    // The component is given the same heading the user sees, as Shift-JIS.
    return Buffer(textcodec::utf8ToCp932(member.displayName()));
}

} // namespace

bool MemberRestrictions::tellGroup()
{
    const std::string &path = m_group.path();
    // The same path as last time needs no new call to the component.
    if (path == m_knownGroup)
        return true;
    // The path is recorded before asking. After a refusal it is replaced by "-1", so the next call
    // differs from it and asks again.
    m_knownGroup = path;
    const std::string stored = textcodec::utf8ToCp932(path);
    // The group counts as refused only when both the ready query and the refusal query answer
    // nonzero. The path goes as a pointer to its NUL-terminated Shift-JIS bytes, which stay alive
    // for the call.
    if (m_extension.parseCommand(kAskReady) != 0
        && m_extension.parseCommand(kRefusesGroup, reinterpret_cast<intptr_t>(stored.c_str())) != 0) {
        m_knownGroup = "-1";
        return false;
    }
    return true;
}

bool MemberRestrictions::prepare(int &index)
{
    if (!tellGroup())
        return false;
    index = m_group.selected();
    // No selection gives index -1 and false; edit mode can also fail, and then nothing is done.
    return index >= 0 && m_group.enterEditModeFor(index, true);
}

bool MemberRestrictions::setRestrictionMode(int mode)
{
    int index = -1;
    // An out-of-range mode is rejected before the component or the group is touched.
    if (mode < 0 || mode > 2 || !prepare(index) || m_group.restrictionModesLocked())
        return false;
    // Working on a copy leaves the group's member unchanged if the component refuses or the
    // replace fails.
    GroupMember changed = m_group.members()[index];
    Buffer personal(changed.personalPassword.cp932());
    Buffer name = nameBuffer(changed);
    // A zero answer means the user did not confirm the personal password.
    if (m_extension.parseCommand(kAskPersonalPassword, personal.address(), name.address()) == 0)
        return false;
    changed.setRestrictionMode(mode);
    if (!m_group.replaceMember(index, changed))
        return false;
    // A password mode without a password to ask for is set up at once.
    if (mode == 1 && changed.registrationPassword.empty()) {
        m_extension.parseCommand(kBeforeRegistrationPassword);
        // This repeats the preparation for the same selection; its result does not change the true
        // returned here, since the mode is already saved.
        setRegistrationPassword();
    }
    return true;
}

bool MemberRestrictions::setPersonalPassword()
{
    int index = -1;
    if (!prepare(index))
        return false;
    GroupMember changed = m_group.members()[index];
    Buffer personal(changed.personalPassword.cp932());
    // The buffer starts with the current data; on a nonzero answer the component has overwritten
    // it, and the bytes are stored unconverted.
    if (m_extension.parseCommand(kSetPersonalPassword, personal.address()) == 0)
        return false;
    changed.personalPassword = StoredText::fromStored(personal.text());
    return m_group.replaceMember(index, changed);
}

bool MemberRestrictions::setRegistrationPassword()
{
    int index = -1;
    if (!prepare(index))
        return false;
    GroupMember changed = m_group.members()[index];
    Buffer personal(changed.personalPassword.cp932());
    Buffer registration(changed.registrationPassword.cp932());
    // Both buffers go in, but only the registration buffer is read back.
    if (m_extension.parseCommand(kSetRegistrationPassword, personal.address(), registration.address()) == 0)
        return false;
    changed.registrationPassword = StoredText::fromStored(registration.text());
    return m_group.replaceMember(index, changed);
}

int MemberRestrictions::setUsualPersonalPassword()
{
    return m_extension.parseCommand(kUsualPersonalPassword);
}

int MemberRestrictions::setUsualDeleteKey()
{
    return m_extension.parseCommand(kUsualDeleteKey);
}

int MemberRestrictions::mayRegister(const GroupMember *member, std::string_view message)
{
    // With no member, there is nothing to restrict.
    if (!member)
        return kAllowed;
    Prompter &prompter = Prompter::current();
    if (member->isReference()) {
        prompter.show(res::text::referenceNotWritable, PromptIcon::Information, PromptButtons::Ok);
        return kRefused;
    }
    // An unrestricted member needs no component at all.
    if (!(member->flags & memberflags::Restricted))
        return kAllowed;
    // Telling the group loads the component when it is installed.
    const bool groupAccepted = tellGroup();
    if (!m_extension.isLoaded()) {
        prompter.show(res::text::extensionMissing, PromptIcon::Information, PromptButtons::Ok);
        return kRefused;
    }
    if (!groupAccepted)
        return kRefused;

    Buffer personal(member->personalPassword.cp932());
    Buffer name = nameBuffer(*member);
    switch (member->restrictionMode()) {
    // Mode 1 rests on the registration password alone; success is reported separately as
    // kAllowedWithPassword.
    case 1: {
        Buffer registration(member->registrationPassword.cp932());
        return m_extension.parseCommand(kCheckRegistrationPassword, registration.address(), name.address())
                != 0
            ? kAllowedWithPassword
            : kRefused;
    }
    case 2:
        // In mode 2 a matching usual password allows full registration without asking anything.
        if (m_extension.parseCommand(kCheckUsualPassword, personal.address(), name.address()) != 0)
            return kAllowed;
        // The component's choice: 1 to give the personal password, 2 to register tentatively;
        // anything else refuses.
        switch (m_extension.parseCommand(kAskTentative, name.address())) {
        case 1:
            return m_extension.parseCommand(kAskPersonalPassword, personal.address(), name.address()) != 0
                ? kAllowed
                : kRefused;
        case 2:
            return kTentativeOnly;
        default:
            return kRefused;
        }
    // With Restricted set, restrictionMode gives 1, 2 or 3, so this branch handles read-only
    // members.
    default:
        if (message.empty())
            prompter.showMessage(kMessageCannotRegister, PromptIcon::Stop);
        else
            prompter.show(message, PromptIcon::Stop, PromptButtons::Ok);
        return kRefused;
    }
}

int MemberRestrictions::confirmTentative(
    const ScheduleRecord &schedule, ScheduleFile &file, const std::string &userName)
{
    // The member is found by the schedule's member code; without it nothing is asked.
    const GroupMember *member = m_group.findByCode(schedule.memberCode);
    if (!member)
        return ScheduleFile::kFailed;
    Buffer personal(member->personalPassword.cp932());
    Buffer name = nameBuffer(*member);
    if (m_extension.parseCommand(kAskPersonalPassword, personal.address(), name.address()) == 0)
        return ScheduleFile::kFailed;
    // The second permission query is made only when the ready query answers 0.
    if (m_extension.parseCommand(kPermission, 1, 0x21) != 1)
        return ScheduleFile::kFailed;
    if (m_extension.parseCommand(kAskReady) == 0 && m_extension.parseCommand(kPermission, 8, 0x21) != 1)
        return ScheduleFile::kFailed;

    ScheduleRecord confirmed = schedule;
    // The tentative mark is replaced by the confirmed flag. The registrant and update time become
    // the confirming user and now, and the delete key is cleared.
    confirmed.kindAndFlags &= ~scheduleflags::TentativeMark;
    confirmed.kindAndFlags |= scheduleflags::Confirmed;
    confirmed.registrant = StoredText::fromUtf8(userName);
    confirmed.updated = DateTime::now();
    confirmed.setProtection({});
    // The record is written over the schedule's old index, and the returned index is the new one.
    const int index = file.modify(confirmed, schedule.index);
    if (index == ScheduleFile::kOverlap)
        Prompter::current().showMessage(kMessageOverlap, PromptIcon::Exclamation);
    else if (index < 0 && !file.failureShown())
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return index;
}

bool MemberRestrictions::mayChange(const ScheduleRecord &schedule)
{
    // Checks run cheapest first; any bypass condition allows the change without asking for a key.
    if (schedule.protection.empty() || m_group.protectionDisabled() || !m_extension.isAvailable())
        return true;
    Buffer key(schedule.protection.cp932());
    return m_extension.parseCommand(kCheckDeleteKey, key.address(), 0) != 0;
}

StoredText MemberRestrictions::newScheduleProtection()
{
    return scheduleKey(kUsualKey);
}

StoredText MemberRestrictions::askScheduleProtection()
{
    return scheduleKey(kAskKey);
}

StoredText MemberRestrictions::scheduleKey(int which)
{
    if (m_group.protectionDisabled() || !m_extension.isAvailable())
        return {};
    Buffer key;
    // The component's answer is ignored; whatever it left in the buffer becomes the key, empty
    // when it wrote nothing.
    m_extension.parseCommand(kScheduleKey, key.address(), which);
    // The key is the component's data: kept as the bytes it gave.
    return StoredText::fromStored(key.text());
}

bool MemberRestrictions::setProtection(ScheduleRecord &record, const StoredText &text) const
{
    // The record is left untouched when protection is off.
    if (m_group.protectionDisabled())
        return false;
    record.setProtection(text);
    return true;
}
