#include "board/board_fixtures.h"
#include "board/model/day_schedule_list.h"
#include "board/model/item_placer.h"
#include "storage/month_schedules.h"

#include <gtest/gtest.h>

namespace {

// Four bars of member A at 10:00-11:00 (all on the same spot) and one of B.
class DayScheduleListTest : public testing::Test {
protected:
    DayScheduleListTest() { reset(); }

    void reset()
    {
        std::vector<ScheduleRecord> records;
        for (int i = 0; i < 4; ++i)
            records.push_back(boardRecord("A", 16, 10, 0, 11, 0));
        records.push_back(boardRecord("B", 16, 8, 0, 9, 0));
        m_list.load(itemsOf(records));
        m_list.placeAll(m_placer);
    }

    // What a click in the middle of A's bars finds.
    int hitOnA() { return m_list.hitTest(525, 15).index; }

    ItemPlacer m_placer = ItemPlacer::forDay(
        DayGeometry(50, 30), { { "A", 0 }, { "B", 1 }, { "R", 2 } }, DateTime::fromFields(2026, 12, 16));
    DayScheduleList m_list;
};

TEST_F(DayScheduleListTest, PinningOrdersTheDrawingAndTheHitsTheOtherWayRound)
{
    struct Case {
        const char *steps; // F n: to the front, B n: to the back
        std::vector<int> front, back, order;
        int hit;
    };
    const Case cases[] = {
        { "", {}, {}, { 0, 1, 2, 3, 4 }, 3 },
        { "F1", { 1 }, {}, { 0, 2, 3, 4, 1 }, 1 },
        { "F1 F2", { 1, 2 }, {}, { 0, 3, 4, 1, 2 }, 2 },
        { "F1 F2 F1", { 2, 1 }, {}, { 0, 3, 4, 2, 1 }, 1 },
        { "B3", {}, { 3 }, { 3, 0, 1, 2, 4 }, 2 },
        { "B3 B0", {}, { 0, 3 }, { 0, 3, 1, 2, 4 }, 2 },
        { "B3 B0 F3", { 3 }, { 0 }, { 0, 1, 2, 4, 3 }, 3 },
        // Everything of A at the back: the back list is searched from its
        // end, the reverse of its drawing.
        { "B0 B1 B2 B3", {}, { 3, 2, 1, 0 }, { 3, 2, 1, 0, 4 }, 0 },
    };
    for (const Case &c : cases) {
        reset();
        const std::string steps = c.steps;
        for (size_t i = 0; i + 1 < steps.size(); i += 3) {
            const int index = steps[i + 1] - '0';
            if (steps[i] == 'F')
                m_list.pinToFront(index);
            else
                m_list.pinToBack(index);
        }
        EXPECT_EQ(m_list.frontList(), c.front) << c.steps;
        EXPECT_EQ(m_list.backList(), c.back) << c.steps;
        EXPECT_EQ(m_list.drawOrder(), c.order) << c.steps;
        EXPECT_EQ(hitOnA(), c.hit) << c.steps;
    }
}

TEST_F(DayScheduleListTest, HitsNeedAVisibleBarUnderThePoint)
{
    EXPECT_EQ(m_list.hitTest(400, 34).index, 4); // B's bar, top-left corner
    EXPECT_EQ(m_list.hitTest(449, 54).index, 4); // bottom-right pixel
    EXPECT_EQ(m_list.hitTest(450, 40).index, -1); // just right of it
    EXPECT_EQ(m_list.hitTest(420, 55).index, -1); // just below
    EXPECT_EQ(m_list.hitTest(420, 33).index, -1); // the row's margin above the bar
    EXPECT_EQ(m_list.hitTest(525, 45).list, nullptr);
    // An invisible item is never hit.
    m_list.item(4).visible = false;
    EXPECT_EQ(m_list.hitTest(420, 40).index, -1);
}

TEST_F(DayScheduleListTest, TheEndsOfTheSelectedBarComeFirst)
{
    m_list.select(4); // B 8:00-9:00: x 400 to 450
    struct Case {
        int x, result;
    };
    const Case cases[] = {
        { 395, -1 }, // 5 pixels left of the end is outside
        { 396, -2 },
        { 404, -2 },
        { 405, 4 },
        { 445, 4 },
        { 446, -3 },
        { 454, -3 },
        { 455, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_list.hitTest(c.x, 40).index, c.result) << "x " << c.x;
    // Not selected: no ends.
    m_list.select(-1);
    EXPECT_EQ(m_list.hitTest(402, 40).index, 4);
}

TEST_F(DayScheduleListTest, ChildListsAreSearchedAfterTheDayList)
{
    ItemPlacer childPlacer
        = ItemPlacer::forDay(DayGeometry(50, 30), { { "other", 2 } }, DateTime::fromFields(2026, 12, 16));
    DayScheduleList &child = m_list.addChild(2, "other", { boardRecord("other", 16, 13, 0, 14, 0) });
    child.placeAll(childPlacer);
    const ScheduleHit hit = m_list.hitTest(660, 70);
    EXPECT_EQ(hit.list, &child);
    EXPECT_EQ(hit.index, 0);
    // A selection in the child has its own ends.
    child.select(0);
    EXPECT_EQ(m_list.hitTest(652, 70), (ScheduleHit { &child, ScheduleHit::kStartEnd }));
    m_list.clearSelections();
    EXPECT_EQ(child.selection(), -1);
}

TEST_F(DayScheduleListTest, SelectionAndAppend)
{
    m_list.clearDirty();
    m_list.select(2);
    EXPECT_TRUE(m_list.item(2).selected);
    EXPECT_TRUE(m_list.isDirty());
    m_list.select(3);
    EXPECT_FALSE(m_list.item(2).selected);
    EXPECT_EQ(m_list.selectedItem(), &m_list.item(3));
    m_list.select(99);
    EXPECT_EQ(m_list.selection(), -1);

    m_list.pinToFront(1);
    const int added = m_list.append(boardRecord("B", 16, 12, 0, 13, 0));
    EXPECT_EQ(added, 5);
    EXPECT_EQ(m_list.item(5).listIndex, 5);
    EXPECT_EQ(m_list.drawOrder(), (std::vector<int> { 0, 2, 3, 4, 5, 1 }));
}

TEST_F(DayScheduleListTest, ItemsTakenFromAnotherListLeaveItsSelectionAndPinsBehind)
{
    // What the printer does: the paper board takes the screen's items.
    m_list.pinToFront(1);
    m_list.pinToBack(2);
    m_list.select(3);
    DayScheduleList paper(m_list.items());
    paper.placeAll(m_placer);
    EXPECT_EQ(paper.drawOrder(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(paper.selection(), -1);
    for (const ScheduleItem &item : paper.items()) {
        EXPECT_FALSE(item.selected);
        EXPECT_FALSE(item.pinned);
    }
}

TEST(ScheduleItemTest, ItemsOfTheMonthReferToItsRecordsAndKeepThemAlive)
{
    std::vector<ScheduleItem> items;
    {
        const MonthSchedules month = MonthSchedules::of(
            { boardRecord("A", 16, 10, 0, 11, 0, 0, "会議"), boardRecord("B", 16, 8, 0, 9, 0) });
        items = itemsOf(month);
        EXPECT_EQ(items[0].view().content.bytes().data(), month.view(0).content.bytes().data()); // not copied
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fileIndex(), 0);
    EXPECT_EQ(items[1].fileIndex(), 1);
    const ScheduleRecord kept = items[0].record();
    EXPECT_FALSE(kept.content.isView());
    EXPECT_EQ(kept.content, "会議");
    EXPECT_EQ(items[1].view().memberCode, "B");
}

} // namespace
