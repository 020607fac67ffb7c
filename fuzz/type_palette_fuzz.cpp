// The type colour file reader over arbitrary bytes, with the property that
// a palette written out reads back the same.
#include "group/type_palette.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    TypePalette palette;
    palette.parse(bytes);
    for (uint32_t colour : palette.colours()) {
        palette.typeName(colour);
        palette.describeColour(colour);
    }
    // Names holding a line end or a tab cannot be written back as they are.
    for (const std::string &name : palette.names()) {
        if (name.find_first_of("\r\n\t") != std::string::npos)
            return 0;
    }
    TypePalette again;
    again.parse(palette.formatted());
    if (again.names() != palette.names() || again.colours() != palette.colours()
        || again.showPalette() != palette.showPalette())
        __builtin_trap();
    return 0;
}
