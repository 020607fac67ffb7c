#pragma once

#include "storage/stored_text.h"

#include <cstdint>
#include <string>

// Bits of a member's flags word. Bits not named here belong to other
// versions of the program and are kept as they are.
namespace memberflags {
constexpr uint32_t NoOverlap = 0x0001; // rooms and equipment: schedules may not overlap
constexpr uint32_t Restricted = 0x0002;
constexpr uint32_t Restricted2 = 0x0004;
constexpr uint32_t Hidden = 0x0020;
constexpr uint32_t Reference = 0x0040; // a member of another group
constexpr uint32_t ModePassword = 0x0100;
constexpr uint32_t ModeTentative = 0x0200;
// Every reference carries these.
constexpr uint32_t ReferenceBits = Reference | Hidden | Restricted2 | Restricted;
// The bits that make up the registration restriction mode.
constexpr uint32_t ModeBits = ModeTentative | ModePassword | Restricted2 | Restricted;
} // namespace memberflags

// One row of a group: a person, a room or a piece of equipment, or a
// reference to a member of another group.
//
// Every stored text is held as the bytes read and written back exactly (see
// StoredText); name.utf8() is what a dialog shows. The third text and the
// two password texts mean something only to other programs (the password
// data to the extension component).
struct GroupMember {
    int32_t index = 0;
    StoredText name;
    // Unique within the group; schedules name their member by it. For a
    // reference: the referenced group file's path, a tab, the member's code.
    StoredText code;
    StoredText thirdText;
    StoredText remarks;
    StoredText personalPassword;
    StoredText registrationPassword;
    uint32_t flags = 0;

    // Not stored: what resolving a reference found.
    std::string referencePath; // the referenced group file here; empty when it cannot be named
    StoredText referencedCode;
    std::string referencedName; // UTF-8
    bool resolved = false;

    bool operator==(const GroupMember &) const = default;

    bool isReference() const { return flags & memberflags::Reference; }
    bool isHidden() const { return flags & memberflags::Hidden; }
    bool allowsOverlap() const { return !(flags & memberflags::NoOverlap); }

    // The heading of the row (UTF-8): the referenced member's name for a
    // reference, a placeholder for a hidden member, else the name.
    std::string displayName() const;

    // 0 anyone may register, 1 a password is asked, 2 tentative
    // registrations only, 3 read-only. A reference is always read-only: its
    // schedules belong to the other group.
    int restrictionMode() const;
    // Modes 0 to 2; false (and nothing changed) for any other.
    bool setRestrictionMode(int mode);

    // The group file path and member code of a reference's code (split at
    // the first tab); false when the code holds no tab.
    bool splitReference(std::string &storedPath, StoredText &memberCode) const;
};
