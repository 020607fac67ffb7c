/*
 * Turns what the user typed into a stored text. Any character code page 932 cannot hold is refused
 * through the current prompter, with a message naming it and its code point.
 */
#include "storage/typed_text.h"

#include "platform/prompter.h"
#include "res/format.h"
#include "res/message_texts.h"

#include <cstdint>
#include <optional>

namespace {

// The code point of one UTF-8 character (0 for a broken sequence).
uint32_t codePoint(std::string_view character)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(character.data());
    if (character.empty())
        return 0;
    if (bytes[0] < 0x80)
        return bytes[0];
    // The lead byte sets the length, and 0x7F >> length keeps its payload bits: "é" is C3 A9,
    // giving 0x03 << 6 | 0x29 = 0xE9. A character of the wrong size yields 0.
    const size_t length = bytes[0] >= 0xF0 ? 4 : bytes[0] >= 0xE0 ? 3 : 2;
    if (character.size() != length)
        return 0;
    uint32_t value = bytes[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        value = value << 6 | (bytes[i] & 0x3F);
    return value;
}

} // namespace

namespace typedtext {

std::string refusalText(std::string_view character)
{
    // Copied so the format gets a NUL-terminated string.
    const std::string shown(character);
    return res::format(
        res::text::unstorableCharacter, shown.c_str(), static_cast<unsigned>(codePoint(character)));
}

bool take(const StoredText &previous, std::string_view utf8, StoredText &out)
{
    std::string character;
    // The refused character lands in character only when fromEdit() fails.
    std::optional<StoredText> taken = StoredText::fromEdit(previous, utf8, &character);
    if (!taken) {
        Prompter::current().show(refusalText(character), PromptIcon::Exclamation, PromptButtons::Ok);
        return false;
    }
    out = std::move(*taken);
    return true;
}

bool take(std::string_view utf8, StoredText &out)
{
    return take(StoredText(), utf8, out);
}

} // namespace typedtext
