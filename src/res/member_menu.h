#pragma once

#include "res/menu_table.h"

#include <vector>

namespace res {

// The menu of a right click on a member of the index column, in order. Its
// "insert" entries carry AddMember and AddReference: from this menu they
// insert at the clicked row. Without the extension kit the restriction
// submenu holds a disabled notice (command None) and ExtensionAbout.
std::vector<MenuItem> memberContextMenu(bool extensionInstalled);

} // namespace res
