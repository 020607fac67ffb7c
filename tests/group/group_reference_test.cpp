/*
 * Tests how group files that refer into other group files are read, stored and refused, plus two
 * related features: which shared holiday, type and typical-schedule files a group's flags pick,
 * and how a folder's groups are listed from its order file. The GroupReferences fixture gives each
 * test a fresh temporary folder holding sales/sub/b.group, a scripted prompter that records every
 * prompt, and an empty CGroup. Tests write sales/a.group with writeGroup and read it back. What
 * was saved to disk is checked through imageOf.
 */
#include "group/c_group.h"
#include "group/group_list.h"
#include "group/holiday_calendar.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds a reference row the way the group file stores one: an empty name, and a code field
// holding the stored path, a tab and the referenced code, in CP932. For example, ("sub\\b.group",
// "tanaka") gives the code "sub\\b.group\ttanaka", as the saved-file checks below expect.
HandMember reference(const std::string &storedPath, const std::string &code, uint32_t flags = 0x66)
{
    return { { "", textcodec::utf8ToCp932(storedPath + "\t" + code), "", "", "", "" }, { flags } };
}

// sales/a.group refers to members of sales/sub/b.group.
class GroupReferences : public ::testing::Test {
protected:
    // Writes the target group with two members: tanaka, with flags 0x201 and every text field
    // filled, and the room, with flags 0x1.
    void SetUp() override
    {
        // The folder must exist before dir.write can put b.group into it.
        std::filesystem::create_directories(dir.file("sales/sub"));
        HandGroup other;
        other.name = "本社";
        other.members = {
            { { textcodec::utf8ToCp932("田中"), "tanaka", "third-t", textcodec::utf8ToCp932("出張中"), "p",
                  "r" },
                { 0x201u } },
            person("会議室", "room", 0x1),
        };
        dir.write("sales/sub/b.group", other.bytes());
    }

    // Each call replaces sales/a.group, so a loop can rewrite it for every case and read it again
    // into the same CGroup.
    void writeGroup(const std::vector<HandMember> &members)
    {
        HandGroup hand;
        hand.members = members;
        dir.write("sales/a.group", hand.bytes());
    }

    // Declaration order matters. The guard takes the prompter, so it is built after it and
    // destroyed before it, and it stops routing prompts while the prompter still exists.
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard { prompter };
    CGroup group;
};

TEST_F(GroupReferences, ARelativeWindowsPathResolvesBesideTheGroup)
{
    // Both references name b.group with backslashes, the second in upper case. Both must resolve
    // against a.group's own folder without any prompt.
    writeGroup({ person("A", "a"), reference("sub\\b.group", "tanaka"), reference("SUB\\B.GROUP", "room") });
    ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
    EXPECT_TRUE(prompter.prompts().empty());
    ASSERT_EQ(group.count(), 3);
    const GroupMember &tanaka = group.members()[1];
    EXPECT_TRUE(tanaka.resolved);
    EXPECT_EQ(tanaka.referencePath, dir.file("sales/sub/b.group"));
    EXPECT_EQ(tanaka.referencedCode, "tanaka");
    EXPECT_EQ(tanaka.displayName(), "田中");
    EXPECT_EQ(tanaka.thirdText, "third-t");
    EXPECT_EQ(tanaka.remarks, "出張中");
    // The flags come out as the reference's and the target's together: 0x66 | 0x201 = 0x267.
    EXPECT_EQ(tanaka.flags, 0x267u);
    EXPECT_EQ(tanaka.restrictionMode(), 3);
    // Names written on Windows in another letter case are found too.
    const GroupMember &room = group.members()[2];
    EXPECT_EQ(room.displayName(), "会議室");
    // The upper-case path still reaches the room row, whose flags in b.group are 0x1, and overlap
    // is asked by its code.
    EXPECT_FALSE(group.allowsOverlap(room.code));
}

