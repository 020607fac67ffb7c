/*
 * Checks whether bytes follow the stored record layout without building records. readRecord walks
 * a record's header, three dates, its integers and its texts, and reports Complete, Cut (the data
 * ended) or Implausible (a value rejected by these range checks). nextRecordStart tries every byte
 * offset for a plausible record that the following bytes confirm. classifyTail uses that search to
 * tell a torn tail from damage. salvage keeps complete records, swaps each unreadable stretch
 * between records for a placeholder, and lists what it dropped.
 */
#include "storage/record_scan.h"

#include "platform/deny_write_file.h"
#include "res/message_texts.h"
#include "storage/archive.h"
#include "storage/schedule_record.h"

#include <algorithm>
#include <cmath>

namespace recordscan {

namespace {

// Layout words of every known writer announce a handful of fields; later
// writers may add some, not thousands.
constexpr uint32_t kMostFields = 64;
// OLE dates of the years 100 to 9999.
constexpr double kEarliestDate = -657434.0;
constexpr double kLatestDate = 2958465.0;
constexpr uint16_t kWideTag = 0xFFFE;

// Reads a text's length prefix (and its wide tag); false when the data ends.
bool readTextLength(ArchiveReader &in, uint64_t &length, uint64_t &unit)
{
    unit = 1;
    uint8_t small = 0;
    if (!in.readUInt8(small))
        return false;
    // A byte below 0xFF is the length; 0xFF escapes to a word, 0xFFFF to a dword, 0xFFFFFFFF to 64
    // bits. Example: 0xFF followed by a word of 300 gives length 300 with unit 1.
    if (small < 0xFF) {
        length = small;
        return true;
    }
    uint16_t word = 0;
    if (!in.readUInt16(word))
        return false;
    // After the tag the length prefix starts again at a byte, and unit 2 makes each counted unit
    // two bytes.
    if (word == kWideTag) {
        unit = 2;
        if (!in.readUInt8(small))
            return false;
        if (small < 0xFF) {
            length = small;
            return true;
        }
        if (!in.readUInt16(word))
            return false;
    }
    if (word < 0xFFFF) {
        length = word;
        return true;
    }
    uint32_t dword = 0;
    if (!in.readUInt32(dword))
        return false;
    if (dword < 0xFFFFFFFF) {
        length = dword;
        return true;
    }
    return in.readUInt64(length);
}

Fit skipText(ArchiveReader &in)
{
    uint64_t length = 0, unit = 1;
    if (!readTextLength(in, length, unit))
        return Fit::Cut;
    // Checked before multiplying so length * unit cannot overflow.
    if (length > uint64_t(kLargestReadFile) / unit)
        return Fit::Implausible;
    // The length was readable but the text is not all there: the data ended inside the record.
    if (length * unit > in.remaining())
        return Fit::Cut;
    in.seek(in.position() + static_cast<size_t>(length * unit));
    return Fit::Complete;
}

Fit readDate(ArchiveReader &in)
{
    int32_t status = 0;
    double date = 0;
    if (!in.readInt32(status))
        return Fit::Cut;
    if (status < 0 || status > 2)
        return Fit::Implausible;
    if (!in.readDouble(date))
        return Fit::Cut;
    // Only status 0 requires a finite date in range; dates of the other statuses are read but not
    // checked.
    if (status == 0 && !(std::isfinite(date) && date >= kEarliestDate && date <= kLatestDate))
        return Fit::Implausible;
    return Fit::Complete;
}

Fit readRecord(ArchiveReader &in)
{
    int32_t version = 0;
    uint32_t layout = 0, kindAndFlags = 0, value = 0;
    if (!in.readInt32(version))
        return Fit::Cut;
    if (version < 0 || version > 0xFFFF)
        return Fit::Implausible;
    if (!in.readUInt32(layout))
        return Fit::Cut;
    // The high half counts texts and the low half integers.
    const uint32_t texts = layout >> 16, integers = layout & 0xFFFF;
    if (texts > kMostFields || integers > kMostFields)
        return Fit::Implausible;
    if (!in.readUInt32(kindAndFlags))
        return Fit::Cut;
    // Only the low byte, the kind, is checked; the flag bits above it are not.
    if ((kindAndFlags & 0xFF) > 2)
        return Fit::Implausible;
    for (int i = 0; i < 3; ++i) {
        if (const Fit fit = readDate(in); fit != Fit::Complete)
            return fit;
    }
    // Colour, target and the integers of later writers.
    for (uint32_t i = 0; i < std::max(integers, 2u); ++i) {
        // At least two integers are read even when the layout announces fewer.
        if (!in.readUInt32(value))
            return Fit::Cut;
    }
    // At least three texts are skipped, so a layout of 0 still means two integers and three texts.
    for (uint32_t i = 0; i < std::max(texts, 3u); ++i) {
        if (const Fit fit = skipText(in); fit != Fit::Complete)
            return fit;
    }
    return Fit::Complete;
}

} // namespace

Fit recordAt(std::string_view data, size_t offset, size_t &end)
{
    if (offset >= data.size())
        return Fit::Cut;
    // The reader starts at offset, so adding in.position() gives the record's end in data; end is
    // set only for a complete record.
    ArchiveReader in(data.substr(offset));
    const Fit fit = readRecord(in);
    if (fit == Fit::Complete)
        end = offset + in.position();
    return fit;
}

size_t nextRecordStart(std::string_view data, size_t from)
{
    for (size_t offset = from; offset + kSmallestRecord <= data.size(); ++offset) {
        size_t end = 0, next = 0;
        if (recordAt(data, offset, end) != Fit::Complete)
            continue;
        // One plausible record may be chance; one followed by another, or
        // ending the data, is where the records go on.
        if (end == data.size() || recordAt(data, end, next) != Fit::Implausible)
            return offset;
    }
    return std::string_view::npos;
}

Tail classifyTail(std::string_view tail, bool atStart)
{
    if (tail.empty())
        return Tail::None;
    // Past the file's start, a tail too short for any record is torn without parsing.
    if (!atStart && tail.size() < kSmallestRecord)
        return Tail::Torn;
    size_t end = 0;
    // A tail whose first record is complete or implausible was not cut short, so it counts as
    // damaged.
    if (recordAt(tail, 0, end) != Fit::Cut)
        return Tail::Damaged;
    // Records further on were not appended after a tear: the writer that
    // tore the tail would have cut it first.
    return nextRecordStart(tail, 1) == std::string_view::npos ? Tail::Torn : Tail::Damaged;
}

bool startsWithRecord(std::string_view fileStart)
{
    size_t end = 0;
    return recordAt(fileStart, 0, end) == Fit::Complete;
}

namespace {

std::string placeholderRecord()
{
    ScheduleRecord r;
    r.content = std::string(res::text::repairedRecordContent);
    r.remarks = std::string(res::text::repairedRecordRemarks);
    r.setKind(RecordKind::Add);
    return r.serialized();
}

} // namespace

Salvage salvage(std::string_view file)
{
    Salvage out;
    size_t offset = 0;
    while (offset < file.size()) {
        size_t end = 0;
        if (recordAt(file, offset, end) == Fit::Complete) {
            out.kept.append(file.substr(offset, end - offset));
            ++out.records;
            offset = end;
            continue;
        }
        // The search starts one byte on so the failed offset is not found again.
        const size_t next = nextRecordStart(file, offset + 1);
        if (next == std::string_view::npos) {
            // A final stretch with no record after it is dropped without a placeholder.
            out.dropped.push_back({ offset, file.size() - offset });
            break;
        }
        out.dropped.push_back({ offset, next - offset });
        // One placeholder per dropped stretch. Example: a record over 0..100 and garbage up to a
        // record at 130 give dropped {100, 30}, then salvage resumes at 130.
        out.kept.append(placeholderRecord());
        ++out.placeholders;
        offset = next;
    }
    return out;
}

} // namespace recordscan
