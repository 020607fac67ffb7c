/*
 * Tests the list model behind the type and typical-schedule editors. A table drives add, remove
 * and both moves against a saved a, b, c list, then checks the order, current row, return value
 * and modified flag. Other tests check the input rules for each kind, round trips from bytes()
 * through the TypePalette and TypicalSchedules parsers and back through load(), a cut file and
 * empty input. The last test shows the modified flag compares against the saved state rather than
 * counting edits.
 */
#include "board/editors/entry_list_editor.h"

#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace {

using Entry = EntryListEditor::Entry;
using Kind = EntryListEditor::Kind;

// Keeps only each entry's text, so table rows can compare the order as plain string vectors.
std::vector<std::string> textsOf(const EntryListEditor &list)
{
    std::vector<std::string> texts;
    for (const Entry &entry : list.entries())
        texts.push_back(entry.text);
    return texts;
}

// Builds a(1), b(2), c(3) and marks them saved, so isModified() reports only the edit the test
// itself makes.
EntryListEditor abc(Kind kind = Kind::Types)
{
    EntryListEditor list(kind);
    list.add({ "a", 1 });
    list.add({ "b", 2 });
    list.add({ "c", 3 });
    list.markSaved();
    return list;
}

enum class Edit { Add, Remove, Up, Down };

struct EditCase {
    int current;
    Edit edit;
    bool done;
    std::vector<std::string> texts;
    int currentAfter;
};

class EntryListEdits : public testing::TestWithParam<EditCase> { };

// Every row starts from abc(). isModified() is expected to equal the returned flag, so a refused
// edit must leave the list exactly as saved.
TEST_P(EntryListEdits, MoveTheListAndItsCurrentRow)
{
    const EditCase &c = GetParam();
    EntryListEditor list = abc();
    list.setCurrent(c.current);
    bool done = false;
    switch (c.edit) {
    case Edit::Add:
        done = list.add({ "x", 9 });
        break;
    case Edit::Remove:
        done = list.remove();
        break;
    case Edit::Up:
        done = list.moveUp();
        break;
    case Edit::Down:
        done = list.moveDown();
        break;
    }
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(textsOf(list), c.texts);
    EXPECT_EQ(list.currentRow(), c.currentAfter);
    EXPECT_EQ(list.isModified(), c.done);
}

using V = std::vector<std::string>;
// Add inserts after the current row and makes the new entry current: current 0 gives a, x, b, c
// with x at row 1. With no current row (-1) it appends. Removing the last row makes the new last
// row current (2 becomes 1). Up at the top, down at the bottom, or any move without a current row
// does nothing. An out-of-range row (7) reads back as -1.
INSTANTIATE_TEST_SUITE_P(Table, EntryListEdits,
    testing::Values(EditCase { 0, Edit::Add, true, V { "a", "x", "b", "c" }, 1 },
        EditCase { 2, Edit::Add, true, V { "a", "b", "c", "x" }, 3 },
        EditCase { -1, Edit::Add, true, V { "a", "b", "c", "x" }, 3 },
        EditCase { 1, Edit::Remove, true, V { "a", "c" }, 1 },
        EditCase { 2, Edit::Remove, true, V { "a", "b" }, 1 },
        EditCase { -1, Edit::Remove, false, V { "a", "b", "c" }, -1 },
        EditCase { 1, Edit::Up, true, V { "b", "a", "c" }, 0 },
        EditCase { 0, Edit::Up, false, V { "a", "b", "c" }, 0 },
        EditCase { -1, Edit::Up, false, V { "a", "b", "c" }, -1 },
        EditCase { 1, Edit::Down, true, V { "a", "c", "b" }, 2 },
        EditCase { 2, Edit::Down, false, V { "a", "b", "c" }, 2 },
        EditCase { 7, Edit::Down, false, V { "a", "b", "c" }, -1 }));

// Removing the sole entry copies it out through the pointer and leaves no current row. A second
// remove then reports false.
TEST(EntryListEditor, RemovingTheOnlyEntryLeavesNoCurrentRow)
{
    EntryListEditor list(Kind::Typicals);
    list.add({ "会議", 0x0000FF });
    Entry removed;
    ASSERT_TRUE(list.remove(&removed));
    EXPECT_EQ(removed, (Entry { "会議", 0x0000FF }));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_FALSE(list.remove());
}

