/*
 * Tests how CGroup reads, saves, applies member rules, remembers the selection and answers
 * directory lookups, using group files built byte by byte with HandGroup or ArchiveWriter. Each
 * test writes its bytes into a TempDir and installs a ScriptedPrompter through PrompterGuard, so
 * any message box is recorded instead of shown. It then calls ReadFile and checks the members, the
 * prompts and, after saves, the bytes written back, often parsed again through imageOf.
 * FakeSettings supplies the user name, the stored selection and the log, and some tests inspect
 * these afterwards. Cases run in loops under SCOPED_TRACE so a failure names its case.
 */
#include "group/c_group.h"
#include "group/group_image.h"
#include "platform/prompter.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Forward compatibility: later writers announce extra fields in the counts.
TEST(GroupFileReading, CountsOfNewerAndOlderWritersAreHonoured)
{
    // Each case pairs a hand-written file with what the reader must yield; remarks and
    // registration password are expected empty when a member has too few texts to hold them.
    struct Case {
        const char *what;
        HandGroup group;
        uint32_t flags;
        std::string lastEditor;
        std::string remarks; // of the first member
        std::string registrationPassword; // of the second member
    };
    // Eight texts and three integers, the first integer being the flags; the reader must skip
    // texts 7 and 8 and integers 2 and 3, which lie beyond the six texts and one integer of the
    // current layout.
    HandMember wideA { { "A", "a1", "third-a", "rem-a", "p5", "p6", "x7", "x8" }, { 0x1, 77, 88 } };
    HandMember wideB { { "B", "b1", "third-b", "rem-b", "q5", "q6", "y7", "y8" }, { 0x20, 99, 100 } };
    // Only name, code and third text plus the flags, matching the case that announces 3 texts and
    // 1 integer a member.
    HandMember narrowA { { "A", "a1", "third-a" }, { 0x1 } };
    HandMember narrowB { { "B", "b1", "third-b" }, { 0x20 } };
    // HandGroup fields in order: format version, name, texts and integers per member, group texts,
    // group integers, members. The first group integer is the flags and the first group text the
    // last editor; with no group integers the flags come out as 0x6, and with no group texts the
    // editor is empty.
    const Case cases[] = {
        { "8 texts and 3 integers a member", { 300, "g", 8, 3, { "ed" }, { 0x7 }, { wideA, wideB } }, 0x7,
            "ed", "rem-a", "q6" },
        { "no group integers: flags 6", { 300, "g", 8, 3, { "ed" }, {}, { wideA, wideB } }, 0x6, "ed",
            "rem-a", "q6" },
        { "no group texts either", { 300, "g", 8, 3, {}, {}, { wideA, wideB } }, 0x6, "", "rem-a", "q6" },
        { "extra group texts and integers",
            { 300, "g", 8, 3, { "ed", "more", "again" }, { 0x3, 5, 6, 7 }, { wideA, wideB } }, 0x3, "ed",
            "rem-a", "q6" },
        { "3 texts a member: no remarks or passwords",
            { 300, "g", 3, 1, { "ed" }, { 0x1 }, { narrowA, narrowB } }, 0x1, "ed", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("g.group", c.group.bytes());
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        CGroup group;
        // None of these layouts is an error, so reading succeeds with no prompt.
        ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
        EXPECT_TRUE(prompter.prompts().empty());
        EXPECT_EQ(group.flags(), c.flags);
        EXPECT_EQ(group.lastEditor(), c.lastEditor);
        ASSERT_EQ(group.count(), 2);
        EXPECT_EQ(group.members()[0].name, "A");
        EXPECT_EQ(group.members()[0].thirdText, "third-a");
        EXPECT_EQ(group.members()[0].remarks, c.remarks);
        EXPECT_EQ(group.members()[0].flags, 0x1u);
        // The second member starts right after the fields skipped in the first.
        EXPECT_EQ(group.members()[1].code, "b1");
        EXPECT_EQ(group.members()[1].registrationPassword, c.registrationPassword);
        EXPECT_EQ(group.members()[1].flags, 0x20u);
        // The index is the member's position in the group.
        EXPECT_EQ(group.members()[1].index, 1);
    }
}

TEST(GroupFileReading, FailuresShowTheirMessageAndKeepWhatWasRead)
{
    HandGroup good;
    // Two members in the current layout, with names converted to CP932 as the file stores them.
    good.members = { person("佐藤", "sato"), person("鈴木", "suzuki") };
    const std::string complete = good.bytes();

    HandGroup hugeCount = good;
    hugeCount.countWritten = 0x80000000u; // 2^31 members in a few dozen bytes
    HandGroup hugeTexts = good;
    // A count that cannot fit in the file's few bytes, so reading the first member already fails.
    hugeTexts.textsPerMember = 0xFFFFFFFFu;
    HandGroup hugeGroupTexts = good;
    // With no group texts and no members, the only data after the counts is the default group
    // integer, so the file's tail is exactly the 12 bytes replaced below.
    hugeGroupTexts.groupTexts.clear();
    hugeGroupTexts.members.clear();
    std::string groupTextsBytes = hugeGroupTexts.bytes();
    // The group text count, followed by the group integer count and the flags.
    groupTextsBytes.replace(groupTextsBytes.size() - 12, 4, "\xFF\xFF\xFF\xFF");

    struct Case {
        const char *what;
        std::string bytes;
        // How many members stay loaded after the failed read.
        size_t membersKept;
    };
    // Cutting 3 bytes lands in the second member's flags, so the first member stays. With a count
    // of 2^31, both real members are read before the data runs out.
    const Case cases[] = {
        { "cut inside the second member", complete.substr(0, complete.size() - 3), 1 },
        { "empty file", "", 0 },
        { "cut inside the header", complete.substr(0, 10), 0 },
        { "member count of 2^31", hugeCount.bytes(), 2 },
        { "2^32-1 texts a member", hugeTexts.bytes(), 0 },
        { "group text count beyond the data", groupTextsBytes, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("g.group", c.bytes);
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        CGroup group;
        EXPECT_FALSE(group.ReadFile(dir.file("g.group")));
        // Every failure shows exactly one prompt, whatever the cause.
        ASSERT_EQ(prompter.prompts().size(), 1u);
        // Message 24, then the path after a file-name label, joined by CRLF.
        EXPECT_EQ(prompter.prompts()[0].text,
            std::string(res::message(24)) + "\r\nファイル名：" + dir.file("g.group"));
        EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(group.members().size(), c.membersKept);
        // What was read cannot be saved over the rest of the file (an
        // empty file has nothing to lose).
        if (!c.bytes.empty()) {
            // A partly read group refuses edit mode, so the unread rest of the file is never
            // overwritten.
            EXPECT_FALSE(group.enterEditMode(false));
            EXPECT_FALSE(group.isInEditMode());
        }
    }
}

TEST(GroupFileReading, AMissingFileShowsTheOpenErrorAndLogsItsCause)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    FakeSettings settings;
    // Built with an environment so the log entry can be checked.
    CGroup group(settings.environment());
    EXPECT_FALSE(group.ReadFile(dir.file("none.group")));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    const std::string &text = prompter.prompts()[0].text;
    EXPECT_TRUE(text.starts_with("ファイルが開けません。\r\nエラー内容："));
    // Both codes are 2, the POSIX ENOENT value for a file that does not exist.
    EXPECT_NE(text.find("\r\n例外コード：2\r\nOSエラーコード：2\r\nファイル名：" + dir.file("none.group")),
        std::string::npos);
    ASSERT_EQ(settings.log.size(), 1u);
    // One log entry: the text and the cause number as a pair.
    EXPECT_EQ(settings.log[0], std::make_pair(std::string("CGroup::ReadFile() ex->m_cause="), 2));
    // Reading never creates the file.
    struct stat st { };
    // A nonzero result from stat means no file exists at the path.
    EXPECT_NE(::stat(dir.file("none.group").c_str(), &st), 0);
}

TEST(GroupFileReading, MinimumVersionAboveThisProgramRefusesTheGroup)
{
    struct Case {
        int minimum;
        bool opens;
        std::string shown;
    };
    // 381 is accepted and 382 refused; the message shows the minimum in hundredths, so 382 reads
    // as 3.82 and 1000 as 10.00.
    const Case cases[] = {
        { 381, true, "" },
        { 382, false, "ver3.82以降" },
        { 1000, false, "ver10.00以降" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minimum);
        TempDir dir;
        HandGroup hand;
        // The minimum version sits in the upper 16 bits of the first group integer, above the
        // flags 0x6.
        hand.groupIntegers = { uint32_t(c.minimum) << 16 | 0x6 };
        hand.members = { person("A", "a") };
        dir.write("g.group", hand.bytes());
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        CGroup group;
        EXPECT_EQ(group.ReadFile(dir.file("g.group")), c.opens);
        if (c.opens) {
            EXPECT_TRUE(prompter.prompts().empty());
            // The accepted minimum is read back unchanged.
            EXPECT_EQ(group.minimumVersion(), 381);
            continue;
        }
        ASSERT_EQ(prompter.prompts().size(), 1u);
        EXPECT_NE(prompter.prompts()[0].text.find(c.shown), std::string::npos);
        EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Stop);
        // A refused group keeps no members and no path.
        EXPECT_EQ(group.count(), 0);
        EXPECT_TRUE(group.path().empty());
    }
}

