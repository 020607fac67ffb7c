#pragma once

#include "storage/date_time.h"

#include <string>
#include <string_view>

// What the program was asked to do at start, worked out from its command
// line: the program's arguments joined by single spaces, taken verbatim.
struct StartRequest {
    enum class Kind {
        None, // start with no group
        Setup, // "/setup": open the program folder, then exit
        Uninstall, // "/uninstall": show the uninstall notice, then exit
        Export, // "/export ARG": command-line CSV export, then exit
        Group, // open groupPath
        MonthFile, // open groupPath at the 1st of the month of a ".sch" file
        Cascade, // open groupPath in the list mode at date
    };

    Kind kind = Kind::None;
    std::string groupPath;
    std::string exportArgument;
    // MonthFile: the 1st of the file's month (invalid when its name holds no
    // real month); Cascade: the date of the line (null when it has none).
    DateTime date = DateTime::null();

    bool operator==(const StartRequest &) const = default;
};

// groupSetting is the group to open when the command line is empty.
StartRequest interpretCommandLine(std::string_view text, std::string_view groupSetting);

// The date texts of start lines and other stored values: "yyyymm", "yyyymmdd"
// or "yyyymmddhhmm[ss]"; each piece is read as a decimal prefix (anything
// else reads as 0). Empty text gives a null date; pieces out of range give an
// invalid one.
DateTime parseDateText(std::string_view text);
