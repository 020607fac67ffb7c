/*
 * Builds a std::string from a printf-style table text. It measures the output with a null buffer
 * first, then writes into a buffer of that size.
 */
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace res {

// Fills the printf placeholders of a table text.
template<typename... Args>
std::string format(std::string_view text, Args... args)
{
    const std::string pattern(text);
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), args...);
    if (size <= 0)
        return pattern;
    // One extra byte holds the terminator that snprintf writes; the resize below drops it again.
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), args...);
    out.resize(static_cast<size_t>(size));
    return out;
}

} // namespace res
