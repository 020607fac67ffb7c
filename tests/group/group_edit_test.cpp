/*
 * Tests editing a group file through CGroup, using a temporary directory, a scripted prompter that
 * stands in for dialogs, and fixtures that write group bytes by hand. An edit first enters edit
 * mode, which may ask the user, rereads the file and holds it against other processes; it then
 * saves at once. Results are checked on the file on disk through imageOf, not on CGroup's memory.
 * The last two tests run in child processes so that a second holder and a file size limit stay out
 * of the test runner.
 */
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/strings.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string> codesOf(const std::vector<GroupMember> &members)
{
    // Each member's code is taken as UTF-8, so member orders compare as plain strings.
    std::vector<std::string> codes;
    for (const GroupMember &member : members)
        codes.push_back(member.code.utf8());
    return codes;
}

std::vector<std::string> codesInFile(const TempDir &dir, const std::string &name = "g.group")
{
    // Reads the group as it is on disk, apart from what CGroup holds in memory.
    return codesOf(imageOf(dir.read(name)).members);
}

// A group of three people, read and in edit mode.
class GroupEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        HandGroup hand;
        // Member C gets its own flag value; later cases see those bits kept by changeMember, and a
        // display name other than C.
        hand.members = { person("A", "a"), person("B", "b"), person("C", "c", 0x80000020u) };
        dir.write("g.group", hand.bytes());
        ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    }

    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard { prompter };
    FakeSettings settings;
    // Declaration order matters: the prompter and its guard are built before the group and outlive
    // it, so every dialog the group raises reaches the scripted prompter.
    CGroup group { settings.environment() };
};

TEST_F(GroupEdit, AddingChecksNameAndCodeAndSavesAtOnce)
{
    struct Case {
        std::string name, code;
        int message; // 0: added
    };
    // An empty name or code gives message 9 and a code already in use gives 4. B differs from b,
    // so it is added.
    const Case cases[] = {
        { "", "x", 9 }, { "X", "", 9 }, { "X", "b", 4 }, { "X", "B", 0 }, // codes compare byte for byte
    };
    ASSERT_TRUE(group.enterEditMode(false));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + "/" + c.code);
        prompter.clear();
        // The one successful add lands at row 1 and is selected, which is why the file ends as a,
        // B, b, c.
        const int row = group.addMember(c.name, c.code, "備考", true, 1);
        if (c.message) {
            EXPECT_EQ(row, -1);
            ASSERT_EQ(prompter.prompts().size(), 1u);
            EXPECT_EQ(prompter.prompts()[0].text, res::message(c.message));
            EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Exclamation);
            continue;
        }
        EXPECT_EQ(row, 1);
        EXPECT_EQ(group.selected(), 1);
        EXPECT_TRUE(prompter.prompts().empty());
    }
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "a", "B", "b", "c" }));
    const GroupMember added = imageOf(dir.read("g.group")).members[1];
    EXPECT_EQ(added.remarks, "備考");
    // The true argument sets flag bit 0x1 on the new member.
    EXPECT_EQ(added.flags, 0x1u);
}

TEST_F(GroupEdit, EditModeAsksFirstAndCancelLeavesTheFileFree)
{
    prompter.queueAnswer(PromptAnswer::Cancel);
    // Outside edit mode addMember asks first; Cancel aborts the add and leaves both the file and
    // edit mode untouched.
    EXPECT_EQ(group.addMember("X", "x", "", false), -1);
    EXPECT_FALSE(group.isInEditMode());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].buttons, PromptButtons::OkCancel);
    EXPECT_NE(prompter.prompts()[0].text.find("グループ編集モードに移行します。"), std::string::npos);
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "a", "b", "c" }));
}

TEST_F(GroupEdit, ChangingKeepsOtherBitsAndRefusesAnotherMembersCode)
{
    // The true argument adds bit 0x1 to C's 0x80000020, and false clears only that bit.
    ASSERT_TRUE(group.changeMember(2, "Cee", "c2", "new", true));
    GroupMember changed = imageOf(dir.read("g.group")).members[2];
    EXPECT_EQ(changed.name, "Cee");
    EXPECT_EQ(changed.code, "c2");
    EXPECT_EQ(changed.flags, 0x80000021u);
    ASSERT_TRUE(group.changeMember(2, "Cee", "c2", "new", false));
    EXPECT_EQ(imageOf(dir.read("g.group")).members[2].flags, 0x80000020u);

    // Two members with one code would share their schedules.
    prompter.clear();
    // Code a belongs to member 0, so giving it to member 2 is refused with message 4, and the file
    // keeps c2.
    EXPECT_FALSE(group.changeMember(2, "Cee", "a", "", false));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(4));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "a", "b", "c2" }));
}

