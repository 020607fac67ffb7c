/*
 * Turns a schedule record into what copy and cut put on the clipboard, and turns it back at paste.
 * fromRecord picks the fields that travel, encode and decode write and read them in archive order,
 * textForm gives the readable line, and toRecord rebuilds a record without member, day or
 * registrant. protectionToCarry decides first whether the delete key goes along, and clipOffer
 * joins its answer with the payload and the text.
 */
#include "board/edit/schedule_clip.h"

#include "board/edit/schedule_form.h"
#include "board/model/day_geometry.h"
#include "platform/extension_component.h"
#include "res/clipboard_texts.h"
#include "res/format.h"
#include "storage/archive.h"

namespace {

// The component's commands asked before a delete key travels with a copy.
constexpr int kPermission = 11;
constexpr int kPermissionCopyKey = 3;
constexpr int kPermissionCopyKeyTopic = 0x24;
constexpr int kCopyKeyAllowed = 6;
constexpr int kConfirmKey = 8;

} // namespace

ScheduleClip ScheduleClip::fromRecord(const ScheduleRecord &record, const StoredText &protection)
{
    ScheduleClip clip;
    clip.content = record.content;
    clip.remarks = record.remarks;
    clip.colour = record.colour;
    // The text colour is computed from the schedule colour, not taken from the record.
    clip.textColour = DayGeometry::textColour(record.colour);
    clip.start = record.start;
    clip.end = record.end;
    clip.protection = protection;
    return clip;
}

std::string ScheduleClip::encode() const
{
    ArchiveWriter out;
    out.writeInt32(kVersion);
    out.writeStoredText(content);
    out.writeStoredText(remarks);
    out.writeUInt32(colour);
    out.writeUInt32(textColour);
    out.writeDateTime(start);
    out.writeDateTime(end);
    out.writeStoredText(protection);
    // The spare byte ends the payload; decode never reads it.
    out.writeUInt8(0);
    return out.take();
}

std::optional<ScheduleClip> ScheduleClip::decode(std::string_view bytes)
{
    ArchiveReader in(bytes);
    ScheduleClip clip;
    // Reading stops at the first field that fails. version is stored but never compared with
    // kVersion, so any payload is read with this layout.
    if (!in.readInt32(clip.version) || !in.readStoredText(clip.content) || !in.readStoredText(clip.remarks)
        || !in.readUInt32(clip.colour) || !in.readUInt32(clip.textColour) || !in.readDateTime(clip.start)
        || !in.readDateTime(clip.end) || !in.readStoredText(clip.protection))
        return std::nullopt;
    return clip;
}

std::string ScheduleClip::textForm(const ScheduleRecord &record)
{
    // Only times of day are shown. A schedule ending on a later day shows the start's date with
    // the end's clock time.
    const int start = record.start.minuteOfDay();
    const int end = record.end.minuteOfDay();
    std::string text
        = res::format(res::text::clipText, ScheduleForm::longDate(record.start).c_str(), start / 60,
            start % 60, end / 60, end % 60, record.content.utf8().c_str(), record.registrant.utf8().c_str());
    if (!record.remarks.empty())
        text += res::format(res::text::clipTextRemark, record.remarks.utf8().c_str());
    return text;
}

ScheduleRecord ScheduleClip::toRecord() const
{
    ScheduleRecord record;
    record.content = content;
    record.remarks = remarks;
    record.colour = colour;
    record.start = start;
    record.end = end;
    record.setProtection(protection);
    // The clip carries no index, so the new record gets -1.
    record.index = -1;
    return record;
}

std::optional<StoredText> protectionToCarry(
    const ScheduleRecord &record, bool cut, ExtensionComponent *extension)
{
    // No key, no component, or an unavailable component: an empty text is returned, so the copy
    // goes ahead without a key.
    if (record.protection.empty() || !extension || !extension->isAvailable())
        return StoredText();
    // A cut moves the schedule, so its key goes along unchanged without asking the component.
    if (cut)
        return record.protection;
    // Any answer other than kCopyKeyAllowed lets the copy go ahead, but without its key.
    if (extension->parseCommand(kPermission, kPermissionCopyKey, kPermissionCopyKeyTopic) != kCopyKeyAllowed)
        return StoredText();
    ExtensionBuffer buffer(record.protection.cp932());
    // The key is handed to the component as cp932 bytes in a buffer. A zero answer abandons the
    // whole copy, not just the key.
    if (extension->parseCommand(kConfirmKey, buffer.address(), 0) == 0)
        return std::nullopt;
    return record.protection;
}

std::optional<ClipOffer> clipOffer(const ScheduleRecord &record, bool cut, ExtensionComponent *extension)
{
    const std::optional<StoredText> protection = protectionToCarry(record, cut, extension);
    // An abandoned copy yields no offer at all.
    if (!protection)
        return std::nullopt;
    return ClipOffer { ScheduleClip::fromRecord(record, *protection).encode(),
        ScheduleClip::textForm(record) };
}
