/*
 * Unit tests for the rules behind the member dialogs and commands that need no widgets: form
 * validation, group file naming, sharing flags, reading reference candidates, command enabling and
 * the geometry of the index column cells. Most tests are tables of cases checked in a loop, with
 * SCOPED_TRACE or a streamed message naming the failing case. The validation functions return the
 * number of the message to show, with 0 meaning the form is accepted.
 */
#include "board/view/index_cells.h"
#include "board/members/member_commands.h"
#include "board/members/member_forms.h"
#include "group/c_group.h"
#include "group/group_fixtures.h"
#include "platform/prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberForms, GroupFormNeedsANameAndForANewGroupAFile)
{
    struct Case {
        std::string name, file;
        bool fileRequired;
        int message;
    };
    // Without a name, message 2 comes first even when a file is given; the missing file only
    // matters when fileRequired is set.
    const Case cases[] = {
        { "", "", true, 2 },
        { "", "/g/a.group", true, 2 },
        { "営業部", "", true, 3 },
        { "営業部", "", false, 0 },
        { "営業部", "/g/a.group", true, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + "|" + c.file);
        EXPECT_EQ(memberforms::groupFormError({ c.name, c.file, 0 }, c.fileRequired), c.message);
    }
}

TEST(MemberForms, GroupFileGetsItsExtensionWhenTypedWithout)
{
    // Only a missing extension is filled in: a trailing dot is replaced, an existing extension of
    // any case or spelling is kept, and a dot in a folder name does not count. An empty entry
    // stays empty.
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "a", "a.group" },
        { "/srv/x/a", "/srv/x/a.group" },
        { "/srv/x/a.", "/srv/x/a.group" },
        { "/srv/x/a.group", "/srv/x/a.group" },
        { "/srv/x/a.GROUP", "/srv/x/a.GROUP" },
        { "/srv/x.d/a", "/srv/x.d/a.group" },
        { "/srv/x/a.grp", "/srv/x/a.grp" },
    };
    for (const auto &[typed, path] : cases)
        EXPECT_EQ(memberforms::groupFilePath(typed), path) << typed;
}

TEST(MemberForms, SharingChoicesReplaceOnlyTheSharingBits)
{
    // The expectations fit a mask of the low three bits: 0x01860018 with choice 5 becomes
    // 0x0186001D, and a choice of 0xFF adds only 0x7 to 0x10.
    EXPECT_EQ(memberforms::withSharing(0x01860018u, 0x5u), 0x0186001Du);
    EXPECT_EQ(memberforms::withSharing(0x7u, 0u), 0u);
    EXPECT_EQ(memberforms::withSharing(0x10u, 0xFFu), 0x17u);
}

TEST(MemberForms, MemberFormNeedsNameAndCodeAndACodeNoOtherMemberHas)
{
    std::vector<GroupMember> members(2);
    members[0].code = "a";
    members[1].code = "b";
    struct Case {
        std::string name, code;
        int self, message;
    };
    // self is the row being edited, -1 for a new member. A code counts as taken only when a
    // different row holds it, so a at self 0 passes and b does not; the comparison is
    // case-sensitive.
    const Case cases[] = {
        { "", "x", -1, 9 },
        { "X", "", -1, 9 },
        { "", "", 0, 9 },
        { "X", "a", -1, 4 },
        { "X", "A", -1, 0 }, // byte for byte
        { "X", "a", 0, 0 }, // its own code
        { "X", "b", 0, 4 },
        { "X", "c", -1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + "|" + c.code + "|" + std::to_string(c.self));
        EXPECT_EQ(memberforms::memberFormError({ c.name, c.code, "", false }, members, c.self), c.message);
    }
}

TEST(MemberForms, ReferenceCandidatesAreTheOtherGroupsOwnMembers)
{
    TempDir dir;
    HandGroup hand;
    // One plain member, one with flags 0x20, one reference in file-tab-code form with flags 0x66,
    // and one with flags 0x1.
    hand.members = { person("佐藤", "M1"), person("隠", "M2", 0x20), person("", "x.group\tM9", 0x66),
        person("会議室", "R1", 0x1) };
    dir.write("other.group", hand.bytes());
    std::vector<memberforms::ReferenceCandidate> candidates;
    ASSERT_TRUE(memberforms::readReferenceCandidates(dir.file("other.group"), candidates));
    // The reference is skipped, the 0x20 member is listed under a fixed name with its code kept,
    // and the 0x1 member is listed as it stands.
    const std::vector<memberforms::ReferenceCandidate> expected { { "佐藤", "M1" },
        { "(隠されたメンバー)", "M2" }, { "会議室", "R1" } };
    EXPECT_EQ(candidates, expected);

    // A count larger than the members written makes the file end early; the read fails and empties
    // candidates, which still held three entries from the previous call.
    hand.countWritten = 9; // ends before the members it announces
    dir.write("torn.group", hand.bytes());
    EXPECT_FALSE(memberforms::readReferenceCandidates(dir.file("torn.group"), candidates));
    EXPECT_TRUE(candidates.empty());
    EXPECT_FALSE(memberforms::readReferenceCandidates(dir.file("missing.group"), candidates));
    // A missing file and a folder path both make the read fail.
    EXPECT_FALSE(memberforms::readReferenceCandidates(dir.path(), candidates)); // a folder
}

