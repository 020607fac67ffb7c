#pragma once

#include <vector>

// The mouse on the member column, as a small state machine.
//
// A press selects the row under it and arms a reorder. Outside edit mode
// the first move onto another row ends the drag and asks for edit mode (the
// user drags again once in it). In edit mode, each time the pointer enters
// another row the dragged member trades places with the member there, so
// moving row by row shifts it step by step and a jump trades the two
// directly. The group itself is not touched until the release, which asks
// for the new order to be written when it differs from the old one.
//
// A press on the reference icon of a reference member opens the referenced
// group at the release, unless the press turned into a drag.
class MemberDrag {
public:
    enum class Step {
        None,
        Select, // the pressed row becomes the selection
        AskEditMode, // the drag ended; ask for edit mode
        Swap, // the rows row and other traded members; the selection moves to row
        Rewrite, // write order to the group
        OpenReference, // open the group the pressed member refers to
    };
    struct Result {
        Step step = Step::None;
        int row = -1;
        int other = -1;
        // For Rewrite: order[i] is the former row of the member now at row i.
        std::vector<int> order;
        bool operator==(const Result &) const = default;
    };

    // row: the row under the press (-1 for none) of rowCount rows.
    Result press(int row, int rowCount, bool onReferenceIcon);
    // row: the row under the pointer now (-1 for none).
    Result move(int row, bool editMode);
    Result release(bool editMode);
    // Ends the drag without a result (focus lost, group replaced).
    void cancel();

    bool isArmed() const { return m_armed; }
    bool hasMoved() const { return m_moved; }
    // The row the dragged member stands at now.
    int currentRow() const { return m_current; }
    // The order shown while the drag lasts: row i shows the member of former
    // row order()[i]; identity outside a drag.
    const std::vector<int> &order() const { return m_order; }
    // The former row of the member shown at row, or row itself outside the
    // order.
    int memberAt(int row) const;

private:
    bool m_armed = false;
    bool m_moved = false;
    bool m_onIcon = false;
    int m_pressed = -1;
    int m_current = -1;
    std::vector<int> m_order;
};
