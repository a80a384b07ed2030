// The launcher start-up table: the ratio of each round's medians and the
// median over the rounds, which median each figure is, its units, its goal,
// and the figures that drop out when they were not measured.
#include "report_lines.h"
#include "startup_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench::report;

// Three rounds whose ratios' median is not the ratio of the medians over the
// rounds (launcher / floor: rounds 2.0, 1.2 and 1.2, medians 0.9 / 0.5), with
// runs whose medians differ from their means, in even and odd counts.
std::vector<Round> measuredRounds()
{
    return {
        {{"launcher", {0.9, 1.1}},
         {"floor-pictures", {0.8, 0.8}},
         {"floor-textured", {0.6}},
         {"floor", {0.5, 0.5}}},
        {{"launcher", {0.6}}, {"floor-pictures", {0.5}}, {"floor-textured", {0.55}}, {"floor", {0.5}}},
        {{"launcher", {0.9}},
         {"floor-pictures", {0.9, 0.8, 2.0}},
         {"floor-textured", {0.75}},
         {"floor", {0.75}}},
    };
}

// Peaks in KiB with medians of 90, 88, 80 and 70 MiB.
Peaks measuredPeaks()
{
    return {{"launcher", {92160, 91136, 130000}},
            {"floor-pictures", {90112}},
            {"floor-textured", {81920, 81920}},
            {"floor", {71680, 70656, 72704, 71680}}};
}

TEST(RoundsRatio, IsTheMedianOfTheRoundsRatios)
{
    const RoundsRatio ratio = roundsRatio(measuredRounds(), "launcher", "floor");
    ASSERT_EQ(ratio.perRound.size(), 3u);
    EXPECT_DOUBLE_EQ(ratio.perRound[0], 2.0);
    EXPECT_DOUBLE_EQ(ratio.perRound[1], 1.2);
    EXPECT_DOUBLE_EQ(ratio.perRound[2], 1.2);
    EXPECT_DOUBLE_EQ(ratio.median, 1.2);
}

TEST(RoundsRatio, RefusesNoRoundsAndRoundsWithoutRunsOfEither)
{
    EXPECT_THROW(roundsRatio({}, "launcher", "floor"), std::invalid_argument);
    const std::vector<Round> lacking{
        {{"launcher", {0.9}}, {"floor", {}}},
        {{"launcher", {}}, {"floor", {0.5}}},
        {{"floor", {0.5}}},
        {{"launcher", {0.9}}},
    };
    for (const Round& round : lacking) {
        // The lacking round second, after a whole one.
        const std::vector<Round> rounds{{{"launcher", {0.9}}, {"floor", {0.5}}}, round};
        EXPECT_THROW(roundsRatio(rounds, "launcher", "floor"), std::invalid_argument);
    }
}

TEST(StartupReport, PrintsEachRoundThenTheMediansOverTheRounds)
{
    const std::string report = startupReport(measuredRounds(), measuredPeaks());
    EXPECT_EQ(lineStarting(report, "round 1"), "round 1 (2 runs each), medians in ms: launcher 1000.0, "
                                               "picture floor 800.0, textured floor 600.0, floor 500.0");
    EXPECT_EQ(lineStarting(report, "round 3"), "round 3 (1 runs each), medians in ms: launcher 900.0, "
                                               "picture floor 900.0, textured floor 750.0, floor 750.0");
    EXPECT_EQ(lineStarting(report, "time to first frame"),
              "time to first frame (ms)             900.0           800.0           600.0           500.0");
    EXPECT_EQ(lineStarting(report, "peak memory"),
              "peak memory (MiB)                     90.0            88.0            80.0            70.0");
    EXPECT_EQ(lineStarting(report, "(time:"), "(time: medians over 3 rounds; memory: medians of 3 runs)");
}

TEST(StartupReport, PrintsTheRatiosOfTheRoundsBesideTheirGoals)
{
    const std::string report = startupReport(measuredRounds(), measuredPeaks());
    // Label, then the median of the rounds' ratios, their range and the goal.
    const std::vector<std::string> expected{
        "launcher / floor                                      1.20x    1.20-2.00x   at most 1.30x",
        "textured floor / floor: first textured draw           1.10x    1.00-1.20x",
        "picture floor / textured floor: the pictures          1.20x    0.91-1.33x",
        "launcher / picture floor: around the pictures         1.20x    1.00-1.25x   at most 1.03x",
        "launcher - floor                                  +20.0 MiB                   at most +10 MiB",
        "textured floor - floor: first textured draw       +10.0 MiB",
        "launcher - picture floor: around the pictures      +2.0 MiB",
    };
    for (const std::string& line : expected)
        EXPECT_EQ(lineStarting(report, line.substr(0, 20)), line);
}

TEST(StartupReport, LeavesOutTheMemoryFiguresNotMeasured)
{
    // No peaks at all: no memory row and no memory difference.
    const std::string withoutPeaks = startupReport(measuredRounds());
    EXPECT_EQ(lineStarting(withoutPeaks, "peak memory"), "");
    EXPECT_EQ(lineStarting(withoutPeaks, "launcher - "), "");
    EXPECT_EQ(lineStarting(withoutPeaks, "(time:"), "(time: medians over 3 rounds)");

    // Without the picture floor's: a dash, and only its difference left out.
    Peaks peaks = measuredPeaks();
    peaks.erase("floor-pictures");
    const std::string report = startupReport(measuredRounds(), peaks);
    EXPECT_EQ(lineStarting(report, "peak memory"),
              "peak memory (MiB)                     90.0               -            80.0            70.0");
    EXPECT_NE(lineStarting(report, "launcher - floor"), "");
    EXPECT_EQ(lineStarting(report, "launcher - picture floor"), "");
}

TEST(StartupReport, RefusesNoRoundsAndARoundWithoutAProgramsRuns)
{
    EXPECT_THROW(startupReport({}), std::invalid_argument);
    for (const char* program : startupPrograms) {
        std::vector<Round> rounds = measuredRounds();
        rounds[1][program].clear();
        EXPECT_THROW(startupReport(rounds), std::invalid_argument) << program;
        rounds[1].erase(program);
        EXPECT_THROW(startupReport(rounds), std::invalid_argument) << program;
    }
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
