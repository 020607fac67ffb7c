#include "net/check_value.h"

#include "platform/text_codec.h"

#include <cstdint>

namespace checkvalue {

std::string checkValueOfBytes(std::string_view bytes)
{
    // Unsigned arithmetic wraps without overflow; the two's-complement reading
    // at the end gives the signed result.
    uint32_t h = 53481;
    for (const char c : bytes)
        h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return std::to_string(static_cast<int32_t>(h));
}

std::string ComputeCheckValue(std::string_view utf8)
{
    return checkValueOfBytes(textcodec::utf8ToCp932(utf8));
}

} // namespace checkvalue
