// The start-up phases, read from the runs' marks and set out as a table.
#include "startup_phases.h"

#include "statistics.h"
#include "text_format.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace bench::report {

namespace {

/// What starts a mark line.
constexpr std::string_view markPrefix = "startup-mark ";

/// How a phase is named in the table, by the name of the mark that ends it.
struct PhaseLabel {
    std::string_view mark;
    const char* label;
};
constexpr std::array<PhaseLabel, 8> phaseLabels{{
    {"main", "process start to main"},
    {"display-check", "display check"},
    {"window", "window opened"},
    {"placement", "window placed"},
    {"settings-file", "settings file"},
    {"pictures", "pictures"},
    {"events", "first events"},
    {"first-frame", "first frame drawn"},
}};

/// The table's name for the phase ended by the mark `phase`.
std::string labelOf(const std::string& phase)
{
    for (const PhaseLabel& known : phaseLabels)
        if (known.mark == phase)
            return known.label;
    return phase;
}

/// The median of `program`'s runs of `phase` in ms, or a negative value when it has none.
double medianMs(const PhaseTimes& program, const std::string& phase)
{
    const auto found = program.seconds.find(phase);
    if (found == program.seconds.end() || found->second.empty())
        return -1;
    return median(found->second) * 1000;
}

/// One row: the launcher's figure, the floor's ("-" when negative) and the difference.
std::string row(const std::string& label, double launcherMs, double floorMs)
{
    if (floorMs < 0)
        return format("%-30s %10.1f %15s\n", label.c_str(), launcherMs, "-");
    return format("%-30s %10.1f %15.1f %+12.1f\n", label.c_str(), launcherMs, floorMs, launcherMs - floorMs);
}

} // namespace

std::vector<Mark> readMarks(std::istream& lines)
{
    std::vector<Mark> marks;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(markPrefix, 0) != 0)
            continue;
        // A name, then a whole number of nanoseconds, and nothing else.
        std::istringstream fields(line.substr(markPrefix.size()));
        Mark mark{};
        long long nanoseconds = 0;
        std::string rest;
        if (!(fields >> mark.phase >> nanoseconds) || (fields >> rest))
            throw std::runtime_error("not a mark: \"" + line + "\"");
        mark.nanoseconds = static_cast<double>(nanoseconds);
        marks.push_back(mark);
    }
    return marks;
}

PhaseTimes phaseTimes(const std::vector<std::vector<Mark>>& runs)
{
    if (runs.empty())
        throw std::invalid_argument("no runs");
    PhaseTimes times;
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const std::vector<Mark>& marks = runs[n];
        if (marks.size() < 2)
            throw std::invalid_argument(format("run %zu has fewer than two marks", n + 1));
        // Each phase from the mark before it to its own.
        for (std::size_t at = 1; at < marks.size(); ++at) {
            const double seconds = (marks[at].nanoseconds - marks[at - 1].nanoseconds) / 1e9;
            if (seconds < 0)
                throw std::invalid_argument(format("run %zu: mark \"%s\" comes before the one ahead of it",
                                                   n + 1, marks[at].phase.c_str()));
            std::vector<double>& phase = times.seconds[marks[at].phase];
            if (phase.empty())
                times.order.push_back(marks[at].phase);
            phase.push_back(seconds);
        }
        times.wholeSeconds.push_back((marks.back().nanoseconds - marks.front().nanoseconds) / 1e9);
    }
    return times;
}

std::string phasesReport(const PhaseTimes& launcher, const PhaseTimes& floor)
{
    if (launcher.wholeSeconds.empty() || floor.wholeSeconds.empty())
        throw std::invalid_argument("no runs");
    std::string report =
        format("%-30s %10s %15s %12s\n", "phase (ms)", "launcher", "picture floor", "difference");
    for (const std::string& phase : launcher.order)
        report += row(labelOf(phase), medianMs(launcher, phase), medianMs(floor, phase));
    // The floor's phases that the launcher does not have.
    for (const std::string& phase : floor.order)
        if (medianMs(launcher, phase) < 0)
            report += format("%-30s %10s %15.1f\n", labelOf(phase).c_str(), "-", medianMs(floor, phase));
    report += row("whole, first mark to last", median(launcher.wholeSeconds) * 1000,
                  median(floor.wholeSeconds) * 1000);
    report += format("(medians of %zu runs of the launcher and %zu of the floor; a phase runs from the mark "
                     "before it to its own)\n",
                     launcher.wholeSeconds.size(), floor.wholeSeconds.size());
    return report;
}

} // namespace bench::report
