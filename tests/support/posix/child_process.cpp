// Child processes started with fork and exec. Everything the child needs
// (arguments, environment, file names) is made before the fork; between fork
// and exec the child only makes system calls: the parent-death signal, its
// own process group, its descriptors, its working directory. A failing step
// is written to a pipe that exec closes, so the test learns why a program
// did not start.
#include "child_process.h"

#include "polling.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// How long the child may take from fork to exec (it opens a few files).
constexpr auto execLimit = 10s;
// How long a child killed with SIGKILL may take to end.
constexpr auto killLimit = 10s;
// The exit code of a child that failed before exec, as a shell's.
constexpr int cannotRun = 127;

// The steps between fork and exec, named for failure messages.
enum class Step : int { inherited, input, output, errors, extraFile, reportPipe, directory, exec };
constexpr std::array stepNames{"closing inherited descriptors on exec",
                               "standard input",
                               "the output file",
                               "the error file",
                               "an extra descriptor",
                               "the report pipe",
                               "the working directory",
                               "the program (exec)"};

// What a child that failed before exec writes to its parent.
struct Failure {
    Step step;
    int error;
};

// The test's environment with the given variables set or replaced and the
// unset ones left out, as "NAME=value" texts.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& overrides,
                                          const std::vector<std::string>& unset)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!overrides.contains(name) && std::find(unset.begin(), unset.end(), name) == unset.end())
            entries.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        entries.push_back(name + "=" + value);
    return entries;
}

// Null-terminated pointers into `texts`, for the exec family.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Owns a descriptor: closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A pipe's read and write ends, both closed on exec.
std::pair<Descriptor, Descriptor> makePipe()
{
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    return {Descriptor(fds[0]), Descriptor(fds[1])};
}

// `fd` moved to a number of at least `floor`, closed on exec, so that
// placing the child's descriptors cannot overwrite it.
Descriptor moveAbove(Descriptor fd, int floor)
{
    Descriptor moved(fcntl(fd.get(), F_DUPFD_CLOEXEC, floor));
    if (moved.get() < 0)
        throw std::runtime_error(std::string("fcntl: ") + std::strerror(errno));
    return moved;
}

// In the child: tells the parent which step failed, then ends.
[[noreturn]] void failStep(int statusFd, Step step)
{
    const Failure failure{step, errno};
    [[maybe_unused]] const ssize_t written = write(statusFd, &failure, sizeof failure);
    _exit(cannotRun);
}

// In the child: makes `target` a descriptor inherited across exec that
// refers to `fd`; closes `fd` when it is another number.
bool place(int fd, int target)
{
    if (fd < 0)
        return false;
    if (fd == target)
        return fcntl(fd, F_SETFD, 0) == 0;
    const bool placed = dup2(fd, target) == target;
    close(fd);
    return placed;
}

// Reads the child's report of a failed step; nothing once exec has closed
// the pipe. Throws when neither comes within execLimit.
std::optional<Failure> readFailure(int fd)
{
    pollfd request{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&request, 1, static_cast<int>(std::chrono::milliseconds(execLimit).count()));
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        throw std::runtime_error("the child neither ran its program nor failed within 10 s");
    Failure failure{};
    if (read(fd, &failure, sizeof failure) != static_cast<ssize_t>(sizeof failure))
        return std::nullopt;
    return failure;
}

} // namespace

