#pragma once

#include "storage/stored_text.h"

#include <string>
#include <string_view>

// Where the user types a text that will be stored: a character Shift-JIS
// cannot hold is refused there, with a message naming it, rather than
// stored as something else.
namespace typedtext {

// The message for a refused character (UTF-8).
std::string refusalText(std::string_view character);

// The text of an edited field into out: previous itself when the field
// still shows it, else the typed text. False (and the refusal shown through
// the prompter, out unchanged) when a typed character has no Shift-JIS form.
bool take(const StoredText &previous, std::string_view utf8, StoredText &out);
// The same for a field that had no text before.
bool take(std::string_view utf8, StoredText &out);

} // namespace typedtext