TEST(GroupFileSaving, RoundTripKeepsWhatOtherProgramsStored)
{
    // Written by hand the way another program may have: extra fields in
    // every member and in the header, unnamed flag bits, and third and
    // password texts that are not even valid Shift-JIS.
    const std::string oddThird = "\x87\x40\xFF\x80 raw";
    // The explicit length keeps the bytes after the embedded NUL, which a C string would cut off.
    const std::string personal = std::string("\x01\x02key\x00mid", 8);
    HandGroup hand;
    hand.textsPerMember = 8;
    hand.integersPerMember = 3;
    // The first text is the last editor; the second is an extra group text.
    hand.groupTexts = { "tanaka", "later text" };
    // Flags with unnamed bits and an upper half of 0, so no minimum version applies; 41 and 42 are
    // extra group integers.
    hand.groupIntegers = { 0x0000F7E7u, 41, 42 };
    hand.members = {
        { { textcodec::utf8ToCp932("佐藤"), "sato", oddThird, textcodec::utf8ToCp932("営業"), personal, "reg",
              "s7", "s8" },
            { 0x80000401u, 5, 6 } },
        { { "Room", "r1", "", "", "", "", "", "" }, { 0x1u, 0, 0 } },
    };
    const std::string original = hand.bytes();

    TempDir dir;
    dir.write("g.group", original);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    FakeSettings settings;
    // The user name "yamada" replaces "tanaka" as last editor when the group is saved.
    CGroup group(settings.environment("yamada"));
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    ASSERT_TRUE(group.enterEditMode(false));
    // addMember returns the new member's index, 2 after two members, and writes the file.
    ASSERT_EQ(group.addMember("新人", "new", "", false), 2);
    // With edit mode already entered, adding shows no prompt; the test further down, which adds
    // without it, first gets a question.
    EXPECT_TRUE(prompter.prompts().empty());

    const std::string saved = dir.read("g.group");
    // The saved bytes are parsed again to check what the file now holds.
    const GroupImage image = imageOf(saved);
    EXPECT_EQ(image.formatVersion, 300);
    EXPECT_EQ(image.lastEditor, "yamada");
    EXPECT_EQ(image.flags, 0x0000F7E7u);
    ASSERT_EQ(image.members.size(), 3u);
    EXPECT_EQ(image.members[0].name, "佐藤");
    // Compared as stored bytes, so invalid Shift-JIS must come back byte for byte.
    EXPECT_EQ(image.members[0].thirdText, StoredText::fromStored(oddThird));
    EXPECT_EQ(image.members[0].remarks, "営業");
    EXPECT_EQ(image.members[0].personalPassword, StoredText::fromStored(personal));
    EXPECT_EQ(image.members[0].registrationPassword, "reg");
    // The unnamed high bit 0x80000000 survives next to the known ones.
    EXPECT_EQ(image.members[0].flags, 0x80000401u);
    EXPECT_EQ(image.members[1].flags, 0x1u);
    EXPECT_EQ(image.members[2].code, "new");
    // Written in the current layout: 6 texts and 1 integer a member, one
    // group text and one group integer.
    ArchiveReader header(saved);
    int32_t version = 0;
    std::string name;
    // In file order: member count, texts per member, integers per member, group text count, group
    // integer count.
    uint32_t counts[5] = {};
    ASSERT_TRUE(header.readInt32(version) && header.readText(name));
    for (uint32_t &count : counts)
        ASSERT_TRUE(header.readUInt32(count));
    // Three members after the addition; the extra texts and integers read in are not announced
    // again.
    EXPECT_EQ(counts[0], 3u);
    EXPECT_EQ(counts[1], 6u);
    EXPECT_EQ(counts[2], 1u);
    EXPECT_EQ(counts[3], 1u);
    EXPECT_EQ(counts[4], 1u);
    // The file as it was before the save lies beside it.
    EXPECT_EQ(dir.read("g.group.bak"), original);
}

