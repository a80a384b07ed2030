// Xvfb on a free display number (see x_server_process.h), quiet: no input,
// its output discarded.
#include "xvfb_server.h"

namespace testsupport {

namespace {

constexpr const char* xvfbPath = "/usr/bin/Xvfb";
// Xvfb accepts clients within a second on an idle machine.
constexpr StartLimits readyLimits{3s, 30s};

// The server's arguments after -displayfd.
std::vector<std::string> xvfbArguments(unsigned int width, unsigned int height,
                                       LastClientLeaves lastClientLeaves)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments{"-screen", "0", screen, "-nolisten", "tcp"};
    if (lastClientLeaves == LastClientLeaves::keepRunning)
        arguments.push_back("-noreset");
    return arguments;
}

} // namespace

XvfbServer::XvfbServer(unsigned int width, unsigned int height, LastClientLeaves lastClientLeaves)
    : server_("Xvfb", xvfbPath, xvfbArguments(width, height, lastClientLeaves), {}, readyLimits)
    , width_(width)
    , height_(height)
{}

} // namespace testsupport
