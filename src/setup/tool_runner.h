#pragma once

#include <string>
#include <vector>

// Runs a desktop tool (update-mime-database, xdg-mime, ...) and waits for it.
namespace toolrunner {

struct Result {
    int exitCode = -1; // 127 when the program could not be started
    std::string output; // standard output and standard error together
    bool ok() const { return exitCode == 0; }
};

Result run(const std::string &program, const std::vector<std::string> &arguments);
// Whether a program can be found in PATH (or at its path).
bool available(const std::string &program);

} // namespace toolrunner
