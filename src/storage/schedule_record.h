#pragma once

#include "storage/archive.h"
#include "storage/date_time.h"
#include "storage/stored_text.h"

#include <cstdint>
#include <string>

enum class RecordKind : uint8_t { Add = 0, Modify = 1, Delete = 2 };

// Display flags carried in bits 8-31 of a record's kind-and-flags word. The
// storage layer copies them and never interprets them.
namespace scheduleflags {
constexpr uint32_t Protected = 0x0100; // the protection text is not empty
constexpr uint32_t Withheld = 0x0200; // texts withheld (with Tentative: part of the tentative mark)
constexpr uint32_t ContentWithheld = 0x0400; // summaries show the times only
constexpr uint32_t Tentative = 0x1000; // "[仮登録]"
constexpr uint32_t Confirmed = 0x2000; // made definitive from tentative
constexpr uint32_t TentativeMark = Withheld | Tentative;
} // namespace scheduleflags

// One transaction of a month file: it adds a schedule, replaces an earlier
// version of one (Modify) or removes one (Delete). Records are the only thing
// ever written to a month file; a record's position in the file is its index.
//
// Its texts are StoredText: the bytes read, written back unchanged. Read one
// for display with text.utf8(); set one the user typed with
// StoredText::fromTyped() (which refuses what Shift-JIS cannot hold), one
// the program makes with StoredText::fromUtf8().
struct ScheduleRecord {
    static constexpr int32_t kFormatVersion = 300;
    // 5 texts after the integers, 2 integers after the dates.
    static constexpr uint32_t kLayoutWord = 0x00050002;
    // Bytes of a record before its texts.
    static constexpr size_t kFixedSize = 56;

    int32_t formatVersion = kFormatVersion; // as read; always written as 300
    uint32_t kindAndFlags = 0;
    StoredText content;
    StoredText remarks;
    uint32_t colour = 0; // COLORREF 0x00BBGGRR
    StoredText registrant;
    StoredText memberCode;
    DateTime start;
    DateTime end;
    DateTime updated;
    StoredText protection;
    int32_t target = -1;

    // Not stored: the record's position in its file. Whether a later
    // transaction replaced or removed it is worked out by the month file.
    int32_t index = 0;

    bool operator==(const ScheduleRecord &) const = default;

    RecordKind kind() const { return static_cast<RecordKind>(kindAndFlags & 0xFF); }
    uint8_t kindByte() const { return static_cast<uint8_t>(kindAndFlags & 0xFF); }
    uint32_t flags() const { return kindAndFlags & ~0xFFu; }
    bool isAdd() const { return kindByte() == 0; }
    bool isModify() const { return kindByte() == 1; }
    bool isDelete() const { return kindByte() == 2; }
    // Changes only the kind byte; making a record an Add also sets target 0.
    void setKind(RecordKind kind);
    // Sets the protection text and keeps flag 0x0100 in step with it.
    void setProtection(StoredText text);

    // Appends the stored form.
    void write(ArchiveWriter &out) const;
    // Reads one record; false when the data ends inside it (a torn record),
    // in which case the record is to be discarded. Fields that later writers
    // add, announced in the layout word, are read and dropped.
    // With view set, the texts point into the reader's data, which must then
    // outlive the record (and every move of it).
    bool read(ArchiveReader &in, int32_t index, bool view = false);
    // The integers, dates, content and member code only (the other texts
    // stay empty): what placing a schedule reads, as views.
    bool readHead(ArchiveReader &in, int32_t index);

    // The stored form as one byte string.
    std::string serialized() const;

private:
    bool read(ArchiveReader &in, int32_t index, bool view, int textsWanted);
};
