// Starting a window manager on a test's display and waiting until it runs:
// a manager announces itself by setting _NET_SUPPORTING_WM_CHECK on the root
// window once it has taken the display over.
#include "window_manager.h"

#include "polling.h"
#include "x_display.h"

#include <stdexcept>

namespace testsupport {

namespace {

// metacity and openbox announce themselves within a second on an idle machine.
constexpr StartLimits announceLimits{5s, 30s};

// The root names a check window, and that window names itself.
bool announced(XDisplay& x)
{
    const std::vector<long> check = x.property32(x.root(), "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1)
        return false;
    const std::vector<long> self = x.property32(static_cast<XWindowId>(check[0]), "_NET_SUPPORTING_WM_CHECK");
    return self.size() == 1 && self[0] == check[0];
}

} // namespace

WindowManager::WindowManager(const std::string& program, const std::string& display,
                             const std::filesystem::path& outputFile)
    : program_(program)
{
    // Started on the display, replacing any manager already there.
    ProcessOptions options;
    options.program = std::filesystem::path("/usr/bin") / program;
    options.arguments = {"--replace"};
    options.environment["DISPLAY"] = display;
    options.outputFile = outputFile;
    process_ = std::make_unique<ChildProcess>(options);

    // Up once it has announced itself; a manager that ended never will.
    XDisplay x(display);
    const auto settled = [&] { return announced(x) || !process_->running(); };
    const bool up = waitForStart(program, announceLimits, settled, 20ms);
    if (!up || !process_->running())
        throw std::runtime_error(program + " did not take over display " + display);
}

} // namespace testsupport