TEST(GroupFileSaving, EachSaveKeepsThePreviousFileAsBackup)
{
    TempDir dir;
    HandGroup hand;
    hand.members = { person("A", "a") };
    dir.write("g.group", hand.bytes());
    ::chmod(dir.file("g.group").c_str(), 0644);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup group;
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    ASSERT_TRUE(group.enterEditMode(false));
    ASSERT_GE(group.addMember("B", "b", "", false), 0);
    const std::string afterFirst = dir.read("g.group");
    ASSERT_GE(group.addMember("C", "c", "", false), 0);
    // The backup holds the file as it was after the first addition, that is, just before the
    // second save.
    EXPECT_EQ(dir.read("g.group.bak"), afterFirst);
    EXPECT_EQ(imageOf(dir.read("g.group")).members.size(), 3u);
    struct stat st { };
    ASSERT_EQ(::stat(dir.file("g.group.bak").c_str(), &st), 0);
    // The backup keeps the 0644 mode set on the original.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    // Only g.group and g.group.bak remain in the directory.
    EXPECT_EQ(entries, 2);
}

TEST(GroupFileSaving, AFileThatCannotBeOpenedForWritingGetsMessage6)
{
    TempDir dir;
    HandGroup hand;
    hand.members = { person("A", "a") };
    dir.write("g.group", hand.bytes());
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup group;
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    // Replaced meanwhile by something that cannot be written (even by root).
    ASSERT_EQ(::unlink(dir.file("g.group").c_str()), 0);
    // A directory at the path cannot be opened as a file for writing.
    ASSERT_EQ(::mkdir(dir.file("g.group").c_str(), 0755), 0);
    // -1 signals that the addition could not be saved.
    EXPECT_EQ(group.addMember("B", "b", "", false), -1);
    ASSERT_EQ(prompter.prompts().size(), 2u); // the question, then message 6
    EXPECT_EQ(prompter.prompts()[1].text, res::message(6));
    EXPECT_EQ(prompter.prompts()[1].icon, PromptIcon::Information);
    // The member that could not be saved is not kept in memory either.
    EXPECT_EQ(group.count(), 1);
}

