// Reads the wall-clock time of every run from hyperfine's JSON export
// (hyperfine --export-json FILE), so that a report can sum the runs up by its
// own median rule instead of hyperfine's mean or median.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench::report {

/// Each command's wall-clock time per run, in seconds, in the order of the
/// runs, by the command's name (hyperfine's --command-name, or the command
/// line when it has none).
using RunTimes = std::map<std::string, std::vector<double>>;

/// Reads the run times from the text of a hyperfine JSON export. Throws
/// std::runtime_error when the text is not JSON, a result has no command or
/// no times, or two results have the same command.
RunTimes readRunTimes(std::string_view json);

} // namespace bench::report
