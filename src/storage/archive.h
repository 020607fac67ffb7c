#pragma once

#include "storage/date_time.h"
#include "storage/stored_text.h"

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

    bool readUInt8(uint8_t &value);
    bool readUInt16(uint16_t &value);
    bool readUInt32(uint32_t &value);
    bool readInt32(int32_t &value);
    bool readUInt64(uint64_t &value);
    bool readDouble(double &value);
    bool readDateTime(DateTime &value);
    // A text, converted to UTF-8.
    bool readText(std::string &utf8);
    // A text as stored (Shift-JIS bytes; wide texts are converted to them).
    bool readRawText(std::string &cp932);
    // A text as stored, narrow or wide, byte for byte. A view points into
    // the data, which must then outlive the text.
    bool readStoredText(StoredText &text, bool view = false);
    bool skipText();

    size_t position() const { return m_position; }
    size_t remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return m_position >= m_data.size(); }
    // True once any read ran past the end of the data.
    bool failed() const { return m_failed; }
    // Moves to an absolute position (within the data) and clears the failure.
    void seek(size_t position);

private:
    bool take(size_t count, const char *&bytes);
    // The length prefix; wide is set when the wide-text tag came first.
    bool readTextLength(uint64_t &length, bool &wide);
    // The stored bytes of a text (UTF-16 when wide).
    bool readTextBytes(std::string_view &bytes, bool &wide);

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
