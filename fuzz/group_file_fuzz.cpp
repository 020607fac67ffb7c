// The group file reader over arbitrary bytes: the layout on its own, with
// the property that what it reads completely is written back and read again
// unchanged, then the whole opening of a group through a real file.
#include "group/c_group.h"
#include "group/group_image.h"
#include "platform/prompter.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ScriptedPrompter quiet;
    static PrompterGuard guard(quiet);
    quiet.clear();

    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    GroupImage image;
    if (image.read(bytes)) {
        GroupImage again;
        const std::string written = image.serialized();
        if (!again.read(written) || again.serialized() != written)
            __builtin_trap();
        int32_t version = 0;
        StoredText name;
        if (!GroupImage::readHeading(written, version, name) || name != image.name)
            __builtin_trap();
    }

    static const std::string folder = [] {
        std::string path = "/tmp/velmora-fuzz-group-XXXXXX";
        return std::string(::mkdtemp(path.data())) + "/";
    }();
    const std::string path = folder + "g.group";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(size));
    CGroup group;
    if (group.ReadFile(path)) {
        for (const GroupMember &member : group.members()) {
            member.displayName();
            group.restrictionMode(member.code);
        }
    }
    return 0;
}
