// The start-up phases: reading the marks among a program's other messages,
// each phase's time from the mark before it, and the table set against the
// picture floor's phases.
#include "report_lines.h"
#include "startup_phases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench::report;

// The phase names of `marks`, in order, with their times.
std::string describe(const std::vector<Mark>& marks)
{
    // A space follows each mark, the last one included, so expected texts end in a space and no
    // marks give an empty text. The cast drops the decimals that to_string would print for a
    // double.
    std::string text;
    for (const Mark& mark : marks)
        text += mark.phase + "@" + std::to_string(static_cast<long long>(mark.nanoseconds)) + " ";
    return text;
}

// One standard error text and the marks to be found in it.
struct MarksCase {
    const char* name;
    const char* text;
    const char* expected; // as describe() writes them
};

void PrintTo(const MarksCase& c, std::ostream* out) { *out << c.name; }

class MarksOf : public ::testing::TestWithParam<MarksCase> {};

// Comparing one joined string checks the names, the times and their order at once.
TEST_P(MarksOf, AreTheMarkLinesInOrder)
{
    std::istringstream text(GetParam().text);
    EXPECT_EQ(describe(readMarks(text)), GetParam().expected);
}

// A last line without a newline still counts, since getline returns it. A mark must start its
// line: with "x " in front it is skipped as an ordinary message, not refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarksOf,
    ::testing::Values(MarksCase{"none", "", ""},
                      MarksCase{"noMarks", "Setting vertical sync not supported\n", ""},
                      MarksCase{"amongMessages",
                                "startup-mark exec 11619469414071\nSetting vertical sync not supported\n"
                                "startup-mark main 11619492000000\n",
                                "exec@11619469414071 main@11619492000000 "},
                      MarksCase{"noFinalNewline", "startup-mark first-frame 7", "first-frame@7 "},
                      MarksCase{"markLikeButNotAtTheStart", "x startup-mark main 5\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In turn: no number; 12 is read and "x" is left over; a second number is left over; "5" is taken
// as the name, which leaves no number; 1 is read and ".5" is left over.
TEST(Marks, RefusesAMarkLineThatIsNotANameAndAWholeNumber)
{
    for (const char* text : {"startup-mark window\n", "startup-mark window 12x\n",
                             "startup-mark window 1 2\n", "startup-mark  5\n", "startup-mark window 1.5\n"}) {
        std::istringstream lines(text);
        EXPECT_THROW(readMarks(lines), std::runtime_error) << text;
    }
}

// Two runs of the launcher's marks, in nanoseconds, the second without the
// settings file's mark and with a phase of its own.
const std::vector<std::vector<Mark>> launcherRuns{
    {{"exec", 1'000'000'000},
     {"main", 1'020'000'000},
     {"window", 1'170'000'000},
     {"settings-file", 1'172'000'000},
     {"first-frame", 1'200'000'000}},
    {{"exec", 5'000'000'000},
     {"main", 5'030'000'000},
     {"window", 5'150'000'000},
     {"late", 5'151'000'000},
     {"first-frame", 5'180'000'000}},
};

TEST(PhaseTimes, RunFromTheMarkBeforeToTheirOwn)
{
    const PhaseTimes times = phaseTimes(launcherRuns);
    // "late" comes last although it precedes "first-frame" in its own run: the order follows first
    // appearance, and the first run had already added "first-frame".
    EXPECT_EQ(times.order,
              (std::vector<std::string>{"main", "window", "settings-file", "first-frame", "late"}));
    ASSERT_EQ(times.seconds.at("main").size(), 2u);
    EXPECT_DOUBLE_EQ(times.seconds.at("main")[0], 0.020);
    EXPECT_DOUBLE_EQ(times.seconds.at("main")[1], 0.030);
    EXPECT_DOUBLE_EQ(times.seconds.at("window")[0], 0.150);
    EXPECT_DOUBLE_EQ(times.seconds.at("window")[1], 0.120);
    // A phase missing from a run adds no sample, so the vectors can differ in length and an index
    // into one is not a run number.
    EXPECT_EQ(times.seconds.at("settings-file").size(), 1u);
    EXPECT_DOUBLE_EQ(times.seconds.at("first-frame")[0], 0.028);
    // The second run's phase starts at "late", the mark just before it: 5180 - 5151 = 29 ms. The
    // first run's starts at "settings-file": 1200 - 1172 = 28 ms.
    EXPECT_DOUBLE_EQ(times.seconds.at("first-frame")[1], 0.029);
    // The first mark only starts the clock; it ends no phase and so gets no entry.
    EXPECT_EQ(times.seconds.count("exec"), 0u);
    EXPECT_EQ(times.wholeSeconds, (std::vector<double>{0.2, 0.18}));
}

TEST(PhaseTimes, RefusesNoRunsTooFewMarksAndMarksOutOfOrder)
{
    // In turn: no runs, a run without marks, a run with one mark, a good run followed by one that
    // is too short, and a time that goes back from 9-style order to 5 then 4.
    const std::vector<std::vector<std::vector<Mark>>> refused{
        {},
        {{}},
        {{{"main", 5}}},
        {{{"main", 5}, {"window", 9}}, {{"main", 5}}},
        {{{"main", 5}, {"window", 4}}},
    };
    for (const auto& runs : refused)
        EXPECT_THROW(phaseTimes(runs), std::invalid_argument) << runs.size() << " runs";
}

TEST(PhasesReport, SetsEachPhaseAgainstTheFloors)
{
    // The floor: no settings file, and a pictures phase the launcher's runs lack.
    const PhaseTimes floor = phaseTimes({
        {{"exec", 0},
         {"main", 10'000'000},
         {"window", 150'000'000},
         {"pictures", 160'000'000},
         {"first-frame", 170'000'000}},
    });
    // The launcher's figures are medians of two runs, so "main" with 20 and 30 ms gives 25.0, and
    // 25.0 - 10.0 gives +15.0.
    const std::string report = phasesReport(phaseTimes(launcherRuns), floor);
    // "late" has no label in the table and is printed under its mark's name. A phase that only one
    // program has gets "-" for the other and no difference.
    const std::vector<std::string> expected{
        "process start to main                25.0            10.0        +15.0",
        "window opened                       135.0           140.0         -5.0",
        "settings file                         2.0               -",
        "first frame drawn                    28.5            10.0        +18.5",
        "late                                  1.0               -",
        "pictures                                -            10.0",
        "whole, first mark to last           190.0           170.0        +20.0",
        "(medians of 2 runs of the launcher and 1 of the floor; a phase runs from the mark before it to its "
        "own)",
    };
    // The first 12 characters pick the line, so they must differ between rows. A missing row
    // yields an empty string and fails the comparison. The order of the rows is not checked.
    for (const std::string& line : expected)
        EXPECT_EQ(lineStarting(report, line.substr(0, 12)), line);
}

// A default PhaseTimes has no whole times, which is what the report checks before it takes
// medians; each side is left empty in turn.
TEST(PhasesReport, RefusesAProgramWithoutRuns)
{
    const PhaseTimes launcher = phaseTimes(launcherRuns);
    EXPECT_THROW(phasesReport(launcher, PhaseTimes{}), std::invalid_argument);
    EXPECT_THROW(phasesReport(PhaseTimes{}, launcher), std::invalid_argument);
}

} // namespace
