/*
 * Tests the files a group shares. The type palette parses CP932 lines of a name and a colour.
 * Typical schedules are read from an archive of a count and entries. HeldFile keeps one editor at
 * a time. CGroup drops a shared group's files when another group is opened. Each test writes its
 * files into a TempDir, and a ScriptedPrompter behind PrompterGuard records the messages shown so
 * the tests can count them. Colours are stored red in the low byte, so "255,0,0" becomes 0x0000FF.
 */
#include "group/c_group.h"
#include "group/held_file.h"
#include "group/holiday_calendar.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "storage/archive.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(TypePalette, LinesGiveNamesAndColours)
{
    // One line of a type file, and the name and colour the parser should give for it.
    struct Case {
        std::string line; // UTF-8
        std::string name;
        uint32_t colour;
    };
    // A colour part that does not give three numbers falls back to white, 0xFFFFFF, and anything
    // after the third number is ignored. Spaces around the numbers are accepted: " 10 , 20 ,30 "
    // gives 0x1E140A. For "256,-1,511" only the low 8 bits of each value are kept: red 0x00, green
    // 0xFF, blue 0xFF, giving 0xFFFF00.
    const Case cases[] = {
        { "会議\t255,0,0", "会議", 0x0000FF },
        { "外出\t0,128,255", "外出", 0xFF8000 },
        { "spaces\t 10 , 20 ,30 ", "spaces", 0x1E140A },
        { "only two\t0,128", "only two", 0xFFFFFF },
        { "none\tred", "none", 0xFFFFFF },
        { "a,b,c\t1,2,3", "a,b,c", 0x030201 }, // commas in the name
        { "wide\t256,-1,511", "wide", 0xFFFF00 }, // each value cut to 8 bits
        { "tabs\t1,2,3\t4", "tabs", 0x030201 },
        { "empty\t", "empty", 0xFFFFFF },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TypePalette palette;
        // parse takes CP932 bytes with CRLF line ends, while names() is compared against UTF-8
        // strings.
        palette.parse(textcodec::utf8ToCp932(c.line) + "\r\n");
        ASSERT_EQ(palette.names().size(), 1u);
        EXPECT_EQ(palette.names()[0], c.name);
        EXPECT_EQ(palette.colours()[0], c.colour);
        // With no "nopalette" line, the 64-colour palette stays on.
        EXPECT_TRUE(palette.showPalette());
    }
}

