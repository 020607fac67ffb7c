/*
 * Sets a schedule record's kind and protection text, writes its stored form, and reads that form
 * back. write() always writes format 300 and a layout word announcing two integers and five texts.
 * It then writes the fixed fields and the texts in the order content, member code, registrant,
 * remarks, protection. read() takes them in that same order, so the two must change together.
 * read() follows whatever layout word it finds and drops unknown integers and texts, while
 * readHead() stops after the first two texts.
 */
#include "storage/schedule_record.h"

#include <utility>
void ScheduleRecord::setKind(RecordKind kind)
{
    // Only the low byte is replaced, so display flags survive: 0x1001 made a Delete becomes
    // 0x1002.
    kindAndFlags = (kindAndFlags & ~0xFFu) | static_cast<uint32_t>(kind);
    if (kind == RecordKind::Add)
        target = 0;
}

void ScheduleRecord::setProtection(StoredText text)
{
    protection = std::move(text);
    // The flag follows the text just moved in, so an empty text also clears 0x0100.
    if (protection.empty())
        kindAndFlags &= ~scheduleflags::Protected;
    else
        kindAndFlags |= scheduleflags::Protected;
}

void ScheduleRecord::write(ArchiveWriter &out) const
{
    out.writeInt32(kFormatVersion);
    out.writeUInt32(kLayoutWord);
    out.writeUInt32(kindAndFlags);
    out.writeDateTime(start);
    out.writeDateTime(end);
    out.writeDateTime(updated);
    out.writeUInt32(colour);
    out.writeInt32(target);
    out.writeStoredText(content);
    out.writeStoredText(memberCode);
    out.writeStoredText(registrant);
    out.writeStoredText(remarks);
    out.writeStoredText(protection);
}

std::string ScheduleRecord::serialized() const
{
    ArchiveWriter out;
    write(out);
    return out.take();
}

bool ScheduleRecord::readHead(ArchiveReader &in, int32_t recordIndex)
{
    return read(in, recordIndex, true, 2);
}

bool ScheduleRecord::read(ArchiveReader &in, int32_t recordIndex, bool view)
{
    return read(in, recordIndex, view, 5);
}

bool ScheduleRecord::read(ArchiveReader &in, int32_t recordIndex, bool view, int textsWanted)
{
    // The index is set even when the read then fails.
    index = recordIndex;
    uint32_t layoutWord = 0;
    if (!in.readInt32(formatVersion) || !in.readUInt32(layoutWord) || !in.readUInt32(kindAndFlags)
        || !in.readDateTime(start) || !in.readDateTime(end) || !in.readDateTime(updated)
        || !in.readUInt32(colour) || !in.readInt32(target))
        return false;

    // Integers that later writers put after the target.
    const uint32_t integerCount = layoutWord & 0xFFFF;
    // Colour and target are always read; a layout naming 4 integers makes this loop drop two more
    // words, while a count below 2 drops none.
    for (uint32_t i = 2; i < integerCount; ++i) {
        uint32_t ignored = 0;
        if (!in.readUInt32(ignored))
            return false;
    }

    const uint32_t textCount = layoutWord >> 16;
    // Cleared first, so a reused record keeps no remarks or protection from an earlier read when
    // this one stores fewer texts or stops early.
    remarks = StoredText();
    protection = StoredText();
    if (!in.readStoredText(content, view) || !in.readStoredText(memberCode, view))
        return false;
    if (textsWanted <= 2) {
        registrant = StoredText();
        return true;
    }
    if (!in.readStoredText(registrant, view))
        return false;
    if (textCount >= 4 && !in.readStoredText(remarks, view))
        return false;
    if (textCount >= 5 && !in.readStoredText(protection, view))
        return false;
    // Texts past the fifth, such as two more in a layout naming 7, are skipped unread.
    for (uint32_t i = 5; i < textCount; ++i) {
        if (!in.skipText())
            return false;
    }
    return true;
}
