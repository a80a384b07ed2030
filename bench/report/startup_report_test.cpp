// The launcher start-up tables: which median each figure is, its units, its
// goal, and the rows that drop out when a figure was not measured.
#include "startup_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench::report;

// The line of `text` that starts with `start`, or "" when none does.
std::string lineStarting(const std::string& text, const std::string& start)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

// Runs whose medians differ from their means, with even and odd counts.
StartupRuns measuredRuns()
{
    StartupRuns runs;
    runs.launcherSeconds = {0.25, 0.24, 0.40};    // median 250 ms (mean 296.7)
    runs.floorSeconds = {0.21, 0.19, 0.20, 0.60}; // median 205 ms
    runs.texturedSeconds = {0.2255};              // 1.10x the floor
    runs.launcherKiB = {92160, 91136, 130000};    // median 90.0 MiB
    runs.floorKiB = {71680, 70656, 72704, 71680}; // median 70.0 MiB
    runs.texturedKiB = {81920, 81920};            // 80.0 MiB
    return runs;
}

TEST(StartupReport, PrintsTheMediansBesideTheirGoals)
{
    const std::string report = startupReport(measuredRuns());
    EXPECT_EQ(lineStarting(report, "time to first frame"),
              "time to first frame (ms)        250.0      205.0            1.22x   at most 1.30x");
    EXPECT_EQ(lineStarting(report, "peak memory"),
              "peak memory (MiB)                90.0       70.0        +20.0 MiB   at most +10 MiB");
    EXPECT_EQ(lineStarting(report, "(medians"), "(medians of 3 runs, and of 3 runs for the memory)");
    EXPECT_EQ(lineStarting(report, "Context:"), "Context: the floor plus one textured draw takes 225.5 ms "
                                                "(1.10x the floor) and 80.0 MiB (+10.0 MiB);");
}

TEST(StartupReport, WithoutMemoryFiguresHasNoMemoryRowOrContext)
{
    StartupRuns runs = measuredRuns();
    runs.launcherKiB.clear();
    runs.floorKiB.clear();
    runs.texturedKiB.clear();
    const std::string report = startupReport(runs);
    EXPECT_EQ(lineStarting(report, "peak memory"), "");
    EXPECT_EQ(lineStarting(report, "(medians"), "(medians of 3 runs)");
    EXPECT_EQ(lineStarting(report, "Context:"),
              "Context: the floor plus one textured draw takes 225.5 ms (1.10x the floor);");
}

TEST(StartupReport, RefusesAProgramWithoutRuns)
{
    for (const auto program :
         {&StartupRuns::launcherSeconds, &StartupRuns::floorSeconds, &StartupRuns::texturedSeconds}) {
        StartupRuns runs = measuredRuns();
        (runs.*program).clear();
        EXPECT_THROW(startupReport(runs), std::invalid_argument);
    }
}

TEST(WineReport, PrintsEachRoundThenTheMediansOverTheRounds)
{
    // Round ratios 2.0, 1.2 and 1.2: their median (1.20x) is not the ratio of
    // the launcher's and the floor's medians over the rounds (0.9 / 0.5).
    const std::vector<WineRound> rounds{{{0.9, 1.1}, {0.5, 0.5}}, {{0.6, 0.6}, {0.5, 0.5}}, {{0.9}, {0.75}}};
    const std::string report = wineReport(rounds);
    EXPECT_EQ(lineStarting(report, "round 1"),
              "round 1 (2 runs each, medians): launcher  1000.0 ms, floor   500.0 ms, ratio 2.00x");
    EXPECT_EQ(lineStarting(report, "round 3"),
              "round 3 (1 runs each, medians): launcher   900.0 ms, floor   750.0 ms, ratio 1.20x");
    EXPECT_EQ(lineStarting(report, "time to first frame"),
              "time to first frame (ms)        900.0      500.0            1.20x   at most 1.30x");
    EXPECT_EQ(lineStarting(report, "(medians"),
              "(medians over 3 rounds; the ratio is the median of the rounds' ratios)");
}

TEST(WineReport, RefusesNoRoundsAndRoundsWithoutRuns)
{
    EXPECT_THROW(wineReport({}), std::invalid_argument);
    EXPECT_THROW(wineReport({{{0.9}, {}}}), std::invalid_argument);
    EXPECT_THROW(wineReport({{{}, {0.5}}}), std::invalid_argument);
}

struct SamplesCase {
    const char* name;
    const char* text;
    std::vector<double> expected;
};

void PrintTo(const SamplesCase& c, std::ostream* out) { *out << c.name; }

class SamplesOf : public ::testing::TestWithParam<SamplesCase> {};

TEST_P(SamplesOf, AreTheNumbersOfTheLines)
{
    std::istringstream text(GetParam().text);
    EXPECT_EQ(readSamples(text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SamplesOf,
                         ::testing::Values(SamplesCase{"none", "", {}},
                                           SamplesCase{"two", "89600\n69800\n", {89600, 69800}},
                                           SamplesCase{"blankLinesAndSpaces", "\n  3 \n\r\n4\r\n", {3, 4}},
                                           SamplesCase{"noFinalNewline", "5", {5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Samples, RefusesALineThatIsNotOneNumber)
{
    for (const char* text : {"5 6\n", "x\n", "1\nCommand exited with non-zero status 1\n", "7kB\n"}) {
        std::istringstream lines(text);
        EXPECT_THROW(readSamples(lines), std::runtime_error) << text;
    }
}

} // namespace
