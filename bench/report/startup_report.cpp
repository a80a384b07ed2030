// The launcher start-up table, built as text from the rounds' run times and
// the programs' peak sizes.
#include "startup_report.h"

#include "goals.h"
#include "statistics.h"
#include "text_format.h"

#include <sstream>
#include <stdexcept>

namespace bench::report {

namespace {

/// How a program is named in the table, by its name in the exports.
constexpr std::array<const char*, startupPrograms.size()> programLabels{"launcher", "picture floor",
                                                                        "textured floor", "floor"};

/// No goal for a figure.
constexpr double noGoal = 0;

/// Two programs set against each other, what their difference shows, and
/// its goal (noGoal when it has none).
struct Comparison {
    const char* over;
    const char* under;
    const char* label;
    double goal;
};

/// The time ratios, each isolating one cost.
constexpr std::array<Comparison, 4> timeComparisons{{
    {"launcher", "floor", "launcher / floor", goals::startupTimeRatio},
    {"floor-textured", "floor", "textured floor / floor: first textured draw", noGoal},
    {"floor-pictures", "floor-textured", "picture floor / textured floor: the pictures", noGoal},
    {"launcher", "floor-pictures", "launcher / picture floor: around the pictures",
     goals::startupOverPictureFloorRatio},
}};

/// The memory differences, in the same order.
constexpr std::array<Comparison, 3> memoryComparisons{{
    {"launcher", "floor", "launcher - floor", goals::startupExtraMemoryMiB},
    {"floor-textured", "floor", "textured floor - floor: first textured draw", noGoal},
    {"launcher", "floor-pictures", "launcher - picture floor: around the pictures", noGoal},
}};

/// The runs of `program` in `round`. Throws std::invalid_argument when it has none.
const std::vector<double>& runsOf(const Round& round, const std::string& program, std::size_t number)
{
    const auto found = round.find(program);
    if (found == round.end() || found->second.empty())
        throw std::invalid_argument(format("round %zu has no runs of \"%s\"", number, program.c_str()));
    return found->second;
}

/// The median peak of `program` in MiB, or a negative value when it was not measured.
double peakMiB(const Peaks& peaks, const std::string& program)
{
    const auto found = peaks.find(program);
    if (found == peaks.end() || found->second.empty())
        return -1;
    return median(found->second) / 1024;
}

/// One line per round: each program's median.
std::string roundLines(const std::vector<Round>& rounds)
{
    std::string lines;
    for (std::size_t n = 0; n < rounds.size(); ++n) {
        lines += format("round %zu (%zu runs each), medians in ms:", n + 1,
                        runsOf(rounds[n], startupPrograms[0], n + 1).size());
        for (std::size_t at = 0; at < startupPrograms.size(); ++at)
            lines += format("%s %s %.1f", at == 0 ? "" : ",", programLabels[at],
                            median(runsOf(rounds[n], startupPrograms[at], n + 1)) * 1000);
        lines += "\n";
    }
    return lines;
}

/// The programs' medians over the rounds, and their peak memory when measured.
std::string mediansTable(const std::vector<Round>& rounds, const Peaks& peaks)
{
    std::string table = format("%-26s", "");
    for (const char* label : programLabels)
        table += format(" %15s", label);
    table += format("\n%-26s", "time to first frame (ms)");
    for (const char* program : startupPrograms) {
        std::vector<double> medians;
        for (std::size_t n = 0; n < rounds.size(); ++n)
            medians.push_back(median(runsOf(rounds[n], program, n + 1)));
        table += format(" %15.1f", median(medians) * 1000);
    }
    table += "\n";
    if (peaks.empty())
        return table;
    table += format("%-26s", "peak memory (MiB)");
    for (const char* program : startupPrograms) {
        const double peak = peakMiB(peaks, program);
        table += peak < 0 ? format(" %15s", "-") : format(" %15.1f", peak);
    }
    return table + "\n";
}

/// The goal column of a ratio or of a difference in MiB, with the space
/// before it; nothing when it has no goal.
std::string goalOf(double goal, bool memory)
{
    if (goal == noGoal)
        return "";
    return memory ? format("%18s at most %+.0f MiB", "", goal) : format("   at most %.2fx", goal);
}

/// The time ratios over the rounds with their range, and the memory
/// differences whose programs were both measured.
std::string comparisonsTable(const std::vector<Round>& rounds, const Peaks& peaks)
{
    std::string table = format("%-48s %10s %15s   %s\n", "", "figure", "rounds' range", "goal");
    for (const Comparison& comparison : timeComparisons) {
        const RoundsRatio ratio = roundsRatio(rounds, comparison.over, comparison.under);
        const Spread range = spread(ratio.perRound);
        table += format("%-48s %9.2fx %7.2f-%.2fx", comparison.label, ratio.median, range.min, range.max)
                 + goalOf(comparison.goal, false) + "\n";
    }
    for (const Comparison& comparison : memoryComparisons) {
        const double over = peakMiB(peaks, comparison.over);
        const double under = peakMiB(peaks, comparison.under);
        if (over < 0 || under < 0)
            continue;
        table +=
            format("%-48s %+6.1f MiB", comparison.label, over - under) + goalOf(comparison.goal, true) + "\n";
    }
    return table;
}

} // namespace

RoundsRatio roundsRatio(const std::vector<Round>& rounds, const std::string& over, const std::string& under)
{
    if (rounds.empty())
        throw std::invalid_argument("no rounds");
    // Each round's ratio of medians; their median.
    RoundsRatio ratio;
    for (std::size_t n = 0; n < rounds.size(); ++n)
        ratio.perRound.push_back(median(runsOf(rounds[n], over, n + 1))
                                 / median(runsOf(rounds[n], under, n + 1)));
    ratio.median = median(ratio.perRound);
    return ratio;
}

std::string startupReport(const std::vector<Round>& rounds, const Peaks& peaks)
{
    if (rounds.empty())
        throw std::invalid_argument("no rounds");
    // Rounds, medians, then ratios and differences.
    std::string report = roundLines(rounds) + "\n" + mediansTable(rounds, peaks);
    report += format("(time: medians over %zu rounds", rounds.size());
    if (const auto launcherPeaks = peaks.find(startupPrograms[0]); launcherPeaks != peaks.end())
        report += format("; memory: medians of %zu runs", launcherPeaks->second.size());
    report += ")\n\n" + comparisonsTable(rounds, peaks);
    report += "(each ratio is the median of the rounds' ratios of medians)\n";
    return report;
}

std::vector<double> readSamples(std::istream& lines)
{
    std::vector<double> samples;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        double value = 0;
        std::string rest;
        if (!(fields >> value)) {
            // A blank line is skipped; anything else is not a sample.
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            throw std::runtime_error("not a number: \"" + line + "\"");
        }
        if (fields >> rest)
            throw std::runtime_error("not a number: \"" + line + "\"");
        samples.push_back(value);
    }
    return samples;
}

} // namespace bench::report
