// The settings hive parser over arbitrary bytes: it must take any text in
// time linear in its size, and what it writes must read back with the same
// values in the same keys. (Lines it keeps without understanding them may
// lose a carriage return or a blank line on the way; they are not compared.)
#include "platform/registry_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Value {
    RegistryRoot root;
    regdoc::KeyPath path;
    std::string name;
    RegistryValue value;
    bool operator==(const Value &) const = default;
};

std::vector<Value> valuesOf(const regdoc::Document &document)
{
    std::vector<Value> values;
    for (const regdoc::Section &section : document.sections) {
        if (!section.understood)
            continue;
        for (const regdoc::Entry &entry : section.entries) {
            if (entry.value && entry.name) {
                if (regdoc::findValue(section, *entry.name) == nullptr)
                    __builtin_trap();
                values.push_back({ section.root, section.path, *entry.name, *entry.value });
            }
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<RegistryRoot> roots = { RegistryRoot::CurrentUser };
    const regdoc::Document document
        = regdoc::parseDocument(std::string(reinterpret_cast<const char *>(data), size), roots);
    const regdoc::Document again = regdoc::parseDocument(regdoc::serialize(document), roots);
    if (valuesOf(again) != valuesOf(document))
        __builtin_trap();
    return 0;
}