ChildProcess::ChildProcess(const ProcessOptions& options) : stopGrace_(options.stopGrace)
{
    // Argument list, environment and file names, kept alive until exec. The
    // program path is made absolute, so it names the same file whatever the
    // child's directory.
    const std::string program = std::filesystem::absolute(options.program).string();
    std::vector<std::string> arguments{options.program.string()};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment = childEnvironment(options.environment, options.unsetEnvironment);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    const std::string output = options.outputFile.empty() ? "/dev/null" : options.outputFile.string();
    const std::string errors = options.errorFile.string();
    const std::string directory = options.workingDirectory.string();
    std::vector<std::pair<int, std::string>> extraFiles;
    for (const auto& [fd, file] : options.extraFiles)
        extraFiles.emplace_back(fd, file.string());

    // The pipes' child ends above every number the child's descriptors take.
    int floor = 3;
    for (const auto& [fd, file] : extraFiles)
        floor = std::max(floor, fd + 1);
    if (options.reportDescriptor)
        floor = std::max(floor, *options.reportDescriptor + 1);
    auto [statusRead, statusWrite] = makePipe();
    statusWrite = moveAbove(std::move(statusWrite), floor);
    Descriptor reportRead;
    Descriptor reportWrite;
    if (options.reportDescriptor) {
        std::tie(reportRead, reportWrite) = makePipe();
        reportWrite = moveAbove(std::move(reportWrite), floor);
    }
    const int statusFd = statusWrite.get();
    const int reportFd = reportWrite.get();

    forkChild([&] {
        // Every inherited descriptor closed on exec, but those placed below.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            failStep(statusFd, Step::inherited);
        // Input from /dev/null, output and error to the chosen files.
        if (!place(open("/dev/null", O_RDONLY | O_CLOEXEC), 0))
            failStep(statusFd, Step::input);
        if (!place(open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644), 1))
            failStep(statusFd, Step::output);
        const bool errorsPlaced =
            errors.empty() ? dup2(1, 2) == 2
                           : place(open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644), 2);
        if (!errorsPlaced)
            failStep(statusFd, Step::errors);
        for (const auto& [fd, file] : extraFiles)
            if (!place(open(file.c_str(), O_RDONLY | O_CLOEXEC), fd))
                failStep(statusFd, Step::extraFile);
        if (reportFd >= 0 && dup2(reportFd, *options.reportDescriptor) < 0)
            failStep(statusFd, Step::reportPipe);
        // The working directory, then the program.
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            failStep(statusFd, Step::directory);
        execve(program.c_str(), argv.data(), envp.data());
        failStep(statusFd, Step::exec);
    });

    // Only the child holds the write ends now.
    statusWrite.reset();
    reportWrite.reset();
    std::optional<Failure> failure;
    try {
        failure = readFailure(statusRead.get());
    } catch (const std::runtime_error& error) {
        stop();
        throw std::runtime_error("cannot start " + program + ": " + error.what());
    }
    if (failure) {
        stop();
        const auto step = static_cast<std::size_t>(failure->step);
        throw std::runtime_error("cannot start " + program + ": "
                                 + (step < stepNames.size() ? stepNames[step] : "a step") + ": "
                                 + std::strerror(failure->error));
    }
    reportFd_ = reportRead.release();
}

ChildProcess::ChildProcess(const std::function<int()>& body, std::chrono::milliseconds stopGrace)
    : stopGrace_(stopGrace)
{
    forkChild([&] {
        int code = 70;
        try {
            code = body();
        } catch (...) {}
        _exit(code);
    });
}

ChildProcess::~ChildProcess()
{
    stop();
    if (reportFd_ >= 0)
        close(reportFd_);
}

void ChildProcess::forkChild(const std::function<void()>& inChild)
{
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // Killed when the test program ends; if it has ended already (the
        // signal was set too late to fire), end at once.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(cannotRun);
        // A group of its own, ended as one by stop(); no signal kept blocked.
        setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        inChild();
        _exit(cannotRun);
    }
    // Set on both sides, so the group exists whichever runs first.
    setpgid(pid_, pid_);
}

bool ChildProcess::observeExit()
{
    if (exitCode_)
        return true;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0
        || info.si_pid != pid_)
        return false;
    exitCode_ = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    waitUntil([this] { return observeExit(); }, timeout, 5ms);
    return exitCode_;
}

bool ChildProcess::running() { return !observeExit(); }

void ChildProcess::signal(int signal)
{
    if (!reaped_)
        kill(pid_, signal);
}

bool ChildProcess::waitUntilStopped(std::chrono::milliseconds timeout)
{
    bool stopped = false;
    waitUntil(
        [&] {
            siginfo_t info{};
            stopped =
                waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WNOHANG) == 0 && info.si_pid == pid_;
            return stopped || observeExit();
        },
        timeout, 1ms);
    return stopped;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (reportFd_ >= 0 && reportBuffer_.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd request{reportFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&request, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        std::array<char, 256> buffer{};
        const ssize_t count = read(reportFd_, buffer.data(), buffer.size());
        if (count <= 0)
            return std::nullopt;
        reportBuffer_.append(buffer.data(), static_cast<std::size_t>(count));
    }
    const std::size_t end = reportBuffer_.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = reportBuffer_.substr(0, end);
    reportBuffer_.erase(0, end + 1);
    return line;
}

std::optional<int> ChildProcess::stop()
{
    if (reaped_ || pid_ <= 0)
        return exitCode_;
    // Asked first, the whole group; whatever is left after the grace period
    // is killed. The unreaped child keeps the group's id from being reused.
    kill(-pid_, SIGTERM);
    if (stopGrace_.count() > 0)
        waitUntil([this] { return observeExit(); }, stopGrace_, 5ms);
    kill(-pid_, SIGKILL);
    if (!waitUntil([this] { return observeExit(); }, killLimit, 1ms)) {
        std::fprintf(stderr, "warning: process %d did not end within 10 s of SIGKILL; left unreaped\n",
                     static_cast<int>(pid_));
        return std::nullopt;
    }
    waitpid(pid_, nullptr, 0);
    reaped_ = true;
    return exitCode_;
}

std::optional<int> runProgram(const ProcessOptions& options, std::chrono::milliseconds timeout)
{
    ChildProcess child(options);
    return child.waitForExit(timeout);
}

} // namespace testsupport
