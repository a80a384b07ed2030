// The launcher's start-up phase by phase, against the picture floor's: read
// from the marks the benchmark builds write on their standard error
// (src/launcher/startup_marks.h), one file per run, so that where the
// launcher is slower than its floor the difference can be located.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace bench::report {

/// One mark: the phase that had just ended, and the steady clock's time then.
struct Mark {
    std::string phase;  ///< its one-word name, e.g. "window"
    double nanoseconds; ///< the steady clock's time, in nanoseconds
};

/// The marks of one run, in order, from its standard error: the lines
/// "startup-mark PHASE NANOSECONDS"; other lines (the program's or its
/// libraries' messages) are skipped. Throws std::runtime_error on a mark
/// line that is not a name and a whole number.
std::vector<Mark> readMarks(std::istream& lines);

/// Each phase's time over the runs of one program.
struct PhaseTimes {
    /// The phases in the order the runs first ended them.
    std::vector<std::string> order;
    /// Each phase's time per run, in seconds: from the mark before to its own.
    std::map<std::string, std::vector<double>> seconds;
    /// Per run, the time from its first mark to its last, in seconds.
    std::vector<double> wholeSeconds;
};

/// The phases of `runs` (the marks of each run). Throws
/// std::invalid_argument when there are no runs, a run has fewer than two
/// marks, or a mark comes before the one ahead of it.
PhaseTimes phaseTimes(const std::vector<std::vector<Mark>>& runs);

/// The median time of every phase of the launcher, beside the same phase of
/// the floor ("-" where the floor has no such phase) and their difference,
/// then the whole start-up. Throws std::invalid_argument when either has no
/// runs.
std::string phasesReport(const PhaseTimes& launcher, const PhaseTimes& floor);

} // namespace bench::report
