// The frame the platform layer reports for a titled window on a real X
// display, against the window manager there: none at all, a manager that
// never answers, one that answers only when asked, and metacity and openbox
// themselves, openbox also held for a while right after it announces itself
// (where it leaves a window mapped too early unmanaged, so the probe's window
// must come only once the manager is ready). Without a frame to learn the
// report is no frame, and it never hangs.
//
// The window is opened by a probe program (frame_probe.cpp) on the test's own
// display; this test plays the stand-in managers with Xlib, and holds openbox
// with a preloaded library (hold_after_announcing.cpp).
#include "child_process.h"
#include "files.h"
#include "polling.h"
#include "temporary_folder.h"
#include "window_manager.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using testsupport::Seen;
using testsupport::waitUntil;

constexpr auto probeTimeout = 30s;
constexpr const char* probeTitle = "Frame probe";

// A frame: left, right, top, bottom.
using Sides = std::array<long, 4>;

// What runs on the display besides the probe.
enum class Manager {
    none,      // a bare server
    silent,    // a manager announced that reports frames, but never answers
    answering, // one that reports a frame only when asked for it
    real,      // a real one, FrameCase::program
    realHeld,  // a real one, held for two seconds right after it announces itself
};

struct FrameCase {
    const char* name;
    Manager manager;
    const char* program = nullptr; // the real manager's program
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

// What the stand-ins announce they support: the usual hints of a desktop's
// manager (which the window library looks up by name and expects to exist
// once a manager is announced), frames and frame requests among them.
constexpr std::array<const char*, 12> supportedHints{
    "_NET_WM_NAME",        "_NET_WM_ICON_NAME",          "_NET_WM_STATE",      "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_ACTIVE_WINDOW", "_NET_WM_PID",
    "_NET_WM_USER_TIME",   "_NET_WM_BYPASS_COMPOSITOR",  "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"};

// The frame the answering stand-in reports.
constexpr Sides answeredFrame{4, 6, 30, 5};

// Stand-in managers: the announcement on the root (the check window naming
// itself, and the hints supported), made with a connection of the test's own.
class StandInManager {
public:
    StandInManager(const std::string& display, Manager kind) : kind_(kind)
    {
        display_ = XOpenDisplay(display.c_str());
        if (display_ == nullptr)
            throw std::runtime_error("cannot open " + display);
        root_ = DefaultRootWindow(display_);
        const Window check = XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0);
        setWindowProperty(check, "_NET_SUPPORTING_WM_CHECK", check);
        setWindowProperty(root_, "_NET_SUPPORTING_WM_CHECK", check);
        std::vector<Atom> supported;
        for (const char* hint : supportedHints)
            supported.push_back(atom(hint));
        XChangeProperty(display_, root_, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(supported.data()),
                        static_cast<int>(supported.size()));
        // Requests to the root reach a client that watches its children.
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~StandInManager() { XCloseDisplay(display_); }
    StandInManager(const StandInManager&) = delete;
    StandInManager& operator=(const StandInManager&) = delete;

    // Handles what has arrived: the answering one sets the asked-for frame.
    void serve()
    {
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (kind_ == Manager::answering && event.type == ClientMessage
                && event.xclient.message_type == atom("_NET_REQUEST_FRAME_EXTENTS")) {
                const std::array<long, 4> sides = answeredFrame;
                XChangeProperty(display_, event.xclient.window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(sides.data()), 4);
                XFlush(display_);
            }
        }
    }

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    void setWindowProperty(Window window, const char* name, Window value)
    {
        const long item = static_cast<long>(value);
        XChangeProperty(display_, window, atom(name), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&item), 1);
    }

    Manager kind_;
    Display* display_ = nullptr;
    Window root_ = 0;
};

// The probe's report: the frame on its "frame" line, once printed.
std::optional<Sides> probeReport(const std::filesystem::path& output)
{
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        Sides sides{};
        if (words >> word && word == "frame" && words >> sides[0] >> sides[1] >> sides[2] >> sides[3])
            return sides;
    }
    return std::nullopt;
}

std::string describe(const Sides& sides)
{
    return std::to_string(sides[0]) + ", " + std::to_string(sides[1]) + ", " + std::to_string(sides[2]) + ", "
           + std::to_string(sides[3]);
}