TEST_F(GroupReferences, UnresolvedReferencesKeepTheirRowAndAreReadOnly)
{
    struct Case {
        const char *what;
        std::string storedPath, code;
        std::string shownPath;
    };
    // Four ways a reference fails: a code b.group lacks, a file that does not exist, and two
    // Windows path forms that name nothing here. The last two are shown in the prompt exactly as
    // stored.
    const Case cases[] = {
        { "no such member", "sub\\b.group", "nobody", "" },
        { "no such file", "sub\\none.group", "tanaka", "" },
        { "a Windows server path", "\\\\srv\\x\\b.group", "tanaka", "\\\\srv\\x\\b.group" },
        { "a drive letter", "C:\\groups\\b.group", "tanaka", "C:\\groups\\b.group" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        // The row is written with flags 0x80000167 but reads back as 0x66, so an unresolved row
        // does not keep its stored flags.
        writeGroup({ reference(c.storedPath, c.code, 0x80000167u) });
        ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
        ASSERT_EQ(group.count(), 1);
        const GroupMember &member = group.members()[0];
        EXPECT_FALSE(member.resolved);
        EXPECT_EQ(member.displayName(), res::text::unresolvedReference);
        EXPECT_EQ(member.flags, 0x66u);
        EXPECT_EQ(member.restrictionMode(), 3);
        ASSERT_EQ(prompter.prompts().size(), 1u);
        // For relative paths, the expected name is the path under sales/ with its first backslash
        // turned into a slash. For example, "sub\\none.group" becomes <dir>/sales/sub/none.group.
        const std::string shown = c.shownPath.empty()
            ? dir.file("sales/" + std::string(c.storedPath).replace(c.storedPath.find('\\'), 1, "/"))
            : c.shownPath;
        EXPECT_EQ(prompter.prompts()[0].text,
            "参照で設定されているメンバーが解決できません。確認の上、再設定するか削除して下さい。"
            "\n参照先グループファイル："
                + shown + "\n参照先コード：" + c.code);
        EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Stop);
    }
}

// A name in a shared file must not make the program wait on a pipe or read
// a device forever.
TEST_F(GroupReferences, PipesAndDevicesAreNotRead)
{
    // mkfifo makes a named pipe inside sales. Opening it for reading would block, and /dev/zero
    // never ends, so both must be skipped.
    ASSERT_EQ(::mkfifo(dir.file("sales/pipe.group").c_str(), 0644), 0);
    writeGroup({ reference("pipe.group", "a"), reference("/dev/zero", "a") });
    ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
    ASSERT_EQ(group.count(), 2);
    // Both rows stay unresolved, and each gets its own prompt.
    EXPECT_FALSE(group.members()[0].resolved || group.members()[1].resolved);
    EXPECT_EQ(prompter.prompts().size(), 2u);

    // The order file names the pipe and the device before a.group, yet only a.group is listed.
    dir.write("sales/GroupOrder.txt", "pipe.group\r\n/dev/zero\r\na.group\r\n");
    const std::vector<GroupListEntry> entries = GroupList::scan(dir.file("sales"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, dir.file("sales/a.group"));

    // Includes of the device and the pipe are passed over, and the 0101 line of the same file
    // still applies.
    dir.write("h.txt", "0101\r\n@/dev/zero\r\n@sales/pipe.group\r\n");
    HolidayCalendar holidays;
    holidays.loadHolidays(dir.file("h.txt"));
    EXPECT_EQ(holidays.classify(2030, 1, 1), HolidayCalendar::Holiday);
}

TEST_F(GroupReferences, AReferenceIntoItsOwnFileIsDroppedOnReadAndRefusedOnCreation)
{
    // "A.GROUP" and "./a.group" both name a.group itself, one through letter case and one through
    // a dot segment. Both rows are dropped on reading, leaving only A.
    writeGroup({ person("A", "a"), reference("A.GROUP", "a"), reference("./a.group", "a") });
    ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
    ASSERT_EQ(group.count(), 1);
    EXPECT_EQ(group.members()[0].code, "a");

    // References are added in edit mode. The prompter is cleared so that only the refusal is
    // counted: -1, message 57433, and no new row.
    ASSERT_TRUE(group.enterEditMode(false));
    prompter.clear();
    EXPECT_EQ(group.addReference(dir.file("sales/a.group"), "a"), -1);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(57433));
    EXPECT_EQ(group.count(), 1);
}

