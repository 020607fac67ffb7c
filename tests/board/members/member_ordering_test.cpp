/*
 * Tests the pure logic behind reordering members. MemberDrag turns presses, moves and releases on
 * the index column into select, swap, ask and rewrite steps; memberordering builds an order from
 * the order dialog's right list and picks the row selected after a delete; MemberOrderModel backs
 * the two-list order dialog. Drag cases are replayed through play, which feeds each event to the
 * matching MemberDrag call and keeps only results whose step is not None. An order is a vector
 * whose entry i is the member shown at row i.
 */
#include "board/members/member_drag.h"
#include "board/members/member_order_model.h"
#include "board/members/member_ordering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = MemberDrag::Step;

// One mouse event on the column: a press on a row (maybe on its reference
// icon), a move to a row, or a release.
struct Event {
    // PressIcon is a press on the row's reference icon, passed to press as its third argument.
    enum Kind { Press, PressIcon, Move, Release } kind;
    int row = -1;
};

struct DragCase {
    const char *name;
    bool editMode;
    std::vector<Event> events;
    // Every result that is not None, in order.
    std::vector<MemberDrag::Result> results;
};

// Every case ends with a release, so whatever steps came before, the drag must be disarmed after
// the last event.
std::vector<MemberDrag::Result> play(const std::vector<Event> &events, bool editMode, int rows)
{
    MemberDrag drag;
    std::vector<MemberDrag::Result> results;
    for (const Event &event : events) {
        MemberDrag::Result result;
        switch (event.kind) {
        case Event::Press:
        case Event::PressIcon:
            result = drag.press(event.row, rows, event.kind == Event::PressIcon);
            break;
        case Event::Move:
            result = drag.move(event.row, editMode);
            break;
        case Event::Release:
            result = drag.release(editMode);
            break;
        }
        if (result.step != Step::None)
            results.push_back(result);
    }
    EXPECT_FALSE(drag.isArmed());
    return results;
}

TEST(MemberDrag, PressesMovesAndReleasesGiveTheSwapsAndTheOrderToWrite)
{
    using E = Event;
    // A result reads step, row, second row, order: Swap carries the target row and then the row
    // the member left, Rewrite the final row, the start row and the order to write. Tracing the
    // round of swaps: 0 to 1 gives {1,0,2}, 1 to 2 gives {1,2,0}, and 2 back to 0 swaps rows 2 and
    // 0 into {0,2,1}.
    const DragCase cases[] = {
        { "press and release on one row only select it", true,
            { { E::Press, 1 }, { E::Move, 1 }, { E::Release } }, { { Step::Select, 1, -1, {} } } },
        { "outside edit mode the first move to another row asks, once", false,
            { { E::Press, 0 }, { E::Move, 1 }, { E::Move, 2 }, { E::Release } },
            { { Step::Select, 0, -1, {} }, { Step::AskEditMode, 1, -1, {} } } },
        { "row by row shifts the member step by step", true,
            { { E::Press, 0 }, { E::Move, 1 }, { E::Move, 1 }, { E::Move, 2 }, { E::Release } },
            { { Step::Select, 0, -1, {} }, { Step::Swap, 1, 0, {} }, { Step::Swap, 2, 1, {} },
                { Step::Rewrite, 2, 0, { 1, 2, 0 } } } },
        { "a jump swaps the two members directly", true, { { E::Press, 0 }, { E::Move, 2 }, { E::Release } },
            { { Step::Select, 0, -1, {} }, { Step::Swap, 2, 0, {} }, { Step::Rewrite, 2, 0, { 2, 1, 0 } } } },
        { "there and back again writes nothing", true,
            { { E::Press, 0 }, { E::Move, 1 }, { E::Move, 0 }, { E::Release } },
            { { Step::Select, 0, -1, {} }, { Step::Swap, 1, 0, {} }, { Step::Swap, 0, 1, {} } } },
        // Back on its own row, but the two others have traded places: the
        // order shown is written, not dropped.
        { "a round of swaps back to the start row still writes", true,
            { { E::Press, 0 }, { E::Move, 1 }, { E::Move, 2 }, { E::Move, 0 }, { E::Release } },
            { { Step::Select, 0, -1, {} }, { Step::Swap, 1, 0, {} }, { Step::Swap, 2, 1, {} },
                { Step::Swap, 0, 2, {} }, { Step::Rewrite, 0, 0, { 0, 2, 1 } } } },
        { "below the last row there is no target", true, { { E::Press, 0 }, { E::Move, -1 }, { E::Release } },
            { { Step::Select, 0, -1, {} } } },
        { "a press beyond the rows arms nothing", true,
            { { E::Press, -1 }, { E::Move, 1 }, { E::Release }, { E::Press, 3 }, { E::Move, 1 },
                { E::Release } },
            {} },
        { "a click on the reference icon opens the group", false, { { E::PressIcon, 1 }, { E::Release } },
            { { Step::Select, 1, -1, {} }, { Step::OpenReference, 1, -1, {} } } },
        { "an icon press that becomes a drag does not open", true,
            { { E::PressIcon, 1 }, { E::Move, 2 }, { E::Release } },
            { { Step::Select, 1, -1, {} }, { Step::Swap, 2, 1, {} }, { Step::Rewrite, 2, 1, { 0, 2, 1 } } } },
        { "an icon press that asked for edit mode does not open", false,
            { { E::PressIcon, 1 }, { E::Move, 0 }, { E::Release } },
            { { Step::Select, 1, -1, {} }, { Step::AskEditMode, 0, -1, {} } } },
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses three rows, so rows -1 and 3 lie outside the column.
        EXPECT_EQ(play(c.events, c.editMode, 3), c.results);
    }
}

