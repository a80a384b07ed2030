// A window test program killed with SIGKILL in the middle of its work (as
// ctest's timeout kills it) leaves nothing running: no X server, no window
// manager, no launcher. A probe program (kill_probe.cpp) starts them as the
// window tests do and says when the launcher is on screen; it is then
// killed, and the processes whose environment holds its marker (every
// process it starts inherits it) are counted until none is left. The probe
// makes its temporary folders inside the test's own, which the test removes:
// killed, the probe cannot.
#include "child_process.h"
#include "files.h"
#include "polling.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace testsupport;

constexpr const char* markerName = "QUORVEL_KILL_MARK";
// Xvfb, a manager and the launcher's first frame, on a loaded machine.
constexpr auto readyLimit = 90s;
// How long the killed probe's programs may take to go.
constexpr auto goneLimit = 15s;

// The live processes whose environment holds `entry` ("NAME=value"), by
// process id, with their names. Ended (zombie) processes have no readable
// environment and do not count.
std::map<pid_t, std::string> markedProcesses(const std::string& entry)
{
    namespace fs = std::filesystem;
    std::map<pid_t, std::string> found;
    std::error_code error;
    for (fs::directory_iterator process("/proc", error); !error && process != fs::directory_iterator();
         process.increment(error)) {
        const std::string id = process->path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = readBytes(process->path() / "environ").value_or("");
        if (("\0" + environment).find(std::string(1, '\0') + entry + '\0') == std::string::npos)
            continue;
        std::string name = readBytes(process->path() / "comm").value_or("?");
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        found[static_cast<pid_t>(std::stol(id))] = name;
    }
    return found;
}

// "Xvfb (123), metacity (124)", for failure messages.
std::string describe(const std::map<pid_t, std::string>& processes)
{
    std::string text;
    for (const auto& [pid, name] : processes)
        text += (text.empty() ? "" : ", ") + name + " (" + std::to_string(pid) + ")";
    return text.empty() ? "none" : text;
}

// True when `processes` has one named `name`.
bool hasProcessNamed(const std::map<pid_t, std::string>& processes, const std::string& name)
{
    for (const auto& [pid, found] : processes)
        if (found == name)
            return true;
    return false;
}

// One window test setup: the manager the probe runs (none: empty), and the
// programs that run once the launcher is on screen.
struct KillCase {
    const char* name;
    std::vector<std::string> probeArguments;
    std::vector<std::string> started;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class AKilledWindowTest : public testing::TestWithParam<KillCase> {};

TEST_P(AKilledWindowTest, LeavesNoServerManagerOrLauncherRunning)
{
    const KillCase& c = GetParam();
    static int run = 0;
    const std::string marker = std::to_string(getpid()) + "-" + std::to_string(++run);
    const std::string entry = std::string(markerName) + "=" + marker;
    TemporaryFolder work("quorvel-kill-");

    // The probe, marked, reporting on descriptor 3. Killed, it cannot remove
    // the folders its session made (the launcher's working directory and
    // APPDATA): it makes them in this test's folder, which goes with the test.
    ProcessOptions options;
    options.program = QUORVEL_KILL_PROBE_PATH;
    options.arguments = c.probeArguments;
    options.environment[markerName] = marker;
    options.environment["TMPDIR"] = work.path().string();
    options.outputFile = work.path() / "probe-output.txt";
    options.reportDescriptor = 3;
    ChildProcess probe(options);
    const std::optional<std::string> ready = probe.readLine(readyLimit);
    ASSERT_EQ(ready, "ready") << "the probe's output:\n" << readBytes(options.outputFile).value_or("");

    // Every program of the setup runs now.
    std::map<pid_t, std::string> running = markedProcesses(entry);
    running.erase(probe.pid());
    for (const std::string& name : c.started)
        EXPECT_TRUE(hasProcessNamed(running, name))
            << name << " is not running; running: " << describe(running);

    // Killed as ctest kills a test program that runs over its time.
    probe.signal(SIGKILL);
    ASSERT_EQ(probe.waitForExit(10s), 128 + SIGKILL);

    std::map<pid_t, std::string> left;
    const bool gone = waitUntil(
        [&] {
            left = markedProcesses(entry);
            left.erase(probe.pid());
            return left.empty();
        },
        goneLimit, 50ms);
    EXPECT_TRUE(gone) << "still running " << std::chrono::seconds(goneLimit).count()
                      << " s after the kill: " << describe(left);

    // What a failing run left is killed here, so it leaves nothing either.
    for (const auto& [pid, name] : markedProcesses(entry))
        if (pid != probe.pid())
            kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, AKilledWindowTest,
    testing::Values(KillCase{"bare", {}, {"Xvfb", "QuorvelLauncher"}},
                    KillCase{"metacity", {"metacity"}, {"Xvfb", "metacity", "QuorvelLauncher"}}),
    [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

} // namespace
