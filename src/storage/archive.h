#pragma once

#include "storage/date_time.h"
#include "storage/stored_text.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// The binary encoding shared by every stored file and the clipboard:
// little-endian integers, date-times as a 32-bit status and a 64-bit OLE
// date, and texts as Shift-JIS bytes behind a length prefix of 1, 3, 7 or 15
// bytes:
//   n < 255:            n
//   n < 65534:          FF, uint16 n
//   n < 4294967295:     FF, FFFF, uint32 n
//   otherwise:          FF, FFFF, FFFFFFFF, uint64 n
// A reader also takes the wide-text tag FF FEFF before the prefix; the
// length then counts UTF-16 code units. Writers never write the tag.

// Reads from a block of bytes. Nothing read is trusted: a read that would go
// past the end fails without consuming anything useful and leaves the reader
// failed, and a length is checked against the bytes that remain before any
// memory is taken for it. A failed read inside a record means the record was
// cut short (a torn write), never that memory should be allocated.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view data)
        : m_data(data)
    {
    }

    // The integers are read inline: a month of a million records is parsed
    // through them.
    bool readUInt8(uint8_t &value)
    {
        const char *p = nullptr;
        if (!take(1, p))
            return false;
        value = static_cast<uint8_t>(p[0]);
        return true;
    }
    bool readUInt16(uint16_t &value)
    {
        const char *p = nullptr;
        if (!take(2, p))
            return false;
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        value = static_cast<uint16_t>(u[0] | (u[1] << 8));
        return true;
    }
    bool readUInt32(uint32_t &value)
    {
        const char *p = nullptr;
        if (!take(4, p))
            return false;
        value = littleEndian32(p);
        return true;
    }
    bool readInt32(int32_t &value)
    {
        uint32_t raw = 0;
        if (!readUInt32(raw))
            return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool readUInt64(uint64_t &value)
    {
        const char *p = nullptr;
        if (!take(8, p))
            return false;
        value = uint64_t(littleEndian32(p + 4)) << 32 | littleEndian32(p);
        return true;
    }
    bool readDouble(double &value)
    {
        uint64_t raw = 0;
        if (!readUInt64(raw))
            return false;
        value = std::bit_cast<double>(raw);
        return true;
    }
    bool readDateTime(DateTime &value)
    {
        int32_t status = 0;
        double date = 0.0;
        if (!readInt32(status) || !readDouble(date))
            return false;
        value = DateTime(date, static_cast<DateTime::Status>(status));
        return true;
    }
    // A text, converted to UTF-8.
    bool readText(std::string &utf8);
    // A text as stored (Shift-JIS bytes; wide texts are converted to them).
    bool readRawText(std::string &cp932);
    // A text as stored, narrow or wide, byte for byte. A view points into
    // the data, which must then outlive the text.
    bool readStoredText(StoredText &text, bool view = false)
    {
        // Short narrow texts, the usual ones, inline.
        if (view && m_position < m_data.size()) {
            const auto length = static_cast<uint8_t>(m_data[m_position]);
            if (length < 0xFF && length < remaining()) {
                text = StoredText::viewOf(m_data.substr(m_position + 1, length));
                m_position += 1 + size_t(length);
                return true;
            }
        }
        return readLongStoredText(text, view);
    }
    bool skipText();

    size_t position() const { return m_position; }
    size_t remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return m_position >= m_data.size(); }
    // True once any read ran past the end of the data.
    bool failed() const { return m_failed; }
    // Moves to an absolute position (within the data) and clears the failure.
    void seek(size_t position);

private:
    static uint32_t littleEndian32(const char *p)
    {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
    }
    bool take(size_t count, const char *&bytes)
    {
        if (count > remaining()) {
            m_position = m_data.size();
            m_failed = true;
            return false;
        }
        bytes = m_data.data() + m_position;
        m_position += count;
        return true;
    }
    // The length prefix; wide is set when the wide-text tag came first.
    bool readTextLength(uint64_t &length, bool &wide);
    // The stored bytes of a text (UTF-16 when wide). Short narrow texts, the
    // usual ones, are read inline.
    bool readTextBytes(std::string_view &bytes, bool &wide)
    {
        if (m_position < m_data.size()) {
            const auto length = static_cast<uint8_t>(m_data[m_position]);
            if (length < 0xFF && length < remaining()) {
                wide = false;
                bytes = m_data.substr(m_position + 1, length);
                m_position += 1 + size_t(length);
                return true;
            }
        }
        return readLongTextBytes(bytes, wide);
    }
    bool readLongTextBytes(std::string_view &bytes, bool &wide);
    bool readLongStoredText(StoredText &text, bool view);

    std::string_view m_data;
    size_t m_position = 0;
    bool m_failed = false;
};

// Appends the same encoding to a byte string.
class ArchiveWriter {
public:
    void writeUInt8(uint8_t value);
    void writeUInt16(uint16_t value);
    void writeUInt32(uint32_t value);
    void writeInt32(int32_t value) { writeUInt32(static_cast<uint32_t>(value)); }
    void writeUInt64(uint64_t value);
    void writeDouble(double value);
    void writeDateTime(const DateTime &value);
    // A UTF-8 text, stored as Shift-JIS.
    void writeText(std::string_view utf8);
    // Shift-JIS bytes as they are.
    void writeRawText(std::string_view cp932);
    // A stored text exactly as it was read (a wide one keeps its tag).
    void writeStoredText(const StoredText &text);

    const std::string &data() const { return m_data; }
    std::string take() { return std::move(m_data); }

private:
    void writeLength(uint64_t n);

    std::string m_data;
};
