#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A text of a stored file (a record, a group member) kept as the bytes that
// were read: Shift-JIS (code page 932), or UTF-16 little-endian when the
// writer used the wide form. Those bytes are written back as they are, so a
// text nobody changed survives every write exactly: code page 932 is not
// one-to-one (the NEC and IBM codes of one character, bytes that decode to
// nothing), and a decode and re-encode would alter other installations' data.
//
// UTF-8 is made only where a text is shown or read as text (utf8()). Texts
// the user types come in through fromTyped(), which refuses a character that
// code page 932 cannot hold rather than storing something else.
//
// A text may view bytes owned by someone else (a month's buffer, see
// viewOf()); copying it always gives a text that owns its bytes, so only a
// move keeps the view.
class StoredText {
public:
    StoredText() = default;
    // A UTF-8 text the program makes, as fromUtf8() (fixed texts, tests).
    // Never for what the user typed: that goes through fromTyped().
    StoredText(const char *utf8)
        : StoredText(fromUtf8(utf8))
    {
    }
    StoredText(const std::string &utf8)
        : StoredText(fromUtf8(utf8))
    {
    }
    ~StoredText() { release(); }
    StoredText(const StoredText &other) { assign(other.bytes(), other.m_wide); }
    StoredText(StoredText &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_wide(std::exchange(other.m_wide, false))
        , m_owned(std::exchange(other.m_owned, false))
    {
    }
    StoredText &operator=(const StoredText &other);
    StoredText &operator=(StoredText &&other) noexcept
    {
        if (this != &other) {
            release();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_wide = std::exchange(other.m_wide, false);
            m_owned = std::exchange(other.m_owned, false);
        }
        return *this;
    }

    // The stored bytes, copied.
    static StoredText fromStored(std::string_view bytes, bool wide = false);
    // The stored bytes, not copied: they must outlive the text.
    static StoredText viewOf(std::string_view bytes, bool wide = false)
    {
        StoredText text;
        text.m_data = bytes.empty() ? nullptr : bytes.data();
        text.m_size = static_cast<uint32_t>(bytes.size());
        text.m_wide = wide && !bytes.empty();
        return text;
    }
    // A text the program makes itself (fixed texts, names it read elsewhere).
    // A character without a Shift-JIS form becomes "?".
    static StoredText fromUtf8(std::string_view utf8);
    // A text the user typed: nullopt when a character has no Shift-JIS form;
    // that character (UTF-8) then goes to unencodable when given.
    static std::optional<StoredText> fromTyped(std::string_view utf8, std::string *unencodable = nullptr);
    // What an edited field stores: previous itself when the field still
    // shows previous.utf8() (so an untouched text keeps its bytes), else the
    // typed text as fromTyped() takes it.
    static std::optional<StoredText> fromEdit(
        const StoredText &previous, std::string_view utf8, std::string *unencodable = nullptr);

    // As stored: Shift-JIS, or UTF-16LE when isWide().
    std::string_view bytes() const { return std::string_view(m_data, m_size); }
    bool isWide() const { return m_wide; }
    bool empty() const { return m_size == 0; }
    // Whether the bytes belong to someone else.
    bool isView() const { return m_size != 0 && !m_owned; }

    // For display and for comparing as text. A wide text reads as its
    // Shift-JIS form does, as every installation reads it.
    std::string utf8() const;
    // The Shift-JIS form: the bytes themselves unless the text is wide.
    std::string cp932() const;
    // Rules that count bytes (prefixes, buffers) count those of the
    // Shift-JIS form.
    size_t cp932Size() const;

    // Texts compare by their Shift-JIS bytes, as other installations compare
    // member codes: exactly, without decoding.
    bool operator==(const StoredText &other) const;

private:
    void assign(std::string_view bytes, bool wide);
    void release()
    {
        if (m_owned)
            delete[] m_data;
        m_data = nullptr;
        m_size = 0;
        m_owned = false;
    }

    const char *m_data = nullptr;
    uint32_t m_size = 0;
    bool m_wide = false;
    bool m_owned = false;
};

// For test failure messages.
void PrintTo(const StoredText &text, std::ostream *out);