TEST(TypePalette, LoadsInFileOrderAndWritesTheSameFormat)
{
    TempDir dir;
    // The first line has no tab and gets no entry. "nopalette" turns the palette off and is not a
    // type. The fifth line ends in a bare \n and still parses.
    dir.write("user.type",
        textcodec::utf8ToCp932(
            "no tab here\r\nnopalette\r\n会議\t255,0,0\r\n短\t0,255,0\r\n一番長い名前\t0,0,255\n"
            "二番\t255,0,0\r\n"));
    TypePalette palette;
    // Called with no argument, loadTypes reads the user file, and none has been set yet.
    EXPECT_FALSE(palette.loadTypes()); // no file set for the user
    EXPECT_FALSE(palette.isLoaded());
    palette.setUserFile(dir.file("user.type"));
    ASSERT_TRUE(palette.loadTypes());
    EXPECT_EQ(palette.path(), dir.file("user.type"));
    EXPECT_FALSE(palette.showPalette());
    EXPECT_EQ(palette.names(), (std::vector<std::string> { "会議", "短", "一番長い名前", "二番" }));
    // longestEntry gives index 2, the entry with the longest name.
    EXPECT_EQ(palette.longestEntry(), 2);
    ASSERT_EQ(palette.swatches().size(), 4u);
    // The second and fourth values grow by 20 for each entry: 5 and 20 for entry 0, 65 and 80 for
    // entry 3, between 10 and 50.
    EXPECT_EQ(palette.swatches()[0], (TypePalette::Rect { 10, 5, 50, 20 }));
    EXPECT_EQ(palette.swatches()[3], (TypePalette::Rect { 10, 65, 50, 80 }));
    // The first entry of a colour names it.
    EXPECT_EQ(palette.typeName(0x0000FF), "会議");
    // For a colour that no entry uses, typeName returns an empty string.
    EXPECT_EQ(palette.typeName(0x123456), "");
    EXPECT_EQ(palette.describeColour(0x00FF00), "短");
    // describeColour falls back to six lowercase hex digits of the stored value.
    EXPECT_EQ(palette.describeColour(0x0A0B0C), "0a0b0c");

    const std::string written = palette.formatted();
    // formatted writes "nopalette" first, leaves out the line without a tab, and ends every line
    // with CRLF, including the one that was read with a bare \n.
    EXPECT_EQ(written,
        textcodec::utf8ToCp932(
            "nopalette\r\n会議\t255,0,0\r\n短\t0,255,0\r\n一番長い名前\t0,0,255\r\n二番\t255,0,0\r\n"));
    TypePalette again;
    // Reading the written text back gives the same names, colours and palette flag.
    again.parse(written);
    EXPECT_EQ(again.names(), palette.names());
    EXPECT_EQ(again.colours(), palette.colours());
    EXPECT_FALSE(again.showPalette());

    // A file that cannot be opened leaves the palette empty, without a message.
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    // A failed load also clears what the palette held before and turns the 64-colour palette back
    // on.
    EXPECT_FALSE(palette.loadTypes(dir.file("missing.type")));
    EXPECT_TRUE(palette.names().empty());
    EXPECT_TRUE(palette.showPalette());
    EXPECT_FALSE(palette.isLoaded());
    EXPECT_TRUE(prompter.prompts().empty());

    // "nopalette" alone: no types and no 64-colour palette.
    palette.parse("nopalette");
    EXPECT_TRUE(palette.names().empty());
    EXPECT_FALSE(palette.showPalette());
    // longestEntry is -1 when there are no names.
    EXPECT_EQ(palette.longestEntry(), -1);
}

TEST(TypePalette, TheFixedPaletteHasTwoBitsAColour)
{
    // paletteColour reads a six-bit index as two bits per channel, red in the high pair. Level 1
    // gives 0x55 and level 3 gives 0xFF. So 0x30 is full red, 0x0000FF, and 0x15, which is 01 01
    // 01 in binary, gives 0x55 in every channel.
    EXPECT_EQ(TypePalette::paletteColour(0), 0x000000u);
    EXPECT_EQ(TypePalette::paletteColour(63), 0xFFFFFFu);
    EXPECT_EQ(TypePalette::paletteColour(0x30), 0x0000FFu); // red
    EXPECT_EQ(TypePalette::paletteColour(0x0C), 0x00FF00u); // green
    EXPECT_EQ(TypePalette::paletteColour(0x03), 0xFF0000u); // blue
    EXPECT_EQ(TypePalette::paletteColour(0x15), 0x555555u);
}

// Builds Typicals.dat bytes as the loader reads them: a 32-bit count, then a text and a 32-bit
// colour for each entry. The count is written as given, so it can disagree with the entries, which
// the damaged cases rely on.
std::string typicalsFile(uint32_t count, const std::vector<TypicalSchedules::Entry> &entries)
{
    ArchiveWriter out;
    out.writeUInt32(count);
    for (const auto &entry : entries) {
        out.writeText(entry.text);
        out.writeUInt32(entry.colour);
    }
    return out.take();
}

