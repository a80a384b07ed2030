// The window creation hook (src/platform/window_placement/x11/) on a real X
// display (Xvfb, one 1920 x 1080 screen, which is its primary monitor): a
// window asked for at SFML 2.5's own first place starts where the window
// placement's rule puts it, the monitor's centre; every other window (a
// child, an override-redirect or InputOnly window, a window at a place of its
// caller's choosing) stays where it was asked for. SFML's own call reaches
// the hook, and without Xlib's function to pass calls on to the program ends
// with one line.
//
// SFML 2.5.1 was measured asking for ((screen width - width) / 2, (screen
// width - height) / 2), in unsigned numbers, and for a hidden 1 x 1 window
// at 0, 0 for its shared drawing context.
#include "platform/window_placement.h"
#include "sfml_layer/graphics.h"

#include "geometry.h"
#include "xvfb_server.h"

#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

// X11's headers last: their macros (None) clash with SFML's and GoogleTest's names.
#include "platform/window_placement/x11/window_creation_hook.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>

namespace {

using testsupport::Point;

constexpr unsigned int screenWidth = 1920;
constexpr unsigned int screenHeight = 1080;

// Closes a test's connection.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

// One window created through XCreateWindow.
struct CreationCase {
    const char* name;
    bool child;               // a child of a top-level window, else of the root
    unsigned int windowClass; // InputOutput, InputOnly or CopyFromParent
    int overrideRedirect;     // -1: not in the value mask; else its value
    unsigned int width;
    unsigned int height;
    unsigned int border;
    Point asked;    // the place asked for, within the parent
    bool moved;     // the hook moves it
    Point expected; // where it is then, within the parent
};

void PrintTo(const CreationCase& c, std::ostream* out) { *out << c.name; }

// 300 x 200: SFML 2.5.1 asks for (810, 860) on a 1920-wide screen, below
// the 1080 rows; centred it lies at (810, 440), with a border of 5 at (805,
// 435). A window wider than the screen (3000 x 300) is asked for at
// (2147483108, 810) and is centred from the screen's left edge, at (0, 390).
constexpr CreationCase creationCases[] = {
    {"SfmlsPlace", false, InputOutput, 0, 300, 200, 0, {810, 860}, true, {810, 440}},
    {"SfmlsPlaceWithoutRedirectBit", false, InputOutput, -1, 300, 200, 0, {810, 860}, true, {810, 440}},
    {"SfmlsPlaceClassOfTheRoot", false, CopyFromParent, -1, 300, 200, 0, {810, 860}, true, {810, 440}},
    {"SfmlsPlaceWithBorder", false, InputOutput, 0, 300, 200, 5, {810, 860}, true, {805, 435}},
    {"SfmlsPlaceWiderThanTheScreen", false, InputOutput, 0, 3000, 300, 0, {2147483108, 810}, true, {0, 390}},
    {"ChildAtSfmlsPlace", true, InputOutput, -1, 300, 200, 0, {810, 860}, false, {810, 860}},
    {"OverrideRedirectAtSfmlsPlace", false, InputOutput, 1, 300, 200, 0, {810, 860}, false, {810, 860}},
    {"InputOnlyAtSfmlsPlace", false, InputOnly, -1, 300, 200, 0, {810, 860}, false, {810, 860}},
    {"ChosenPlace", false, InputOutput, 0, 300, 200, 0, {25, 40}, false, {25, 40}},
    {"SfmlsHiddenContextWindow", false, InputOutput, -1, 1, 1, 0, {0, 0}, false, {0, 0}},
};

// One Xvfb server for the whole test program, started on first use: it
// outlives SFML's own connection, which stays open until the program ends.
const testsupport::XvfbServer& display()
{
    static const testsupport::XvfbServer server(screenWidth, screenHeight);
    return server;
}

// A test's connection to the display, which DISPLAY names for SFML.
class WindowCreationHook : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("DISPLAY", display().display().c_str(), 1); }

    WindowCreationHook() : connection_(XOpenDisplay(display().display().c_str()))
    {
        if (!connection_)
            throw std::runtime_error("cannot open " + display().display());
    }

    Display* x() const { return connection_.get(); }

    // The window's place within its parent, as the server has it.
    Point placeOf(Window window) const
    {
        Window root = None;
        int x = 0;
        int y = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        if (!XGetGeometry(this->x(), window, &root, &x, &y, &width, &height, &border, &depth))
            throw std::runtime_error("the window is gone");
        return {x, y};
    }

private:
    Connection connection_;
};

class WindowCreationCases : public WindowCreationHook, public testing::WithParamInterface<CreationCase> {};

TEST_P(WindowCreationCases, MovesOnlySfmlsNewWindowsToThePrimaryMonitorsCentre)
{
    const CreationCase& c = GetParam();
    const Window root = DefaultRootWindow(x());

    // A child's parent: a top-level window at a place of its own.
    const Window parent = c.child ? XCreateSimpleWindow(x(), root, 20, 30, 1200, 1000, 0, 0, 0) : root;

    // The window, asked for as the case says.
    XSetWindowAttributes attributes{};
    unsigned long valueMask = 0;
    if (c.overrideRedirect >= 0) {
        attributes.override_redirect = c.overrideRedirect;
        valueMask |= CWOverrideRedirect;
    }
    const int depth = c.windowClass == InputOnly ? 0 : CopyFromParent;
    const Window created = XCreateWindow(x(), parent, c.asked.x, c.asked.y, c.width, c.height, c.border,
                                         depth, c.windowClass, nullptr, valueMask, &attributes);
    ASSERT_NE(created, None);
    XSync(x(), False);

    // Where it is: moved by the hook, or where it was asked for.
    const Point place = placeOf(created);
    EXPECT_EQ(place.x, c.expected.x) << (c.moved ? "moved by the hook" : "left where it was asked for");
    EXPECT_EQ(place.y, c.expected.y) << (c.moved ? "moved by the hook" : "left where it was asked for");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowCreationCases, testing::ValuesIn(creationCases),
                         [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

// SFML's own call reaches the hook: the window starts on the centre, not
// where SFML 2.5.1 asks for it ((1920 - 684) / 2, (1920 - 468) / 2 = 618,
// 726), before any placement of the program's, where the rule puts it.
TEST_F(WindowCreationHook, SfmlsWindowStartsOnThePrimaryMonitorsCentre)
{
    sf::Window window(sfml_layer::videoMode({684, 468}), "Hook probe",
                      sf::Style::Titlebar | sf::Style::Close);
    const Window handle = sfml_layer::nativeHandle(window);

    const Point place = placeOf(handle);
    EXPECT_EQ(place.x, 618);
    EXPECT_EQ(place.y, 306);
    const platform::Desktop screen{{{{0, 0, screenWidth, screenHeight}, true}}};
    EXPECT_EQ(platform::chooseWindowPosition(screen, window.getSize()), sf::Vector2i(place.x, place.y));
}

// Without Xlib's own function, one line names it and the program ends with 1.
TEST(WindowCreationHookDeathTest, WithoutXlibsFunctionTheProgramEndsWithOneLine)
{
    const auto nothingFound = [](const char*) -> void* { return nullptr; };
    EXPECT_EXIT(platform::x11::nextFunctionOrExit("XCreateWindow", nothingFound), testing::ExitedWithCode(1),
                "^[^\n]+: cannot open a window: the X library's XCreateWindow was not found\n$");
}

} // namespace
