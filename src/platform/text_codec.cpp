#include "platform/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace textcodec {
namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes to drop from the input when it holds something the target cannot take.
using SkipRule = size_t (*)(const unsigned char *in, size_t left);

size_t skipUtf8Sequence(const unsigned char *in, size_t left)
{
    size_t length = 1;
    if (in[0] >= 0xF0 && in[0] <= 0xF4)
        length = 4;
    else if (in[0] >= 0xE0)
        length = 3;
    else if (in[0] >= 0xC2 && in[0] < 0xE0)
        length = 2;
    // Only continuation bytes belong to the sequence; a broken one ends early.
    size_t taken = 1;
    while (taken < length && taken < left && (in[taken] & 0xC0) == 0x80)
        ++taken;
    return taken;
}

size_t skipUtf16Unit(const unsigned char *, size_t left)
{
    return left >= 2 ? 2 : left;
}

// One converter per direction and thread: iconv handles are not thread-safe
// and opening one costs more than a short conversion.
class Converter {
public:
    Converter(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (m_handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    std::string convert(std::string_view input, SkipRule skip)
    {
        std::string output;
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            output.assign(input.size(), '?');
            return output;
        }
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        output.resize(input.size() * 2 + 16);
        char *in = const_cast<char *>(input.data());
        size_t inLeft = input.size();
        char *out = output.data();
        size_t outLeft = output.size();
        while (inLeft > 0) {
            if (iconv(m_handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                const size_t used = static_cast<size_t>(out - output.data());
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = output.size() - used;
                continue;
            }
            // EILSEQ or EINVAL: replace what cannot be converted and go on.
            if (outLeft == 0) {
                const size_t used = static_cast<size_t>(out - output.data());
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = output.size() - used;
            }
            *out++ = '?';
            --outLeft;
            const size_t skipped = skip(reinterpret_cast<const unsigned char *>(in), inLeft);
            in += skipped;
            inLeft -= skipped;
        }
        output.resize(static_cast<size_t>(out - output.data()));
        return output;
    }

    // The whole input or nothing.
    bool convertStrict(std::string_view input, std::string &output)
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            return false;
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char *in = const_cast<char *>(input.data());
        size_t inLeft = input.size();
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return false;
        output.assign(buffer, sizeof buffer - outLeft);
        return true;
    }

private:
    iconv_t m_handle;
};

bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Every stored text is decoded when a month is read, so decoding goes through
// a table: each single byte and each lead/trail pair with its UTF-8 form
// (packed: length in the top byte, the bytes below), 0 where code page 932
// has no character. The table is made once from the C library's own
// converter, so both agree exactly.
class DecodeTable {
public:
    DecodeTable()
        : m_pairs(kLeadBytes * kTrailBytes, 0)
    {
        Converter converter("UTF-8", "CP932");
        for (unsigned first = 0x80; first < 0x100; ++first) {
            if (isLeadByte(static_cast<unsigned char>(first))) {
                for (unsigned second = kFirstTrail; second < 0x100; ++second)
                    m_pairs[pairIndex(static_cast<unsigned char>(first), static_cast<unsigned char>(second))]
                        = packed(converter, std::string { char(first), char(second) });
            } else {
                m_single[first] = packed(converter, std::string(1, char(first)));
            }
        }
    }

    // Appends the UTF-8 form of in to out. The text is decoded into a
    // scratch buffer first, so that out takes exactly the memory it needs.
    void decode(std::string_view in, std::string &out) const
    {
        thread_local std::string scratch;
        if (scratch.size() < in.size() * 3)
            scratch.resize(in.size() * 3);
        char *to = scratch.data();
        forEachCharacter(in, [&](uint32_t entry) { to = append(entry, to); });
        out.append(scratch.data(), static_cast<size_t>(to - scratch.data()));
    }

private:
    // Calls f with the table entry of every character (0: none).
    template <typename F> void forEachCharacter(std::string_view in, F &&f) const
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(in.data());
        for (size_t i = 0; i < in.size();) {
            const unsigned char c = bytes[i];
            if (c < 0x80) {
                f(kAsciiEntry | c);
                ++i;
            } else if (!isLeadByte(c)) {
                f(m_single[c]);
                ++i;
            } else if (i + 1 < in.size()) {
                const unsigned char trail = bytes[i + 1];
                f(trail >= kFirstTrail ? m_pairs[pairIndex(c, trail)] : 0);
                i += 2;
            } else {
                f(0);
                ++i;
            }
        }
    }

    static constexpr uint32_t kAsciiEntry = 1u << 24;
    // Pairs are kept for the 60 lead bytes and the trail bytes from 0x40 on
    // (no character has a lower trail byte): 46 KB, small enough to stay in
    // the cache while a month is read.
    static constexpr unsigned kLeadBytes = 60, kFirstTrail = 0x40, kTrailBytes = 0x100 - kFirstTrail;

    static size_t pairIndex(unsigned char lead, unsigned char trail)
    {
        const unsigned leadIndex = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
        return leadIndex * kTrailBytes + (trail - kFirstTrail);
    }

    static uint32_t packed(Converter &converter, std::string_view bytes)
    {
        std::string utf8;
        if (!converter.convertStrict(bytes, utf8) || utf8.empty() || utf8.size() > 3)
            return 0;
        uint32_t value = uint32_t(utf8.size()) << 24;
        for (size_t i = 0; i < utf8.size(); ++i)
            value |= uint32_t(static_cast<unsigned char>(utf8[i])) << (8 * i);
        return value;
    }

    static char *append(uint32_t entry, char *to)
    {
        if (entry == 0) {
            *to++ = '?';
            return to;
        }
        const unsigned length = entry >> 24;
        for (unsigned i = 0; i < length; ++i)
            *to++ = static_cast<char>((entry >> (8 * i)) & 0xFF);
        return to;
    }

    std::vector<uint32_t> m_pairs;
    uint32_t m_single[256] = {};
};

} // namespace

std::string utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.convert(utf8, skipUtf8Sequence);
}

bool utf8ToCp932Exact(std::string_view utf8, std::string &cp932, std::string *unencodable)
{
    if (isAscii(utf8)) {
        cp932.assign(utf8);
        return true;
    }
    thread_local Converter converter("CP932", "UTF-8");
    std::string out;
    cp932.clear();
    // Character by character, so that the one without a form can be named.
    for (size_t i = 0; i < utf8.size();) {
        const size_t length
            = skipUtf8Sequence(reinterpret_cast<const unsigned char *>(utf8.data()) + i, utf8.size() - i);
        const std::string_view character = utf8.substr(i, length);
        if (static_cast<unsigned char>(character[0]) < 0x80) {
            cp932 += character[0];
        } else if (converter.convertStrict(character, out)) {
            cp932 += out;
        } else {
            if (unencodable)
                unencodable->assign(character);
            return false;
        }
        i += length;
    }
    return true;
}

void cp932ToUtf8(std::string_view cp932, std::string &utf8)
{
    utf8.clear();
    static const DecodeTable table; // thread-safe initialisation, read-only after
    table.decode(cp932, utf8);
}

std::string cp932ToUtf8(std::string_view cp932)
{
    std::string utf8;
    cp932ToUtf8(cp932, utf8);
    return utf8;
}

std::string utf16leToUtf8(std::string_view utf16le)
{
    thread_local Converter converter("UTF-8", "UTF-16LE");
    return converter.convert(utf16le, skipUtf16Unit);
}

} // namespace textcodec
