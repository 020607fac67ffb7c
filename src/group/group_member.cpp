/*
 * Supplies a member's heading, maps its flag bits to and from a restriction mode number, and
 * splits a reference's code into group path and member code. The mode is read and written only
 * through the four bits of memberflags::ModeBits, so every other flag bit passes through
 * unchanged.
 */
#include "group/group_member.h"

#include "platform/text_codec.h"
#include "res/group_texts.h"

std::string GroupMember::displayName() const
{
    // The reference test comes before the hidden test because every reference also carries the
    // Hidden bit; the other order would show the placeholder instead of the referenced name.
    if (isReference())
        return resolved ? referencedName : std::string(res::text::unresolvedReference);
    if (isHidden())
        return std::string(res::text::hiddenMember);
    return name.utf8();
}

int GroupMember::restrictionMode() const
{
    if (isReference())
        return 3;
    // Example: flags 0x0106 masked by ModeBits (0x0307) give 0x0106, which is
    // ModePassword|Restricted2|Restricted, so mode 1; Restricted alone (0x0002) matches neither
    // pattern and gives 3.
    const uint32_t bits = flags & memberflags::ModeBits;
    if (bits == (memberflags::ModePassword | memberflags::Restricted2 | memberflags::Restricted))
        return 1;
    if (bits == (memberflags::ModeTentative | memberflags::Restricted2 | memberflags::Restricted))
        return 2;
    return (flags & memberflags::Restricted) ? 3 : 0;
}

bool GroupMember::setRestrictionMode(int mode)
{
    constexpr uint32_t kRestricted = memberflags::Restricted2 | memberflags::Restricted;
    uint32_t bits;
    switch (mode) {
    case 0:
        bits = 0;
        break;
    case 1:
        bits = memberflags::ModePassword | kRestricted;
        break;
    case 2:
        bits = memberflags::ModeTentative | kRestricted;
        break;
    default:
        return false;
    }
    // Mode 0 clears all four mode bits, Restricted included, so restrictionMode() then returns 0;
    // mode 3 cannot be set here.
    flags = (flags & ~memberflags::ModeBits) | bits;
    return true;
}

bool GroupMember::splitReference(std::string &storedPath, StoredText &memberCode) const
{
    // No Shift-JIS character holds the byte of a tab.
    const std::string stored = code.cp932();
    const size_t tab = stored.find('\t');
    if (tab == std::string::npos)
        return false;
    // Only the first tab splits: "a.group\tX\tY" gives path "a.group" and member code "X\tY". The
    // path becomes UTF-8, while the member code stays as the stored bytes.
    storedPath = textcodec::cp932ToUtf8(std::string_view(stored).substr(0, tab));
    memberCode = StoredText::fromStored(std::string_view(stored).substr(tab + 1));
    return true;
}