class WindowFrameReport : public testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrameReport, IsTheManagersFrameOrNoneAndNeverHangs)
{
    const FrameCase& c = GetParam();
    testsupport::XvfbServer server(1280, 1024);
    testsupport::XDisplay x(server.display());
    testsupport::TemporaryFolder work("quorvel-frame-");

    // The display's manager, real or stand-in. A held one reports its hold.
    std::unique_ptr<testsupport::WindowManager> real;
    std::unique_ptr<StandInManager> standIn;
    const std::filesystem::path holdReport = work.path() / "hold.txt";
    if (c.manager == Manager::real)
        real = std::make_unique<testsupport::WindowManager>(c.program, server.display());
    else if (c.manager == Manager::realHeld)
        real = std::make_unique<testsupport::WindowManager>(
            c.program, server.display(), std::filesystem::path(),
            std::map<std::string, std::string>{{"LD_PRELOAD", QUORVEL_HOLD_AFTER_ANNOUNCING_PATH},
                                               {"QUORVEL_HOLD_REPORT", holdReport.string()}});
    else if (c.manager != Manager::none)
        standIn = std::make_unique<StandInManager>(server.display(), c.manager);
    if (c.manager == Manager::realHeld) {
        ASSERT_EQ(testsupport::readBytes(holdReport).value_or(""), "held\n") << c.program << " was not held";
    }

    // The probe reports once its window is open; the stand-in serves meanwhile.
    testsupport::ProcessOptions options;
    options.program = QUORVEL_FRAME_PROBE_PATH;
    options.environment["DISPLAY"] = server.display();
    options.outputFile = work.path() / "probe.txt";
    testsupport::ChildProcess probe(options);
    const auto probeOutput = [&] { return testsupport::readBytes(options.outputFile).value_or(""); };
    std::optional<Sides> reported;
    // A probe that has ended reports nothing more: the wait ends there.
    const Seen done = waitUntil(
        [&] {
            if (standIn)
                standIn->serve();
            const bool ended = !probe.running();
            reported = probeReport(options.outputFile);
            if (reported)
                return Seen::met;
            return ended ? Seen::settledOtherwise : Seen::notYet;
        },
        probeTimeout, 5ms);
    if (!testsupport::isMet(done)) {
        const std::optional<int> ended = probe.waitForExit(0ms);
        const auto probeWindow = x.findWindow(probeTitle);
        FAIL() << "the probe reported no frame"
               << (ended ? "; it ended with exit status " + std::to_string(*ended)
                         : "; it still runs after " + std::to_string(probeTimeout.count()) + " s")
               << "; its window: "
               << (probeWindow ? x.describe(x.geometry(*probeWindow))
                               : std::string("none named \"") + probeTitle + "\"")
               << "; its output:\n"
               << probeOutput();
    }

    // The real managers' frame is the one they set on the window; with a
    // title bar, it has a top. No manager to answer: no frame.
    const auto window = x.findWindow(probeTitle);
    ASSERT_TRUE(window) << "the probe's window is gone";
    if (real) {
        const std::vector<long> set = x.property32(*window, "_NET_FRAME_EXTENTS");
        ASSERT_EQ(set.size(), 4u) << c.program << " set no frame on the window";
        EXPECT_EQ(describe(*reported), describe({set[0], set[1], set[2], set[3]}));
        EXPECT_GT((*reported)[2], 0) << "no title bar";
    } else if (c.manager == Manager::answering) {
        EXPECT_EQ(describe(*reported), describe(answeredFrame));
    } else {
        EXPECT_EQ(describe(*reported), describe({0, 0, 0, 0}));
    }

    // The probe ends on its close request, with 0.
    ASSERT_TRUE(x.sendCloseRequest(*window));
    EXPECT_EQ(probe.waitForExit(probeTimeout), 0)
        << "after the close request; its window: " << x.describe(x.geometry(*window)) << "; its output:\n"
        << probeOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, WindowFrameReport,
    testing::Values(FrameCase{"none", Manager::none}, FrameCase{"silent", Manager::silent},
                    FrameCase{"answering", Manager::answering},
                    FrameCase{"metacity", Manager::real, "metacity"},
                    FrameCase{"openbox", Manager::real, "openbox"},
                    FrameCase{"openbox_held_after_announcing", Manager::realHeld, "openbox"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace
