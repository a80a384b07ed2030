// Starting a program of the installation from the working directory.
//
// Windows: CreateProcessA with the application name ".\<file>", an empty
// command line, no handle inheritance, normal priority, the launcher's
// environment and working directory; both returned handles are closed.
// Elsewhere: posix_spawn of "./<file>" (no PATH search, no shell) with an
// argument list holding only an empty program name, the launcher's
// environment, and no descriptor but standard input, output and error.
#include "platform/program_start.h"

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char** environ;
#endif

namespace platform {

#ifdef _WIN32

bool startProgram(const char* fileName)
{
    // Zeroed records, the start-up record carrying its own size.
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};

    // The command line must be writable and empty (not null).
    const std::string application = std::string(".\\") + fileName;
    char commandLine[1] = {'\0'};
    if (!CreateProcessA(application.c_str(), commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process))
        return false;

    // Keep nothing of the new process.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

#else

namespace {

// Marks every descriptor above standard error close-on-exec, so the child
// inherits only 0, 1 and 2 whatever the libraries opened.
void keepOnlyStandardDescriptors()
{
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) {
        // No /proc: walk the descriptor range instead.
        const long limit = sysconf(_SC_OPEN_MAX);
        for (int fd = 3; fd < (limit > 0 ? limit : 1024); ++fd) {
            const int flags = fcntl(fd, F_GETFD);
            if (flags != -1)
                fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
        return;
    }
    const int own = dirfd(fds);
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == own || entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const int flags = fcntl(fd, F_GETFD);
        if (flags != -1)
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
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

#endif

} // namespace platform
