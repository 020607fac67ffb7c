/*
 * Holds the out-of-line parts of the archive reader and writer: the multi-level length prefix,
 * long and wide texts, and the little-endian integer writers. Every read goes through take, which
 * fails and moves to the end rather than run past the data, so callers only check the returned
 * bool or failed().
 */
#include "storage/archive.h"

#include "platform/text_codec.h"

#include <bit>
#include <cstring>

namespace {
// Read as a uint16 from the bytes FE FF in the second level of a prefix, it marks a wide text.
constexpr uint16_t kWideTag = 0xFFFE;
}

void ArchiveReader::seek(size_t position)
{
    // A position past the end is clamped to the end, so remaining() never underflows.
    m_position = position < m_data.size() ? position : m_data.size();
    m_failed = false;
}

bool ArchiveReader::readTextLength(uint64_t &length, bool &wide)
{
    wide = false;
    uint8_t byteLength = 0;
    if (!readUInt8(byteLength))
        return false;
    if (byteLength < 0xFF) {
        length = byteLength;
        return true;
    }
    uint16_t wordLength = 0;
    if (!readUInt16(wordLength))
        return false;
    // After the tag the prefix starts over from its one-byte level, now counting UTF-16 units. For
    // example, FF FE FF 05 is a wide text of five units, ten bytes.
    if (wordLength == kWideTag) {
        wide = true;
        if (!readUInt8(byteLength))
            return false;
        if (byteLength < 0xFF) {
            length = byteLength;
            return true;
        }
        if (!readUInt16(wordLength))
            return false;
    }
    // For example, FF 2C 01 gives 300; FFFF here means a wider level follows, as FFFFFFFF does at
    // the next level.
    if (wordLength < 0xFFFF) {
        length = wordLength;
        return true;
    }
    uint32_t dwordLength = 0;
    if (!readUInt32(dwordLength))
        return false;
    if (dwordLength < 0xFFFFFFFF) {
        length = dwordLength;
        return true;
    }
    return readUInt64(length);
}

bool ArchiveReader::readLongTextBytes(std::string_view &bytes, bool &wide)
{
    uint64_t length = 0;
    if (!readTextLength(length, wide))
        return false;
    // Comparing with remaining() / unit rather than length * unit means a length near 2^64 cannot
    // overflow; with 9 bytes left, a wide length of 5 needs 10 and fails.
    const uint64_t unit = wide ? 2 : 1;
    // Checked before any allocation: a length beyond the data is a cut record.
    if (length > remaining() / unit) {
        m_position = m_data.size();
        m_failed = true;
        return false;
    }
    const char *start = nullptr;
    take(static_cast<size_t>(length * unit), start);
    bytes = std::string_view(start, static_cast<size_t>(length * unit));
    return true;
}

bool ArchiveReader::readRawText(std::string &cp932)
{
    std::string_view bytes;
    bool wide = false;
    if (!readTextBytes(bytes, wide))
        return false;
    // A wide text is converted to code page 932, so the caller always gets narrow bytes.
    if (wide)
        cp932 = textcodec::utf8ToCp932(textcodec::utf16leToUtf8(bytes));
    else
        cp932.assign(bytes);
    return true;
}

bool ArchiveReader::readLongStoredText(StoredText &text, bool view)
{
    std::string_view bytes;
    bool wide = false;
    if (!readLongTextBytes(bytes, wide))
        return false;
    // No file this program reads holds a text of 4 GB.
    if (bytes.size() > UINT32_MAX) {
        m_failed = true;
        return false;
    }
    if (view)
        text = StoredText::viewOf(bytes, wide);
    else
        text = StoredText::fromStored(bytes, wide);
    return true;
}

bool ArchiveReader::readText(std::string &utf8)
{
    std::string_view bytes;
    bool wide = false;
    if (!readTextBytes(bytes, wide))
        return false;
    // A wide text takes the round trip through code page 932, so it reads
    // exactly as the same text stored narrow would.
    if (wide)
        textcodec::cp932ToUtf8(textcodec::utf8ToCp932(textcodec::utf16leToUtf8(bytes)), utf8);
    else
        textcodec::cp932ToUtf8(bytes, utf8);
    return true;
}

bool ArchiveReader::skipText()
{
    uint64_t length = 0;
    bool wide = false;
    if (!readTextLength(length, wide))
        return false;
    const uint64_t unit = wide ? 2 : 1;
    const char *bytes = nullptr;
    if (length > remaining() / unit)
        return take(remaining() + 1, bytes);
    return take(static_cast<size_t>(length * unit), bytes);
}

void ArchiveWriter::writeUInt8(uint8_t value)
{
    m_data.push_back(static_cast<char>(value));
}

void ArchiveWriter::writeUInt16(uint16_t value)
{
    // Low byte first, so the output is little-endian on any host; the wider writers build on this
    // the same way.
    writeUInt8(static_cast<uint8_t>(value));
    writeUInt8(static_cast<uint8_t>(value >> 8));
}

void ArchiveWriter::writeUInt32(uint32_t value)
{
    writeUInt16(static_cast<uint16_t>(value));
    writeUInt16(static_cast<uint16_t>(value >> 16));
}

void ArchiveWriter::writeUInt64(uint64_t value)
{
    writeUInt32(static_cast<uint32_t>(value));
    writeUInt32(static_cast<uint32_t>(value >> 32));
}

void ArchiveWriter::writeDouble(double value)
{
    writeUInt64(std::bit_cast<uint64_t>(value));
}

void ArchiveWriter::writeDateTime(const DateTime &value)
{
    // Status first, then the date: the order readDateTime reads them.
    writeInt32(static_cast<int32_t>(value.status()));
    writeDouble(value.oleDate());
}

void ArchiveWriter::writeLength(uint64_t n)
{
    if (n < 0xFF) {
        writeUInt8(static_cast<uint8_t>(n));
    } else {
        writeUInt8(0xFF);
        // The 16-bit level stops below FFFE, since FFFE is the wide-text tag and FFFF marks the
        // next level; for example, 65534 is written as FF FF FF and then a uint32.
        if (n < 0xFFFE) {
            writeUInt16(static_cast<uint16_t>(n));
        } else {
            writeUInt16(0xFFFF);
            if (n < 0xFFFFFFFF) {
                writeUInt32(static_cast<uint32_t>(n));
            } else {
                writeUInt32(0xFFFFFFFF);
                writeUInt64(n);
            }
        }
    }
}

void ArchiveWriter::writeRawText(std::string_view cp932)
{
    writeLength(cp932.size());
    m_data.append(cp932);
}

void ArchiveWriter::writeStoredText(const StoredText &text)
{
    if (text.isWide()) {
        writeUInt8(0xFF);
        writeUInt16(kWideTag);
        // A wide length counts UTF-16 units, which is half the byte count.
        writeLength(text.bytes().size() / 2);
    } else {
        writeLength(text.bytes().size());
    }
    m_data.append(text.bytes());
}

void ArchiveWriter::writeText(std::string_view utf8)
{
    writeRawText(textcodec::utf8ToCp932(utf8));
}
