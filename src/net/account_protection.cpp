/*
 * Implements the two text-protection schemes and the base64 they share. The strong pair encrypts
 * the text plus a zero byte with RC4, keyed from an MD5 digest through nettle. The fallback pair
 * XORs the text with a short repeating key. Every rc4 call sets up a fresh context, so the
 * keystream restarts at its first byte and each Protect call is undone by its matching Unprotect.
 * Nothing is kept between calls.
 */
#include "net/account_protection.h"

#include <array>
#include <cstdint>
#include <nettle/arcfour.h>
#include <nettle/md5.h>

namespace protection {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// This is the inverse of kAlphabet. Any other character gives -1, which base64Decode treats as
// failure.
int alphabetIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The RC4 key: the MD5 value of the 5 bytes of the fixed word.
void strongKey(arcfour_ctx &ctx)
{
    static constexpr char kWord[] = { 'q', 'o', 'l', 'v', 't' };
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, sizeof kWord, reinterpret_cast<const uint8_t *>(kWord));
    std::array<uint8_t, MD5_DIGEST_SIZE> digest {};
    md5_digest(&md5, digest.size(), digest.data());
    arcfour_set_key(&ctx, digest.size(), digest.data());
}

// RC4 XORs a keystream, so this one function both encrypts and decrypts.
std::string rc4(std::string_view bytes)
{
    arcfour_ctx ctx;
    strongKey(ctx);
    std::string out(bytes.size(), '\0');
    arcfour_crypt(&ctx, bytes.size(), reinterpret_cast<uint8_t *>(out.data()),
        reinterpret_cast<const uint8_t *>(bytes.data()));
    return out;
}

// The fallback key is put together at run time so that it does not stand in
// the binary as one word.
std::array<char, 5> fallbackKey()
{
    std::array<char, 5> key {};
    const int offsets[5] = { 21, 46, 8, 41, 13 };
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>('A' + offsets[i]);
    return key;
}

void xorWithKey(std::string &bytes)
{
    const auto key = fallbackKey();
    // The key repeats every 5 bytes, so byte 7 uses key[2]. Applying it twice restores the
    // original bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Whole 3-byte groups become 4 characters. The condition i + 2 < size leaves a tail of 1 or 2
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8
            | uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte gives two characters plus "==", and two give three plus "=". For example,
    // "M" becomes "TQ==".
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2)
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text, bool *ok)
{
    if (ok)
        *ok = false;
    // Length is checked first, so text without padding fails.
    if (text.size() % 4 != 0)
        return {};
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const int index = alphabetIndex(c);
        if (index < 0)
            return {};
        bits = bits << 6 | uint32_t(index);
        count += 6;
        // Bits arrive six at a time, and a byte is emitted once eight are ready. Only the low
        // count + 8 bits are read, so bits shifted out of the top do not matter.
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>(bits >> count & 0xff);
        }
    }
    if (ok)
        *ok = true;
    return out;
}

int ProtectStrong(std::string &text)
{
    std::string plain = text;
    // UnprotectStrong looks for this zero byte before accepting a result.
    plain.push_back('\0');
    text = base64Encode(rc4(plain));
    return Ok;
}

int UnprotectStrong(std::string &text)
{
    bool decoded = false;
    const std::string cipher = base64Decode(text, &decoded);
    // Decoded data that is empty cannot hold the zero byte.
    if (!decoded || cipher.empty())
        return DecryptFailed;
    const std::string plain = rc4(cipher);
    // What this scheme wrote ends in the zero byte; anything else is not ours.
    const size_t end = plain.find('\0');
    if (end == std::string::npos)
        return DecryptFailed;
    // Only the bytes before the first zero are kept.
    text = plain.substr(0, end);
    return Ok;
}

int ProtectFallback(std::string &text)
{
    std::string bytes = text;
    xorWithKey(bytes);
    text = base64Encode(bytes);
    return Ok;
}

int UnprotectFallback(std::string &text)
{
    std::string bytes = base64Decode(text);
    xorWithKey(bytes);
    text = std::move(bytes);
    return Ok;
}

} // namespace protection
