// Starting a program of the installation on POSIX systems: posix_spawn of
// "./<file>" (no PATH search, no shell) with an argument list holding only
// an empty program name, the launcher's environment, and no descriptor but
// standard input, output and error.
#include "platform/program_start.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Marks one descriptor close-on-exec.
void closeOnExec(int fd)
{
    const int flags = fcntl(fd, F_GETFD);
    if (flags != -1)
        fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

// Marks every descriptor above standard error close-on-exec, so the child
// inherits only 0, 1 and 2 whatever the libraries opened.
void keepOnlyStandardDescriptors()
{
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) {
        // No /proc: walk the descriptor range instead.
        const long limit = sysconf(_SC_OPEN_MAX);
        for (int fd = 3; fd < (limit > 0 ? limit : 1024); ++fd)
            closeOnExec(fd);
        return;
    }
    const int own = dirfd(fds);
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == own || entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        closeOnExec(fd);
    }
    closedir(fds);
}

} // namespace

bool startProgram(const char* fileName)
{
    // A path relative to the working directory, never searched for.
    const std::string path = std::string("./") + fileName;

    // An empty command line: only an empty program name, no arguments.
    char emptyName[1] = {'\0'};
    char* arguments[] = {emptyName, nullptr};

    keepOnlyStandardDescriptors();
    pid_t child = 0;
    return posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

} // namespace platform
