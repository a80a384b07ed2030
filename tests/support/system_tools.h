// What the system the tests run on lets them make, for the cases that only
// one system can set up: FIFOs, a limit on the size of the files a process
// writes, and whether the tests run as root. Symbolic links, /dev and /proc
// are POSIX tools here too: a case that needs them asks testSystem first.
// Each system's answers are in posix/ or windows/ beside this file, one of
// which CMake builds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace testsupport {

/// The systems the tests are built for.
enum class System {
    posix,   ///< Linux: symbolic links anyone may make, FIFOs, /dev and /proc, file modes
    windows, ///< Windows (under Wine): none of those
};

/// The system the tests are built for.
extern const System testSystem;

/// Makes a FIFO at `path`, readable and writable by its owner. False when it
/// could not be made, or on a system without FIFOs.
bool makeFifo(const std::filesystem::path& path);

/// Opens the FIFO at `path` for writing without waiting and closes it again,
/// so that a reader blocked on it sees an end. Does nothing when no reader
/// has it open, or on a system without FIFOs.
void releaseFifoReader(const std::filesystem::path& path);

/// True when the tests run as root, who may read and write any file
/// whatever its mode; always false on Windows.
bool runningAsRoot();

/// Runs `action` while no file that this process writes may grow past
/// `bytes` (a write beyond fails, as on a full disk, instead of ending the
/// process with SIGXFSZ); the limit is lifted again after it. Throws
/// std::runtime_error on a system without such a limit.
void withFileSizeLimit(std::uintmax_t bytes, const std::function<void()>& action);

} // namespace testsupport
