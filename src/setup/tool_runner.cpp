/*
 * Starts an external program with fork and execvp, gives it /dev/null as input and collects its
 * standard output and standard error through one pipe, then waits for it and reports the exit
 * code. available searches PATH the way execvp does, so a caller can check for a program before
 * running it.
 */
#include "setup/tool_runner.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace toolrunner {

Result run(const std::string &program, const std::vector<std::string> &arguments)
{
    Result result;
    std::vector<char *> argv;
    // The pointers borrow from program and arguments, which stay alive until execvp replaces the
    // child's image.
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the program; the dup2 copies on fds 1 and
    // 2 do not carry the flag, so only those survive the exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return result;
    }
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            ::dup2(devNull, 0);
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            // Past 1 MiB the output is dropped but reading goes on, so the child never blocks on a
            // full pipe before it exits.
            if (result.output.size() < 1 << 20)
                result.output.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A program ended by a signal reports -1; a failed exec reports 127 through _exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool available(const std::string &program)
{
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0;
    const char *path = std::getenv("PATH");
    // An unset or empty PATH falls back to a fixed list of folders.
    std::istringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        const std::string candidate = folder + "/" + program;
        struct stat info { };
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && ::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

} // namespace toolrunner
