#pragma once

#include <string>
#include <string_view>

// Conversion between the program's UTF-8 and the Shift-JIS (code page 932)
// of every stored text. Conversions never fail: a character that has no form
// on the other side becomes "?".
namespace textcodec {

std::string utf8ToCp932(std::string_view utf8);
std::string cp932ToUtf8(std::string_view cp932);
// The same into an existing string (reusing its memory).
void cp932ToUtf8(std::string_view cp932, std::string &utf8);

// UTF-16 little-endian bytes (the wide texts some writers store) to UTF-8.
std::string utf16leToUtf8(std::string_view utf16le);

// The whole text in code page 932, or false when a character has none; then
// unencodable (when given) receives that character in UTF-8. Typed texts go
// through here so that nothing is stored differently from what was typed.
bool utf8ToCp932Exact(std::string_view utf8, std::string &cp932, std::string *unencodable = nullptr);

// The number of bytes a text takes once stored.
inline size_t cp932Size(std::string_view utf8)
{
    return utf8ToCp932(utf8).size();
}

} // namespace textcodec
