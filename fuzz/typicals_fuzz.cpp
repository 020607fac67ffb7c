// The typical-schedule reader over arbitrary bytes, with the property that
// a list read completely is written back and read again unchanged; and the
// text readers of holiday and type files, which take any bytes too.
#include "group/holiday_file.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<TypicalSchedules::Entry> entries;
    if (TypicalSchedules::parse(bytes, entries)) {
        TypicalSchedules typicals;
        typicals.setEntries(entries);
        std::vector<TypicalSchedules::Entry> again;
        if (!TypicalSchedules::parse(typicals.serialized(), again) || again != entries)
            __builtin_trap();
        typicals.lastNonEmpty();
    }

    const HolidayFile holidays = HolidayFile::parse(bytes);
    const HolidayFile written = HolidayFile::parse(holidays.formatted());
    if (written.yearly != holidays.yearly || written.dated != holidays.dated
        || written.yearlyExclusions != holidays.yearlyExclusions
        || written.datedExclusions != holidays.datedExclusions || written.weekendsOff != holidays.weekendsOff
        || written.builtInOff != holidays.builtInOff)
        __builtin_trap();
    TypePalette palette;
    palette.parse(bytes);
    for (uint32_t colour : palette.colours())
        palette.describeColour(colour);
    return 0;
}
