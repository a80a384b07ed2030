// Reading the line an X server writes with -displayfd, polled against one
// deadline.
#include "display_number.h"

#include <array>

#include <poll.h>
#include <unistd.h>

namespace testsupport {

std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd request{fd, POLLIN, 0};
        // A negative timeout would make poll wait without end, so a passed deadline returns first;
        // less than 1 ms left truncates to 0 and counts as passed.
        if (left.count() <= 0 || poll(&request, 1, static_cast<int>(left.count())) <= 0)
            return {};
        std::array<char, 32> buffer{};
        const ssize_t count = read(fd, buffer.data(), buffer.size());
        // At end of file, digits without their newline are dropped, as the number may be
        // incomplete.
        if (count <= 0)
            return {};
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    // Reads of "1" and then "2\n" give "12", without the newline.
    return text.substr(0, text.find('\n'));
}

} // namespace testsupport
