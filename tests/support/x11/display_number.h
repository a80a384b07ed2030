// The display number an X server writes to the descriptor given with
// -displayfd once it accepts connections: both the number and the sign that
// the server is ready. Used by the test servers (Xvfb, Xorg).
#pragma once

#include <chrono>
#include <string>

namespace testsupport {

/// Reads the display number from `fd`, waiting at most `timeout`; empty on
/// timeout, or when the server ends first (closing its end).
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout);

} // namespace testsupport
