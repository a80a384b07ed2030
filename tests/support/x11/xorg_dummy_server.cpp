// Xorg with the dummy driver, started with -displayfd (see
// x_server_process.h), then laid out with xrandr.
//
// The server runs as root and so could touch the machine it runs on; its
// configuration keeps it to itself: no input devices are added from the
// system (no keyboard or mouse of the machine's), the current virtual
// terminal is shared instead of switched to (-sharevts, -novtswitch), and it
// stays in the test's session (-keeptty), so it is not cut loose from it.
#include "xorg_dummy_server.h"

#include "files.h"
#include "x_client.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <unistd.h>

namespace testsupport {

namespace {

constexpr const char* xorgPath = "/usr/bin/Xorg";
constexpr const char* dummyDriverPath = "/usr/lib/xorg/modules/drivers/dummy_drv.so";
constexpr const char* xrandrPath = "/usr/bin/xrandr";
// The dummy driver has sixteen outputs, DUMMY0 … DUMMY15.
constexpr std::size_t outputCount = 16;
// Xorg accepts clients in about a second on an idle machine.
constexpr StartLimits readyLimits{5s, 30s};
constexpr auto xrandrTimeout = std::chrono::seconds(20);

std::string outputName(std::size_t index) { return "DUMMY" + std::to_string(index); }

std::string modeName(const Monitor& monitor)
{
    return std::to_string(monitor.width) + "x" + std::to_string(monitor.height);
}

// The configuration: one dummy device with room for the whole layout, a
// monitor that accepts any timing, and a screen whose virtual size (the
// largest the RandR screen may grow to) holds every monitor. Input devices
// of the machine are never added.
std::string configuration(unsigned int virtualWidth, unsigned int virtualHeight)
{
    std::ostringstream text;
    text << "Section \"ServerFlags\"\n"
            "    Option \"AutoAddDevices\" \"false\"\n"
            "    Option \"AutoEnableDevices\" \"false\"\n"
            "    Option \"DontVTSwitch\" \"true\"\n"
            "    Option \"DontZap\" \"true\"\n"
            "EndSection\n"
            "Section \"Device\"\n"
            "    Identifier \"dummy\"\n"
            "    Driver \"dummy\"\n"
            "    VideoRam 512000\n"
            "EndSection\n"
            "Section \"Monitor\"\n"
            "    Identifier \"monitor\"\n"
            "    HorizSync 5.0 - 1000.0\n"
            "    VertRefresh 5.0 - 200.0\n"
            "EndSection\n"
            "Section \"Screen\"\n"
            "    Identifier \"screen\"\n"
            "    Device \"dummy\"\n"
            "    Monitor \"monitor\"\n"
            "    DefaultDepth 24\n"
            "    SubSection \"Display\"\n"
            "        Depth 24\n"
            "        Virtual "
         << virtualWidth << " " << virtualHeight
         << "\n"
            "    EndSubSection\n"
            "EndSection\n";
    return text.str();
}

// xrandr's arguments that define a mode of `width` × `height` the driver
// lacks: simple blanking at 30 Hz, which keeps the pixel clock of large
// modes low (the monitor section accepts any rate from 5 Hz).
std::vector<std::string> newModeArguments(const Monitor& monitor)
{
    const unsigned int w = monitor.width;
    const unsigned int h = monitor.height;
    const unsigned int totalWidth = w + 160;
    const unsigned int totalHeight = h + 40;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.3f", totalWidth * static_cast<double>(totalHeight) * 30 / 1e6);
    return {"--newmode",
            modeName(monitor),
            clock,
            std::to_string(w),
            std::to_string(w + 48),
            std::to_string(w + 80),
            std::to_string(totalWidth),
            std::to_string(h),
            std::to_string(h + 3),
            std::to_string(h + 8),
            std::to_string(totalHeight),
            "+hsync",
            "-vsync"};
}

// What `xrandr --query` says about the outputs: each output's modes by name,
// and whether it shows a picture now.
struct OutputState {
    std::set<std::string> modes;
    bool active = false;
};

std::map<std::string, OutputState> parseQuery(const std::string& text)
{
    // "DUMMY0 connected primary 2048x1536+0+0 0mm x 0mm", then its modes
    // indented: "   1920x1080     59.96".
    static const std::regex outputLine(R"(^(\S+) (?:dis)?connected\b(.*)$)");
    static const std::regex geometry(R"(\b\d+x\d+[+-]\d+[+-]\d+\b)");
    static const std::regex modeLine(R"(^\s+(\S+)\s+\d)");
    std::map<std::string, OutputState> outputs;
    OutputState* current = nullptr;
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, outputLine)) {
            current = &outputs[match[1]];
            const std::string rest = match[2];
            current->active = std::regex_search(rest, geometry);
        } else if (current != nullptr && std::regex_search(line, match, modeLine)) {
            current->modes.insert(match[1]);
        } else if (!line.empty() && line[0] != ' ' && line[0] != '\t') {
            current = nullptr;
        }
    }
    return outputs;
}

} // namespace