// For types an empty name is refused. Tabs, CR and LF each become a space and only the low 24 bits
// of the colour are kept (0x12345678 becomes 0x345678), so TypePalette reads the written line back
// as one name.
TEST(EntryListEditor, ATypeNeedsANameThatCannotBreakItsLine)
{
    EntryListEditor types(Kind::Types);
    EXPECT_FALSE(types.add({ "", 0 }));
    ASSERT_TRUE(types.add({ "外\t出\r\n", 0x12345678 }));
    EXPECT_EQ(types.entries()[0], (Entry { "外 出  ", 0x345678 }));

    TypePalette read;
    read.parse(types.bytes());
    EXPECT_EQ(read.names(), (std::vector<std::string> { "外 出  " }));
    EXPECT_EQ(read.colours(), (std::vector<uint32_t> { 0x345678 }));
}

// Typicals, unlike types, accept an empty text as an entry.
TEST(EntryListEditor, ATypicalScheduleMayBeEmptyAGapInThePicker)
{
    EntryListEditor typicals(Kind::Typicals);
    EXPECT_TRUE(typicals.add({ "", 0xFFFFFF }));
    EXPECT_EQ(typicals.entries().size(), 1u);
}

// The leading nopalette line sets hidesPalette and is not an entry. Colours are read as r,g,b with
// red in the low byte: 255,0,0 becomes 0x0000FF and 0,128,255 becomes 0xFF8000. Loading selects
// row 0 without marking the list modified. Changing only the switch counts as a change, and the
// switch survives bytes() and load().
TEST(EntryListEditor, TypesRoundTripWithTheirPaletteSwitch)
{
    EntryListEditor list(Kind::Types);
    ASSERT_TRUE(list.load(textcodec::utf8ToCp932("nopalette\r\n会議\t255,0,0\r\n外出, 直帰\t0,128,255\r\n")));
    EXPECT_TRUE(list.hidesPalette());
    EXPECT_EQ(list.entries(), (std::vector<Entry> { { "会議", 0x0000FF }, { "外出, 直帰", 0xFF8000 } }));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_FALSE(list.isModified());

    list.setHidesPalette(false);
    EXPECT_TRUE(list.isModified());
    EntryListEditor again(Kind::Types);
    again.load(list.bytes());
    EXPECT_FALSE(again.hidesPalette());
    EXPECT_EQ(again.entries(), list.entries());
}

// Moving c up gives a, c, b, so the parser must find c with colour 3 at index 1; bytes() writes in
// list order.
TEST(EntryListEditor, TypicalsRoundTripInListOrder)
{
    EntryListEditor list = abc(Kind::Typicals);
    list.setCurrent(2);
    list.moveUp();
    const std::string bytes = list.bytes();

    std::vector<TypicalSchedules::Entry> read;
    ASSERT_TRUE(TypicalSchedules::parse(bytes, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].text, "c");
    EXPECT_EQ(read[1].colour, 3u);
    EntryListEditor again(Kind::Typicals);
    ASSERT_TRUE(again.load(bytes));
    EXPECT_EQ(again.entries(), list.entries());
}

// Dropping the last two bytes makes load() fail. The list still keeps a and b, the entries
// complete before the cut, and is not marked modified.
TEST(EntryListEditor, ACutTypicalFileKeepsTheEntriesBeforeTheCut)
{
    const std::string whole = abc(Kind::Typicals).bytes();
    EntryListEditor list(Kind::Typicals);
    EXPECT_FALSE(list.load(std::string_view(whole).substr(0, whole.size() - 2)));
    EXPECT_EQ(textsOf(list), (V { "a", "b" }));
    EXPECT_FALSE(list.isModified());
}

TEST(EntryListEditor, EmptyBytesAreAnEmptyUnchangedList)
{
    for (Kind kind : { Kind::Types, Kind::Typicals }) {
        EntryListEditor list(kind);
        EXPECT_TRUE(list.load({}));
        EXPECT_TRUE(list.entries().empty());
        EXPECT_EQ(list.currentRow(), -1);
        EXPECT_FALSE(list.isModified());
    }
}

// Down then up restores the saved order, so isModified() returns to false.
TEST(EntryListEditor, UndoingAnEditByHandLeavesTheListUnchanged)
{
    EntryListEditor list = abc();
    list.setCurrent(0);
    list.moveDown();
    EXPECT_TRUE(list.isModified());
    list.moveUp();
    EXPECT_FALSE(list.isModified());
}

} // namespace
