// The holiday file reader over arbitrary bytes, with the property that what
// it read is written back and read again unchanged.
#include "group/holiday_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const HolidayFile holidays = HolidayFile::parse(bytes);
    const HolidayFile written = HolidayFile::parse(holidays.formatted());
    if (written.yearly != holidays.yearly || written.dated != holidays.dated
        || written.yearlyExclusions != holidays.yearlyExclusions
        || written.datedExclusions != holidays.datedExclusions || written.weekendsOff != holidays.weekendsOff
        || written.builtInOff != holidays.builtInOff)
        __builtin_trap();
    return 0;
}
