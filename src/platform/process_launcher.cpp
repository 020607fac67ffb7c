/*
 * Launches programs through a double fork and does not wait for them. The first child starts a new
 * session, forks again and exits at once so the parent can reap it. The grandchild execs the
 * program. A close-on-exec pipe tells the parent whether that exec succeeded. The xdg-open and
 * pkexec helpers only put their launcher in front of the argument list.
 */
#include "platform/process_launcher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace processlauncher {

bool startDetached(const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    // execvp needs a null-terminated array, built here before the fork so the child needs no
    // allocation.
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads nothing.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        // The first child's exit code reports only whether the second fork worked.
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        ::execvp(argv[0], argv.data());
        const int error = errno;
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int execError = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // n is 0 only when every write end closed without data, which means the exec succeeded. A
    // failed exec sends its errno, making n positive and the result false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

bool openWithDefaultHandler(const std::string &target)
{
    return startDetached("xdg-open", { target });
}

bool startElevated(const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<std::string> all { program };
    all.insert(all.end(), arguments.begin(), arguments.end());
    return startDetached("pkexec", all);
}

} // namespace processlauncher
