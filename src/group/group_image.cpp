/*
 * Converts between a group and the binary layout of its file. The reader takes the header counts
 * first and uses them to read each member, skipping texts and integers beyond the ones it knows.
 * It tests every count against the bytes left, so a short file fails instead of causing a large
 * reservation. The writer always writes version 300, the counts below and six texts plus flags per
 * member. readHeading reads only the version and the name, for listings.
 */
#include "group/group_image.h"

#include "storage/archive.h"

#include <algorithm>

namespace {

// These counts go into every header, and serialized writes exactly this many fields for each.
constexpr uint32_t kTextsWritten = 6;
constexpr uint32_t kIntegersWritten = 1;
constexpr uint32_t kGroupTextsWritten = 1;
constexpr uint32_t kGroupIntegersWritten = 1;

bool skipIntegers(ArchiveReader &in, uint64_t count)
{
    // count comes from a 32-bit value, so count * 4 cannot overflow 64 bits. When the bytes run
    // short, the reader moves to the end and reports failure.
    if (count * 4 > in.remaining()) {
        in.seek(in.position() + in.remaining());
        return false;
    }
    in.seek(in.position() + static_cast<size_t>(count * 4));
    return true;
}

bool skipTexts(ArchiveReader &in, uint64_t count)
{
    // Each text takes at least its one-byte length.
    if (count > in.remaining())
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        if (!in.skipText())
            return false;
    }
    return true;
}

// The first three texts and the flags are read even when the counts announce fewer. For example,
// with texts 8 and integers 3, it reads six texts, skips 2, reads the flags and skips 8 bytes.
bool readMember(ArchiveReader &in, uint32_t texts, uint32_t integers, GroupMember &member)
{
    if (!in.readStoredText(member.name) || !in.readStoredText(member.code)
        || !in.readStoredText(member.thirdText))
        return false;
    if (texts >= 4 && !in.readStoredText(member.remarks))
        return false;
    if (texts >= 5 && !in.readStoredText(member.personalPassword))
        return false;
    if (texts >= 6 && !in.readStoredText(member.registrationPassword))
        return false;
    if (texts > 6 && !skipTexts(in, texts - 6))
        return false;
    if (!in.readUInt32(member.flags))
        return false;
    return integers < 2 || skipIntegers(in, integers - 1);
}

} // namespace

bool GroupImage::read(std::string_view bytes)
{
    *this = GroupImage();
    ArchiveReader in(bytes);
    uint32_t count = 0, texts = 0, integers = 0, groupTexts = 0, groupIntegers = 0;
    if (!in.readInt32(formatVersion) || !in.readStoredText(name) || !in.readUInt32(count)
        || !in.readUInt32(texts) || !in.readUInt32(integers) || !in.readUInt32(groupTexts)
        || !in.readUInt32(groupIntegers))
        return false;
    // The last editor is read as plain text, not stored text, matching writeText on save.
    if (groupTexts >= 1 && (!in.readText(lastEditor) || !skipTexts(in, groupTexts - 1)))
        return false;
    // With no group integers, flags keep kFlagsWhenAbsent from the reset at the start of read.
    if (groupIntegers >= 1 && (!in.readUInt32(flags) || !skipIntegers(in, groupIntegers - 1)))
        return false;

    // The smallest a member can be: its texts of one byte each, its flags
    // and its further integers.
    const uint64_t smallest
        = std::max<uint64_t>(texts, 3) + 4 + (integers >= 2 ? uint64_t(integers - 1) * 4 : 0);
    members.reserve(static_cast<size_t>(std::min<uint64_t>(count, in.remaining() / smallest)));
    for (uint32_t i = 0; i < count; ++i) {
        GroupMember member;
        if (!readMember(in, texts, integers, member))
            return false;
        member.index = static_cast<int32_t>(members.size());
        members.push_back(std::move(member));
    }
    return true;
}

std::string GroupImage::serialized() const
{
    ArchiveWriter out;
    out.writeInt32(kFormatVersion);
    out.writeStoredText(name);
    out.writeUInt32(static_cast<uint32_t>(members.size()));
    out.writeUInt32(kTextsWritten);
    out.writeUInt32(kIntegersWritten);
    out.writeUInt32(kGroupTextsWritten);
    out.writeUInt32(kGroupIntegersWritten);
    out.writeText(lastEditor);
    out.writeUInt32(flags);
    for (const GroupMember &member : members) {
        out.writeStoredText(member.name);
        out.writeStoredText(member.code);
        out.writeStoredText(member.thirdText);
        out.writeStoredText(member.remarks);
        out.writeStoredText(member.personalPassword);
        out.writeStoredText(member.registrationPassword);
        out.writeUInt32(member.flags);
    }
    return out.take();
}

bool GroupImage::readHeading(std::string_view bytes, int32_t &version, StoredText &groupName)
{
    ArchiveReader in(bytes);
    return in.readInt32(version) && in.readStoredText(groupName);
}
