// Windows has none of the POSIX tools the tests ask for: no FIFOs at a
// path, no root, no per-process file size limit.
#include "system_tools.h"

#include <stdexcept>

namespace testsupport {

const System testSystem = System::windows;

bool makeFifo(const std::filesystem::path&) { return false; }

void releaseFifoReader(const std::filesystem::path&)
{
    // No FIFO can be made, so no reader waits on one.
}

bool runningAsRoot() { return false; }

void withFileSizeLimit(std::uintmax_t, const std::function<void()>&)
{
    throw std::runtime_error("withFileSizeLimit: Windows has no limit on the size of a process's files");
}

} // namespace testsupport
