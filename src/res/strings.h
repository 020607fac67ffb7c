#pragma once

#include <string_view>

namespace res {

// The program's numbered texts (messages and string resources), UTF-8.
// Texts that take arguments keep their printf placeholders (%s, %d, %02d).
// Returns an empty view for a number that has no text.
std::string_view message(int id);

} // namespace res
