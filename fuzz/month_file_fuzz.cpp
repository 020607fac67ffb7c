// The month file reader and replay over arbitrary bytes.
#include "platform/prompter.h"
#include "storage/schedule_file.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ScriptedPrompter quiet;
    static PrompterGuard guard(quiet);
    quiet.clear();

    // The record reader on its own.
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    ArchiveReader reader(bytes);
    for (int32_t i = 0; !reader.atEnd(); ++i) {
        ScheduleRecord record;
        if (!record.read(reader, i))
            break;
    }

    // The whole load, replay and listing, through a real file.
    static const std::string path = "/tmp/velmora-fuzz-" + std::to_string(::getpid()) + "202607.sch";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(size));
    ScheduleFile file;
    file.setPath(path);
    if (file.load()) {
        file.resolveAll();
        for (int i = 0; i < file.recordCount(); ++i)
            file.chainRoot(i);
        std::vector<ScheduleRecord> listed;
        file.listForMember(listed, std::nullopt);
    }
    return 0;
}
