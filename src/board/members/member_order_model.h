#pragma once

#include <string>
#include <vector>

// The two lists of the ordering dialog. The left one starts with every
// member's display name in the current order, each tagged with its row; the
// right one starts empty and is built up into the new order. Each move
// answers the row the entry lands on in its new place, or -1 when the move
// is not possible (which the dialog shows as a disabled button).
class MemberOrderModel {
public:
    struct Entry {
        std::string name;
        int formerRow = 0;
        bool operator==(const Entry &) const = default;
    };

    explicit MemberOrderModel(const std::vector<std::string> &names);

    const std::vector<Entry> &left() const { return m_left; }
    const std::vector<Entry> &right() const { return m_right; }

    bool canMoveRight(int leftRow) const { return isRow(m_left, leftRow); }
    bool canMoveLeft(int rightRow) const { return isRow(m_right, rightRow); }
    bool canMoveUp(int rightRow) const { return isRow(m_right, rightRow) && rightRow > 0; }
    bool canMoveDown(int rightRow) const { return isRow(m_right, rightRow + 1); }

    // "→" (or a double click): to the end of the right list.
    int moveRight(int leftRow);
    // "←": back to the end of the left list.
    int moveLeft(int rightRow);
    // "↑" and "↓": one place within the right list.
    int moveUp(int rightRow);
    int moveDown(int rightRow);

    // OK needs every member on the right.
    bool isComplete() const { return m_left.empty(); }
    // The new order for CGroup::reorder; empty while incomplete.
    std::vector<int> order() const;

private:
    static bool isRow(const std::vector<Entry> &list, int row)
    {
        return row >= 0 && row < static_cast<int>(list.size());
    }

    int m_count = 0;
    std::vector<Entry> m_left;
    std::vector<Entry> m_right;
};
