/*
 * Forks children that run a function and leave with _exit of its result; waitChild reaps one.
 */
#include "support/child_process.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

int startChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int waitChild(int pid)
{
    if (pid < 0)
        return -1;
    int status = 0;
    // Retries after EINTR; a child killed by a signal yields -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runInChild(const std::function<int()> &body)
{
    return waitChild(startChild(body));
}