TEST(TypicalSchedules, DamagedFilesKeepWhatCanBeReadAndSaySoOnce)
{
    const std::vector<TypicalSchedules::Entry> two { { "定例会議", 0x0000FF }, { "外出", 0x00FF00 } };
    const std::string complete = typicalsFile(2, two);
    struct Case {
        const char *what;
        std::string bytes;
        size_t entries;
        bool complete;
    };
    // A file cut short inside an entry keeps the entries read before it. A count far larger than
    // the data stops at the end of the data. An oversized text length yields no entries. Bytes
    // after the last counted entry are ignored. A zero-length file counts as complete and empty.
    const Case cases[] = {
        { "zero-length file", "", 0, true },
        { "two entries", complete, 2, true },
        { "second entry cut short", complete.substr(0, complete.size() - 2), 1, false },
        { "count cut short", "\x02\x00", 0, false },
        { "count of 2^32-1 in a small file", typicalsFile(0xFFFFFFFFu, two), 2, false },
        { "text length beyond the data", typicalsFile(1, {}) + "\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 0, false },
        { "extra bytes after the entries", complete + "tail", 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("Typicals.dat", c.bytes);
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        TypicalSchedules typicals;
        EXPECT_EQ(typicals.loadTypicals(dir.file("Typicals.dat")), c.complete);
        EXPECT_EQ(typicals.entries().size(), c.entries);
        if (c.entries > 0) {
            EXPECT_EQ(typicals.entries()[0], two[0]);
        }
        // Every incomplete load shows exactly one message, and that message contains the file's
        // path. A complete load shows none.
        EXPECT_EQ(prompter.prompts().size(), c.complete ? 0u : 1u);
        if (!c.complete) {
            EXPECT_NE(prompter.prompts()[0].text.find(dir.file("Typicals.dat")), std::string::npos);
        }
    }
}

TEST(TypicalSchedules, SavesLoadsAndFindsTheLastUsedEntry)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    TypicalSchedules typicals;
    // An empty path and a missing file both return false without a message, and the missing path
    // is still kept as path().
    EXPECT_FALSE(typicals.loadTypicals(""));
    EXPECT_EQ(typicals.lastNonEmpty(), -1);
    EXPECT_FALSE(typicals.loadTypicals(dir.file("missing.dat")));
    EXPECT_EQ(typicals.path(), dir.file("missing.dat"));
    EXPECT_TRUE(prompter.prompts().empty());

    // lastNonEmpty skips the empty entry at the end and gives 1.
    typicals.setEntries({ { "", 1 }, { "出張①", 2 }, { "", 3 } });
    EXPECT_EQ(typicals.lastNonEmpty(), 1);
    ASSERT_TRUE(typicals.saveTypicals(dir.file("t.dat")));
    TypicalSchedules back;
    ASSERT_TRUE(back.loadTypicals(dir.file("t.dat")));
    EXPECT_EQ(back.entries(), typicals.entries());
    // Saving writes every entry, empty ones included, in the same layout typicalsFile builds.
    EXPECT_EQ(dir.read("t.dat"), typicalsFile(3, typicals.entries()));

    // A save into a folder that does not exist fails and shows message 7.
    EXPECT_FALSE(typicals.saveTypicals(dir.file("no/folder/t.dat")));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(7));
}

// The editors hold the file they edit: a second editor is told it is busy,
// readers are not blocked, and a save never leaves the file empty.
TEST(HeldFile, OneEditorAtATime)
{
    TempDir dir;
    // The old contents are longer than the new ones, so the check after replace also shows that no
    // old bytes are left at the end.
    dir.write("team.type", "old\t1,2,3\r\nlonger than the new contents\t4,5,6\r\n");
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    HeldFile editor;
    ASSERT_TRUE(editor.open(dir.file("team.type")));
    HeldFile second;
    // While the first editor holds the file, a second open fails and shows message 5 once.
    EXPECT_FALSE(second.open(dir.file("team.type")));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(5));

    TypePalette palette;
    // TypePalette reads the held file through its own path and is not blocked by the editor.
    ASSERT_TRUE(palette.loadTypes(dir.file("team.type")));
    EXPECT_EQ(palette.names().size(), 2u);

    palette.setEntries({ "new" }, { 0x0000FF });
    ASSERT_TRUE(editor.replace(palette.formatted()));
    EXPECT_EQ(dir.read("team.type"), "new\t255,0,0\r\n");
    editor.close();
    // Once the editor has closed, the file can be opened again.
    EXPECT_TRUE(second.open(dir.file("team.type")));

    // A missing file starts empty; a path that cannot be opened says so.
    HeldFile fresh;
    // Opening a path that does not exist yet succeeds. readAll then empties the buffer passed in
    // rather than adding to it.
    ASSERT_TRUE(fresh.open(dir.file("new.dat")));
    std::string bytes = "x";
    ASSERT_TRUE(fresh.readAll(bytes));
    EXPECT_TRUE(bytes.empty());
    prompter.clear();
    HeldFile nowhere;
    // A path inside a missing folder fails with message 16 and the exclamation icon. The clear()
    // before it keeps the earlier prompt out of the count.
    EXPECT_FALSE(nowhere.open(dir.file("no/folder/x.dat")));
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, res::message(16));
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Exclamation);
}

} // namespace

