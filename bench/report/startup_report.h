// The launcher start-up tables: the launcher's time to its first presented
// frame and its peak memory against the bare SFML floor's, natively and
// under Wine, each figure the median of its runs (statistics.h) printed
// beside its goal (goals.h).
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace bench::report {

/// The runs of the native start-up benchmark.
struct StartupRuns {
    /// Time to the first presented frame per run, in seconds: the launcher,
    /// the floor, and the floor with one textured draw added (context).
    std::vector<double> launcherSeconds, floorSeconds, texturedSeconds;
    /// Peak resident memory per run, in KiB, of the same three programs;
    /// empty when it was not measured.
    std::vector<double> launcherKiB, floorKiB, texturedKiB;
};

/// The native start-up table and its context lines. Throws
/// std::invalid_argument when a program has no timed run.
std::string startupReport(const StartupRuns& runs);

/// One round of the start-up under Wine: runs of both programs one after
/// the other, in seconds.
struct WineRound {
    std::vector<double> launcherSeconds; ///< the launcher's runs
    std::vector<double> floorSeconds;    ///< the floor's runs
};

/// Every round's medians, then the table of the medians over the rounds.
/// Throws std::invalid_argument when there is no round or a round lacks
/// runs of a program.
std::string wineReport(const std::vector<WineRound>& rounds);

/// Reads numbers written one per line (blank lines are skipped), as GNU time
/// appends them. Throws std::runtime_error on a line that is not a number.
std::vector<double> readSamples(std::istream& lines);

} // namespace bench::report
