/*
 * Tests MemberRestrictions, which handles a group's member restriction modes, passwords,
 * registration rights and schedule delete keys through an extension component. Each test points
 * ExtensionComponent at the component's folder, or at a folder without it. StandIn scripts the
 * component's answers through environment variables and reads back the calls it logged. A group
 * check (call 23, followed by 26 with the group path when 23 answers 1) comes before member
 * commands, and an accepted answer is kept by that MemberRestrictions object. Results are checked
 * in the saved g.group, not only in memory.
 */
#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The folder path ends with a slash, like dir.file("nowhere/") used for the missing component.
const std::string kTorexFolder = VELMORA_TEST_LIB_DIR "/stand_in/torex/";

// Scripts the stand-in extension for one case and reads back its calls.
class StandIn {
public:
    // The log path goes to the component through VELMORA_STANDIN_LOG. Calls with the listed codes
    // log their arguments as a= and b= texts; other calls log numbers.
    explicit StandIn(const TempDir &dir, const std::string &script = {})
        : m_log(dir.file("standin.log"))
    {
        ::setenv("VELMORA_STANDIN_LOG", m_log.c_str(), 1);
        // Codes whose arguments are texts.
        ::setenv("VELMORA_STANDIN_TEXT_CODES", "1,2,3,4,5,12,26", 1);
        setScript(script);
    }
    // Unsets all three variables so the next test starts with no script, no log and no code list
    // changed by a test.
    ~StandIn()
    {
        ::unsetenv("VELMORA_STANDIN_SCRIPT");
        ::unsetenv("VELMORA_STANDIN_LOG");
        ::unsetenv("VELMORA_STANDIN_TEXT_CODES");
    }
    // Removing the log makes calls() report only what happened after this script was set. With no
    // log file, calls() returns an empty list.
    void setScript(const std::string &script)
    {
        ::setenv("VELMORA_STANDIN_SCRIPT", script.c_str(), 1);
        std::remove(m_log.c_str());
    }
    // "code" for each call, with "a=..."/"b=..." for text arguments and the
    // numbers for the others.
    std::vector<std::string> calls() const
    {
        std::vector<std::string> calls;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string name, code, a, b;
            fields >> name >> code >> a >> b;
            // The first word of a log line is skipped. If the line has a tab, the code is followed
            // by the line from its first tab on, e.g. "2\ta=\tb=..."; otherwise by the next two
            // words, e.g. "23 0 0".
            std::string call = code;
            const size_t tab = line.find('\t');
            call += tab == std::string::npos ? " " + a + " " + b : line.substr(tab);
            calls.push_back(call);
        }
        return calls;
    }

private:
    std::string m_log;
};

// A group of a free person, a password member, a tentative-only member, a
// read-only member and a room, with password data made by the component.
class Restrictions : public ::testing::Test {
protected:
    // Five members: free with flags 0; pass with 0x106 and both passwords; tent with 0x206 and
    // only a personal password; ro with 0x2; and room with 0x1. The group flags are 0, and the
    // file is read before each test.
    void SetUp() override
    {
        HandGroup hand;
        hand.members = {
            person("自由", "free"),
            { { textcodec::utf8ToCp932("鈴木"), "pass", "", "", "P-suzuki", "R-suzuki" }, { 0x106 } },
            { { "Tent", "tent", "", "", "P-tent", "" }, { 0x206 } },
            person("ReadOnly", "ro", 0x2),
            person("Room", "room", 0x1),
        };
        writeFlags(hand, 0);
        ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    }

    void writeFlags(HandGroup &hand, uint32_t flags)
    {
        hand.groupIntegers = { flags };
        dir.write("g.group", hand.bytes());
    }

    // The member as the file holds it now.
    GroupMember stored(int index) const { return imageOf(dir.read("g.group")).members.at(index); }

    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard { prompter };
    FakeSettings settings;
    // settings is declared first because the group takes its environment when it is constructed.
    CGroup group { settings.environment() };
};

