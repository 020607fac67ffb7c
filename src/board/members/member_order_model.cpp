/*
 * Keeps the ordering dialog's two lists as vectors of entries, each a display name plus the row it
 * had before. The moves shift entries between the lists or within the right one. The finished
 * right list is turned into an order by memberordering::orderByInsertion. Each move first asks its
 * can-method and returns the entry's new row, or -1 when that check fails.
 */
#include "board/members/member_order_model.h"

#include "board/members/member_ordering.h"

#include <cstddef>
#include <utility>

// m_count keeps the original member count, so that order() can check that the right list names
// every member exactly once.
MemberOrderModel::MemberOrderModel(const std::vector<std::string> &names)
    : m_count(static_cast<int>(names.size()))
{
    m_left.reserve(names.size());
    for (int row = 0; row < m_count; ++row)
        m_left.push_back({ names[static_cast<size_t>(row)], row });
}

int MemberOrderModel::moveRight(int leftRow)
{
    if (!canMoveRight(leftRow))
        return -1;
    // The entry is moved first and its emptied slot erased after. It lands at the end of the list,
    // so three entries already there give row 3.
    m_right.push_back(std::move(m_left[static_cast<size_t>(leftRow)]));
    m_left.erase(m_left.begin() + leftRow);
    return static_cast<int>(m_right.size()) - 1;
}

int MemberOrderModel::moveLeft(int rightRow)
{
    if (!canMoveLeft(rightRow))
        return -1;
    m_left.push_back(std::move(m_right[static_cast<size_t>(rightRow)]));
    m_right.erase(m_right.begin() + rightRow);
    return static_cast<int>(m_left.size()) - 1;
}

int MemberOrderModel::moveUp(int rightRow)
{
    if (!canMoveUp(rightRow))
        return -1;
    // canMoveUp has made sure that rightRow is at least 1, so the row above exists.
    std::swap(m_right[static_cast<size_t>(rightRow)], m_right[static_cast<size_t>(rightRow - 1)]);
    return rightRow - 1;
}

int MemberOrderModel::moveDown(int rightRow)
{
    if (!canMoveDown(rightRow))
        return -1;
    std::swap(m_right[static_cast<size_t>(rightRow)], m_right[static_cast<size_t>(rightRow + 1)]);
    return rightRow + 1;
}

std::vector<int> MemberOrderModel::order() const
{
    // While members remain on the left the order is empty, just as orderByInsertion answers for an
    // incomplete list.
    if (!isComplete())
        return {};
    std::vector<int> formerRows;
    formerRows.reserve(m_right.size());
    for (const Entry &entry : m_right)
        formerRows.push_back(entry.formerRow);
    return memberordering::orderByInsertion(formerRows, m_count);
}
