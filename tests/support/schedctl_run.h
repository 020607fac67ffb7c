#pragma once

#include "schedctl/schedctl.h"

#include <sstream>
#include <string>
#include <vector>

// What the schedctl tool did with a command line: its exit code and output.
struct SchedctlOutcome {
    int code;
    std::string out, err;
};

inline SchedctlOutcome schedctl(const std::vector<std::string> &arguments)
{
    std::ostringstream out, err;
    const int code = runSchedctl(arguments, out, err);
    return { code, out.str(), err.str() };
}