TEST_F(Restrictions, WithoutTheExtensionMemberCommandsDoNothing)
{
    // A folder without the component stands for a missing extension.
    ExtensionComponent absent(dir.file("nowhere/"));
    MemberRestrictions restrictions(group, absent);
    group.select(0);
    // Each command fails without entering edit mode, prompting or saving.
    EXPECT_FALSE(restrictions.setRestrictionMode(2));
    EXPECT_FALSE(restrictions.setPersonalPassword());
    EXPECT_FALSE(restrictions.setRegistrationPassword());
    EXPECT_FALSE(group.isInEditMode());
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(stored(0).flags, 0u);

    // Unrestricted members stay free; restricted ones are refused with the notice.
    EXPECT_EQ(restrictions.mayRegister(nullptr), MemberRestrictions::kAllowed);
    EXPECT_EQ(restrictions.mayRegister(group.member(0)), MemberRestrictions::kAllowed);
    EXPECT_EQ(restrictions.mayRegister(group.member(4)), MemberRestrictions::kAllowed);
    for (int restricted : { 1, 2, 3 }) {
        prompter.clear();
        EXPECT_EQ(restrictions.mayRegister(group.member(restricted)), MemberRestrictions::kRefused);
        ASSERT_EQ(prompter.prompts().size(), 1u);
        EXPECT_EQ(prompter.prompts()[0].text, res::text::extensionMissing);
    }
    ScheduleRecord record;
    // Protection can still be set; the record gets the Protected flag alone.
    EXPECT_TRUE(restrictions.setProtection(record, "key"));
    EXPECT_EQ(record.kindAndFlags, scheduleflags::Protected);
}

TEST_F(Restrictions, SettingAModeAsksThePersonalPasswordThenSaves)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    // Entries like "2=1" set a call's result. A text after | or : comes back through the call's
    // buffer, e.g. "12=1:R-new" yields the new registration password. Here the group passes (23=1,
    // then 26=0) and password check 2 answers yes.
    StandIn standIn(dir, "23=1;26=0;2=1");
    group.select(0);
    ASSERT_TRUE(restrictions.setRestrictionMode(2));
    // Mode 2 saves member 0's flags as 0x206, the value tent already has.
    EXPECT_EQ(stored(0).flags, 0x206u);
    // The group is told once; then the member's password data and name.
    EXPECT_EQ(standIn.calls(),
        (std::vector<std::string> {
            "23 0 0", "26\ta=" + dir.file("g.group"), "2\ta=\tb=" + textcodec::utf8ToCp932("自由") }));

    // No 23 appears in the next log, because this restrictions object kept the group answer.
    standIn.setScript("2=1");
    group.select(1);
    ASSERT_TRUE(restrictions.setRestrictionMode(0));
    // Mode 0 turns pass's 0x106 into 0.
    EXPECT_EQ(stored(1).flags, 0x0u);
    EXPECT_EQ(
        standIn.calls(), (std::vector<std::string> { "2\ta=P-suzuki\tb=" + textcodec::utf8ToCp932("鈴木") }));

    // The component says no: nothing changes.
    standIn.setScript("2=0");
    group.select(2);
    EXPECT_FALSE(restrictions.setRestrictionMode(0));
    EXPECT_EQ(stored(2).flags, 0x206u);
}

TEST_F(Restrictions, PasswordModeWithoutRegistrationPasswordSetsOneUp)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    // With 23=0 the group is accepted without a 26 call. tent has no registration password, so
    // after call 2 passes, calls 6 and 12 follow, and 12's buffer gives R-new.
    StandIn standIn(dir, "23=0;2=1;6=1;12=1:R-new");
    group.select(2); // tentative-only, no registration password yet
    ASSERT_TRUE(restrictions.setRestrictionMode(1));
    EXPECT_EQ(stored(2).flags, 0x106u);
    EXPECT_EQ(stored(2).registrationPassword, "R-new");
    // Call 12 receives the personal password and an empty registration password.
    EXPECT_EQ(standIn.calls(),
        (std::vector<std::string> { "23 0 0", "2\ta=P-tent\tb=Tent", "6 0 0", "12\ta=P-tent\tb=" }));
}