TEST_F(GroupReferences, AddingAReferenceStoresARelativePathAndRaisesTheMinimumVersion)
{
    writeGroup({ person("A", "a") });
    ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
    ASSERT_TRUE(group.enterEditMode(false));
    // The third argument 0 inserts at the front, so the call returns 0. Without it the row is
    // appended, at index 2 once tanaka and A are in. A path relative to the group's folder
    // ("sub/b.group") is accepted too.
    EXPECT_EQ(group.addReference(dir.file("sales/sub/b.group"), "tanaka", 0), 0);
    EXPECT_EQ(group.addReference("sub/b.group", "room"), 2);
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(group.members()[0].displayName(), "田中");

    // addReference saves at once. The file on disk already holds three rows, each reference with a
    // backslash path relative to sales and an empty name.
    const GroupImage image = imageOf(dir.read("sales/a.group"));
    ASSERT_EQ(image.members.size(), 3u);
    EXPECT_EQ(image.members[0].code, "sub\\b.group\ttanaka");
    EXPECT_EQ(image.members[0].name, "");
    EXPECT_EQ(image.members[2].code, "sub\\b.group\troom");
    // After a reference is added, the high 16 bits of the saved group flags read 310, the raised
    // minimum version the test name speaks of. The low 16 bits stay 0.
    EXPECT_EQ(image.flags >> 16, 310u);
    EXPECT_EQ(image.flags & 0xFFFF, 0u);

    // A group outside the folder keeps its full path.
    std::filesystem::create_directories(dir.file("other"));
    dir.write("other/c.group", dir.read("sales/sub/b.group"));
    // c.group lies outside sales, so its absolute path is stored unchanged before the tab, and the
    // row is appended at index 3.
    EXPECT_EQ(group.addReference(dir.file("other/c.group"), "tanaka"), 3);
    EXPECT_EQ(imageOf(dir.read("sales/a.group")).members[3].code, dir.file("other/c.group") + "\ttanaka");

    // Read again, every reference resolves.
    CGroup again;
    ASSERT_TRUE(again.ReadFile(dir.file("sales/a.group")));
    EXPECT_TRUE(again.members()[0].resolved && again.members()[2].resolved && again.members()[3].resolved);
}

TEST_F(GroupReferences, AReferencedGroupsOwnReferencesAreNotFollowed)
{
    // b.group refers back to a.group: reading a.group reads b.group once and
    // takes its reference as it stands.
    HandGroup other;
    // Overwrites the b.group from SetUp; its only row is itself a reference back to a.group.
    other.members = { reference("..\\a.group", "a") };
    dir.write("sales/sub/b.group", other.bytes());
    // The code looked up in b.group is its whole stored code field, tab included. The row is
    // found, but its own reference is not followed, so it shows the unresolved-reference text.
    writeGroup({ person("A", "a"), reference("sub\\b.group", "..\\a.group\ta") });
    ASSERT_TRUE(group.ReadFile(dir.file("sales/a.group")));
    ASSERT_EQ(group.count(), 2);
    EXPECT_TRUE(group.members()[1].resolved);
    EXPECT_EQ(group.members()[1].displayName(), res::text::unresolvedReference);
}