TEST(MemberDrag, RowsShowTheMembersInTheDraggedOrder)
{
    MemberDrag drag;
    // With four rows, moving 0 to 1 gives {1,0,2,3}, then moving to 3 swaps rows 1 and 3 into
    // {1,3,2,0}, so row 3 shows member 0 and row 1 member 3.
    drag.press(0, 4, false);
    drag.move(1, true);
    drag.move(3, true);
    EXPECT_EQ(drag.order(), (std::vector<int> { 1, 3, 2, 0 }));
    EXPECT_EQ(drag.currentRow(), 3);
    EXPECT_EQ(drag.memberAt(3), 0);
    EXPECT_EQ(drag.memberAt(1), 3);
    // After cancel the order is empty and memberAt maps each row back to itself.
    drag.cancel();
    EXPECT_TRUE(drag.order().empty());
    EXPECT_EQ(drag.memberAt(3), 3);
}

TEST(MemberOrdering, InsertionOrderPutsTheRightListInPlace)
{
    struct Case {
        std::vector<int> right;
        int count;
        std::vector<int> order; // empty: refused
    };
    // right lists original indices in their new order and is accepted only as a permutation of 0
    // to count - 1; a duplicate, a short list, an index equal to count or a negative index all
    // give the empty refusal. An empty list with count 0 also yields an empty order.
    const Case cases[] = {
        { {}, 0, {} },
        { { 0 }, 1, { 0 } },
        { { 2, 0, 1 }, 3, { 2, 0, 1 } },
        { { 3, 2, 1, 0 }, 4, { 3, 2, 1, 0 } },
        { { 1, 0, 3, 2, 4 }, 5, { 1, 0, 3, 2, 4 } },
        { { 0, 0 }, 2, {} },
        { { 0 }, 2, {} },
        { { 0, 2 }, 2, {} },
        { { -1, 0 }, 2, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.right));
        EXPECT_EQ(memberordering::orderByInsertion(c.right, c.count), c.order);
    }
}

TEST(MemberOrdering, DeletingSelectsTheMemberThatTakesTheRow)
{
    struct Case {
        int deleted, count, selected;
    };
    // The member after the deleted one moves up and stays selected; deleting the last row, the
    // only row, or a row outside 0 to count - 1 gives -1.
    const Case cases[] = {
        { 0, 3, 0 },
        { 1, 3, 1 },
        { 2, 3, -1 },
        { 0, 1, -1 },
        { -1, 3, -1 },
        { 3, 3, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.deleted) + " of " + std::to_string(c.count));
        EXPECT_EQ(memberordering::rowSelectedAfterDelete(c.deleted, c.count), c.selected);
    }
}

// Keeps only the names, so a list's contents can be compared in one EXPECT_EQ.
std::vector<std::string> namesOf(const std::vector<MemberOrderModel::Entry> &entries)
{
    std::vector<std::string> names;
    for (const auto &entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST(MemberOrderModel, ButtonsMoveOnlyWhereTheyCanAndOkNeedsEveryMember)
{
    using Names = std::vector<std::string>;
    // The model starts with every name on the left. moveRight takes a left index and returns the
    // entry's index after appending it to the right list; a move that cannot happen returns -1.
    MemberOrderModel model({ "佐藤", "鈴木", "会議室" });
    EXPECT_FALSE(model.canMoveLeft(0));
    EXPECT_FALSE(model.canMoveUp(0));
    EXPECT_FALSE(model.canMoveRight(-1));
    EXPECT_EQ(model.moveUp(0), -1);

    EXPECT_EQ(model.moveRight(1), 0);
    EXPECT_EQ(model.moveRight(1), 1);
    EXPECT_EQ(namesOf(model.left()), (Names { "佐藤" }));
    EXPECT_EQ(namesOf(model.right()), (Names { "鈴木", "会議室" }));
    EXPECT_FALSE(model.isComplete());
    // order stays empty until isComplete, that is until every member is on the right.
    EXPECT_TRUE(model.order().empty());

    EXPECT_FALSE(model.canMoveDown(1));
    EXPECT_EQ(model.moveDown(1), -1);
    EXPECT_EQ(model.moveUp(1), 0);
    EXPECT_EQ(namesOf(model.right()), (Names { "会議室", "鈴木" }));
    // moveLeft appends to the left list, so 会議室 follows 佐藤 and lands at index 1.
    EXPECT_EQ(model.moveLeft(0), 1); // back to the end of the left list
    EXPECT_EQ(namesOf(model.left()), (Names { "佐藤", "会議室" }));

    EXPECT_EQ(model.moveRight(1), 1);
    EXPECT_EQ(model.moveRight(0), 2);
    ASSERT_TRUE(model.isComplete());
    EXPECT_EQ(namesOf(model.right()), (Names { "鈴木", "会議室", "佐藤" }));
    // The right list 鈴木, 会議室, 佐藤 maps back to original indices 1, 2, 0.
    EXPECT_EQ(model.order(), (std::vector<int> { 1, 2, 0 }));
}

} // namespace