TEST_F(Restrictions, PasswordsComeBackThroughTheBuffers)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    // Call 1 gets the current personal password and returns P-changed. Call 12 then sees the
    // changed personal password and the old registration password.
    StandIn standIn(dir, "23=0;1=1|P-changed;12=1:R-changed");
    group.select(1);
    ASSERT_TRUE(restrictions.setPersonalPassword());
    EXPECT_EQ(stored(1).personalPassword, "P-changed");
    ASSERT_TRUE(restrictions.setRegistrationPassword());
    EXPECT_EQ(stored(1).registrationPassword, "R-changed");
    const std::vector<std::string> calls = standIn.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "1\ta=P-suzuki");
    EXPECT_EQ(calls[2], "12\ta=P-changed\tb=R-suzuki");

    // Declined: the data stays.
    standIn.setScript("1=0|ignored;12=0:ignored");
    EXPECT_FALSE(restrictions.setPersonalPassword());
    EXPECT_FALSE(restrictions.setRegistrationPassword());
    EXPECT_EQ(stored(1).personalPassword, "P-changed");
    EXPECT_EQ(stored(1).registrationPassword, "R-changed");
}

TEST_F(Restrictions, LockedModesAndARefusedGroup)
{
    ExtensionComponent extension(kTorexFolder);
    HandGroup hand;
    hand.members = { person("A", "a") };
    writeFlags(hand, groupflags::ModesLocked);
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    MemberRestrictions restrictions(group, extension);
    StandIn standIn(dir, "23=0;2=1");
    // With modes locked, the command fails after the group check and before any password call.
    EXPECT_FALSE(restrictions.setRestrictionMode(1));
    EXPECT_EQ(stored(0).flags, 0u);
    EXPECT_EQ(standIn.calls(), (std::vector<std::string> { "23 0 0" })); // no password asked

    // A component that refuses the group is asked again at the next command.
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    MemberRestrictions refusing(group, extension);
    // 23=1 with 26=1 refuses the group. That refusal is not kept, so the second command checks
    // again: the calls are 23, 26, 23, 26, and call 1 never comes.
    standIn.setScript("23=1;26=1;1=1|x");
    EXPECT_FALSE(refusing.setPersonalPassword());
    EXPECT_FALSE(refusing.setPersonalPassword());
    const std::vector<std::string> calls = standIn.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "23 0 0");
    EXPECT_EQ(calls[2], "23 0 0");
    EXPECT_EQ(stored(0).personalPassword, "");
}

TEST_F(Restrictions, MayRegisterFollowsTheModeAndTheComponentsAnswers)
{
    struct Case {
        int member;
        std::string script;
        int answer;
        std::vector<std::string> calls; // after the group check
    };
    const std::string suzuki = textcodec::utf8ToCp932("鈴木");
    // pass is asked by call 3 with its registration password. tent is asked by call 4 with its
    // personal password; on 0, call 5 follows with its name. Call 5's 2 means tentative only, 1
    // means a further check by call 2, and 0 or any other answer such as 7 means refusal. free is
    // allowed and ro refused, with no calls.
    const Case cases[] = {
        { 0, "", MemberRestrictions::kAllowed, {} },
        { 1, "3=1", MemberRestrictions::kAllowedWithPassword, { "3\ta=R-suzuki\tb=" + suzuki } },
        { 1, "3=0", MemberRestrictions::kRefused, { "3\ta=R-suzuki\tb=" + suzuki } },
        { 2, "4=1", MemberRestrictions::kAllowed, { "4\ta=P-tent\tb=Tent" } },
        { 2, "4=0;5=2", MemberRestrictions::kTentativeOnly, { "4\ta=P-tent\tb=Tent", "5\ta=Tent" } },
        { 2, "4=0;5=0", MemberRestrictions::kRefused, { "4\ta=P-tent\tb=Tent", "5\ta=Tent" } },
        { 2, "4=0;5=1;2=1", MemberRestrictions::kAllowed,
            { "4\ta=P-tent\tb=Tent", "5\ta=Tent", "2\ta=P-tent\tb=Tent" } },
        { 2, "4=0;5=1;2=0", MemberRestrictions::kRefused,
            { "4\ta=P-tent\tb=Tent", "5\ta=Tent", "2\ta=P-tent\tb=Tent" } },
        { 2, "4=0;5=7", MemberRestrictions::kRefused, { "4\ta=P-tent\tb=Tent", "5\ta=Tent" } },
        { 3, "", MemberRestrictions::kRefused, {} },
    };
    ExtensionComponent extension(kTorexFolder);
    StandIn standIn(dir);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + " " + c.script);
        // A new object per case, so the group check may be asked each time; it is stripped from
        // the log before comparing.
        MemberRestrictions restrictions(group, extension);
        standIn.setScript("23=0;" + c.script);
        prompter.clear();
        EXPECT_EQ(restrictions.mayRegister(group.member(c.member)), c.answer);
        std::vector<std::string> calls = standIn.calls();
        if (!calls.empty() && calls[0] == "23 0 0")
            calls.erase(calls.begin());
        EXPECT_EQ(calls, c.calls);
        // Only ro's refusal shows a prompt.
        EXPECT_EQ(prompter.prompts().size(), c.member == 3 ? 1u : 0u);
    }
    // ro is the last case, so the prompt left is its own: message 57373 with the stop icon.
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57373));
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Stop);

    MemberRestrictions restrictions(group, extension);
    prompter.clear();
    // A given text replaces the default refusal message.
    EXPECT_EQ(restrictions.mayRegister(group.member(3), "独自の説明"), MemberRestrictions::kRefused);
    EXPECT_EQ(prompter.prompts().at(0).text, "独自の説明");

    // A component that refuses the group refuses registration, quietly.
    standIn.setScript("23=1;26=1;3=1");
    MemberRestrictions refusing(group, extension);
    prompter.clear();
    EXPECT_EQ(refusing.mayRegister(group.member(1)), MemberRestrictions::kRefused);
    EXPECT_TRUE(prompter.prompts().empty());

    // A reference is never written to.
    GroupMember reference;
    reference.flags = memberflags::ReferenceBits;
    EXPECT_EQ(refusing.mayRegister(&reference), MemberRestrictions::kRefused);
    EXPECT_EQ(prompter.prompts().at(0).text, res::text::referenceNotWritable);
}

