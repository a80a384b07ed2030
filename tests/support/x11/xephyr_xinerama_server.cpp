// Xephyr with Xinerama and without RandR, nested in an Xvfb of its own, both
// started with -displayfd (see x_server_process.h), then checked with
// xdpyinfo.
#include "xephyr_xinerama_server.h"

#include "files.h"
#include "x_client.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

namespace {

constexpr const char* xephyrPath = "/usr/bin/Xephyr";
constexpr const char* xdpyinfoPath = "/usr/bin/xdpyinfo";
// Xephyr accepts clients within a second on an idle machine.
constexpr StartLimits readyLimits{5s, 30s};
constexpr auto xdpyinfoTimeout = std::chrono::seconds(20);

// Xephyr's arguments after -displayfd: each screen placed on the Xinerama
// desktop by the -origin before it, Xinerama on, RandR left out, the host's
// keyboard and mouse not grabbed.
std::vector<std::string> xephyrArguments(const std::vector<Monitor>& heads)
{
    std::vector<std::string> arguments{"-no-host-grab"};
    for (const Monitor& head : heads)
        arguments.insert(arguments.end(),
                         {"-origin", std::to_string(head.x) + "," + std::to_string(head.y), "-screen",
                          std::to_string(head.width) + "x" + std::to_string(head.height)});
    arguments.insert(arguments.end(), {"+xinerama", "-extension", "RANDR", "-noreset", "-nolisten", "tcp"});
    return arguments;
}

// The Xinerama screens in xdpyinfo's report ("  head #1: 1024x768 @ 1280,0"),
// in its order, the first marked primary.
std::vector<Monitor> parseHeads(const std::string& text)
{
    static const std::regex line(R"(^\s*head #\d+: (\d+)x(\d+) @ (-?\d+),(-?\d+))");
    std::vector<Monitor> heads;
    std::istringstream lines(text);
    std::string entry;
    std::smatch match;
    while (std::getline(lines, entry)) {
        if (!std::regex_search(entry, match, line))
            continue;
        heads.push_back(Monitor{std::stoi(match[3]), std::stoi(match[4]),
                                static_cast<unsigned int>(std::stoul(match[1])),
                                static_cast<unsigned int>(std::stoul(match[2])), heads.empty()});
    }
    return heads;
}

// True when xdpyinfo's list of extensions names RandR ("    RANDR").
bool listsRandr(const std::string& text)
{
    static const std::regex line(R"((^|\n)\s+RANDR(\s|$))");
    return std::regex_search(text, line);
}

} // namespace

std::optional<std::string> XephyrXineramaServer::unavailableReason()
{
    if (access(xephyrPath, X_OK) != 0)
        return std::string(xephyrPath) + " is missing (package xserver-xephyr)";
    if (access(xdpyinfoPath, X_OK) != 0)
        return std::string(xdpyinfoPath) + " is missing (package x11-utils)";
    return std::nullopt;
}

XephyrXineramaServer::XephyrXineramaServer(const std::vector<Monitor>& heads) : heads_(heads)
{
    if (heads.empty() || !heads.front().primary
        || std::count_if(heads.begin(), heads.end(), [](const Monitor& m) { return m.primary; }) != 1)
        throw std::invalid_argument("Xinerama's first screen, and only it, is the primary: "
                                    + toString(heads));

    // The host holds the whole layout, though nothing looks at it.
    const auto [width, height] = screenSizeFor(heads);
    host_.emplace(width, height);

    const std::filesystem::path output = folder_.path() / "xephyr-output.txt";
    try {
        server_.emplace("Xephyr", xephyrPath, xephyrArguments(heads), output, readyLimits,
                        std::map<std::string, std::string>{{"DISPLAY", host_->display()}});
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + "; its output:\n"
                                 + readBytes(output).value_or(""));
    }
    display_ = server_->display();

    // The server's own account of its screens, in Xinerama's order; a
    // mismatch stops both servers with the half-made object.
    const std::vector<Monitor> reported = listHeads();
    if (reported != heads_)
        throw std::runtime_error("Xephyr laid out " + toString(reported) + " instead of " + toString(heads_));
}

std::string XephyrXineramaServer::xdpyinfo(const std::vector<std::string>& arguments)
{
    return runXClient(xdpyinfoPath, arguments, display_, folder_.path(), xdpyinfoTimeout);
}

std::vector<Monitor> XephyrXineramaServer::listHeads()
{
    const std::string report = xdpyinfo({"-queryExtensions", "-ext", "XINERAMA"});
    if (listsRandr(report))
        throw std::runtime_error("the server offers RandR, whose monitors would be taken first:\n" + report);
    return parseHeads(report);
}

} // namespace testsupport
