// The launcher start-up tables, built as text from the runs' samples.
#include "startup_report.h"

#include "goals.h"
#include "statistics.h"

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace bench::report {

namespace {

// printf into a string.
__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...)
{
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

// The head of both start-up tables.
std::string tableHead()
{
    return format("%-26s %10s %10s %16s   %s\n", "", "launcher", "floor", "launcher/floor", "goal");
}

// The time row of both start-up tables, from times in seconds.
std::string timeRow(double launcherSeconds, double floorSeconds, double ratio)
{
    return format("%-26s %10.1f %10.1f %15.2fx   at most %.2fx\n", "time to first frame (ms)",
                  launcherSeconds * 1000, floorSeconds * 1000, ratio, goals::startupTimeRatio);
}

// The memory row of the native table, from sizes in KiB.
std::string memoryRow(double launcherKiB, double floorKiB)
{
    return format("%-26s %10.1f %10.1f %+12.1f MiB   at most %+.0f MiB\n", "peak memory (MiB)",
                  launcherKiB / 1024, floorKiB / 1024, (launcherKiB - floorKiB) / 1024,
                  goals::startupExtraMemoryMiB);
}

} // namespace

std::string startupReport(const StartupRuns& runs)
{
    // The medians of the runs; the ratio is that of the medians.
    const double launcher = median(runs.launcherSeconds);
    const double floor = median(runs.floorSeconds);
    const double textured = median(runs.texturedSeconds);
    const bool memory = !runs.launcherKiB.empty() && !runs.floorKiB.empty();
    const bool texturedMemory = !runs.texturedKiB.empty() && !runs.floorKiB.empty();

    std::string report = tableHead() + timeRow(launcher, floor, launcher / floor);
    if (memory)
        report += memoryRow(median(runs.launcherKiB), median(runs.floorKiB));
    report += format("(medians of %zu runs", runs.launcherSeconds.size());
    if (memory)
        report += format(", and of %zu runs for the memory", runs.launcherKiB.size());
    report += ")\n";

    // What the floor's first textured draw costs on its own.
    report += format("\nContext: the floor plus one textured draw takes %.1f ms (%.2fx the floor)",
                     textured * 1000, textured / floor);
    if (texturedMemory) {
        const double texturedKiB = median(runs.texturedKiB);
        const double floorKiB = median(runs.floorKiB);
        report += format(" and %.1f MiB (%+.1f MiB)", texturedKiB / 1024, (texturedKiB - floorKiB) / 1024);
    }
    report += ";\nthat much of the difference is the graphics driver's first textured draw.\n";
    return report;
}

std::string wineReport(const std::vector<WineRound>& rounds)
{
    if (rounds.empty())
        throw std::invalid_argument("no rounds");
    // Each round's medians and their ratio, one line per round.
    std::vector<double> launchers, floors, ratios;
    std::string report;
    for (std::size_t n = 0; n < rounds.size(); ++n) {
        const WineRound& round = rounds[n];
        launchers.push_back(median(round.launcherSeconds));
        floors.push_back(median(round.floorSeconds));
        ratios.push_back(launchers.back() / floors.back());
        report += format(
            "round %zu (%zu runs each, medians): launcher %7.1f ms, floor %7.1f ms, ratio %.2fx\n", n + 1,
            round.launcherSeconds.size(), launchers.back() * 1000, floors.back() * 1000, ratios.back());
    }
    // The medians over the rounds; the ratio is the median of the rounds'.
    report += "\n" + tableHead() + timeRow(median(launchers), median(floors), median(ratios));
    report +=
        format("(medians over %zu rounds; the ratio is the median of the rounds' ratios)\n", rounds.size());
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
