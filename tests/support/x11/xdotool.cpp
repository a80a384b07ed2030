// xdotool run as a child process with DISPLAY set for the call.
#include "xdotool.h"

#include "child_process.h"

#include <stdexcept>

namespace testsupport {

namespace {

constexpr const char* xdotoolPath = "/usr/bin/xdotool";
constexpr auto xdotoolTimeout = std::chrono::seconds(20);

std::string number(MouseButton button) { return std::to_string(static_cast<int>(button)); }

} // namespace

Xdotool::Xdotool(std::string display) : display_(std::move(display)) {}

void Xdotool::run(const std::vector<std::string>& arguments) const
{
    ProcessOptions options;
    options.program = xdotoolPath;
    options.arguments = arguments;
    options.environment["DISPLAY"] = display_;
    const auto exitCode = runProgram(options, xdotoolTimeout);
    if (exitCode != 0) {
        std::string command = "xdotool";
        for (const std::string& argument : arguments)
            command += " " + argument;
        throw std::runtime_error(command + " failed");
    }
}

void Xdotool::mouseMove(int x, int y) const
{
    // No --sync: it waits 15 s when the pointer is already there. xdotool's
    // requests are done by the time it exits, since closing its connection
    // flushes and syncs it.
    run({"mousemove", std::to_string(x), std::to_string(y)});
}

void Xdotool::mouseDown(MouseButton button) const { run({"mousedown", number(button)}); }

void Xdotool::mouseUp(MouseButton button) const { run({"mouseup", number(button)}); }

void Xdotool::click(MouseButton button) const { run({"click", number(button)}); }

void Xdotool::wheel(int notches) const
{
    // X reports each notch as a click of button 4 (up) or 5 (down).
    if (notches == 0)
        return;
    const char* button = notches > 0 ? "4" : "5";
    run({"click", "--repeat", std::to_string(notches > 0 ? notches : -notches), button});
}

void Xdotool::key(const std::string& name) const { run({"key", name}); }

} // namespace testsupport
