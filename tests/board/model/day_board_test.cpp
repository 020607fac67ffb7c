/*
 * Checks DayBoard, which places schedule records as bars on rows of members or days and answers
 * clicks, hit tests, repaint areas and tips. The fixture loads an open group of members A and B
 * plus a reference row whose records sit in a child list, then shows list mode on day 16 of the
 * month with row 1 selected. Tests read placement through list() and its child lists. Changing the
 * date, mode or settings is expected to recompute visibility and overlaps, and after an item is
 * replaced directly placeAll must be called to place it again.
 */
#include "board/board_fixtures.h"
#include "board/model/day_board.h"

#include <gtest/gtest.h>

namespace {

// Members A, B and the reference R (row 2) to member X of another group.
class DayBoardTest : public testing::Test {
protected:
    DayBoardTest()
    {
        // The trailing numbers are list indices; each record's index field is set to 100 plus that
        // number so findRecord can be tested by record index.
        std::vector<ScheduleRecord> month {
            boardRecord("A", 16, 10, 0, 11, 0, 0, "打合せ"), // 0
            boardRecord("A", 16, 10, 30, 12, 0, 0, "来客 & 昼食"), // 1
            boardRecord("B", 16, 9, 0, 9, 30, scheduleflags::TentativeMark, "取締役会"), // 2
            boardRecord("B", 16, 13, 0, 14, 0, scheduleflags::ContentWithheld, "健康診断"), // 3
            boardRecord("B", 16, 15, 0, 16, 0, scheduleflags::Withheld, "秘密"), // 4
            boardRecord("A", 17, 10, 0, 11, 0, 0, "翌日"), // 5
        };
        for (int i = 0; i < int(month.size()); ++i)
            month[i].index = 100 + i;
        ReferenceMonths::Member reference;
        reference.row = 2;
        reference.code = "X";
        // One referenced record is on day 16 and the other on day 3, which list mode on day 16
        // should hide.
        reference.records
            = { boardRecord("X", 16, 8, 0, 9, 0, 0, "他部署"), boardRecord("X", 3, 8, 0, 9, 0, 0, "他部署") };
        m_board.setSettings(BoardSettings());
        // The third member's code joins a path and the code X with a tab, and the reference's row
        // 2 matches that member's position.
        m_board.load(true, { "A", "B", "path\tX" }, itemsOf(month), { reference });
        m_board.setView(BoardMode::List, DateTime::fromFields(2026, 12, 16), 1);
    }