std::string toString(const Monitor& monitor)
{
    return modeName(monitor) + (monitor.x < 0 ? "" : "+") + std::to_string(monitor.x)
           + (monitor.y < 0 ? "" : "+") + std::to_string(monitor.y) + (monitor.primary ? " primary" : "");
}

std::string toString(const std::vector<Monitor>& monitors)
{
    std::string text;
    for (const Monitor& monitor : monitors)
        text += (text.empty() ? "" : "; ") + toString(monitor);
    return text.empty() ? "no monitors" : text;
}

std::pair<unsigned int, unsigned int> screenSizeFor(const std::vector<Monitor>& monitors)
{
    unsigned int width = 0;
    unsigned int height = 0;
    for (const Monitor& monitor : monitors) {
        if (monitor.x < 0 || monitor.y < 0 || monitor.width == 0 || monitor.height == 0)
            throw std::invalid_argument("monitors lie right of and below the origin: " + toString(monitor));
        width = std::max(width, static_cast<unsigned int>(monitor.x) + monitor.width);
        height = std::max(height, static_cast<unsigned int>(monitor.y) + monitor.height);
    }
    return {width, height};
}

std::optional<std::string> XorgDummyServer::unavailableReason()
{
    if (geteuid() != 0)
        return "Xorg with the dummy driver runs as root only; this test runs as uid "
               + std::to_string(geteuid());
    for (const char* file : {xorgPath, xrandrPath})
        if (access(file, X_OK) != 0)
            return std::string(file) + " is missing (packages xserver-xorg-core, x11-xserver-utils)";
    if (access(dummyDriverPath, R_OK) != 0)
        return std::string(dummyDriverPath) + " is missing (package xserver-xorg-video-dummy)";
    return std::nullopt;
}

XorgDummyServer::XorgDummyServer(const std::vector<Monitor>& monitors) : monitors_(monitors)
{
    if (monitors.empty() || monitors.size() > outputCount)
        throw std::invalid_argument("a layout has 1 to 16 monitors");
    if (std::count_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; }) != 1)
        throw std::invalid_argument("a layout has exactly one primary monitor: " + toString(monitors));

    // The screen's largest size: the layout's bounding box, its width a
    // multiple of 8 as the driver wants its line length.
    const auto [width, height] = screenSizeFor(monitors);
    const std::filesystem::path config = folder_.path() / "xorg.conf";
    writeBytes(config, configuration((width + 7) / 8 * 8, height));

    // No input, output to a file of its own; the number on descriptor 3.
    const std::filesystem::path output = folder_.path() / "xorg-output.txt";
    const std::vector<std::string> arguments{"-config",
                                             config.string(),
                                             "-noreset",
                                             "-nolisten",
                                             "tcp",
                                             "-logfile",
                                             (folder_.path() / "xorg.log").string(),
                                             "-sharevts",
                                             "-novtswitch",
                                             "-keeptty"};
    try {
        server_.emplace("Xorg", xorgPath, arguments, output, readyLimits);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + "; its output:\n"
                                 + readBytes(output).value_or("") + "\nits log:\n" + log());
    }
    display_ = server_->display();

    // A layout that fails stops the server: server_ is destroyed with the
    // half-made object.
    layOut();
}

