#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ExtensionComponent;

// A schedule on the clipboard, as running copies of the program hand it to
// each other: the fields that travel, in the archive encoding of the month
// files. Member, registrant, flags and index stay behind: the paste gives
// the schedule to the member it is dropped on, registered by the user who
// pastes it.
struct ScheduleClip {
    static constexpr int32_t kVersion = 300;
    // The clipboard format, and its MIME type on this system.
    static constexpr std::string_view kFormatName = "CF_SCHEDULE";
    static constexpr std::string_view kMimeType = "application/x-cf-schedule";

    int32_t version = kVersion; // as read; not checked
    StoredText content;
    StoredText remarks;
    uint32_t colour = 0; // COLORREF
    uint32_t textColour = 0; // the white or black the bar's text takes
    DateTime start;
    DateTime end;
    StoredText protection; // empty when it does not travel

    bool operator==(const ScheduleClip &) const = default;

    // The fields of a record; protection as decided by protectionToCarry.
    static ScheduleClip fromRecord(const ScheduleRecord &record, const StoredText &protection);

    // The payload: the fields in order, then one spare byte.
    std::string encode() const;
    // Reads a payload (any trailing bytes are ignored); nothing when it is
    // cut short or not a payload at all.
    static std::optional<ScheduleClip> decode(std::string_view bytes);

    // The plain-text form for other programs: "2026年12月16日(水) 9:00～10:30
    // content 登録者:name", then " 備考:remark" when there is one.
    static std::string textForm(const ScheduleRecord &record);

    // A new record of the pasted schedule: the clip's times and texts, not
    // yet given a member, a day or a registrant.
    ScheduleRecord toRecord() const;
};

// Whether the delete key of a copied or cut schedule travels with it. It
// travels only while the extension component is installed (it keeps the
// keys): a cut carries it unchanged; a copy asks the component, which may
// let it travel (answer 6, then its confirmation) or abandon the copy.
// Returns the text to carry (empty: none), or nothing when the copy is
// abandoned.
std::optional<StoredText> protectionToCarry(
    const ScheduleRecord &record, bool cut, ExtensionComponent *extension);

// What copy and cut hand to the clipboard: the payload and the text form.
struct ClipOffer {
    std::string payload;
    std::string text;
};
// The offer for a selected schedule; nothing when the extension abandoned
// the copy.
std::optional<ClipOffer> clipOffer(const ScheduleRecord &record, bool cut, ExtensionComponent *extension);
