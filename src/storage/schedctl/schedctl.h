#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// schedctl: month files from the command line, for administrators and
// scripts. arguments exclude the program name. Exit codes: 0 success,
// 1 failure (or, for verify, damage found), 2 bad usage (verify: unreadable
// file), 3 a refused overlap.
int runSchedctl(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);
