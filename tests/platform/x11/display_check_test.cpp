// The display check on a real X server that resets when its last client
// leaves: the check's connection stays, so the server never resets between
// the check and the windows' own connection (where a program's window would
// fail to open). What a reset would show: the names the server knows
// (atoms) are forgotten.
#include "platform/display_check.h"

#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace {

// Sets DISPLAY for one test and puts the old value back after it.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& value)
    {
        if (const char* old = std::getenv("DISPLAY"))
            old_ = old;
        setenv("DISPLAY", value.c_str(), 1);
    }
    ~DisplayVariable()
    {
        if (old_)
            setenv("DISPLAY", old_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> old_;
};

constexpr const char* markName = "QUORVEL_DISPLAY_CHECK_MARK";

TEST(DisplayCheck, KeepsTheServerFromResettingUntilTheProgramEnds)
{
    testsupport::XvfbServer server(640, 480, testsupport::LastClientLeaves::reset);
    DisplayVariable display(server.display());
    ASSERT_EQ(platform::displayProblem(), std::nullopt);

    // A client that comes and goes after the check: a name it makes the
    // server know outlives it unless the server reset when it left.
    Display* first = XOpenDisplay(server.display().c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(XInternAtom(first, markName, False), None);
    XCloseDisplay(first);

    Display* second = XOpenDisplay(server.display().c_str());
    ASSERT_NE(second, nullptr) << "the server was resetting";
    EXPECT_NE(XInternAtom(second, markName, True), None) << "the server reset: the check let go of it";
    XCloseDisplay(second);
}

} // namespace
