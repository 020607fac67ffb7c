#pragma once

#include "group/group_member.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stored form of a group file:
//
//   int32  format version (300)
//   text   group name
//   int32  member count N
//   int32  texts per member S (6), int32 integers per member I (1)
//   int32  group texts that follow (1), int32 group integers that follow (1)
//   texts  the last editor, then any further group texts (skipped)
//   int32s the group flags, then any further group integers (skipped);
//          without them the flags read as 6
//   N members: name, code, third text, remarks (S >= 4), personal password
//          (S >= 5), registration password (S >= 6), further texts
//          (skipped), flags, further integers (skipped)
//
// Later writers announce extra fields in the counts, so this reader skips
// what it does not know. Every count is checked against the bytes that
// remain before anything is reserved for it.
struct GroupImage {
    static constexpr int32_t kFormatVersion = 300;
    // The flags of a file whose header has no integers: type colours and
    // typical schedules shared.
    static constexpr uint32_t kFlagsWhenAbsent = 0x6;

    int32_t formatVersion = kFormatVersion;
    StoredText name;
    std::string lastEditor; // UTF-8: every save stores the saving user's name
    uint32_t flags = kFlagsWhenAbsent;
    std::vector<GroupMember> members;

    bool operator==(const GroupImage &) const = default;

    // Reads a whole file. False when the data ends before the last member it
    // announces (a damaged or half-written file); what was read before that
    // point is kept.
    bool read(std::string_view bytes);

    // The bytes of a file holding this group, in the current layout.
    std::string serialized() const;

    // Just the format version and the name at the start of a file.
    static bool readHeading(std::string_view bytes, int32_t &formatVersion, StoredText &name);
};
