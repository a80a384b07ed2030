// Finding one line of a printed report, for the reporter's tests.
#pragma once

#include <sstream>
#include <string>

namespace bench::report {

/// The line of `text` that starts with `start`, or "" when none does.
inline std::string lineStarting(const std::string& text, const std::string& start)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

} // namespace bench::report
