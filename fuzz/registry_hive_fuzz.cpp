// The settings hive parser over arbitrary bytes: it must take any text in
// time linear in its size, and what it writes must read back to the same
// document.
#include "platform/registry_document.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<RegistryRoot> roots = { RegistryRoot::CurrentUser };
    const regdoc::Document document
        = regdoc::parseDocument(std::string(reinterpret_cast<const char *>(data), size), roots);
    for (const regdoc::Section &section : document.sections) {
        if (!section.understood)
            continue;
        for (const regdoc::Entry &entry : section.entries) {
            if (entry.value && entry.name)
                regdoc::findValue(section, *entry.name);
        }
    }
    const std::string written = regdoc::serialize(document);
    const regdoc::Document again = regdoc::parseDocument(written, roots);
    if (regdoc::serialize(again) != written)
        __builtin_trap();
    return 0;
}
