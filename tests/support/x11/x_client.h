// Running one of X's own command-line clients (xrandr, xdpyinfo) on a test's
// display to its end, for the servers that lay themselves out or check their
// layout with one.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// Runs the X client `program` with `arguments` on `display` until it ends,
/// its output kept in files in `folder`; what it printed on standard output.
/// Throws std::runtime_error naming the command and what it printed on
/// standard error when it fails or outlives `timeout`.
std::string runXClient(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::string& display, const std::filesystem::path& folder,
                       std::chrono::milliseconds timeout);

} // namespace testsupport
