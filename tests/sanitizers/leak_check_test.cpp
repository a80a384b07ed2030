// The sanitizer build's leak check, tried on a program of the build that draws
// on a real (virtual) display: whatever processor Mesa's software driver
// finds, the driver is still loaded when the check runs, so the blocks it
// keeps are seen as referenced or, inside a loaded library, are named by it;
// and a block that our own code drops is still reported, with our frame.
#include "child_process.h"
#include "files.h"
#include "temporary_folder.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

class LeakCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef QUORVEL_SANITIZE_BUILD
        GTEST_SKIP() << "only the sanitizer build has a leak check";
#endif
    }

    // Runs the probe on the test's display; its exit code and its output.
    std::pair<std::optional<int>, std::string> runProbe(const std::vector<std::string>& arguments)
    {
        testsupport::ProcessOptions options;
        options.program = QUORVEL_LEAK_CHECK_PROBE_PATH;
        options.arguments = arguments;
        options.environment["DISPLAY"] = server.display();
        options.outputFile = work.path() / "probe.txt";
        const std::optional<int> status = testsupport::runProgram(options, 60s);
        return {status, testsupport::readBytes(options.outputFile).value_or("")};
    }

    testsupport::XvfbServer server{640, 480};
    testsupport::TemporaryFolder work{"quorvel-leak-check-"};
};

TEST_F(LeakCheck, GlDriverIsStillLoadedWhenTheCheckRuns)
{
    const auto [status, output] = runProbe({});
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("gl driver at exit: mapped"), std::string::npos) << output;
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
}

TEST_F(LeakCheck, OurOwnLeakIsReportedWithOurFrame)
{
    const auto [status, output] = runProbe({"--leak"});
    EXPECT_NE(status, 0) << output;
    EXPECT_NE(output.find("Direct leak of 4096 byte(s)"), std::string::npos) << output;
    EXPECT_NE(output.find("dropOneBlockOfOurOwn"), std::string::npos) << output;
}

} // namespace
