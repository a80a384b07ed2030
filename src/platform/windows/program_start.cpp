// Starting a program of the installation on Windows: CreateProcessA with the
// application name ".\<file>", an empty command line, no handle inheritance,
// normal priority, the launcher's environment and working directory; both
// returned handles are closed.
#include "platform/program_start.h"

#include "platform/windows/handle.h"

#include <string>

namespace platform {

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
    native::Handle(process.hProcess).close();
    native::Handle(process.hThread).close();
    return true;
}

} // namespace platform