// The flags decide which shared files are loaded; names derived from the
// group's are found in any letter case.
TEST(GroupSharedFiles, FlagsChooseTheGroupsFilesOrTheUsersOwn)
{
    // The user's own files here are Holiday.txt (1 June), user.type and user.dat. The group's
    // files, named after sales.group in other letter cases, are Sales_Holiday.TXT (1 July),
    // Sales.TYPE and sales.dat.
    TempDir dir;
    dir.write("Holiday.txt", "0601\r\n");
    dir.write("user.type", "mine\t1,2,3\r\n");
    TypicalSchedules userTypicals;
    userTypicals.setEntries({ { "user", 1 } });
    ASSERT_TRUE(userTypicals.saveTypicals(dir.file("user.dat")));
    dir.write("Sales_Holiday.TXT", "0701\r\n");
    dir.write("Sales.TYPE", "shared\t255,0,0\r\n");
    TypicalSchedules sharedTypicals;
    sharedTypicals.setEntries({ { "shared", 2 } });
    ASSERT_TRUE(sharedTypicals.saveTypicals(dir.file("sales.dat")));

    struct Case {
        uint32_t flags;
        int holidayMonth;
        std::string typeName;
        bool typeShared;
        std::string typical;
    };
    // Traced through the cases: bit 0x1 picks the group's holiday file, 0x2 its type file and 0x4
    // its typical schedules. 0x7 takes all three and 0x0 none.
    const Case cases[] = {
        { 0x0, 6, "mine", false, "user" },
        { 0x1, 7, "mine", false, "user" },
        { 0x2, 6, "shared", true, "user" },
        { 0x4, 6, "mine", false, "shared" },
        { 0x7, 7, "shared", true, "shared" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        HandGroup hand;
        // The group's first integer carries these flags.
        hand.groupIntegers = { c.flags };
        dir.write("sales.group", hand.bytes());
        HolidayCalendar holidays(dir.path());
        TypePalette types;
        types.setUserFile(dir.file("user.type"));
        TypicalSchedules typicals;
        CGroup::Environment environment;
        environment.holidays = &holidays;
        environment.types = &types;
        environment.typicals = &typicals;
        environment.userTypicalFile = dir.file("user.dat");
        // The calendar, palette and typicals are declared before the group, so they outlive the
        // CGroup that loads into them.
        CGroup group(environment);
        ASSERT_TRUE(group.ReadFile(dir.file("sales.group")));
        EXPECT_EQ(holidays.classify(2030, c.holidayMonth, 1), HolidayCalendar::Holiday);
        // 13 - month swaps June and July, so the day from the file not chosen must stay ordinary.
        // For example, month 7 checks 1 June.
        EXPECT_EQ(holidays.classify(2030, 13 - c.holidayMonth, 1), HolidayCalendar::Ordinary);
        ASSERT_EQ(types.names().size(), 1u);
        EXPECT_EQ(types.names()[0], c.typeName);
        EXPECT_EQ(group.typeFileShared(), c.typeShared);
        ASSERT_EQ(typicals.entries().size(), 1u);
        EXPECT_EQ(typicals.entries()[0].text, c.typical);
    }

    // Shared files that are missing fall back to the user's own.
    for (const char *name : { "Sales_Holiday.TXT", "Sales.TYPE", "sales.dat" })
        std::filesystem::remove(dir.file(name));
    HolidayCalendar holidays(dir.path());
    TypePalette types;
    types.setUserFile(dir.file("user.type"));
    TypicalSchedules typicals;
    CGroup::Environment environment;
    environment.holidays = &holidays;
    environment.types = &types;
    environment.typicals = &typicals;
    environment.userTypicalFile = dir.file("user.dat");
    CGroup group(environment);
    ASSERT_TRUE(group.ReadFile(dir.file("sales.group")));
    EXPECT_EQ(holidays.classify(2030, 6, 1), HolidayCalendar::Holiday);
    EXPECT_EQ(types.names().at(0), "mine");
    EXPECT_FALSE(group.typeFileShared());
    EXPECT_EQ(typicals.entries().at(0).text, "user");
}

TEST(GroupListing, OrderFileFirstThenTheRestWithoutCaseDuplicates)
{
    TempDir dir;
    const auto group = [&](const std::string &file, const std::string &name) {
        HandGroup hand;
        hand.name = name;
        dir.write(file, hand.bytes());
    };
    group("a.group", "Alpha");
    group("B.group", "Beta");
    group("c.GROUP", "Gamma");
    group("d.group", "Delta");
    std::filesystem::create_directories(dir.file("sub"));
    group("sub/e.group", "Epsilon");
    // A truncated group, a text file and a .bak copy must not appear in the listing.
    dir.write("broken.group", "\x2C\x01");
    dir.write("notes.txt", "not a group");
    dir.write("a.group.bak", dir.read("a.group"));
    // The order file is found in any letter case. Its comment and blank lines, the missing file
    // and the drive path are skipped, and its last line ends in LF alone.
    dir.write("groupORDER.txt",
        "# order of the selector\r\n"
        "\r\n"
        "C.group\r\n"
        "b.GROUP\r\n"
        "sub\\e.group\r\n"
        "missing.group\r\n"
        "C:\\elsewhere\\x.group\r\n"
        "c.group\n");

    GroupList list;
    // Expected order: C.group gives c.GROUP (Gamma), b.GROUP gives Beta, sub\e.group gives
    // Epsilon, and c.group gives Gamma again. Then come folder files not yet listed: Alpha and
    // Delta. B.group is not added, since it already came in as b.GROUP.
    const std::vector<GroupListEntry> &entries = list.listGroupsInFolder(dir.path());
    std::vector<std::string> names;
    for (const GroupListEntry &entry : entries)
        names.push_back(entry.name);
    // Lines of the order file are not checked among themselves; files of
    // the folder already listed in another letter case are not added.
    EXPECT_EQ(names, (std::vector<std::string> { "Gamma", "Beta", "Epsilon", "Gamma", "Alpha", "Delta" }));
    // The entry keeps the file's name as on disk, not the order line's spelling.
    EXPECT_EQ(entries[0].path, dir.file("c.GROUP"));
    EXPECT_EQ(entries[2].path, dir.file("sub/e.group"));
    EXPECT_EQ(entries[0].formatVersion, 300);

    // Listed again only for another folder.
    group("f.group", "Phi");
    EXPECT_EQ(list.listGroupsInFolder(dir.path()).size(), 6u);
    EXPECT_TRUE(list.listGroupsInFolder(dir.file("sub")).size() == 1);
    EXPECT_EQ(list.listGroupsInFolder(dir.path()).size(), 7u);
}

} // namespace
