// The CSV import's reader over arbitrary bytes: the lines of a file and what
// each asks for, with the properties that an accepted line has valid times
// in order, and that a file of more lines than the limit is refused whole.
#include "app/outputs/csv_import.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::optional<std::vector<std::string>> lines = CsvImport::splitLines(bytes);
    if (!lines)
        return 0;
    if (lines->size() > static_cast<size_t>(CsvImport::kMaxLines))
        __builtin_trap();
    for (const std::string &line : *lines) {
        const CsvImport::ParsedLine parsed = CsvImport::parseLine(line);
        if (parsed.outcome != CsvImport::ParsedLine::Outcome::Ok)
            continue;
        if (!parsed.start.isValid() || !parsed.end.isValid() || parsed.end < parsed.start)
            __builtin_trap();
        const auto start = parsed.start.fields();
        if (!start || start->year < 1600 || start->year > 2400)
            __builtin_trap();
    }
    return 0;
}
