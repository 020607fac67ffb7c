#pragma once

#include "group/c_group.h"
#include "group/group_image.h"
#include "platform/text_codec.h"
#include "storage/archive.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A member as another program may have written it: any number of texts
// (Shift-JIS bytes) and integers, the first integer being the flags.
struct HandMember {
    std::vector<std::string> texts;
    std::vector<uint32_t> integers;
};

// A group file laid out by hand, with the counts it announces.
struct HandGroup {
    int32_t formatVersion = 300;
    std::string name = "営業部";
    uint32_t textsPerMember = 6;
    uint32_t integersPerMember = 1;
    std::vector<std::string> groupTexts { "tanaka" };
    std::vector<uint32_t> groupIntegers { 0 };
    std::vector<HandMember> members;
    // Overrides the member count written (damaged files).
    int64_t countWritten = -1;

    std::string bytes() const
    {
        ArchiveWriter out;
        out.writeInt32(formatVersion);
        out.writeText(name);
        out.writeUInt32(countWritten >= 0 ? uint32_t(countWritten) : uint32_t(members.size()));
        out.writeUInt32(textsPerMember);
        out.writeUInt32(integersPerMember);
        out.writeUInt32(uint32_t(groupTexts.size()));
        out.writeUInt32(uint32_t(groupIntegers.size()));
        for (const std::string &text : groupTexts)
            out.writeText(text);
        for (uint32_t value : groupIntegers)
            out.writeUInt32(value);
        for (const HandMember &member : members) {
            for (const std::string &text : member.texts)
                out.writeRawText(text);
            for (uint32_t value : member.integers)
                out.writeUInt32(value);
        }
        return out.take();
    }
};

// A member in the current layout: name, code, third text, remarks, two
// password texts, flags.
inline HandMember person(const std::string &name, const std::string &code, uint32_t flags = 0)
{
    return { { textcodec::utf8ToCp932(name), textcodec::utf8ToCp932(code), "", "", "", "" }, { flags } };
}

// The user's settings as the group sees them, kept in memory.
struct FakeSettings {
    std::map<std::string, std::string> selected;
    std::vector<std::pair<std::string, int>> log;

    CGroup::Environment environment(const std::string &userName = "suzuki")
    {
        CGroup::Environment environment;
        environment.userName = userName;
        environment.loadSelected = [this](const std::string &group) {
            const auto it = selected.find(group);
            return it == selected.end() ? std::string() : it->second;
        };
        environment.storeSelected
            = [this](const std::string &group, const std::string &code) { selected[group] = code; };
        environment.log
            = [this](std::string_view text, int number) { log.emplace_back(std::string(text), number); };
        return environment;
    }
};

// The group as a file holds it now.
inline GroupImage imageOf(const std::string &bytes)
{
    GroupImage image;
    image.read(bytes);
    return image;
}
