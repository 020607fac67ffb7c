#pragma once

#include "schedctl/schedctl.h"

#include <iosfwd>
#include <string>
#include <vector>

// The outputs of the board for scripts, as schedctl commands: the CSV import
// and the HTML list, by the same code as the window's commands.
namespace outputcommands {

// schedctl import FILE.group MEMBERCODE FILE.csv: one result line per input
// line on out; 0 when every line was registered, 1 when any was not, 2 on
// bad usage, an unreadable group or file, or a refused member.
int runImport(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

// schedctl html FILE.group YYYYMM [DD] OUT.html: the month's (or the day's)
// list; 0 written, 1 the file could not be written, 2 bad usage or an
// unreadable group.
int runHtml(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

std::vector<SchedctlCommand> schedctlCommands();

} // namespace outputcommands
