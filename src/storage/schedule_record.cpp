#include "storage/schedule_record.h"

void ScheduleRecord::setKind(RecordKind kind)
{
    kindAndFlags = (kindAndFlags & ~0xFFu) | static_cast<uint32_t>(kind);
    if (kind == RecordKind::Add)
        target = 0;
}

void ScheduleRecord::setProtection(const std::string &text)
{
    protection = text;
    if (text.empty())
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
    out.writeText(content);
    out.writeText(memberCode);
    out.writeText(registrant);
    out.writeText(remarks);
    out.writeText(protection);
}

std::string ScheduleRecord::serialized() const
{
    ArchiveWriter out;
    write(out);
    return out.take();
}

bool ScheduleRecord::read(ArchiveReader &in, int32_t recordIndex)
{
    index = recordIndex;
    uint32_t layoutWord = 0;
    if (!in.readInt32(formatVersion) || !in.readUInt32(layoutWord) || !in.readUInt32(kindAndFlags)
        || !in.readDateTime(start) || !in.readDateTime(end) || !in.readDateTime(updated)
        || !in.readUInt32(colour) || !in.readInt32(target))
        return false;

    // Integers that later writers put after the target.
    const uint32_t integerCount = layoutWord & 0xFFFF;
    for (uint32_t i = 2; i < integerCount; ++i) {
        uint32_t ignored = 0;
        if (!in.readUInt32(ignored))
            return false;
    }

    const uint32_t textCount = layoutWord >> 16;
    remarks.clear();
    protection.clear();
    if (!in.readText(content) || !in.readText(memberCode) || !in.readText(registrant))
        return false;
    if (textCount >= 4 && !in.readText(remarks))
        return false;
    if (textCount >= 5 && !in.readText(protection))
        return false;
    for (uint32_t i = 5; i < textCount; ++i) {
        if (!in.skipText())
            return false;
    }
    return true;
}
