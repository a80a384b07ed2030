// The JSON export is parsed whole by nlohmann/json (Debian's
// nlohmann-json3-dev); of it the report keeps only each result's "command"
// and "times".
#include "hyperfine_export.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace bench::report {

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("hyperfine export: " + what); }

// The whole text as one JSON value; a text that is not JSON throws.
Json parse(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        fail(error.what());
    }
}

// The times of one result, in seconds, in the order of the runs.
std::vector<double> runTimes(const Json& times)
{
    if (!times.is_array())
        fail("\"times\" is not an array");
    std::vector<double> runs;
    runs.reserve(times.size());
    for (const Json& time : times) {
        if (!time.is_number())
            fail("a time that is not a number: " + time.dump());
        runs.push_back(time.get<double>());
    }
    return runs;
}

// Adds one element of "results": its command and its times.
void readResult(const Json& result, RunTimes& times)
{
    if (!result.is_object())
        fail("a result that is not an object");
    const auto command = result.find("command");
    const auto runs = result.find("times");
    if (command == result.end() || runs == result.end())
        fail("a result without its command or its times");
    if (!command->is_string())
        fail("a command that is not a string");
    const auto& name = command->get_ref<const std::string&>();
    if (!times.emplace(name, runTimes(*runs)).second)
        fail("the command \"" + name + "\" twice");
}

} // namespace

RunTimes readRunTimes(std::string_view json)
{
    // The export: an object whose "results" array holds one object per command.
    const Json document = parse(json);
    if (!document.is_object())
        fail("not an object");
    const auto results = document.find("results");
    if (results == document.end())
        fail("no results");
    if (!results->is_array())
        fail("\"results\" is not an array");
    // Each command's times.
    RunTimes times;
    for (const Json& result : *results)
        readResult(result, times);
    return times;
}

} // namespace bench::report
