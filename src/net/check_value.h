#pragma once

#include <string>
#include <string_view>

// The check value that guards the advertisement caches against changes made
// behind the program's back: h = 53481, then h = h * 33 + b for every byte b
// of the text, each byte taken as a signed 8-bit number and h wrapping as a
// signed 32-bit integer; written in decimal, perhaps negative.
namespace checkvalue {

// Over the bytes as they are.
std::string checkValueOfBytes(std::string_view bytes);
// Over the Shift-JIS form of a UTF-8 text, as stored texts are counted.
std::string ComputeCheckValue(std::string_view utf8);

} // namespace checkvalue
