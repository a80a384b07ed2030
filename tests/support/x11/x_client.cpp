// X clients run to their end, with their output in files.
#include "x_client.h"

#include "child_process.h"
#include "files.h"

#include <optional>
#include <stdexcept>

namespace testsupport {

std::string runXClient(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::string& display, const std::filesystem::path& folder,
                       std::chrono::milliseconds timeout)
{
    // Files of this client's own name, emptied for this run.
    const std::string name = program.filename().string();
    const std::filesystem::path output = folder / (name + "-output.txt");
    const std::filesystem::path errors = folder / (name + "-errors.txt");
    std::filesystem::remove(output);
    std::filesystem::remove(errors);

    // Run to its end on the display.
    ProcessOptions options;
    options.program = program;
    options.arguments = arguments;
    options.environment["DISPLAY"] = display;
    options.outputFile = output;
    options.errorFile = errors;
    const std::optional<int> status = runProgram(options, timeout);
    if (status != 0) {
        std::string command = name;
        for (const std::string& argument : arguments)
            command += " " + argument;
        throw std::runtime_error(command + " failed (" + (status ? std::to_string(*status) : "timeout")
                                 + "): " + readBytes(errors).value_or(""));
    }
    return readBytes(output).value_or("");
}

} // namespace testsupport