// "本登録にする": the tentative schedule is written anew as definitive.
TEST_F(Restrictions, ConfirmingATentativeSchedule)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    StandIn standIn(dir);
    // The month file for July 2026 of g.group gets the extension too and calls it on its own when
    // it writes.
    ScheduleFile month(&group, &extension);
    month.setMonth(2026, 7, dir.file("g.group"));

    ScheduleRecord tentative;
    tentative.memberCode = "tent";
    tentative.content = "仮の予定";
    tentative.registrant = "someone";
    tentative.start = DateTime::fromFields(2026, 7, 1, 9, 0);
    tentative.end = DateTime::fromFields(2026, 7, 1, 10, 0);
    // The tentative mark should give way to Confirmed, while 0x0400 must survive.
    tentative.kindAndFlags = scheduleflags::TentativeMark | 0x0400;
    tentative.setProtection("delete-key");
    standIn.setScript("23=1");
    // The record lands at index 0, which the confirmation then targets.
    const int added = month.add(tentative);
    ASSERT_EQ(added, 0);
    tentative.index = added;

    struct Case {
        std::string script;
        bool confirmed;
        std::vector<std::string> calls;
    };
    // 2=0 stops at the password check. 11 answering 0 to "11 1 33" stops before writing. With 11=1
    // the write happens; under 23=0 the month file's write adds "23 0 0" and "11 8 33".
    const Case cases[] = {
        { "2=0;23=1", false, { "2\ta=P-tent\tb=Tent" } },
        { "2=1;11=0;23=1", false, { "2\ta=P-tent\tb=Tent", "11 1 33" } },
        { "2=1;11=1;23=0", true, { "2\ta=P-tent\tb=Tent", "11 1 33", "23 0 0", "11 8 33" } },
        { "2=1;11=1;23=1", true, { "2\ta=P-tent\tb=Tent", "11 1 33", "23 0 0" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        standIn.setScript(c.script);
        const int before = month.recordCount();
        const int index = restrictions.confirmTentative(tentative, month, "yamada");
        std::vector<std::string> calls = standIn.calls();
        // The month file asks the component on its own when it writes.
        calls.resize(std::min(calls.size(), c.calls.size()));
        EXPECT_EQ(calls, c.calls);
        if (!c.confirmed) {
            EXPECT_EQ(index, -1);
            continue;
        }
        // The confirmation is appended at or after the earlier record count.
        ASSERT_GE(index, before);
        // A second ScheduleFile, without the extension, reloads what is on disk.
        ScheduleFile check(&group);
        check.setPath(month.path());
        ASSERT_TRUE(check.load());
        ASSERT_LT(index, check.recordCount());
        const ScheduleRecord &written = check.record(index);
        // The written record is a modification aimed at record 0. It has Confirmed in place of the
        // tentative mark, keeps 0x0400, and carries the new registrant, no delete key and the
        // original start.
        EXPECT_TRUE(written.isModify());
        EXPECT_EQ(written.target, 0);
        EXPECT_EQ(written.flags(), scheduleflags::Confirmed | 0x0400u);
        EXPECT_EQ(written.registrant, "yamada");
        EXPECT_TRUE(written.protection.empty());
        EXPECT_EQ(written.start, tentative.start);
    }
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Restrictions, NewSchedulesTakeTheUsualDeleteKeyAndProtectedContentComesFromTheComponent)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    StandIn standIn(dir);
    // "保護" in Shift-JIS, as the component writes it.
    standIn.setScript("10=0|KEY;23=0;15=0:\x95\xDB\x8C\xEC");
    EXPECT_EQ(restrictions.newScheduleProtection(), "KEY");

    ScheduleFile month(&group, &extension);
    month.setMonth(2026, 7, dir.file("g.group"));
    ScheduleRecord r;
    r.memberCode = "free";
    r.content = "打合せ";
    r.start = DateTime::fromFields(2026, 7, 1, 9, 0);
    r.end = DateTime::fromFields(2026, 7, 1, 10, 0);
    r.setProtection("KEY");
    ASSERT_EQ(month.add(r), 0);
    ScheduleFile check(&group);
    check.setPath(month.path());
    ASSERT_TRUE(check.load());
    // The content read back is the text from call 15, not the record's own.
    EXPECT_EQ(check.record(0).content, "保護");

    ExtensionComponent absent(dir.file("nowhere/"));
    MemberRestrictions without(group, absent);
    // Without the component, new schedules get no key.
    EXPECT_EQ(without.newScheduleProtection(), "");
}

