/*
 * Plain functions on orders held as lists of former rows, with no shared state. They build and
 * test the identity order and check permutations. orderByInsertion turns the dialog's right list
 * into an order by inserting entries one by one, and rowSelectedAfterDelete picks the row to
 * select after a delete.
 */
#include "board/members/member_ordering.h"

#include <cstddef>
#include <numeric>

namespace memberordering {

std::vector<int> identityOrder(int count)
{
    // A negative count gives an empty order instead of a huge size.
    std::vector<int> order(static_cast<size_t>(count > 0 ? count : 0));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

bool isIdentity(const std::vector<int> &order)
{
    // An empty order counts as the identity; the size is not compared with any member count.
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int>(i))
            return false;
    }
    return true;
}

bool isPermutation(const std::vector<int> &order, int count)
{
    if (count < 0 || order.size() != static_cast<size_t>(count))
        return false;
    // The seen flags catch duplicates: {0, 0} with count 2 fails on the second 0.
    std::vector<bool> seen(order.size(), false);
    for (int row : order) {
        if (row < 0 || row >= count || seen[static_cast<size_t>(row)])
            return false;
        seen[static_cast<size_t>(row)] = true;
    }
    return true;
}

std::vector<int> orderByInsertion(const std::vector<int> &formerRows, int memberCount)
{
    if (!isPermutation(formerRows, memberCount))
        return {};
    // The array of the dialog, as former rows: the old members first.
    std::vector<int> growing = identityOrder(memberCount);
    // Example: formerRows {2, 0, 1}, count 3. [0,1,2] becomes [2,0,1,2], then [2,0,0,1,2], then
    // [2,0,1,0,1,2], and resizing leaves [2,0,1].
    for (size_t i = 0; i < formerRows.size(); ++i) {
        // i members are already in front of the old ones.
        const size_t at = i + static_cast<size_t>(formerRows[i]);
        const int moved = growing[at];
        growing.insert(growing.begin() + static_cast<std::ptrdiff_t>(i), moved);
    }
    // The old entries, shifted to the back by the insertions, are cut off here.
    growing.resize(static_cast<size_t>(memberCount));
    return growing;
}

int rowSelectedAfterDelete(int deletedRow, int countBefore)
{
    // Removing the last row selects nothing: with 5 rows, deleting row 4 gives -1 and deleting row
    // 2 gives 2.
    if (deletedRow < 0 || deletedRow >= countBefore - 1)
        return -1;
    return deletedRow;
}

} // namespace memberordering
