#include "platform/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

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

size_t skipCp932Character(const unsigned char *in, size_t left)
{
    const bool leadByte = (in[0] >= 0x81 && in[0] <= 0x9F) || (in[0] >= 0xE0 && in[0] <= 0xFC);
    return leadByte && left >= 2 ? 2 : 1;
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

private:
    iconv_t m_handle;
};

} // namespace

std::string utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.convert(utf8, skipUtf8Sequence);
}

std::string cp932ToUtf8(std::string_view cp932)
{
    if (isAscii(cp932))
        return std::string(cp932);
    thread_local Converter converter("UTF-8", "CP932");
    return converter.convert(cp932, skipCp932Character);
}

std::string utf16leToUtf8(std::string_view utf16le)
{
    thread_local Converter converter("UTF-8", "UTF-16LE");
    return converter.convert(utf16le, skipUtf16Unit);
}

} // namespace textcodec
