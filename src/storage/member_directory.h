#pragma once

#include "storage/stored_text.h"

// What the month file needs to know about the members of its group: whether
// a member lets schedules overlap (people do; rooms and equipment do not) and
// which registration restriction applies to it. The group model answers.
class MemberDirectory {
public:
    virtual ~MemberDirectory() = default;
    // False for rooms and equipment, and for a code that names no member.
    virtual bool allowsOverlap(const StoredText &memberCode) const = 0;
    // 0 free, 1 password, 2 tentative only, 3 read-only; 0 for an unknown code.
    virtual int restrictionMode(const StoredText &memberCode) const = 0;
};