    DayBoard m_board;
};

TEST_F(DayBoardTest, ListModeRowsAndChildList)
{
    EXPECT_EQ(m_board.rowCount(), 3);
    EXPECT_EQ(m_board.selectedRow(), 1);
    ASSERT_EQ(m_board.list().childCount(), 1);
    const ScheduleItem &referenced = m_board.list().child(0).item(0);
    EXPECT_TRUE(referenced.visible);
    EXPECT_EQ(referenced.row, 2);
    EXPECT_FALSE(m_board.list().child(0).item(1).visible); // another day
    EXPECT_FALSE(m_board.list().item(5).visible);
    // 10:00-11:00 and 10:30-12:00 of A.
    EXPECT_EQ(m_board.overlaps().total(), 1);
}

TEST_F(DayBoardTest, ADateWithinTheMonthOnlyPlacesAnew)
{
    m_board.list().select(5);
    // Moving to day 17 of the loaded month only changes visibility: item 5 appears, item 0 goes,
    // the selection is kept and no overlap remains.
    m_board.setView(BoardMode::List, DateTime::fromFields(2026, 12, 17), 1);
    EXPECT_TRUE(m_board.list().item(5).visible);
    EXPECT_FALSE(m_board.list().item(0).visible);
    EXPECT_EQ(m_board.list().selection(), 5);
    EXPECT_EQ(m_board.overlaps().total(), 0);
}

TEST_F(DayBoardTest, ClickSelectsBringsToFrontAndRepaintsBoth)
{
    // 10:40 in row A: both of A's bars; the later one (1) is on top.
    std::vector<BoardRect> dirty = m_board.selectByClick(535, 15);
    // x 535 lies in both bar 1 (522 to 603) and bar 0 (497 to 553); bar 1 is picked, goes onto the
    // front list, and only its rect is repainted.
    EXPECT_EQ(m_board.list().selection(), 1);
    EXPECT_EQ(m_board.list().frontList(), (std::vector<int> { 1 }));
    EXPECT_EQ(dirty, (std::vector<BoardRect> { { 522, 1, 603, 28 } }));

    // Bar 0 is under bar 1 there; at 10:10 only 0 lies.
    dirty = m_board.selectByClick(510, 15);
    EXPECT_EQ(m_board.list().selection(), 0);
    // The front list grows in click order and its last entry is drawn on top, so 535 now hits bar
    // 0; the rects of both bars are repainted.
    EXPECT_EQ(m_board.list().frontList(), (std::vector<int> { 1, 0 }));
    EXPECT_EQ(dirty, (std::vector<BoardRect> { { 522, 1, 603, 28 }, { 497, 1, 553, 28 } }));
    EXPECT_EQ(m_board.hitTest(535, 15).index, 0); // now on top

    // A click on the reference member's bar moves the selection into the child list.
    dirty = m_board.selectByClick(420, 75);
    // y 75 falls in row 2, the reference row, so the main list loses its selection, the child list
    // takes it, and two rects come back.
    EXPECT_EQ(m_board.list().selection(), -1);
    EXPECT_EQ(m_board.selection().list, &m_board.list().child(0));
    EXPECT_EQ(dirty.size(), 2u);

    // The background leaves nothing selected.
    dirty = m_board.selectByClick(1000, 15);
    EXPECT_FALSE(m_board.selection().isItem());
    EXPECT_EQ(dirty.size(), 1u);
}

TEST_F(DayBoardTest, ClickOnTheEndOfTheSelectedBarKeepsIt)
{
    m_board.selectByClick(510, 15);
    m_board.selectByClick(502, 15); // within 5 pixels of its start
    EXPECT_EQ(m_board.list().selection(), 0);
}

TEST_F(DayBoardTest, PinSelection)
{
    m_board.selectByClick(535, 15);
    // Unpinning with false moves the selected bar from the front list to the back list, so 535
    // hits bar 0 again.
    m_board.pinSelection(false);
    EXPECT_TRUE(m_board.list().frontList().empty());
    EXPECT_EQ(m_board.list().backList(), (std::vector<int> { 1 }));
    EXPECT_EQ(m_board.hitTest(535, 15).index, 0);
}

TEST_F(DayBoardTest, InvalidRects)
{
    const ScheduleItem &bar = m_board.list().item(0); // 10:00-11:00 in row 0
    EXPECT_EQ(m_board.invalidRect(bar), (BoardRect { 497, 1, 553, 28 }));
    // With the second argument true, or with noClip set, the whole area {0,0,1200,60} is returned
    // instead of the bar's own rect.
    EXPECT_EQ(m_board.invalidRect(bar, true), (BoardRect { 0, 0, 1200, 60 }));
    BoardSettings noClip;
    noClip.noClip = true;
    m_board.setSettings(noClip);
    EXPECT_EQ(m_board.invalidRect(bar), (BoardRect { 0, 0, 1200, 60 }));
    // An item hidden on this day has no area to repaint.
    EXPECT_TRUE(m_board.invalidRect(m_board.list().item(5)).isEmpty()); // not shown today
}

TEST_F(DayBoardTest, Tips)
{
    struct Case {
        int x, y;
        const char *text;
    };
    // A bar tip reads start～end and then the text; a tentative record gets a prefix, a
    // content-withheld record keeps only its times, and a fully withheld one gives no text, as the
    // background does.
    const Case cases[] = {
        { 510, 15, "10:00～11:00 打合せ" },
        // Over the overlap mark of A (10:30-11:00), above the bars too.
        { 530, 2, "スケジュールが重なっています" },
        { 530, 15, "スケジュールが重なっています" },
        { 580, 15, "10:30～12:00 来客 & 昼食" },
        { 460, 45, "[仮登録]9:00～9:30 取締役会" },
        { 660, 45, "13:00～14:00 " }, // content withheld
        { 760, 45, "" }, // texts withheld
        { 420, 75, "8:00～9:00 他部署" },
        { 1000, 45, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_board.tipAt(c.x, c.y).text, c.text) << c.x << "," << c.y;
    // The overlap mark answers in a six-pixel square around x 530 that reaches above the row; a
    // bar tip's area is the bar itself.
    EXPECT_EQ(m_board.tipAt(530, 2).area, (BoardRect { 527, -1, 533, 5 }));
    EXPECT_EQ(m_board.tipAt(510, 15).area, m_board.list().item(0).bar);

    BoardSettings s;
    s.twelve = true;
    s.check = false;
    // With check off, 530,15 gives bar 1's tip instead of the overlap notice, and twelve switches
    // the tips to 12-hour times.
    m_board.setSettings(s);
    EXPECT_EQ(m_board.tipAt(530, 15).text, "10:30～12:00 来客 & 昼食");
    ScheduleRecord earlier = m_board.list().item(0).record();
    earlier.start = DateTime::fromFields(2026, 12, 16, 0, 5);
    earlier.end = DateTime::fromFields(2026, 12, 16, 13, 0);
    // The item is replaced whole, so its listIndex is set again and placeAll recomputes the bars;
    // 0:05 to 13:00 then reads 12:05～1:00.
    m_board.list().item(0) = ScheduleItem(earlier);
    m_board.list().item(0).listIndex = 0;
    m_board.placeAll();
    EXPECT_EQ(m_board.tipAt(100, 15).text, "12:05～1:00 打合せ");
}

TEST_F(DayBoardTest, PersonalModeShowsTheMembersMonth)
{
    m_board.setView(BoardMode::Personal, DateTime::fromFields(2026, 12, 16), 0);
    // Personal mode gives one row per day of the month: 31 rows, day 16 at row 15, day 17 at row
    // 16, and only the chosen member's records shown.
    EXPECT_EQ(m_board.rowCount(), 31);
    EXPECT_EQ(m_board.selectedRow(), 15);
    EXPECT_EQ(m_board.list().item(5).row, 16);
    EXPECT_TRUE(m_board.list().item(0).visible);
    EXPECT_FALSE(m_board.list().item(2).visible); // B's
    EXPECT_FALSE(m_board.list().child(0).item(0).visible);
    EXPECT_EQ(m_board.days()[0].label, "12月1日(火)");

    // The reference member shows the referenced member's month.
    m_board.setView(BoardMode::Personal, DateTime::fromFields(2026, 12, 16), 2);
    // Choosing row 2 shows the referenced member's records, day 16 at row 15 and day 3 at row 2,
    // and hides A's records.
    EXPECT_EQ(m_board.list().child(0).item(0).row, 15);
    EXPECT_EQ(m_board.list().child(0).item(1).row, 2);
    EXPECT_FALSE(m_board.list().item(0).visible);
}

TEST_F(DayBoardTest, NoGroupNoRowsAndCalendarModeShowsNothing)
{
    m_board.setView(BoardMode::Calendar, DateTime::fromFields(2026, 12, 16), 0);
    EXPECT_EQ(m_board.rowCount(), 0);
    EXPECT_FALSE(m_board.list().item(0).visible);
    EXPECT_FALSE(m_board.hitTest(510, 15).list);

    // Loading with false leaves no group: there are no rows, and the record passed in is not kept
    // in the list.
    m_board.load(false, { "A" }, itemsOf({ boardRecord("A", 16, 10, 0, 11, 0) }));
    m_board.setView(BoardMode::List, DateTime::fromFields(2026, 12, 16), 0);
    EXPECT_EQ(m_board.rowCount(), 0);
    EXPECT_FALSE(m_board.hasGroup());
    EXPECT_EQ(m_board.list().count(), 0);
}

TEST_F(DayBoardTest, FindRecordAndSelectFromOutside)
{
    const ScheduleHit hit = m_board.findRecord(103);
    ASSERT_TRUE(hit.isItem());
    EXPECT_EQ(hit.index, 3);
    m_board.select(hit);
    EXPECT_EQ(m_board.list().selection(), 3);
    // select takes a hit from outside without pinning it, so the front list stays empty; an
    // unknown record index gives a hit that is not an item.
    EXPECT_TRUE(m_board.list().frontList().empty()); // not pinned
    EXPECT_FALSE(m_board.findRecord(999).isItem());
}

} // namespace
