#pragma once

#include <functional>

// Runs a function in a forked child process and returns its exit code
// (-1 when it did not exit normally). The child leaves with _exit, so no
// test state of the parent is torn down twice.
int runInChild(const std::function<int()> &body);

// Starts the child without waiting; waitChild collects its exit code.
int startChild(const std::function<int()> &body);
int waitChild(int pid);
