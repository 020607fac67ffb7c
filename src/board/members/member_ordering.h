#pragma once

#include <vector>

// The arithmetic of rows and member order in the member column and the
// ordering dialog. An order is a list of former rows: order[i] is the row
// whose member stands at row i afterwards (what CGroup::reorder takes).
namespace memberordering {

// 0, 1, ..., count - 1: nothing moved.
std::vector<int> identityOrder(int count);
bool isIdentity(const std::vector<int> &order);
// Every row from 0 to count - 1 exactly once.
bool isPermutation(const std::vector<int> &order, int count);

// The ordering dialog's OK: the members are taken in the order of the right
// list (their former rows); each is inserted at position i in front of the
// old array, where it is found again at i + former row, and the old entries
// left at the end are dropped. Empty when the list does not name every
// member once.
std::vector<int> orderByInsertion(const std::vector<int> &formerRows, int memberCount);

// After the member at deletedRow of countBefore rows is removed, the member
// that now has that row is selected; none (-1) when the last row went.
int rowSelectedAfterDelete(int deletedRow, int countBefore);

} // namespace memberordering
