// The POSIX tools of the tests: mkfifo, a non-blocking open to release a
// FIFO's reader, the effective user id, RLIMIT_FSIZE with SIGXFSZ ignored.
#include "system_tools.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

const System testSystem = System::posix;

bool makeFifo(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

void releaseFifoReader(const std::filesystem::path& path)
{
    // Opening for writing without waiting fails when no reader has it open.
    if (const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
        close(fd);
}

bool runningAsRoot() { return geteuid() == 0; }

void withFileSizeLimit(std::uintmax_t bytes, const std::function<void()>& action)
{
    // The limit, with the signal that a write past it would raise ignored.
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        throw std::runtime_error("withFileSizeLimit: cannot read the file size limit");
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &small);

    // The action, then the limit and the signal as they were, also when it
    // throws.
    struct Restore {
        const rlimit& limit;
        decltype(previousHandler) handler;
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore{saved, previousHandler};
    action();
}

} // namespace testsupport