TEST_F(Restrictions, AScheduleWithADeleteKeyChangesOnlyWhenTheKeyIsGiven)
{
    ExtensionComponent extension(kTorexFolder);
    MemberRestrictions restrictions(group, extension);
    StandIn standIn(dir);
    ::setenv("VELMORA_STANDIN_TEXT_CODES", "8", 1);
    ScheduleRecord schedule;
    schedule.setProtection("KEY");
    struct Case {
        const char *script;
        bool may;
    };
    for (const Case &c : { Case { "8=0", false }, Case { "8=1", true } }) {
        standIn.setScript(c.script);
        // The component's answer decides mayChange, and the key is passed as "a=KEY".
        EXPECT_EQ(restrictions.mayChange(schedule), c.may) << c.script;
        EXPECT_EQ(standIn.calls(), std::vector<std::string> { "8\ta=KEY" });
    }
    standIn.setScript("8=0");
    // A record without a key is allowed, and the component is not called.
    EXPECT_TRUE(restrictions.mayChange(ScheduleRecord {})); // no key: nothing asked
    EXPECT_TRUE(standIn.calls().empty());
    ExtensionComponent absent(dir.file("nowhere/"));
    MemberRestrictions without(group, absent);
    // Without the component, a record with a key may still be changed.
    EXPECT_TRUE(without.mayChange(schedule));
}

TEST_F(Restrictions, ProtectionCanBeTurnedOffForTheGroup)
{
    ExtensionComponent absent(dir.file("nowhere/"));
    HandGroup hand;
    hand.members = { person("A", "a") };
    writeFlags(hand, groupflags::ProtectionOff);
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    MemberRestrictions restrictions(group, absent);
    ScheduleRecord record;
    // Without the component, setProtection succeeded earlier; with ProtectionOff it fails and
    // leaves the record's key and flags empty.
    EXPECT_FALSE(restrictions.setProtection(record, "key"));
    EXPECT_EQ(restrictions.newScheduleProtection(), "");
    EXPECT_TRUE(record.protection.empty());
    EXPECT_EQ(record.kindAndFlags, 0u);
}

} // namespace