TEST_F(GroupEdit, DeletingAsksWithTheDisplayName)
{
    ASSERT_TRUE(group.enterEditMode(false));
    prompter.queueAnswer(PromptAnswer::Cancel);
    // The question names the member by its display name, and Cancel keeps all three.
    EXPECT_FALSE(group.deleteMember(2));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, "メンバー「(隠されたメンバー)」を削除します。よろしいですか？");
    EXPECT_EQ(group.count(), 3);

    group.select(2);
    // The selection follows its member: with c selected at row 2, deleting row 0 moves it to row
    // 1.
    EXPECT_TRUE(group.deleteMember(0));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "b", "c" }));
    EXPECT_EQ(group.selected(), 1); // still c
}

TEST_F(GroupEdit, MovingAndReorderingKeepTheSelectionOnItsMember)
{
    group.select(0);
    // Moving a from 0 to 2 shifts b and c up, and the selection goes with a.
    ASSERT_TRUE(group.moveMember(0, 2));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "b", "c", "a" }));
    EXPECT_EQ(group.selected(), 2);
    ASSERT_TRUE(group.moveUp(2));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "b", "a", "c" }));
    EXPECT_FALSE(group.moveUp(0));
    EXPECT_FALSE(group.moveDown(2));

    group.select(1); // a
    // For each new row, reorder takes the old row it comes from. b, a, c with {1, 2, 0} gives a,
    // c, b, and the selected a moves from row 1 to row 0.
    ASSERT_TRUE(group.reorder({ 1, 2, 0 }));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "a", "c", "b" }));
    EXPECT_EQ(group.selected(), 0);
    // A list of the wrong length, one with a repeat and one with an index past the end are all
    // refused and change nothing.
    for (const std::vector<int> &wrong : { std::vector<int> { 0, 1 }, { 0, 0, 1 }, { 0, 1, 3 } })
        EXPECT_FALSE(group.reorder(wrong));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "a", "c", "b" }));
    // After reordering, each member's index field is renumbered to its row.
    for (int i = 0; i < group.count(); ++i)
        EXPECT_EQ(group.members()[i].index, i);
}

TEST_F(GroupEdit, EnteringEditModeReadsTheLatestFileAndFollowsTheMember)
{
    // Another machine reordered the group and added a member since we read it.
    HandGroup theirs;
    theirs.members = { person("C", "c"), person("D", "d"), person("A", "a"), person("B", "b") };
    // The file changes after the read. Deleting row 0 enters edit mode, rereads the file and
    // removes A, now at row 2, rather than whatever sits at row 0.
    dir.write("g.group", theirs.bytes());

    // Row 0 was A when the user chose it.
    EXPECT_TRUE(group.deleteMember(0));
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "c", "d", "b" }));
    // After the reread the in-memory list matches the file.
    EXPECT_EQ(codesOf(group.members()), codesInFile(dir));
}

TEST_F(GroupEdit, AMemberDeletedElsewhereIsNotEditedInItsPlace)
{
    HandGroup theirs;
    theirs.members = { person("B", "b"), person("C", "c") };
    dir.write("g.group", theirs.bytes());
    // Member a is gone from the file, so the change fails rather than landing on b at row 0.
    EXPECT_FALSE(group.changeMember(0, "A2", "a", "", false)); // a is gone
    EXPECT_EQ(codesInFile(dir), (std::vector<std::string> { "b", "c" }));
}

TEST_F(GroupEdit, ANewerProgramsFileIsReadButNotEdited)
{
    // Saved meanwhile by a newer program.
    HandGroup theirs;
    // Format version 301 shows as Ver3.01 in the message below, together with the name from
    // groupTexts.
    theirs.formatVersion = 301;
    theirs.groupTexts = { "高橋" };
    theirs.members = { person("A", "a") };
    const std::string bytes = theirs.bytes();
    dir.write("g.group", bytes);
    EXPECT_FALSE(group.enterEditMode(false));
    EXPECT_FALSE(group.isInEditMode());

    CGroup fresh;
    ASSERT_TRUE(fresh.ReadFile(dir.file("g.group")));
    prompter.clear();
    // The newer file still reads, but an edit is refused with an information message.
    EXPECT_EQ(fresh.addMember("X", "x", "", false), -1);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text,
        "このファイルは[高橋]さんによって、PlannoraのVer3.01で編集されています。"
        "お使いのPlannoraはそれよりバージョンが古いため、このグループを編集できません。");
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Information);
    // The refusal leaves the file byte for byte as the newer program wrote it.
    EXPECT_EQ(dir.read("g.group"), bytes);
}

TEST_F(GroupEdit, AVanishedFileIsNotCreatedAgain)
{
    // With the file removed after the read, edit mode fails with message 6 and no new file is
    // written.
    ASSERT_EQ(::unlink(dir.file("g.group").c_str()), 0);
    EXPECT_FALSE(group.enterEditMode(false));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(6));
    struct stat st { };
    EXPECT_NE(::stat(dir.file("g.group").c_str(), &st), 0);
}

TEST_F(GroupEdit, PropertiesTellWhenSharingChanges)
{
    ASSERT_TRUE(group.enterEditMode(false));
    // ModesLocked alone brings no message. Adding 0x7 changes sharing and brings message 57412,
    // and the stored flags then read 0xF.
    ASSERT_TRUE(group.setProperties("新しい名前", groupflags::ModesLocked));
    EXPECT_TRUE(prompter.prompts().empty()); // no sharing bit changed
    ASSERT_TRUE(group.setProperties("新しい名前", 0x7 | groupflags::ModesLocked));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57412));
    const GroupImage image = imageOf(dir.read("g.group"));
    EXPECT_EQ(image.name, "新しい名前");
    EXPECT_EQ(image.flags, 0xFu);
}

