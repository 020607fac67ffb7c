#pragma once

#include <span>
#include <string_view>

namespace res {

// One numbered text of a string table.
struct MessageEntry {
    int id;
    std::string_view text;
};

// The program's numbered texts (messages and string resources), UTF-8.
// Texts that take arguments keep their printf placeholders (%s, %d, %02d).
// Returns an empty view for a number that has no text.
std::string_view message(int id);

// The numbered texts of the setup tool. Its numbers are its own and overlap
// those of the board program (its 7 is not the board's 7).
std::string_view setupMessage(int id);

// The whole tables, sorted by number.
std::span<const MessageEntry> messageTable();
std::span<const MessageEntry> setupMessageTable();

} // namespace res