const Monitor& XorgDummyServer::primary() const
{
    return *std::find_if(monitors_.begin(), monitors_.end(), [](const Monitor& m) { return m.primary; });
}

std::string XorgDummyServer::xrandr(const std::vector<std::string>& arguments)
{
    return runXClient(xrandrPath, arguments, display_, folder_.path(), xrandrTimeout);
}

void XorgDummyServer::layOut()
{
    std::map<std::string, OutputState> outputs = parseQuery(xrandr({"--query"}));
    std::set<std::string> known;
    for (const auto& [name, state] : outputs)
        known.insert(state.modes.begin(), state.modes.end());

    // Sizes the driver has no mode for are defined first, one per call (a
    // call takes one --newmode); then each output gets its monitor's mode, in
    // one call: --output … --mode finds only modes the output already has.
    std::vector<std::string> addModes;
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        const std::string mode = modeName(monitors_[i]);
        if (!known.contains(mode)) {
            xrandr(newModeArguments(monitors_[i]));
            known.insert(mode);
        }
        if (!outputs[outputName(i)].modes.contains(mode)) {
            addModes.insert(addModes.end(), {"--addmode", outputName(i), mode});
            outputs[outputName(i)].modes.insert(mode);
        }
    }
    if (!addModes.empty())
        xrandr(addModes);

    // Every output in one call, with the screen's size: set one at a time,
    // an output placed away from the origin can fall back to 0,0 silently.
    unsigned int width = 0;
    unsigned int height = 0;
    for (const Monitor& monitor : monitors_) {
        width = std::max(width, static_cast<unsigned int>(monitor.x) + monitor.width);
        height = std::max(height, static_cast<unsigned int>(monitor.y) + monitor.height);
    }
    std::vector<std::string> layout{"--fb", std::to_string(width) + "x" + std::to_string(height)};
    for (std::size_t i = 0; i < outputCount; ++i) {
        if (i < monitors_.size()) {
            const Monitor& monitor = monitors_[i];
            layout.insert(layout.end(), {"--output", outputName(i), "--mode", modeName(monitor), "--pos",
                                         std::to_string(monitor.x) + "x" + std::to_string(monitor.y)});
            if (monitor.primary)
                layout.push_back("--primary");
        } else if (outputs[outputName(i)].active) {
            layout.insert(layout.end(), {"--output", outputName(i), "--off"});
        }
    }
    xrandr(layout);

    // The server's own account of where each monitor is, in any order.
    std::vector<Monitor> reported = listMonitors();
    std::vector<Monitor> wanted = monitors_;
    const auto order = [](const Monitor& a, const Monitor& b) {
        return std::tie(a.x, a.y, a.width, a.height, a.primary)
               < std::tie(b.x, b.y, b.width, b.height, b.primary);
    };
    std::sort(reported.begin(), reported.end(), order);
    std::sort(wanted.begin(), wanted.end(), order);
    if (reported != wanted)
        throw std::runtime_error("xrandr laid out " + toString(reported) + " instead of " + toString(wanted));
}

std::vector<Monitor> XorgDummyServer::listMonitors()
{
    // " 0: +*DUMMY0 1920/508x1080/286+1920+0  DUMMY0": '*' marks the
    // primary; sizes in pixels, then millimetres; the offsets signed.
    static const std::regex line(R"(^\s*\d+: [+]?([*]?)\S+ (\d+)/\d+x(\d+)/\d+([+-]\d+)([+-]\d+))");
    std::vector<Monitor> monitors;
    std::istringstream lines(xrandr({"--listmonitors"}));
    std::string text;
    std::smatch match;
    while (std::getline(lines, text)) {
        if (!std::regex_search(text, match, line))
            continue;
        monitors.push_back(Monitor{std::stoi(match[4]), std::stoi(match[5]),
                                   static_cast<unsigned int>(std::stoul(match[2])),
                                   static_cast<unsigned int>(std::stoul(match[3])), match[1] == "*"});
    }
    return monitors;
}

std::string XorgDummyServer::log() const { return readBytes(folder_.path() / "xorg.log").value_or(""); }

} // namespace testsupport