TEST(MemberCommands, EnabledByGroupAndSelectedMember)
{
    ScriptedPrompter prompter; // the unresolved reference says so
    PrompterGuard guard { prompter };
    TempDir dir;
    HandGroup hand;
    hand.members
        = { person("佐藤", "M1"), person("", "nowhere.group\tM9", 0x66), person("会議室", "R1", 0x1) };
    dir.write("g.group", hand.bytes());
    CGroup closed;
    CGroup group;
    ASSERT_TRUE(group.ReadFile(dir.file("g.group")));

    using C = res::Command;
    struct Case {
        C command;
        // closed group; then rows -1, 0, 1 (a reference), 2 selected
        bool closed, none, first, reference, last;
    };
    // Each row gives the command's state for a closed group, then for the open group with no
    // selection and with rows 0, 1 and 2 selected. In these cases the create commands are on
    // throughout, group-level commands need an open group, member commands need a selection,
    // Change is off on the reference row, Up on the first row, Down on the last row, and opening a
    // referenced group is on only for the reference.
    const Case cases[] = {
        { C::NewGroup, true, true, true, true, true },
        { C::CreateGroup, true, true, true, true, true },
        { C::GroupProperties, false, true, true, true, true },
        { C::AddMember, false, true, true, true, true },
        { C::AddReference, false, true, true, true, true },
        { C::SortMembers, false, true, true, true, true },
        { C::ChangeMember, false, false, true, false, true },
        { C::DeleteMember, false, false, true, true, true },
        { C::RestrictPassword, false, false, true, true, true },
        { C::MemberUp, false, false, false, true, true },
        { C::MemberDown, false, false, true, true, false },
        { C::OpenReferencedGroup, false, false, false, true, false },
        { C::Refresh, false, false, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        EXPECT_EQ(membercommands::isEnabled(c.command, closed), c.closed);
        // expected is indexed by row + 1, so row -1 reads c.none.
        const bool expected[] = { c.none, c.first, c.reference, c.last };
        for (int row = -1; row <= 2; ++row) {
            group.select(row);
            EXPECT_EQ(membercommands::isEnabled(c.command, group), expected[row + 1]) << "row " << row;
        }
    }
}

TEST(IndexCells, CellsTextAndIconFollowRowsSelectionAndReferences)
{
    // A rect is left, top, right, bottom. The text is inset by 4 at each side, shifted one pixel
    // right and down by the second flag, and starts at 16 when the third flag leaves room for the
    // 12-pixel icon, which the flag shifts one pixel right.
    const BoardRect cell = indexcells::cellRect(2, 200, 30, 45);
    EXPECT_EQ(cell, (BoardRect { 0, 15, 200, 45 }));
    EXPECT_EQ(indexcells::textRect(cell, false, false), (BoardRect { 4, 15, 196, 45 }));
    EXPECT_EQ(indexcells::textRect(cell, true, false), (BoardRect { 5, 16, 197, 46 }));
    EXPECT_EQ(indexcells::textRect(cell, false, true), (BoardRect { 16, 15, 196, 45 }));
    EXPECT_EQ(indexcells::iconRect(cell, false), (BoardRect { 4, 25, 16, 37 }));
    EXPECT_EQ(indexcells::iconRect(cell, true), (BoardRect { 5, 25, 17, 37 }));

    struct Hit {
        int x, y;
        bool onIcon;
    };
    // Hits include the left and top edges of the icon rect {4,25,16,37} and exclude its right and
    // bottom: 4,25 and 15,36 hit, while 16,30 and 10,37 miss.
    const Hit hits[] = { { 4, 25, true }, { 15, 36, true }, { 16, 30, false }, { 3, 30, false },
        { 10, 24, false }, { 10, 37, false } };
    for (const Hit &h : hits)
        EXPECT_EQ(indexcells::isOnIcon(cell, h.x, h.y), h.onIcon) << h.x << "," << h.y;
}

TEST(IndexCells, InitialWidthFitsTheWindow)
{
    struct Case {
        int vertWidth, windowWidth, width;
    };
    // The results fit a width capped at the window width less 50: 230 gives 180 and 60 gives 10,
    // while 59, a window of 0, or a column width of 5 fall back to 100.
    const Case cases[] = { { 200, 1000, 200 }, { 200, 230, 180 }, { 200, 60, 10 }, { 200, 59, 100 },
        { 5, 1000, 100 }, { 200, 0, 100 } };
    for (const Case &c : cases)
        EXPECT_EQ(indexcells::initialWidth(c.vertWidth, c.windowWidth), c.width)
            << c.vertWidth << "/" << c.windowWidth;
}

} // namespace
