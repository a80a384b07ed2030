// Starting a window manager on a test's display and waiting until it is ready
// to manage a new window.
//
// A manager announces itself by setting _NET_SUPPORTING_WM_CHECK on the root
// window once it has taken the display over, but that comes before it is
// ready: openbox announces itself early in its start, then reads the X events
// already pending for it into a queue of its own, which its main loop only
// looks at when further events arrive. A window mapped in that gap stays
// unmapped until some other event reaches openbox; on a test's display none
// does, and SFML's window constructor waits forever for its window to show.
//
// So the manager counts as running once it has managed a window of our own:
// listed it in _NET_CLIENT_LIST and, once we destroyed it, dropped it again.
// Both steps are needed: a manager lists the windows already mapped when it
// starts before its main loop runs, but drops one only from its main loop.
// Our window can fall into the gap itself, so every look while it waits
// nudges the manager with a property change on the root. One nudge is not
// enough: one that arrives while openbox is still starting ends up in its
// queue with the rest.
#include "window_manager.h"

#include "polling.h"
#include "x_display.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

// metacity and openbox manage a first window within a second on an idle machine.
constexpr StartLimits readinessLimits{5s, 30s};

// The root names a check window, and that window names itself.
bool announced(XDisplay& x)
{
    const std::vector<long> check = x.property32(x.root(), "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1)
        return false;
    const std::vector<long> self = x.property32(static_cast<XWindowId>(check[0]), "_NET_SUPPORTING_WM_CHECK");
    return self.size() == 1 && self[0] == check[0];
}

// The manager lists `window` among the windows it manages.
bool listed(XDisplay& x, XWindowId window)
{
    const std::vector<long> clients = x.property32(x.root(), "_NET_CLIENT_LIST");
    return std::find(clients.begin(), clients.end(), static_cast<long>(window)) != clients.end();
}

// A plain top-level window of the test's own, on a connection of its own,
// for the manager to manage once; and the nudge on the root. Its requests
// cannot fail: they touch only the root and the window itself.
class ReadinessWindow {
public:
    explicit ReadinessWindow(const std::string& display)
    {
        display_ = XOpenDisplay(display.c_str());
        if (display_ == nullptr)
            throw std::runtime_error("cannot open X display " + display);
        nudgeAtom_ = XInternAtom(display_, "_QUORVEL_WINDOW_MANAGER_NUDGE", False);
    }
    // Closing the connection destroys the window, should it still exist.
    ~ReadinessWindow() { XCloseDisplay(display_); }
    ReadinessWindow(const ReadinessWindow&) = delete;
    ReadinessWindow& operator=(const ReadinessWindow&) = delete;

    // Creates the window and maps it, which asks the manager to manage it.
    // It takes no input, so the manager never focuses it: openbox would
    // otherwise leave _NET_ACTIVE_WINDOW naming it once it is gone, an id
    // that the next client's first window can get.
    XWindowId map()
    {
        const Window root = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root, 0, 0, 64, 64, 0, 0, 0);
        XStoreName(display_, window_, "Window manager readiness");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = False;
        XSetWMHints(display_, window_, &hints);
        XMapWindow(display_, window_);
        XFlush(display_);
        return window_;
    }

    // Destroys the window; the manager then drops it.
    void destroy()
    {
        XDestroyWindow(display_, window_);
        XFlush(display_);
    }

    // Two property events on the root, which every manager watches: one more
    // event reaching a manager whose main loop waits on events it has queued
    // already. The property is set and deleted again, so nothing is left.
    void nudge()
    {
        const Window root = DefaultRootWindow(display_);
        const long value = 1;
        XChangeProperty(display_, root, nudgeAtom_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XDeleteProperty(display_, root, nudgeAtom_);
        XFlush(display_);
    }

private:
    Display* display_ = nullptr;
    Atom nudgeAtom_ = None;
    Window window_ = None;
};

// How far a manager has come towards managing a new window.
enum class Readiness {
    starting,  // not announced yet
    announced, // announced; our window mapped, not listed yet
    listed,    // our window listed, then destroyed; not dropped yet
    ready,     // our window dropped: the manager handles the display's events
};

// What was seen, for the message when the manager never got ready.
std::string describe(Readiness reached)
{
    switch (reached) {
    case Readiness::starting:
        return "it had not announced itself (no _NET_SUPPORTING_WM_CHECK naming itself)";
    case Readiness::announced:
        return "it had announced itself, but not listed a window of ours in _NET_CLIENT_LIST";
    case Readiness::listed:
        return "it had announced itself and listed a window of ours, but not dropped it from "
               "_NET_CLIENT_LIST once the window was destroyed";
    case Readiness::ready:
        break;
    }
    return "it had managed a window of ours";
}

} // namespace

WindowManager::WindowManager(const std::string& program, const std::string& display,
                             const std::filesystem::path& outputFile,
                             const std::map<std::string, std::string>& environment)
    : program_(program)
{
    // Started on the display, replacing any manager already there.
    ProcessOptions options;
    options.program = std::filesystem::path("/usr/bin") / program;
    options.arguments = {"--replace"};
    options.environment = environment;
    options.environment["DISPLAY"] = display;
    options.outputFile = outputFile;
    process_ = std::make_unique<ChildProcess>(options);

    // Each look takes one step: announced, our window listed, then dropped.
    // While our window waits, the manager is nudged; a manager that ended
    // never gets there.
    XDisplay x(display);
    ReadinessWindow window(display);
    XWindowId id = 0;
    Readiness reached = Readiness::starting;
    const auto step = [&] {
        if (reached == Readiness::starting && announced(x)) {
            id = window.map();
            reached = Readiness::announced;
        } else if (reached == Readiness::announced && listed(x, id)) {
            window.destroy();
            reached = Readiness::listed;
        } else if (reached == Readiness::listed && !listed(x, id)) {
            reached = Readiness::ready;
        } else if (reached != Readiness::starting) {
            window.nudge();
        }
        return reached == Readiness::ready || !process_->running();
    };
    const bool settled = waitForStart(program, readinessLimits, step, 20ms);

    // A manager that ended or never got ready fails the start, saying how far it came.
    const std::string where =
        " on display " + display
        + (outputFile.empty() ? std::string() : " (its output: " + outputFile.string() + ")");
    if (const std::optional<int> ended = process_->waitForExit(0ms))
        throw std::runtime_error(program + " ended with exit status " + std::to_string(*ended) + where
                                 + "; by then " + describe(reached));
    if (!settled)
        throw std::runtime_error(program + " was not ready after "
                                 + std::to_string(readinessLimits.limit.count()) + " ms" + where + ": "
                                 + describe(reached));
}

} // namespace testsupport
