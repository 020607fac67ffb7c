#pragma once

#include <string>
#include <string_view>

// The two ways a stored proxy account's texts are kept from plain sight.
// Each function replaces the text in place and returns 0 on success or a
// failure code; the text is unchanged on failure.
//
// Strong: RC4 with a 128-bit key that is the MD5 value of a fixed 5-byte
// word; the text with its terminating zero byte is encrypted and the result
// written in base64.
// Fallback: each byte XORed with a fixed 5-byte key, then base64.
namespace protection {

enum Failure {
    Ok = 0,
    NoContext = 1, // codes 2 to 4 (hash and key) cannot happen here
    DecryptFailed = 7,
};

int ProtectStrong(std::string &text);
int UnprotectStrong(std::string &text);
int ProtectFallback(std::string &text);
int UnprotectFallback(std::string &text);

// RFC 4648 base64 with "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);
// A length that is not a multiple of 4, or a character outside the
// alphabet, decodes to nothing; decoding stops at the first "=".
std::string base64Decode(std::string_view text, bool *ok = nullptr);

} // namespace protection
