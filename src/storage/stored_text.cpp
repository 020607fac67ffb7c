/*
 * Copies, builds, converts and compares stored texts through the text codec. A wide text is turned
 * into its Shift-JIS form before it is shown or compared with a narrow one.
 */
#include "storage/stored_text.h"

#include "platform/text_codec.h"

#include <cstring>
#include <ostream>
#include <utility>

StoredText &StoredText::operator=(const StoredText &other)
{
    if (this != &other)
        assign(other.bytes(), other.m_wide);
    return *this;
}

void StoredText::assign(std::string_view bytes, bool wide)
{
    // bytes may lie inside this text's own buffer.
    char *copy = nullptr;
    // The new copy is taken before release() frees the old buffer; an empty text keeps no buffer
    // and is neither wide nor owned.
    if (!bytes.empty()) {
        copy = new char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    release();
    m_data = copy;
    m_size = static_cast<uint32_t>(bytes.size());
    m_wide = wide && !bytes.empty();
    m_owned = copy != nullptr;
}

StoredText StoredText::fromStored(std::string_view bytes, bool wide)
{
    StoredText text;
    text.assign(bytes, wide);
    return text;
}

StoredText StoredText::fromUtf8(std::string_view utf8)
{
    return fromStored(textcodec::utf8ToCp932(utf8));
}

std::optional<StoredText> StoredText::fromTyped(std::string_view utf8, std::string *unencodable)
{
    std::string cp932;
    if (!textcodec::utf8ToCp932Exact(utf8, cp932, unencodable))
        return std::nullopt;
    return fromStored(cp932);
}

std::optional<StoredText> StoredText::fromEdit(
    const StoredText &previous, std::string_view utf8, std::string *unencodable)
{
    // Compared as decoded text; the copy returned owns its bytes even when previous was a view.
    if (previous.utf8() == utf8)
        return previous;
    return fromTyped(utf8, unencodable);
}

std::string StoredText::cp932() const
{
    // Wide bytes go from UTF-16LE to UTF-8 to Shift-JIS through the same conversion fromUtf8()
    // uses.
    if (m_wide)
        return textcodec::utf8ToCp932(textcodec::utf16leToUtf8(bytes()));
    return std::string(bytes());
}

size_t StoredText::cp932Size() const
{
    // A narrow text is measured without converting.
    return m_wide ? cp932().size() : m_size;
}

std::string StoredText::utf8() const
{
    return textcodec::cp932ToUtf8(m_wide ? std::string_view(cp932()) : bytes());
}

bool StoredText::operator==(const StoredText &other) const
{
    // With the same width the raw bytes decide; mixed widths compare Shift-JIS forms, so a wide
    // text can equal a narrow one.
    if (m_wide == other.m_wide)
        return bytes() == other.bytes();
    return cp932() == other.cp932();
}

void PrintTo(const StoredText &text, std::ostream *out)
{
    *out << '"' << text.utf8() << '"';
    if (text.isWide())
        *out << " (wide)";
}