TEST(GroupCreation, ANewGroupIsWrittenAtOnceAndAsksBeforeOverwriting)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup group;
    // create writes the empty group at once and leaves it in edit mode, with no question when no
    // file exists.
    ASSERT_TRUE(group.create(dir.file("new.group"), "新規", 0x5));
    EXPECT_TRUE(group.isInEditMode());
    EXPECT_TRUE(prompter.prompts().empty());
    GroupImage image = imageOf(dir.read("new.group"));
    EXPECT_EQ(image.name, "新規");
    EXPECT_EQ(image.flags, 0x5u);
    EXPECT_TRUE(image.members.empty());
    ASSERT_EQ(group.addMember("A", "a", "", false), 0);

    // Over an existing group: the question decides, and the old members do
    // not come back through the edit-mode read.
    CGroup other;
    prompter.queueAnswer(PromptAnswer::Cancel);
    // The first group gives up edit mode before another CGroup creates over the same file.
    group.leaveEditMode();
    // Cancel on message 8, the overwrite question, keeps the existing file with its one member.
    EXPECT_FALSE(other.create(dir.file("new.group"), "上書き", 0));
    EXPECT_EQ(prompter.prompts().back().text, res::message(8));
    EXPECT_EQ(imageOf(dir.read("new.group")).members.size(), 1u);
    // With no answer queued the overwrite goes ahead, and the previous group is kept as
    // new.group.bak.
    ASSERT_TRUE(other.create(dir.file("new.group"), "上書き", 0));
    image = imageOf(dir.read("new.group"));
    EXPECT_EQ(image.name, "上書き");
    EXPECT_TRUE(image.members.empty());
    EXPECT_EQ(imageOf(dir.read("new.group.bak")).name, "新規");
}

// Edit mode between two real processes: the hold of one refuses the other.
TEST(GroupEditMode, ASecondProcessIsToldTheGroupIsBeingEdited)
{
    TempDir dir;
    HandGroup hand;
    hand.members = { person("A", "a") };
    dir.write("g.group", hand.bytes());
    // Two pipes order the processes. The child writes to ready once it holds edit mode, then
    // blocks reading release until the parent has finished.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const int child = startChild([&] {
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        CGroup group;
        if (!group.ReadFile(dir.file("g.group")) || !group.enterEditMode(false))
            return 1;
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) != 1)
            return 2;
        return 0;
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup group;
    // While the child holds the group, reading still works and only edit mode is refused, with
    // message 5.
    ASSERT_TRUE(group.ReadFile(dir.file("g.group"))); // reading is never blocked
    EXPECT_FALSE(group.enterEditMode(false));
    EXPECT_EQ(group.addMember("B", "b", "", false), -1);
    ASSERT_EQ(prompter.prompts().size(), 3u); // message 5; the question, message 5 (no retries)
    EXPECT_EQ(prompter.prompts()[0].text, res::message(5));
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.prompts()[2].text, res::message(5));

    // Released, the child returns and exits; its hold ends with it, so edit mode now succeeds
    // here.
    ASSERT_EQ(::write(release[1], &byte, 1), 1);
    EXPECT_EQ(waitChild(child), 0);
    EXPECT_TRUE(group.enterEditMode(false));
    for (int fd : { ready[0], ready[1], release[0], release[1] })
        ::close(fd);
}

// A write that fails half way (here: the file size limit) says so, and the
// previous group stays in the backup.
TEST(GroupFileSaving, AFailedWriteIsReportedAndTheBackupRemains)
{
    TempDir dir;
    HandGroup hand;
    hand.members = { person("A", "a") };
    const std::string original = hand.bytes();
    dir.write("g.group", original);
    // The limit and the ignored SIGXFSZ apply only in the child. With the signal ignored, a write
    // over the limit fails with an error instead of ending the process.
    const int result = runInChild([&] {
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        CGroup group;
        if (!group.ReadFile(dir.file("g.group")) || !group.enterEditMode(false))
            return 10;
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 1024, 1024 };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 11;
        // 4000 bytes of remarks push the save past the 1024 byte limit, so the add fails with
        // message 7 and a stop icon.
        const int row = group.addMember("B", "b", std::string(4000, 'x'), false);
        if (row != -1)
            return 12;
        if (prompter.prompts().size() != 1 || prompter.prompts()[0].text != res::message(7)
            || prompter.prompts()[0].icon != PromptIcon::Stop)
            return 13;
        // The group shown is the one that was there before.
        return group.count() == 1 ? 0 : 14;
    });
    EXPECT_EQ(result, 0);
    // The group as it was before the failed save remains in g.group.bak.
    EXPECT_EQ(dir.read("g.group.bak"), original);
}

} // namespace
