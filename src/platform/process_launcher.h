#pragma once

#include <string>
#include <vector>

// Starting other programs without waiting for them: the child is detached
// (its own session, reaped at once), so it outlives us and leaves no zombie.
namespace processlauncher {

// Starts program (looked up in PATH when it has no "/") with its arguments.
// True once the program is running; false when it could not be started.
bool startDetached(const std::string &program, const std::vector<std::string> &arguments);

// Opens a file, folder or web address with the desktop's default handler.
bool openWithDefaultHandler(const std::string &target);

// Starts a program with administrator rights (through pkexec).
bool startElevated(const std::string &program, const std::vector<std::string> &arguments);

} // namespace processlauncher
