#pragma once

#include <string>

class Registry;

// Steps of the board's start that need no window.
namespace startup {

// The month file start: "D/sales202607.sch" names "D/sales.GROUP", found in
// its folder whatever the letter case; empty when there is no such file.
std::string existingGroupFile(const std::string &groupPath);

// Tells other programs where the board is installed (machine-wide; quietly
// skipped without the right to write there).
void registerProgramLocation(
    Registry &registry, const std::string &programPath, const std::string &programFolder);

// Whether to warn that the program itself was started over the network.
bool startedOverNetwork(const std::string &programPath, int onServerSetting);

} // namespace startup
