#include "board/members/member_drag.h"

#include "board/members/member_ordering.h"

#include <cstddef>
#include <utility>

MemberDrag::Result MemberDrag::press(int row, int rowCount, bool onReferenceIcon)
{
    cancel();
    if (row < 0 || row >= rowCount)
        return {};
    m_armed = true;
    m_onIcon = onReferenceIcon;
    m_pressed = row;
    m_current = row;
    m_order = memberordering::identityOrder(rowCount);
    return { Step::Select, row, -1, {} };
}

MemberDrag::Result MemberDrag::move(int row, bool editMode)
{
    if (!m_armed || row < 0 || row >= static_cast<int>(m_order.size()) || row == m_current)
        return {};
    if (!editMode) {
        // Nothing has moved yet: a drag outside edit mode never swaps.
        cancel();
        return { Step::AskEditMode, row, -1, {} };
    }
    const int from = m_current;
    std::swap(m_order[static_cast<size_t>(from)], m_order[static_cast<size_t>(row)]);
    m_current = row;
    m_moved = true;
    return { Step::Swap, row, from, {} };
}

MemberDrag::Result MemberDrag::release(bool editMode)
{
    if (!m_armed)
        return {};
    Result result;
    // The order is written whenever it differs from the old one: a drag
    // that comes back to its starting row after a round of swaps has still
    // reordered the rows in between.
    if (editMode && m_moved && !memberordering::isIdentity(m_order))
        result = { Step::Rewrite, m_current, m_pressed, m_order };
    else if (m_onIcon && !m_moved)
        result = { Step::OpenReference, m_pressed, -1, {} };
    cancel();
    return result;
}

void MemberDrag::cancel()
{
    m_armed = false;
    m_moved = false;
    m_onIcon = false;
    m_pressed = -1;
    m_current = -1;
    m_order.clear();
}

int MemberDrag::memberAt(int row) const
{
    if (row >= 0 && row < static_cast<int>(m_order.size()))
        return m_order[static_cast<size_t>(row)];
    return row;
}