namespace {

// What one group shares must not stay behind when another group is opened:
// neither a plain group nor a damaged one keeps the first group's type
// file, typical schedules or holidays.
TEST(SharedGroupFiles, AreDroppedWhenAnotherGroupIsOpened)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    // Writes with stdio and returns the full path, so the damaged group can be listed with the
    // others.
    const auto write = [&](const std::string &name, const std::string &bytes) {
        const std::string path = dir.file(name);
        FILE *file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    };
    // Once shared.group is read, the test expects the palette and holidays to come from
    // shared.type and shared_holiday.txt beside it.
    write("shared.type", textcodec::utf8ToCp932("会議\t0000ff\r\n"));
    write("shared_holiday.txt", "2026/12/24\r\n");
    write("mine.type", textcodec::utf8ToCp932("外出\t00ff00\r\n"));
    {
        CGroup shared;
        // The shared group is created with groupflags::SharingBits and the plain one with no
        // flags. Both are saved so ReadFile can open them.
        ASSERT_TRUE(shared.create(dir.file("shared.group"), "共有", groupflags::SharingBits));
        ASSERT_TRUE(shared.save());
        CGroup plain;
        ASSERT_TRUE(plain.create(dir.file("plain.group"), "個別", 0));
        ASSERT_TRUE(plain.save());
    }
    // Five bytes only: a group file too short to be complete.
    const std::string damaged = write("damaged.group", std::string("\x2C\x01\x00\x00\x04", 5));

    TypePalette types;
    types.setUserFile(dir.file("mine.type"));
    TypicalSchedules typicals;
    HolidayCalendar holidays;
    // Environment gives CGroup the palette, typical schedules and holidays it updates on ReadFile,
    // plus the user's own typicals path to fall back to.
    CGroup::Environment environment;
    environment.types = &types;
    environment.typicals = &typicals;
    environment.holidays = &holidays;
    environment.userTypicalFile = dir.file("mine.dat");
    CGroup group(environment);

    const std::string sharedOnes[] = { dir.file("plain.group"), damaged };
    // Each round reads shared.group first, so both other files are tested against the shared
    // state. The result of the second ReadFile is not checked, because the damaged file may fail
    // to load.
    for (const std::string &other : sharedOnes) {
        ASSERT_TRUE(group.ReadFile(dir.file("shared.group")));
        ASSERT_EQ(types.path(), dir.file("shared.type"));
        ASSERT_EQ(holidays.currentFile(), dir.file("shared_holiday.txt"));
        group.ReadFile(other);
        EXPECT_EQ(types.path(), dir.file("mine.type")) << other;
        // Falling back must reload the user's type file, not only restore its path.
        EXPECT_EQ(types.names(), std::vector<std::string> { "外出" }) << other;
        EXPECT_EQ(typicals.path(), dir.file("mine.dat")) << other;
        EXPECT_NE(holidays.currentFile(), dir.file("shared_holiday.txt")) << other;
    }
}

} // namespace
