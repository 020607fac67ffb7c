#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// schedctl: month files from the command line, for administrators and
// scripts. arguments exclude the program name. Exit codes: 0 success,
// 1 failure (or, for verify, damage found), 2 bad usage (verify: unreadable
// file), 3 a refused overlap.
int runSchedctl(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

// A command a program adds to the tool: its name, its usage text (the first
// line joins the tool's own list) and what it does, with the tool's exit codes.
struct SchedctlCommand {
    std::string name;
    std::string usage;
    std::function<int(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)> run;
};

int runSchedctl(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err,
    const std::vector<SchedctlCommand> &more);
