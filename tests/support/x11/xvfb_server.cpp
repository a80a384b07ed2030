// Xvfb started with -displayfd: the server picks a free display number and
// writes it to the given descriptor once it accepts connections, which is
// both the number and the readiness signal.
#include "xvfb_server.h"

#include "display_number.h"
#include "polling.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

constexpr const char* xvfbPath = "/usr/bin/Xvfb";
// The descriptor number the server writes its display number to.
constexpr int displayFdInChild = 3;
constexpr std::chrono::milliseconds readyTimeout{20000};

} // namespace

XvfbServer::XvfbServer(unsigned int width, unsigned int height, LastClientLeaves lastClientLeaves)
    : width_(width)
    , height_(height)
{
    // A pipe for the display number; only its write end reaches the server.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));

    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments{
        "Xvfb", "-displayfd", std::to_string(displayFdInChild), "-screen", "0", screen, "-nolisten", "tcp"};
    if (lastClientLeaves == LastClientLeaves::keepRunning)
        arguments.push_back("-noreset");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Quiet server: no input, output to /dev/null, descriptor 3 the pipe.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, fds[1], displayFdInChild);
    posix_spawn_file_actions_addclosefrom_np(&actions, displayFdInChild + 1);
    const int error = posix_spawn(&pid_, xvfbPath, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(error));
    }

    // The number arrives once the server accepts connections.
    const std::string number = readDisplayNumber(fds[0], readyTimeout);
    close(fds[0]);
    if (number.empty()) {
        stop();
        throw std::runtime_error("Xvfb did not become ready");
    }
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() { stop(); }

void XvfbServer::stop()
{
    if (pid_ <= 0)
        return;
    // Ask first; a server that hangs on to its clients is killed.
    kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 5000ms);
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

} // namespace testsupport