TEST(GroupMemberRules, DisplayNameAndRestrictionMode)
{
    struct Case {
        uint32_t flags;
        bool resolved;
        std::string displayName;
        int mode;
    };
    // In this table a nonzero mode appears only with bit 0x2. With 0x6 set and no reference, bits
    // 0x100 and 0x200 give the mode, so 0x206 gives 2; 0x100 or 0x104 alone give 0. Bit 0x20 hides
    // the member's name, and the references 0x66 and 0x166 are mode 3.
    const Case cases[] = {
        { 0x0, false, "佐藤", 0 },
        { 0x1, false, "佐藤", 0 },
        { 0x106, false, "佐藤", 1 },
        { 0x206, false, "佐藤", 2 },
        { 0x306, false, "佐藤", 3 },
        { 0x2, false, "佐藤", 3 },
        { 0x100, false, "佐藤", 0 },
        { 0x104, false, "佐藤", 0 },
        { 0x20, false, std::string(res::text::hiddenMember), 0 },
        { 0x66, false, std::string(res::text::unresolvedReference), 3 },
        // A resolved reference shows the other member and stays read-only
        // whatever mode that member has.
        { 0x166, true, "本社 田中", 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        GroupMember member;
        member.name = "佐藤";
        member.flags = c.flags;
        member.resolved = c.resolved;
        member.referencedName = "本社 田中";
        EXPECT_EQ(member.displayName(), c.displayName);
        EXPECT_EQ(member.restrictionMode(), c.mode);
    }

    GroupMember member;
    // Setting mode 1 on 0x80000021 adds 0x106, giving 0x80000127. Mode 2 swaps 0x100 for 0x200,
    // giving 0x80000227. Mode 0 clears 0x306 again, and the other bits stay throughout. Mode 3 is
    // refused and leaves the flags as they were.
    member.flags = 0x80000021u;
    ASSERT_TRUE(member.setRestrictionMode(1));
    EXPECT_EQ(member.flags, 0x80000127u);
    ASSERT_TRUE(member.setRestrictionMode(2));
    EXPECT_EQ(member.flags, 0x80000227u);
    ASSERT_TRUE(member.setRestrictionMode(0));
    EXPECT_EQ(member.flags, 0x80000021u);
    EXPECT_FALSE(member.setRestrictionMode(3));
    EXPECT_EQ(member.flags, 0x80000021u);
}

TEST(GroupSelection, TheLastSelectedMemberIsSelectedAgain)
{
    TempDir dir;
    HandGroup hand;
    hand.name = "開発";
    hand.members = { person("A", "a"), person("B", "b"), person("C", "c") };
    dir.write("g.group", hand.bytes());
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    FakeSettings settings;

    struct Case {
        const char *stored; // nullptr: nothing stored
        int selected;
    };
    // Nothing stored selects member 0, the stored code "c" selects index 2, and a code no member
    // has falls back to 0.
    const Case cases[] = { { nullptr, 0 }, { "c", 2 }, { "gone", 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        // The same settings serve every case, so each one starts from an empty store.
        settings.selected.clear();
        if (c.stored)
            settings.selected["開発"] = c.stored;
        CGroup group(settings.environment());
        ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
        EXPECT_EQ(group.selected(), c.selected);
    }

    CGroup group(settings.environment());
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    group.select(1);
    // Closing stores the selected member's code, not its index.
    group.close();
    EXPECT_EQ(settings.selected["開発"], "b");
    // Re-reading stores the selection first and selects it again.
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    group.select(2);
    // Without an argument, ReadFile reads the current path again.
    ASSERT_TRUE(group.ReadFile());
    EXPECT_EQ(group.selected(), 2);
    EXPECT_EQ(settings.selected["開発"], "c");

    // A group without a name stores nothing.
    hand.name = "";
    dir.write("n.group", hand.bytes());
    ASSERT_TRUE(group.ReadFile(dir.file("n.group")));
    // Cleared after the read, because switching files may store the old group's selection; only
    // what close stores is then checked.
    settings.selected.clear();
    group.close();
    EXPECT_TRUE(settings.selected.empty());

    // A damaged file selects no member, and so stores nothing over the last choice.
    hand.name = "開発";
    const std::string bytes = hand.bytes();
    // Cutting 2 bytes damages the third member, so two members stay loaded.
    dir.write("d.group", bytes.substr(0, bytes.size() - 2));
    settings.selected["開発"] = "c";
    EXPECT_FALSE(group.ReadFile(dir.file("d.group")));
    EXPECT_EQ(group.count(), 2);
    // The damaged read stored nothing, so "c" still selects index 2.
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    EXPECT_EQ(settings.selected["開発"], "c");
    EXPECT_EQ(group.selected(), 2);
}

TEST(GroupDirectory, AnswersTheMonthFilesQuestions)
{
    TempDir dir;
    HandGroup hand;
    hand.members = { person("Person", "p"), person("Room", "r", 0x1), person("Tentative", "t", 0x206) };
    dir.write("g.group", hand.bytes());
    CGroup group;
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    // The group is used through its MemberDirectory interface.
    const MemberDirectory &directory = group;
    // Flags 0 allow overlap and 0x1 does not; an unknown code gets false and mode 0.
    EXPECT_TRUE(directory.allowsOverlap("p"));
    EXPECT_FALSE(directory.allowsOverlap("r"));
    EXPECT_FALSE(directory.allowsOverlap("unknown"));
    EXPECT_EQ(directory.restrictionMode("t"), 2);
    EXPECT_EQ(directory.restrictionMode("p"), 0);
    EXPECT_EQ(directory.restrictionMode("unknown"), 0);
}

} // namespace

namespace {

// Group texts that no decode and re-encode keeps: bytes that are no
// Shift-JIS, the NEC and IBM codes of one character, a wide text.
TEST(GroupFileSaving, UnusualBytesSurviveEverySave)
{
    // The last text is built with the extra flag true; the wide flag checked further down must
    // survive the saves.
    const StoredText odd[] = {
        StoredText::fromStored(std::string("\x80\xA0\xFD\xFF", 4)),
        StoredText::fromStored(std::string("\xED\x40", 2)),
        StoredText::fromStored(std::string("\xFA\x5C", 2)),
        StoredText::fromStored(std::string("\x81\x20\x81", 3)),
        StoredText::fromStored(std::string("\x1A\x4F\x41\x00", 4), true),
    };
    // Written directly, so every text, including the group name, goes through writeStoredText.
    ArchiveWriter out;
    out.writeInt32(300);
    out.writeStoredText(odd[1]); // group name
    // Five members in the current layout of 6 texts, 1 integer, 1 group text and 1 group integer,
    // so a save announces the same counts.
    out.writeUInt32(std::size(odd));
    out.writeUInt32(6);
    out.writeUInt32(1);
    out.writeUInt32(1);
    out.writeUInt32(1);
    // The same editor as the environment's user, so a save leaves this text unchanged.
    out.writeText("yamada");
    out.writeUInt32(0x7);
    for (size_t i = 0; i < std::size(odd); ++i) {
        // A code of its own; every other text the odd one.
        const StoredText code = StoredText::fromStored(std::string(odd[i].bytes()) + char('0' + i));
        // Written in the order name, code, third text, remarks and the two passwords.
        for (const StoredText *text : { &odd[i], &code, &odd[i], &odd[i], &odd[i], &odd[i] })
            out.writeStoredText(*text);
        out.writeUInt32(0);
    }
    const std::string original = out.take();

    TempDir dir;
    dir.write("g.group", original);
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    FakeSettings settings;
    CGroup group(settings.environment("yamada"));
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));
    ASSERT_TRUE(group.enterEditMode(false));
    // Two saves in a row both give the original bytes, so nothing changes or accumulates.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(group.save());
        EXPECT_EQ(dir.read("g.group"), original);
    }
    // A member edit keeps every other member's bytes, and the edited
    // member's texts that were not changed.
    ASSERT_TRUE(group.moveMember(0, 4));
    ASSERT_TRUE(group.moveMember(4, 0));
    EXPECT_EQ(dir.read("g.group"), original);
    const GroupMember first = group.members()[0];
    // The same name and code with new remarks, so only the remarks text is re-encoded.
    ASSERT_TRUE(group.changeMember(0, first.name, first.code, StoredText("備考"), false));
    const GroupImage image = imageOf(dir.read("g.group"));
    EXPECT_EQ(image.members[0].name.bytes(), odd[0].bytes());
    EXPECT_EQ(image.members[0].thirdText.bytes(), odd[0].bytes());
    EXPECT_EQ(image.members[0].remarks.utf8(), "備考");
    // The other members keep both their bytes and their wide flag.
    for (size_t i = 1; i < std::size(odd); ++i) {
        EXPECT_EQ(image.members[i].name.bytes(), odd[i].bytes());
        EXPECT_EQ(image.members[i].name.isWide(), odd[i].isWide());
    }
    // Codes are found by their bytes: ED40 and FA5C name different members.
    EXPECT_EQ(group.indexOfCode(StoredText::fromStored("\xED\x40"
                                                       "1")),
        1);
    EXPECT_EQ(group.indexOfCode(StoredText::fromStored("\xFA\x5C"
                                                       "2")),
        2);
}

} // namespace
