#pragma once

#include <string>
#include <string_view>

// Copies kept beside a month file before it is cut or rewritten:
// "NAME.kind-YYYYMMDDhhmmss" (with "-2", "-3"... when that name is taken).
// Returns the path written and synced, or an empty text when it could not be.
std::string keepBeside(const std::string &path, const char *kind, std::string_view bytes);
