// Child processes started with posix_spawn: the working directory is set with
// posix_spawn_file_actions_addchdir_np and every descriptor of the test above
// standard error is closed in the child, so a child sees only what it opens.
#include "child_process.h"

#include "polling.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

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

// Owns a posix_spawn_file_actions_t.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

ChildProcess::ChildProcess(const ProcessOptions& options)
{
    // Argument list and environment, kept alive until the spawn is done.
    std::vector<std::string> arguments{options.program.string()};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment = childEnvironment(options.environment, options.unsetEnvironment);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    // Standard input from /dev/null, output and error to the chosen files.
    FileActions actions;
    const std::string output = options.outputFile.empty() ? "/dev/null" : options.outputFile.string();
    const std::string errors = options.errorFile.string();
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (errors.empty())
        posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    else
        posix_spawn_file_actions_addopen(actions.get(), 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    std::vector<std::string> extraPaths;
    extraPaths.reserve(options.extraFiles.size());
    for (const auto& [fd, file] : options.extraFiles) {
        extraPaths.push_back(file.string());
        posix_spawn_file_actions_addopen(actions.get(), fd, extraPaths.back().c_str(), O_RDONLY, 0);
    }

    // The working directory; the program path is made absolute below, so it
    // names the same file whatever the child's directory.
    const std::string directory = options.workingDirectory.string();
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());

    const std::string program = std::filesystem::absolute(options.program).string();
    const int error = posix_spawn(&pid_, program.c_str(), actions.get(), nullptr, argv.data(), envp.data());
    if (error != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
}

ChildProcess::~ChildProcess()
{
    if (!reap()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

bool ChildProcess::reap()
{
    if (exitCode_)
        return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    waitUntil([this] { return reap(); }, timeout, 5ms);
    return exitCode_;
}

bool ChildProcess::running() { return !reap(); }

std::optional<int> runProgram(const ProcessOptions& options, std::chrono::milliseconds timeout)
{
    ChildProcess child(options);
    return child.waitForExit(timeout);
}

} // namespace testsupport
