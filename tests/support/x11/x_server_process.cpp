// Starting an X server with -displayfd and reading its display number.
#include "x_server_process.h"

#include <stdexcept>

namespace testsupport {

namespace {

// The descriptor number the server writes its display number to.
constexpr int displayFdInChild = 3;

// The options that start `program` with the display number pipe.
ProcessOptions serverOptions(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& outputFile,
                             const std::map<std::string, std::string>& environment)
{
    ProcessOptions options;
    options.program = program;
    options.environment = environment;
    options.arguments = {"-displayfd", std::to_string(displayFdInChild)};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.outputFile = outputFile;
    options.reportDescriptor = displayFdInChild;
    return options;
}

} // namespace

XServerProcess::XServerProcess(const std::string& name, const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               const std::filesystem::path& outputFile, const StartLimits& limits,
                               const std::map<std::string, std::string>& environment)
    : process_(serverOptions(program, arguments, outputFile, environment))
{
    // The number arrives once the server accepts connections; a server that
    // ends first closes the pipe.
    const auto started = std::chrono::steady_clock::now();
    const std::optional<std::string> number = process_.readLine(limits.limit);
    if (!number || number->empty() || number->find_first_not_of("0123456789") != std::string::npos) {
        const bool ended = !process_.running();
        throw std::runtime_error(
            name
            + (ended ? " ended before it accepted clients"
                     : " did not accept clients within " + std::to_string(limits.limit.count()) + " ms"));
    }
    reportSlowStart(name, std::chrono::steady_clock::now() - started, limits);
    display_ = ":" + *number;
}

} // namespace testsupport
